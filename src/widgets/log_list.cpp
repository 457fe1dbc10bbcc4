#include "widgets/log_list.h"

#include "widgets/dlg_warn.h"
#include "widgets/plain_text.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char16_t LIGHT_MARKS[2][2] = {{u'\u2757', u'\uFE0F'}, {u'\u26F3', u'\uFE0F'}}; // "❗️", "⛳️"

const char* const LOG_TIP = "双击可以复制当前行的内容";
const char* const PROGRESS_STYLE = "QProgressBar { border: 2px; border-radius: 5px; text-align: center; }";

// A log line remembers whether it is unimportant: the clean-up runs after every added line and walks
// up to 495 rows, so it must not look at the text of each row again and again.
constexpr int LOG_ITEM_TYPE = QListWidgetItem::UserType + 24;

class LogItem final : public QListWidgetItem {
public:
    explicit LogItem(const QString& text) : QListWidgetItem(text, nullptr, LOG_ITEM_TYPE), light(is_light_log(text)) {
        setData(Qt::UserRole, text);
    }
    const bool light;
};

bool row_is_light(const QListWidgetItem* item) {
    if (item->type() == LOG_ITEM_TYPE)
        return static_cast<const LogItem*>(item)->light;
    return is_light_log(item->text());
}

// Python-style fixed-point formatting (round half to even on the exact binary value).
QString fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return QString::fromLatin1(buf);
}

QString text_of(const Json& record, const char* key) {
    return js::get_text(record, key);
}

QString file_label_text(const QString& file, const QString& chat) {
    const QString to = chat.isEmpty() ? QString() : QStringLiteral("  -> ") + chat;
    return file + QLatin1Char(' ') + to;
}

QProgressBar* make_progress_bar(QWidget* parent) {
    auto* pb = new QProgressBar(parent);
    pb->setFixedWidth(320);
    pb->setRange(0, 100);
    pb->setStyleSheet(QString::fromLatin1(PROGRESS_STYLE));
    return pb;
}

// The captions before the two bars share one width, enough for a download queue of three digits, so that
// the bars and the file names beside them keep their places while the queue length comes and goes.
void align_bar_captions(QLabel* download, QLabel* upload) {
    const QString caption = download->text();
    download->setText(QStringLiteral("下载进度\uFE0F[999]:"));
    const int w = std::max(download->sizeHint().width(), upload->sizeHint().width());
    download->setText(caption);
    download->setMinimumWidth(w);
    upload->setMinimumWidth(w);
}

QLabel* make_file_label(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

bool is_light_log(const QString& text) {
    // Skip ASCII blanks only: a tab or a full-width blank before the emoji makes the line important.
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    QChar got[2];
    int n = 0;
    for (; p != end && n < 2; ++p) {
        if (*p == QLatin1Char(' '))
            continue;
        got[n++] = *p;
    }
    if (n < 2)
        return false;
    for (const auto& mark : LIGHT_MARKS) {
        if (got[0].unicode() == mark[0] && got[1].unicode() == mark[1])
            return true;
    }
    return false;
}

void clear_light_log(QListWidget* list) {
    if (!list || list->count() < 5)
        return;
    const bool was = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    // From the bottom up, so that removing a row leaves the rows still to be walked in place; the five
    // newest rows (0 to 4) are never removed.
    for (int row = list->count() - 1; row > 4; --row) {
        if (row_is_light(list->item(row)))
            delete list->takeItem(row);
    }
    list->setUpdatesEnabled(was);
}

void push_to_list(QListWidget* list, const Json& value, bool clean_up) {
    if (!value.is_string())
        return;
    push_to_list(list, QString::fromStdString(value.get<std::string>()), clean_up);
}

void push_to_list(QListWidget* list, const QString& text, bool clean_up) {
    if (!list)
        return;
    list->insertItem(0, new LogItem(text));
    if (clean_up)
        clear_light_log(list);
    while (list->count() > HIGH_LOG_LEN)
        delete list->takeItem(list->count() - 1);
}

void on_dbl_click_of_copy(QListWidgetItem* item) {
    to_clipboard(QStringLiteral("no data set"));
    if (!item)
        return;
    const QVariant data = item->data(Qt::UserRole);
    if (data.isValid())
        to_clipboard(data.toString());
}

QString upload_progress_format(double all_mb) {
    return QStringLiteral(" %p") + QStringLiteral("%  -  ") + fixed(all_mb, 3) + QStringLiteral(" m");
}

QString download_progress_format(double done_bytes, double all_bytes) {
    return QStringLiteral(" %p") + QStringLiteral("% - ") + fixed(done_bytes, 0) + QStringLiteral(" B - ") +
           fixed(all_bytes / 1024 / 1024, 3) + QStringLiteral("m");
}

int progress_percent(double done, double all, bool is_complete) {
    if (is_complete)
        return 100;
    const double p = done / all * 100;
    if (!std::isfinite(p))
        return 0;
    // Out-of-range values are refused by the bar anyway; clamping keeps the conversion defined.
    if (p > 1e9)
        return 1000000000;
    if (p < -1e9)
        return -1000000000;
    return static_cast<int>(p);
}

WLogList::WLogList(QWidget* parent) : QListWidget(parent) {
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setToolTip(QString::fromUtf8(LOG_TIP));
    connect(this, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) { on_dbl_click_of_copy(item); });
}

