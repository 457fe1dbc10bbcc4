#pragma once
// Starts the stand-in service (with its test routes) on free loopback ports in a temporary data folder.

#include "link/json_util.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <utility>

class Standin final {
public:
    // `extra_args` go on the stand-in's command line (for instance "--rate", "0").
    explicit Standin(QStringList extra_args = {});
    ~Standin();
    Q_DISABLE_COPY_MOVE(Standin)

    // Starts the process and waits for its READY line; false when it did not come up.
    bool start();
    // Kills the process; start() again reuses the same ports and data folder.
    void stop();
    bool running() const;

    int http_port() const { return http_port_; }
    int ws_port() const { return ws_port_; }
    QString data_dir() const { return data_.path(); }
    QUrl ws_url() const;
    // Points the panel's request channel at this stand-in.
    void point_panel_here() const;
    // A start script (for app/start2.bat) that becomes this stand-in as start() runs it: same ports, data
    // folder and options. Call it once start() has chosen the ports; stop() ends a stand-in started so too.
    QByteArray start_script() const;

    // ---- test routes ----
    // Every /req body received, in order (parsed JSON, or the raw text as a JSON string).
    Json journal() const;
    void clear_journal() const;
    // The request bodies of one bus and command, in order: the payloads.
    Json payloads(const char* bus, const char* command) const;
    // Sends the raw text as one WebSocket text frame to every connected client; returns the client count.
    int push_raw(const QString& frame) const;
    // Pushes one message {bus: inner} in a one-element frame.
    int push_message(const char* bus, const Json& inner) const;
    int clients() const;
    // The next `count` answers of POST /req (or GET /ping) are canned:
    // {"status": 500, "body": "...", "body_hex": "ff00", "delay_ms": 2500, "count": 1}.
    void next_answer(const Json& spec) const;
    void next_ping(const Json& spec) const;
    // Raw control request; returns the body.
    QByteArray control(const QString& method, const QString& path, const QByteArray& body = {}) const;

private:
    QStringList arguments() const;
    QString launched_pid_path() const;
    void stop_launched();

    QStringList extra_;
    QTemporaryDir data_;
    std::unique_ptr<QProcess> proc_;
    int http_port_ = 0;
    int ws_port_ = 0;
};

// A test case run from a temporary working folder of its own (the panel keeps its marker and proxy files
// below it) against a stand-in that the panel's request channel points at.
class StandinCase final {
public:
    explicit StandinCase(QStringList extra_args = {}) : s_(std::move(extra_args)) {}
    Q_DISABLE_COPY_MOVE(StandinCase)

    // For initTestCase: moves into the folder, starts the stand-in and points the panel at it. False, with a
    // warning naming the step, when one of them failed.
    bool enter();
    // For cleanupTestCase: back to the working folder enter() left.
    void leave();

    Standin& standin() { return s_; }
    QString path() const { return work_.path(); }

private:
    QTemporaryDir work_;
    QString old_cwd_;
    Standin s_;
};
