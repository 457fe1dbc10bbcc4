#include "clone/wcc_config.h"

#include "clone/cc_doc.h"
#include "clone/wcc_chat.h"
#include "clone/wcc_filter.h"
#include "clone/wcc_msg_type.h"
#include "clone/wcc_to_chats.h"
#include "link/http_req_cc.h"
#include "widgets/msgbox.h"
#include "widgets/replace_rules.h"
#include "widgets/slow_chats.h"
#include "widgets/table_dialogs.h"
#include "widgets/ui_consts.h"
#include "widgets/wait_cursor.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

WCCGrid::WCCGrid(QWidget* parent)
    : WPlanGrid(
          {QStringLiteral("激活/类型"), QStringLiteral("来源群"), QStringLiteral("范围过滤"), QStringLiteral("替换"),
           QStringLiteral("目标转发群")},
          {}, ROW_HEIGHT,
          [](QWidget* p) -> std::vector<QWidget*> {
              auto* types = new WCCMsgType(p);
              types->setToolTip(QStringLiteral("请选择需要处理的消息类型（可多选），选择后请勾选下方的【激活方案】"));
              return {types, new WCCChat(p), new WCCFilter(p), new WCCReplace(p), new WCCToChats(p)};
          },
          parent, [](const Json& plan) { return cc_plan_for_save(plan, QDateTime::currentSecsSinceEpoch()); }) {}

WCCConfig::WCCConfig(QWidget* parent, bool load_now) : QDialog(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(
        build_plan_toolbar(this, default_plan_toolbar_tips(),
                           {[this] { do_add(); }, [this] { grid->del_row(); }, [this] { change_is_start(true); },
                            [this] { change_is_start(false); }, [this] { load_from_bo(); },
                            [this] { flush_to_bo_disk(); }, [this] { do_restore(); }},
                           /*trailing_separator=*/true));
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(4);
    bar->addSpacing(5);
    btn_slow = new QPushButton(QStringLiteral("限速转发设置"), this);
    bar->addWidget(btn_slow);
    bar->addSpacing(10);
    bar->addStretch();
    lay->addLayout(bar);
    grid = new WCCGrid(this);
    lay->addWidget(grid);
    search = new WSearchBar(this);
    lay->addWidget(search);

    connect(btn_slow, &QPushButton::clicked, this, &WCCConfig::on_click_slow_chats);
    connect(search, &WSearchBar::search_changed, this, &WCCConfig::search_changed);
    connect(search, &WSearchBar::find_next, this, &WCCConfig::find_next);
    connect(search, &WSearchBar::find_prior, this, &WCCConfig::find_prior);
    if (load_now)
        load_from_bo();
}

void WCCConfig::load_from_bo() {
    const svc::JsonResult r = svc::http_cc_get_td_cfg();
    if (r.is_object())
        data2ctl(r.value());
}

void WCCConfig::data2ctl(const Json& doc) {
    if (!doc.is_object())
        return;
    slow_chats = js::get_array(doc, "slow_chats");
    grid->data2ctl(js::get_array(doc, "rulers"));
}

Json WCCConfig::get_data() const {
    Json doc = Json::object();
    doc["rulers"] = grid->get_data();
    doc["slow_chats"] = slow_chats;
    doc["show_detail_log"] = true;
    return doc;
}

bool WCCConfig::verify_data(const Json& doc) {
    const CcVerdict v = cc_verify(doc);
    switch (v.kind) {
    case CcVerdict::Kind::Ok:
        return true;
    case CcVerdict::Kind::Message:
        msgbox::information(this, QStringLiteral("警告"), v.text);
        return false;
    case CcVerdict::Kind::DuplicateSources:
    case CcVerdict::Kind::DuplicateDestinations:
        show_dlg_chat_thread_warn(v.text, v.rows);
        return false;
    }
    return false;
}

void WCCConfig::flush_to_bo_disk() {
    WaitCursor wait;
    const Json doc = get_data();
    if (!verify_data(doc))
        return;
    if (auto err = svc::http_cc_td_cfg_flush(doc))
        msgbox::information(this, QStringLiteral("警告"), QStringLiteral(" 保存时出错，原因: %1 ").arg(*err));
}

void WCCConfig::do_add() {
    Json plan;
    if (auto current = grid->current_row_data()) {
        plan = *current;
        plan["start"] = Json::object();
        plan["end"] = Json::object();
    } else {
        plan = Json::object();
        plan["src_tps"] = Json::array({1, 2, 3, 4, 5, 6});
    }
    plan["is_start"] = true;
    plan["from_chat"] = Json::object();
    plan["to_chats"] = Json::array();
    grid->add_row(plan);
}

void WCCConfig::change_is_start(bool value) {
    const int row = grid->table->currentRow();
    Json doc = get_data();
    for (auto& plan : doc["rulers"])
        plan["is_start"] = value;
    data2ctl(doc);
    if (row >= 0 && row < grid->row_count())
        grid->table->setCurrentCell(row, 0);
}

void WCCConfig::do_restore() {
    const svc::JsonResult files = svc::http_cc_get_backup_files();
    const Json list = files.is_array() ? files.value() : Json::array();
    auto chosen = show_dlg_sel_restore_files(list);
    if (!chosen)
        return;
    const svc::JsonResult r = svc::http_cc_restore_cfg(*chosen);
    if (r.is_object())
        data2ctl(r.value());
}

void WCCConfig::on_click_slow_chats() {
    cc_merge_slow_chats(slow_chats, get_data());
    auto edited = dlg_cc_slow_chats(slow_chats);
    if (!edited)
        return;
    slow_chats = *edited;
    flush_to_bo_disk();
}

bool WCCConfig::row_matches(int row, const QString& needle) const {
    const QStringList texts = cc_search_texts(grid->get_row_data(row));
    for (const QString& t : texts) {
        if (fuzzy_match(t, needle))
            return true;
    }
    return false;
}

void WCCConfig::search_changed(const QString&) {
    if (grid->row_count() > 0)
        grid->table->setCurrentCell(0, 1);
}

void WCCConfig::find_next() {
    const QString needle = search->text();
    if (needle.isEmpty() || grid->row_count() == 0)
        return;
    const int cur = grid->table->currentRow();
    for (int r : scan_next(cur >= 0 ? std::optional<int>(cur) : std::nullopt, grid->row_count())) {
        if (row_matches(r, needle)) {
            grid->select_row(r, 1);
            return;
        }
    }
}

void WCCConfig::find_prior() {
    const QString needle = search->text();
    if (needle.isEmpty() || grid->row_count() == 0)
        return;
    const int cur = grid->table->currentRow();
    for (int r : scan_prior(cur >= 0 ? std::optional<int>(cur) : std::nullopt, grid->row_count())) {
        if (row_matches(r, needle)) {
            grid->select_row(r, 1);
            return;
        }
    }
}
