#pragma once
// The two sides of the stand-in: HTTP (ping, requests, test routes) and the WebSocket push channel.

#include "options.h"
#include "reply.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;
class QWebSocket;
class QWebSocketServer;

class Transport final : public QObject {
    Q_OBJECT
public:
    using RequestHandler = std::function<Reply(const Envelope&)>;

    explicit Transport(const StandinOptions& opts, QObject* parent = nullptr);
    ~Transport() override;
    Q_DISABLE_COPY_MOVE(Transport)

    // Listens on 127.0.0.1 with the ports of the options (0 = any free port).
    bool listen(QString* error);
    quint16 http_port() const { return http_port_; }
    quint16 ws_port() const { return ws_port_; }

    void set_request_handler(RequestHandler h) { handler_ = std::move(h); }

    // Queues one pushed message {bus: inner}; what is queued in one event-loop turn leaves as one frame.
    void push(const char* bus, const Json& inner);
    // Sends the text as one frame, as it is, to every client; returns the number of clients.
    int push_frame(const QString& frame);
    int client_count() const { return static_cast<int>(clients_.size()); }

signals:
    void client_connected();

private:
    struct Canned {
        int status = 200;
        QByteArray body;
        QByteArray content_type = "application/json";
        int delay_ms = 0;
        int count = 1;
    };

    void add_routes();
    void add_test_routes();
    void on_ping(QHttpServerResponder&& responder);
    void on_req(const QHttpServerRequest& req, QHttpServerResponder&& responder);
    void on_new_ws();
    void flush_pushes();
    void flood_tick();
    static bool parse_canned(const QByteArray& body, Canned* out, std::string* error);
    static void answer(QHttpServerResponder& responder, const Reply& r);
    static void answer_canned(QHttpServerResponder& responder, std::deque<Canned>& queue);

    StandinOptions opts_;
    RequestHandler handler_;
    std::unique_ptr<QHttpServer> http_;
    std::unique_ptr<QWebSocketServer> ws_;
    QList<QWebSocket*> clients_;
    quint16 http_port_ = 0;
    quint16 ws_port_ = 0;
    int pings_failed_ = 0;

    // Test-route state.
    Json journal_ = Json::array();
    std::deque<Canned> next_answers_;
    std::deque<Canned> next_pings_;

    QStringList pending_;
    QTimer push_timer_;

    struct Flood {
        double per_second = 10;
        int batch = 1;
        int total = 0;
        int sent = 0;
        std::string bus;
        std::string name;
        std::string stats_bus; // when set, every frame starts with a `Stats` object on this bus
        QElapsedTimer clock;
    } flood_;
    QTimer flood_timer_;
};
