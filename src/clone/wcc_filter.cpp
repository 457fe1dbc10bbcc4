#include "clone/wcc_filter.h"

#include "clone/cc_doc.h"
#include "link/http_req_cc.h"
#include "widgets/dlg_warn.h"
#include "widgets/filters.h"
#include "widgets/glb_vars.h"
#include "widgets/msgbox.h"
#include "widgets/ui_consts.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// ---- WCCSender ----

WCCSender::WCCSender(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(5, 10, 5, 10);
    lay->setSpacing(0);
    lay->addWidget(new QLabel(tr("发送者过滤:"), this));
    auto* row1 = new QHBoxLayout();
    row1->setContentsMargins(0, 0, 0, 0);
    row1->setSpacing(0);
    ck_all_ = new QCheckBox(tr("所有"), this);
    ck_all_->setToolTip(tr("爬取所有发送者发送的消息；勾选该选项后，其他选项不可选！  "));
    ck_anonymous_ = new QCheckBox(tr("匿名"), this);
    ck_anonymous_->setToolTip(tr("只爬取匿名用户发送的消息（若是频道，则发件人都是匿名的）  "));
    ck_admin_ = new QCheckBox(tr("管理员"), this);
    ck_admin_->setToolTip(tr("这里只针对能够获取到管理员的群而言，建议不要只勾选这个；  "));
    ck_bot_ = new QCheckBox(tr("机器人"), this);
    ck_bot_->setToolTip(tr(" 只爬取机器人发送的消息；  "));
    row1->addWidget(ck_all_);
    row1->addWidget(ck_anonymous_);
    row1->addWidget(ck_admin_);
    row1->addWidget(ck_bot_);
    lay->addLayout(row1);
    auto* row2 = new QHBoxLayout();
    row2->setContentsMargins(0, 0, 0, 0);
    row2->setSpacing(0);
    ck_sel_ = new QCheckBox(tr("选择发送者"), this);
    ck_sel_->setToolTip(tr("  此处可以勾选您想要爬取的发送者，可以多选； "));
    btn_sel_ = new QPushButton(tr("选择发送者"), this);
    row2->addWidget(ck_sel_);
    row2->addWidget(btn_sel_);
    lay->addLayout(row2);
    apply_all_rule();
    apply_sel_rule();

    connect(ck_all_, &QCheckBox::clicked, this, [this] {
        apply_all_rule();
        apply_sel_rule();
    });
    connect(ck_sel_, &QCheckBox::clicked, this, [this] { apply_sel_rule(); });
    connect(btn_sel_, &QPushButton::clicked, this, [this] {
        if (auto r = dlg_set_user_info(senders_))
            senders_ = *r;
    });
}

void WCCSender::apply_all_rule() {
    const bool enabled = !ck_all_->isChecked();
    ck_anonymous_->setEnabled(enabled);
    ck_admin_->setEnabled(enabled);
    ck_bot_->setEnabled(enabled);
    ck_sel_->setEnabled(enabled);
}

void WCCSender::apply_sel_rule() {
    btn_sel_->setEnabled(!ck_all_->isChecked() && ck_sel_->isChecked());
}

void WCCSender::data2ctl(const Json& filter) {
    ck_all_->setChecked(js::get_bool(filter, "is_all"));
    ck_anonymous_->setChecked(js::get_bool(filter, "is_anonymous"));
    ck_bot_->setChecked(js::get_bool(filter, "is_bot"));
    ck_admin_->setChecked(js::get_bool(filter, "is_admin"));
    senders_ = js::get_array(filter, "senders");
    // The stored is_sel is not trusted: a non-empty list is what selects senders.
    ck_sel_->setChecked(!senders_.empty());
    apply_all_rule();
    apply_sel_rule();
}

Json WCCSender::get_data() const {
    Json out = Json::object();
    out["is_all"] = ck_all_->isChecked();
    out["is_bot"] = ck_bot_->isChecked();
    out["is_admin"] = ck_admin_->isChecked();
    out["is_anonymous"] = ck_anonymous_->isChecked();
    out["is_sel"] = ck_sel_->isChecked();
    out["senders"] = senders_;
    return out;
}

// ---- WCCFilter ----

WCCFilter::WCCFilter(QWidget* parent) : QWidget(parent) {
    setMinimumSize(240, 180);
    auto* lay = new QVBoxLayout(this);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lay->setContentsMargins(5, 10, 5, 10);
    his_start_ = new WCCHis(tr("开始条件"), this);
    his_end_ = new WCCHis(tr("结束条件"), this);
    his_start_->set_default_ahead(-ONE_YEAR_SECS);
    his_end_->set_default_ahead(ONE_YEAR_SECS);
    sender_ = new WCCSender(this);
    lay->addWidget(his_start_);
    lay->addWidget(his_end_);
    lay->addWidget(sender_);
}

