#include "shell/nav_tree.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

namespace {

QTreeWidgetItem* add_group(QTreeWidget* tree, const QString& text) {
    return new QTreeWidgetItem(tree, QStringList{text});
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

    tree_ = new QTreeWidget(this);
    tree_->setColumnCount(1);
    tree_->setHeaderLabels({tr("插件市场")});
    tree_->setAutoScroll(false);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay->addWidget(tree_);

    // Groups in the order they first appear in the page table, each page under its group.
    std::map<QString, QTreeWidgetItem*> groups;
    for (const PageEntry& e : page_table()) {
        QTreeWidgetItem*& g = groups[e.group];
        if (!g)
            g = add_group(tree_, e.group);
        add_page(g, e.caption, e.tag);
    }
    tree_->expandAll();

    connect(tree_, &QTreeWidget::currentItemChanged, this, &NavTree::on_changed);
}

QList<QTreeWidgetItem*> NavTree::all_nodes() const {
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = tree_->topLevelItem(i);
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
            tree_->setCurrentItem(n);
            return true;
        }
    }
    return false;
}

void NavTree::on_changed(QTreeWidgetItem* current, QTreeWidgetItem*) {
    if (current && callback_changed_)
        callback_changed_(current, tag_of(current));
}
