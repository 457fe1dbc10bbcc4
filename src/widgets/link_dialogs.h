#pragma once
// Small dialogs that ask for one link; each function returns the text exactly as typed, nothing on cancel.

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

class DlgJoinChat final : public QDialog {
    Q_OBJECT
public:
    explicit DlgJoinChat(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgJoinChat)
    QLineEdit* url_edt = nullptr;
};

class DlgJoinChatMsgUrl final : public QDialog {
    Q_OBJECT
public:
    explicit DlgJoinChatMsgUrl(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgJoinChatMsgUrl)
    QLineEdit* url_edt = nullptr;
    QLabel* lbl = nullptr;
};

std::optional<QString> dlg_join_chat();
std::optional<QString> dlg_join_chat_of_msg_url();
std::optional<QString> dlg_parse_of_msg_url();
std::optional<QString> dlg_url_craw_to();
std::optional<QString> dlg_discuss_slave_url();
