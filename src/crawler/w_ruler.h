#pragma once
// The crawler plan editor ("爬虫-服务配置"): the toolbar, the send-rate button, the plan table and the search bar.

#include "link/json_util.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QToolBar;
class WGrid;
class WSearchBar;

class WRuler final : public QDialog {
    Q_OBJECT
public:
    explicit WRuler(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WRuler)

    // GetCfg, then data2ctl with the answer (anything that is not a document changes nothing).
    void load_from_bo();
    // Takes max_his, the plans (when `rulers` is an array) and the send-rate list of a document.
    void data2ctl(const Json& doc);
    // The document to save; nothing until a document was loaded.
    std::optional<Json> get_data() const;
    // The save action: check, then FlushCfg; a save that did not reach the service is reported.
    void flush_to_disk();
    // The save check with its warnings; true when the document may be sent.
    bool verify_data(const Json& doc);

    void do_add();
    void do_del();
    void do_restore();
    void enable_all();
    void disable_all();
    void change_is_start(bool on);
    void on_slow_chats();
    Json all_to_cids() const;

    void search_changed(const QString& text);
    void find_next();
    void find_prior();

    bool loaded() const { return max_his_.has_value(); }
    const Json& slow_chats() const { return slow_chats_; }

    QToolBar* toolbar = nullptr;
    QPushButton* btn_slow = nullptr;
    WGrid* grid = nullptr;
    WSearchBar* search_bar = nullptr;

private:
    void find_in(const std::vector<int>& rows);
    std::optional<std::int64_t> max_his_;
    Json slow_chats_ = Json::array();
};
