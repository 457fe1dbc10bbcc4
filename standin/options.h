#pragma once
// Command line of the stand-in service.

#include <QString>
#include <QStringList>
#include <optional>

struct StandinOptions {
    int http_port = 3334;
    int ws_port = 3333;
    QString data_dir = QStringLiteral("./standin-data");
    quint64 seed = 1;
    // Multiplies the pace of spontaneous pushes; 0 turns them off.
    double rate = 1.0;
    bool test_routes = false;
    // Ends the stand-in when the process that started it ends (for test fixtures that start it directly).
    bool exit_with_parent = false;
    int fail_pings = 0;
};

// Parses the arguments after the program name; on failure returns nullopt and sets `error`.
std::optional<StandinOptions> parse_options(const QStringList& args, QString* error);
QString options_usage();
