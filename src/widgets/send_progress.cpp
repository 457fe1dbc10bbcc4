#include "widgets/send_progress.h"

#include "link/http_req_cc.h"
#include "link/http_req_cr.h"
#include "widgets/plan_kit.h"
#include "widgets/ui_consts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int RECORD_ROLE = Qt::UserRole;

// A text member shown as text; another value as its JSON text; absent: `def`.
QString shown_text(const Json& record, const char* key, const QString& def) {
    const Json* v = js::member(record, key);
    if (!v)
        return def;
    return v->is_string() ? js::qs(v->get<std::string>()) : js::value_text(*v);
}

Json item_record(const QListWidgetItem* item) {
    if (!item)
        return Json::object();
    const auto parsed = js::parse(item->data(RECORD_ROLE).toString().toUtf8());
    return parsed && parsed->is_object() ? *parsed : Json::object();
}
} // namespace

QString row_title(DlgSendProgress::Variant variant, const Json& record) {
    const QString prefix = js::get_bool(record, "is_stop") ? QStringLiteral("****") : QString();
    const QString title = js::get_text(record, "chat_title");
    QString tid_str;
    if (variant == DlgSendProgress::Variant::Crawler) {
        tid_str = QStringLiteral("(%1)").arg(js::get_int(record, "chat_key"));
    } else {
        const Json key = js::get_array(record, "chat_key");
        const std::int64_t tid = key.size() >= 2 ? js::to_int(key[1]) : 0;
        if (tid != 0)
            tid_str = QStringLiteral(" -> %1").arg(tid);
    }
    return prefix + title + tid_str;
}

QString title_detail(const Json& record) {
    const bool is_stop = js::get_bool(record, "is_stop");
    const std::int64_t last_date = js::get_int(record, "last_msg_date");
    const std::int64_t last_id = js::get_int(record, "last_msg_id");
    const QString date_str =
        last_date > 0
            ? QDateTime::fromSecsSinceEpoch(last_date).toLocalTime().toString(QStringLiteral("yyyy-M-d hh:mm:ss"))
            : QString();
    const QString rule(56, QLatin1Char('-'));
    const QStringList lines = {
        QCoreApplication::translate("send_progress", "群组： ") + js::get_text(record, "chat_title"),
        QCoreApplication::translate("send_progress", "状态: ") +
            (is_stop ? QCoreApplication::translate("send_progress", "已停止(存在错误)")
                     : QCoreApplication::translate("send_progress", "运行中")) +
            QLatin1Char(' '),
        QCoreApplication::translate("send_progress", "最后日期: ") + date_str + QLatin1Char(' '),
        QCoreApplication::translate("send_progress", "最后消息id: ") +
            (last_id != 0 ? QString::number(last_id) : QString()) + QLatin1Char(' '),
        rule,
        QCoreApplication::translate("send_progress", "消息内容: ") +
            shown_text(record, "last_msg_title", QStringLiteral("0")) + QLatin1Char(' '),
        rule,
        QCoreApplication::translate("send_progress", "错误: ") + shown_text(record, "last_err", QString()),
    };
    return lines.join(QLatin1Char('\n'));
}

DlgSendProgress::DlgSendProgress(Variant variant, QWidget* parent) : QDialog(parent), variant_(variant) {
    setWindowTitle(variant == Variant::Crawler ? tr("发送进度查看") : tr("发送进度管理-查看"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(800, 600);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(2);
    auto* panel = new QHBoxLayout;

    auto* left = new QGroupBox(tr("群组列表"), this);
    left->setMaximumWidth(240);
    auto* left_lay = new QVBoxLayout(left);
    left_lay->setContentsMargins(4, 4, 4, 4);
    left_lay->setSpacing(2);
    list_ = new QListWidget(left);
    left_lay->addWidget(list_);
    auto* filter_bar = new QHBoxLayout;
    filter_bar->setContentsMargins(4, 4, 4, 4);
    filter_bar->setSpacing(2);
    filter_bar->addWidget(new QLabel(tr("模糊搜索"), left));
    edt_filter_ = new QLineEdit(left);
    filter_bar->addWidget(edt_filter_);
    left_lay->addLayout(filter_bar);
    panel->addWidget(left);

    auto* right = new QGroupBox(tr("详情"), this);
    auto* right_lay = new QVBoxLayout(right);
    right_lay->setContentsMargins(4, 4, 4, 4);
    right_lay->setSpacing(2);
    detail_ = new QPlainTextEdit(right);
    detail_->setReadOnly(true);
    detail_->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    right_lay->addWidget(detail_);
    panel->addWidget(right);
    lay->addLayout(panel);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(1);
    bar->addStretch();
    auto* btn_reload = new QPushButton(tr("刷新"), this);
    auto* btn_close = new QPushButton(tr("关闭"), this);
    btn_close->setDefault(true);
    bar->addWidget(btn_reload);
    bar->addWidget(btn_close);
    lay->addLayout(bar);

    connect(edt_filter_, &QLineEdit::textChanged, this, &DlgSendProgress::on_filter_changed);
    // Only a click or a change of an item's data shows details; keyboard moves do not.
    connect(list_, &QListWidget::itemClicked, this, &DlgSendProgress::on_changed);
    connect(list_, &QListWidget::itemChanged, this, &DlgSendProgress::on_changed);
    connect(btn_reload, &QPushButton::clicked, this, &DlgSendProgress::load_data);
    connect(btn_close, &QPushButton::clicked, this, [this] { done(DLG_OK); });
}

void DlgSendProgress::load_data() {
    const svc::JsonResult answer =
        variant_ == Variant::Crawler ? svc::http_cr_get_send_progress() : svc::http_cc_get_send_progress();
    if (!answer.is_object())
        return;
    records_ = answer.value();
    list_->clear();
    fill_list(records_);
}

void DlgSendProgress::fill_list(const Json& records) {
    if (records.is_object()) {
        for (const auto& [key, record] : records.items()) {
            Q_UNUSED(key);
            if (!record.is_object())
                continue;
            auto* item = new QListWidgetItem(row_title(variant_, record));
            if (js::get_bool(record, "is_stop"))
                item->setForeground(Qt::red);
            item->setData(RECORD_ROLE,
                          QString::fromStdString(record.dump(-1, ' ', false, Json::error_handler_t::replace)));
            list_->addItem(item);
        }
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    on_changed();
}

void DlgSendProgress::on_filter_changed() {
    list_->clear();
    const QString text = edt_filter_->text();
    if (text.isEmpty()) {
        fill_list(records_);
        return;
    }
    Json kept = Json::object();
    for (const auto& [key, record] : records_.items())
        if (record.is_object() && fuzzy_match(row_title(variant_, record), text))
            kept[key] = record;
    fill_list(kept);
}

void DlgSendProgress::on_changed() {
    detail_->clear();
    if (QListWidgetItem* item = list_->currentItem())
        detail_->setPlainText(title_detail(item_record(item)));
}

QString DlgSendProgress::detail_text() const {
    return detail_->toPlainText();
}

void show_send_progress() {
    DlgCCSendProgress dlg;
    dlg.load_data();
    dlg.exec();
}

void show_cr_send_progress() {
    DlgCRSendProgress dlg;
    dlg.load_data();
    dlg.exec();
}
