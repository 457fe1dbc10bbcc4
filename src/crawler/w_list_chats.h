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
class CrToolRow;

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

    CrToolRow* toolbar = nullptr;
    QAction* act_add = nullptr;
    QAction* act_his = nullptr;
    QAction* act_del = nullptr;
    QAction* act_clear = nullptr;
    QListWidget* list = nullptr;
    QCheckBox* ck_download = nullptr;
};
