#include "buttonbot/wbb_list_chats.h"

#include "buttonbot/bb_doc.h"
#include "widgets/caption_icon.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QAction>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The chat id an item stands for (for duplicate checks) and its element as loaded or picked, kept whole as
// compact JSON text so that reading gives back exactly that array.
constexpr int ROLE_ID = Qt::UserRole;
constexpr int ROLE_ELEMENT = Qt::UserRole + 1;
} // namespace

WBBListChats::WBBListChats(const char* key_, QWidget* parent) : QWidget(parent), key(key_) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);
    toolbar = new QToolBar(this);
    const std::tuple<const char*, const char*, const char*> actions[] = {{"✝️", QT_TR_NOOP("新增"), "add"},
                                                                         {"❌", QT_TR_NOOP("删除单条数据"), "del"},
                                                                         {"🗑", QT_TR_NOOP("清除所有"), "del-all"}};
    for (const auto& [caption, tip, tag] : actions) {
        QAction* a = toolbar->addAction(QString::fromUtf8(caption));
        a->setToolTip(tr(tip));
        a->setData(QString::fromLatin1(tag));
    }
    show_captions_as_icons(toolbar);
    connect(toolbar, &QToolBar::actionTriggered, this, [this](QAction* a) {
        const QString tag = a->data().toString();
        if (tag == QLatin1String("add"))
            do_add();
        else if (tag == QLatin1String("del"))
            do_del();
        else if (tag == QLatin1String("del-all"))
            do_clear();
    });
    lay->addWidget(toolbar);
    list = new QListWidget(this);
    lay->addWidget(list);
}

bool WBBListChats::append_chat(const Json& element) {
    const auto chat = js::chat_pair(element);
    if (!chat)
        return false;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(ROLE_ID).toLongLong() == chat->id)
            return false;
    }
    auto* item = new QListWidgetItem(bb::chat_item_text(*chat));
    item->setData(ROLE_ID, static_cast<qlonglong>(chat->id));
    item->setData(ROLE_ELEMENT, js::qs(element.dump()));
    list->addItem(item);
    return true;
}

void WBBListChats::do_add() {
    const std::optional<Json> picked = sel_bb_chats(false);
    if (!picked || !picked->is_array())
        return;
    for (const Json& e : *picked)
        append_chat(e);
}

void WBBListChats::do_del() {
    if (QListWidgetItem* item = list->currentItem())
        delete list->takeItem(list->row(item));
}

void WBBListChats::do_clear() {
    list->clear();
}

void WBBListChats::data2ctl(const Json& plan) {
    list->clear();
    for (const Json& e : js::get_array(plan, key.c_str()))
        append_chat(e);
}

Json WBBListChats::get_data() const {
    Json chats = Json::array();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        chats.push_back(js::parse(js::ss(item->data(ROLE_ELEMENT).toString())).value_or(Json::array()));
    }
    Json out = Json::object();
    out[key] = std::move(chats);
    return out;
}
