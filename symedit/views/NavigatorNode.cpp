/*
 * Finds tree nodes by the address of their data object or by their text.
 */
#include "symedit/views/NavigatorNode.h"

#include <QTreeWidgetItemIterator>

namespace symedit {

QTreeWidgetItem *FindNodeOfObject(QTreeWidget *tree, const void *object, QTreeWidgetItem *after)
{
    if (!tree || !object)
        return nullptr;
    QTreeWidgetItemIterator it(tree);
    // Skips up to and including the given node, so passing the last hit finds the next one. A node
    // that is not in this tree runs the iterator to its end and gives nullptr.
    if (after) {
        while (*it && *it != after)
            ++it;
        if (*it)
            ++it;
    }
    for (; *it; ++it)
        if (const TTreeNodeData *d = NodeDataOf(*it); d && d->_Object() == object)
            return *it;
    return nullptr;
}

QTreeWidgetItem *FindChildByText(QTreeWidgetItem *parent, const QString &name)
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    return nullptr;
}

} // namespace symedit
