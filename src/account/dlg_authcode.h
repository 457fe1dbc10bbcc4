#pragma once
// The login prompts. Each sends the typed value to the service itself when confirmed and returns it;
// nothing is sent on cancel. This module also carries the dialog results every dialog uses.

#include "account/dlg_password.h"
#include "account/dlg_phone.h"
#include "account/login_prompt.h"
#include "widgets/ui_consts.h"

#include <QString>
#include <optional>

// "验证码输入窗": the code Telegram sent to the account.
class DlgAuthCode final : public DlgLoginPrompt {
    Q_OBJECT
public:
    explicit DlgAuthCode(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgAuthCode)
};

std::optional<QString> dlg_get_authcode();
std::optional<QString> dlg_get_authcode(const PromptStart& start);
