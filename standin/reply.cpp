#include "reply.h"

Reply Reply::text(const std::string& t, int status) {
    Reply r;
    r.status = status;
    r.body = QByteArray::fromStdString(t);
    return r;
}

Reply Reply::json(const Json& j) {
    Reply r;
    r.body = sj::dump_bytes(j);
    r.content_type = "application/json";
    return r;
}

Reply Reply::ok() {
    return text("ok");
}

Reply Reply::bad(const std::string& why) {
    std::string line = why;
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text(line + "\n", 400);
}

std::variant<Envelope, std::string> parse_envelope(const QByteArray& body) {
    const auto doc = sj::parse(body);
    if (!doc)
        return std::string("request body is not valid UTF-8 JSON");
    if (!doc->is_object() || doc->size() != 1)
        return std::string("request body must be an object with exactly one bus key");
    const std::string bus = doc->begin().key();
    const Json& inner = doc->begin().value();
    if (!inner.is_object() || inner.size() != 1)
        return std::string("the value of '") + bus + "' must be an object with exactly one command key";
    Envelope e;
    e.bus = bus;
    e.command = inner.begin().key();
    e.payload = inner.begin().value();
    return e;
}
