#pragma once
// Texts of the crawler status panel, without widgets.

#include "link/json_util.h"
#include "widgets/service_status.h"

#include <QCoreApplication>
#include <QString>

constexpr int STATUS_PANEL_HEIGHT = 160;

// "on": "🟢 已启动"; "off": "🚫 已停止"; anything else: "❓ 未知".
QString crawler_status_text(const QString& state);
// TITLE_PROGRESS, followed by " -> [{n}]" when `send_progress_len` is above 0.
QString progress_button_text(const Json& stats);
// "{size:.2f} m" of `upload_space` (megabytes).
QString upload_space_text(const Json& stats);
