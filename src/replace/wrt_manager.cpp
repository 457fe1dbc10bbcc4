#include "replace/wrt_manager.h"

#include <QLabel>
#include <QVBoxLayout>

WRTManager::WRTManager(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("批量替换/删除服务"), this));
    lay->addStretch();
}

void WRTManager::on_ws_notify(const Json&) {}
void WRTManager::on_ws_notify_str(const Json&) {}
void WRTManager::notify_bo_disconnected() {}
