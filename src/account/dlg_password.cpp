#include "account/dlg_password.h"

#include "link/http_req.h"

DlgPassword::DlgPassword(QWidget* parent)
    : DlgLoginPrompt(LoginPromptTexts{QStringLiteral("密码输入窗"), QStringLiteral("请输入您二次验证密码:"), QString(),
                                      QStringLiteral("确定"), QStringLiteral("取消"), true},
                     svc::http_send_password, parent) {}

std::optional<QString> dlg_get_password() {
    DlgPassword dlg;
    return run_login_prompt(dlg);
}
