#pragma once
// "密码输入窗": the account's two-step verification password, never shown on screen.

#include "account/login_prompt.h"

#include <QString>
#include <optional>

class DlgPassword final : public DlgLoginPrompt {
    Q_OBJECT
public:
    explicit DlgPassword(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgPassword)
};

std::optional<QString> dlg_get_password();
std::optional<QString> dlg_get_password(const PromptStart& start);
