#pragma once
// Column 2 of a replace plan: the history window, a start and an end boundary.

#include "widgets/plan_kit.h"

#include <QWidget>

class WCCHis;

class WRTFilter final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WRTFilter(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRTFilter)

    void data2ctl(const Json& plan) override;
    // {start, end}, the end normalised as the service expects it.
    Json get_data() const override;
    // {start, end} as the editors show them, before the end is written out for the service (an open link
    // stays an open link) and without an untouched default date: rt::filter_part reads it back at the
    // moment of reading, as it reads a loaded plan.
    Json kept_data() const override;

    WCCHis* start_editor() const { return his_start_; }
    WCCHis* end_editor() const { return his_end_; }

private:
    WCCHis* his_start_ = nullptr;
    WCCHis* his_end_ = nullptr;
};
