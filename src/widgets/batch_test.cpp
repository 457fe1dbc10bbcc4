#include "widgets/batch_test.h"

#include "link/http_req_cr.h"
#include "widgets/dlg_warn.h"
#include "widgets/markdown_log.h"
#include "widgets/msgbox.h"
#include "widgets/regex_test.h"
#include "widgets/ui_consts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

std::optional<BatchTestView> batch_test_view(const svc::JsonResult& answer) {
    if (answer.is_nothing() || (answer.has_value() && answer.value().is_null()))
        return std::nullopt;
    BatchTestView view;
    if (!answer.is_object()) {
        view.result = answer.display_text() + QLatin1Char('\n');
        return view;
    }
    const Json& obj = answer.value();
    const Json* result = js::member(obj, "result");
    QString text = QCoreApplication::translate("batch_test", "没有结果");
    if (result)
        text = result->is_string() ? js::qs(result->get<std::string>()) : js::value_text(*result);
    view.result = text + QLatin1Char('\n');
    for (const auto& step : js::get_array(obj, "step"))
        view.steps << (step.is_string() ? js::qs(step.get<std::string>()) : js::value_text(step));
    return view;
}

DlgReplaceBatchTest::DlgReplaceBatchTest(const QString& body, const Json& rules, QWidget* parent)
    : QDialog(parent), rules_(rules.is_array() ? rules : Json::array()) {
    setWindowTitle(tr("替换规则-批量测试"));
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(sys_icon());

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(tr("需要替换的内容:"), this));
    edt_sample_ = new QPlainTextEdit(this);
    edt_sample_->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    edt_sample_->setMinimumHeight(120);
    edt_sample_->setMaximumHeight(200);
    edt_sample_->setMinimumWidth(800);
    edt_sample_->setToolTip(QCoreApplication::translate("regex_test", TIP_SAMPLE));
    edt_sample_->setPlainText(body);
    lay->addWidget(edt_sample_);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(1, 1, 1, 1);
    bar->setSpacing(1);
    auto* btn_select = new QPushButton(tr("选择替换内容"), this);
    btn_select->setToolTip(tr("从系统中的markdown日志中选择需要替换的内容"));
    auto* btn_clear = new QPushButton(tr("清空替换内容"), this);
    auto* btn_run = new QPushButton(tr("⚡️ 执行替换"), this);
    auto* btn_copy = new QPushButton(tr("复制结果到剪贴板"), this);
    auto* btn_send = new QPushButton(tr("发送测试"), this);
    btn_send->setToolTip(QCoreApplication::translate("regex_test", TIP_SEND_TEST));
    auto* btn_close = new QPushButton(tr("关闭"), this);
    btn_close->setDefault(true);
    bar->addWidget(btn_select);
    bar->addWidget(btn_clear);
    bar->addSpacing(2);
    bar->addWidget(btn_run);
    bar->addWidget(btn_copy);
    bar->addWidget(btn_send);
    bar->addSpacing(5);
    bar->addWidget(btn_close);
    bar->addStretch();
    lay->addLayout(bar);

    auto* tabs = new QTabWidget(this);
    tabs->setStyleSheet(QStringLiteral("QTabWidget::tab-bar{left: 0;}"));
    edt_result_ = new QPlainTextEdit(tabs);
    edt_result_->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    edt_result_->setToolTip(QCoreApplication::translate("regex_test", TIP_RESULT));
    edt_log_ = new QPlainTextEdit(tabs);
    edt_log_->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    edt_log_->setMinimumHeight(50);
    tabs->addTab(edt_result_, tr("替换后的结果:"));
    tabs->addTab(edt_log_, tr("单步执行日志"));
    lay->addWidget(tabs);
    // The sample box alone is 800 px wide: let the window grow by the layout's margins around it.
    setMinimumSize(QSize(800, 600).expandedTo(lay->minimumSize()));

    connect(btn_select, &QPushButton::clicked, this, &DlgReplaceBatchTest::on_select_sample);
    connect(btn_clear, &QPushButton::clicked, this, &DlgReplaceBatchTest::on_clear_sample);
    connect(btn_run, &QPushButton::clicked, this, &DlgReplaceBatchTest::on_run);
    connect(btn_copy, &QPushButton::clicked, this, &DlgReplaceBatchTest::on_copy_result);
    connect(btn_send, &QPushButton::clicked, this, &DlgReplaceBatchTest::on_send_test);
    connect(btn_close, &QPushButton::clicked, this, [this] { done(DLG_OK); });
}

void DlgReplaceBatchTest::on_select_sample() {
    if (auto text = dlg_markdown_log())
        edt_sample_->setPlainText(*text);
}

void DlgReplaceBatchTest::on_clear_sample() {
    edt_sample_->clear();
}

void DlgReplaceBatchTest::on_run() {
    const auto view = batch_test_view(svc::http_test_replace_batch(edt_sample_->toPlainText(), rules_));
    if (!view)
        return;
    edt_result_->clear();
    edt_result_->insertPlainText(view->result);
    edt_log_->clear();
    for (const QString& step : view->steps)
        edt_log_->appendPlainText(step + QLatin1Char('\n'));
}

void DlgReplaceBatchTest::on_copy_result() {
    to_clipboard(edt_result_->toPlainText());
}

void DlgReplaceBatchTest::on_send_test() {
    const QString body = edt_result_->toPlainText();
    if (body.isEmpty()) {
        msgbox::information(this, tr("警告"), tr("  还没有替换的结果，无法发送 "));
        return;
    }
    const auto answer = send_test_message(body);
    if (!answer)
        return;
    edt_log_->clear();
    edt_log_->insertPlainText(answer->text + QLatin1Char('\n') + body + QLatin1Char('\n'));
}
