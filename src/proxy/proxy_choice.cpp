#include "proxy/proxy_choice.h"

#include "link/launcher.h"
#include "link/local_file.h"
#include "proxy/dlg_proxy.h"
#include "proxy/proxy_file.h"
#include "proxy/proxy_record.h"
#include "widgets/dlg_warn.h"
#include "widgets/msgbox.h"
#include "widgets/ui_consts.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The record of an item is kept as its JSON text: exact integers and key order survive.
constexpr int RECORD_ROLE = Qt::UserRole;
} // namespace

DlgProxyChoice::DlgProxyChoice(QWidget* parent, const QString& path) : QDialog(parent), path_(path) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("代理设置[若使用机器人功能，请务必设置一个http代理]"));
    setWindowIcon(sys_icon());
    setToolTip(tr("代理设置完成后，必须勾选代理，代理才能生效"));

    auto* lay = new QVBoxLayout(this);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    auto* gb = new QGroupBox(tr("代理列表"), this);
    gb->setMaximumHeight(300);
    auto* gb_lay = new QVBoxLayout(gb);
    gb_lay->setContentsMargins(0, 0, 0, 0);
    gb_lay->setSpacing(0);
    list = new QListWidget(gb);
    list->setToolTip(tr("请勾选要使用的代理\n"
                        "不勾选任何代理时，登录不使用代理\n"
                        "首次启动时，如果不需要代理，直接点击【确定】即可，以后不再自动显示本窗口"));
    gb_lay->addWidget(list);
    row->addWidget(gb);

    auto* buttons = new QVBoxLayout();
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(2);
    btn_add = new QPushButton(tr("添加代理"), this);
    btn_edit = new QPushButton(tr("修改"), this);
    btn_del = new QPushButton(tr("删除"), this);
    buttons->addWidget(btn_add);
    buttons->addWidget(btn_edit);
    buttons->addWidget(btn_del);
    buttons->addStretch();
    row->addLayout(buttons);
    lay->addLayout(row);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    btn_ok = new QPushButton(tr("确定"), this);
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(tr("取消"), this);
    bar->addWidget(btn_ok);
    bar->addWidget(btn_cancel);
    lay->addLayout(bar);

    connect(list, &QListWidget::itemChanged, this, &DlgProxyChoice::on_item_changed);
    connect(btn_add, &QPushButton::clicked, this, &DlgProxyChoice::on_add);
    connect(btn_edit, &QPushButton::clicked, this, &DlgProxyChoice::on_edit);
    connect(btn_del, &QPushButton::clicked, this, &DlgProxyChoice::on_del);
    connect(btn_ok, &QPushButton::clicked, this, &DlgProxyChoice::on_ok);
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

Json DlgProxyChoice::record_of(const QListWidgetItem* item) {
    auto j = js::parse(item->data(RECORD_ROLE).toString().toStdString());
    return j && j->is_object() ? *j : Json::object();
}

void DlgProxyChoice::set_record(QListWidgetItem* item, const Json& record) {
    const bool was = updating_;
    updating_ = true;
    item->setData(RECORD_ROLE, js::qs(record.dump()));
    item->setText(proxy_item_text(record));
    updating_ = was;
}

QListWidgetItem* DlgProxyChoice::append(const Json& record) {
    auto* item = new QListWidgetItem();
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    Json r = record;
    r["enabled"] = false;
    const bool was = updating_;
    updating_ = true;
    item->setCheckState(Qt::Unchecked);
    set_record(item, r);
    list->addItem(item);
    updating_ = was;
    return item;
}

void DlgProxyChoice::tick(QListWidgetItem* item) {
    item->setCheckState(Qt::Checked);
}

