#pragma once
// The account configuration exchanged with GetAntConfig / FlushAntConfig: reading with defaults, building
// the document to save, and the check before saving. No widgets here.

#include "link/json_util.h"

#include <QString>
#include <optional>

struct AntConfig {
    static constexpr int REQ_LIMIT_MIN = 1;
    static constexpr int REQ_LIMIT_MAX = 50;
    static constexpr int REQ_LIMIT_DEFAULT = 15;

    QString phone;
    int req_limit = REQ_LIMIT_DEFAULT;
    bool hide_phone = false;
    QString api_id;
    QString api_hash;
};

// Reads the five keys with their defaults; `req_limit` is held within 1 to 50. A value that is not an
// object gives nullopt (nothing to fill).
std::optional<AntConfig> ant_config_from_json(const Json& cfg);
// Exactly the five keys, in the order phone, req_limit, hide_phone, api_id, api_hash; api_id as text.
Json ant_config_to_json(const AntConfig& cfg);
// Why the configuration cannot be saved, or nullopt when it can.
std::optional<QString> ant_config_refusal(const Json& cfg);
