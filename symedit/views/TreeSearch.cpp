/*
 * Gives the search a numbered snapshot of the tree's nodes. NodeCount builds it and the other
 * index methods read it, so it must be called first, and again after nodes are added or deleted.
 */
#include "symedit/views/TreeSearch.h"

#include "common/controls/ZentTreeView.h"

#include <QLineEdit>
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"

#include <QTreeWidgetItemIterator>

namespace symedit {

bool TTreeSearch::IsEditorTree() const { return qobject_cast<TzentTreeView *>(m_tree.data()) != nullptr; }

int TTreeSearch::NodeCount() const
{
    m_nodes.clear();
    if (m_tree)
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            m_nodes << *it;
    return int(m_nodes.size());
}

QTreeWidgetItem *TTreeSearch::Node(int index) const
{
    return index >= 0 && index < m_nodes.size() ? m_nodes[index] : nullptr;
}

QString TTreeSearch::NodeText(int index) const
{
    const QTreeWidgetItem *n = Node(index);
    return n ? n->text(0) : QString();
}

const TTreeNodeData *TTreeSearch::NodeData(int index) const { return NodeDataOf(Node(index)); }

// Gives -1 without a current node, or when that node is not in the last snapshot.
int TTreeSearch::CurrentIndex() const
{
    QTreeWidgetItem *act = m_misc ? m_misc->ActNode() : nullptr;
    return act ? int(m_nodes.indexOf(act)) : -1;
}

} // namespace symedit