void DlgProxyChoice::on_item_changed(QListWidgetItem* item) {
    if (updating_ || !item)
        return;
    // Every other change of an item is made under updating_: this is the user's (or tick's) check box.
    const bool checked = item->checkState() == Qt::Checked;
    Json r = record_of(item);
    updating_ = true;
    r["enabled"] = checked;
    set_record(item, r);
    item->setSelected(checked);
    if (checked) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* other = list->item(i);
            if (other == item)
                continue;
            other->setCheckState(Qt::Unchecked);
            other->setSelected(false);
            Json o = record_of(other);
            o["enabled"] = false;
            set_record(other, o);
        }
        list->setCurrentItem(item);
    }
    updating_ = false;
}

void DlgProxyChoice::data2ctl(const Json& records) {
    if (!records.is_array())
        return;
    for (const Json& r : records) {
        if (!r.is_object())
            continue;
        QListWidgetItem* item = append(r);
        const Json* en = js::member(r, "enabled");
        if (en && en->is_boolean() && en->get<bool>())
            tick(item);
    }
}

Json DlgProxyChoice::get_data() const {
    Json out = Json::array();
    for (int i = 0; i < list->count(); ++i) {
        Json r = record_of(list->item(i));
        r["enabled"] = list->item(i)->checkState() == Qt::Checked;
        out.push_back(std::move(r));
    }
    return out;
}

QString DlgProxyChoice::file() const {
    return path_.isEmpty() ? svc::ui_proxy_cfg_path() : path_;
}

void DlgProxyChoice::load_from_disk() {
    data2ctl(proxy_file::load(file(), &unreadable_));
}

bool DlgProxyChoice::flush_to_disk() {
    const QString path = file();
    write_error_.clear();
    if (unreadable_ && QFileInfo(path).isFile()) {
        // It may hold proxies with their passwords: kept as privately as the file itself.
        QString why;
        const QString kept = local_file::keep_aside(path, false, local_file::Mode::OwnerOnly, &why);
        if (kept.isEmpty()) {
            write_error_ = tr("无法为无法读取的代理文件保留副本：%1").arg(why);
            return false;
        }
        kept_copy_ = kept;
        unreadable_ = false;
    }
    QString why;
    if (!proxy_file::save(path, get_data(), &why)) {
        write_error_ = why;
        return false;
    }
    return true;
}

void DlgProxyChoice::on_add() {
    auto r = add_proxy();
    if (!r)
        return;
    // A new proxy becomes the one in use.
    tick(append(*r));
}

void DlgProxyChoice::on_edit() {
    QListWidgetItem* item = list->currentItem();
    if (!item)
        return;
    auto r = edit_proxy(record_of(item));
    if (!r)
        return;
    (*r)["enabled"] = item->checkState() == Qt::Checked;
    set_record(item, *r);
}

void DlgProxyChoice::on_del() {
    QListWidgetItem* item = list->currentItem();
    if (!item)
        return;
    delete list->takeItem(list->row(item));
}

void DlgProxyChoice::on_ok() {
    // When the file cannot be written the dialog stays open: the user may try again or cancel.
    const QString path = QDir::toNativeSeparators(file());
    if (!flush_to_disk()) {
        msgbox::warning(this, tr("提示"), tr("代理列表没有保存到 %1（%2），原文件保持不变。").arg(path, write_error_));
        return;
    }
    if (!kept_copy_.isEmpty())
        msgbox::information(this, tr("提示"),
                            tr("原代理文件 %1 无法读取，已将它另存为 %2，然后写入了新的代理列表。")
                                .arg(path, QDir::toNativeSeparators(kept_copy_)));
    done(DLG_OK);
}

Json show_dlg_proxy_choice() {
    DlgProxyChoice dlg;
    dlg.load_from_disk();
    dlg.exec();
    return dlg.get_data();
}

std::optional<Json> dlg_proxy_choice_changes() {
    DlgProxyChoice dlg;
    dlg.load_from_disk();
    const Json before = dlg.get_data();
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    Json after = dlg.get_data();
    if (after == before)
        return std::nullopt;
    return after;
}
