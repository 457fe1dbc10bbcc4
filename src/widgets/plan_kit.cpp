#include "widgets/plan_kit.h"

#include "widgets/table_dialogs.h"
#include "widgets/zh_pinyin.h"

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

PlanToolbarTips default_plan_toolbar_tips() {
    PlanToolbarTips t;
    t.add = QStringLiteral("新增方案：以选中的方案（点击方案所在行的空白处，该行变色即为选中）为模板新增，"
                           "未选中时新增空白方案；\n新增或修改后，须点击【💾 保存】，约一分钟后自动生效");
    t.del = QStringLiteral("删除选中的方案，须点击【💾 保存】后约一分钟生效；\n"
                           "该方案仍在缓冲区中等待处理的内容，处理完后才会停止");
    t.active_all = QStringLiteral("激活所有方案，须点击【💾 保存】后生效");
    t.disable_all = QStringLiteral("停用所有方案，须点击【💾 保存】后生效");
    t.reload = QStringLiteral("从后台服务重新加载配置，可用于确认保存是否成功；\n未保存的新增和修改将会丢失");
    t.save = QStringLiteral("保存配置：须在状态栏显示【后台已连接】时保存，否则保存无效；\n所有修改都须保存后才生效");
    t.restore = QStringLiteral("从备份中恢复配置文件");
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
    const Item items[] = {{"✝️ 新增方案", TAG_ADD, &tips.add},
                          {"❌ 删除方案", TAG_DEL, &tips.del},
                          {"✅ 激活所有方案", TAG_ACTIVE_ALL, &tips.active_all},
                          {"🚫 停用所有方案", TAG_DISABLE_ALL, &tips.disable_all},
                          {"🔄 刷新", TAG_RELOAD, &tips.reload},
                          {"💾 保存", TAG_SAVE, &tips.save}};
    for (const Item& it : items) {
        QAction* a = tb->addAction(QString::fromUtf8(it.caption));
        a->setData(QString::fromLatin1(it.tag));
        a->setToolTip(*it.tip);
    }
    tb->addSeparator();
    QAction* restore = tb->addAction(QStringLiteral("📚 恢复配置"));
    restore->setData(QString::fromLatin1(TAG_RESTORE));
    restore->setToolTip(tips.restore);
    if (trailing_separator)
        tb->addSeparator();
    QObject::connect(tb, &QToolBar::actionTriggered, tb,
                     [actions = std::move(actions)](QAction* a) { dispatch_plan_tag(a->data().toString(), actions); });
    return tb;
}

// ---- WPlanGrid ----

WPlanGrid::WPlanGrid(const QStringList& headers, std::vector<int> column_widths, int row_height, CellFactory factory,
                     QWidget* parent, PlanReadBack read_back)
    : QWidget(parent), widths_(std::move(column_widths)), row_height_(row_height), factory_(std::move(factory)),
      read_back_(std::move(read_back)) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    table = new QTableWidget(this);
    set_table_style(table);
    table->setAutoScrollMargin(2);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setFrameShape(QFrame::Box);
    table->setAutoScroll(true);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    // Tables with given column widths keep them (the user may still drag a section); a table without
    // widths sizes its columns to their contents.
    table->horizontalHeader()->setSectionResizeMode(widths_.empty() ? QHeaderView::ResizeToContents
                                                                    : QHeaderView::Interactive);
    lay->addWidget(table);
    reset_column_width();
    if (read_back_) {
        table->viewport()->installEventFilter(this);
        connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { materialize_visible(); });
    }
}

bool WPlanGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        materialize_visible();
    return QWidget::eventFilter(watched, event);
}

void WPlanGrid::reset_column_width() {
    for (int c = 0; c < static_cast<int>(widths_.size()) && c < table->columnCount(); ++c)
        table->setColumnWidth(c, widths_[static_cast<size_t>(c)]);
}

int WPlanGrid::row_count() const {
    return table->rowCount();
}

QWidget* WPlanGrid::cell(int row, int column) {
    materialize(row);
    return table->cellWidget(row, column);
}

int WPlanGrid::pending_rows() const {
    return static_cast<int>(
        std::count_if(pending_.begin(), pending_.end(), [](const auto& p) { return p.has_value(); }));
}

void WPlanGrid::fill_row(int row, const Json& plan) {
    table->setRowHeight(row, row_height_);
    std::vector<QWidget*> cells = factory_(table);
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        QWidget* w = cells[static_cast<size_t>(c)];
        if (auto* pc = dynamic_cast<PlanCell*>(w))
            pc->data2ctl(plan);
        table->setCellWidget(row, c, w);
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
    const int rows = table->rowCount();
    const int height = table->viewport()->height();
    if (reshaping_ || rows == 0 || pending_.empty() || !table->isVisible() || height <= 0)
        return;
    int first = table->rowAt(0);
    int last = table->rowAt(height - 1);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = rows - 1;
    first = std::max(0, first - margin_rows);
    last = std::min(rows - 1, last + margin_rows);
    for (int r = first; r <= last; ++r)
        materialize(r);
}

