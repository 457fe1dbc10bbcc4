#include "link/ws_wrapper.h"

#include "link/json_util.h"
#include "link/simd_json.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <iterator>
#include <utility>

namespace {

// Calls `take` with each text element of the frame's array, in order; nothing for a frame that is not a
// JSON array.
template <class Take> void for_each_text(const QString& frame, Take&& take) {
    const std::string utf8 = frame.toStdString();
    if (js::simd_for_each_text(utf8, take))
        return;
    auto parsed = js::parse(utf8);
    if (!parsed || !parsed->is_array())
        return;
    for (const auto& e : *parsed) {
        // The service sends texts only; anything else in the array is skipped.
        if (e.is_string())
            take(e.get_ref<const std::string&>());
    }
}

} // namespace

QStringList split_frame(const QString& frame) {
    QStringList out;
    for_each_text(frame, [&out](std::string_view text) {
        out.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    });
    return out;
}

std::vector<Json> parse_frame(const QString& frame) {
    std::vector<Json> out;
    for_each_text(frame, [&out](std::string_view text) {
        auto msg = js::parse_fast(text);
        if (msg && msg->is_object())
            out.push_back(std::move(*msg));
    });
    return out;
}

bool PushInbox::put(std::vector<Json>&& msgs) {
    if (msgs.empty())
        return false;
    std::vector<Json> spent; // freed after the lock is released
    std::lock_guard<std::mutex> lock(mutex_);
    spent.swap(spent_);
    if (items_.empty())
        items_ = std::move(msgs);
    else
        items_.insert(items_.end(), std::make_move_iterator(msgs.begin()), std::make_move_iterator(msgs.end()));
    if (told_)
        return false;
    told_ = true;
    return true;
}

void PushInbox::give_back(std::vector<Json>&& spent) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spent_.empty())
        spent_.swap(spent);
}

std::vector<Json> PushInbox::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    told_ = false;
    return std::exchange(items_, {});
}

WSWrapper::WSWrapper(QObject* parent) : QObject(parent) {}

WSWrapper::~WSWrapper() = default;

void WSWrapper::run() {
    // Timers and sockets are made here, on the worker thread, not in the constructor.
    ping_timer_ = new QTimer(this);
    ping_timer_->setInterval(timing_.ping_ms);
    connect(ping_timer_, &QTimer::timeout, this, [this] {
        if (ws_)
            ws_->ping();
    });
    retry_timer_ = new QTimer(this);
    retry_timer_->setSingleShot(true);
    connect(retry_timer_, &QTimer::timeout, this, &WSWrapper::launch);
    open_timer_ = new QTimer(this);
    open_timer_->setSingleShot(true);
    // Qt 6.4 has no handshake time-out: a peer that accepts TCP and never answers is given up here.
    connect(open_timer_, &QTimer::timeout, this, [this] {
        if (ws_ && ws_->state() != QAbstractSocket::ConnectedState)
            ws_->abort();
    });
    if (stop_.load()) {
        do_stop();
        return;
    }
    launch();
}

void WSWrapper::launch() {
    if (stop_.load())
        return;
    drop_socket();
    auto* ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    ws_ = ws;
    connect(ws, &QWebSocket::connected, this, &WSWrapper::on_open);
    connect(ws, &QWebSocket::textMessageReceived, this, &WSWrapper::on_message);
    connect(ws, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray& data) { on_message(QString::fromUtf8(data)); });
    connect(ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, &WSWrapper::on_error);
    connect(ws, &QWebSocket::disconnected, this, &WSWrapper::on_close);
    open_timer_->start(timing_.open_timeout_ms);
    ws->open(url_);
}

void WSWrapper::drop_socket() {
    if (!ws_)
        return;
    QWebSocket* old = ws_;
    ws_ = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

void WSWrapper::on_open() {
    open_timer_->stop();
    ping_timer_->start();
    Q_EMIT out_bo_connected(true);
}

void WSWrapper::on_message(const QString& frame) {
    // Parsed here, once, so that the GUI thread only routes.
    if (inbox_->put(parse_frame(frame)))
        Q_EMIT out_app_msgs_ready();
}

void WSWrapper::on_error(QAbstractSocket::SocketError) {
    Q_EMIT out_bo_connected(false);
    // A refused connect reports both disconnected and error: one single-shot timer makes one retry.
    if (!stop_.load())
        retry_timer_->start(timing_.retry_ms);
}

void WSWrapper::on_close() {
    ping_timer_->stop();
    Q_EMIT out_bo_connected(false);
    if (!stop_.load())
        retry_timer_->start(timing_.retry_ms);
}

void WSWrapper::request_stop() {
    stop_.store(true);
    QMetaObject::invokeMethod(
        this, [this] { do_stop(); }, Qt::QueuedConnection);
}

void WSWrapper::do_stop() {
    if (retry_timer_)
        retry_timer_->stop();
    if (ping_timer_)
        ping_timer_->stop();
    if (open_timer_)
        open_timer_->stop();
    drop_socket();
    // End the worker thread's event loop; never the GUI thread's (tests may run the worker there).
    QThread* t = thread();
    if (t && QCoreApplication::instance() && t != QCoreApplication::instance()->thread())
        t->quit();
}
