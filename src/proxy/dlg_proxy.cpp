#include "proxy/dlg_proxy.h"

#include "proxy/proxy_record.h"
#include "widgets/dlg_warn.h"
#include "widgets/refusal.h"
#include "widgets/ui_consts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QGridLayout* field_grid(QWidget* owner) {
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    return grid;
}

QString text_or(const Json& record, const char* key, const QString& fallback) {
    const Json* v = js::member(record, key);
    if (!v || v->is_null())
        return fallback;
    return js::value_text(*v);
}

} // namespace

// ---------------------------------------------------------------- WidgetHttpSocks5

WidgetHttpSocks5::WidgetHttpSocks5(QWidget* parent) : QWidget(parent) {
    auto* grid = field_grid(this);
    edt_server = new QLineEdit(this);
    edt_port = new QLineEdit(this);
    edt_user = new QLineEdit(this);
    edt_user->setToolTip(tr("代理的用户名，没有时可以不填写"));
    edt_password = new QLineEdit(this);
    edt_password->setToolTip(tr("代理的口令，没有时可以不填写"));
    edt_password->setEchoMode(QLineEdit::Password);

    grid->addWidget(new QLabel(tr("ip地址"), this), 0, 0);
    grid->addWidget(edt_server, 0, 1);
    grid->addWidget(new QLabel(tr("端口"), this), 0, 2);
    grid->addWidget(edt_port, 0, 3);
    grid->addWidget(new QLabel(tr("用户名"), this), 1, 0);
    grid->addWidget(edt_user, 1, 1);
    grid->addWidget(new QLabel(tr("口令"), this), 1, 2);
    grid->addWidget(edt_password, 1, 3);
}

void WidgetHttpSocks5::data2ctl(const Json& record) {
    edt_server->setText(text_or(record, "server", edt_server->text()));
    edt_port->setText(port_field_text(record));
    edt_user->setText(text_or(record, "user_name", edt_user->text()));
    edt_password->setText(text_or(record, "password", edt_password->text()));
}

bool WidgetHttpSocks5::verify() const {
    return valid_port(edt_port->text());
}

Json WidgetHttpSocks5::get_data() const {
    Json j = Json::object();
    j["server"] = js::ss(edt_server->text());
    j["port"] = whole_number(edt_port->text()).value_or(0);
    j["user_name"] = js::ss(edt_user->text());
    j["password"] = js::ss(edt_password->text());
    return j;
}

// ---------------------------------------------------------------- WidgetMtp

WidgetMtp::WidgetMtp(QWidget* parent) : QWidget(parent) {
    auto* grid = field_grid(this);
    edt_server = new QLineEdit(this);
    edt_port = new QLineEdit(this);
    edt_secret = new QLineEdit(this);
    edt_secret->setEchoMode(QLineEdit::Password);

    grid->addWidget(new QLabel(tr("ip地址"), this), 0, 0);
    grid->addWidget(edt_server, 0, 1);
    grid->addWidget(new QLabel(tr("端口"), this), 0, 2);
    grid->addWidget(edt_port, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("secret"), this), 1, 0);
    grid->addWidget(edt_secret, 1, 1, 1, 3);
}

void WidgetMtp::data2ctl(const Json& record) {
    edt_server->setText(text_or(record, "server", edt_server->text()));
    edt_port->setText(port_field_text(record));
    edt_secret->setText(text_or(record, "secret", edt_secret->text()));
}

Json WidgetMtp::get_data() const {
    Json j = Json::object();
    j["server"] = js::ss(edt_server->text());
    // The service takes an MTProto port as the text typed.
    j["port"] = js::ss(edt_port->text());
    j["secret"] = js::ss(edt_secret->text());
    return j;
}

// ---------------------------------------------------------------- DlgProxy

