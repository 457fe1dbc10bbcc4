#include "account/ant_config.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

// An id is text, but a hand-edited configuration may hold it as a number: show its digits then.
QString id_text(const Json& cfg, const char* key) {
    const Json* v = js::member(cfg, key);
    if (!v)
        return {};
    if (v->is_string())
        return js::to_text(*v);
    if (v->is_number_integer() || v->is_number_unsigned())
        return js::value_text(*v);
    return {};
}

} // namespace

std::optional<AntConfig> ant_config_from_json(const Json& cfg) {
    if (!cfg.is_object())
        return std::nullopt;
    AntConfig c;
    c.phone = js::get_text(cfg, "phone");
    // The service may write the limit as decimal text ("30"); it is the same limit.
    const Json* given = js::member(cfg, "req_limit");
    const std::int64_t limit =
        given ? js::to_int_loose(*given).value_or(AntConfig::REQ_LIMIT_DEFAULT) : AntConfig::REQ_LIMIT_DEFAULT;
    c.req_limit = static_cast<int>(std::clamp<std::int64_t>(limit, AntConfig::REQ_LIMIT_MIN, AntConfig::REQ_LIMIT_MAX));
    c.hide_phone = js::get_bool(cfg, "hide_phone", false);
    c.api_id = id_text(cfg, "api_id");
    c.api_hash = js::get_text(cfg, "api_hash");
    return c;
}

Json ant_config_to_json(const AntConfig& cfg) {
    Json j = Json::object();
    j["phone"] = js::ss(cfg.phone);
    j["req_limit"] = cfg.req_limit;
    j["hide_phone"] = cfg.hide_phone;
    j["api_id"] = js::ss(cfg.api_id);
    j["api_hash"] = js::ss(cfg.api_hash);
    return j;
}

std::optional<QString> ant_config_refusal(const Json& cfg) {
    if (js::get_text(cfg, "phone").isEmpty())
        return QCoreApplication::translate("ant_config", "还没有设置电话号码，无法保存");
    return std::nullopt;
}
