#include "transport.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <cmath>

namespace {

// Waits while the event loop keeps serving other clients and pushes. The socket being answered stays
// alive meanwhile because the HTTP server does not drop a connection while its handler runs.
void wait_ms(int ms) {
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QByteArray decimal(int n) {
    return QByteArray::number(n);
}

} // namespace

Transport::Transport(const StandinOptions& opts, QObject* parent)
    : QObject(parent), opts_(opts), http_(std::make_unique<QHttpServer>()),
      ws_(std::make_unique<QWebSocketServer>(QStringLiteral("tovrik-standin"), QWebSocketServer::NonSecureMode)) {
    push_timer_.setSingleShot(true);
    push_timer_.setInterval(0);
    connect(&push_timer_, &QTimer::timeout, this, &Transport::flush_pushes);
    connect(&flood_timer_, &QTimer::timeout, this, &Transport::flood_tick);
    connect(ws_.get(), &QWebSocketServer::newConnection, this, &Transport::on_new_ws);
    add_routes();
    if (opts_.test_routes)
        add_test_routes();
}

Transport::~Transport() {
    for (QWebSocket* c : std::as_const(clients_)) {
        c->disconnect(this);
        c->abort();
        delete c;
    }
    clients_.clear();
}

bool Transport::listen(QString* error) {
    http_port_ = http_->listen(QHostAddress::LocalHost, static_cast<quint16>(opts_.http_port));
    if (http_port_ == 0) {
        *error = QStringLiteral("cannot listen for HTTP on 127.0.0.1:%1").arg(opts_.http_port);
        return false;
    }
    if (!ws_->listen(QHostAddress::LocalHost, static_cast<quint16>(opts_.ws_port))) {
        *error = QStringLiteral("cannot listen for WebSocket on 127.0.0.1:%1: %2")
                     .arg(opts_.ws_port)
                     .arg(ws_->errorString());
        return false;
    }
    ws_port_ = ws_->serverPort();
    return true;
}

void Transport::answer(QHttpServerResponder& responder, const Reply& r) {
    responder.write(r.body, r.content_type.constData(), static_cast<QHttpServerResponder::StatusCode>(r.status));
}

void Transport::answer_canned(QHttpServerResponder& responder, std::deque<Canned>& queue) {
    const Canned c = queue.front();
    if (--queue.front().count <= 0)
        queue.pop_front();
    wait_ms(c.delay_ms);
    Reply r;
    r.status = c.status;
    r.body = c.body;
    r.content_type = c.content_type;
    answer(responder, r);
}

void Transport::add_routes() {
    http_->route(QStringLiteral("/ping"), QHttpServerRequest::Method::Get,
                 [this](QHttpServerResponder&& responder) { on_ping(std::move(responder)); });
    http_->route(
        QStringLiteral("/req"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest& req, QHttpServerResponder&& responder) { on_req(req, std::move(responder)); });
}

void Transport::on_ping(QHttpServerResponder&& responder) {
    if (!next_pings_.empty()) {
        answer_canned(responder, next_pings_);
        return;
    }
    if (pings_failed_ < opts_.fail_pings) {
        ++pings_failed_;
        answer(responder, Reply::text("starting", 503));
        return;
    }
    answer(responder, Reply::text("pong"));
}

void Transport::on_req(const QHttpServerRequest& req, QHttpServerResponder&& responder) {
    const QByteArray body = req.body();
    if (opts_.test_routes) {
        if (auto parsed = sj::parse(body))
            journal_.push_back(std::move(*parsed));
        else
            journal_.push_back(QString::fromUtf8(body).toStdString());
    }
    if (!next_answers_.empty()) {
        answer_canned(responder, next_answers_);
        return;
    }
    auto env = parse_envelope(body);
    if (auto* why = std::get_if<std::string>(&env)) {
        answer(responder, Reply::bad(*why));
        return;
    }
    if (!handler_) {
        answer(responder, Reply::bad("no handler"));
        return;
    }
    Reply r;
    try {
        r = handler_(std::get<Envelope>(env));
    } catch (const std::exception& e) {
        // A fault of ours must not take the service down; the client learns of it.
        r = Reply::text(std::string("internal error: ") + e.what(), 500);
    }
    answer(responder, r);
}

bool Transport::parse_canned(const QByteArray& body, Canned* out, std::string* error) {
    const auto j = sj::parse(body);
    if (!j || !j->is_object()) {
        *error = "expected a JSON object";
        return false;
    }
    Canned c;
    c.status = static_cast<int>(sj::get_int(*j, "status", 200));
    c.delay_ms = static_cast<int>(sj::get_int(*j, "delay_ms", 0));
    c.count = static_cast<int>(sj::get_int(*j, "count", 1));
    if (c.status < 100 || c.status > 599) {
        *error = "status must be from 100 to 599";
        return false;
    }
    if (c.delay_ms < 0 || c.delay_ms > 120000) {
        *error = "delay_ms must be from 0 to 120000";
        return false;
    }
    if (const Json* hex = sj::member(*j, "body_hex"); hex && hex->is_string()) {
        const QByteArray text = QByteArray::fromStdString(hex->get<std::string>());
        c.body = QByteArray::fromHex(text);
        if (c.body.toHex() != text.toLower()) {
            *error = "body_hex is not hex";
            return false;
        }
    } else {
        c.body = QByteArray::fromStdString(sj::get_text(*j, "body"));
    }
    c.content_type = QByteArray::fromStdString(sj::get_text(*j, "content_type", "application/json"));
    *out = c;
    return true;
}

void Transport::add_test_routes() {
    using Method = QHttpServerRequest::Method;
    http_->route(QStringLiteral("/_test/journal"), Method::Get,
                 [this](QHttpServerResponder&& r) { answer(r, Reply::json(journal_)); });
    http_->route(QStringLiteral("/_test/journal/clear"), Method::Post, [this](QHttpServerResponder&& r) {
        journal_ = Json::array();
        answer(r, Reply::ok());
    });
    http_->route(QStringLiteral("/_test/push"), Method::Post,
                 [this](const QHttpServerRequest& req, QHttpServerResponder&& r) {
                     answer(r, Reply::text(decimal(push_frame(QString::fromUtf8(req.body()))).toStdString()));
                 });
    http_->route(QStringLiteral("/_test/clients"), Method::Get,
                 [this](QHttpServerResponder&& r) { answer(r, Reply::text(decimal(client_count()).toStdString())); });
    auto canned_route = [this](std::deque<Canned>* queue) {
        return [this, queue](const QHttpServerRequest& req, QHttpServerResponder&& r) {
            Canned c;
            std::string error;
            if (!parse_canned(req.body(), &c, &error)) {
                answer(r, Reply::bad(error));
                return;
            }
            // Count 0 withdraws whatever is still waiting.
            if (c.count <= 0)
                queue->clear();
            else
                queue->push_back(c);
            answer(r, Reply::ok());
        };
    };
    http_->route(QStringLiteral("/_test/next-answer"), Method::Post, canned_route(&next_answers_));
    http_->route(QStringLiteral("/_test/next-ping"), Method::Post, canned_route(&next_pings_));
    http_->route(QStringLiteral("/_test/flood"), Method::Post,
                 [this](const QHttpServerRequest& req, QHttpServerResponder&& r) {
                     const auto j = sj::parse(req.body());
                     if (!j || !j->is_object()) {
                         answer(r, Reply::bad("expected a JSON object"));
                         return;
                     }
                     const std::int64_t per_second = sj::get_int(*j, "per_second", 10);
                     const std::int64_t batch = sj::get_int(*j, "batch", 1);
                     const std::int64_t total = sj::get_int(*j, "total", 100);
                     if (per_second < 1 || per_second > 1000000 || batch < 1 || batch > 100000 || total < 0 ||
                         total > 10000000) {
                         answer(r, Reply::bad("per_second, batch or total out of range"));
                         return;
                     }
                     flood_.per_second = static_cast<double>(per_second);
                     flood_.batch = static_cast<int>(batch);
                     flood_.total = static_cast<int>(total);
                     flood_.sent = 0;
                     flood_.bus = sj::get_text(*j, "bus", "td_login_ws_bus");
                     flood_.name = sj::get_text(*j, "name", "LogX");
                     flood_.stats_bus = sj::get_text(*j, "stats_bus", "");
                     flood_.clock.start();
                     const double interval = 1000.0 * flood_.batch / flood_.per_second;
                     flood_timer_.start(std::clamp(static_cast<int>(interval), 1, 1000));
                     answer(r, Reply::ok());
                 });
    http_->route(QStringLiteral("/_test/flood/stop"), Method::Post, [this](QHttpServerResponder&& r) {
        flood_timer_.stop();
        answer(r, Reply::ok());
    });
}

void Transport::flood_tick() {
    // Catch up with the wall clock so that the rate holds even when the timer is coarser than asked.
    const double due = std::floor(flood_.clock.elapsed() / 1000.0 * flood_.per_second) + 1;
    const int target = static_cast<int>(std::min<double>(flood_.total, due));
    while (flood_.sent < target) {
        Json frame = Json::array();
        const int n = std::min(flood_.batch, flood_.total - flood_.sent);
        // Optionally a statistics object ahead of every frame's lines, as a busy service sends them.
        if (!flood_.stats_bus.empty()) {
            Json msg = Json::object();
            msg[flood_.stats_bus]["Stats"] = {
                {"day_craw", flood_.sent},         {"day_send", flood_.sent / 2}, {"hour_craw", flood_.sent % 3600},
                {"hour_send", flood_.sent % 1800}, {"his_buffer_len", n},         {"send_buffer_len", flood_.sent % 97},
                {"err_count", flood_.sent / 10000}};
            frame.push_back(sj::dump(msg));
        }
        for (int i = 0; i < n; ++i) {
            Json msg = Json::object();
            msg[flood_.bus][flood_.name] = "flood " + std::to_string(flood_.sent + i);
            frame.push_back(sj::dump(msg));
        }
        flood_.sent += n;
        push_frame(QString::fromStdString(sj::dump(frame)));
    }
    if (flood_.sent >= flood_.total)
        flood_timer_.stop();
}

void Transport::push(const char* bus, const Json& inner) {
    Json msg = Json::object();
    msg[bus] = inner;
    pending_.push_back(QString::fromStdString(sj::dump(msg)));
    if (!push_timer_.isActive())
        push_timer_.start();
}

void Transport::flush_pushes() {
    if (pending_.isEmpty())
        return;
    Json frame = Json::array();
    for (const QString& m : std::as_const(pending_))
        frame.push_back(m.toStdString());
    pending_.clear();
    push_frame(QString::fromStdString(sj::dump(frame)));
}

int Transport::push_frame(const QString& frame) {
    for (QWebSocket* c : std::as_const(clients_))
        c->sendTextMessage(frame);
    return client_count();
}

void Transport::on_new_ws() {
    while (QWebSocket* c = ws_->nextPendingConnection()) {
        if (c->requestUrl().path() != QLatin1String("/ws")) {
            c->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("only /ws"));
            c->deleteLater();
            continue;
        }
        clients_.push_back(c);
        connect(c, &QWebSocket::disconnected, this, [this, c] {
            clients_.removeAll(c);
            c->deleteLater();
        });
        emit client_connected();
    }
}
