#pragma once
// Clone plan cell "来源群": the source chat, its topic (group) or discussion types (channel), forced download.

#include "widgets/plan_kit.h"

#include <QGroupBox>
#include <QWidget>
#include <vector>

class QCheckBox;

class QLineEdit;
class QPushButton;
class WTopicBox;

// The topic box of a group source.
class WChatTopic final : public QWidget {
    Q_OBJECT
public:
    explicit WChatTopic(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WChatTopic)

    void data2ctl(const Json& record);
    Json get_data() const;
    void reset();
    void fetch_thread_id();

    WTopicBox* box() const { return box_; }

private:
    WTopicBox* box_ = nullptr;
};

// The second type filter for the discussion group of a channel source.
class WChannelDiscuss final : public QGroupBox {
    Q_OBJECT
public:
    explicit WChannelDiscuss(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WChannelDiscuss)

    void data2ctl(const Json& plan);
    Json get_data() const;
    void reset(bool checked);

private:
    std::vector<std::pair<int, QCheckBox*>> boxes_;
};

class WCCChat final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WCCChat(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCChat)

    void data2ctl(const Json& plan) override;
    Json get_data() const override;
    // Takes a picked chat (chat id, title, is channel) as the new source.
    void set_source(ChatId cid, const QString& title, bool is_channel);

    QLineEdit* source_edit() const { return src_edt_; }
    QCheckBox* topic_or_discuss_box() const { return ck_topic_or_discuss_; }
    WChatTopic* topic() const { return topic_; }
    WChannelDiscuss* discuss() const { return discuss_; }

private:
    void on_pick();
    void on_topic_clicked(bool checked);
    QLineEdit* src_edt_ = nullptr;
    QPushButton* btn_pick_ = nullptr;
    QCheckBox* ck_topic_or_discuss_ = nullptr;
    QCheckBox* ck_download_ = nullptr;
    WChatTopic* topic_ = nullptr;
    WChannelDiscuss* discuss_ = nullptr;
    Json from_chat_ = Json::object();
    bool is_channel_ = false;
    bool loading_ = false;
};
