#pragma once
// The crawler status tab ("爬虫-服务状态"): the statistics panel (service state with six service buttons,
// crawl counters, buffer counters) over the all-log and error-log lists.

#include "link/json_util.h"
#include "widgets/service_status.h"

// The data of this tab: its buttons, counters and texts.
ServiceStatusSetup cr_status_setup();

class WLog final : public WServiceLog {
    Q_OBJECT
public:
    explicit WLog(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WLog)

    enum class LogKind { All, Err };

    // An account-wide log line handed on by the main window: any text goes in, an empty one too.
    void on_ws_notify_str(const Json& value);

    void on_ws_dispatch_stats(const Json& stats);
    void on_ws_dispatch_crawler_stats(bool running);
    void on_ws_dispatch_log(const Json& text, LogKind kind);
    void on_ws_upload_progress(const Json& record);
    void on_ws_download_progress(const Json& record);
};
