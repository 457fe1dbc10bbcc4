#pragma once
// The two one-box cells of a button bot plan: active (column 0) and album splitting (column 4).

#include "widgets/plan_kit.h"

#include <QWidget>

class QCheckBox;

class WBBStatus final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WBBStatus(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBStatus)
    // Fills the box from bb::status_part.
    void data2ctl(const Json& plan) override;
    // {is_start}
    Json get_data() const override;

    QCheckBox* active_box() const { return ck_active_; }

private:
    QCheckBox* ck_active_ = nullptr;
    void paint_active();
};

class WBBOther final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WBBOther(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WBBOther)
    // Fills the box from bb::other_part.
    void data2ctl(const Json& plan) override;
    // {split_album}
    Json get_data() const override;

    QCheckBox* split_album_box() const { return ck_split_album_; }

private:
    QCheckBox* ck_split_album_ = nullptr;
};
