#pragma once
// The editor of one URL button: a title and a link, neither empty.

#include "link/json_util.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class DlgButton final : public QDialog {
    Q_OBJECT
public:
    explicit DlgButton(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgButton)

    void data2ctl(const Json& button);
    // {title, url} as typed.
    Json get_data() const;

    QLineEdit* title_edit() const { return edt_title_; }
    QLineEdit* url_edit() const { return edt_url_; }
    QPushButton* ok_button() const { return btn_ok_; }
    QPushButton* cancel_button() const { return btn_cancel_; }
    // Why "确定" was refused, under the fields.
    QLabel* refusal_line() const { return refusal_; }

private:
    void on_ok();
    QLineEdit* edt_title_ = nullptr;
    QLineEdit* edt_url_ = nullptr;
    QPushButton* btn_ok_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
    QLabel* refusal_ = nullptr;
};

// A new button, or nothing when cancelled.
std::optional<Json> add_button();
// The edited button, or nothing when cancelled or when `button` is null.
std::optional<Json> edit_button(const Json& button);
