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

    QCheckBox* all_box() const { return ck_all; }
    QCheckBox* anonymous_box() const { return ck_anonymous; }
    QCheckBox* admin_box() const { return ck_admin; }
    QCheckBox* bot_box() const { return ck_bot; }
    QCheckBox* sel_box() const { return ck_sel; }
    QPushButton* sel_button() const { return btn_sel; }

private:
    void apply_all_rule();
    void apply_sel_rule();
    QCheckBox* ck_all = nullptr;
    QCheckBox* ck_anonymous = nullptr;
    QCheckBox* ck_admin = nullptr;
    QCheckBox* ck_bot = nullptr;
    QCheckBox* ck_sel = nullptr;
    QPushButton* btn_sel = nullptr;
    Json senders = Json::array();
};

class WCCFilter final : public QWidget, public PlanCell {
    Q_OBJECT
public:
    explicit WCCFilter(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WCCFilter)

    void data2ctl(const Json& plan) override;
    Json get_data() const override;

    WCCHis* start_editor() const { return his_start; }
    WCCHis* end_editor() const { return his_end; }
    WCCSender* sender_filter() const { return sender; }

private:
    WCCHis* his_start = nullptr;
    WCCHis* his_end = nullptr;
    WCCSender* sender = nullptr;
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

    QLineEdit* url_edt = nullptr;
    QListWidget* list = nullptr;
    QPushButton* btn_fetch = nullptr;
    QPushButton* btn_del = nullptr;
};

// The pairs [user id, name] on "确定", nothing otherwise.
std::optional<Json> dlg_set_user_info(const Json& senders);
