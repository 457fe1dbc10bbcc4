#pragma once
// What every simulated part of the stand-in shares: the push side, the files, the options and the dice.

#include "chat_book.h"
#include "doc_store.h"
#include "options.h"
#include "reply.h"
#include "transport.h"

#include <QDateTime>
#include <functional>

class AccountSim;

struct SimEnv {
    Transport& transport;
    DocStore& store;
    const StandinOptions& opts;
    Dice dice;
    AccountSim* account = nullptr;

    // Unix seconds.
    static std::int64_t now() { return QDateTime::currentSecsSinceEpoch(); }
    // A period of the simulation scaled by the activity rate; 0 when spontaneous pushes are off.
    int period_ms(double seconds) const {
        return opts.rate > 0 ? std::max(50, static_cast<int>(seconds * 1000.0 / opts.rate)) : 0;
    }
};

using Handler = std::function<Reply(const Json& payload)>;
using Register = std::function<void(const char* bus, const char* command, Handler handler)>;