WCCLogAll::WCCLogAll(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);

    download_bar = new QWidget(this);
    auto* dl = new QHBoxLayout(download_bar);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(1);
    lbl_download = new QLabel(QStringLiteral("下载进度\uFE0F:"), download_bar);
    pb_download = make_progress_bar(download_bar);
    lbl_download_file = make_file_label(download_bar);
    dl->addWidget(lbl_download);
    dl->addWidget(pb_download);
    dl->addSpacing(10);
    dl->addWidget(lbl_download_file);
    dl->addStretch();
    lay->addWidget(download_bar);

    upload_bar = new QWidget(this);
    auto* ul = new QHBoxLayout(upload_bar);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->setSpacing(0);
    lbl_upload = new QLabel(QStringLiteral("上传进度:"), upload_bar);
    pb_upload = make_progress_bar(upload_bar);
    lbl_upload_file = make_file_label(upload_bar);
    ul->addWidget(lbl_upload);
    ul->addWidget(pb_upload);
    ul->addSpacing(10);
    ul->addWidget(lbl_upload_file);
    ul->addStretch();
    lay->addWidget(upload_bar);

    align_bar_captions(lbl_download, lbl_upload);

    list = new WLogList(this);
    lay->addWidget(list);

    download_bar->hide();
    upload_bar->hide();
}

void WCCLogAll::clear() {
    list->clear();
    download_bar->hide();
    upload_bar->hide();
    pb_download->reset();
    pb_upload->reset();
    lbl_download_file->clear();
    lbl_upload_file->clear();
}

void WCCLogAll::notify_upload_progress(const Json& record) {
    upload_bar->show();
    if (!record.is_object())
        return;
    const double all = js::get_double(record, "all");
    if (all < 0.0000001)
        return;
    const int percent = progress_percent(js::get_double(record, "done"), all, js::get_bool(record, "is_complete"));
    pb_upload->setFormat(upload_progress_format(all));
    const QString file = text_of(record, "file_name");
    if (!file.isEmpty()) {
        lbl_upload_file->setText(file_label_text(file, text_of(record, "chat")));
        pb_upload->setToolTip(plain_tip(file));
    } else {
        lbl_upload_file->clear();
        pb_upload->setToolTip(QString());
    }
    pb_upload->setValue(percent);
}

void WCCLogAll::notify_download_progress(const Json& record) {
    download_bar->show();
    if (!record.is_object())
        return;
    const std::int64_t queue_len = js::get_int(record, "queue_len");
    if (queue_len > 0)
        lbl_download->setText(QStringLiteral("下载进度\uFE0F[%1]:").arg(queue_len));
    else
        lbl_download->setText(QStringLiteral("下载进度\uFE0F:"));
    const double all = js::get_double(record, "all");
    if (all < 0.0000001)
        return;
    const double done = js::get_double(record, "done");
    const int percent = progress_percent(done, all, js::get_bool(record, "is_complete"));
    pb_download->setFormat(download_progress_format(done, all));
    const QString file = text_of(record, "file_name");
    if (!file.isEmpty())
        lbl_download_file->setText(file_label_text(file, text_of(record, "chat")));
    else
        lbl_download_file->clear();
    pb_download->setToolTip(plain_tip(text_of(record, "remark")));
    pb_download->setValue(percent);
}

WLogArea::WLogArea(bool with_progress, bool clean_up_at_start, QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* bar_lay = new QHBoxLayout(bar);
    bar_lay->setContentsMargins(0, 0, 0, 0);
    bar_lay->setSpacing(1);
    rb_all = new QRadioButton(QStringLiteral("所有"), bar);
    rb_err = new QRadioButton(QStringLiteral("错误"), bar);
    rb_all->setChecked(true);
    ck_clean = new QCheckBox(QStringLiteral("自动清除不重要日志"), bar);
    ck_clean->setChecked(clean_up_at_start);
    btn_clear = new QPushButton(QStringLiteral("清除日志"), bar);
    bar_lay->addWidget(rb_all);
    bar_lay->addWidget(rb_err);
    bar_lay->addStretch();
    bar_lay->addWidget(ck_clean);
    bar_lay->addSpacing(5);
    bar_lay->addWidget(btn_clear);
    lay->addWidget(bar);

    stack = new QStackedWidget(this);
    stack->setContentsMargins(0, 0, 0, 0);
    if (with_progress) {
        all_with_progress_ = new WCCLogAll(stack);
        stack->addWidget(all_with_progress_);
    } else {
        all_plain_ = new WLogList(stack);
        stack->addWidget(all_plain_);
    }
    log_err_ = new WLogList(stack);
    stack->addWidget(log_err_);
    stack->setCurrentIndex(0);
    lay->addWidget(stack);

    connect(rb_all, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            stack->setCurrentIndex(0);
    });
    connect(rb_err, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            stack->setCurrentIndex(1);
    });
    connect(btn_clear, &QPushButton::clicked, this, &WLogArea::clear);
}

QListWidget* WLogArea::log_all() const {
    return all_with_progress_ ? static_cast<QListWidget*>(all_with_progress_->list) : all_plain_;
}

bool WLogArea::clean_up() const {
    return ck_clean->isChecked();
}

void WLogArea::push_all(const Json& value) {
    push_to_list(log_all(), value, clean_up());
}

void WLogArea::push_err(const Json& value) {
    push_to_list(log_err_, value, clean_up());
}

void WLogArea::clear() {
    if (all_with_progress_)
        all_with_progress_->clear();
    else
        all_plain_->clear();
    log_err_->clear();
}