void WPlanGrid::add_row(const Json& plan) {
    reshaping_ = true;
    const int row = table->rowCount();
    table->insertRow(row);
    if (!pending_.empty())
        pending_.resize(static_cast<size_t>(row + 1));
    fill_row(row, plan);
    reset_column_width();
    reshaping_ = false;
}

void WPlanGrid::data2ctl(const Json& plans) {
    if (!plans.is_array())
        return;
    reshaping_ = true;
    pending_.clear();
    if (read_back_) {
        table->setRowCount(0);
        table->setRowCount(static_cast<int>(plans.size()));
        pending_.reserve(plans.size());
        int row = 0;
        for (const auto& plan : plans) {
            table->setRowHeight(row++, row_height_);
            pending_.emplace_back(plan);
        }
        reset_column_width();
    } else {
        fill_all(plans);
    }
    reshaping_ = false;
    materialize_visible();
}

void WPlanGrid::fill_all(const Json& plans) {
    // Sizing columns to their contents after every added row would walk every row each time: size them
    // once, after the fill.
    QHeaderView* header = table->horizontalHeader();
    std::vector<QHeaderView::ResizeMode> modes;
    for (int c = 0; c < table->columnCount(); ++c) {
        modes.push_back(header->sectionResizeMode(c));
        header->setSectionResizeMode(c, QHeaderView::Interactive);
    }
    // A visible table clips each new cell widget against all its siblings as it appears, which grows with the
    // square of the rows: fill it hidden and show it once.
    const bool visible = table->isVisible();
    const bool focused = table->hasFocus();
    if (visible)
        table->hide();
    table->setUpdatesEnabled(false);
    table->setRowCount(0);
    table->setRowCount(static_cast<int>(plans.size()));
    int row = 0;
    for (const auto& p : plans)
        fill_row(row++, p);
    for (int c = 0; c < table->columnCount(); ++c)
        header->setSectionResizeMode(c, modes[static_cast<size_t>(c)]);
    reset_column_width();
    table->setUpdatesEnabled(true);
    if (visible) {
        table->show();
        if (focused)
            table->setFocus();
    }
}

Json WPlanGrid::get_row_data(int row) const {
    if (row >= 0 && row < static_cast<int>(pending_.size()) && pending_[static_cast<size_t>(row)])
        return read_back_(*pending_[static_cast<size_t>(row)]);
    Json plan = Json::object();
    for (int c = 0; c < table->columnCount(); ++c) {
        auto* pc = dynamic_cast<PlanCell*>(table->cellWidget(row, c));
        if (!pc)
            continue;
        Json part = pc->get_data();
        if (!part.is_object())
            continue;
        for (auto it = part.begin(); it != part.end(); ++it)
            plan[it.key()] = it.value();
    }
    return plan;
}

Json WPlanGrid::get_data() const {
    Json out = Json::array();
    for (int r = 0; r < table->rowCount(); ++r) {
        Json p = get_row_data(r);
        if (!p.empty())
            out.push_back(std::move(p));
    }
    return out;
}

std::optional<Json> WPlanGrid::current_row_data() const {
    const int row = table->currentRow();
    if (row < 0 || row >= table->rowCount())
        return std::nullopt;
    return get_row_data(row);
}

void WPlanGrid::del_row() {
    const int row = table->currentRow();
    if (row < 0 || row >= table->rowCount())
        return;
    reshaping_ = true;
    table->removeRow(row);
    if (row < static_cast<int>(pending_.size()))
        pending_.erase(pending_.begin() + row);
    reshaping_ = false;
    materialize_visible();
}

void WPlanGrid::select_row(int row, int column) {
    if (row < 0 || row >= table->rowCount())
        return;
    table->setCurrentCell(row, column);
    table->selectRow(row);
    table->scrollTo(table->model()->index(row, column));
    table->setFocus();
}

// ---- WSearchBar ----

WSearchBar::WSearchBar(QWidget* parent, int margins) : QWidget(parent) {
    setMaximumHeight(30);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(margins, margins, margins, margins);
    lay->setSpacing(1);
    lay->addWidget(new QLabel(QStringLiteral("模糊搜索"), this));
    edt_search = new QLineEdit(this);
    edt_search->setMaximumWidth(400);
    edt_search->setToolTip(QStringLiteral("模糊搜索来源群和目标群中内容(标题/id)"));
    lay->addWidget(edt_search);
    btn_next = new QPushButton(QStringLiteral("下一个"), this);
    btn_prior = new QPushButton(QStringLiteral("上一个"), this);
    lay->addWidget(btn_next);
    lay->addWidget(btn_prior);
    lay->addStretch();
    connect(edt_search, &QLineEdit::textChanged, this, &WSearchBar::search_changed);
    connect(btn_next, &QPushButton::clicked, this, &WSearchBar::find_next);
    connect(btn_prior, &QPushButton::clicked, this, &WSearchBar::find_prior);
}

QString WSearchBar::text() const {
    return edt_search->text();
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
    return text.contains(needle) || pinyin_first(text).contains(needle);
}
