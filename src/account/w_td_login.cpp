#include "account/w_td_login.h"

#include "account/ant_config.h"
#include "link/http_req.h"
#include "widgets/dirty_watch.h"
#include "widgets/glb_vars.h"
#include "widgets/held_loads.h"
#include "widgets/latest_problem.h"
#include "widgets/link_dialogs.h"
#include "widgets/log_list.h"
#include "widgets/msgbox.h"
#include "widgets/plan_kit.h"
#include "widgets/service_status.h"
#include "widgets/shortcuts.h"
#include "widgets/status_note.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"
#include "widgets/wait_cursor.h"
#include "widgets/widget_slot.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr int kStatusMinWidth = 400;
constexpr int kStatusMaxWidth = 440;
constexpr int kBoxMaxHeight = 300;
constexpr int kToolsMaxWidth = 340;
constexpr int kFieldMinWidth = 120;
constexpr int kToolMinWidth = 140;

const char* const kPhoneTip =
    QT_TRANSLATE_NOOP("w_td_login", "电话号码须带国际区号(加号和国家代码)，数字之间不要有空格，如: +8613912345678\n"
                                    "更换帐号时: 先退出登录，输入新的电话号码并保存配置，再重新登录");
const char* const kApiTip =
    QT_TRANSLATE_NOOP("w_td_login", "api_id和api_hash来自您在telegram开发者网站(my.telegram.org)上注册的应用\n"
                                    "两者都留空时，服务使用它默认的api_id和api_hash");
const char* const kJoinTip =
    QT_TRANSLATE_NOOP("w_td_login", "加入群或频道(可用于在其它终端加入无效时，每次加群会刷新用户列表)");

QPushButton* tool_button(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setMinimumWidth(kToolMinWidth);
    b->setToolTip(tip);
    return b;
}

} // namespace

WTdLogin::WTdLogin(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* bar = new QHBoxLayout();
    bar->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(build_status_box());
    bar->addWidget(build_tools_box());
    lay->addLayout(bar);

    // A refused login step is said here too, under the login buttons, not only in the log below.
    problem_ = new WLatestProblem(this);
    lay->addWidget(problem_);

    trend_area_ = new WWidgetSlot(this);
    trend_area_->setObjectName(QStringLiteral("trend_area"));
    lay->addWidget(trend_area_);

    lay->addWidget(build_log_box());
    const std::pair<QObject*, const char*> named[] = {{gb_status, "gb_status"},
                                                      {gb_tools, "gb_tools"},
                                                      {gb_log, "gb_log"},
                                                      {edt_phone, "edt_phone"},
                                                      {sb_req_limit, "sb_req_limit"},
                                                      {edt_api_id, "edt_api_id"},
                                                      {edt_api_hash, "edt_api_hash"},
                                                      {ck_hide_phone, "ck_hide_phone"},
                                                      {btn_reload, "btn_reload"},
                                                      {btn_save, "btn_save"},
                                                      {lbl_phone, "lbl_phone"},
                                                      {btn_login, "btn_login"},
                                                      {btn_logout, "btn_logout"},
                                                      {btn_exit_chats, "btn_exit_chats"},
                                                      {btn_join_chat, "btn_join_chat"},
                                                      {btn_join_chat_of_msg_url, "btn_join_chat_of_msg_url"},
                                                      {btn_parse_msg_url, "btn_parse_msg_url"},
                                                      {btn_msg_url_markdown, "btn_msg_url_markdown"},
                                                      {ck_clear_light, "ck_clear_light"},
                                                      {btn_clear_log, "btn_clear_log"},
                                                      {log_list, "log_list"}};
    for (const auto& [object, name] : named)
        object->setObjectName(QString::fromLatin1(name));

    // Until a configuration is loaded, the defaults shown are the state edits are measured against.
    dirty_ = new DirtyWatch(this, [this] { return std::optional<Json>(get_data()); });
    dirty_->setObjectName(QStringLiteral("dirty_watch"));
    dirty_->set_saver([this] { return save_edits(); });
    dirty_->mark_clean();
    add_shortcuts();
}

void WTdLogin::add_shortcuts() {
    connect(add_shortcut(this, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), btn_save), &QAction::triggered,
            this, [this] { do_flush(); });
    connect(add_shortcut(this, QKeySequence::Refresh, QKeySequence(Qt::Key_F5), btn_reload), &QAction::triggered, this,
            [this] { reload_asking(); });
}

