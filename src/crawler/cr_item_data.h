#pragma once
// List items of the crawler cells keep their entry (pack or chat pair) as its JSON text, so that whatever keys
// a loaded entry carries come back unchanged and 64-bit ids stay exact.

#include "link/json_util.h"

#include <QListWidgetItem>
#include <QVariant>

inline constexpr int CR_ENTRY_ROLE = Qt::UserRole;

inline void set_item_entry(QListWidgetItem* item, const Json& entry) {
    item->setData(CR_ENTRY_ROLE, QString::fromStdString(entry.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

inline Json item_entry(const QListWidgetItem* item) {
    if (!item)
        return Json();
    auto parsed = js::parse(item->data(CR_ENTRY_ROLE).toString().toUtf8());
    return parsed ? *parsed : Json();
}
