#include "widgets/replace_rules.h"

#include "widgets/batch_test.h"
#include "widgets/dlg_replace.h"
#include "widgets/dlg_warn.h"
#include "widgets/tool_row.h"
#include "widgets/ui_consts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QListWidget>
#include <QVBoxLayout>

QString replace_rule_title(const Json& rule) {
    const QString tp = js::get_text(rule, "tp");
    const QString f = js::get_text(rule, "from");
    if (tp == QLatin1String("AddTail"))
        return QCoreApplication::translate("replace_rules", "尾部添加: ") + f;
    if (tp == QLatin1String("AddHead"))
        return QCoreApplication::translate("replace_rules", "头部添加: ") + f;
    if (tp == QLatin1String("ReplaceStr"))
        return QCoreApplication::translate("replace_rules", "替换: ") + f + QStringLiteral(" -> ") +
               js::get_text(rule, "to");
    return {};
}

std::optional<Json> add_replace() {
    DlgReplace dlg;
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}

std::optional<Json> edit_replace(const Json& rule) {
    DlgReplace dlg;
    dlg.data2ctl(rule);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}

void dlg_replace_batch_test(const QString& body, const Json& rules) {
    DlgReplaceBatchTest dlg(body, rules);
    dlg.exec();
}

// ---- WReplaceList ----

namespace {
// Rules travel inside items as their JSON text, so whatever keys a loaded or pasted rule carries stay with it.
constexpr int RULE_ROLE = Qt::UserRole;
} // namespace

Json WReplaceList::item_rule(const QListWidgetItem* item) {
    if (!item)
        return Json::object();
    const auto parsed = js::parse(item->data(RULE_ROLE).toString().toUtf8());
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

QListWidgetItem* WReplaceList::make_item(const Json& rule) {
    auto* item = new QListWidgetItem(replace_rule_title(rule));
    item->setData(RULE_ROLE, QString::fromStdString(rule.dump(-1, ' ', false, Json::error_handler_t::replace)));
    return item;
}

WReplaceList::WReplaceList(Variant variant, QWidget* parent) : QWidget(parent), variant_(variant) {
    const bool cell = variant != Variant::Replace;
    auto* lay = new QVBoxLayout(this);
    if (cell) {
        lay->setContentsMargins(GRID_MARGINS);
        lay->setSpacing(0);
        setMinimumWidth(200);
        setMaximumWidth(400);
    }

    toolbar_ = new ToolRow(this);
    struct Tool {
        const char* caption;
        const char* tip;
        void (WReplaceList::*slot)();
    };
    const auto add_tool = [this](const Tool& t) {
        QAction* a = toolbar_->add(QString::fromUtf8(t.caption), tr(t.tip));
        connect(a, &QAction::triggered, this, t.slot);
    };
    add_tool({"✝️", QT_TR_NOOP("新增"), &WReplaceList::do_add});
    add_tool({"⚙️", QT_TR_NOOP("编辑"), &WReplaceList::do_edit});
    add_tool({"❌", QT_TR_NOOP("删除"), &WReplaceList::do_del});
    add_tool({"🅰️", QT_TR_NOOP("复制项，用于粘贴到其它替换中"), &WReplaceList::do_copy});
    add_tool({"🆎", QT_TR_NOOP("粘贴复制的项"), &WReplaceList::do_paste});
    toolbar_->add_separator();
    add_tool({"⬆️", QT_TR_NOOP("调整顺序，向上移动"), &WReplaceList::do_up});
    toolbar_->add_separator();
    add_tool({"⬇️️", QT_TR_NOOP("调整顺序，向下移动"), &WReplaceList::do_down});
    toolbar_->add_separator();
    add_tool({"🗑", QT_TR_NOOP("清除所有"), &WReplaceList::do_clear});
    add_tool({"🔂", QT_TR_NOOP("测试本方案中所有的替换规则，并输出最终结果"), &WReplaceList::do_batch_test});
    lay->addWidget(toolbar_);

    list_ = new QListWidget(this);
    // A click toggles an item, so several rules can be picked for copying.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    if (variant == Variant::Replace)
        list_->setToolTip(tr(" 支持多条替换规则，支持通配符； "));
    lay->addWidget(list_);

    if (variant == Variant::Clone) {
        ck_no_send_empty_ = new QCheckBox(tr("不发送没有标题的消息"), this);
        ck_no_send_empty_->setToolTip(tr(" 替换后，消息如果没有标题，则不发送 "));
        lay->addWidget(ck_no_send_empty_);
    }
}

Json WReplaceList::rules() const {
    Json out = Json::array();
    for (int i = 0; i < list_->count(); ++i)
        out.push_back(item_rule(list_->item(i)));
    return out;
}

void WReplaceList::append_rules(const Json& rules) {
    for (const auto& r : listed_rules(rules))
        list_->addItem(make_item(r));
}

void WReplaceList::set_rules(const Json& rules) {
    list_->clear();
    append_rules(rules);
}

void WReplaceList::do_add() {
    if (auto rule = add_replace())
        list_->addItem(make_item(*rule));
}

void WReplaceList::do_edit() {
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    const auto rule = edit_replace(item_rule(item));
    if (!rule)
        return;
    item->setText(replace_rule_title(*rule));
    item->setData(RULE_ROLE, QString::fromStdString(rule->dump(-1, ' ', false, Json::error_handler_t::replace)));
}

void WReplaceList::do_del() {
    const int row = list_->currentRow();
    if (row < 0)
        return;
    delete list_->takeItem(row);
    if (list_->count() > 0)
        list_->setCurrentRow(list_->count() - 1, QItemSelectionModel::NoUpdate);
}

void WReplaceList::do_copy() {
    Json out = Json::array();
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected())
            out.push_back(item_rule(list_->item(i)));
    if (out.empty())
        out = rules();
    to_clipboard(QString::fromStdString(js::py_dump(out)));
}

