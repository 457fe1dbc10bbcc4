#include "buttonbot/wbb_config.h"

#include "buttonbot/bb_doc.h"
#include "buttonbot/wbb_flag_cells.h"
#include "buttonbot/wbb_list_buttons.h"
#include "buttonbot/wbb_list_chats.h"
#include "link/http_req_btn_bot.h"
#include "replace/rt_doc.h"
#include "widgets/wait_cursor.h"
#include "widgets/msgbox.h"
#include "widgets/table_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

// ---- WBBGrid ----

WBBGrid::WBBGrid(QWidget* parent)
    : WPlanGrid(
          {QStringLiteral("激活状态"), QStringLiteral("来源群"), QStringLiteral("转发按钮设置"),
           QStringLiteral("转发群"), QStringLiteral("其它")},
          {120, 300, 300, 300, 120}, ROW_HEIGHT,
          [](QWidget* p) {
              auto* from = new WBBListChats("from_cids", p);
              from->setToolTip(QStringLiteral("来源群：公开或私有的群、频道，或私聊联系人，不能是机器人"));
              auto* to = new WBBListChats("to_cids", p);
              to->setToolTip(QStringLiteral("转发群：群、频道或联系人，不能是机器人"));
              return std::vector<QWidget*>{new WBBStatus(p), from, new WBBListButtons(p), to, new WBBOther(p)};
          },
          parent) {}

// ---- WBBConfig ----

WBBConfig::WBBConfig(QWidget* parent) : QDialog(parent, Qt::Widget) {
    auto* lay = new QVBoxLayout(this);
    toolbar = build_plan_toolbar(this, default_plan_toolbar_tips(),
                                 {[this] { do_add(); }, [this] { grid->del_row(); }, [this] { enable_all(); },
                                  [this] { disable_all(); }, [this] { load_from_bo(); }, [this] { flush_to_bo_disk(); },
                                  [this] { do_restore(); }});
    lay->addWidget(toolbar);

    auto* settings = new QHBoxLayout();
    settings->setContentsMargins(0, 0, 0, 0);
    settings->setSpacing(4);
    settings->addWidget(new QLabel(QStringLiteral("机器人token"), this));
    token_edt = new QLineEdit(this);
    token_edt->setObjectName(QStringLiteral("token_edt"));
    token_edt->setMaximumWidth(160);
    token_edt->setEchoMode(QLineEdit::Password);
    token_edt->setToolTip(
        QStringLiteral("请填入从Telegram的机器人创建机器人(@BotFather)处获取的token，然后保存；\n"
                       "若要更换token，请先在【机器人-服务状态】中停止机器人，再填入新的token并保存"));
    settings->addWidget(token_edt);
    settings->addSpacing(3);
    settings->addWidget(new QLabel(QStringLiteral("最大发送次数(/分钟):"), this));
    spin_speed = new QSpinBox(this);
    spin_speed->setRange(bb::SPEED_MIN, bb::SPEED_MAX);
    spin_speed->setMinimumWidth(120);
    spin_speed->setValue(bb::SPEED_DEFAULT);
    spin_speed->setToolTip(QStringLiteral("整个服务每分钟最多发送的次数；数值过大容易导致账号被封，建议先设为15~25"));
    settings->addWidget(spin_speed);
    settings->addSpacing(3);
    settings->addSpacing(3);
    ck_detail_log = new QCheckBox(QStringLiteral("显示详细日志"), this);
    ck_detail_log->setChecked(true);
    ck_detail_log->setToolTip(QStringLiteral("勾选后，后台推送完整的工作日志(日志很多)，建议不勾选；\n"
                                             "不勾选时，只推送关键日志"));
    settings->addWidget(ck_detail_log);
    settings->addStretch();
    lay->addLayout(settings);

    grid = new WBBGrid(this);
    lay->addWidget(grid);
    search_bar = new WSearchBar(this);
    edt_search = search_bar->edt_search;
    lay->addWidget(search_bar);

    connect(search_bar, &WSearchBar::search_changed, this, [this] {
        if (grid->row_count() > 0)
            grid->table->setCurrentCell(0, 1);
    });
    connect(search_bar, &WSearchBar::find_next, this, &WBBConfig::find_next);
    connect(search_bar, &WSearchBar::find_prior, this, &WBBConfig::find_prior);

    load_from_bo();
}

