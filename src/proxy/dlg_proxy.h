#pragma once
// Editing one proxy: DlgProxy with a page per kind (http and socks5 share WidgetHttpSocks5, mtp has
// WidgetMtp), and the module functions add_proxy and edit_proxy.

#include "link/json_util.h"

#include <QDialog>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

// Address, port, user name and password of an "http" or "socks5" proxy.
class WidgetHttpSocks5 final : public QWidget {
    Q_OBJECT
public:
    explicit WidgetHttpSocks5(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WidgetHttpSocks5)

    void data2ctl(const Json& record);
    // server, port (a whole number), user_name, password. Call after verify().
    Json get_data() const;
    // The port must be a whole number from 1 to 65535.
    bool verify() const;

    QLineEdit* server_edit() const { return edt_server; }
    QLineEdit* port_edit() const { return edt_port; }
    QLineEdit* user_edit() const { return edt_user; }
    QLineEdit* password_edit() const { return edt_password; }

private:
    QLineEdit* edt_server = nullptr;
    QLineEdit* edt_port = nullptr;
    QLineEdit* edt_user = nullptr;
    QLineEdit* edt_password = nullptr;
};

// Address, port (kept as typed) and secret of an MTProto proxy.
class WidgetMtp final : public QWidget {
    Q_OBJECT
public:
    explicit WidgetMtp(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WidgetMtp)

    void data2ctl(const Json& record);
    // server, port (the text typed), secret.
    Json get_data() const;

    QLineEdit* server_edit() const { return edt_server; }
    QLineEdit* port_edit() const { return edt_port; }
    QLineEdit* secret_edit() const { return edt_secret; }

private:
    QLineEdit* edt_server = nullptr;
    QLineEdit* edt_port = nullptr;
    QLineEdit* edt_secret = nullptr;
};

class DlgProxy final : public QDialog {
    Q_OBJECT
public:
    explicit DlgProxy(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgProxy)

    // Chooses the record's kind and fills that kind's page only.
    void data2ctl(const Json& record);
    // enabled (false), tp, then the fields of the chosen kind.
    Json get_data() const;
    // The chosen kind: "http", "socks5" or "mtp".
    QString kind() const;

    // The kind choices, the stack of pages and each kind's page.
    QRadioButton* http_choice() const { return rb_http; }
    QRadioButton* socks5_choice() const { return rb_socks5; }
    QRadioButton* mtp_choice() const { return rb_mtp; }
    QStackedWidget* pages() const { return stack; }
    WidgetHttpSocks5* http_page() const { return w_http; }
    WidgetHttpSocks5* socks5_page() const { return w_socks5; }
    WidgetMtp* mtp_page() const { return w_mtp; }

private:
    void on_ok();
    void show_kind(const QString& kind);

    QRadioButton* rb_http = nullptr;
    QRadioButton* rb_socks5 = nullptr;
    QRadioButton* rb_mtp = nullptr;
    QStackedWidget* stack = nullptr;
    WidgetHttpSocks5* w_http = nullptr;
    WidgetHttpSocks5* w_socks5 = nullptr;
    WidgetMtp* w_mtp = nullptr;
    // Why "确定" was refused, under the fields.
    QLabel* refusal = nullptr;
};

// Runs an empty DlgProxy: the new record, or nothing on cancel.
std::optional<Json> add_proxy();
// Runs DlgProxy filled from the record: the edited record, or nothing on cancel.
std::optional<Json> edit_proxy(const Json& record);
