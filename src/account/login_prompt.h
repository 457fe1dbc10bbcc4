#pragma once
// What the three login prompts share: one label, one field, a confirm and a cancel button. Confirming an
// empty field does nothing; otherwise the prompt sends the text unchanged to the service and closes.

#include "widgets/ui_consts.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

struct LoginPromptTexts {
    QString title;
    QString label;
    QString field_tip;
    QString confirm;
    QString cancel;
    bool password = false;
};

class DlgLoginPrompt : public QDialog {
    Q_OBJECT
public:
    // `send` delivers the confirmed text to the service; its answer is not read.
    DlgLoginPrompt(const LoginPromptTexts& texts, std::function<bool(const QString&)> send, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgLoginPrompt)

    QString text() const;
    QPushButton* cancel_button() const { return btn_cancel_; }

protected:
    QHBoxLayout* button_bar() const { return bar_; }

private:
    void on_confirm();

    QLineEdit* edt_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
    std::function<bool(const QString&)> send_;
    QHBoxLayout* bar_ = nullptr;
};

// Runs a prompt modally: its text when confirmed (and already sent), nothing otherwise.
std::optional<QString> run_login_prompt(DlgLoginPrompt& dlg);
