#include "widgets/dlg_replace.h"

#include "widgets/dlg_warn.h"
#include "widgets/markdown_log.h"
#include "widgets/regex_test.h"
#include "widgets/ui_consts.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

const char* const RESULT_HINT =
    QT_TRANSLATE_NOOP("dlg_replace", "支持markdown格式：\n"
                                     "  [显示的文字](链接地址) 生成超链接；\n"
                                     "  **文字** 显示为粗体；\n"
                                     "以下字符要原样显示时，须在前面加反斜杠 \\ ：[ ] ( ) { } ^ $ * . ? \\ + |\n"
                                     "超链接的显示文字中不能含有英文方括号 [ ]，中文全角括号【】不受影响");

const char* const WILDCARD_HINT = QT_TRANSLATE_NOOP(
    "dlg_replace", "要查找的内容，支持通配符：\n"
                   "  /*/ 代表任意多个字符，匹配到后面内容第一次能对上的位置为止（在 abcdddddh 中，d/*/d 匹配 dd）；\n"
                   "  /**/ 代表任意多个字符，尽可能多地匹配；\n"
                   "  /?/ 代表一个字符，可以连用（电话/?//?/ 匹配“电话”及其后的两个字符）；\n"
                   "换行也算字符；其它字符都按原样查找，无需转义");

namespace {

QPlainTextEdit* make_box(QWidget* parent, const QString& tip) {
    auto* box = new QPlainTextEdit(parent);
    box->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    box->setMinimumHeight(200);
    box->setToolTip(tip);
    return box;
}

// A flat "选择markdown文本" button, right-aligned in its own row, that fills `box` with a picked text.
QPushButton* add_markdown_button(QWidget* parent, QVBoxLayout* lay, QPlainTextEdit* box) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* btn = new QPushButton(QCoreApplication::translate("dlg_replace", "选择markdown文本"), parent);
    btn->setFlat(true);
    row->addWidget(btn);
    lay->addLayout(row);
    QObject::connect(btn, &QPushButton::clicked, box, [box] {
        if (auto text = dlg_markdown_log())
            box->setPlainText(*text);
    });
    return btn;
}

} // namespace

WidgetHeadTail::WidgetHeadTail(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(2);
    edt_text = make_box(this, QCoreApplication::translate("dlg_replace", RESULT_HINT));
    lay->addWidget(edt_text);
    btn_markdown = add_markdown_button(this, lay, edt_text);
    lay->addStretch();
}

WidgetReplace::WidgetReplace(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(2);
    lay->addWidget(new QLabel(tr("把以下内容"), this));
    edt_from = make_box(this, QCoreApplication::translate("dlg_replace", WILDCARD_HINT));
    lay->addWidget(edt_from);
    btn_markdown_from = add_markdown_button(this, lay, edt_from);
    lay->addWidget(new QLabel(tr("替换为以下内容"), this));
    edt_to = make_box(this, QCoreApplication::translate("dlg_replace", RESULT_HINT));
    lay->addWidget(edt_to);
    btn_markdown_to = add_markdown_button(this, lay, edt_to);
}

DlgReplace::DlgReplace(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("替换规则编辑"));
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(sys_icon());
    setMinimumWidth(800);

    auto* lay = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    tabs->setStyleSheet(QStringLiteral("QTabWidget::tab-bar{left: 0;}"));

    auto* rule_tab = new QWidget(tabs);
    auto* rule_lay = new QVBoxLayout(rule_tab);
    auto* radio_row = new QHBoxLayout;
    radio_row->setContentsMargins(0, 0, 0, 0);
    radio_row->setSpacing(1);
    rb_head = new QRadioButton(tr("头部加入内容"), rule_tab);
    rb_tail = new QRadioButton(tr("尾部加入内容"), rule_tab);
    rb_replace = new QRadioButton(tr("替换"), rule_tab);
    group_ = new QButtonGroup(this);
    group_->addButton(rb_head, 0);
    group_->addButton(rb_tail, 1);
    group_->addButton(rb_replace, 2);
    radio_row->addWidget(rb_head);
    radio_row->addWidget(rb_tail);
    radio_row->addWidget(rb_replace);
    radio_row->addStretch();
    rule_lay->addLayout(radio_row);

    pages = new QStackedWidget(rule_tab);
    page_head = new WidgetHeadTail(pages);
    page_tail = new WidgetHeadTail(pages);
    page_replace = new WidgetReplace(pages);
    pages->addWidget(page_head);
    pages->addWidget(page_tail);
    pages->addWidget(page_replace);
    rule_lay->addWidget(pages);
    tabs->addTab(rule_tab, tr("替换规则"));

    regex_test = new WRegexTest(tabs);
    tabs->addTab(regex_test, tr("测试"));
    lay->addWidget(tabs);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(2);
    bar->addStretch();
    btn_ok = new QPushButton(tr("确定"), this);
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(tr("取消"), this);
    bar->addWidget(btn_ok);
    bar->addWidget(btn_cancel);
    lay->addLayout(bar);

    connect(group_, &QButtonGroup::idClicked, this, &DlgReplace::choose_page);
    connect(tabs, &QTabWidget::currentChanged, this, &DlgReplace::on_tab_changed);
    connect(btn_ok, &QPushButton::clicked, this, [this] { done(DLG_OK); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });

    choose_page(0);
}

void DlgReplace::choose_page(int index) {
    if (QAbstractButton* b = group_->button(index))
        b->setChecked(true);
    pages->setCurrentIndex(index);
}

void DlgReplace::data2ctl(const Json& rule) {
    // An absent kind is "AddHead"; a kind present but not one of the three (not even text) chooses nothing,
    // so the dialog opens as for a new rule.
    const Json* kind = js::member(rule, "tp");
    const QString tp = !kind || kind->is_null() ? QStringLiteral("AddHead") : js::to_text(*kind);
    const QString from = js::get_text(rule, "from");
    if (tp == QLatin1String("AddHead")) {
        page_head->edt_text->setPlainText(from);
        choose_page(0);
    } else if (tp == QLatin1String("AddTail")) {
        page_tail->edt_text->setPlainText(from);
        choose_page(1);
    } else if (tp == QLatin1String("ReplaceStr")) {
        page_replace->edt_from->setPlainText(from);
        page_replace->edt_to->setPlainText(js::get_text(rule, "to"));
        choose_page(2);
    }
}

Json DlgReplace::get_data() const {
    if (rb_tail->isChecked())
        return Json{{"tp", "AddTail"}, {"from", js::ss(page_tail->edt_text->toPlainText())}};
    if (rb_replace->isChecked())
        return Json{{"tp", "ReplaceStr"},
                    {"from", js::ss(page_replace->edt_from->toPlainText())},
                    {"to", js::ss(page_replace->edt_to->toPlainText())}};
    return Json{{"tp", "AddHead"}, {"from", js::ss(page_head->edt_text->toPlainText())}};
}

void DlgReplace::on_tab_changed(int index) {
    if (tabs->widget(index) == regex_test)
        regex_test->set_rule(get_data());
}
