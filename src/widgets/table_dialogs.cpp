#include "widgets/table_dialogs.h"

#include "widgets/dlg_warn.h"
#include "widgets/plain_text.h"
#include "widgets/ui_consts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// The look and behaviour every table dialog shares.
void prepare_dialog_table(QTableWidget* table) {
    set_table_style(table);
    table->setFrameShape(QFrame::Box);
    table->setAutoScroll(true);
    table->setAutoScrollMargin(2);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

QHBoxLayout* button_bar(QVBoxLayout* parent_layout) {
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    parent_layout->addLayout(bar);
    return bar;
}

// Name of a backup entry as UTF-8 bytes: byte order of UTF-8 is code point order.
std::string entry_name(const Json& e) {
    if (!e.is_array() || e.empty())
        return {};
    return js::value_text(e[0]).toStdString();
}

QString cell_text(const Json& row, std::size_t i) {
    if (!row.is_array() || row.size() <= i)
        return {};
    return js::value_text(row[i]);
}

QString count_text(const Json& row, std::size_t i) {
    if (!row.is_array() || row.size() <= i || row[i].is_null())
        return QStringLiteral("0");
    return js::value_text(row[i]);
}

LabelCopy* copy_cell(const QString& text, QWidget* parent) {
    auto* l = new LabelCopy(text, parent);
    l->setToolTip(label_copy_tip(text));
    return l;
}

} // namespace

namespace {
// Draws the table grid in Grey, as the look of every table asks.
class TableLookStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_Table_GridLineColor)
            return static_cast<int>(QColor(QStringLiteral("grey")).rgba());
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};
} // namespace

void set_table_style(QTableWidget* table) {
    if (!table)
        return;
    // The look of "QTableView { border : 1px solid DimGrey; gridline-color: Grey; }", made without a style sheet
    // on the table itself: a table style sheet is inherited by every cell widget, and style-sheet polishing of
    // the thousands of widgets in a plan table costs seconds on every load.
    static QPointer<TableLookStyle> look;
    if (!look)
        look = new TableLookStyle();
    table->setStyle(look);
    table->setFrameShape(QFrame::Box);
    table->setFrameShadow(QFrame::Plain);
    table->setLineWidth(1);
    QPalette pal = table->palette();
    pal.setColor(QPalette::WindowText, QColor(QStringLiteral("dimgrey")));
    table->setPalette(pal);
    table->horizontalHeader()->setStyleSheet(QStringLiteral("border: 1px solid DimGrey;"));
    table->verticalHeader()->setStyleSheet(QStringLiteral("border: 1px solid DimGrey;"));
    table->verticalHeader()->setMinimumWidth(20);
    table->verticalHeader()->setMaximumWidth(80);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

QString label_copy_tip(const QString& text) {
    return plain_tip(text + QCoreApplication::translate("table_dialogs", "\n\n双击可复制内容"));
}

LabelCopy::LabelCopy(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

void LabelCopy::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!text().isEmpty())
        to_clipboard(text());
    QLabel::mouseDoubleClickEvent(event);
}

Json sort_restore_files(const Json& files) {
    if (!files.is_array())
        return Json::array();
    std::vector<std::pair<std::string, const Json*>> keyed;
    keyed.reserve(files.size());
    for (const Json& e : files)
        keyed.emplace_back(entry_name(e), &e);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Json out = Json::array();
    for (const auto& k : keyed)
        out.push_back(*k.second);
    return out;
}

DlgRestoreCfg::DlgRestoreCfg(QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("文件选择"));
    setWindowIcon(sys_icon());
    setMinimumSize(600, 400);

    auto* lay = new QVBoxLayout(this);
    lbl_info_ = new QLabel(tr("请选择需要恢复的文件"), this);
    lay->addWidget(lbl_info_);

    table_ = new QTableWidget(0, 2, this);
    prepare_dialog_table(table_);
    table_->setHorizontalHeaderLabels({tr("备份文件"), tr("文件大小")});
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setColumnWidth(0, 300);
    table_->setColumnWidth(1, 100);
    lay->addWidget(table_);

    QHBoxLayout* bar = button_bar(lay);
    auto* btn_cancel = new QPushButton(tr("取消"), this);
    btn_cancel->setAutoDefault(false);
    auto* btn_ok = new QPushButton(tr("确定"), this);
    btn_ok->setDefault(true);
    bar->addWidget(btn_cancel);
    bar->addWidget(btn_ok);

    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
    connect(btn_ok, &QPushButton::clicked, this, &DlgRestoreCfg::take_current_row);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { take_current_row(); });
}

