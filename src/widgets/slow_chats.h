#pragma once
// The send-rate dialog ("限速转发设置") in its crawler and clone variants.

#include "link/json_util.h"

#include <QDialog>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QSpinBox;
class QTableWidget;
class WSearchBar;

constexpr int SLOW_MINUTES_MAX = 525600;

// De-duplicates by destination identity: first position, last values (pure).
Json dedup_slow_chats_crawler(const Json& entries);
Json dedup_slow_chats_clone(const Json& entries);
QString slow_chat_title_crawler(const Json& entry);
QString slow_chat_title_clone(const Json& entry);

std::optional<Json> dlg_slow_chats(const Json& entries);
std::optional<Json> dlg_cc_slow_chats(const Json& entries);

// The two entry shapes: crawler {cid, title, offset_minutes, ...}, clone [destination record, minutes].
enum class SlowChatShape { Crawler, Clone };

// Minutes brought into 0..SLOW_MINUTES_MAX.
int clamp_minutes(std::int64_t minutes);
// Whether an element is an entry of this shape at all (others are skipped).
bool is_slow_chat_entry(SlowChatShape shape, const Json& entry);
// The identity of a destination when its ids are whole numbers (absent counts as 0); nothing for an element
// that is no entry, or an entry with an id of another type: such an entry keeps a row of its own and is
// never merged with another.
std::optional<std::pair<ChatId, std::int64_t>> slow_chat_identity(SlowChatShape shape, const Json& entry);
// Distinct destinations in the order of their first occurrence, each with the values of its last occurrence.
Json dedup_slow_chats(SlowChatShape shape, const Json& entries);
QString slow_chat_title(SlowChatShape shape, const Json& entry);
// The minutes an entry shows, clamped (a crawler entry without minutes shows 1).
int slow_chat_minutes(SlowChatShape shape, const Json& entry);
// The entry with its minutes set; every other part carried along unchanged.
Json slow_chat_with_minutes(SlowChatShape shape, Json entry, int minutes);

// The minutes cell of a row: keeps the row's entry and edits its minutes.
class SpinX final : public QWidget {
    Q_OBJECT
public:
    explicit SpinX(SlowChatShape shape, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SpinX)
    void data2ctl(const Json& entry);
    Json get_data() const;
    // The minutes the spin box shows.
    int minutes() const;
    void set_minutes(int minutes);

private:
    QSpinBox* spin_ = nullptr;
    SlowChatShape shape_;
    Json entry_;
};

// "限速转发设置": one row per destination, the minutes in a SpinX, a search bar and the button bar.
class DlgSlowChatBase : public QDialog {
    Q_OBJECT
public:
    DlgSlowChatBase(SlowChatShape shape, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgSlowChatBase)

    void data2ctl(const Json& entries);
    Json get_data() const;
    void add_row(const Json& entry);
    void on_reset_all();
    void on_search_changed();
    void on_find_next();
    void on_find_prior();

    QTableWidget* table() const { return table_; }
    WSearchBar* search_bar() const { return search_; }

private:
    void find_in(const std::vector<int>& rows);

    QTableWidget* table_ = nullptr;
    WSearchBar* search_ = nullptr;
    SlowChatShape shape_;
};

class DlgSlowChat final : public DlgSlowChatBase {
    Q_OBJECT
public:
    explicit DlgSlowChat(QWidget* parent = nullptr) : DlgSlowChatBase(SlowChatShape::Crawler, parent) {}
};

class DlgCCSlowChat final : public DlgSlowChatBase {
    Q_OBJECT
public:
    explicit DlgCCSlowChat(QWidget* parent = nullptr) : DlgSlowChatBase(SlowChatShape::Clone, parent) {}
};
