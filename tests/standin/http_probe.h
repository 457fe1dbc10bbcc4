#pragma once
// Raw HTTP against the stand-in for tests that need the status code as well as the body.

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

inline HttpAnswer http_post(int port, const QString& path, const QByteArray& body) {
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = nam.post(req, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    HttpAnswer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    reply->deleteLater();
    return a;
}

// POST /req with the envelope {bus: {command: payload}}.
inline HttpAnswer req(int port, const char* bus, const char* command, const nlohmann::ordered_json& payload) {
    nlohmann::ordered_json env;
    env[bus][command] = payload;
    return http_post(port, QStringLiteral("/req"), QByteArray::fromStdString(env.dump()));
}
