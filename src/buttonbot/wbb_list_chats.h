#pragma once
// Columns 1 and 3 of a button bot plan: a list of the bot's chats under the plan key `from_cids` or `to_cids`.

#include "widgets/plan_kit.h"

#include <QWidget>
#include <string>

class QListWidget;
class ToolRow;

class WBBListChats final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    // `key`: "from_cids" or "to_cids".
    WBBListChats(const char* key, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBListChats)

    // Lists the chats of bb::chats_part.
    void data2ctl(const Json& plan) override;
    // {key: the chat pairs in list order}
    Json get_data() const override;

    // Picks chats of the bot and appends those not listed yet.
    void do_add();
    void do_del();
    void do_clear();
    // Appends the chat unless its id is listed already; true when appended.
    bool append_chat(const Json& element);

    // The plan key of the list.
    const std::string& key() const { return key_; }
    ToolRow* toolbar() const { return toolbar_; }
    QListWidget* list_widget() const { return list_; }

private:
    const std::string key_;
    ToolRow* toolbar_ = nullptr;
    QListWidget* list_ = nullptr;
};
