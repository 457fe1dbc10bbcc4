#include "shell/nav_tree.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QTreeWidgetItem* add_group(QTreeWidget* tree, const QString& text) {
    auto* g = new QTreeWidgetItem(tree, QStringList{text});
    return g;
}

void add_page(QTreeWidgetItem* group, const QString& text, const QString& tag) {
    auto* n = new QTreeWidgetItem(group, QStringList{text});
    n->setData(0, Qt::UserRole, tag);
}

} // namespace

NavTree::NavTree(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(120);
    setMaximumWidth(500);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    tree = new QTreeWidget(this);
    tree->setColumnCount(1);
    tree->setHeaderLabels({QStringLiteral("插件市场")});
    tree->setAutoScroll(false);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay->addWidget(tree);

    QTreeWidgetItem* td = add_group(tree, QStringLiteral("TD客户端插件"));
    add_page(td, QStringLiteral("TDlib全局设置"), DATA_TD_LOGIN);
    add_page(td, QStringLiteral("TD爬虫服务"), DATA_CRAWLER);
    add_page(td, QStringLiteral("批量替换/删除服务"), DATA_REPLACE_TD);
    add_page(td, QStringLiteral("频道群克隆服务"), DATA_CC_TD);
    QTreeWidgetItem* bots = add_group(tree, QStringLiteral("机器人插件"));
    add_page(bots, QStringLiteral("按钮机器人服务"), DATA_BTN_BOT);
    tree->expandAll();

    connect(tree, &QTreeWidget::currentItemChanged, this, &NavTree::on_changed);
}

QList<QTreeWidgetItem*> NavTree::all_nodes() const {
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = tree->topLevelItem(i);
        out.push_back(g);
        for (int c = 0; c < g->childCount(); ++c)
            out.push_back(g->child(c));
    }
    return out;
}

std::optional<QString> NavTree::tag_of(const QTreeWidgetItem* node) {
    if (!node)
        return std::nullopt;
    const QVariant v = node->data(0, Qt::UserRole);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

bool NavTree::set_active_node(const QString& tag) {
    const auto nodes = all_nodes();
    for (QTreeWidgetItem* n : nodes) {
        if (tag_of(n) == tag) {
            tree->setCurrentItem(n);
            return true;
        }
    }
    return false;
}

void NavTree::on_changed(QTreeWidgetItem* current, QTreeWidgetItem*) {
    if (current && callback_changed)
        callback_changed(current, tag_of(current));
}
