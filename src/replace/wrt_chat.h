#pragma once
// Column 1 of a replace plan: the source chat, the sender filter, the caption filter and live messages.

#include "replace/wrt_status.h"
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

    QRadioButton* text_choice() const { return rb_text_; }
    QRadioButton* no_text_choice() const { return rb_no_text_; }
    QRadioButton* all_choice() const { return rb_all_; }

private:
    QRadioButton* rb_text_ = nullptr;
    QRadioButton* rb_no_text_ = nullptr;
    QRadioButton* rb_all_ = nullptr;
};

class WRTChat final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WRTChat(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTChat)

    // Fills the cell from rt::chat_part.
    void data2ctl(const Json& plan) override;
    // {sender_tps, from_cid, monitor_now_msg, filter_text_type}
    Json get_data() const override;

    // Picks the source chat (single choice) and shows it.
    void on_pick_chat();

    QLineEdit* chat_edit() const { return edt_chat_; }
    QToolButton* pick_button() const { return btn_pick_; }
    // The box of a sender code; nullptr for a code without one.
    QCheckBox* sender_box(int code) const { return code_box(sender_boxes_, code); }
    WRTTextFilter* text_filter() const { return text_filter_; }
    QCheckBox* monitor_box() const { return ck_monitor_; }

private:
    QLineEdit* edt_chat_ = nullptr;
    QToolButton* btn_pick_ = nullptr;
    CodeBoxes sender_boxes_;
    WRTTextFilter* text_filter_ = nullptr;
    QCheckBox* ck_monitor_ = nullptr;
    // The chosen chat as a chat pair; [0, ""] until one is chosen.
    Json from_cid_;
};
