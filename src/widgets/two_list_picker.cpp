#include "widgets/two_list_picker.h"

#include "link/http_req.h"
#include "widgets/dlg_warn.h"
#include "widgets/glb_vars.h"
#include "widgets/ui_consts.h"
#include "widgets/zh_pinyin.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVariant>

namespace {
// Item data: the element itself, and its identity (absent when the element never repeats another).
constexpr int ROLE_ELEMENT = Qt::UserRole;
constexpr int ROLE_IDENTITY = Qt::UserRole + 1;

const char* const REFRESH_TIP =
    QT_TRANSLATE_NOOP("two_list_picker", "刷新后，请等待约1分钟再重新打开本窗口；\n"
                                         "请勿频繁刷新：每次刷新都会消耗一部分有限的请求额度，并拖慢其他任务。");

QString element_text(const Json& v) {
    return js::value_text(v);
}

// Keeps a list's screen updates off while it is refilled, and switches them on whatever happens.
class UpdatesOff {
public:
    explicit UpdatesOff(QWidget* w) : w_(w), was_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~UpdatesOff() { w_->setUpdatesEnabled(was_); }
    UpdatesOff(const UpdatesOff&) = delete;
    UpdatesOff& operator=(const UpdatesOff&) = delete;

private:
    QWidget* w_;
    bool was_;
};
} // namespace

QString chat_item_text(const Json& element) {
    if (!element.is_array() || element.size() < 2)
        return {};
    return element_text(element[1]) + QStringLiteral(" (") + element_text(element[0]) + QLatin1Char(')');
}

std::optional<std::string> chat_identity(const Json& element) {
    if (!element.is_array() || element.empty())
        return std::nullopt;
    const Json& id = element[0];
    if (id.is_number_integer() || id.is_number_unsigned())
        return std::to_string(js::to_int(id));
    return id.dump();
}

