#include "widgets/plan_kit.h"

#include "widgets/glb_vars.h"
#include "widgets/table_dialogs.h"
#include "widgets/zh_pinyin.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

void allow_any_length(QLineEdit* edit) {
    edit->setMaxLength(std::numeric_limits<int>::max());
}

void merge_part(Json& plan, const Json& part) {
    if (!part.is_object())
        return;
    for (auto it = part.begin(); it != part.end(); ++it)
        plan[it.key()] = it.value();
}

Json merge_parts(std::initializer_list<Json> parts) {
    Json plan = Json::object();
    for (const Json& part : parts)
        merge_part(plan, part);
    return plan;
}

PlanToolbarTips default_plan_toolbar_tips() {
    PlanToolbarTips t;
    t.add = QCoreApplication::translate("plan_kit",
                                        "新增方案：以选中的方案（点击方案所在行的空白处，该行变色即为选中）为模板新增，"
                                        "未选中时新增空白方案；\n新增或修改后，须点击【💾 保存】，约一分钟后自动生效");
    t.del = QCoreApplication::translate("plan_kit", "删除选中的方案，须点击【💾 保存】后约一分钟生效；\n"
                                                    "该方案仍在缓冲区中等待处理的内容，处理完后才会停止");
    t.active_all = QCoreApplication::translate("plan_kit", "激活所有方案，须点击【💾 保存】后生效");
    t.disable_all = QCoreApplication::translate("plan_kit", "停用所有方案，须点击【💾 保存】后生效");
    t.reload = QCoreApplication::translate(
        "plan_kit", "从后台服务重新加载配置，可用于确认保存是否成功；\n未保存的新增和修改将会丢失");
    t.save = QCoreApplication::translate(
        "plan_kit", "保存配置：须在状态栏显示【后台已连接】时保存，否则保存无效；\n所有修改都须保存后才生效");
    t.restore = QCoreApplication::translate("plan_kit", "从备份中恢复配置文件");
    return t;
}

void dispatch_plan_tag(const QString& tag, const PlanActions& actions) {
    const std::pair<const char*, const std::function<void()>*> table[] = {{TAG_ADD, &actions.add},
                                                                          {TAG_DEL, &actions.del},
                                                                          {TAG_ACTIVE_ALL, &actions.active_all},
                                                                          {TAG_DISABLE_ALL, &actions.disable_all},
                                                                          {TAG_RELOAD, &actions.reload},
                                                                          {TAG_SAVE, &actions.save},
                                                                          {TAG_RESTORE, &actions.restore}};
    for (const auto& [name, fn] : table) {
        if (tag == QLatin1String(name)) {
            if (*fn)
                (*fn)();
            return;
        }
    }
}

QToolBar* build_plan_toolbar(QWidget* parent, const PlanToolbarTips& tips, PlanActions actions,
                             bool trailing_separator) {
    auto* tb = new QToolBar(parent);
    tb->setStyleSheet(QStringLiteral("font-size:12pt"));
    struct Item {
        const char* caption;
        const char* tag;
        const QString* tip;
    };
    const Item items[] = {{QT_TRANSLATE_NOOP("plan_kit", "✝️ 新增方案"), TAG_ADD, &tips.add},
                          {QT_TRANSLATE_NOOP("plan_kit", "❌ 删除方案"), TAG_DEL, &tips.del},
                          {QT_TRANSLATE_NOOP("plan_kit", "✅ 激活所有方案"), TAG_ACTIVE_ALL, &tips.active_all},
                          {QT_TRANSLATE_NOOP("plan_kit", "🚫 停用所有方案"), TAG_DISABLE_ALL, &tips.disable_all},
                          {QT_TRANSLATE_NOOP("plan_kit", "🔄 刷新"), TAG_RELOAD, &tips.reload},
                          {QT_TRANSLATE_NOOP("plan_kit", "💾 保存"), TAG_SAVE, &tips.save}};
    for (const Item& it : items) {
        QAction* a = tb->addAction(QCoreApplication::translate("plan_kit", it.caption));
        a->setData(QString::fromLatin1(it.tag));
        a->setToolTip(*it.tip);
    }
    tb->addSeparator();
    QAction* restore = tb->addAction(QCoreApplication::translate("plan_kit", "📚 恢复配置"));
    restore->setData(QString::fromLatin1(TAG_RESTORE));
    restore->setToolTip(tips.restore);
    if (trailing_separator)
        tb->addSeparator();
    QObject::connect(tb, &QToolBar::actionTriggered, tb,
                     [actions = std::move(actions)](QAction* a) { dispatch_plan_tag(a->data().toString(), actions); });
    return tb;
}

