#include "widgets/slow_chats.h"

#include "widgets/dlg_warn.h"
#include "widgets/glb_vars.h"
#include "widgets/plain_text.h"
#include "widgets/plan_kit.h"
#include "widgets/table_dialogs.h"
#include "widgets/ui_consts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

int clamp_minutes(std::int64_t minutes) {
    return static_cast<int>(std::clamp<std::int64_t>(minutes, 0, SLOW_MINUTES_MAX));
}

namespace {

// An id as part of an identity: a whole number as it is, absent (or null) as 0; nothing for another type.
std::optional<std::int64_t> id_part(const Json& obj, const char* key) {
    const Json* v = js::member(obj, key);
    if (!v || v->is_null())
        return std::int64_t{0};
    if (v->is_number_integer())
        return js::to_int(*v);
    return std::nullopt;
}

// An id as the title shows it: the number, 0 when absent, else the value as written.
QString id_text(const Json& obj, const char* key) {
    const Json* v = js::member(obj, key);
    if (!v || v->is_null())
        return QStringLiteral("0");
    return v->is_number_integer() ? QString::number(js::to_int(*v)) : js::value_text(*v);
}

Json clone_destination(const Json& entry) {
    return entry.is_array() && !entry.empty() ? entry[0] : Json::object();
}

} // namespace

bool is_slow_chat_entry(SlowChatShape shape, const Json& entry) {
    return shape == SlowChatShape::Crawler ? entry.is_object() : entry.is_array();
}

std::optional<std::pair<ChatId, std::int64_t>> slow_chat_identity(SlowChatShape shape, const Json& entry) {
    if (!is_slow_chat_entry(shape, entry))
        return std::nullopt;
    if (shape == SlowChatShape::Crawler) {
        const auto cid = id_part(entry, "cid");
        if (!cid)
            return std::nullopt;
        return std::make_pair(*cid, std::int64_t{0});
    }
    const Json dest = clone_destination(entry);
    const auto cid = id_part(dest, "cid");
    const auto tid = id_part(dest, "tid");
    if (!cid || !tid)
        return std::nullopt;
    return std::make_pair(*cid, *tid);
}

Json dedup_slow_chats(SlowChatShape shape, const Json& entries) {
    Json out = Json::array();
    if (!entries.is_array())
        return out;
    std::map<std::pair<ChatId, std::int64_t>, std::size_t> position;
    for (const auto& entry : entries) {
        if (!is_slow_chat_entry(shape, entry))
            continue;
        const auto id = slow_chat_identity(shape, entry);
        if (!id) {
            out.push_back(entry);
            continue;
        }
        const auto found = position.find(*id);
        if (found == position.end()) {
            position.emplace(*id, out.size());
            out.push_back(entry);
        } else {
            out[found->second] = entry;
        }
    }
    return out;
}

Json dedup_slow_chats_crawler(const Json& entries) {
    return dedup_slow_chats(SlowChatShape::Crawler, entries);
}
Json dedup_slow_chats_clone(const Json& entries) {
    return dedup_slow_chats(SlowChatShape::Clone, entries);
}

QString slow_chat_title(SlowChatShape shape, const Json& entry) {
    if (shape == SlowChatShape::Crawler)
        return js::get_text(entry, "title") + QStringLiteral(" (") + id_text(entry, "cid") + QLatin1Char(')');
    const Json dest = clone_destination(entry);
    return js::get_text(dest, "title") + QStringLiteral(" (") + id_text(dest, "cid") + QStringLiteral(" ->") +
           js::get_text(dest, "remark") + QLatin1Char('(') + id_text(dest, "tid") + QStringLiteral("))");
}

QString slow_chat_title_crawler(const Json& entry) {
    return slow_chat_title(SlowChatShape::Crawler, entry);
}
QString slow_chat_title_clone(const Json& entry) {
    return slow_chat_title(SlowChatShape::Clone, entry);
}

int slow_chat_minutes(SlowChatShape shape, const Json& entry) {
    if (shape == SlowChatShape::Crawler)
        return clamp_minutes(js::present(entry, "offset_minutes") ? js::get_int(entry, "offset_minutes", 1) : 1);
    return entry.is_array() && entry.size() >= 2 ? clamp_minutes(js::to_int(entry[1])) : 0;
}

Json slow_chat_with_minutes(SlowChatShape shape, Json entry, int minutes) {
    if (shape == SlowChatShape::Crawler) {
        if (!entry.is_object())
            entry = Json::object();
        entry["offset_minutes"] = minutes;
        return entry;
    }
    if (!entry.is_array())
        entry = Json::array();
    if (entry.empty())
        entry.push_back(Json::object());
    if (entry.size() < 2)
        entry.push_back(minutes);
    else
        entry[1] = minutes;
    return entry;
}

// ---- SpinX ----

SpinX::SpinX(SlowChatShape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    spin_ = new QSpinBox(this);
    spin_->setRange(0, SLOW_MINUTES_MAX);
    spin_->setSingleStep(1);
    auto* btn_reset = new QPushButton(tr("重置"), this);
    btn_reset->setFlat(true);
    lay->addWidget(spin_);
    lay->addWidget(btn_reset);
    connect(btn_reset, &QPushButton::clicked, spin_, [this] { spin_->setValue(0); });
}

