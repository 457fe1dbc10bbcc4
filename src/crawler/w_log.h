#pragma once
// The crawler status tab ("爬虫-服务状态"): the statistics panel over the all-log and error-log lists.

#include "link/json_util.h"

#include <QWidget>

class WLogArea;
class WStatsPanel;

class WLog final : public QWidget {
    Q_OBJECT
public:
    explicit WLog(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WLog)

    enum class LogKind { All, Err };

    // An account-wide log line handed on by the main window: any text goes in, an empty one too.
    void on_ws_notify_str(const Json& value);
    // The push channel lost the service: the state is unknown again, everything else stays.
    void notify_bo_disconnected();

    void on_ws_dispatch_stats(const Json& stats);
    void on_ws_dispatch_crawler_stats(bool running);
    void on_ws_dispatch_log(const Json& text, LogKind kind);
    void on_ws_upload_progress(const Json& record);
    void on_ws_download_progress(const Json& record);
    // Empties both lists and hides the progress bars ("清除日志" and a service start).
    void clear_logs();

    WStatsPanel* stats = nullptr;
    WLogArea* logs = nullptr;
};