// ---- ModalGate ----

ModalGate::ModalGate(QObject* parent) : QObject(parent) {}

QWidget* ModalGate::blocker() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activePopupWidget();
}

void ModalGate::run(const QString& key, std::function<void()> change) {
    // A change asked for by a running change is part of it and runs at once.
    if (running_ && !blocker()) {
        change();
        return;
    }
    if (!key.isEmpty()) {
        for (auto& [k, waiting] : waiting_) {
            if (k == key) {
                waiting = std::move(change);
                return;
            }
        }
    }
    waiting_.emplace_back(key, std::move(change));
    run_waiting();
}

void ModalGate::settle() {
    run_waiting();
}

bool ModalGate::waiting(const QString& key) const {
    if (key.isEmpty())
        return !waiting_.empty();
    return std::any_of(waiting_.begin(), waiting_.end(), [&key](const auto& w) { return w.first == key; });
}

void ModalGate::run_waiting() {
    if (running_)
        return;
    if (QWidget* b = blocker()) {
        watch(b);
        return;
    }
    running_ = true;
    while (!waiting_.empty()) {
        auto change = std::move(waiting_.front().second);
        waiting_.erase(waiting_.begin());
        change();
    }
    running_ = false;
}

void ModalGate::watch(QWidget* widget) {
    if (watched_ == widget)
        return;
    if (watched_) {
        watched_->removeEventFilter(this);
        disconnect(watched_, &QObject::destroyed, this, &ModalGate::on_blocker_gone);
    }
    watched_ = widget;
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, &ModalGate::on_blocker_gone, Qt::UniqueConnection);
}

bool ModalGate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::Hide)
        on_blocker_gone();
    return QObject::eventFilter(watched, event);
}

// The window hides while the handler that opened it is still on the stack: look again once control is back
// in the event loop, by then past that handler.
void ModalGate::on_blocker_gone() {
    if (watched_) {
        watched_->removeEventFilter(this);
        disconnect(watched_, &QObject::destroyed, this, &ModalGate::on_blocker_gone);
    }
    watched_ = nullptr;
    QMetaObject::invokeMethod(this, &ModalGate::run_waiting, Qt::QueuedConnection);
}

// ---- WPlanGrid ----

WPlanGrid::WPlanGrid(const QStringList& headers, std::vector<int> column_widths, int row_height, CellFactory factory,
                     QWidget* parent, PlanReadBack read_back)
    : QWidget(parent), widths_(std::move(column_widths)), row_height_(row_height), factory_(std::move(factory)),
      read_back_(std::move(read_back)) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    gate_ = new ModalGate(this);
    table_ = new QTableWidget(this);
    set_table_style(table_);
    table_->setAutoScrollMargin(2);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setFrameShape(QFrame::Box);
    table_->setAutoScroll(true);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    // Tables with given column widths keep them (the user may still drag a section); a table_ without
    // widths sizes its columns to their contents.
    table_->horizontalHeader()->setSectionResizeMode(widths_.empty() ? QHeaderView::ResizeToContents
                                                                     : QHeaderView::Interactive);
    lay->addWidget(table_);
    reset_column_width();
    if (read_back_) {
        table_->viewport()->installEventFilter(this);
        // The idle work waits until the frame of a scroll step is painted: it runs between steps, not
        // before the step shows.
        connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            materialize_visible();
            start_building_ahead(AFTER_SCROLL_MS);
        });
        ahead_ = new QTimer(this);
        ahead_->setInterval(0);
        connect(ahead_, &QTimer::timeout, this, &WPlanGrid::build_ahead);
    }
}

bool WPlanGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        materialize_visible();
        start_building_ahead();
    }
    return QWidget::eventFilter(watched, event);
}

void WPlanGrid::set_build_ahead(bool on) {
    build_ahead_ = on;
    if (on)
        start_building_ahead();
    else if (ahead_)
        ahead_->stop();
}

bool WPlanGrid::building_ahead() const {
    return ahead_ && ahead_->isActive();
}

