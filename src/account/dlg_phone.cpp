#include "account/dlg_phone.h"

#include "link/http_req.h"
#include "proxy/proxy_choice.h"

#include <QHBoxLayout>
#include <QPushButton>

DlgPhone::DlgPhone(QWidget* parent)
    : DlgLoginPrompt(LoginPromptTexts{tr("登录窗"), tr("电话号码"),
                                      tr("请输入带国家区号的电话号码，如: +8613912345678"), tr("开始登录"), tr("退出"),
                                      false, LoginStep::Phone},
                     svc::http_send_phone, parent) {
    auto* btn_proxy = new QPushButton(tr("🌐设置代理"), this);
    btn_proxy->setToolTip(tr("在限制访问区域登录时，请设置vpn或其它的mtp代理"));
    // Never the default: Enter in the field must start the login, not open the proxy list.
    btn_proxy->setAutoDefault(false);
    button_bar()->insertWidget(0, btn_proxy);
    connect(btn_proxy, &QPushButton::clicked, this, &DlgPhone::on_proxy);
}

// The service hears of the list only when the user confirmed a change: "取消", or "确定" on the list as it
// was, leaves the service (and its log) as they are.
void DlgPhone::on_proxy() {
    if (const auto changed = dlg_proxy_choice_changes())
        svc::http_proxy_flush(*changed);
}

std::optional<QString> dlg_get_phone() {
    return dlg_get_phone(PromptStart());
}

std::optional<QString> dlg_get_phone(const PromptStart& start) {
    DlgPhone dlg;
    return run_login_prompt(dlg, start);
}
