#pragma once
// Proxy records: the mappings of the proxy list, as the dialogs show and build them.

#include "link/json_util.h"

#include <QString>
#include <optional>

// Port shown when a record has none.
constexpr int DEFAULT_PROXY_PORT = 33210;

// The list text "{TP} {server} : {port} ": the kind in capitals, the port as stored (number or text).
QString proxy_item_text(const Json& record);
// The kind of a record for editing: "socks5" or "mtp" as stored, anything else (or nothing) "http".
QString proxy_kind(const Json& record);
// A port field's text as a whole number (blanks around it and a sign allowed); nothing otherwise.
std::optional<std::int64_t> whole_number(const QString& text);

// A port as typed into the dialog: a whole number from 1 to 65535.
bool valid_port(const QString& text);
// Why the proxy dialog refuses "确定" (source texts; the dialog shows them translated).
inline constexpr const char* PORT_REFUSAL = QT_TRANSLATE_NOOP("DlgProxy", "端口必须是 1 到 65535 之间的数字");
inline constexpr const char* MTP_REFUSAL = QT_TRANSLATE_NOOP("DlgProxy", "MTP 代理需要填写 ip地址、端口和 secret");
// The port of a record as the edit field shows it.
QString port_field_text(const Json& record);
