#pragma once
// The batch test of a whole rule list.

#include "link/http_req.h"
#include "link/json_util.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QPlainTextEdit;

// What the boxes show after a TestReplaceBatch answer: nothing for a null answer (nothing changes).
struct BatchTestView {
    QString result;    // the result box's whole text
    QStringList steps; // the log's paragraphs, each followed by an empty line
};
std::optional<BatchTestView> batch_test_view(const svc::JsonResult& answer);

class DlgReplaceBatchTest final : public QDialog {
    Q_OBJECT
public:
    DlgReplaceBatchTest(const QString& body, const Json& rules, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgReplaceBatchTest)

    void on_select_sample();
    void on_clear_sample();
    void on_run();
    void on_copy_result();
    void on_send_test();

    // The sample ("需要替换的内容"), the result and the step log boxes.
    QPlainTextEdit* sample_box() const { return edt_sample_; }
    QPlainTextEdit* result_box() const { return edt_result_; }
    QPlainTextEdit* log_box() const { return edt_log_; }

private:
    QPlainTextEdit* edt_sample_ = nullptr;
    QPlainTextEdit* edt_result_ = nullptr;
    QPlainTextEdit* edt_log_ = nullptr;
    Json rules_;
};
