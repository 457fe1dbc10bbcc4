#pragma once
// What the three login prompts share: one label, one field, a confirm and a cancel button. Confirming an
// empty field sends nothing and says so in the prompt; otherwise the prompt sends the text unchanged to the
// service and closes. A prompt the service asks for again after refusing what it was sent opens with what
// was typed and says why (see LoginRecall).

#include "account/login_recall.h"
#include "widgets/ui_consts.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

struct LoginPromptTexts {
    QString title;
    QString label;
    QString field_tip;
    QString confirm;
    QString cancel;
    bool password = false;
    LoginStep step = LoginStep::AuthCode;
};

// What a prompt says when the service asked again for what it had just been sent: the panel's own words
// (a phone number without its "+" is named as such), then the service's reason as it logged it.
QString login_refusal_text(LoginStep step, const PromptStart& start);
// What a prompt says when it is confirmed with an empty field.
QString login_empty_text(LoginStep step);

class DlgLoginPrompt : public QDialog {
    Q_OBJECT
public:
    // `send` delivers the confirmed text to the service; its answer is not read.
    DlgLoginPrompt(const LoginPromptTexts& texts, std::function<bool(const QString&)> send, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgLoginPrompt)

    // Fills the field and, after a refusal, shows why (the field's text selected for retyping).
    void open_with(const PromptStart& start);
    QString text() const;
    QPushButton* cancel_button() const { return btn_cancel_; }
    QLineEdit* field() const { return edt_; }
    // The reason line between the field and the buttons; hidden until there is a reason.
    QLabel* refusal_line() const { return refusal_; }

protected:
    QHBoxLayout* button_bar() const { return bar_; }

private:
    void on_confirm();

    LoginStep step_;
    QLineEdit* edt_ = nullptr;
    QLabel* refusal_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
    std::function<bool(const QString&)> send_;
    QHBoxLayout* bar_ = nullptr;
};

// Runs a prompt modally, opened as `start` says: its text when confirmed (and already sent), nothing
// otherwise.
std::optional<QString> run_login_prompt(DlgLoginPrompt& dlg, const PromptStart& start = {});