void WPlanGrid::start_building_ahead(int delay_ms) {
    if (!ahead_ || !build_ahead_ || !table_->isVisible() || ahead_->isActive())
        return;
    ahead_->start(delay_ms);
}

namespace {
// Rows within AHEAD_PAGES views of the view are built ahead; rows more than RELEASE_PAGES views away give
// their widgets back. The gap keeps a row scrolled to and fro at the edge from being built again and again.
constexpr int AHEAD_PAGES = 2;
constexpr int RELEASE_PAGES = 3;

// A handler that waits for an answer in an event loop of its own (a request to the service) may belong to a
// cell of any row: its widgets stay while it waits.
bool nested_loop() {
    return QThread::currentThread()->loopLevel() > 1;
}
} // namespace

std::pair<int, int> WPlanGrid::rows_in_view() const {
    int first = table_->rowAt(0);
    int last = table_->rowAt(table_->viewport()->height() - 1);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = table_->rowCount() - 1;
    return {first, last};
}

std::pair<int, int> WPlanGrid::rows_around_view(int pages) const {
    const auto [first, last] = rows_in_view();
    const int page = std::max(1, last - first + 1);
    return {std::max(0, first - pages * page), std::min(table_->rowCount() - 1, last + pages * page)};
}

// One round of the event loop's idle time, until a few milliseconds have passed: first the rows further than
// RELEASE_PAGES views away give their widgets back (while the view moves on, they would otherwise pile up),
// then the rows in view and those below and above it up to AHEAD_PAGES views away are built (at least one
// row). The timer stops once nothing is left to do or the table hides.
void WPlanGrid::build_ahead() {
    constexpr qint64 slice_ns = 2'000'000;
    const int rows = static_cast<int>(pending_.size());
    if (reshaping_)
        return;
    if (!table_->isVisible() || rows != table_->rowCount()) {
        ahead_->stop();
        return;
    }
    // The next slices follow at once.
    if (ahead_->interval() != 0)
        ahead_->setInterval(0);
    QElapsedTimer t;
    t.start();
    const auto [keep_first, keep_last] = rows_around_view(RELEASE_PAGES);
    for (int row = 0; row < rows; ++row) {
        if (row == keep_first) {
            row = keep_last;
            continue;
        }
        if (pending_[static_cast<size_t>(row)] || !release_row(row))
            continue;
        if (t.nsecsElapsed() >= slice_ns)
            return;
    }
    const auto [view_first, view_last] = rows_around_view(0);
    const auto [ahead_first, ahead_last] = rows_around_view(AHEAD_PAGES);
    std::vector<int> order;
    for (int r = view_first; r <= ahead_last; ++r)
        order.push_back(r);
    for (int r = view_first - 1; r >= ahead_first; --r)
        order.push_back(r);
    for (int row : order) {
        if (!pending_[static_cast<size_t>(row)])
            continue;
        materialize(row);
        if (t.nsecsElapsed() >= slice_ns)
            return;
    }
    ahead_->stop();
}

bool WPlanGrid::release_row(int row) {
    if (!read_back_ || reshaping_ || row < 0 || row >= static_cast<int>(pending_.size()) ||
        pending_[static_cast<size_t>(row)] || row == table_->currentRow() || ModalGate::blocker() || nested_loop())
        return false;
    QWidget* focus = QApplication::focusWidget();
    std::vector<QPointer<QWidget>> cells;
    for (int c = 0; c < table_->columnCount(); ++c) {
        QWidget* w = table_->cellWidget(row, c);
        if (!w)
            continue;
        if (focus && (w == focus || w->isAncestorOf(focus)))
            return false;
        cells.emplace_back(w);
    }
    Json kept = cells_union(row, &PlanCell::kept_data);
    pending_[static_cast<size_t>(row)] = std::move(kept);
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->removeCellWidget(row, c);
    for (const QPointer<QWidget>& w : cells)
        delete w.data();
    return true;
}

void WPlanGrid::reset_column_width() {
    for (int c = 0; c < static_cast<int>(widths_.size()) && c < table_->columnCount(); ++c)
        table_->setColumnWidth(c, widths_[static_cast<size_t>(c)]);
}

int WPlanGrid::row_count() const {
    return table_->rowCount();
}

