#pragma once
// Indicator texts built from values of the account bus. Each returns nothing when the value has a type
// that does not fit, so the caller drops the message and the indicators keep their texts.

#include "link/json_util.h"

#include <QString>
#include <optional>

// TdlibReqSpeed: "⛳️ 请求速度: {speed} 次/分钟 ", the value shown as pushed.
std::optional<QString> req_speed_text(const Json& speed);

struct DiskFreeView {
    QString text;
    bool low = false; // below 4 G free: shown in red
};
// DiskFree {free_g, total_g}: free with two decimals, total with its fraction cut off.
std::optional<DiskFreeView> disk_free_view(const Json& disk);

// AccountRetryAfter: limited until a Unix time (local time, no leading zeros), or not limited.
std::optional<QString> account_retry_text(const Json& until);
// "Y-M-D h:m:s" of a Unix time in local time, every part without leading zeros; nothing out of range.
std::optional<QString> short_local_time(std::int64_t secs);

// Version {current_version, new_version}: the window title.
std::optional<QString> version_title(const Json& version);

// A number as Python's str() writes it (12, 12.5, 12.0, 1e+20).
QString py_number_text(const Json& v);
