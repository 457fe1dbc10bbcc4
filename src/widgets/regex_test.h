#pragma once
// The single-rule test panel of the rule editor, and what the rule tests share.

#include "link/http_req.h"
#include "link/json_util.h"

#include <QWidget>
#include <optional>

class QPlainTextEdit;
class QPushButton;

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

    QPlainTextEdit* edt_sample = nullptr;
    QPlainTextEdit* edt_result = nullptr;
    QPlainTextEdit* edt_log = nullptr;
    QPushButton* btn_select = nullptr;
    QPushButton* btn_clear = nullptr;
    QPushButton* btn_run = nullptr;
    QPushButton* btn_copy = nullptr;
    QPushButton* btn_send = nullptr;

private:
    QString tp_ = QStringLiteral("ReplaceStr");
    QString from_;
    QString to_;
};
