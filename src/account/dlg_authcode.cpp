#include "account/dlg_authcode.h"

#include "link/http_req.h"

DlgAuthCode::DlgAuthCode(QWidget* parent)
    : DlgLoginPrompt(LoginPromptTexts{tr("验证码输入窗"), tr("请输入您在telegram上收到的验证码(authcode):"), QString(),
                                      tr("确定"), tr("取消"), false, LoginStep::AuthCode},
                     svc::http_send_authcode, parent) {}

std::optional<QString> dlg_get_authcode() {
    return dlg_get_authcode(PromptStart());
}

std::optional<QString> dlg_get_authcode(const PromptStart& start) {
    DlgAuthCode dlg;
    return run_login_prompt(dlg, start);
}
