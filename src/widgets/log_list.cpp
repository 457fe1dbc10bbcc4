#include "widgets/log_list.h"

#include "link/local_file.h"

#include "widgets/dlg_warn.h"
#include "widgets/msgbox.h"
#include "widgets/plain_text.h"
#include "widgets/ui_consts.h"
#include "widgets/zh_pinyin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

namespace {

const char16_t LIGHT_MARKS[2][2] = {{u'\u2757', u'\uFE0F'}, {u'\u26F3', u'\uFE0F'}}; // "❗️", "⛳️"

const char* const LOG_TIP = QT_TRANSLATE_NOOP("log_list", "双击可以复制当前行的内容");
const char* const PROGRESS_STYLE = "QProgressBar { border: 2px; border-radius: 5px; text-align: center; }";

bool row_is_light(const QListWidgetItem* item) {
    return is_light_log(item->text());
}

// Remembers, for one list, whether every row below the five newest is known to be important: true after
// lines were added with clean-up on, false as soon as rows come in any other way. Clean-up then only has
// to look at the rows that move below the fifth, not at all 500.
class CleanState final : public QObject {
public:
    explicit CleanState(QListWidget* list) : QObject(list) {
        setObjectName(name());
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { forget(); });
        connect(model, &QAbstractItemModel::rowsMoved, this, [this] { forget(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { forget(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { forget(); });
    }
    Q_DISABLE_COPY_MOVE(CleanState)

    static CleanState* of(QListWidget* list) {
        // Found by its name: the class has no meta-object of its own for a typed search.
        auto* found = list->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly);
        return found ? static_cast<CleanState*>(found) : new CleanState(list);
    }

    bool clean_below_five = false;
    bool adding = false; // our own rows are coming in

private:
    static QString name() { return QStringLiteral("log_list_clean_state"); }
    void forget() {
        if (!adding)
            clean_below_five = false;
    }
};

// A line pushed while a LogBatch lives, with the clean-up choice it came with.
struct PendingLine {
    QString text;
    bool clean_up = false;
    bool light = false; // is_light_log(text)
};

// The lines pushed for one list while a LogBatch lives, oldest first. A line with HIGH_LOG_LEN important
// lines pushed after it can never be shown (clean-up leaves important lines alone, and the bound drops
// the oldest first), so it is dropped at once: a flood keeps at most HIGH_LOG_LEN lines and the light
// ones between them.
struct PendingLines {
    QPointer<QListWidget> list;
    std::deque<PendingLine> lines;
    int important = 0; // lines in `lines` that are not light

    void add(const QString& text, bool light, bool clean_up) {
        lines.push_back({text, clean_up, light});
        if (!light)
            ++important;
        while (important - (lines.front().light ? 0 : 1) >= HIGH_LOG_LEN) {
            if (!lines.front().light)
                --important;
            lines.pop_front();
        }
    }
    void clear() {
        lines.clear();
        important = 0;
    }
};

struct BatchState {
    int depth = 0;
    std::vector<PendingLines> lists;
};

// Log lists live on the GUI thread only.
BatchState& batch_state() {
    static BatchState state;
    return state;
}

// Removes rows [first, end) of the list in one model call.
void remove_rows(QListWidget* list, int first, int end) {
    if (end > first)
        list->model()->removeRows(first, end - first);
}

// Adds the lines [first, last) (oldest first) on top, as pushing them one by one with the same clean-up
// choice would: the five newest lines stay; below them, with clean-up on, every unimportant line goes;
// then at most HIGH_LOG_LEN lines remain. Lines that would not survive are never made into rows, the
// rows that stay are not touched, and the list hears of one insertion and of one removal per run of
// removed rows.
template <class It> void add_lines(QListWidget* list, It first, It last, bool clean_up) {
    const int fresh_count = static_cast<int>(std::distance(first, last));
    int kept = 0;
    // `pos`: the line's place once everything is added, the newest line at 0.
    auto keeps = [&](int pos, auto light) {
        if (kept >= HIGH_LOG_LEN || (clean_up && pos > 4 && light()))
            return false;
        ++kept;
        return true;
    };
    QStringList fresh; // newest first
    fresh.reserve(std::min(fresh_count, HIGH_LOG_LEN));
    int pos = 0;
    for (It it = last; it != first && kept < HIGH_LOG_LEN; ++pos) {
        --it;
        if (keeps(pos, [&] { return it->light; }))
            fresh << it->text;
    }
    // Rows already there: what is kept is counted from the top, so the decisions are made first; rows are
    // then removed from the bottom so that a removal leaves the rows still to be walked in place.
    CleanState* state = CleanState::of(list);
    const bool known_clean = clean_up && state->clean_below_five;
    const int rows = list->count();
    std::vector<char> keep_row(static_cast<std::size_t>(rows), 0);
    for (int row = 0; row < rows && kept < HIGH_LOG_LEN; ++row) {
        if (known_clean && row > 4) {
            // Every row from here on is important: keep as many as there is room for.
            const int take = std::min(rows - row, HIGH_LOG_LEN - kept);
            std::fill_n(keep_row.begin() + row, take, 1);
            kept += take;
            break;
        }
        keep_row[static_cast<std::size_t>(row)] =
            keeps(fresh_count + row, [&] { return row_is_light(list->item(row)); });
    }
    int end = rows;
    for (int row = rows - 1; row >= -1; --row) {
        if (row >= 0 && !keep_row[static_cast<std::size_t>(row)])
            continue;
        remove_rows(list, row + 1, end);
        end = row;
    }
    if (fresh.isEmpty())
        return;
    QAbstractItemModel* model = list->model();
    state->adding = true;
    list->insertItems(0, fresh);
    state->adding = false;
    {
        // The copy of each text for double-click: the view has nothing to show for it.
        const QSignalBlocker quiet(model);
        for (int row = 0; row < fresh.size(); ++row)
            list->item(row)->setData(Qt::UserRole, fresh[row]);
    }
    // With clean-up on, no unimportant line is left below the fifth row now; without, there may be one.
    state->clean_below_five = clean_up;
    // A filtered list shows the new lines only when they match.
    if (auto* log = qobject_cast<WLogList*>(list))
        log->apply_filter(0, static_cast<int>(fresh.size()));
}

void flush_pending(PendingLines& pending) {
    QListWidget* list = pending.list;
    const std::deque<PendingLine> lines = std::exchange(pending.lines, {});
    pending.important = 0;
    if (!list)
        return;
    // Runs of lines that came with the same clean-up choice go in together.
    auto first = lines.begin();
    while (first != lines.end()) {
        auto end =
            std::find_if(first, lines.end(), [&](const PendingLine& l) { return l.clean_up != first->clean_up; });
        add_lines(list, first, end, first->clean_up);
        first = end;
    }
}

PendingLines* pending_of(const QListWidget* list) {
    for (PendingLines& p : batch_state().lists) {
        if (p.list == list)
            return &p;
    }
    return nullptr;
}

void flush_all_pending() {
    std::vector<PendingLines> lists = std::exchange(batch_state().lists, {});
    for (PendingLines& p : lists)
        flush_pending(p);
}

// push_to_list with the line's lightness known.
void push_line(QListWidget* list, const QString& text, bool light, bool clean_up) {
    if (!list)
        return;
    BatchState& state = batch_state();
    if (state.depth == 0) {
        const PendingLine line{text, clean_up, light};
        add_lines(list, &line, &line + 1, clean_up);
        return;
    }
    PendingLines* pending = pending_of(list);
    if (!pending) {
        state.lists.push_back(PendingLines{list, {}, 0});
        pending = &state.lists.back();
    }
    pending->add(text, light, clean_up);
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
    download->setText(QCoreApplication::translate("log_list", "下载进度\uFE0F[999]:"));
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

LogBatch::LogBatch() {
    BatchState& state = batch_state();
    // A batch opened inside another (a nested event loop) first adds what the outer one gathered, so that
    // the lines keep their order.
    if (state.depth > 0)
        flush_all_pending();
    ++state.depth;
}

LogBatch::~LogBatch() {
    BatchState& state = batch_state();
    if (--state.depth == 0)
        flush_all_pending();
}

void flush_log_batch(QListWidget* list) {
    if (PendingLines* p = pending_of(list))
        flush_pending(*p);
}

void clear_light_log(QListWidget* list) {
    flush_log_batch(list);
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
    // An account-wide line goes to several pages' lists in a row: the text is converted and looked at
    // once and the lists share it.
    static std::string last_utf8;
    static QString last_text;
    static bool last_light = false;
    const std::string& utf8 = value.get_ref<const std::string&>();
    if (utf8 != last_utf8 || last_text.isNull()) {
        last_utf8 = utf8;
        last_text = QString::fromStdString(utf8);
        last_light = is_light_log(last_text);
    }
    push_line(list, last_text, last_light, clean_up);
}

void push_to_list(QListWidget* list, const QString& text, bool clean_up) {
    push_line(list, text, is_light_log(text), clean_up);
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

bool log_line_matches(const QString& text, const QString& filter) {
    if (filter.isEmpty() || text.contains(filter, Qt::CaseInsensitive))
        return true;
    return PinyinKey(text).contains(filter.toLower());
}

WLogList::WLogList(QWidget* parent) : QListWidget(parent) {
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setToolTip(QCoreApplication::translate("log_list", LOG_TIP));

    bar_ = new QWidget(this);
    auto* bar_lay = new QHBoxLayout(bar_);
    bar_lay->setContentsMargins(2, 2, 2, 2);
    bar_lay->setSpacing(4);
    edt_filter_ = new QLineEdit(bar_);
    edt_filter_->setPlaceholderText(tr("过滤日志"));
    edt_filter_->setClearButtonEnabled(true);
    btn_export_ = new QPushButton(tr("导出日志"), bar_);
    bar_lay->addWidget(edt_filter_, 1);
    bar_lay->addWidget(btn_export_);
    setViewportMargins(0, bar_->sizeHint().height(), 0, 0);
    place_bar();
    connect(edt_filter_, &QLineEdit::textChanged, this, [this] {
        flush_log_batch(this);
        apply_filter(0, count());
    });
    connect(btn_export_, &QPushButton::clicked, this, &WLogList::on_export);
    connect(this, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) { on_dbl_click_of_copy(item); });
    // Lines gathered for this list before it was emptied would have gone with the rest.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (PendingLines* p = pending_of(this))
            p->clear();
    });
}

void WLogList::apply_filter(int first, int end) {
    const QString filter = edt_filter_->text();
    first = std::max(first, 0);
    end = std::min(end, count());
    // Without a filter and with nothing hidden there is nothing to do (new rows come in shown).
    if (filter.isEmpty() && !rows_hidden_)
        return;
    for (int row = first; row < end; ++row)
        setRowHidden(row, !log_line_matches(item(row)->text(), filter));
    if (first == 0 && end == count())
        rows_hidden_ = !filter.isEmpty();
}

bool WLogList::export_to(const QString& path, QString* error) {
    flush_log_batch(this);
    QByteArray all;
    for (int row = count() - 1; row >= 0; --row) {
        all += item(row)->text().toUtf8();
        all += '\n';
    }
    // A file the user chose: a link there is followed, as any editor would.
    return local_file::replace(path, all, error, local_file::Mode::Usual, local_file::Link::Follow);
}

void WLogList::on_export() {
    const QString path = QFileDialog::getSaveFileName(this, tr("导出日志"), QStringLiteral("log.txt"),
                                                      tr("文本文件 (*.txt);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!export_to(path, &error))
        msgbox::warning(this, tr("导出日志"), tr("无法写入文件：") + path + QStringLiteral("\n") + error);
}

void WLogList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    place_bar();
}

bool WLogList::viewportEvent(QEvent* event) {
    // The viewport narrows when the vertical scroll bar appears: the bar follows it.
    if (event->type() == QEvent::Resize)
        place_bar();
    return QListWidget::viewportEvent(event);
}

void WLogList::place_bar() {
    // The bar sits in the top margin left free above the lines, inside the frame, as wide as the lines
    // (a vertical scroll bar beside them would cover its end otherwise).
    const QRect inner = contentsRect();
    const int width = viewport()->geometry().right() - inner.left() + 1;
    bar_->setGeometry(inner.left(), inner.top(), width > 0 ? width : inner.width(), bar_->sizeHint().height());
}

WCCLogAll::WCCLogAll(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);

    download_bar_ = new QWidget(this);
    auto* dl = new QHBoxLayout(download_bar_);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(1);
    lbl_download_ = new QLabel(tr("下载进度\uFE0F:"), download_bar_);
    pb_download_ = make_progress_bar(download_bar_);
    lbl_download_file_ = make_file_label(download_bar_);
    dl->addWidget(lbl_download_);
    dl->addWidget(pb_download_);
    dl->addSpacing(10);
    dl->addWidget(lbl_download_file_);
    dl->addStretch();
    lay->addWidget(download_bar_);

    upload_bar_ = new QWidget(this);
    auto* ul = new QHBoxLayout(upload_bar_);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->setSpacing(0);
    lbl_upload_ = new QLabel(tr("上传进度:"), upload_bar_);
    pb_upload_ = make_progress_bar(upload_bar_);
    lbl_upload_file_ = make_file_label(upload_bar_);
    ul->addWidget(lbl_upload_);
    ul->addWidget(pb_upload_);
    ul->addSpacing(10);
    ul->addWidget(lbl_upload_file_);
    ul->addStretch();
    lay->addWidget(upload_bar_);

    align_bar_captions(lbl_download_, lbl_upload_);

    list_ = new WLogList(this);
    lay->addWidget(list_);

    download_bar_->hide();
    upload_bar_->hide();
}

void WCCLogAll::clear() {
    list_->clear();
    clear_progress();
}

void WCCLogAll::clear_progress() {
    download_bar_->hide();
    upload_bar_->hide();
    pb_download_->reset();
    pb_upload_->reset();
    lbl_download_file_->clear();
    lbl_upload_file_->clear();
}

void WCCLogAll::notify_upload_progress(const Json& record) {
    upload_bar_->show();
    if (!record.is_object())
        return;
    const double all = js::get_double(record, "all");
    if (all < 0.0000001)
        return;
    const int percent = progress_percent(js::get_double(record, "done"), all, js::get_bool(record, "is_complete"));
    pb_upload_->setFormat(upload_progress_format(all));
    const QString file = text_of(record, "file_name");
    if (!file.isEmpty()) {
        lbl_upload_file_->setText(file_label_text(file, text_of(record, "chat")));
        pb_upload_->setToolTip(plain_tip(file));
    } else {
        lbl_upload_file_->clear();
        pb_upload_->setToolTip(QString());
    }
    pb_upload_->setValue(percent);
}

void WCCLogAll::notify_download_progress(const Json& record) {
    download_bar_->show();
    if (!record.is_object())
        return;
    const std::int64_t queue_len = js::get_int(record, "queue_len");
    if (queue_len > 0)
        lbl_download_->setText(tr("下载进度\uFE0F[%1]:").arg(queue_len));
    else
        lbl_download_->setText(tr("下载进度\uFE0F:"));
    const double all = js::get_double(record, "all");
    if (all < 0.0000001)
        return;
    const double done = js::get_double(record, "done");
    const int percent = progress_percent(done, all, js::get_bool(record, "is_complete"));
    pb_download_->setFormat(download_progress_format(done, all));
    const QString file = text_of(record, "file_name");
    if (!file.isEmpty())
        lbl_download_file_->setText(file_label_text(file, text_of(record, "chat")));
    else
        lbl_download_file_->clear();
    pb_download_->setToolTip(plain_tip(text_of(record, "remark")));
    pb_download_->setValue(percent);
}

WLogArea::WLogArea(bool with_progress, bool clean_up_at_start, QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* bar_lay = new QHBoxLayout(bar);
    bar_lay->setContentsMargins(0, 0, 0, 0);
    bar_lay->setSpacing(1);
    rb_all_ = new QRadioButton(tr("所有"), bar);
    rb_err_ = new QRadioButton(tr("错误"), bar);
    rb_all_->setChecked(true);
    ck_clean_ = new QCheckBox(tr("自动清除不重要日志"), bar);
    ck_clean_->setChecked(clean_up_at_start);
    btn_clear_ = new QPushButton(tr("清除日志"), bar);
    bar_lay->addWidget(rb_all_);
    bar_lay->addWidget(rb_err_);
    bar_lay->addStretch();
    bar_lay->addWidget(ck_clean_);
    bar_lay->addSpacing(5);
    bar_lay->addWidget(btn_clear_);
    lay->addWidget(bar);

    stack_ = new QStackedWidget(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    if (with_progress) {
        all_with_progress_ = new WCCLogAll(stack_);
        stack_->addWidget(all_with_progress_);
    } else {
        all_plain_ = new WLogList(stack_);
        stack_->addWidget(all_plain_);
    }
    log_err_ = new WLogList(stack_);
    stack_->addWidget(log_err_);
    stack_->setCurrentIndex(0);
    lay->addWidget(stack_);

    connect(rb_all_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            stack_->setCurrentIndex(0);
    });
    connect(rb_err_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        stack_->setCurrentIndex(1);
        if (errors_in_view())
            errors_seen();
    });
    connect(btn_clear_, &QPushButton::clicked, this, &WLogArea::clear);
    // The error list comes into view also when its page or window is shown with "错误" chosen.
    log_err_->installEventFilter(this);
}

bool WLogArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == log_err_ && event->type() == QEvent::Show && errors_in_view())
        errors_seen();
    return QWidget::eventFilter(watched, event);
}

bool WLogArea::errors_in_view() const {
    return rb_err_->isChecked() && log_err_->isVisible();
}

void WLogArea::errors_seen() {
    if (unseen_errors_ == 0)
        return;
    unseen_errors_ = 0;
    show_error_caption();
}

void WLogArea::show_error_caption() {
    rb_err_->setText(unseen_errors_ > 0 ? tr("错误(%1)").arg(unseen_errors_) : tr("错误"));
}

QListWidget* WLogArea::log_all() const {
    return all_with_progress_ ? static_cast<QListWidget*>(all_with_progress_->log_list()) : all_plain_;
}

QWidget* WLogArea::shown_log() const {
    return stack_->currentWidget();
}

bool WLogArea::clean_up() const {
    return ck_clean_->isChecked();
}

void WLogArea::push_all(const Json& value) {
    push_to_list(log_all(), value, clean_up());
}

void WLogArea::push_err(const Json& value) {
    push_to_list(log_err_, value, clean_up());
    if (value.is_string() && !errors_in_view()) {
        ++unseen_errors_;
        show_error_caption();
    }
}

void WLogArea::clear() {
    if (all_with_progress_)
        all_with_progress_->clear();
    else
        all_plain_->clear();
    log_err_->clear();
    errors_seen();
}