DlgTwoListPicker::DlgTwoListPicker(PickerSource source, PickerOptions options, QWidget* parent)
    : QDialog(parent), is_single(options.is_single), source_(std::move(source)) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(options.title);
    setWindowIcon(sys_icon());
    if (options.large)
        setMinimumSize(800, 600);

    auto* lay = new QVBoxLayout(this);

    auto* client = new QWidget(this);
    auto* client_lay = new QHBoxLayout(client);
    client_lay->setContentsMargins(2, 2, 2, 2);
    client_lay->setSpacing(2);

    grp_src_ = new QGroupBox(tr("待选择项"), client);
    if (options.large)
        grp_src_->setMinimumWidth(350);
    auto* src_lay = new QVBoxLayout(grp_src_);
    auto* bar = new QWidget(grp_src_);
    auto* bar_lay = new QHBoxLayout(bar);
    bar_lay->setContentsMargins(2, 2, 2, 2);
    bar_lay->setSpacing(2);
    bar_lay->addWidget(new QLabel(tr("模糊搜索"), bar));
    edt_filter_ = new QLineEdit(bar);
    bar_lay->addWidget(edt_filter_);
    src_lay->addWidget(bar);
    src_list_box_ = new QListWidget(grp_src_);
    src_list_box_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Laying out thousands of rows of mixed scripts takes far longer than filling them; batches keep the
    // keyboard answering while the rest of the list is laid out.
    src_list_box_->setLayoutMode(QListView::Batched);
    src_lay->addWidget(src_list_box_);
    client_lay->addWidget(grp_src_);

    auto* middle = new QWidget(client);
    auto* mid_lay = new QVBoxLayout(middle);
    mid_lay->setContentsMargins(2, 2, 2, 2);
    mid_lay->setSpacing(4);
    mid_lay->addStretch();
    auto* btn_add = new QPushButton(QStringLiteral(">"), middle);
    auto* btn_add_all = new QPushButton(QStringLiteral(">>"), middle);
    auto* btn_del = new QPushButton(QStringLiteral("<"), middle);
    auto* btn_del_all = new QPushButton(QStringLiteral("<<"), middle);
    for (QPushButton* b : {btn_add, btn_add_all, btn_del, btn_del_all}) {
        b->setAutoDefault(false);
        mid_lay->addWidget(b);
    }
    mid_lay->addStretch();
    client_lay->addWidget(middle);

    auto* grp_dst = new QGroupBox(tr("已选择项"), client);
    auto* dst_lay = new QVBoxLayout(grp_dst);
    dst_list_box_ = new QListWidget(grp_dst);
    dst_list_box_->setSelectionMode(QAbstractItemView::SingleSelection);
    dst_list_box_->setLayoutMode(QListView::Batched);
    dst_lay->addWidget(dst_list_box_);
    client_lay->addWidget(grp_dst);
    lay->addWidget(client);

    auto* bottom = new QWidget(this);
    auto* bottom_lay = new QHBoxLayout(bottom);
    bottom_lay->setContentsMargins(2, 2, 2, 2);
    bottom_lay->setSpacing(2);
    if (options.refresh_button) {
        auto* btn_refresh = new QPushButton(tr("刷新列表"), bottom);
        btn_refresh->setAutoDefault(false);
        btn_refresh->setToolTip(QCoreApplication::translate("two_list_picker", REFRESH_TIP));
        bottom_lay->addWidget(btn_refresh);
        // The service answers later by pushing fresh lists; this dialog shows them at the next filter change.
        connect(btn_refresh, &QPushButton::clicked, this, [] { svc::http_get_my_chats(); });
    }
    auto* btn_ok = new QPushButton(tr("确定"), bottom);
    btn_ok->setDefault(true);
    auto* btn_cancel = new QPushButton(tr("取消"), bottom);
    btn_cancel->setAutoDefault(false);
    bottom_lay->addWidget(btn_ok);
    bottom_lay->addWidget(btn_cancel);
    lay->addWidget(bottom);

    connect(btn_ok, &QPushButton::clicked, this, [this] { done(DLG_OK); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });

    connect(src_list_box_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (may_choose())
            move_item(item, src_list_box_, dst_list_box_);
    });
    connect(btn_add, &QPushButton::clicked, this, [this] {
        if (may_choose())
            move_item(src_list_box_->currentItem(), src_list_box_, dst_list_box_);
    });
    connect(btn_add_all, &QPushButton::clicked, this, [this] {
        if (may_choose())
            move_item_all(src_list_box_, dst_list_box_);
    });
    connect(dst_list_box_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { move_item(item, dst_list_box_, src_list_box_); });
    connect(btn_del, &QPushButton::clicked, this,
            [this] { move_item(dst_list_box_->currentItem(), dst_list_box_, src_list_box_); });
    connect(btn_del_all, &QPushButton::clicked, this, [this] { move_item_all(dst_list_box_, src_list_box_); });
    connect(edt_filter_, &QLineEdit::textChanged, this, &DlgTwoListPicker::on_filter_changed);

    // The first filling is the filter change to an empty filter.
    on_filter_changed(QString());
}

bool DlgTwoListPicker::may_choose() const {
    return !is_single || dst_list_box_->count() == 0;
}

struct DlgTwoListPicker::Entry {
    Json element;
    QString text;
    QString key; // the identity; meaningful only when has_key
    bool has_key = false;
    bool pinyin_done = false;
    PinyinKey pinyin;
};

// A list item that shares its entry: moving an item or refilling the source copies no element and
// works out no text again. data(Qt::UserRole) still gives the element to whoever asks.
class DlgTwoListPicker::Item final : public QListWidgetItem {
public:
    explicit Item(EntryPtr e) : QListWidgetItem(e->text, nullptr, TYPE), entry(std::move(e)) {}
    QVariant data(int role) const override {
        if (role == ROLE_ELEMENT)
            return QVariant::fromValue(entry->element);
        if (role == ROLE_IDENTITY)
            return entry->has_key ? QVariant(entry->key) : QVariant();
        return QListWidgetItem::data(role);
    }
    static constexpr int TYPE = QListWidgetItem::UserType + 31;
    const EntryPtr entry;
};

