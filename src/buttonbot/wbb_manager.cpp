#include "buttonbot/wbb_manager.h"

#include <QLabel>
#include <QVBoxLayout>

WBBManager::WBBManager(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("按钮机器人服务"), this));
    lay->addStretch();
}

void WBBManager::on_ws_notify(const Json&) {}
void WBBManager::notify_bo_disconnected() {}
