#pragma once
// The link dialogs of the manual discussion synchronisation.

#include "link/json_util.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

// With `with_reply` the dialog asks for the source link, the source reply link and the target link;
// without it only for the source and target links.
class DlgManualDiscussStep : public QDialog {
    Q_OBJECT
public:
    explicit DlgManualDiscussStep(QWidget* parent = nullptr, bool with_reply = true);
    Q_DISABLE_COPY_MOVE(DlgManualDiscussStep)

    // [source link, target link, reply link (empty without the reply field)].
    Json get_data() const;

    QLineEdit* source_edit() const { return src_edt_; }
    QLineEdit* reply_edit() const { return reply_edt_; } // nullptr without the reply field
    QLineEdit* target_edit() const { return dst_edt_; }
    QLabel* refusal_line() const { return refusal_; }

private:
    QLineEdit* src_edt_ = nullptr;
    QLineEdit* reply_edt_ = nullptr; // nullptr without the reply field
    QLineEdit* dst_edt_ = nullptr;
    // Why "确定" was refused, under the fields.
    QLabel* refusal_ = nullptr;
};

class DlgManualDiscuss final : public DlgManualDiscussStep {
    Q_OBJECT
public:
    explicit DlgManualDiscuss(const QString& from_url, QWidget* parent = nullptr);
};

std::optional<Json> dlg_manual_discuss_step();
std::optional<Json> dlg_manual_discuss_from_url(const QString& from_url);
