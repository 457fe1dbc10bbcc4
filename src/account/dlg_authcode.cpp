#include "account/dlg_authcode.h"

#include "link/http_req.h"

DlgAuthCode::DlgAuthCode(QWidget* parent)
    : DlgLoginPrompt(LoginPromptTexts{QStringLiteral("验证码输入窗"),
                                      QStringLiteral("请输入您在telegram上收到的验证码(authcode):"), QString(),
                                      QStringLiteral("确定"), QStringLiteral("取消"), false},
                     svc::http_send_authcode, parent) {}

std::optional<QString> dlg_get_authcode() {
    DlgAuthCode dlg;
    return run_login_prompt(dlg);
}
