#include "widgets/glb_vars.h"

#include <QDateTime>
#include <QTime>
#include <QWidget>

namespace {
// Filled only by the handlers of pushed messages, on the GUI thread.
Json glb_all_my_chats = Json::array();
Json glb_all_my_chats_full = Json::array();
Json glb_all_bb_chats = Json::array();
std::pair<int, int> glb_screen_size{1024, 768};
std::uint64_t glb_registry_revision = 0;
std::optional<std::int64_t> glb_pinned_now;

Json array_or_empty(const Json& v) {
    return v.is_array() ? v : Json::array();
}
} // namespace

Json all_my_chats() {
    return array_or_empty(glb_all_my_chats);
}
Json all_my_chats_full() {
    return array_or_empty(glb_all_my_chats_full);
}
Json all_bb_chats() {
    return array_or_empty(glb_all_bb_chats);
}

void set_all_my_chats(const Json& chats) {
    glb_all_my_chats = chats;
    ++glb_registry_revision;
}
void set_all_my_chats_full(const Json& chats) {
    glb_all_my_chats_full = chats;
    ++glb_registry_revision;
}
void set_all_bb_chats(const Json& chats) {
    glb_all_bb_chats = chats;
    ++glb_registry_revision;
}

std::uint64_t chat_registry_revision() {
    return glb_registry_revision;
}

std::pair<int, int> get_screen_size() {
    return glb_screen_size;
}

void set_screen_size(int width, int height) {
    glb_screen_size = {width, height};
}

void center_window(QWidget* w, int width, int height) {
    if (!w)
        return;
    const auto [sw, sh] = glb_screen_size;
    // Integer division truncates towards zero, like cutting the half difference to a whole pixel.
    const int left = (sw - width) / 2;
    const int top = (sh - height) / 2;
    w->setGeometry(left, top, width, height);
}

std::int64_t now_secs() {
    return glb_pinned_now ? *glb_pinned_now : QDateTime::currentSecsSinceEpoch();
}

ClockPin::ClockPin(std::int64_t secs) : outer_(glb_pinned_now) {
    glb_pinned_now = secs;
}

ClockPin::~ClockPin() {
    glb_pinned_now = outer_;
}

QDate get_qdate(std::int64_t secs) {
    return QDateTime::fromSecsSinceEpoch(secs).date();
}

std::int64_t qdate_to_secs(const QDate& d) {
    return QDateTime(d, QTime(0, 0)).toSecsSinceEpoch();
}
