#include "buttonbot/wbb_list_buttons.h"

#include "buttonbot/bb_doc.h"
#include "buttonbot/dlg_button.h"
#include "widgets/tool_row.h"
#include "widgets/ui_consts.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The button object, kept whole as compact JSON text.
constexpr int ROLE_BUTTON = Qt::UserRole;

Json button_of(const QListWidgetItem* item) {
    return js::parse(js::ss(item->data(ROLE_BUTTON).toString())).value_or(Json::object());
}

void set_button(QListWidgetItem* item, const Json& button) {
    item->setText(bb::button_item_text(button));
    item->setData(ROLE_BUTTON, js::qs(button.dump()));
}
} // namespace

WBBListButtons::WBBListButtons(QWidget* parent) : QWidget(parent) {
    setToolTip(tr("这些按钮会显示在机器人所发送消息的底部"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);

    toolbar_ = new ToolRow(this);
    struct Act {
        const char* caption;
        const char* tip;
        const char* tag;
        bool separator_before;
    };
    const Act actions[] = {{"✝️", QT_TR_NOOP("新增"), "add", false},
                           {"⚙️", QT_TR_NOOP("修改"), "edit", false},
                           {"❌", QT_TR_NOOP("删除单条数据"), "del", false},
                           {"⬆️", QT_TR_NOOP("调整顺序，向上移动"), "up", true},
                           {"⬇️", QT_TR_NOOP("调整顺序，向下移动"), "down", true},
                           {"🗑", QT_TR_NOOP("清除所有"), "del-all", true}};
    for (const Act& a : actions) {
        if (a.separator_before)
            toolbar_->add_separator();
        QAction* act = toolbar_->add(QString::fromUtf8(a.caption), tr(a.tip));
        act->setData(QString::fromLatin1(a.tag));
    }
    connect(toolbar_, &ToolRow::action_triggered, this, [this](QAction* a) {
        const QString tag = a->data().toString();
        if (tag == QLatin1String("add"))
            do_add();
        else if (tag == QLatin1String("edit"))
            do_edit();
        else if (tag == QLatin1String("del"))
            do_del();
        else if (tag == QLatin1String("up"))
            do_up();
        else if (tag == QLatin1String("down"))
            do_down();
        else if (tag == QLatin1String("del-all"))
            do_clear();
    });
    lay->addWidget(toolbar_);

    list_ = new QListWidget(this);
    lay->addWidget(list_);
    lay->addWidget(new QLabel(tr("每行按钮数量:"), this));
    spin_row_count_ = new QSpinBox(this);
    spin_row_count_->setRange(bb::ROW_BUTTONS_MIN, bb::ROW_BUTTONS_MAX);
    spin_row_count_->setToolTip(tr("每行显示的按钮数量"));
    lay->addWidget(spin_row_count_);
}

void WBBListButtons::append_button(const Json& button) {
    auto* item = new QListWidgetItem();
    set_button(item, button);
    list_->addItem(item);
}

void WBBListButtons::do_add() {
    if (const std::optional<Json> b = add_button())
        append_button(*b);
}

void WBBListButtons::do_edit() {
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    if (const std::optional<Json> b = edit_button(button_of(item))) {
        set_button(item, *b);
        list_->setFocus();
    }
}

void WBBListButtons::do_del() {
    if (QListWidgetItem* item = list_->currentItem())
        delete list_->takeItem(list_->row(item));
}

void WBBListButtons::move_current(int step) {
    const int row = list_->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= list_->count())
        return;
    QListWidgetItem* item = list_->takeItem(row);
    list_->insertItem(to, item);
    list_->setCurrentRow(to);
    list_->setFocus();
}

void WBBListButtons::do_up() {
    move_current(-1);
}
void WBBListButtons::do_down() {
    move_current(1);
}
void WBBListButtons::do_clear() {
    list_->clear();
}

void WBBListButtons::data2ctl(const Json& plan) {
    const Json part = bb::buttons_part(plan);
    spin_row_count_->setValue(part["row_button_count"].get<int>());
    list_->clear();
    // Every element is kept, even one that is not a button object: it is written back as it came.
    for (const Json& b : part["buttons"])
        append_button(b);
}

Json WBBListButtons::get_data() const {
    Json buttons = Json::array();
    for (int i = 0; i < list_->count(); ++i)
        buttons.push_back(button_of(list_->item(i)));
    return Json{{"buttons", std::move(buttons)}, {"row_button_count", spin_row_count_->value()}};
}
