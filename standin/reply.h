#pragma once
// One answer of the request side, and the request envelope {bus key: {command: payload}}.

#include "sjson.h"

#include <QByteArray>
#include <string>
#include <variant>

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray content_type = "text/plain; charset=utf-8";

    static Reply text(const std::string& t, int status = 200);
    static Reply json(const Json& j);
    // Boolean commands: the panel reads no body, any 200 answer means "delivered".
    static Reply ok();
    // A client fault, with a one-line reason.
    static Reply bad(const std::string& why);
};

struct Envelope {
    std::string bus;
    std::string command;
    Json payload;
};

// Checks the outer shape only: one bus key holding an object with one command key.
// Which buses and commands exist is the dispatcher's business.
std::variant<Envelope, std::string> parse_envelope(const QByteArray& body);
