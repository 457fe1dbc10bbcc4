#include "clone/dlg_manual_discuss.h"

#include "widgets/dlg_warn.h"
#include "widgets/refusal.h"
#include "widgets/ui_consts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DlgManualDiscussStep::DlgManualDiscussStep(QWidget* parent, bool with_reply) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("输入窗"));
    setWindowIcon(sys_icon());
    setMinimumWidth(320);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(tr("请输入来源频道消息链接(切勿指定正在爬取的那条消息):"), this));
    src_edt = new QLineEdit(this);
    lay->addWidget(src_edt);
    if (with_reply) {
        lay->addWidget(new QLabel(tr("📌 请输入来源频道爬取到的那条消息链接(可以为空):"), this));
        reply_edt = new QLineEdit(this);
        reply_edt->setToolTip(tr("来源频道讨论区（评论区）中的消息链接，可以为空；\n"
                                 "为空时，来源消息的所有回复都会同步到目标群；\n"
                                 "不为空时，从该链接开始同步"));
        lay->addWidget(reply_edt);
    }
    lay->addWidget(new QLabel(tr("请输入目标频道消息链接:"), this));
    dst_edt = new QLineEdit(this);
    lay->addWidget(dst_edt);
    refusal = make_refusal_line(this);
    lay->addWidget(refusal);
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    auto* quit = new QPushButton(tr("退出"), this);
    quit->setAutoDefault(false);
    bar->addWidget(ok);
    bar->addWidget(quit);
    lay->addLayout(bar);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (src_edt->text().isEmpty()) {
            refuse(refusal, tr("请填写来源频道消息链接"), src_edt);
            return;
        }
        if (dst_edt->text().isEmpty()) {
            refuse(refusal, tr("请填写目标频道消息链接"), dst_edt);
            return;
        }
        done(DLG_OK);
    });
    connect(quit, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

Json DlgManualDiscussStep::get_data() const {
    return Json::array({src_edt->text().toStdString(), dst_edt->text().toStdString(),
                        reply_edt ? reply_edt->text().toStdString() : std::string()});
}

DlgManualDiscuss::DlgManualDiscuss(const QString& from_url, QWidget* parent) : DlgManualDiscussStep(parent, false) {
    src_edt->setText(from_url);
    src_edt->setReadOnly(true);
    src_edt->setEnabled(false);
}

std::optional<Json> dlg_manual_discuss_step() {
    DlgManualDiscussStep dlg;
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}

std::optional<Json> dlg_manual_discuss_from_url(const QString& from_url) {
    DlgManualDiscuss dlg(from_url);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}