QGroupBox* WTdLogin::build_status_box() {
    gb_status = new QGroupBox(tr("td客户端状态"), this);
    gb_status->setMinimumWidth(kStatusMinWidth);
    gb_status->setMaximumWidth(kStatusMaxWidth);
    gb_status->setMaximumHeight(kBoxMaxHeight);
    auto* grid = new QGridLayout(gb_status);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->setContentsMargins(1, 1, 1, 1);

    auto* lbl_tg_phone = new QLabel(tr("TG绑定的手机号"), gb_status);
    lbl_tg_phone->setToolTip(QCoreApplication::translate("w_td_login", kPhoneTip));
    edt_phone = new QLineEdit(gb_status);
    edt_phone->setMinimumWidth(kFieldMinWidth);
    edt_phone->setToolTip(QCoreApplication::translate("w_td_login", kPhoneTip));
    grid->addWidget(lbl_tg_phone, 0, 0);
    grid->addWidget(edt_phone, 0, 1);

    sb_req_limit = new QSpinBox(gb_status);
    sb_req_limit->setRange(AntConfig::REQ_LIMIT_MIN, AntConfig::REQ_LIMIT_MAX);
    sb_req_limit->setValue(AntConfig::REQ_LIMIT_DEFAULT);
    sb_req_limit->setMinimumWidth(kFieldMinWidth);
    sb_req_limit->setToolTip(tr("限制服务的每分钟请求次数，次数过大时容易封号，初次使用时，建议设置为15-25"));
    grid->addWidget(new QLabel(tr("最大请求次数(分钟):"), gb_status), 1, 0);
    grid->addWidget(sb_req_limit, 1, 1);

    auto* lbl_api_id = new QLabel(QStringLiteral("api_id:"), gb_status);
    auto* lbl_api_hash = new QLabel(QStringLiteral("api_hash:"), gb_status);
    edt_api_id = new QLineEdit(gb_status);
    edt_api_hash = new QLineEdit(gb_status);
    for (QWidget* w : {static_cast<QWidget*>(lbl_api_id), static_cast<QWidget*>(lbl_api_hash),
                       static_cast<QWidget*>(edt_api_id), static_cast<QWidget*>(edt_api_hash)})
        w->setToolTip(QCoreApplication::translate("w_td_login", kApiTip));
    grid->addWidget(lbl_api_id, 2, 0);
    grid->addWidget(edt_api_id, 2, 1);
    grid->addWidget(lbl_api_hash, 3, 0);
    grid->addWidget(edt_api_hash, 3, 1);

    ck_hide_phone = new QCheckBox(tr("隐藏电话号码"), gb_status);
    grid->addWidget(ck_hide_phone, 4, 1);

    btn_reload = service_button(tr("🔄 刷新配置"), QString(), gb_status);
    btn_save = service_button(tr("💾 保存配置"), QString(), gb_status);
    grid->addWidget(btn_reload, 5, 0);
    grid->addWidget(btn_save, 5, 1);

    lbl_phone = new QLabel(gb_status);
    lbl_phone->setTextFormat(Qt::PlainText);
    grid->addWidget(new QLabel(tr("登录帐号"), gb_status), 6, 0);
    grid->addWidget(lbl_phone, 6, 1);

    btn_login = service_button(tr("👨 开始登录"), QString(), gb_status);
    btn_login->setToolTip(tr("登录TG帐号: 程序启动后须先登录，才能启动爬虫服务；更换帐号后也须重新登录"));
    btn_logout = service_button(tr("⚪️ 退出登录"), QString(), gb_status);
    btn_logout->setToolTip(tr("退出当前登录的TG帐号，这是更换帐号的第一步"));
    grid->addWidget(btn_login, 7, 0);
    grid->addWidget(btn_logout, 7, 1);

    connect(ck_hide_phone, &QCheckBox::toggled, this, [this] { apply_echo_mode(); });
    connect(btn_reload, &QPushButton::clicked, this, [this] { reload_asking(); });
    connect(btn_save, &QPushButton::clicked, this, [this] { do_flush(); });
    connect(btn_login, &QPushButton::clicked, this, [this] { on_login(); });
    connect(btn_logout, &QPushButton::clicked, this, [this] { on_logout(); });
    return gb_status;
}

