#pragma once
// The push channel's worker: keeps one WebSocket connection to the service, reconnecting by itself,
// and hands every message and every change of the connection state to the GUI thread.

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <atomic>

class QTimer;
class QWebSocket;

class WSWrapper final : public QObject {
    Q_OBJECT
public:
    explicit WSWrapper(QObject* parent = nullptr);
    ~WSWrapper() override;
    Q_DISABLE_COPY_MOVE(WSWrapper)

    static QUrl default_url() { return QUrl(QStringLiteral("ws://127.0.0.1:3333/ws")); }
    // Set before the thread starts (tests point it at another port).
    void set_url(const QUrl& url) { url_ = url; }
    // Thread-safe: closes the current connection and ends the loop; the worker's thread then quits.
    void request_stop();
    bool stop_requested() const { return stop_.load(); }

    static constexpr int kRetryMs = 1000;
    static constexpr int kPingMs = 5000;
    static constexpr int kOpenTimeoutMs = 3000;

public Q_SLOTS:
    // The worker loop; connected to the thread's started signal, runs on the worker thread.
    void run();

Q_SIGNALS:
    void out_app_msg(const QString& msg);
    void out_bo_connected(bool connected);

private:
    void launch();
    void on_open();
    void on_message(const QString& frame);
    void on_error(QAbstractSocket::SocketError err);
    void on_close();
    void do_stop();
    void drop_socket();

    QUrl url_ = default_url();
    std::atomic<bool> stop_{false};
    QPointer<QWebSocket> ws_;
    QTimer* ping_timer_ = nullptr;
    QTimer* retry_timer_ = nullptr;
    QTimer* open_timer_ = nullptr;
};

// Splits one frame into its messages: the string elements of a JSON array, in order.
// A frame that is not JSON or not an array gives no message.
QStringList split_frame(const QString& frame);
