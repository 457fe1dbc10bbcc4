#pragma once
// Small dialogs that ask for one link; each function returns the text exactly as typed, nothing on cancel.

#include <QDialog>
#include <QString>
#include <initializer_list>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The layout every one-field dialog of the panel shares: application-modal, the program's icon, the label,
// the field and a button bar (margins 2, spacing 2) holding `buttons` left to right. Returns the bar.
QHBoxLayout* lay_out_one_field_dialog(QDialog* dlg, QLabel* lbl, QLineEdit* edt,
                                      std::initializer_list<QPushButton*> buttons);

class DlgJoinChat final : public QDialog {
    Q_OBJECT
public:
    explicit DlgJoinChat(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgJoinChat)
    // The link as typed.
    QString link() const;

private:
    void on_ok();

    QLineEdit* url_edt_ = nullptr;
};

class DlgJoinChatMsgUrl final : public QDialog {
    Q_OBJECT
public:
    explicit DlgJoinChatMsgUrl(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgJoinChatMsgUrl)
    // The label above the field (plain text), and the link as typed.
    void set_prompt(const QString& text);
    QString link() const;

private:
    void on_ok();

    QLineEdit* url_edt_ = nullptr;
    QLabel* lbl_ = nullptr;
};

std::optional<QString> dlg_join_chat();
std::optional<QString> dlg_join_chat_of_msg_url();
std::optional<QString> dlg_parse_of_msg_url();
std::optional<QString> dlg_url_craw_to();
std::optional<QString> dlg_discuss_slave_url();