QGroupBox* WTdLogin::build_tools_box() {
    gb_tools = new QGroupBox(tr("小工具"), this);
    gb_tools->setMaximumWidth(kToolsMaxWidth);
    gb_tools->setMaximumHeight(kBoxMaxHeight);
    auto* grid = new QGridLayout(gb_tools);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    btn_exit_chats = tool_button(tr("❌ 批量退群"),
                                 tr("批量退出群组或删除联系人，有利于减少网络流量及cpu占用，提高爬取效率"), gb_tools);
    btn_join_chat =
        tool_button(tr("✝️ 群链接-加群"), QCoreApplication::translate("w_td_login", kJoinTip), gb_tools);
    btn_join_chat_of_msg_url =
        tool_button(tr("✝️ 消息链接-加群"), QCoreApplication::translate("w_td_login", kJoinTip), gb_tools);
    btn_parse_msg_url = tool_button(tr("💡 消息链接解析"), tr("根据消息链接获取群/消息id"), gb_tools);
    btn_msg_url_markdown = tool_button(tr("💡 消息链接markdown"),
                                       tr("根据消息链接获取消息的markdown文本，可用于各模块中的替换测试"), gb_tools);
    grid->addWidget(btn_exit_chats, 0, 0);
    grid->addWidget(btn_join_chat, 1, 0);
    grid->addWidget(btn_join_chat_of_msg_url, 1, 1);
    grid->addWidget(btn_parse_msg_url, 2, 0);
    grid->addWidget(btn_msg_url_markdown, 2, 1);

    connect(btn_exit_chats, &QPushButton::clicked, this, [this] { on_batch_exit_chats(); });
    connect(btn_join_chat, &QPushButton::clicked, this, [this] { on_join_chat(); });
    connect(btn_join_chat_of_msg_url, &QPushButton::clicked, this, [this] { on_join_chat_of_msg_url(); });
    connect(btn_parse_msg_url, &QPushButton::clicked, this, [this] { on_parse_msg_url(); });
    connect(btn_msg_url_markdown, &QPushButton::clicked, this, [this] { on_msg_url_markdown(); });
    return gb_tools;
}

QGroupBox* WTdLogin::build_log_box() {
    gb_log = new QGroupBox(tr("运行日志"), this);
    auto* lay = new QVBoxLayout(gb_log);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    ck_clear_light = new QCheckBox(tr("自动清除不重要日志"), gb_log);
    btn_clear_log = new QPushButton(tr("清除日志"), gb_log);
    row->addStretch();
    row->addWidget(ck_clear_light);
    row->addSpacing(5);
    row->addWidget(btn_clear_log);
    lay->addLayout(row);

    // Word wrap, the copy tooltip and double-click copy come with the shared log list.
    log_list = new WLogList(gb_log);
    lay->addWidget(log_list);

    connect(btn_clear_log, &QPushButton::clicked, this, [this] { clear_log(); });
    return gb_log;
}

void WTdLogin::apply_echo_mode() {
    const auto mode = ck_hide_phone->isChecked() ? QLineEdit::Password : QLineEdit::Normal;
    for (QLineEdit* e : {edt_phone, edt_api_id, edt_api_hash})
        e->setEchoMode(mode);
}

// ---- configuration ----

void WTdLogin::reload_if_necessary() {
    HeldLoads::load_or_hold(this, [this] {
        if (require_reload_config && !dirty_->check())
            do_reload_config();
    });
}

void WTdLogin::reload_asking() {
    if (!dirty_->check() || msgbox::confirm(this, tr("放弃未保存的修改？")))
        do_reload_config();
}

void WTdLogin::do_reload_config() {
    const svc::JsonResult r = svc::http_get_ant_cfg();
    // A service that is down or answers oddly leaves the page as it is; the next visit tries again.
    if (!r.is_object())
        return;
    data2ctl(r.value());
    require_reload_config = false;
}

Json WTdLogin::get_data() const {
    AntConfig c;
    c.phone = edt_phone->text();
    c.req_limit = sb_req_limit->value();
    c.hide_phone = ck_hide_phone->isChecked();
    c.api_id = edt_api_id->text();
    c.api_hash = edt_api_hash->text();
    return ant_config_to_json(c);
}

