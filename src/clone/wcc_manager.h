#pragma once
// The clone service page: the status tab and the plan editor tab.

#include "link/json_util.h"
#include "shell/panel_page.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class WCCConfig;
class WLogArea;

namespace cc {
inline constexpr const char* RT_START = "🟢 已启动";
inline constexpr const char* RT_STOP = "🚫 已停止";
inline constexpr const char* RT_UNKNOW = "❓ 未知";
inline constexpr const char* RT_STOP_CRAW_SUB = "[♦️爬取已停止]";
inline constexpr const char* TITLE_PROGRESS = "💡 查看爬取进度";
inline constexpr const char* LOST_NEW_ID = "讨论组消息-无新id";
inline constexpr const char* LOST_LAST_MSG = "讨论组消息-无法同步";
} // namespace cc

// The clone status tab.
class WCCLog final : public QWidget {
    Q_OBJECT
public:
    explicit WCCLog(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCLog)

    void on_ws_notify(const Json& inner);
    void on_ws_notify_str(const Json& value);
    void notify_bo_disconnected();
    void on_stats(const Json& stats);
    void clear_log();

    QLabel* lbl_status = nullptr;
    QLabel* lbl_sub_status = nullptr;
    QPushButton* btn_start = nullptr;
    QPushButton* btn_stop = nullptr;
    QPushButton* btn_progress = nullptr;
    QPushButton* btn_stop_craw = nullptr;
    QPushButton* btn_craw_to = nullptr;
    QPushButton* btn_clear_his = nullptr;
    QPushButton* btn_discuss = nullptr;
    QPushButton* btn_lost_new_id = nullptr;
    QPushButton* btn_lost_last = nullptr;
    QLabel* lbl_day_craw = nullptr;
    QLabel* lbl_day_send = nullptr;
    QLabel* lbl_hour_craw = nullptr;
    QLabel* lbl_hour_send = nullptr;
    QLabel* lbl_his_buffer = nullptr;
    QLabel* lbl_send_buffer = nullptr;
    QLabel* lbl_upload_space = nullptr;
    QLabel* lbl_err_count = nullptr;
    WLogArea* logs = nullptr;
};

class WCCManager final : public QWidget, public PanelPage {
    Q_OBJECT
public:
    explicit WCCManager(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCManager)

    // Every message of the clone bus.
    void on_ws_notify(const Json& inner) override;
    // An account-wide log line; non-text values are ignored.
    void on_ws_notify_str(const Json& value) override;
    void notify_bo_disconnected() override;

    QTabWidget* tabs = nullptr;
    WCCLog* wcc_log = nullptr;
    WCCConfig* wcc_cfg = nullptr;
};

// The clear-history picker over the sources of the saved plans: the chosen source records, nothing on cancel.
std::optional<Json> sel_clear_his_chats();
