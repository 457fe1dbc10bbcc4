#include "account/dlg_authcode.h"

// Placeholder until the prompts land.
std::optional<QString> dlg_get_phone() { return std::nullopt; }
std::optional<QString> dlg_get_authcode() { return std::nullopt; }
std::optional<QString> dlg_get_password() { return std::nullopt; }