DlgTwoListPicker::EntryPtr DlgTwoListPicker::make_entry(const Json& element) const {
    auto e = std::make_shared<Entry>();
    e->element = element;
    e->text = source_.item_text ? source_.item_text(element) : QString();
    const auto id = source_.identity ? source_.identity(element) : std::nullopt;
    if (id) {
        e->key = QString::fromStdString(*id);
        e->has_key = true;
    }
    return e;
}

DlgTwoListPicker::IdIndex& DlgTwoListPicker::index_for(QListWidget* list) {
    IdIndex& index = list == src_list_box_ ? src_index_ : dst_index_;
    // A refill marks the index stale, and whoever changed the list behind our back (clear() from outside)
    // leaves it out of step; either way it is rebuilt from the items.
    if (index.stale || index.ids.size() + index.anonymous != list->count()) {
        index = IdIndex();
        for (int row = 0; row < list->count(); ++row) {
            const QVariant id = list->item(row)->data(ROLE_IDENTITY);
            if (id.isValid())
                index.ids.insert(id.toString());
            else
                ++index.anonymous;
        }
    }
    return index;
}

bool DlgTwoListPicker::id_in_list_box(const Json& element, QListWidget* list) const {
    if (!list)
        return false;
    const auto id = source_.identity ? source_.identity(element) : std::nullopt;
    if (!id)
        return false;
    const QString key = QString::fromStdString(*id);
    if (list == src_list_box_ || list == dst_list_box_) {
        auto* self = const_cast<DlgTwoListPicker*>(this);
        return self->index_for(list).ids.contains(key);
    }
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(ROLE_IDENTITY).toString() == key)
            return true;
    }
    return false;
}

void DlgTwoListPicker::add_entry(const EntryPtr& entry, QListWidget* list) {
    if (list != src_list_box_ && list != dst_list_box_) {
        list->addItem(new Item(entry));
        return;
    }
    IdIndex& index = index_for(list);
    if (entry->has_key && index.ids.contains(entry->key))
        return;
    list->addItem(new Item(entry));
    if (entry->has_key)
        index.ids.insert(entry->key);
    else
        ++index.anonymous;
}

void DlgTwoListPicker::add_item(const Json& element, QListWidget* list) {
    if (list)
        add_entry(make_entry(element), list);
}

void DlgTwoListPicker::move_item(QListWidgetItem* item, QListWidget* from, QListWidget* to) {
    if (!item || !from || !to || item->listWidget() != from)
        return;
    const int row = from->row(item);
    if (row < 0)
        return;
    if (item->type() == Item::TYPE)
        add_entry(static_cast<Item*>(item)->entry, to);
    else
        add_item(item->data(ROLE_ELEMENT).value<Json>(), to);
    if (from == src_list_box_ || from == dst_list_box_) {
        // Brought in step with the list (rebuilt if it was not) before the item leaves it.
        IdIndex& index = index_for(from);
        const QVariant id = item->data(ROLE_IDENTITY);
        if (id.isValid())
            index.ids.remove(id.toString());
        else if (index.anonymous > 0)
            --index.anonymous;
    }
    delete from->takeItem(row);
}

void DlgTwoListPicker::move_item_all(QListWidget* from, QListWidget* to) {
    if (!from || !to)
        return;
    // The last item goes first, so the items arrive in reverse order.
    while (from->count() > 0)
        move_item(from->item(from->count() - 1), from, to);
}

const PinyinKey& DlgTwoListPicker::pinyin_of(Entry& entry) {
    if (!entry.pinyin_done) {
        auto it = pinyin_cache_.constFind(entry.text);
        if (it == pinyin_cache_.constEnd())
            it = pinyin_cache_.insert(entry.text, PinyinKey(entry.text));
        entry.pinyin = *it;
        entry.pinyin_done = true;
    }
    return entry.pinyin;
}

