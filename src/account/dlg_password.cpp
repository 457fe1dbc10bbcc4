#include "account/dlg_password.h"

#include "link/http_req.h"

DlgPassword::DlgPassword(QWidget* parent)
    : DlgLoginPrompt(LoginPromptTexts{tr("密码输入窗"), tr("请输入您二次验证密码:"), QString(), tr("确定"), tr("取消"),
                                      true, LoginStep::Password},
                     svc::http_send_password, parent) {}

std::optional<QString> dlg_get_password() {
    return dlg_get_password(PromptStart());
}

std::optional<QString> dlg_get_password(const PromptStart& start) {
    DlgPassword dlg;
    return run_login_prompt(dlg, start);
}
