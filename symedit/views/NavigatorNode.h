#pragma once
// A node of the Item Navigator (or a row of the Elements list) that owns its node data, so that
// deleting the node frees the data.

#include "symedit/views/core/NodeData.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

namespace symedit {

class TNavigatorNode : public QTreeWidgetItem
{
public:
    TNavigatorNode(TNodeKind kind, void *object, const QString &text = QString())
        : QTreeWidgetItem(QStringList{text}, QTreeWidgetItem::UserType + 58), m_data(kind, object)
    {
    }
    TTreeNodeData &Data() { return m_data; }
    const TTreeNodeData &Data() const { return m_data; }

protected:
    // For a node that keeps its text itself (data and setData overridden): no column storage.
    struct TNoText
    {
    };
    TNavigatorNode(TNodeKind kind, void *object, TNoText) : QTreeWidgetItem(QTreeWidgetItem::UserType + 58), m_data(kind, object)
    {
    }

private:
    TTreeNodeData m_data;
};

// The data of a navigator node; nullptr for nodes of another make or none.
inline TTreeNodeData *NodeDataOf(QTreeWidgetItem *node)
{
    auto *own = node && node->type() == QTreeWidgetItem::UserType + 58 ? static_cast<TNavigatorNode *>(node) : nullptr;
    return own ? &own->Data() : nullptr;
}
inline const TTreeNodeData *NodeDataOf(const QTreeWidgetItem *node)
{
    return NodeDataOf(const_cast<QTreeWidgetItem *>(node));
}

} // namespace symedit

namespace symedit {

// The first node after `after` (from the first node when nullptr), depth-first through the
// whole tree, whose data object is object; nullptr when none.
QTreeWidgetItem *FindNodeOfObject(QTreeWidget *tree, const void *object, QTreeWidgetItem *after = nullptr);
// The child of parent whose text equals name exactly.
QTreeWidgetItem *FindChildByText(QTreeWidgetItem *parent, const QString &name);

} // namespace symedit
