#pragma once
// Column 3 of a crawler plan: the destination chats and "不发送没有标题的消息".

#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QListWidget;
class ToolRow;

class WListChatsDst final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WListChatsDst(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WListChatsDst)

    // Reads no_send_empty_caption_msg and to_cids (repeated chat ids left out).
    void data2ctl(const Json& plan) override;
    Json get_data() const override;

    // Appends the pair unless its chat is listed; false when it was left out.
    bool add_pair(const Json& pair);
    bool has_cid(ChatId cid) const;
    Json pairs() const;

    void do_add();
    void do_del();
    void do_clear();

    QListWidget* list() const { return list_; }
    QCheckBox* no_send_empty_box() const { return ck_no_send_empty_; }
    QAction* add_action() const { return act_add_; }
    QAction* del_action() const { return act_del_; }
    QAction* clear_action() const { return act_clear_; }

private:
    ToolRow* toolbar_ = nullptr;
    QAction* act_add_ = nullptr;
    QAction* act_del_ = nullptr;
    QAction* act_clear_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* ck_no_send_empty_ = nullptr;
};
