#pragma once
// Column 1 of a crawler plan: the source chats, each with its history window, and "强制下载".

#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QListWidget;
class ToolRow;

class WListChats final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WListChats(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WListChats)

    // Reads always_download and from_cid_packs (a second pack of the same chat is left out).
    void data2ctl(const Json& plan) override;
    Json get_data() const override;

    // Appends the pack unless its chat is listed; false when it was left out.
    bool add_pack(const Json& pack);
    bool has_cid(ChatId cid) const;
    Json packs() const;

    void do_add();
    void do_edit_his();
    void do_del();
    void do_clear();

    QListWidget* list() const { return list_; }
    QCheckBox* download_box() const { return ck_download_; }
    QAction* add_action() const { return act_add_; }
    QAction* his_action() const { return act_his_; }
    QAction* del_action() const { return act_del_; }
    QAction* clear_action() const { return act_clear_; }

private:
    ToolRow* toolbar_ = nullptr;
    QAction* act_add_ = nullptr;
    QAction* act_his_ = nullptr;
    QAction* act_del_ = nullptr;
    QAction* act_clear_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* ck_download_ = nullptr;
};
