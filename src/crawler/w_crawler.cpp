#include "crawler/w_crawler.h"

#include <QLabel>
#include <QVBoxLayout>

WCrawler::WCrawler(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("TD爬虫服务"), this));
    lay->addStretch();
}

void WCrawler::on_ws_receive(const Json&) {}
void WCrawler::on_ws_notify_str(const Json&) {}
void WCrawler::notify_bo_disconnected() {}
