#pragma once
// The process-wide chat registry and a few helpers that other widgets share. GUI thread only.

#include "link/json_util.h"

#include <QDate>
#include <cstdint>
#include <optional>
#include <utility>

class QWidget;

// Copies of the registry lists (each an array; a pushed value that is not an array reads as empty).
Json all_my_chats();      // chat pairs [chat id, title]
Json all_my_chats_full(); // triples [chat id, title, is channel]
Json all_bb_chats();      // the button bot's chat pairs
// Replace a list whole by the pushed value.
void set_all_my_chats(const Json& chats);
void set_all_my_chats_full(const Json& chats);
void set_all_bb_chats(const Json& chats);

// Grows each time one of the lists is replaced, so that a picker can tell that its copy is still current.
std::uint64_t chat_registry_revision();

std::pair<int, int> get_screen_size();
void set_screen_size(int width, int height);
// Sets the widget's geometry to width x height, centred on the recorded screen size.
void center_window(QWidget* w, int width, int height);
// How far back and ahead of now a default history window reaches.
inline constexpr std::int64_t ONE_YEAR_SECS = 31536000;
// Unix seconds now (the pinned moment while a ClockPin lives).
std::int64_t now_secs();

// Pins now_secs() to one moment for as long as it lives (the innermost of nested pins wins). Reading a
// document at a fixed moment makes the values it derives from the clock comparable between two reads.
class ClockPin final {
public:
    explicit ClockPin(std::int64_t secs);
    ~ClockPin();
    Q_DISABLE_COPY_MOVE(ClockPin)

private:
    std::optional<std::int64_t> outer_;
};
// The local calendar date of a Unix time in seconds.
QDate get_qdate(std::int64_t secs);
// Unix seconds of local midnight at the start of the day.
std::int64_t qdate_to_secs(const QDate& d);
