#include "clone/wcc_manager.h"

#include <QLabel>
#include <QVBoxLayout>

WCCManager::WCCManager(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("频道群克隆服务"), this));
    lay->addStretch();
}

void WCCManager::on_ws_notify(const Json&) {}
void WCCManager::on_ws_notify_str(const Json&) {}
void WCCManager::notify_bo_disconnected() {}
