#pragma once
// The push channel's worker: keeps one WebSocket connection to the service, reconnecting by itself,
// parses what arrives and hands it, and every change of the connection state, to the GUI thread.

#include "link/json_util.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class QTimer;
class QWebSocket;

// Where the worker leaves parsed messages for the GUI thread. The worker adds each frame's messages;
// the GUI thread takes all that gathered since it last looked, so that a flood costs one queued call per
// hand-over, not one per message. Thread-safe.
class PushInbox final {
public:
    PushInbox() = default;
    Q_DISABLE_COPY_MOVE(PushInbox)

    // Adds messages in order; true when the taker has to be told (nothing was waiting for it before).
    bool put(std::vector<Json>&& msgs);
    // Everything gathered so far, oldest first; the next put() tells the taker again.
    std::vector<Json> take();
    // Messages the taker has handled, handed back so that the worker, whose allocator made them, frees
    // them with its next put(): freeing them on another thread is what a flood would cost the taker most.
    // At most one lot waits; while one does, the taker frees the next lot itself.
    void give_back(std::vector<Json>&& spent);

private:
    std::mutex mutex_;
    std::vector<Json> items_;
    std::vector<Json> spent_;
    bool told_ = false;
};

class WSWrapper final : public QObject {
    Q_OBJECT
public:
    explicit WSWrapper(QObject* parent = nullptr);
    ~WSWrapper() override;
    Q_DISABLE_COPY_MOVE(WSWrapper)

    static constexpr int kRetryMs = 1000;
    static constexpr int kPingMs = 5000;
    static constexpr int kOpenTimeoutMs = 3000;
    // How long the worker waits before a new attempt, between pings, and for a connection to open.
    struct Timing {
        int retry_ms = kRetryMs;
        int ping_ms = kPingMs;
        int open_timeout_ms = kOpenTimeoutMs;
    };

    static QUrl default_url() { return QUrl(QStringLiteral("ws://127.0.0.1:3333/ws")); }
    // Set before the thread starts (tests point it at another port and shorten the waits).
    void set_url(const QUrl& url) { url_ = url; }
    void set_timing(const Timing& timing) { timing_ = timing; }
    const Timing& timing() const { return timing_; }
    // Thread-safe: closes the current connection and ends the loop; the worker's thread then quits.
    void request_stop();
    bool stop_requested() const { return stop_.load(); }
    // The messages received; out_app_msgs_ready says when to look. Shared, so that it outlives the worker.
    std::shared_ptr<PushInbox> inbox() const { return inbox_; }

public Q_SLOTS:
    // The worker loop; connected to the thread's started signal, runs on the worker thread.
    void run();

Q_SIGNALS:
    // New messages wait in the inbox (not emitted again until they have been taken).
    void out_app_msgs_ready();
    // The link came up (once per connection) or an attempt failed or the link went down (each time).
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
    Timing timing_;
    std::atomic<bool> stop_{false};
    std::shared_ptr<PushInbox> inbox_ = std::make_shared<PushInbox>();
    QPointer<QWebSocket> ws_;
    QTimer* ping_timer_ = nullptr;
    QTimer* retry_timer_ = nullptr;
    QTimer* open_timer_ = nullptr;
};

// Splits one frame into its messages: the string elements of a JSON array, in order.
// A frame that is not JSON or not an array gives no message.
QStringList split_frame(const QString& frame);
// The messages of one frame parsed: each string element of the array that holds a JSON object, in order.
// Anything else (a frame that is no array, elements that are no text, texts that are no object) is left
// out: no bus would take it.
std::vector<Json> parse_frame(const QString& frame);
