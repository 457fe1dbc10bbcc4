#pragma once
// The replace service's status tab: service state, statistics, buffer lengths and the two log lists.

#include "link/json_util.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class WLogArea;
class WStatGroup;

inline const QString RT_START = QStringLiteral("🟢 已启动");
inline const QString RT_STOP = QStringLiteral("🚫 已停止");
inline const QString RT_UNKNOW = QStringLiteral("❓ 未知");

class WRTLog final : public QWidget {
    Q_OBJECT
  public:
    explicit WRTLog(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTLog)

    // A message of the replace bus: only the first message name present is handled.
    void on_ws_notify(const Json& inner);
    // An account-wide log text goes to the all-log list; anything else is ignored.
    void on_ws_notify_str(const Json& value);
    void notify_bo_disconnected();

    void on_start();
    void on_stop();
    void on_clear_his();

    QListWidget* log_all() const;
    QListWidget* log_err() const;

    QLabel* lbl_status = nullptr;
    WStatGroup* grp_run = nullptr;
    WStatGroup* grp_buffer = nullptr;
    QPushButton* btn_start = nullptr;
    QPushButton* btn_stop = nullptr;
    QPushButton* btn_clear_his = nullptr;
    WLogArea* log_area = nullptr;
};
