#pragma once
// Clone plan cell "范围过滤": the history window and the sender filter.

#include "widgets/plan_kit.h"

#include <QDialog>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class WCCHis;

class WCCSender final : public QWidget {
    Q_OBJECT
public:
    explicit WCCSender(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCSender)

    void data2ctl(const Json& filter);
    Json get_data() const;

    QCheckBox* all_box() const { return ck_all_; }
    QCheckBox* anonymous_box() const { return ck_anonymous_; }
    QCheckBox* admin_box() const { return ck_admin_; }
    QCheckBox* bot_box() const { return ck_bot_; }
    QCheckBox* sel_box() const { return ck_sel_; }
    QPushButton* sel_button() const { return btn_sel_; }

private:
    void apply_all_rule();
    void apply_sel_rule();
    QCheckBox* ck_all_ = nullptr;
    QCheckBox* ck_anonymous_ = nullptr;
    QCheckBox* ck_admin_ = nullptr;
    QCheckBox* ck_bot_ = nullptr;
    QCheckBox* ck_sel_ = nullptr;
    QPushButton* btn_sel_ = nullptr;
    Json senders_ = Json::array();
};

class WCCFilter final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WCCFilter(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCFilter)

    void data2ctl(const Json& plan) override;
    Json get_data() const override;
    Json kept_data() const override;

    WCCHis* start_editor() const { return his_start_; }
    WCCHis* end_editor() const { return his_end_; }
    WCCSender* sender_filter() const { return sender_; }

private:
    WCCHis* his_start_ = nullptr;
    WCCHis* his_end_ = nullptr;
    WCCSender* sender_ = nullptr;
};

// The list of chosen senders, filled from message links.
class DlgUserSet final : public QDialog {
    Q_OBJECT
public:
    explicit DlgUserSet(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgUserSet)

    void data2ctl(const Json& senders);
    Json get_data() const;
    // Appends (id, name) unless the id is 0 or already listed; false when skipped.
    bool add_pair(std::int64_t id, const QString& name);
    void fetch_sender();
    void del_current();

    QListWidget* list() const { return list_; }

private:
    QLineEdit* url_edt_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* btn_fetch_ = nullptr;
    QPushButton* btn_del_ = nullptr;
};

// The pairs [user id, name] on "确定", nothing otherwise.
std::optional<Json> dlg_set_user_info(const Json& senders);
