#include "link/ws_wrapper.h"

#include "link/json_util.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

QStringList split_frame(const QString& frame) {
    QStringList out;
    auto parsed = js::parse(frame.toStdString());
    if (!parsed || !parsed->is_array())
        return out;
    out.reserve(static_cast<qsizetype>(parsed->size()));
    for (const auto& e : *parsed) {
        // The service sends texts only; anything else in the array is skipped.
        if (e.is_string())
            out.push_back(QString::fromStdString(e.get_ref<const std::string&>()));
    }
    return out;
}

WSWrapper::WSWrapper(QObject* parent) : QObject(parent) {}

WSWrapper::~WSWrapper() = default;

void WSWrapper::run() {
    // Timers and sockets are made here, on the worker thread, not in the constructor.
    ping_timer_ = new QTimer(this);
    ping_timer_->setInterval(kPingMs);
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
    open_timer_->start(kOpenTimeoutMs);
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
    Q_EMIT out_bo_connected(true);
    const QStringList msgs = split_frame(frame);
    for (const QString& m : msgs)
        Q_EMIT out_app_msg(m);
}

void WSWrapper::on_error(QAbstractSocket::SocketError) {
    Q_EMIT out_bo_connected(false);
    // A refused connect reports both disconnected and error: one single-shot timer makes one retry.
    if (!stop_.load())
        retry_timer_->start(kRetryMs);
}

void WSWrapper::on_close() {
    ping_timer_->stop();
    Q_EMIT out_bo_connected(false);
    if (!stop_.load())
        retry_timer_->start(kRetryMs);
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