DlgProxy::DlgProxy(QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("代理设置"));
    setWindowIcon(sys_icon());

    auto* lay = new QVBoxLayout(this);

    auto* kinds = new QHBoxLayout();
    kinds->setContentsMargins(2, 2, 2, 2);
    kinds->setSpacing(2);
    rb_http = new QRadioButton(tr("http代理"), this);
    rb_socks5 = new QRadioButton(tr("socks5代理"), this);
    rb_mtp = new QRadioButton(tr("mtp代理"), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* rb : {rb_http, rb_socks5, rb_mtp}) {
        group->addButton(rb);
        kinds->addWidget(rb);
    }
    rb_http->setChecked(true);
    lay->addLayout(kinds);

    stack = new QStackedWidget(this);
    w_http = new WidgetHttpSocks5(stack);
    w_socks5 = new WidgetHttpSocks5(stack);
    w_mtp = new WidgetMtp(stack);
    stack->addWidget(w_http);
    stack->addWidget(w_socks5);
    stack->addWidget(w_mtp);
    lay->addWidget(stack);
    refusal = make_refusal_line(this);
    lay->addWidget(refusal);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    auto* btn_ok = new QPushButton(tr("确定"), this);
    btn_ok->setDefault(true);
    auto* btn_cancel = new QPushButton(tr("取消"), this);
    bar->addWidget(btn_ok);
    bar->addWidget(btn_cancel);
    lay->addLayout(bar);

    connect(rb_http, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            show_kind(QStringLiteral("http"));
    });
    connect(rb_socks5, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            show_kind(QStringLiteral("socks5"));
    });
    connect(rb_mtp, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            show_kind(QStringLiteral("mtp"));
    });
    connect(btn_ok, &QPushButton::clicked, this, &DlgProxy::on_ok);
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

void DlgProxy::show_kind(const QString& kind) {
    clear_refusal(refusal);
    if (kind == QStringLiteral("socks5"))
        stack->setCurrentWidget(w_socks5);
    else if (kind == QStringLiteral("mtp"))
        stack->setCurrentWidget(w_mtp);
    else
        stack->setCurrentWidget(w_http);
}

QString DlgProxy::kind() const {
    if (rb_socks5->isChecked())
        return QStringLiteral("socks5");
    if (rb_mtp->isChecked())
        return QStringLiteral("mtp");
    return QStringLiteral("http");
}

void DlgProxy::data2ctl(const Json& record) {
    const QString k = proxy_kind(record);
    if (k == QStringLiteral("socks5")) {
        rb_socks5->setChecked(true);
        w_socks5->data2ctl(record);
    } else if (k == QStringLiteral("mtp")) {
        rb_mtp->setChecked(true);
        w_mtp->data2ctl(record);
    } else {
        rb_http->setChecked(true);
        w_http->data2ctl(record);
    }
}

Json DlgProxy::get_data() const {
    const QString k = kind();
    Json j = Json::object();
    j["enabled"] = false;
    j["tp"] = js::ss(k);
    Json fields;
    if (k == QStringLiteral("socks5"))
        fields = w_socks5->get_data();
    else if (k == QStringLiteral("mtp"))
        fields = w_mtp->get_data();
    else
        fields = w_http->get_data();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        j[it.key()] = it.value();
    return j;
}

void DlgProxy::on_ok() {
    const QString k = kind();
    if (k == QStringLiteral("mtp")) {
        for (QLineEdit* field : {w_mtp->server_edit(), w_mtp->port_edit(), w_mtp->secret_edit()}) {
            if (field->text().trimmed().isEmpty()) {
                refuse(refusal, tr(MTP_REFUSAL), field);
                return;
            }
        }
        if (!valid_port(w_mtp->port_edit()->text())) {
            refuse(refusal, tr(PORT_REFUSAL), w_mtp->port_edit());
            return;
        }
    } else {
        WidgetHttpSocks5* page = k == QStringLiteral("socks5") ? w_socks5 : w_http;
        if (!page->verify()) {
            refuse(refusal, tr(PORT_REFUSAL), page->port_edit());
            return;
        }
    }
    done(DLG_OK);
}

std::optional<Json> add_proxy() {
    DlgProxy dlg;
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}

std::optional<Json> edit_proxy(const Json& record) {
    DlgProxy dlg;
    dlg.data2ctl(record);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}
