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
void add_markdown_button(QWidget* parent, QVBoxLayout* lay, QPlainTextEdit* box) {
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
}

} // namespace

WidgetHeadTail::WidgetHeadTail(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(2);
    edt_text_ = make_box(this, QCoreApplication::translate("dlg_replace", RESULT_HINT));
    lay->addWidget(edt_text_);
    add_markdown_button(this, lay, edt_text_);
    lay->addStretch();
}

WidgetReplace::WidgetReplace(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(2);
    lay->addWidget(new QLabel(tr("把以下内容"), this));
    edt_from_ = make_box(this, QCoreApplication::translate("dlg_replace", WILDCARD_HINT));
    lay->addWidget(edt_from_);
    add_markdown_button(this, lay, edt_from_);
    lay->addWidget(new QLabel(tr("替换为以下内容"), this));
    edt_to_ = make_box(this, QCoreApplication::translate("dlg_replace", RESULT_HINT));
    lay->addWidget(edt_to_);
    add_markdown_button(this, lay, edt_to_);
}

QString WidgetHeadTail::text() const {
    return edt_text_->toPlainText();
}

void WidgetHeadTail::set_text(const QString& text) {
    edt_text_->setPlainText(text);
}

QString WidgetReplace::from_text() const {
    return edt_from_->toPlainText();
}

void WidgetReplace::set_from_text(const QString& text) {
    edt_from_->setPlainText(text);
}

QString WidgetReplace::to_text() const {
    return edt_to_->toPlainText();
}

void WidgetReplace::set_to_text(const QString& text) {
    edt_to_->setPlainText(text);
}

DlgReplace::DlgReplace(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("替换规则编辑"));
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(sys_icon());
    setMinimumWidth(800);

    auto* lay = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setStyleSheet(QStringLiteral("QTabWidget::tab-bar{left: 0;}"));

    auto* rule_tab = new QWidget(tabs_);
    auto* rule_lay = new QVBoxLayout(rule_tab);
    auto* radio_row = new QHBoxLayout;
    radio_row->setContentsMargins(0, 0, 0, 0);
    radio_row->setSpacing(1);
    rb_head_ = new QRadioButton(tr("头部加入内容"), rule_tab);
    rb_tail_ = new QRadioButton(tr("尾部加入内容"), rule_tab);
    rb_replace_ = new QRadioButton(tr("替换"), rule_tab);
    group_ = new QButtonGroup(this);
    group_->addButton(rb_head_, 0);
    group_->addButton(rb_tail_, 1);
    group_->addButton(rb_replace_, 2);
    radio_row->addWidget(rb_head_);
    radio_row->addWidget(rb_tail_);
    radio_row->addWidget(rb_replace_);
    radio_row->addStretch();
    rule_lay->addLayout(radio_row);

    pages_ = new QStackedWidget(rule_tab);
    page_head_ = new WidgetHeadTail(pages_);
    page_tail_ = new WidgetHeadTail(pages_);
    page_replace_ = new WidgetReplace(pages_);
    pages_->addWidget(page_head_);
    pages_->addWidget(page_tail_);
    pages_->addWidget(page_replace_);
    rule_lay->addWidget(pages_);
    tabs_->addTab(rule_tab, tr("替换规则"));

    regex_test_ = new WRegexTest(tabs_);
    tabs_->addTab(regex_test_, tr("测试"));
    lay->addWidget(tabs_);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(2);
    bar->addStretch();
    auto* btn_ok = new QPushButton(tr("确定"), this);
    btn_ok->setDefault(true);
    auto* btn_cancel = new QPushButton(tr("取消"), this);
    bar->addWidget(btn_ok);
    bar->addWidget(btn_cancel);
    lay->addLayout(bar);

    connect(group_, &QButtonGroup::idClicked, this, &DlgReplace::choose_page);
    connect(tabs_, &QTabWidget::currentChanged, this, &DlgReplace::on_tab_changed);
    connect(btn_ok, &QPushButton::clicked, this, [this] { done(DLG_OK); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });

    choose_page(0);
}

void DlgReplace::choose_page(int index) {
    if (QAbstractButton* b = group_->button(index))
        b->setChecked(true);
    pages_->setCurrentIndex(index);
}

int DlgReplace::current_page() const {
    return pages_->currentIndex();
}

void DlgReplace::data2ctl(const Json& rule) {
    // An absent kind is "AddHead"; a kind present but not one of the three (not even text) chooses nothing,
    // so the dialog opens as for a new rule.
    const Json* kind = js::member(rule, "tp");
    const QString tp = !kind || kind->is_null() ? QStringLiteral("AddHead") : js::to_text(*kind);
    const QString from = js::get_text(rule, "from");
    if (tp == QLatin1String("AddHead")) {
        page_head_->set_text(from);
        choose_page(0);
    } else if (tp == QLatin1String("AddTail")) {
        page_tail_->set_text(from);
        choose_page(1);
    } else if (tp == QLatin1String("ReplaceStr")) {
        page_replace_->set_from_text(from);
        page_replace_->set_to_text(js::get_text(rule, "to"));
        choose_page(2);
    }
}

Json DlgReplace::get_data() const {
    if (rb_tail_->isChecked())
        return Json{{"tp", "AddTail"}, {"from", js::ss(page_tail_->text())}};
    if (rb_replace_->isChecked())
        return Json{{"tp", "ReplaceStr"},
                    {"from", js::ss(page_replace_->from_text())},
                    {"to", js::ss(page_replace_->to_text())}};
    return Json{{"tp", "AddHead"}, {"from", js::ss(page_head_->text())}};
}

void DlgReplace::on_tab_changed(int index) {
    if (tabs_->widget(index) == regex_test_)
        regex_test_->set_rule(get_data());
}