void WTdLogin::data2ctl(const Json& cfg) {
    const auto c = ant_config_from_json(cfg);
    if (!c)
        return;
    edt_phone->setText(c->phone);
    sb_req_limit->setValue(c->req_limit);
    ck_hide_phone->setChecked(c->hide_phone);
    edt_api_id->setText(c->api_id);
    edt_api_hash->setText(c->api_hash);
    apply_echo_mode();
    // What a configuration filled in is the state edits are measured against.
    dirty_->mark_clean();
}

bool WTdLogin::do_flush() {
    // The page keeps the wait cursor for as long as saving runs, warning box included.
    WaitCursor wait(this);
    const Json cfg = get_data();
    if (const auto why = ant_config_refusal(cfg)) {
        msgbox::warning(this, tr("警告"), *why);
        return false;
    }
    if (!svc::http_flush_ant_cfg(cfg))
        return false;
    dirty_->mark_clean(cfg, now_secs());
    show_status_note(this, QCoreApplication::translate("status_note", CONFIG_SENT_NOTE));
    return true;
}

bool WTdLogin::save_edits() {
    if (ant_config_refusal(get_data()))
        return do_flush(); // shows the refusal
    if (do_flush())
        return true;
    msgbox::warning(this, tr("警告"), QCoreApplication::translate("plan_kit", FLUSH_UNDELIVERED_TEXT));
    return false;
}

// ---- login state ----

void WTdLogin::set_phone(const QString& phone) {
    lbl_phone->setText(phone);
}

void WTdLogin::refresh_after_login() {
    problem_->clear_problem();
    require_reload_config = true;
    // The program asks by itself here: a service that cannot be reached tells nobody.
    svc::QuietUndelivered quiet;
    reload_if_necessary();
}

void WTdLogin::show_login_refusal(const QString& reason) {
    problem_->show_problem(reason);
}

void WTdLogin::notify_bo_disconnected() {
    lbl_phone->setText(QStringLiteral("❓"));
}

void WTdLogin::on_login() {
    // A fresh login gets a fresh log: the steps that follow are what the user wants to read. A login that
    // never reached the service leaves the log as it was. Pushed lines are handled only after this
    // returns, so clearing after the request loses none of them.
    problem_->clear_problem();
    if (svc::http_do_login())
        clear_log();
}

void WTdLogin::on_logout() {
    if (!msgbox::confirm(this, tr("确定要退出当前帐号吗？")))
        return;
    svc::http_do_logout();
}

// ---- tools: each sends only what its dialog returned ----

void WTdLogin::on_batch_exit_chats() {
    const auto chosen = sel_chats(false, tr("请选择需要删除(退出)的群组或联系人"));
    if (!chosen)
        return;
    // Confirmed with nothing chosen still goes out: the service simply has nothing to leave.
    svc::http_login_bat_del_chats(chosen->is_array() ? *chosen : Json::array());
}

void WTdLogin::on_join_chat() {
    if (const auto url = dlg_join_chat())
        svc::http_login_join_chat(*url);
}

void WTdLogin::on_join_chat_of_msg_url() {
    if (const auto url = dlg_join_chat_of_msg_url())
        svc::http_login_join_chat_of_msg_url(*url);
}

void WTdLogin::on_parse_msg_url() {
    if (const auto url = dlg_parse_of_msg_url())
        svc::http_parse_msg_url(*url);
}

void WTdLogin::on_msg_url_markdown() {
    if (const auto url = dlg_parse_of_msg_url())
        svc::http_parse_msg_url_markdown(*url);
}

// ---- log ----

void WTdLogin::on_ws_notify_str(const Json& value) {
    push_to_list(value);
}

void WTdLogin::push_to_list(const Json& value) {
    ::push_to_list(log_list, value, ck_clear_light->isChecked());
}

void WTdLogin::clear_log() {
    log_list->clear();
}

void WTdLogin::set_trend_widget(QWidget* w) {
    trend_area_->set_widget(w);
}
QWidget* WTdLogin::trend_widget() const {
    return trend_area_->widget();
}

void WTdLogin::on_dbl_click_of_copy(QListWidgetItem* item) {
    ::on_dbl_click_of_copy(item);
}
