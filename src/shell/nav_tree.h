#pragma once
// The navigation tree on the left of the main window: two groups of page nodes, each page node tagged.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// Tags of the page nodes.
inline const QString DATA_TD_LOGIN = QStringLiteral("tdLogin");
inline const QString DATA_CRAWLER = QStringLiteral("crawler");
inline const QString DATA_REPLACE_TD = QStringLiteral("replace-td");
inline const QString DATA_CC_TD = QStringLiteral("cc-td");
inline const QString DATA_BTN_BOT = QStringLiteral("btn-bot");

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

    QTreeWidget* tree = nullptr;
    Callback callback_changed;

private:
    void on_changed(QTreeWidgetItem* current, QTreeWidgetItem* previous);
};
