#pragma once
// Recovery of discussion messages: the lost-id dialog and the sync-failure dialog.

#include "link/json_util.h"

#include <QDialog>
#include <QTableWidget>

class QListWidget;
class QPushButton;

// Table of the lost-id dialog: "原消息链接", "目标频道-邻近消息链接", "最后更新时间".
class CCLostGrid final : public QTableWidget {
    Q_OBJECT
public:
    explicit CCLostGrid(QWidget* parent = nullptr);
    void fill_data(const Json& records);
    void reset_column_width();
};

// Table of the sync-failure dialog: "消息链接", "最后更新时间".
class CCUrlGrid final : public QTableWidget {
    Q_OBJECT
public:
    explicit CCUrlGrid(QWidget* parent = nullptr);
    void fill_data(const Json& records);
    void reset_column_width();
};

// What both dialogs share: the channel list, the table, the action bar and the bottom bar.
class DlgLostBase : public QDialog {
    Q_OBJECT
public:
    // Fills the channel list; the channel chosen before stays chosen while it is still listed, else none is.
    void load_chat_list();
    // Fetches the records of the current channel.
    void load_item_data();
    // After a change made from the dialog: the channel list with its counts, and the chosen channel's records.
    void reload_after_change();
    // The small "刷新": the records again, or a reminder to choose a channel first.
    void reload_records();
    // The current channel's chat id; 0 without one.
    ChatId current_channel() const;
    // The ids attached to the current row's link label; nothing without a current row or label.
    std::optional<Json> current_row_ids() const;

    QListWidget* chat_list() const { return chat_list_; }
    QTableWidget* table() const { return table_; }
    QPushButton* reload_all_button() const { return btn_reload_all_; }

protected:
    DlgLostBase(QWidget* parent, bool last_lost);
    QPushButton* add_action(const QString& caption, const QString& tip);
    void finish_layout();
    bool last_lost_;

private:
    QListWidget* chat_list_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* btn_reload_all_ = nullptr;
    class QHBoxLayout* action_bar_ = nullptr;
};

class DlgLost final : public DlgLostBase {
    Q_OBJECT
public:
    explicit DlgLost(QWidget* parent = nullptr);
    void do_manual();
    void do_delete();
};

class DlgLastLost final : public DlgLostBase {
    Q_OBJECT
public:
    explicit DlgLastLost(QWidget* parent = nullptr);
    void do_resync();
    void do_gen();
    void do_delete();
};

void dlg_lost();
void dlg_last_lost();