void DlgRestoreCfg::data2ctl(const Json& files) {
    table_->setRowCount(0);
    if (!files.is_array())
        return;
    for (const Json& e : files) {
        if (!e.is_array() || e.size() < 2)
            continue;
        const int row = table_->rowCount();
        table_->insertRow(row);
        auto* name = new QTableWidgetItem(js::value_text(e[0]));
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        auto* size = new QTableWidgetItem(js::value_text(e[1]));
        size->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, 0, name);
        table_->setItem(row, 1, size);
        table_->setColumnWidth(0, 300);
        table_->setColumnWidth(1, 100);
    }
    // No file is chosen until the user chooses one. Setting the (empty) current index explicitly keeps the
    // table from making its first row current when it takes the focus as the dialog opens, after which
    // "确定" would restore the newest backup.
    table_->setCurrentIndex(QModelIndex());
}

void DlgRestoreCfg::take_current_row() {
    const int row = table_->currentRow();
    if (row < 0)
        return;
    const QTableWidgetItem* item = table_->item(row, 0);
    if (!item)
        return;
    file_name = item->text();
    done(DLG_OK);
}

std::optional<QString> show_dlg_sel_restore_files(const Json& files) {
    DlgRestoreCfg dlg;
    dlg.data2ctl(sort_restore_files(files));
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.file_name;
}

DlgChatWarnBase::DlgChatWarnBase(bool with_thread, QWidget* parent) : QDialog(parent), with_thread_(with_thread) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("警告"));
    setWindowIcon(sys_icon());
    if (with_thread_)
        setMinimumSize(700, 500);
    else
        setMinimumSize(600, 400);

    auto* lay = new QVBoxLayout(this);
    lbl_info_ = new QLabel(this);
    // The message names chats, so it is outside text.
    lbl_info_->setTextFormat(Qt::PlainText);
    lay->addWidget(lbl_info_);

    table_ = new QTableWidget(0, 3, this);
    prepare_dialog_table(table_);
    table_->setHorizontalHeaderLabels({QStringLiteral("id"), tr("群组标题"), tr("数量")});
    set_column_widths();
    lay->addWidget(table_);

    QHBoxLayout* bar = button_bar(lay);
    auto* btn_close = new QPushButton(tr("关闭"), this);
    btn_close->setDefault(true);
    bar->addWidget(btn_close);
    connect(btn_close, &QPushButton::clicked, this, [this] { done(DLG_OK); });
}

void DlgChatWarnBase::set_column_widths() {
    table_->setColumnWidth(0, with_thread_ ? 200 : 100);
    table_->setColumnWidth(1, 200);
    table_->setColumnWidth(2, 50);
}

void DlgChatWarnBase::data2ctl(const QString& info, const Json& rows) {
    lbl_info_->setText(info);
    if (!rows.is_array())
        return;
    table_->setRowCount(0);
    for (const Json& row : rows)
        add_row(row);
}

void DlgChatWarnBase::add_row(const Json& row) {
    const int r = table_->rowCount();
    table_->insertRow(r);
    if (with_thread_) {
        const QString id = cell_text(row, 0) + QLatin1Char('-') + cell_text(row, 1);
        table_->setCellWidget(r, 0, copy_cell(id, table_));
        table_->setCellWidget(r, 1, copy_cell(cell_text(row, 2), table_));
        auto* count = new QTableWidgetItem(count_text(row, 3));
        count->setTextAlignment(Qt::AlignCenter);
        count->setFlags(Qt::ItemIsEnabled);
        table_->setItem(r, 2, count);
    } else {
        table_->setCellWidget(r, 0, copy_cell(cell_text(row, 0), table_));
        table_->setCellWidget(r, 1, copy_cell(cell_text(row, 1), table_));
        auto* count = new QLabel(count_text(row, 2), table_);
        count->setTextFormat(Qt::PlainText);
        table_->setCellWidget(r, 2, count);
    }
    set_column_widths();
}

int show_dlg_chat_warn(const QString& info, const Json& rows) {
    DlgChatWarn dlg;
    dlg.data2ctl(info, rows);
    return dlg.exec();
}

int show_dlg_chat_thread_warn(const QString& info, const Json& rows) {
    DlgChatThreadWarn dlg;
    dlg.data2ctl(info, rows);
    return dlg.exec();
}
