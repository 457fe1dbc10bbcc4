#pragma once
// The single-rule test panel of the rule editor, and what the rule tests share.

#include "link/http_req.h"
#include "link/json_util.h"

#include <QWidget>
#include <optional>

class QPlainTextEdit;

// The outcome of an "AddHead"/"AddTail" rule on a sample, computed here; nothing for the kinds the service applies.
std::optional<QString> local_rule_result(const QString& tp, const QString& from, const QString& sample);

// "发送测试": lets the user pick one chat and sends the text there; nothing when no chat was chosen.
std::optional<svc::TextResult> send_test_message(const QString& body);

// Tooltip texts shared with the batch test: source texts of the "regex_test" context.
extern const char* const TIP_SAMPLE;
extern const char* const TIP_RESULT;
extern const char* const TIP_SEND_TEST;

class WRegexTest final : public QWidget {
    Q_OBJECT
public:
    explicit WRegexTest(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRegexTest)

    // The rule to test: tp, from and to (absent texts as "").
    void set_rule(const Json& rule);
    QString rule_tp() const { return tp_; }
    QString rule_from() const { return from_; }
    QString rule_to() const { return to_; }

    void on_select_sample();
    void on_clear_sample();
    void on_run();
    void on_copy_result();
    void on_send_test();

    // The sample ("需要替换的内容"), the result and the log boxes.
    QPlainTextEdit* sample_box() const { return edt_sample_; }
    QPlainTextEdit* result_box() const { return edt_result_; }
    QPlainTextEdit* log_box() const { return edt_log_; }

private:
    QPlainTextEdit* edt_sample_ = nullptr;
    QPlainTextEdit* edt_result_ = nullptr;
    QPlainTextEdit* edt_log_ = nullptr;
    QString tp_ = QStringLiteral("ReplaceStr");
    QString from_;
    QString to_;
};
