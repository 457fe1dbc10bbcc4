#pragma once
// "登录窗": the phone number of the account to log in, with a way to set a proxy first (a user in a
// region where Telegram is blocked cannot log in without one).

#include "account/login_prompt.h"

#include <QString>
#include <optional>

class DlgPhone final : public DlgLoginPrompt {
    Q_OBJECT
public:
    explicit DlgPhone(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgPhone)

private:
    void on_proxy();
};

std::optional<QString> dlg_get_phone();
std::optional<QString> dlg_get_phone(const PromptStart& start);
