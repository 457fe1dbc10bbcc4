#pragma once
// The statistics panel of the crawler status tab: service state with the six service buttons, crawl counters
// and buffer counters.

#include "link/json_util.h"

#include <QWidget>

class QLabel;
class QPushButton;

class WStatsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit WStatsPanel(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WStatsPanel)

    // A pushed statistics record (anything that is not an object changes nothing).
    void on_ws_stats(const Json& stats);
    // "on", "off" or "?".
    void set_crawler_status(const QString& state);

    void on_start();
    void on_stop();
    void on_progress();
    void on_stop_craw();
    void on_craw_to();
    void on_clear_his();

    QLabel* lbl_status = nullptr;
    QLabel* lbl_sub_status = nullptr;
    QPushButton* btn_start = nullptr;
    QPushButton* btn_stop = nullptr;
    QPushButton* btn_progress = nullptr;
    QPushButton* btn_stop_craw = nullptr;
    QPushButton* btn_craw_to = nullptr;
    QPushButton* btn_clear_his = nullptr;

    QLabel* lbl_day_craw = nullptr;
    QLabel* lbl_day_send = nullptr;
    QLabel* lbl_hour_craw = nullptr;
    QLabel* lbl_hour_send = nullptr;
    QLabel* lbl_his_buffer = nullptr;
    QLabel* lbl_send_buffer = nullptr;
    QLabel* lbl_upload_space = nullptr;
    QLabel* lbl_err_count = nullptr;

Q_SIGNALS:
    // Emitted right before StartService is sent: a start begins with empty log lists.
    void starting();
};
