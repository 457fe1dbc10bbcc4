#include "widgets/dlg_warn.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DlgWarn::DlgWarn(const QString& text, QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("提示窗"));
    setWindowIcon(sys_icon());
    auto* lay = new QVBoxLayout(this);
    lbl_ = new QLabel(text, this);
    lbl_->setTextFormat(Qt::PlainText);
    lbl_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(lbl_);
    auto* btn = new QPushButton(tr("关闭"), this);
    btn->setDefault(true);
    btn->setAutoDefault(true);
    connect(btn, &QPushButton::clicked, this, [this] { done(0); });
    lay->addWidget(btn);
}

void show_warn(const QString& text) {
    DlgWarn dlg(text);
    dlg.exec();
}

void to_clipboard(const QString& text) {
    if (auto* cb = QGuiApplication::clipboard())
        cb->setText(text);
}

// The resources are compiled into the static library; nothing else references them, so without this call
// the linker leaves them out of the program.
static void ensure_resources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(panel);
        return true;
    }();
    (void)done;
}

QString icon_path(const QString& name) {
    ensure_resources();
    const QString res = QStringLiteral(":/res/") + name;
    if (QFileInfo::exists(res))
        return res;
    return QDir::current().absoluteFilePath(name);
}

QIcon sys_icon() {
    const QString p = icon_path(QStringLiteral("tovrik.png"));
    if (!QFileInfo::exists(p))
        return QIcon();
    return QIcon(p);
}