void DlgTwoListPicker::prepare() {
    Json fetched;
    if (source_.revision) {
        const std::uint64_t rev = source_.revision();
        if (prepared_valid_ && prepared_revision_ == rev)
            return;
        prepared_revision_ = rev;
        fetched = source_.elements ? source_.elements() : Json::array();
    } else {
        fetched = source_.elements ? source_.elements() : Json::array();
        if (prepared_valid_ && fetched == prepared_from_)
            return;
    }
    if (!fetched.is_array())
        fetched = Json::array();
    prepared_.clear();
    prepared_.reserve(fetched.size());
    QSet<QString> seen;
    for (const Json& element : fetched) {
        EntryPtr e = make_entry(element);
        if (e->has_key) {
            if (seen.contains(e->key))
                continue;
            seen.insert(e->key);
        }
        prepared_.push_back(std::move(e));
    }
    prepared_from_ = source_.revision ? Json() : std::move(fetched);
    prepared_valid_ = true;
}

void DlgTwoListPicker::on_filter_changed(const QString& text) {
    prepare();
    UpdatesOff off(src_list_box_);
    {
        const QSignalBlocker quiet(src_list_box_);
        src_list_box_->clear();
    }
    for (const EntryPtr& e : prepared_) {
        if (!text.isEmpty() && !e->text.contains(text) && !pinyin_of(*e).contains(text))
            continue;
        // The prepared entries hold no repeats and the list was just emptied: no check needed here.
        src_list_box_->addItem(new Item(e));
    }
    src_index_ = IdIndex();
    src_index_.stale = true;
}

Json DlgTwoListPicker::get_data() const {
    Json out = Json::array();
    for (int row = 0; row < dst_list_box_->count(); ++row) {
        const QListWidgetItem* item = dst_list_box_->item(row);
        if (item->type() == Item::TYPE)
            out.push_back(static_cast<const Item*>(item)->entry->element);
        else
            out.push_back(item->data(ROLE_ELEMENT).value<Json>());
    }
    return out;
}

std::optional<Json> run_two_list_picker(PickerSource source, PickerOptions options) {
    DlgTwoListPicker dlg(std::move(source), std::move(options));
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}

namespace {
PickerSource chat_source(std::function<Json()> list) {
    return PickerSource{std::move(list), chat_item_text, chat_identity, chat_registry_revision};
}

PickerOptions chat_options(bool large, bool refresh) {
    PickerOptions o;
    o.large = large;
    o.refresh_button = refresh;
    return o;
}

std::optional<Json> run_chat_picker(DlgTwoListPicker& dlg, bool is_single, const std::optional<QString>& title) {
    dlg.is_single = is_single;
    if (title)
        dlg.setWindowTitle(*title);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}
} // namespace

DlgChatChoice::DlgChatChoice(QWidget* parent)
    : DlgTwoListPicker(chat_source(all_my_chats), chat_options(false, true), parent) {}

DlgChatChoiceFull::DlgChatChoiceFull(QWidget* parent)
    : DlgTwoListPicker(chat_source(all_my_chats_full), chat_options(true, true), parent) {}

DlgBBChatChoice::DlgBBChatChoice(QWidget* parent)
    : DlgTwoListPicker(chat_source(all_bb_chats), chat_options(false, false), parent) {}

std::optional<Json> sel_chats(bool is_single, std::optional<QString> title) {
    DlgChatChoice dlg;
    return run_chat_picker(dlg, is_single, title);
}

std::optional<Json> sel_chats_full(bool is_single, std::optional<QString> title) {
    DlgChatChoiceFull dlg;
    return run_chat_picker(dlg, is_single, title);
}

std::optional<Json> sel_bb_chats(bool is_single, std::optional<QString> title) {
    DlgBBChatChoice dlg;
    return run_chat_picker(dlg, is_single, title);
}
