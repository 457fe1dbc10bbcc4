#pragma once
// Column 1 of a replace plan: the source chat, the sender filter, the caption filter and live messages.

#include "widgets/plan_kit.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The caption filter: "Text", "NoText" or "All".
class WRTTextFilter final : public QWidget {
    Q_OBJECT
public:
    explicit WRTTextFilter(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTTextFilter)

    // An unknown value leaves the choice as it was.
    void data2ctl(const QString& value);
    QString get_data() const;

    QRadioButton* rb_text = nullptr;
    QRadioButton* rb_no_text = nullptr;
    QRadioButton* rb_all = nullptr;
};

class WRTChat final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WRTChat(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTChat)

    void data2ctl(const Json& plan) override;
    // {sender_tps, from_cid, monitor_now_msg, filter_text_type}
    Json get_data() const override;

    // Picks the source chat (single choice) and shows it.
    void on_pick_chat();

    QLineEdit* edt_chat = nullptr;
    QToolButton* btn_pick = nullptr;
    std::map<int, QCheckBox*> sender_boxes;
    WRTTextFilter* text_filter = nullptr;
    QCheckBox* ck_monitor = nullptr;
    // The chosen chat as a chat pair; [0, ""] until one is chosen.
    Json from_cid;
};
