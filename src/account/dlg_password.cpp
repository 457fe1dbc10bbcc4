#include "account/dlg_password.h"

#include "link/http_req.h"

DlgPassword::DlgPassword(QWidget* parent)
    : DlgLoginPrompt(
          LoginPromptTexts{tr("密码输入窗"), tr("请输入您二次验证密码:"), QString(), tr("确定"), tr("取消"), true},
          svc::http_send_password, parent) {}

std::optional<QString> dlg_get_password() {
    DlgPassword dlg;
    return run_login_prompt(dlg);
}