void WReplaceList::do_paste() {
    const QString text = QApplication::clipboard()->text();
    const auto parsed = js::parse(text.toUtf8());
    if (parsed)
        append_rules(*parsed);
}

namespace {
// Moves an item to another row keeping it current and keeping its selection state.
void move_row(QListWidget* list, int from, int to) {
    QListWidgetItem* item = list->item(from);
    const bool selected = item->isSelected();
    list->takeItem(from);
    list->insertItem(to, item);
    item->setSelected(selected);
    list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
}
} // namespace

void WReplaceList::do_up() {
    const int row = list_->currentRow();
    if (row > 0)
        move_row(list_, row, row - 1);
    list_->setFocus();
}

void WReplaceList::do_down() {
    const int row = list_->currentRow();
    if (row >= 0 && row < list_->count() - 1)
        move_row(list_, row, row + 1);
    list_->setFocus();
}

void WReplaceList::do_clear() {
    list_->clear();
}

void WReplaceList::do_batch_test() {
    dlg_replace_batch_test(QString(), rules());
}

// ---- variants ----

Json listed_rules(const Json& rules) {
    Json out = Json::array();
    if (rules.is_array())
        for (const auto& v : rules)
            if (v.is_object())
                out.push_back(v);
    return out;
}

Json crawler_rules_part(const Json& plan) {
    return Json{{"replace_ruler", listed_rules(js::get_array(plan, "replace_ruler"))}};
}

Json clone_rules_part(const Json& plan) {
    return Json{{"replaces", listed_rules(js::get_array(plan, "replaces"))},
                {"no_send_empty_caption_msg", js::get_bool(plan, "no_send_empty_caption_msg")}};
}

WListReplace::WListReplace(QWidget* parent) : WReplaceList(Variant::Crawler, parent) {}

void WListReplace::data2ctl(const Json& plan) {
    set_rules(crawler_rules_part(plan)["replace_ruler"]);
    // Forwarding with the sender shown sends the original message, so its text cannot be rewritten.
    const bool enabled = !js::get_bool(plan, "forward_sender");
    rule_list()->setEnabled(enabled);
    tool_bar()->setEnabled(enabled);
}

Json WListReplace::get_data() const {
    return Json{{"replace_ruler", rules()}};
}

WCCReplace::WCCReplace(QWidget* parent) : WReplaceList(Variant::Clone, parent) {}

void WCCReplace::data2ctl(const Json& plan) {
    const Json part = clone_rules_part(plan);
    set_rules(part["replaces"]);
    no_send_empty_box()->setChecked(part["no_send_empty_caption_msg"].get<bool>());
}

Json WCCReplace::get_data() const {
    return Json{{"replaces", rules()}, {"no_send_empty_caption_msg", no_send_empty_box()->isChecked()}};
}

WRTListReplace::WRTListReplace(QWidget* parent) : WReplaceList(Variant::Replace, parent) {}

void WRTListReplace::data2ctl(const Json& rules) {
    set_rules(rules);
}

Json WRTListReplace::get_data() const {
    return rules();
}
