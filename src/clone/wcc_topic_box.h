#pragma once
// The "话题设置" box shared by the source topic of a clone plan and the destination topic dialog: a message
// link, the topic id the service finds for it, and the user's remark.

#include "link/json_util.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

class WTopicBox final : public QGroupBox {
    Q_OBJECT
public:
    struct Options {
        QString url_tip;
        // "❌" buttons after the link and the remark that clear them.
        bool clear_buttons = false;
        // A link outside any topic gives the message id as the topic id (a destination can be sent "after" a
        // message); a source needs a real topic.
        bool msg_id_fallback = false;
    };
    WTopicBox(const Options& options, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WTopicBox)

    // Reads "url", "tid" and "remark".
    void data2ctl(const Json& record);
    // {"url", "tid", "remark"}.
    Json get_data() const;
    void reset();
    // Asks the service for the topic of the link (nothing happens for an empty link or a failed lookup).
    void fetch_thread_id();

    QLineEdit* url_edit() const { return url_edt_; }
    QLineEdit* id_edit() const { return id_edt_; }
    QLineEdit* remark_edit() const { return remark_edt_; }
    QLabel* refusal_line() const { return refusal_; }

private:
    QLineEdit* url_edt_ = nullptr;
    QLineEdit* id_edt_ = nullptr;
    QLineEdit* remark_edt_ = nullptr;
    QPushButton* btn_fetch_ = nullptr;
    // Why "获取话题id" did nothing, under the link.
    QLabel* refusal_ = nullptr;
    std::int64_t tid_ = 0;
    bool msg_id_fallback_;
    // Filling the link must not reset the id that comes with it.
    bool loading_ = false;
};
