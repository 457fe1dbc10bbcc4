#include "widgets/regex_test.h"

#include "link/http_req_cr.h"
#include "widgets/dlg_warn.h"
#include "widgets/markdown_log.h"
#include "widgets/msgbox.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const char* const TIP_SAMPLE = QT_TRANSLATE_NOOP("regex_test", "这是需要替换的内容，可以从系统的markdown日志中选择");
const char* const TIP_RESULT =
    QT_TRANSLATE_NOOP("regex_test", "这是需要替换后的内容，可以从发送到某一个群(频道/机器人/联系人)中进行测试");
const char* const TIP_SEND_TEST =
    QT_TRANSLATE_NOOP("regex_test", "把替换后的结果发送到一个群(频道/机器人/联系人)中，查看实际效果；\n"
                                    "请不要频繁发送，以免被Telegram封号");

std::optional<QString> local_rule_result(const QString& tp, const QString& from, const QString& sample) {
    if (tp == QLatin1String("AddTail"))
        return sample + from;
    if (tp == QLatin1String("AddHead"))
        return from + sample;
    return std::nullopt;
}

std::optional<svc::TextResult> send_test_message(const QString& body) {
    const auto chosen = sel_chats(true);
    if (!chosen || !chosen->is_array() || chosen->empty())
        return std::nullopt;
    const auto pair = js::chat_pair(chosen->front());
    if (!pair)
        return std::nullopt;
    return svc::http_send_message(pair->id, body);
}

namespace {
QPlainTextEdit* make_box(QWidget* parent, int min_height, const QString& tip = {}) {
    auto* box = new QPlainTextEdit(parent);
    box->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    box->setMinimumHeight(min_height);
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}
} // namespace

WRegexTest::WRegexTest(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(700);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(tr("需要替换的内容:"), this));
    edt_sample_ = make_box(this, 180, QCoreApplication::translate("regex_test", TIP_SAMPLE));
    lay->addWidget(edt_sample_);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(1);
    auto* btn_select = new QPushButton(tr("选择替换内容"), this);
    btn_select->setToolTip(tr("从系统的markdown日志中选择需要替换的内容；\n"
                              "markdown日志由【TDlib全局设置】页的【💡 消息链接markdown】按钮获取"));
    auto* btn_clear = new QPushButton(tr("清空替换内容"), this);
    auto* btn_run = new QPushButton(tr("⚡️ 执行替换"), this);
    auto* btn_copy = new QPushButton(tr("复制结果到剪贴板"), this);
    auto* btn_send = new QPushButton(tr("发送测试"), this);
    btn_send->setToolTip(QCoreApplication::translate("regex_test", TIP_SEND_TEST));
    bar->addWidget(btn_select);
    bar->addWidget(btn_clear);
    bar->addSpacing(2);
    bar->addWidget(btn_run);
    bar->addWidget(btn_copy);
    bar->addWidget(btn_send);
    bar->addStretch();
    lay->addLayout(bar);

    lay->addWidget(new QLabel(tr("替换后的结果:"), this));
    edt_result_ = make_box(this, 180, QCoreApplication::translate("regex_test", TIP_RESULT));
    lay->addWidget(edt_result_);
    lay->addWidget(new QLabel(tr("执行日志:"), this));
    edt_log_ = make_box(this, 50);
    lay->addWidget(edt_log_);

    connect(btn_select, &QPushButton::clicked, this, &WRegexTest::on_select_sample);
    connect(btn_clear, &QPushButton::clicked, this, &WRegexTest::on_clear_sample);
    connect(btn_run, &QPushButton::clicked, this, &WRegexTest::on_run);
    connect(btn_copy, &QPushButton::clicked, this, &WRegexTest::on_copy_result);
    connect(btn_send, &QPushButton::clicked, this, &WRegexTest::on_send_test);
}

void WRegexTest::set_rule(const Json& rule) {
    tp_ = js::get_text(rule, "tp");
    from_ = js::get_text(rule, "from");
    to_ = js::get_text(rule, "to");
}

void WRegexTest::on_select_sample() {
    if (auto text = dlg_markdown_log())
        edt_sample_->setPlainText(*text);
}

void WRegexTest::on_clear_sample() {
    edt_sample_->clear();
}

void WRegexTest::on_run() {
    const QString sample = edt_sample_->toPlainText();
    if (sample.isEmpty() || from_.isEmpty()) {
        msgbox::warning(this, tr("提示"), tr("无法继续，替换的内容为空或替换表达式为空"));
        return;
    }
    QString result;
    if (auto local = local_rule_result(tp_, from_, sample))
        result = *local;
    else
        result = svc::http_test_regex_replace(sample, from_, to_).text;
    edt_result_->clear();
    edt_result_->insertPlainText(result + QLatin1Char('\n'));
    edt_log_->clear();
    edt_log_->insertPlainText(tr("操行成功\n"));
}

void WRegexTest::on_copy_result() {
    to_clipboard(edt_result_->toPlainText());
}

void WRegexTest::on_send_test() {
    const QString body = edt_result_->toPlainText();
    if (body.isEmpty()) {
        edt_log_->appendPlainText(tr("还没有替换的结果，无法发送"));
        return;
    }
    const auto answer = send_test_message(body);
    if (!answer)
        return;
    edt_log_->clear();
    edt_log_->insertPlainText(answer->text + QLatin1Char('\n') + body + QLatin1Char('\n'));
}
