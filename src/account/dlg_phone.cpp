#include "account/dlg_phone.h"

#include "link/http_req.h"
#include "proxy/proxy_choice.h"

#include <QHBoxLayout>
#include <QPushButton>

DlgPhone::DlgPhone(QWidget* parent)
    : DlgLoginPrompt(LoginPromptTexts{tr("登录窗"), tr("电话号码"),
                                      tr("请输入带国家区号的电话号码，如: +8613912345678"), tr("开始登录"), tr("退出"),
                                      false},
                     svc::http_send_phone, parent) {
    auto* btn_proxy = new QPushButton(tr("🌐设置代理"), this);
    btn_proxy->setToolTip(tr("在限制访问区域登录时，请设置vpn或其它的mtp代理"));
    // Never the default: Enter in the field must start the login, not open the proxy list.
    btn_proxy->setAutoDefault(false);
    button_bar()->insertWidget(0, btn_proxy);
    connect(btn_proxy, &QPushButton::clicked, this, &DlgPhone::on_proxy);
}

// Same as the toolbar's proxy action: the service gets the list whether the dialog was confirmed or not.
void DlgPhone::on_proxy() {
    svc::http_proxy_flush(show_dlg_proxy_choice());
}

std::optional<QString> dlg_get_phone() {
    DlgPhone dlg;
    return run_login_prompt(dlg);
}
