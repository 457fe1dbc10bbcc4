#pragma once
// The login prompts. Each sends the typed value to the service itself when confirmed and returns it;
// nothing is sent on cancel.

#include "widgets/ui_consts.h"

#include <QString>
#include <optional>

std::optional<QString> dlg_get_phone();
std::optional<QString> dlg_get_authcode();
std::optional<QString> dlg_get_password();
