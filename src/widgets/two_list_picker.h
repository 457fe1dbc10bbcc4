#pragma once
// The two-list picker: a source list with a fuzzy filter (text or pinyin initials), a destination list,
// and the buttons that move items between them. The chat pickers and the clear-history pickers of the
// service pages are this one dialog with different sources.

#include "link/json_util.h"
#include "widgets/zh_pinyin.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QGroupBox;

struct PickerSource {
    // The elements to offer, in order; asked when the dialog opens and at every change of the filter text.
    std::function<Json()> elements;
    // The text an element's item shows.
    std::function<QString(const Json&)> item_text;
    // Two elements are the same when their identities are equal; nullopt: never the same as another.
    std::function<std::optional<std::string>(const Json&)> identity;
    // Optional: a number that changes whenever `elements` would give something new. While it stays the
    // same, a filter change reuses the elements, texts and initials it already has.
    std::function<std::uint64_t()> revision;
};

struct PickerOptions {
    QString title = QCoreApplication::translate("two_list_picker", "选择窗 [群/频道/机器人/联系人]");
    bool is_single = false;     // single mode: at most one chosen element
    bool refresh_button = true; // "刷新列表" (sends GetMyChats)
    bool large = false;         // at least 800 x 600, source box at least 350 wide
};

class DlgTwoListPicker : public QDialog {
    Q_OBJECT
public:
    DlgTwoListPicker(PickerSource source, PickerOptions options, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgTwoListPicker)

    // The elements of the destination items, top to bottom.
    Json get_data() const;

    // The source list ("待选择项") with its group box and filter field, and the chosen list ("已选择项").
    QListWidget* source_list() const { return src_list_box_; }
    QGroupBox* source_group() const { return grp_src_; }
    QLineEdit* filter_edit() const { return edt_filter_; }
    QListWidget* chosen_list() const { return dst_list_box_; }
    bool is_single = false;

    void add_item(const Json& element, QListWidget* list);
    bool id_in_list_box(const Json& element, QListWidget* list) const;
    void move_item(QListWidgetItem* item, QListWidget* from, QListWidget* to);
    void move_item_all(QListWidget* from, QListWidget* to);
    void on_filter_changed(const QString& text);

private:
    struct Entry; // one element with its item text, identity and (once needed) pinyin initials
    using EntryPtr = std::shared_ptr<Entry>;
    class Item; // a list item sharing its entry
    // Identities held by one of the two lists, kept beside the list so that adding stays O(1).
    struct IdIndex {
        QSet<QString> ids;
        int anonymous = 0; // items whose element has no identity
        bool stale = false;
    };
    IdIndex& index_for(QListWidget* list);
    EntryPtr make_entry(const Json& element) const;
    void add_entry(const EntryPtr& entry, QListWidget* list);
    // Brings `prepared_` up to date with the source.
    void prepare();
    const PinyinKey& pinyin_of(Entry& entry);
    // Double-click, ">" and ">>": in single mode nothing while something is chosen.
    bool may_choose() const;

    QListWidget* src_list_box_ = nullptr;
    QListWidget* dst_list_box_ = nullptr;
    QLineEdit* edt_filter_ = nullptr;
    QGroupBox* grp_src_ = nullptr;
    PickerSource source_;
    IdIndex src_index_;
    IdIndex dst_index_;
    // The source's elements without repeats, in order, as last fetched.
    std::vector<EntryPtr> prepared_;
    Json prepared_from_;
    std::optional<std::uint64_t> prepared_revision_;
    bool prepared_valid_ = false;
    // Titles repeat at every refetch; their initials are worked out once per dialog run.
    QHash<QString, PinyinKey> pinyin_cache_;
};

// The chat pickers over the registry lists; sel_chats, sel_chats_full and sel_bb_chats run them.
class DlgChatChoice final : public DlgTwoListPicker {
    Q_OBJECT
public:
    explicit DlgChatChoice(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgChatChoice)
};

class DlgChatChoiceFull final : public DlgTwoListPicker {
    Q_OBJECT
public:
    explicit DlgChatChoiceFull(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgChatChoiceFull)
};

class DlgBBChatChoice final : public DlgTwoListPicker {
    Q_OBJECT
public:
    explicit DlgBBChatChoice(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgBBChatChoice)
};

// Runs a picker modally: the chosen elements on "确定", nothing otherwise.
std::optional<Json> run_two_list_picker(PickerSource source, PickerOptions options);

// "{b} ({a})" for a chat pair or triple [a, b, ...].
QString chat_item_text(const Json& element);
// The chat id of a pair or triple as identity.
std::optional<std::string> chat_identity(const Json& element);

// The three chat pickers over the registry lists (title: a window title, present even when empty).
std::optional<Json> sel_chats(bool is_single, std::optional<QString> title = std::nullopt);
std::optional<Json> sel_chats_full(bool is_single, std::optional<QString> title = std::nullopt);
std::optional<Json> sel_bb_chats(bool is_single, std::optional<QString> title = std::nullopt);
