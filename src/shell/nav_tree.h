#pragma once
// The navigation tree on the left of the main window: the groups and page nodes of the page table, each
// page node tagged.

#include "shell/page_table.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

class NavTree final : public QWidget {
    Q_OBJECT
public:
    // Told of every change of the current node; the tag is absent for a group node.
    using Callback = std::function<void(QTreeWidgetItem* node, const std::optional<QString>& tag)>;

    explicit NavTree(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(NavTree)

    // Every node in display order, each group followed by its children.
    QList<QTreeWidgetItem*> all_nodes() const;
    // Makes the first node tagged `tag` current (which calls callback_changed like a click).
    // False when no node has that tag.
    bool set_active_node(const QString& tag);
    // The tag of a node; absent for a group node.
    static std::optional<QString> tag_of(const QTreeWidgetItem* node);

    QTreeWidget* tree() const { return tree_; }
    void set_callback_changed(Callback callback) { callback_changed_ = std::move(callback); }

private:
    void on_changed(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    QTreeWidget* tree_ = nullptr;
    Callback callback_changed_;
};
