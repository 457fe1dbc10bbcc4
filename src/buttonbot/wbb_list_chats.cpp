#include "buttonbot/wbb_list_chats.h"

#include "buttonbot/bb_doc.h"
#include "widgets/tool_row.h"
#include "widgets/two_list_picker.h"
#include "widgets/ui_consts.h"

#include <QAction>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// The chat id an item stands for (for duplicate checks) and its element as loaded or picked, kept whole as
// compact JSON text so that reading gives back exactly that array.
constexpr int ROLE_ID = Qt::UserRole;
constexpr int ROLE_ELEMENT = Qt::UserRole + 1;
} // namespace

WBBListChats::WBBListChats(const char* key, QWidget* parent) : QWidget(parent), key_(key) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(GRID_MARGINS);
    lay->setSpacing(0);
    toolbar_ = new ToolRow(this);
    const std::tuple<const char*, const char*, const char*> actions[] = {{"✝️", QT_TR_NOOP("新增"), "add"},
                                                                         {"❌", QT_TR_NOOP("删除单条数据"), "del"},
                                                                         {"🗑", QT_TR_NOOP("清除所有"), "del-all"}};
    for (const auto& [caption, tip, tag] : actions) {
        QAction* a = toolbar_->add(QString::fromUtf8(caption), tr(tip));
        a->setData(QString::fromLatin1(tag));
    }
    connect(toolbar_, &ToolRow::action_triggered, this, [this](QAction* a) {
        const QString tag = a->data().toString();
        if (tag == QLatin1String("add"))
            do_add();
        else if (tag == QLatin1String("del"))
            do_del();
        else if (tag == QLatin1String("del-all"))
            do_clear();
    });
    lay->addWidget(toolbar_);
    list_ = new QListWidget(this);
    lay->addWidget(list_);
}

bool WBBListChats::append_chat(const Json& element) {
    const auto chat = js::chat_pair(element);
    if (!chat)
        return false;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->data(ROLE_ID).toLongLong() == chat->id)
            return false;
    }
    auto* item = new QListWidgetItem(bb::chat_item_text(*chat));
    item->setData(ROLE_ID, static_cast<qlonglong>(chat->id));
    item->setData(ROLE_ELEMENT, js::qs(element.dump()));
    list_->addItem(item);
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
    if (QListWidgetItem* item = list_->currentItem())
        delete list_->takeItem(list_->row(item));
}

void WBBListChats::do_clear() {
    list_->clear();
}

void WBBListChats::data2ctl(const Json& plan) {
    list_->clear();
    const Json part = bb::chats_part(plan, key_.c_str());
    for (const Json& e : part[key_])
        append_chat(e);
}

Json WBBListChats::get_data() const {
    Json chats = Json::array();
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        chats.push_back(js::parse(js::ss(item->data(ROLE_ELEMENT).toString())).value_or(Json::array()));
    }
    Json out = Json::object();
    out[key_] = std::move(chats);
    return out;
}
