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
    src_edt_ = new QLineEdit(this);
    lay->addWidget(src_edt_);
    if (with_reply) {
        lay->addWidget(new QLabel(tr("📌 请输入来源频道爬取到的那条消息链接(可以为空):"), this));
        reply_edt_ = new QLineEdit(this);
        reply_edt_->setToolTip(tr("来源频道讨论区（评论区）中的消息链接，可以为空；\n"
                                  "为空时，来源消息的所有回复都会同步到目标群；\n"
                                  "不为空时，从该链接开始同步"));
        lay->addWidget(reply_edt_);
    }
    lay->addWidget(new QLabel(tr("请输入目标频道消息链接:"), this));
    dst_edt_ = new QLineEdit(this);
    lay->addWidget(dst_edt_);
    refusal_ = make_refusal_line(this);
    lay->addWidget(refusal_);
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
        if (src_edt_->text().isEmpty()) {
            refuse(refusal_, tr("请填写来源频道消息链接"), src_edt_);
            return;
        }
        if (dst_edt_->text().isEmpty()) {
            refuse(refusal_, tr("请填写目标频道消息链接"), dst_edt_);
            return;
        }
        done(DLG_OK);
    });
    connect(quit, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

Json DlgManualDiscussStep::get_data() const {
    return Json::array({src_edt_->text().toStdString(), dst_edt_->text().toStdString(),
                        reply_edt_ ? reply_edt_->text().toStdString() : std::string()});
}

DlgManualDiscuss::DlgManualDiscuss(const QString& from_url, QWidget* parent) : DlgManualDiscussStep(parent, false) {
    source_edit()->setText(from_url);
    source_edit()->setReadOnly(true);
    source_edit()->setEnabled(false);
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
