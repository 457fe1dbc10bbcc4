#include "crawler/w_stats_panel.h"

#include "crawler/cr_status.h"
#include "crawler/dlg_cr_clear_his.h"
#include "link/http_req_cr.h"
#include "widgets/link_dialogs.h"
#include "widgets/plain_text.h"
#include "widgets/send_progress.h"
#include "widgets/ui_consts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const TIP_START = "启动爬虫服务，开始执行已保存的方案和替换规则；\n"
                              "状态显示【已启动】表示正在执行；\n"
                              "每次启动本程序后，都须点击此按钮，方案才会开始执行";
const char* const TIP_STOP = "停止爬虫服务，停止执行方案和替换规则；\n"
                             "状态显示【已停止】表示爬取已暂停，不会转发、爬取或下载任何内容";
const char* const TIP_STOP_CRAW = "停止所有方案的爬取，队列中已有的内容会继续发送；\n"
                                  "如需恢复爬取：先停止爬虫服务，等状态显示【已停止】后再启动，或者重启本程序";
const char* const TIP_CRAW_TO = "通过消息链接手动指定爬取进度：从该消息之后继续爬取（不包含该消息）；\n"
                                "该链接之后的发送记录会被清除；\n"
                                "须先登录帐号";
const char* const TIP_CLEAR_HIS = "清除爬取和发送历史，之前爬取过的消息可以再次爬取；\n"
                                  "不清除时，爬取过的消息不会再次爬取，以免重复";

QPushButton* service_button(const QString& text, const char* tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFixedWidth(BUTTON_WIDTH_SERVICE);
    if (tip)
        b->setToolTip(QString::fromUtf8(tip));
    return b;
}

QVBoxLayout* column_layout() {
    auto* col = new QVBoxLayout;
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    return col;
}

// One "caption  value" row of a counter grid; the value label is returned.
QLabel* add_counter(QGridLayout* grid, int row, const QString& caption, const QString& start, QWidget* parent) {
    grid->addWidget(new QLabel(caption, parent), row, 0);
    QLabel* value = plain_label(start, parent);
    grid->addWidget(value, row, 1);
    return value;
}
} // namespace