void WCCFilter::data2ctl(const Json& plan) {
    // The boundary editors keep the loaded boundary as it is (a link boundary keeps the default date for the
    // date choice); their reading is his_read_back, as in cc_filter_part.
    his_start_->data2ctl(js::get_object(plan, "start"));
    his_end_->data2ctl(js::get_object(plan, "end"));
    sender_->data2ctl(cc_filter_part(plan, now_secs())["filter_sender"]);
}

Json WCCFilter::get_data() const {
    Json out = Json::object();
    out["start"] = his_start_->get_data();
    out["end"] = his_end_->get_data();
    out["filter_sender"] = sender_->get_data();
    out["stop_on_craw_err"] = false;
    return out;
}

Json WCCFilter::kept_data() const {
    Json out = get_data();
    out["start"] = his_start_->kept_data();
    out["end"] = his_end_->kept_data();
    return out;
}

// ---- DlgUserSet ----

DlgUserSet::DlgUserSet(QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("设置-发送者过滤"));
    setWindowIcon(sys_icon());
    setMinimumWidth(370);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* box = new QGroupBox(this);
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(2, 2, 2, 2);
    bl->setSpacing(2);
    bl->addWidget(new QLabel(tr("消息链接"), box));
    url_edt_ = new QLineEdit(box);
    url_edt_->setToolTip(tr(" 此处输入目标发送者发送过的任意一条消息链接，系统会自动获取该发送者的相关信息！ "));
    bl->addWidget(url_edt_);
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    btn_fetch_ = new QPushButton(tr("获取发送者并新增"), box);
    btn_fetch_->setAutoDefault(false);
    btn_del_ = new QPushButton(tr("删除"), box);
    btn_del_->setAutoDefault(false);
    bar->addWidget(btn_fetch_);
    bar->addWidget(btn_del_);
    bl->addLayout(bar);
    bl->addWidget(new QLabel(tr("用户列表"), box));
    list_ = new QListWidget(box);
    list_->setToolTip(tr(" 此处将会显示您选择的所有发送者，如某些不需要，请选中后点击【删除】按钮！ "));
    bl->addWidget(list_);
    lay->addWidget(box);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(1);
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);

    connect(btn_fetch_, &QPushButton::clicked, this, &DlgUserSet::fetch_sender);
    connect(btn_del_, &QPushButton::clicked, this, &DlgUserSet::del_current);
    connect(ok, &QPushButton::clicked, this, [this] { done(DLG_OK); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

bool DlgUserSet::add_pair(std::int64_t id, const QString& name) {
    if (id == 0)
        return false;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->data(Qt::UserRole).toLongLong() == id)
            return false;
    }
    auto* item = new QListWidgetItem(name + QLatin1Char('(') + QString::number(id) + QLatin1Char(')'));
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(id));
    item->setData(Qt::UserRole + 1, name);
    list_->addItem(item);
    return true;
}

void DlgUserSet::data2ctl(const Json& senders) {
    list_->clear();
    if (!senders.is_array())
        return;
    for (const auto& s : senders) {
        if (auto p = js::chat_pair(s))
            add_pair(p->id, p->title);
    }
}

Json DlgUserSet::get_data() const {
    Json out = Json::array();
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        out.push_back(js::make_pair(item->data(Qt::UserRole).toLongLong(), item->data(Qt::UserRole + 1).toString()));
    }
    return out;
}

void DlgUserSet::fetch_sender() {
    const QString url = url_edt_->text();
    if (url.isEmpty())
        return;
    const svc::JsonResult r = svc::http_cc_get_msg_sender(url);
    if (!r.is_object()) {
        url_edt_->clear();
        msgbox::information(this, tr("提示"),
                            tr(" 没有获取到发送者，请确认输入了正确的消息链接,如果是匿名发送，请对【匿名】"
                               "选择框打勾即可 "));
        return;
    }
    add_pair(js::get_int(r.value(), "id"), js::get_text(r.value(), "title"));
    if (list_->count() > 0)
        list_->setCurrentRow(list_->count() - 1);
    url_edt_->clear();
}

void DlgUserSet::del_current() {
    if (QListWidgetItem* item = list_->currentItem())
        delete list_->takeItem(list_->row(item));
}

std::optional<Json> dlg_set_user_info(const Json& senders) {
    DlgUserSet dlg;
    dlg.data2ctl(senders);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}