QWidget* WPlanGrid::cell(int row, int column) {
    materialize(row);
    return table_->cellWidget(row, column);
}

int WPlanGrid::pending_rows() const {
    return static_cast<int>(
        std::count_if(pending_.begin(), pending_.end(), [](const auto& p) { return p.has_value(); }));
}

void WPlanGrid::fill_row(int row, const Json& plan) {
    table_->setRowHeight(row, row_height_);
    std::vector<QWidget*> cells = factory_(table_);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        QWidget* w = cells[static_cast<size_t>(c)];
        if (auto* pc = dynamic_cast<PlanCell*>(w))
            pc->data2ctl(plan);
        table_->setCellWidget(row, c, w);
    }
}

void WPlanGrid::materialize(int row) {
    if (row < 0 || row >= static_cast<int>(pending_.size()) || !pending_[static_cast<size_t>(row)])
        return;
    const Json plan = std::move(*pending_[static_cast<size_t>(row)]);
    pending_[static_cast<size_t>(row)].reset();
    fill_row(row, plan);
}

// Rows just outside the view are built too, so that scrolling by a row shows them at once.
void WPlanGrid::materialize_visible() {
    constexpr int margin_rows = 1;
    const int rows = table_->rowCount();
    const int height = table_->viewport()->height();
    if (reshaping_ || rows == 0 || pending_.empty() || !table_->isVisible() || height <= 0)
        return;
    const auto [first, last] = rows_in_view();
    for (int r = std::max(0, first - margin_rows); r <= std::min(rows - 1, last + margin_rows); ++r)
        materialize(r);
}

void WPlanGrid::add_row(const Json& plan) {
    reshaping_ = true;
    const int row = table_->rowCount();
    table_->insertRow(row);
    if (!pending_.empty())
        pending_.resize(static_cast<size_t>(row + 1));
    fill_row(row, plan);
    reset_column_width();
    reshaping_ = false;
}

void WPlanGrid::data2ctl(const Json& plans) {
    if (!plans.is_array())
        return;
    gate_->run({}, [this, plans] { refill(plans); });
}

void WPlanGrid::refill(const Json& plans) {
    reshaping_ = true;
    pending_.clear();
    if (read_back_) {
        table_->setRowCount(0);
        table_->setRowCount(static_cast<int>(plans.size()));
        pending_.reserve(plans.size());
        int row = 0;
        for (const auto& plan : plans) {
            table_->setRowHeight(row++, row_height_);
            pending_.emplace_back(plan);
        }
        reset_column_width();
    } else {
        fill_all(plans);
    }
    reshaping_ = false;
    materialize_visible();
    start_building_ahead();
}

void WPlanGrid::fill_all(const Json& plans) {
    // Sizing columns to their contents after every added row would walk every row each time: size them
    // once, after the fill.
    QHeaderView* header = table_->horizontalHeader();
    std::vector<QHeaderView::ResizeMode> modes;
    for (int c = 0; c < table_->columnCount(); ++c) {
        modes.push_back(header->sectionResizeMode(c));
        header->setSectionResizeMode(c, QHeaderView::Interactive);
    }
    // A visible table_ clips each new cell widget against all its siblings as it appears, which grows with the
    // square of the rows: fill it hidden and show it once.
    const bool visible = table_->isVisible();
    const bool focused = table_->hasFocus();
    if (visible)
        table_->hide();
    table_->setUpdatesEnabled(false);
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(plans.size()));
    int row = 0;
    for (const auto& p : plans)
        fill_row(row++, p);
    for (int c = 0; c < table_->columnCount(); ++c)
        header->setSectionResizeMode(c, modes[static_cast<size_t>(c)]);
    reset_column_width();
    table_->setUpdatesEnabled(true);
    if (visible) {
        table_->show();
        if (focused)
            table_->setFocus();
    }
}

Json WPlanGrid::get_row_data(int row) const {
    return row_data(row, now_secs());
}

Json WPlanGrid::row_data(int row, std::int64_t now) const {
    if (row >= 0 && row < static_cast<int>(pending_.size()) && pending_[static_cast<size_t>(row)])
        return read_back_(*pending_[static_cast<size_t>(row)], now);
    // Built cells read the clock themselves: they read it at the same moment as the rows not built.
    ClockPin pin(now);
    return cells_union(row, &PlanCell::get_data);
}

