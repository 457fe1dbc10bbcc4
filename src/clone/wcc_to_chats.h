#pragma once
// Clone plan cell "目标转发群": destination chats, each optionally sent to a topic, and the placeholder option.

#include "widgets/plan_kit.h"

#include <QDialog>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class ToolRow;
class WTopicBox;

class WCCToChats final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WCCToChats(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCToChats)

    void data2ctl(const Json& plan) override;
    Json get_data() const override;
    // Appends the record unless its cid is already listed; false when skipped.
    bool add_record(const Json& record);

    void do_add();
    void do_topic();
    void do_del();
    void do_clear();

    QListWidget* list() const { return list_; }
    QCheckBox* placeholder_box() const { return ck_placeholder_; }

private:
    ToolRow* toolbar_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* ck_placeholder_ = nullptr;
};

// Sets the topic of one destination.
class DlgTopicSet final : public QDialog {
    Q_OBJECT
public:
    explicit DlgTopicSet(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgTopicSet)

    void data2ctl(const Json& record);
    Json get_data() const;
    void fetch_thread_id();

    WTopicBox* box() const { return box_; }

private:
    WTopicBox* box_ = nullptr;
};

// {"url", "tid", "remark"} on "确定", nothing otherwise.
std::optional<Json> dlg_get_topic_info(const Json& record);
