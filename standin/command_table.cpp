#include "command_table.h"

namespace {

using P = PayloadKind;
using R = ResultKind;

const char* const TD = "td_web_req";
const char* const CR = "cr_td_web_req";
const char* const RT = "replace_td_web_req";
const char* const CC = "cc_td_web_req";
const char* const BB = "button_bot_web_req";

const char* kind_name(PayloadKind k) {
    switch (k) {
    case P::Flag:
        return "1 or true";
    case P::Text:
        return "a string";
    case P::Array:
        return "an array";
    case P::Object:
        return "an object";
    case P::ChatId:
        return "a chat id (whole number)";
    case P::Pair:
        return "an array of two elements";
    case P::Triple:
        return "an array of three elements";
    }
    return "?";
}

} // namespace

const std::vector<CommandSpec>& command_specs() {
    static const std::vector<CommandSpec> specs = {
        // account and global
        {TD, "StopProg", P::Flag, R::Boolean},
        {TD, "DoLogin", P::Flag, R::Boolean},
        {TD, "DoLogout", P::Flag, R::Boolean},
        {TD, "SendPhone", P::Text, R::Boolean},
        {TD, "SendAuthCode", P::Text, R::Boolean},
        {TD, "SendPassword", P::Text, R::Boolean},
        {TD, "GetAntConfig", P::Flag, R::JsonValue},
        {TD, "FlushAntConfig", P::Object, R::Boolean},
        {TD, "FlushUiProxies", P::Array, R::Boolean},
        {TD, "GetMyChats", P::Flag, R::Boolean},
        {TD, "BatchExitChat", P::Array, R::Boolean},
        {TD, "JoinChat", P::Text, R::Boolean},
        {TD, "JoinChatOfMsgLink", P::Text, R::Boolean},
        {TD, "MsgUrl", P::Text, R::Boolean},
        {TD, "DispatchUrlMarkDown", P::Text, R::Boolean},
        {TD, "ClearForwardHis", P::Array, R::Boolean},
        {TD, "ReSendErrMsg", P::Flag, R::Boolean},
        {TD, "TestMarkdown", P::Object, R::Text},
        {TD, "GetVersion", P::Flag, R::JsonValue},
        // crawler
        {CR, "GetCfg", P::Flag, R::JsonValue},
        {CR, "FlushCfg", P::Object, R::Boolean},
        {CR, "GetBackupFiles", P::Flag, R::JsonValue},
        {CR, "RestoreCfg", P::Text, R::JsonValue},
        {CR, "StartService", P::Flag, R::Boolean},
        {CR, "StopService", P::Flag, R::Boolean},
        {CR, "StopServiceOnlyCraw", P::Flag, R::Boolean},
        {CR, "SetCrawTo", P::Text, R::Boolean},
        {CR, "ClearCrawHis", P::Array, R::Boolean},
        {CR, "ClearSendHis", P::Array, R::Boolean},
        {CR, "GetSendProgress", P::Flag, R::JsonValue},
        {CR, "RegexReplace", P::Object, R::Text},
        {CR, "TestReplaceBatch", P::Object, R::JsonValue},
        {CR, "SendMessage", P::Object, R::Text},
        // replace
        {RT, "GetCfg", P::Flag, R::JsonValue},
        {RT, "FlushCfg", P::Object, R::Boolean},
        {RT, "GetBackupFiles", P::Flag, R::JsonValue},
        {RT, "RestoreCfg", P::Text, R::JsonValue},
        {RT, "StartService", P::Flag, R::Boolean},
        {RT, "StopService", P::Flag, R::Boolean},
        {RT, "ClearCrawHis", P::Array, R::Boolean},
        {RT, "ClearReplaceHis", P::Array, R::Boolean},
        // clone
        {CC, "GetCfg", P::Flag, R::JsonValue},
        {CC, "FlushCfg", P::Object, R::ErrorText},
        {CC, "GetBackupFiles", P::Flag, R::JsonValue},
        {CC, "RestoreCfg", P::Text, R::JsonValue},
        {CC, "GetThreadId", P::Text, R::JsonValue},
        {CC, "GetMessageSender", P::Text, R::JsonValue},
        {CC, "GetMessageUser", P::Text, R::JsonValue},
        {CC, "GetMessageId", P::Text, R::JsonValue},
        {CC, "StartService", P::Flag, R::Boolean},
        {CC, "StopService", P::Flag, R::Boolean},
        {CC, "StopServiceOnlyCraw", P::Flag, R::Boolean},
        {CC, "SetCrawTo", P::Text, R::Boolean},
        {CC, "ClearCrawHis", P::Array, R::Boolean},
        {CC, "ManualDiscussProgress", P::Triple, R::Boolean},
        {CC, "DiscussLostChannel", P::Flag, R::JsonValue},
        {CC, "DiscussLostChannelData", P::ChatId, R::JsonValue},
        {CC, "DiscussLostChannelDel", P::Triple, R::JsonValue},
        {CC, "DiscussLastLostChannel", P::Flag, R::JsonValue},
        {CC, "DiscussLastLostChannelData", P::ChatId, R::JsonValue},
        {CC, "DiscussLastLostChannelDel", P::Pair, R::JsonValue},
        {CC, "DiscussLastLostChannelGen", P::Pair, R::Boolean},
        {CC, "DiscussLastLostUrlReSync", P::Triple, R::Boolean},
        {CC, "GetSendProgress", P::Flag, R::JsonValue},
        {CC, "SendContinue", P::Pair, R::Boolean},
        // button bot
        {BB, "GetCfg", P::Flag, R::JsonValue},
        {BB, "FlushCfg", P::Object, R::Boolean},
        {BB, "GetBackupFiles", P::Flag, R::JsonValue},
        {BB, "RestoreCfg", P::Text, R::JsonValue},
        {BB, "StartBot", P::Flag, R::Boolean},
        {BB, "StopBot", P::Flag, R::Boolean},
    };
    return specs;
}

bool bus_known(const std::string& bus) {
    return bus == TD || bus == CR || bus == RT || bus == CC || bus == BB;
}

const CommandSpec* find_command(const std::string& bus, const std::string& command) {
    for (const auto& s : command_specs())
        if (bus == s.bus && command == s.command)
            return &s;
    return nullptr;
}

std::optional<std::string> check_payload(const CommandSpec& spec, const Json& payload) {
    bool fits = false;
    switch (spec.payload) {
    case P::Flag:
        fits = payload.is_number() || payload.is_boolean();
        break;
    case P::Text:
        fits = payload.is_string();
        break;
    case P::Array:
        fits = payload.is_array();
        break;
    case P::Object:
        fits = payload.is_object();
        break;
    case P::ChatId:
        fits = sj::as_int(payload).has_value();
        break;
    case P::Pair:
        fits = payload.is_array() && payload.size() == 2;
        break;
    case P::Triple:
        fits = payload.is_array() && payload.size() == 3;
        break;
    }
    if (fits)
        return std::nullopt;
    return std::string(spec.command) + " on " + spec.bus + " takes " + kind_name(spec.payload) + ", got " +
           payload.type_name();
}