Json WPlanGrid::cells_union(int row, Json (PlanCell::*read)() const) const {
    Json plan = Json::object();
    for (int c = 0; c < table_->columnCount(); ++c) {
        if (auto* pc = dynamic_cast<PlanCell*>(table_->cellWidget(row, c)))
            merge_part(plan, (pc->*read)());
    }
    return plan;
}

Json WPlanGrid::get_data() const {
    Json out = Json::array();
    const std::int64_t now = now_secs();
    for (int r = 0; r < table_->rowCount(); ++r) {
        Json p = row_data(r, now);
        if (!p.empty())
            out.push_back(std::move(p));
    }
    return out;
}

std::optional<Json> WPlanGrid::current_row_data() const {
    const int row = table_->currentRow();
    if (row < 0 || row >= table_->rowCount())
        return std::nullopt;
    return get_row_data(row);
}

void WPlanGrid::del_row() {
    gate_->run({}, [this] { remove_current(); });
}

void WPlanGrid::remove_current() {
    const int row = table_->currentRow();
    if (row < 0 || row >= table_->rowCount())
        return;
    reshaping_ = true;
    table_->removeRow(row);
    if (row < static_cast<int>(pending_.size()))
        pending_.erase(pending_.begin() + row);
    reshaping_ = false;
    materialize_visible();
}

std::optional<int> WPlanGrid::current_row() const {
    const int row = table_->currentRow();
    if (row < 0 || row >= table_->rowCount())
        return std::nullopt;
    return row;
}

void WPlanGrid::set_current_cell(int row, int column) {
    table_->setCurrentCell(row, column);
}

void WPlanGrid::select_row(int row, int column) {
    if (row < 0 || row >= table_->rowCount())
        return;
    table_->setCurrentCell(row, column);
    table_->selectRow(row);
    table_->scrollTo(table_->model()->index(row, column));
    table_->setFocus();
}

// ---- WSearchBar ----

WSearchBar::WSearchBar(QWidget* parent, int margins) : QWidget(parent) {
    setMaximumHeight(30);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(margins, margins, margins, margins);
    lay->setSpacing(1);
    lay->addWidget(new QLabel(tr("模糊搜索"), this));
    edt_search_ = new QLineEdit(this);
    edt_search_->setMaximumWidth(400);
    edt_search_->setToolTip(tr("模糊搜索来源群和目标群中内容(标题/id)"));
    lay->addWidget(edt_search_);
    btn_next_ = new QPushButton(tr("下一个"), this);
    btn_prior_ = new QPushButton(tr("上一个"), this);
    lay->addWidget(btn_next_);
    lay->addWidget(btn_prior_);
    lay->addStretch();
    connect(edt_search_, &QLineEdit::textChanged, this, &WSearchBar::search_changed);
    connect(btn_next_, &QPushButton::clicked, this, &WSearchBar::find_next);
    connect(btn_prior_, &QPushButton::clicked, this, &WSearchBar::find_prior);
    edt_search_->installEventFilter(this);
}

bool WSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edt_search_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                Q_EMIT find_prior();
            else
                Q_EMIT find_next();
            // A match found moves the focus to its row; the next Enter belongs to the field still.
            edt_search_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString WSearchBar::text() const {
    return edt_search_->text();
}

std::vector<int> scan_next(std::optional<int> current, int row_count) {
    std::vector<int> rows;
    const int anchor = current && *current >= 0 && *current < row_count ? *current : 0;
    for (int r = anchor + 1; r < row_count; ++r)
        rows.push_back(r);
    return rows;
}

std::vector<int> scan_prior(std::optional<int> current, int row_count) {
    // Without a current row the last row is the anchor, which is the same as starting at the second-last row
    // (or at the only row of a one-row table, where the anchor is row 0 and the scan starts from the last row).
    std::vector<int> rows;
    if (row_count <= 0)
        return rows;
    const bool has_current = current && *current >= 0 && *current < row_count;
    const int anchor = has_current ? *current : row_count - 1;
    const int start = anchor == 0 ? row_count - 1 : anchor - 1;
    for (int r = start; r >= 0; --r)
        rows.push_back(r);
    return rows;
}

bool fuzzy_match(const QString& text, const QString& needle) {
    return pinyin_match(text, needle);
}
