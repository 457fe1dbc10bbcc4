#pragma once
// Every bus and command the panel may send, with the payload shape each takes and the kind of its answer.

#include "sjson.h"

#include <optional>
#include <string>
#include <vector>

enum class PayloadKind {
    Flag,   // 1 or true: the command carries no data
    Text,   // a string
    Array,  // a JSON array
    Object, // a JSON object
    ChatId, // a whole number
    Pair,   // an array of two elements
    Triple, // an array of three elements
};

enum class ResultKind { Boolean, ErrorText, Text, JsonValue };

struct CommandSpec {
    const char* bus;
    const char* command;
    PayloadKind payload;
    ResultKind result;
};

const std::vector<CommandSpec>& command_specs();
bool bus_known(const std::string& bus);
const CommandSpec* find_command(const std::string& bus, const std::string& command);
// A one-line reason when the payload does not have the shape the command takes.
std::optional<std::string> check_payload(const CommandSpec& spec, const Json& payload);
