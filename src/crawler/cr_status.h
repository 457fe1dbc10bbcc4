#pragma once
// Texts of the crawler status panel, without widgets.

#include "link/json_util.h"

#include <QString>

inline constexpr const char* TITLE_PROGRESS = "💡 查看爬取进度";
constexpr int STATUS_PANEL_HEIGHT = 160;

// "on": "🟢 已启动"; "off": "🚫 已停止"; anything else: "❓ 未知".
QString crawler_status_text(const QString& state);
// "[♦️爬取已停止]" unless `sub_craw_is_running` is true.
QString sub_status_text(const Json& stats);
// TITLE_PROGRESS, followed by " -> [{n}]" when `send_progress_len` is above 0.
QString progress_button_text(const Json& stats);
// "{size:.2f} m" of `upload_space` (megabytes).
QString upload_space_text(const Json& stats);
// The text of a counter: the value's text, "0" when absent.
QString stat_value_text(const Json& stats, const char* key);
