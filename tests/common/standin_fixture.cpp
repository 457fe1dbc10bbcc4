#include "common/standin_fixture.h"

#include "link/http_req.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <curl/curl.h>
#include <sys/types.h>

#ifndef STANDIN_BIN
#define STANDIN_BIN "tovrik-standin"
#endif

Standin::Standin(QStringList extra_args) : extra_(std::move(extra_args)) {}

Standin::~Standin() {
    stop();
}

bool Standin::start() {
    stop();
    proc_ = std::make_unique<QProcess>();
    const QStringList args = arguments();
    proc_->setProcessChannelMode(QProcess::SeparateChannels);
    proc_->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // Started directly, it can end with this process (a launched script's stand-in outlives its shell).
    proc_->start(QStringLiteral(STANDIN_BIN), args + QStringList{QStringLiteral("--exit-with-parent")});
    if (!proc_->waitForStarted(5000))
        return false;
    QByteArray out;
    QDeadlineTimer deadline(15000);
    static const QRegularExpression ready(QStringLiteral("READY http=(\\d+) ws=(\\d+)"));
    while (!deadline.hasExpired()) {
        if (!proc_->waitForReadyRead(100) && proc_->state() != QProcess::Running)
            return false;
        out += proc_->readAllStandardOutput();
        auto m = ready.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            http_port_ = m.captured(1).toInt();
            ws_port_ = m.captured(2).toInt();
            return true;
        }
    }
    return false;
}

QStringList Standin::arguments() const {
    QStringList args{QStringLiteral("--test"),
                     QStringLiteral("--http-port"),
                     QString::number(http_port_),
                     QStringLiteral("--ws-port"),
                     QString::number(ws_port_),
                     QStringLiteral("--data"),
                     data_.path()};
    return args + extra_;
}

QString Standin::launched_pid_path() const {
    return data_.path() + QStringLiteral("/launched.pid");
}

QByteArray Standin::start_script() const {
    auto quoted = [](const QString& s) {
        QString q = s;
        q.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        return QLatin1Char('\'') + q + QLatin1Char('\'');
    };
    QStringList words{quoted(QStringLiteral(STANDIN_BIN))};
    const QStringList args = arguments();
    for (const QString& a : args)
        words << quoted(a);
    return QStringLiteral("#!/bin/sh\necho $$ > %1\nexec %2\n")
        .arg(quoted(launched_pid_path()), words.join(QLatin1Char(' ')))
        .toUtf8();
}

// A stand-in that a start script started is ended by the pid it noted, when that process is still the
// stand-in (the number may have been reused otherwise).
void Standin::stop_launched() {
    QFile pid_file(launched_pid_path());
    if (!pid_file.open(QIODevice::ReadOnly))
        return;
    const qint64 pid = pid_file.readAll().trimmed().toLongLong();
    pid_file.close();
    pid_file.remove();
    if (pid <= 1)
        return;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().contains("tovrik-standin"))
        return;
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    // Gone (or a zombie of the panel's launcher, which never reaps it) once it no longer holds its ports.
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly) || status.readAll().contains("State:\tZ"))
            return;
        QThread::msleep(10);
    }
}

void Standin::stop() {
    stop_launched();
    if (!proc_)
        return;
    if (proc_->state() != QProcess::NotRunning) {
        proc_->kill();
        proc_->waitForFinished(5000);
    }
    proc_.reset();
}

bool Standin::running() const {
    return proc_ && proc_->state() == QProcess::Running;
}

QUrl Standin::ws_url() const {
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(ws_port_));
}

void Standin::point_panel_here() const {
    svc::set_host_port(http_port_);
}

namespace {
size_t collect(char* data, size_t size, size_t nmemb, void* user) {
    static_cast<QByteArray*>(user)->append(data, static_cast<qsizetype>(size * nmemb));
    return size * nmemb;
}
} // namespace

QByteArray Standin::control(const QString& method, const QString& path, const QByteArray& body) const {
    svc::http_global_init();
    QByteArray out;
    CURL* c = curl_easy_init();
    if (!c)
        return out;
    const std::string url = QStringLiteral("http://127.0.0.1:%1%2").arg(http_port_).arg(path).toStdString();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out);
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    if (method == QLatin1String("POST")) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_perform(c);
    curl_slist_free_all(headers);
    curl_easy_cleanup(c);
    return out;
}

Json Standin::journal() const {
    auto j = js::parse(control(QStringLiteral("GET"), QStringLiteral("/_test/journal")));
    return j && j->is_array() ? *j : Json::array();
}

void Standin::clear_journal() const {
    control(QStringLiteral("POST"), QStringLiteral("/_test/journal/clear"));
}

Json Standin::payloads(const char* bus, const char* command) const {
    Json out = Json::array();
    for (const auto& e : journal()) {
        const Json* inner = js::member(e, bus);
        if (!inner)
            continue;
        if (const Json* p = js::member(*inner, command))
            out.push_back(*p);
    }
    return out;
}

int Standin::push_raw(const QString& frame) const {
    return control(QStringLiteral("POST"), QStringLiteral("/_test/push"), frame.toUtf8()).trimmed().toInt();
}

int Standin::push_message(const char* bus, const Json& inner) const {
    Json msg = Json::object();
    msg[bus] = inner;
    Json frame = Json::array({msg.dump()});
    return push_raw(QString::fromStdString(frame.dump()));
}

int Standin::clients() const {
    return control(QStringLiteral("GET"), QStringLiteral("/_test/clients")).trimmed().toInt();
}

void Standin::next_answer(const Json& spec) const {
    control(QStringLiteral("POST"), QStringLiteral("/_test/next-answer"), QByteArray::fromStdString(spec.dump()));
}

void Standin::next_ping(const Json& spec) const {
    control(QStringLiteral("POST"), QStringLiteral("/_test/next-ping"), QByteArray::fromStdString(spec.dump()));
}

bool StandinCase::enter() {
    if (!work_.isValid()) {
        qWarning("no temporary working folder: %s", qPrintable(work_.errorString()));
        return false;
    }
    old_cwd_ = QDir::currentPath();
    if (!QDir::setCurrent(work_.path())) {
        qWarning("cannot move into %s", qPrintable(work_.path()));
        return false;
    }
    if (!s_.start()) {
        qWarning("the stand-in did not start");
        return false;
    }
    s_.point_panel_here();
    return true;
}

void StandinCase::leave() {
    if (!old_cwd_.isEmpty())
        QDir::setCurrent(old_cwd_);
}
