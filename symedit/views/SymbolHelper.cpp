#include "symedit/views/SymbolHelper.h"

#include "symedit/model/Keys.h"
#include "symedit/model/Symbol.h"
#include "symedit/views/DragDrop.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/core/IdText.h"

#include <QTreeWidgetItemIterator>

namespace symedit {

namespace {

template <class T>
T *objectOf(const QTreeWidgetItem *node, TNodeKind kind)
{
    const TTreeNodeData *d = NodeDataOf(node);
    return d && d->Kind() == kind ? static_cast<T *>(d->_Object()) : nullptr;
}

} // namespace

void TSymbolHelper::SetActNode(QTreeWidgetItem *node)
{
    m_actNode = node;
    const TTreeNodeData *d = NodeDataOf(node);
    m_actNodeKind = d && d->KindAsInt() <= nkMsgSignal ? d->Kind() : nkNone;
}

int TSymbolHelper::GetNodeKindAsInt(const QTreeWidgetItem *node)
{
    const TTreeNodeData *d = NodeDataOf(node);
    return d ? d->KindAsInt() : -1;
}

TNodeKind TSymbolHelper::GetNodeKind(const QTreeWidgetItem *node)
{
    const TTreeNodeData *d = NodeDataOf(node);
    return d ? d->Kind() : nkNone;
}

TNodeKind TSymbolHelper::GetNodeKindOfParent(const QTreeWidgetItem *node)
{
    return node ? GetNodeKind(node->parent()) : nkNone;
}

TNodeKind TSymbolHelper::GetNodeKindOfChild(const QTreeWidgetItem *node)
{
    return node && node->childCount() ? GetNodeKind(node->child(0)) : nkNone;
}

TNodeKind TSymbolHelper::GetMainNodeKind(const QTreeWidgetItem *node)
{
    while (node && node->parent())
        node = node->parent();
    return GetNodeKind(node);
}

QTreeWidgetItem *TSymbolHelper::GetNodeFromKind(int kind, QTreeWidget *tree)
{
    if (!tree)
        return nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (GetNodeKindAsInt(*it) == kind)
            return *it;
    return nullptr;
}

QTreeWidgetItem *TSymbolHelper::GetMainNode(TNodeKind nodeType, QTreeWidget *tree)
{
    TNodeKind category;
    switch (nodeType) {
    case nkEnum: category = nkEnums; break;
    case nkSymbol: category = nkSymbols; break;
    case nkVirtualVar: category = nkVirtualVars; break;
    case nkMsgKey: category = nkMsgKeys; break;
    case nkMacroKey: category = nkMacroKeys; break;
    case nkSignal: category = nkSignals; break;
    default: return nullptr;
    }
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
        if (GetNodeKind(tree->topLevelItem(i)) == category)
            return tree->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem *TSymbolHelper::GetNodeFromObject(const void *object, QTreeWidget *tree, QTreeWidgetItem *parentNode)
{
    return FindNodeOfObject(tree, object, parentNode);
}

TEnum *TSymbolHelper::GetEnumFromNode(const QTreeWidgetItem *n) { return objectOf<TEnum>(n, nkEnum); }
TSymbol *TSymbolHelper::GetSymFromNode(const QTreeWidgetItem *n) { return objectOf<TSymbol>(n, nkSymbol); }
TMultiplexor *TSymbolHelper::GetMuxFromNode(const QTreeWidgetItem *n) { return objectOf<TMultiplexor>(n, nkMux); }
TVariable *TSymbolHelper::GetVarFromNode(const QTreeWidgetItem *n) { return objectOf<TVariable>(n, nkVariable); }
TVariable *TSymbolHelper::GetVirtualVarFromNode(const QTreeWidgetItem *n) { return objectOf<TVariable>(n, nkVirtualVar); }
TMessageSignal *TSymbolHelper::GetMsgSigFromNode(const QTreeWidgetItem *n) { return objectOf<TMessageSignal>(n, nkMsgSignal); }
TSignal *TSymbolHelper::GetSigFromNode(const QTreeWidgetItem *n) { return objectOf<TSignal>(n, nkSignal); }
TMessageKey *TSymbolHelper::GetMsgKeyFromNode(const QTreeWidgetItem *n) { return objectOf<TMessageKey>(n, nkMsgKey); }
TMacroKey *TSymbolHelper::GetMacroKeyFromNode(const QTreeWidgetItem *n) { return objectOf<TMacroKey>(n, nkMacroKey); }
QString TSymbolHelper::GetNameFromNode(QTreeWidgetItem *node) { return symedit::GetNameFromNode(node); }

int TSymbolHelper::SymbolTypeToIndex(int symType, bool canUseJ1939)
{
    if (symType < 0 || canUseJ1939 || symType == 0 || symType == 1)
        return symType;
    return symType == 3 ? 2 : symType == 4 ? 3 : 0;
}

int TSymbolHelper::IndexToSymbolType(int index, bool canUseJ1939)
{
    if (canUseJ1939 || index == 0 || index == 1)
        return index;
    return index == 2 ? 3 : index == 3 ? 4 : 0;
}

QString TSymbolHelper::GetFormatVersionAsString(int version)
{
    switch (version) {
    case kFormat31: return QStringLiteral("3.1");
    case kFormat50: return QStringLiteral("5.0");
    case kFormat60: return QStringLiteral("6.0");
    default: return QStringLiteral("?");
    }
}

bool TSymbolHelper::IsExtendedIdOfNode(qint64 id, const QTreeWidgetItem *node)
{
    if (!node)
        return false;
    bool flag = false;
    if (const TSymbol *s = GetSymFromNode(node))
        flag = s->IsExtended();
    else if (const TMessageKey *k = GetMsgKeyFromNode(node))
        flag = k->IsExtended();
    return flag || id > 2047;
}

bool TSymbolHelper::ConvertIdTextForNode(QString &text, int mode, int field, const QTreeWidgetItem *node)
{
    return ConvertIdText(text, mode, field, IsExtendedIdOfNode(0, node), true);
}

} // namespace symedit
