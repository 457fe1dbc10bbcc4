#include "account/w_td_login.h"

#include <QLabel>
#include <QVBoxLayout>

WTdLogin::WTdLogin(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("TDlib全局设置"), this));
    lay->addStretch();
}

void WTdLogin::reload_if_necessary() {}
void WTdLogin::set_phone(const QString&) {}
void WTdLogin::on_ws_notify_str(const Json&) {}
void WTdLogin::notify_bo_disconnected() {}
