#pragma once
// Replace rules: item titles, the rule list (three variants), the rule editor and the tests.

#include "link/json_util.h"
#include "widgets/plan_kit.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class ToolRow;

// "尾部添加: {f}", "头部添加: {f}", "替换: {f} -> {t}", or empty for another kind.
QString replace_rule_title(const Json& rule);

std::optional<Json> add_replace();
std::optional<Json> edit_replace(const Json& rule);
void dlg_replace_batch_test(const QString& body, const Json& rules);

// The rule list with its toolbar; the variants differ in what they read and write.
class WReplaceList : public QWidget {
    Q_OBJECT
public:
    enum class Variant { Crawler, Clone, Replace };
    WReplaceList(Variant variant, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WReplaceList)

    // The rules in list order.
    Json rules() const;
    void set_rules(const Json& rules);

    QListWidget* rule_list() const { return list_; }
    ToolRow* tool_bar() const { return toolbar_; }
    // "不发送没有标题的消息": clone variant only, nullptr otherwise.
    QCheckBox* no_send_empty_box() const { return ck_no_send_empty_; }

    void do_add();
    void do_edit();
    void do_del();
    void do_copy();
    void do_paste();
    void do_up();
    void do_down();
    void do_clear();
    void do_batch_test();

    // The rule an item keeps, and a new item for a rule (not yet in the list).
    static Json item_rule(const QListWidgetItem* item);
    static QListWidgetItem* make_item(const Json& rule);
    // Appends one item per element that is an object (anything that is not an array: none).
    void append_rules(const Json& rules);

protected:
    Variant variant_;

private:
    QListWidget* list_ = nullptr;
    ToolRow* toolbar_ = nullptr;
    QCheckBox* ck_no_send_empty_ = nullptr;
};

// The rules a rule list holds once filled with `rules`: the elements that are objects, in order (none for
// anything that is not an array).
Json listed_rules(const Json& rules);

// What the rule cells read of a plan, in the shape they give back: the rules that are objects, in order.
Json crawler_rules_part(const Json& plan); // {replace_ruler}
Json clone_rules_part(const Json& plan);   // {replaces, no_send_empty_caption_msg}

// Crawler plan cell: reads and writes {"replace_ruler": rules}; disabled when the plan has forward_sender true.
class WListReplace final : public WReplaceList, public PlanCell {
    Q_OBJECT
public:
    explicit WListReplace(QWidget* parent = nullptr);
    void data2ctl(const Json& plan) override;
    Json get_data() const override;
};

// Clone plan cell: {"replaces": rules, "no_send_empty_caption_msg": bool}.
class WCCReplace final : public WReplaceList, public PlanCell {
    Q_OBJECT
public:
    explicit WCCReplace(QWidget* parent = nullptr);
    void data2ctl(const Json& plan) override;
    Json get_data() const override;
};

// Inside the replace service's action cell: a bare rule array.
class WRTListReplace final : public WReplaceList {
    Q_OBJECT
public:
    explicit WRTListReplace(QWidget* parent = nullptr);
    void data2ctl(const Json& rules);
    Json get_data() const;
};
