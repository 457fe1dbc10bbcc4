#pragma once
// The four configuration editors as the editor tests meet them: where each one's pushes and requests go,
// two documents to give the service, and the plan toolbar clicked as the user clicks it.

#include "buttonbot/wbb_config.h"
#include "clone/wcc_config.h"
#include "crawler/w_ruler.h"
#include "link/http_req_btn_bot.h"
#include "link/http_req_cc.h"
#include "link/http_req_cr.h"
#include "link/http_req_replace.h"
#include "replace/wrt_config.h"
#include "shell/page_table.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

namespace pet {

inline Json J(const char* text) {
    return Json::parse(text);
}

enum class Kind { Crawler, Replace, Clone, ButtonBot };

constexpr Kind ALL_KINDS[] = {Kind::Crawler, Kind::Replace, Kind::Clone, Kind::ButtonBot};

// One editor: where its pushes and requests go, how the service is given a document, two valid documents
// (the first with one active plan, the second with two), where a window keeps it and its page's tag.
struct EditorInfo {
    const char* name;
    const char* push_bus;
    const char* req_bus;
    std::function<bool(const Json&)> store;
    Json doc_a;
    Json doc_b;
    std::function<WPlanEditor*(QWidget&)> find;
    std::function<std::unique_ptr<WPlanEditor>()> make;
    QString page_tag;
};

inline const EditorInfo& info(Kind kind) {
    static const EditorInfo crawler{
        "crawler",
        "cr_td_ws_bus",
        "cr_td_web_req",
        [](const Json& d) { return svc::http_cr_td_cfg_flush(d); },
        J(R"({"max_his":5,"rulers":[{"is_start":true,"craw_types":[1],"exclude_keywords":["x"],
              "from_cid_packs":[{"cid":11,"title":"源a","start":{"tp":"date","date":1700000000},"end":{"tp":"url"}}],
              "replace_ruler":[{"tp":"AddTail","from":"t"}],"to_cids":[[21,"目标a"]]}],"slow_chats":[]})"),
        J(R"({"max_his":6,"rulers":[{"is_start":false,"craw_types":[4],"from_cid_packs":[{"cid":12,"title":"源b"}],
              "to_cids":[[22,"目标b"]]},{"is_start":true,"from_cid_packs":[{"cid":13,"title":"源c"}],
              "to_cids":[[23,"目标c"]]}],"slow_chats":[{"cid":22,"title":"目标b","offset_minutes":3}]})"),
        [](QWidget& w) -> WPlanEditor* { return w.findChild<WRuler*>(); },
        [] { return std::make_unique<WRuler>(); },
        DATA_CRAWLER};
    static const EditorInfo replace{
        "replace",
        "replace_td_ws_bus",
        "replace_td_web_req",
        [](const Json& d) { return svc::http_replace_td_cfg_flush(d); },
        J(R"({"rulers":[{"is_start":true,"src_tps":[1],"sender_tps":[1],"from_cid":[-1003,"源a"],
              "start":{"tp":"date","date":1600000000},"end":{"tp":"date","date":1900000000},
              "action":"Replace","replaces":[{"tp":"AddHead","from":"h"}],"no_right_del":false}],
              "show_detail_log":true})"),
        J(R"({"rulers":[{"is_start":false,"src_tps":[2],"sender_tps":[2],"from_cid":[-1004,"源b"],
              "start":{"tp":"date","date":1600000000},"end":{"tp":"date","date":1900000000},
              "action":"Replace","replaces":[]},{"is_start":true,"src_tps":[3],"sender_tps":[3],
              "from_cid":[-1005,"源c"],"start":{"tp":"date","date":1600000000},
              "end":{"tp":"date","date":1900000000},"action":"Del","del_keywords":["k"]}],"show_detail_log":true})"),
        [](QWidget& w) -> WPlanEditor* { return w.findChild<WRTConfig*>(); },
        [] { return std::make_unique<WRTConfig>(); },
        DATA_REPLACE_TD};
    static const EditorInfo clone{
        "clone",
        "cc_td_ws_bus",
        "cc_td_web_req",
        [](const Json& d) { return !svc::http_cc_td_cfg_flush(d).has_value(); },
        J(R"({"rulers":[{"is_start":true,"src_tps":[1],"exclude_keywords":["x"],
              "from_chat":{"cid":-1001,"title":"源a","is_channel":true},"craw_topic_or_discuss":false,
              "filter_sender":{"is_all":false,"is_sel":true,"senders":[[5,"甲"]]},
              "replaces":[],"to_chats":[{"cid":-1002,"title":"目标a"}]}],"slow_chats":[],"show_detail_log":true})"),
        J(R"({"rulers":[{"is_start":false,"src_tps":[4],"from_chat":{"cid":-1011,"title":"源b","is_channel":true},
              "to_chats":[{"cid":-1012,"title":"目标b"}]},{"is_start":true,"src_tps":[3],
              "from_chat":{"cid":-1013,"title":"源c","is_channel":false},
              "to_chats":[{"cid":-1014,"title":"目标c"}]}],"slow_chats":[],"show_detail_log":true})"),
        [](QWidget& w) -> WPlanEditor* { return w.findChild<WCCConfig*>(); },
        [] { return std::make_unique<WCCConfig>(); },
        DATA_CC_TD};
    static const EditorInfo bot{
        "button bot",
        "button_bot_ws_bus",
        "button_bot_web_req",
        [](const Json& d) { return svc::http_btn_bot_cfg_flush(d); },
        J(R"({"rulers":[{"is_start":true,"from_cids":[[31,"源a"]],"buttons":[{"title":"A","url":"https://a"}],
              "row_button_count":2,"to_cids":[[41,"目标a"]],"split_album":false}],
              "token":"1:a","speed_limit":20,"show_detail_log":false})"),
        J(R"({"rulers":[{"is_start":false,"from_cids":[[32,"源b"]],"buttons":[],"row_button_count":1,
              "to_cids":[[42,"目标b"]],"split_album":true},{"is_start":true,"from_cids":[[33,"源c"]],
              "buttons":[{"title":"C","url":"https://c"}],"row_button_count":3,"to_cids":[[43,"目标c"]]}],
              "token":"2:b","speed_limit":30,"show_detail_log":true})"),
        [](QWidget& w) -> WPlanEditor* { return w.findChild<WBBConfig*>(); },
        [] { return std::make_unique<WBBConfig>(); },
        DATA_BTN_BOT};
    switch (kind) {
    case Kind::Crawler:
        return crawler;
    case Kind::Replace:
        return replace;
    case Kind::Clone:
        return clone;
    case Kind::ButtonBot:
        break;
    }
    return bot;
}

// One data row per editor, named after it, with its kind in the column "kind".
inline void add_kind_rows() {
    QTest::addColumn<int>("kind");
    for (Kind k : ALL_KINDS)
        QTest::newRow(info(k).name) << static_cast<int>(k);
}

inline QAction* toolbar_action(WPlanEditor& ed, const QString& caption) {
    for (QAction* a : ed.toolbar()->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// Clicks the toolbar's own button for the caption.
inline void click_toolbar(WPlanEditor& ed, const QString& caption) {
    QAction* a = toolbar_action(ed, caption);
    QVERIFY2(a, qPrintable(caption));
    auto* button = qobject_cast<QToolButton*>(ed.toolbar()->widgetForAction(a));
    QVERIFY2(button, qPrintable(caption));
    button->click();
}

} // namespace pet
