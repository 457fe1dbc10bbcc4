#include "shell/page_table.h"

#include "account/w_td_login.h"
#include "buttonbot/wbb_manager.h"
#include "clone/wcc_manager.h"
#include "crawler/w_crawler.h"
#include "replace/wrt_manager.h"

#include <QCoreApplication>

const std::vector<PageEntry>& page_table() {
    using Bus = PushRouter::Bus;
    static const QString td_group = QCoreApplication::translate("page_table", "TD客户端插件");
    static const QString bot_group = QCoreApplication::translate("page_table", "机器人插件");
    // tag, caption, navigation group, bus, place created, place in the stack, factory
    static const std::vector<PageEntry> table{
        {DATA_TD_LOGIN, QCoreApplication::translate("page_table", "TDlib全局设置"), td_group, Bus::None, 4, 2,
         make_page<WTdLogin>},
        {DATA_CRAWLER, QCoreApplication::translate("page_table", "TD爬虫服务"), td_group, Bus::Crawler, 3, 0,
         make_page<WCrawler>},
        {DATA_REPLACE_TD, QCoreApplication::translate("page_table", "批量替换/删除服务"), td_group, Bus::Replace, 1, 3,
         make_page<WRTManager>},
        {DATA_CC_TD, QCoreApplication::translate("page_table", "频道群克隆服务"), td_group, Bus::Clone, 2, 4,
         make_page<WCCManager>},
        {DATA_BTN_BOT, QCoreApplication::translate("page_table", "按钮机器人服务"), bot_group, Bus::ButtonBot, 0, 1,
         make_page<WBBManager>},
    };
    return table;
}
