#include "widgets/markdown_log.h"

#include "widgets/dlg_warn.h"
#include "widgets/ui_consts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Newest first; lives for the whole run and is never written to disk. GUI thread only.
QStringList glb_markdown_log;
} // namespace

void push_markdown_log(const QString& text) {
    glb_markdown_log.prepend(text);
    while (glb_markdown_log.size() > MARKDOWN_LOG_MAX)
        glb_markdown_log.removeLast();
}

QStringList get_markdown_logs() {
    return glb_markdown_log;
}

DlgMarkdownChoice::DlgMarkdownChoice(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("markdown日志选择"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(800, 600);
    setWindowIcon(sys_icon());

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(tr("待选择的内容:"), this));
    list_ = new QListWidget(this);
    lay->addWidget(list_);

    auto* filter_row = new QWidget(this);
    auto* filter_lay = new QHBoxLayout(filter_row);
    filter_lay->setContentsMargins(0, 0, 0, 0);
    filter_lay->setSpacing(1);
    filter_lay->addWidget(new QLabel(tr("过滤"), filter_row));
    edt_filter_ = new QLineEdit(filter_row);
    filter_lay->addWidget(edt_filter_);
    lay->addWidget(filter_row);

    auto* buttons = new QWidget(this);
    auto* btn_lay = new QHBoxLayout(buttons);
    btn_lay->setContentsMargins(2, 2, 2, 2);
    btn_lay->setSpacing(1);
    auto* btn_ok = new QPushButton(tr("确定"), buttons);
    btn_ok->setDefault(true);
    auto* btn_cancel = new QPushButton(tr("取消"), buttons);
    btn_cancel->setAutoDefault(false);
    btn_lay->addWidget(btn_ok);
    btn_lay->addWidget(btn_cancel);
    lay->addWidget(buttons);

    connect(btn_ok, &QPushButton::clicked, this, &DlgMarkdownChoice::take_current);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { take_current(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
    connect(edt_filter_, &QLineEdit::textChanged, this, &DlgMarkdownChoice::fill);

    fill(QString());
}

void DlgMarkdownChoice::fill(const QString& filter) {
    list_->clear();
    // A fresh copy each time: texts pushed while the dialog is open show at the next filter change.
    const QStringList texts = get_markdown_logs();
    for (const QString& text : texts) {
        if (!filter.isEmpty() && !text.contains(filter))
            continue;
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, text);
        list_->addItem(item);
    }
}

void DlgMarkdownChoice::take_current() {
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    result_ = item->data(Qt::UserRole).toString();
    done(DLG_OK);
}

std::optional<QString> dlg_markdown_log() {
    DlgMarkdownChoice dlg;
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.result_text();
}
