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

    WTopicBox* box = nullptr;
    // The box's fields.
    QLineEdit* url_edt = nullptr;
    QLineEdit* id_edt = nullptr;
    QLineEdit* remark_edt = nullptr;
    QPushButton* btn_fetch = nullptr;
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

    std::vector<std::pair<int, QCheckBox*>> boxes;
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

    QLineEdit* src_edt = nullptr;
    QPushButton* btn_pick = nullptr;
    QCheckBox* ck_topic_or_discuss = nullptr;
    QCheckBox* ck_download = nullptr;
    WChatTopic* topic = nullptr;
    WChannelDiscuss* discuss = nullptr;
    Json from_chat = Json::object();
    bool is_channel = false;

private:
    void on_pick();
    void on_topic_clicked(bool checked);
    bool loading_ = false;
};