void SpinX::data2ctl(const Json& entry) {
    entry_ = entry;
    spin_->setValue(slow_chat_minutes(shape_, entry));
}

Json SpinX::get_data() const {
    return slow_chat_with_minutes(shape_, entry_, spin_->value());
}

int SpinX::minutes() const {
    return spin_->value();
}

void SpinX::set_minutes(int minutes) {
    spin_->setValue(minutes);
}

// ---- the dialog ----

DlgSlowChatBase::DlgSlowChatBase(SlowChatShape shape, QWidget* parent) : QDialog(parent), shape_(shape) {
    const bool crawler = shape == SlowChatShape::Crawler;
    setWindowTitle(tr("限速转发设置"));
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(sys_icon());

    auto* lay = new QVBoxLayout(this);
    table_ = new QTableWidget(this);
    set_table_style(table_);
    table_->setColumnCount(2);
    table_->setHorizontalHeaderLabels({tr("群(频道/机器人/联系人)"), tr("发送时间(分钟)")});
    table_->setFrameShape(QFrame::Box);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAutoScroll(true);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lay->addWidget(table_);

    search_ = new WSearchBar(this, crawler ? 0 : 2);
    lay->addWidget(search_);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(1);
    bar->addStretch();
    auto* btn_reset_all = new QPushButton(tr("重置所有"), this);
    auto* btn_ok = new QPushButton(tr("确定"), this);
    btn_ok->setDefault(true);
    auto* btn_cancel = new QPushButton(tr("取消"), this);
    bar->addWidget(btn_reset_all);
    bar->addWidget(btn_ok);
    bar->addWidget(btn_cancel);
    lay->addLayout(bar);

    connect(search_, &WSearchBar::search_changed, this, &DlgSlowChatBase::on_search_changed);
    connect(search_, &WSearchBar::find_next, this, &DlgSlowChatBase::on_find_next);
    connect(search_, &WSearchBar::find_prior, this, &DlgSlowChatBase::on_find_prior);
    connect(btn_reset_all, &QPushButton::clicked, this, &DlgSlowChatBase::on_reset_all);
    connect(btn_ok, &QPushButton::clicked, this, [this] { done(DLG_OK); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });

    if (crawler)
        center_window(this, 600, 500);
    else
        center_window(this, 800, 600);
}

void DlgSlowChatBase::add_row(const Json& entry) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setCellWidget(row, 0, plain_label(slow_chat_title(shape_, entry), table_));
    auto* cell = new SpinX(shape_, table_);
    cell->data2ctl(entry);
    table_->setCellWidget(row, 1, cell);
}

void DlgSlowChatBase::data2ctl(const Json& entries) {
    if (!entries.is_array())
        return;
    for (const auto& entry : dedup_slow_chats(shape_, entries))
        add_row(entry);
}

Json DlgSlowChatBase::get_data() const {
    Json out = Json::array();
    for (int r = 0; r < table_->rowCount(); ++r)
        if (auto* cell = qobject_cast<SpinX*>(table_->cellWidget(r, 1)))
            out.push_back(cell->get_data());
    return out;
}

void DlgSlowChatBase::on_reset_all() {
    Json entries = get_data();
    table_->setRowCount(0);
    for (auto& entry : entries)
        add_row(slow_chat_with_minutes(shape_, entry, 0));
}

void DlgSlowChatBase::on_search_changed() {
    if (table_->rowCount() > 0)
        table_->setCurrentCell(0, 1);
}

void DlgSlowChatBase::find_in(const std::vector<int>& rows) {
    const QString needle = search_->text();
    for (int r : rows) {
        const auto* label = qobject_cast<QLabel*>(table_->cellWidget(r, 0));
        if (label && fuzzy_match(label->text(), needle)) {
            table_->setCurrentCell(r, 1);
            table_->selectRow(r);
            table_->setFocus();
            return;
        }
    }
}

namespace {
std::optional<int> current_row(const QTableWidget* table) {
    const int r = table->currentRow();
    return r >= 0 ? std::optional<int>(r) : std::nullopt;
}
} // namespace

void DlgSlowChatBase::on_find_next() {
    if (search_->text().isEmpty())
        return;
    find_in(scan_next(current_row(table_), table_->rowCount()));
}

void DlgSlowChatBase::on_find_prior() {
    if (search_->text().isEmpty())
        return;
    find_in(scan_prior(current_row(table_), table_->rowCount()));
}

namespace {
std::optional<Json> run_slow_chats(DlgSlowChatBase& dlg, const Json& entries) {
    dlg.data2ctl(entries);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}
} // namespace

std::optional<Json> dlg_slow_chats(const Json& entries) {
    DlgSlowChat dlg;
    return run_slow_chats(dlg, entries);
}

std::optional<Json> dlg_cc_slow_chats(const Json& entries) {
    DlgCCSlowChat dlg;
    return run_slow_chats(dlg, entries);
}
