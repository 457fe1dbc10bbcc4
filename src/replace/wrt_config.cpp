#include "replace/wrt_config.h"

#include "link/http_req_replace.h"
#include "replace/rt_doc.h"
#include "widgets/wait_cursor.h"
#include "replace/wrt_action.h"
#include "replace/wrt_chat.h"
#include "replace/wrt_filter.h"
#include "replace/wrt_status.h"
#include "widgets/msgbox.h"
#include "widgets/table_dialogs.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

// ---- WRTGrid ----

WRTGrid::WRTGrid(QWidget* parent)
    : WPlanGrid(
          {QStringLiteral("激活状态"), QStringLiteral("来源群及消息类型"), QStringLiteral("过滤条件"),
           QStringLiteral("操作")},
          {150, 300, 400, 400}, ROW_HEIGHT,
          [](QWidget* p) {
              auto* status = new WRTStatus(p);
              status->setToolTip(
                  QStringLiteral("此处可选择您想要批量处理的消息类型，可多选，选择完后请勾选下方的【激活方案】"));
              auto* chat = new WRTChat(p);
              auto* filter = new WRTFilter(p);
              filter->setToolTip(
                  QStringLiteral("开始日期需要早于结束日期，同样，开始消息链接的日期也要早于结束消息链接日期"));
              auto* action = new WRTAction(p);
              action->setToolTip(QStringLiteral("在此选择对匹配到的内容进行的操作：替换或删除"));
              return std::vector<QWidget*>{status, chat, filter, action};
          },
          parent) {}

// ---- WRTConfig ----

WRTConfig::WRTConfig(QWidget* parent) : QDialog(parent, Qt::Widget) {
    auto* lay = new QVBoxLayout(this);
    toolbar = build_plan_toolbar(this, default_plan_toolbar_tips(),
                                 {[this] { do_add(); }, [this] { grid->del_row(); }, [this] { enable_all(); },
                                  [this] { disable_all(); }, [this] { load_from_bo(); }, [this] { flush_to_bo_disk(); },
                                  [this] { do_restore(); }});
    lay->addWidget(toolbar);
    grid = new WRTGrid(this);
    lay->addWidget(grid);
    search_bar = new WSearchBar(this);
    edt_search = search_bar->edt_search;
    lay->addWidget(search_bar);

    connect(search_bar, &WSearchBar::search_changed, this, [this] { on_search_changed(); });
    connect(search_bar, &WSearchBar::find_next, this, &WRTConfig::find_next);
    connect(search_bar, &WSearchBar::find_prior, this, &WRTConfig::find_prior);

    load_from_bo();
}

void WRTConfig::load_from_bo() {
    const svc::JsonResult r = svc::http_get_rt_td_cfg();
    if (r.is_object())
        data2ctl(r.value());
}

void WRTConfig::data2ctl(const Json& doc) {
    if (!doc.is_object())
        return;
    const Json* rulers = js::member(doc, "rulers");
    grid->data2ctl(rulers && !rulers->is_null() ? *rulers : Json::array());
}

Json WRTConfig::get_data() const {
    Json doc = Json::object();
    doc["rulers"] = grid->get_data();
    doc["show_detail_log"] = true;
    return doc;
}

bool WRTConfig::verify_data(const Json& doc) {
    const rt::SaveCheck check = rt::check_before_save(doc);
    switch (check.verdict) {
    case rt::SaveCheck::Verdict::Ok:
        return true;
    case rt::SaveCheck::Verdict::Silent:
        return false;
    case rt::SaveCheck::Verdict::Message:
        msgbox::information(this, QStringLiteral("警告"), check.text);
        return false;
    case rt::SaveCheck::Verdict::Duplicates:
        show_dlg_chat_warn(check.text, check.rows);
        return false;
    }
    return false;
}

void WRTConfig::flush_to_bo_disk() {
    Json doc;
    {
        WaitCursor busy;
        doc = get_data();
    }
    if (!verify_data(doc))
        return;
    bool delivered = false;
    {
        WaitCursor busy;
        delivered = svc::http_replace_td_cfg_flush(doc);
    }
    if (!delivered)
        msgbox::warning(this, QStringLiteral("警告"), rt::FLUSH_UNDELIVERED_TEXT);
}

void WRTConfig::do_add() {
    grid->add_row(rt::new_plan(grid->current_row_data()));
}

void WRTConfig::do_restore() {
    const svc::JsonResult files = svc::http_rt_get_backup_files();
    if (files.is_error() || (files.has_value() && files.value().is_string())) {
        const QString l = files.is_error() ? files.error_text() : js::to_text(files.value());
        msgbox::information(this, QStringLiteral("提示"), QStringLiteral("  获取配置出错：%1 ").arg(l));
        return;
    }
    const Json list = files.is_nothing() ? Json::array() : files.value();
    if (!list.is_array())
        return;
    const std::optional<QString> name = show_dlg_sel_restore_files(list);
    if (!name)
        return;
    const svc::JsonResult restored = svc::http_rt_restore_cfg(*name);
    if (restored.is_object())
        data2ctl(restored.value());
}

void WRTConfig::set_all_active(bool on) {
    const int current = grid->table->currentRow();
    grid->data2ctl(rt::with_all_active(grid->get_data(), on));
    if (current >= 0 && current < grid->row_count())
        grid->table->setCurrentCell(current, 0);
}

void WRTConfig::enable_all() {
    set_all_active(true);
}
void WRTConfig::disable_all() {
    set_all_active(false);
}

void WRTConfig::on_search_changed() {
    if (grid->row_count() > 0)
        grid->table->setCurrentCell(0, 1);
}

namespace {
std::optional<int> current_of(const QTableWidget* table) {
    const int r = table->currentRow();
    return r >= 0 ? std::optional<int>(r) : std::nullopt;
}
} // namespace

void WRTConfig::find_next() {
    const QString text = search_bar->text();
    if (text.isEmpty() || grid->row_count() == 0)
        return;
    for (int r : scan_next(current_of(grid->table), grid->row_count())) {
        if (rt::plan_matches(grid->get_row_data(r), text)) {
            grid->select_row(r);
            return;
        }
    }
}

void WRTConfig::find_prior() {
    const QString text = search_bar->text();
    if (text.isEmpty() || grid->row_count() == 0)
        return;
    for (int r : scan_prior(current_of(grid->table), grid->row_count())) {
        if (rt::plan_matches(grid->get_row_data(r), text)) {
            grid->select_row(r);
            return;
        }
    }
}