void WBBConfig::load_from_bo() {
    const svc::JsonResult r = svc::http_get_btn_bot_cfg();
    if (r.is_object())
        data2ctl(r.value());
}

void WBBConfig::data2ctl(const Json& doc) {
    if (!doc.is_object())
        return;
    ck_detail_log->setChecked(js::get_bool(doc, "show_detail_log", true));
    const Json* rulers = js::member(doc, "rulers");
    grid->data2ctl(rulers && !rulers->is_null() ? *rulers : Json::array());
    token_edt->setText(js::get_text(doc, "token"));
    spin_speed->setValue(
        bb::clamp_to(js::get_int(doc, "speed_limit", bb::SPEED_DEFAULT), bb::SPEED_MIN, bb::SPEED_MAX));
}

Json WBBConfig::get_data() const {
    Json doc = Json::object();
    doc["rulers"] = grid->get_data();
    doc["token"] = js::ss(token_edt->text());
    doc["speed_limit"] = spin_speed->value();
    doc["show_detail_log"] = ck_detail_log->isChecked();
    return doc;
}

bool WBBConfig::verify_data(const Json& doc) {
    const bb::SaveCheck check = bb::check_before_save(doc);
    if (!check.ok && !check.text.isEmpty())
        msgbox::information(this, QStringLiteral("警告"), check.text);
    return check.ok;
}

void WBBConfig::flush_to_bo_disk() {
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
        delivered = svc::http_btn_bot_cfg_flush(doc);
    }
    if (!delivered)
        msgbox::warning(this, QStringLiteral("警告"), rt::FLUSH_UNDELIVERED_TEXT);
}

void WBBConfig::do_add() {
    grid->add_row(bb::new_plan(grid->current_row_data()));
}

void WBBConfig::do_restore() {
    const svc::JsonResult files = svc::http_bb_get_backup_files();
    const Json list = files.is_nothing() ? Json::array() : files.value();
    if (!list.is_array())
        return;
    const std::optional<QString> name = show_dlg_sel_restore_files(list);
    if (!name)
        return;
    const svc::JsonResult restored = svc::http_bb_restore_cfg(*name);
    if (restored.is_object())
        data2ctl(restored.value());
}

void WBBConfig::set_all_active(bool on) {
    const int current = grid->table->currentRow();
    grid->data2ctl(rt::with_all_active(grid->get_data(), on));
    if (current >= 0 && current < grid->row_count())
        grid->table->setCurrentCell(current, 0);
}

void WBBConfig::enable_all() {
    set_all_active(true);
}
void WBBConfig::disable_all() {
    set_all_active(false);
}

void WBBConfig::find(const std::vector<int>& rows, bool with_pinyin) {
    const QString text = search_bar->text();
    if (text.isEmpty() || grid->row_count() == 0)
        return;
    for (int r : rows) {
        if (bb::plan_matches(grid->get_row_data(r), text, with_pinyin)) {
            grid->select_row(r);
            return;
        }
    }
}

namespace {
std::optional<int> current_of(const QTableWidget* table) {
    const int r = table->currentRow();
    return r >= 0 ? std::optional<int>(r) : std::nullopt;
}
} // namespace

// "下一个" also matches pinyin initials, "上一个" only the display text, as users of this page know it.
void WBBConfig::find_next() {
    find(scan_next(current_of(grid->table), grid->row_count()), true);
}
void WBBConfig::find_prior() {
    find(scan_prior(current_of(grid->table), grid->row_count()), false);
}
