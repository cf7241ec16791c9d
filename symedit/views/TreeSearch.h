#pragma once
// The search port over the Item Navigator: its nodes in preorder, their texts and data, and
// the editor state's current node. Only the editor's own tree view (TzentTreeView) is searched.

#include "symedit/views/core/SearchElement.h"

#include <QPointer>
#include <QTreeWidget>
#include <QVector>

namespace symedit {

class TGLMisc;

class TTreeSearch : public ISearchTree
{
public:
    TTreeSearch(QTreeWidget *tree, const TGLMisc *misc) : m_tree(tree), m_misc(misc) {}

    bool IsEditorTree() const override;
    int NodeCount() const override;
    QString NodeText(int index) const override;
    const TTreeNodeData *NodeData(int index) const override;
    int CurrentIndex() const override;
    // The node at a preorder index of the last count; nullptr outside.
    QTreeWidgetItem *Node(int index) const;

private:
    QPointer<QTreeWidget> m_tree;
    const TGLMisc *m_misc;
    mutable QVector<QTreeWidgetItem *> m_nodes;
};

} // namespace symedit
