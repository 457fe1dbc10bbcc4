#pragma once
// The send-rate dialog ("限速转发设置") in its crawler and clone variants.

#include "link/json_util.h"

#include <QDialog>
#include <optional>

constexpr int SLOW_MINUTES_MAX = 525600;

// De-duplicates by destination identity: first position, last values (pure).
Json dedup_slow_chats_crawler(const Json& entries);
Json dedup_slow_chats_clone(const Json& entries);
QString slow_chat_title_crawler(const Json& entry);
QString slow_chat_title_clone(const Json& entry);

std::optional<Json> dlg_slow_chats(const Json& entries);
std::optional<Json> dlg_cc_slow_chats(const Json& entries);
