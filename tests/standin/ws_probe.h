#pragma once
// A push-channel client for tests: collects every message of every frame it receives.

#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QUrl>
#include <QWebSocket>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class WsProbe final : public QObject {
    Q_OBJECT
public:
    explicit WsProbe(QObject* parent = nullptr) : QObject(parent) {
        connect(&socket_, &QWebSocket::textMessageReceived, this, [this](const QString& frame) {
            frames.push_back(frame);
            auto j = nlohmann::ordered_json::parse(frame.toStdString(), nullptr, false);
            if (!j.is_array())
                return;
            for (const auto& m : j)
                if (m.is_string())
                    messages.push_back(nlohmann::ordered_json::parse(m.get<std::string>(), nullptr, false));
        });
    }
    Q_DISABLE_COPY_MOVE(WsProbe)

    bool open(const QUrl& url, int timeout_ms = 5000) {
        QSignalSpy spy(&socket_, &QWebSocket::connected);
        socket_.open(url);
        return spy.wait(timeout_ms) || socket_.state() == QAbstractSocket::ConnectedState;
    }
    void close() { socket_.close(); }

    // The inner values pushed so far under one bus and message name, in order.
    std::vector<nlohmann::ordered_json> values(const char* bus, const char* name) const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& m : messages) {
            if (!m.is_object() || !m.contains(bus) || !m[bus].is_object() || !m[bus].contains(name))
                continue;
            out.push_back(m[bus][name]);
        }
        return out;
    }
    std::optional<nlohmann::ordered_json> last(const char* bus, const char* name) const {
        auto v = values(bus, name);
        if (v.empty())
            return std::nullopt;
        return v.back();
    }
    bool has(const char* bus, const char* name) const { return !values(bus, name).empty(); }

    QStringList frames;
    std::vector<nlohmann::ordered_json> messages;

private:
    QWebSocket socket_;
};
