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

    QLineEdit* edt_title = nullptr;
    QLineEdit* edt_url = nullptr;
    QPushButton* btn_ok = nullptr;
    QPushButton* btn_cancel = nullptr;
    // Why "确定" was refused, under the fields.
    QLabel* refusal = nullptr;

private:
    void on_ok();
};

// A new button, or nothing when cancelled.
std::optional<Json> add_button();
// The edited button, or nothing when cancelled or when `button` is null.
std::optional<Json> edit_button(const Json& button);