WStatsPanel::WStatsPanel(QWidget* parent) : QWidget(parent) {
    auto* lay = new QHBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(1, 1, 1, 1);

    // Service state and the service buttons.
    auto* col_state = column_layout();
    auto* box_state = new QGroupBox(QStringLiteral("服务状态"), this);
    auto* grid_state = new QGridLayout(box_state);
    grid_state->addWidget(new QLabel(QStringLiteral("爬虫状态"), box_state), 0, 0);
    auto* status_row = new QHBoxLayout;
    status_row->setContentsMargins(1, 1, 1, 1);
    status_row->setSpacing(1);
    lbl_status = plain_label(crawler_status_text(QStringLiteral("?")), box_state);
    lbl_sub_status = plain_label(QString(), box_state);
    status_row->addWidget(lbl_status);
    status_row->addWidget(lbl_sub_status);
    status_row->addStretch();
    grid_state->addLayout(status_row, 0, 1);
    btn_start = service_button(QStringLiteral("▶️ 启动爬虫服务"), TIP_START, box_state);
    btn_stop = service_button(QStringLiteral("⏹️ 停止爬虫服务"), TIP_STOP, box_state);
    btn_progress = service_button(QString::fromUtf8(TITLE_PROGRESS), nullptr, box_state);
    btn_stop_craw = service_button(QStringLiteral("⏹ 停止爬取"), TIP_STOP_CRAW, box_state);
    btn_craw_to = service_button(QStringLiteral("✋ 手动指定爬取进度"), TIP_CRAW_TO, box_state);
    btn_clear_his = service_button(QStringLiteral("🧹 清除爬取历史"), TIP_CLEAR_HIS, box_state);
    grid_state->addWidget(btn_start, 1, 0);
    grid_state->addWidget(btn_stop, 1, 1);
    grid_state->addWidget(btn_progress, 2, 0);
    grid_state->addWidget(btn_stop_craw, 2, 1);
    grid_state->addWidget(btn_craw_to, 3, 0);
    grid_state->addWidget(btn_clear_his, 3, 1);
    col_state->addWidget(box_state);
    lay->addLayout(col_state);

    // Crawl counters.
    auto* col_craw = column_layout();
    auto* box_craw = new QGroupBox(QStringLiteral("爬虫统计"), this);
    auto* grid_craw = new QGridLayout(box_craw);
    grid_craw->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    const QString zero = QStringLiteral("0");
    lbl_day_craw = add_counter(grid_craw, 0, QStringLiteral("24小时内分析消息"), zero, box_craw);
    lbl_day_send = add_counter(grid_craw, 1, QStringLiteral("24小时内转发消息"), zero, box_craw);
    lbl_hour_craw = add_counter(grid_craw, 2, QStringLiteral("1小时内分析消息"), zero, box_craw);
    lbl_hour_send = add_counter(grid_craw, 3, QStringLiteral("1小时内转发消息"), zero, box_craw);
    col_craw->addWidget(box_craw);
    lay->addLayout(col_craw);

    // Buffer counters.
    auto* col_buf = column_layout();
    auto* box_buf = new QGroupBox(QStringLiteral("缓冲区统计"), this);
    auto* grid_buf = new QGridLayout(box_buf);
    lbl_his_buffer = add_counter(grid_buf, 0, QStringLiteral("历史缓冲区长度"), zero, box_buf);
    lbl_send_buffer = add_counter(grid_buf, 1, QStringLiteral("发送缓冲区长度"), zero, box_buf);
    lbl_upload_space = add_counter(grid_buf, 2, QStringLiteral("下载目录大小"), QString(), box_buf);
    lbl_err_count = add_counter(grid_buf, 3, QStringLiteral("发送错误"), zero, box_buf);
    lbl_err_count->setStyleSheet(QStringLiteral("color:red"));
    col_buf->addWidget(box_buf);
    col_buf->addStretch();
    lay->addLayout(col_buf);

    lay->addStretch();

    connect(btn_start, &QPushButton::clicked, this, &WStatsPanel::on_start);
    connect(btn_stop, &QPushButton::clicked, this, &WStatsPanel::on_stop);
    connect(btn_progress, &QPushButton::clicked, this, &WStatsPanel::on_progress);
    connect(btn_stop_craw, &QPushButton::clicked, this, &WStatsPanel::on_stop_craw);
    connect(btn_craw_to, &QPushButton::clicked, this, &WStatsPanel::on_craw_to);
    connect(btn_clear_his, &QPushButton::clicked, this, &WStatsPanel::on_clear_his);
}

void WStatsPanel::on_ws_stats(const Json& stats) {
    if (!stats.is_object())
        return;
    lbl_day_craw->setText(stat_value_text(stats, "day_craw"));
    lbl_day_send->setText(stat_value_text(stats, "day_send"));
    lbl_hour_craw->setText(stat_value_text(stats, "hour_craw"));
    lbl_hour_send->setText(stat_value_text(stats, "hour_send"));
    lbl_his_buffer->setText(stat_value_text(stats, "his_buffer_len"));
    lbl_send_buffer->setText(stat_value_text(stats, "send_buffer_len"));
    lbl_upload_space->setText(upload_space_text(stats));
    lbl_err_count->setText(stat_value_text(stats, "err_count"));
    lbl_sub_status->setText(sub_status_text(stats));
    btn_progress->setText(progress_button_text(stats));
}

void WStatsPanel::set_crawler_status(const QString& state) {
    lbl_status->setText(crawler_status_text(state));
}

void WStatsPanel::on_start() {
    Q_EMIT starting();
    svc::http_start_crawler();
}

void WStatsPanel::on_stop() {
    svc::http_stop_crawler();
}

void WStatsPanel::on_progress() {
    DlgCRSendProgress dlg(this);
    dlg.load_data();
    dlg.exec();
}

void WStatsPanel::on_stop_craw() {
    svc::http_cr_stop_service_only_craw();
}

void WStatsPanel::on_craw_to() {
    if (auto url = dlg_url_craw_to())
        svc::http_cr_manual_craw_to(*url);
}

void WStatsPanel::on_clear_his() {
    if (auto ids = sel_cr_clear_his_chats())
        svc::http_cr_clear_craw_his(*ids);
}
