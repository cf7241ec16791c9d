/*
 * Maps navigator nodes and list rows to typed model objects and back, and builds the node texts
 * and the combo box values the editor shows. The look-ups all go through NodeDataOf, so a null
 * node or one without navigator data gives an empty result instead of a bad cast. Only the current
 * node and its kind are kept as state; SetActNode sets both, and the two refresh methods read
 * them.
 */
#include "symedit/views/SymbolHelper.h"

#include "symedit/model/CustomSignal.h"
#include "symedit/model/Enums.h"
#include "symedit/model/Keys.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymHelper.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/views/DragDrop.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/core/IdText.h"

#include <QComboBox>
#include <QTreeWidgetItemIterator>

namespace symedit {

namespace {

// The object is stored as void *, so the cast cannot check itself: the kind must match the type
// asked for, and each caller pairs T with its own kind.
template <class T>
T *objectOf(const QTreeWidgetItem *node, TNodeKind kind)
{
    const TTreeNodeData *d = NodeDataOf(node);
    return d && d->Kind() == kind ? static_cast<T *>(d->_Object()) : nullptr;
}

// The same kind check for Elements rows, which come as node data and not as a tree item.
template <class T>
T *objectOfRow(const TTreeNodeData *row, TNodeKind kind)
{
    return row && row->Kind() == kind ? static_cast<T *>(row->_Object()) : nullptr;
}

// An identifier is extended by its symbol's or message key's own flag, else above 2047.
bool extendedOf(qint64 id, const TTreeNodeData *d)
{
    bool flag = false;
    if (d && d->Kind() == nkSymbol && d->_Object())
        flag = static_cast<const TSymbol *>(d->_Object())->IsExtended();
    else if (d && d->Kind() == nkMsgKey && d->_Object())
        flag = static_cast<const TMessageKey *>(d->_Object())->IsExtended();
    // 2047 (0x7FF) is the largest 11-bit CAN identifier. With an id of 0 the second test is false,
    // so only the object's flag counts; the ConvertIdText wrappers below rely on this.
    return flag || id > 2047;
}

} // namespace

void TSymbolHelper::SetActNode(QTreeWidgetItem *node)
{
    // The node is not owned and its deletion goes unnoticed, so another node or nullptr must be
    // set before it is deleted. The kind is a copy taken now; kinds numbered after nkMsgSignal are
    // kept as nkNone.
    m_actNode = node;
    const TTreeNodeData *d = NodeDataOf(node);
    m_actNodeKind = d && d->KindAsInt() <= nkMsgSignal ? d->Kind() : nkNone;
}

void TSymbolHelper::RefreshCANIdInNode(QTreeWidgetItem *node) const
{
    if (!node)
        node = m_actNode;
    QString caption;
    if (const TSymbol *s = GetSymFromNode(node))
        caption = GetSymbolIdCaption(*s);
    else if (const TMessageKey *k = GetMsgKeyFromNode(node))
        caption = QStringLiteral("(%1)").arg(k->CANId_());
    else
        return;
    // The old caption, from its parenthesis on, goes first and the new one is added after it, so
    // repeated refreshes do not pile up captions.
    const QString base = StripOrAppendSuffix(node->text(0), QStringLiteral("("), 0);
    node->setText(0, StripOrAppendSuffix(base, caption, 1));
}

void TSymbolHelper::RefreshNodeText(QTreeWidgetItem *node) const
{
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d || !d->_Object())
        return;
    // For the current node the kind stored by SetActNode decides, not the one in its data. If that
    // is nkNone, the text stays as it is.
    const bool current = node == m_actNode;
    const TNodeKind kind = current ? m_actNodeKind : d->Kind();
    // The current node is rebuilt below the top level only, keys excepted.
    if (current && !node->parent() && kind != nkMsgKey && kind != nkMacroKey)
        return;
    void *o = d->_Object();
    switch (kind) {
    case nkEnum: node->setText(0, static_cast<const TEnum *>(o)->Name()); break;
    case nkMux: node->setText(0, static_cast<const TMultiplexor *>(o)->Name()); break;
    case nkVariable:
    case nkVirtualVar: node->setText(0, static_cast<const TVariable *>(o)->Name()); break;
    case nkSignal: node->setText(0, static_cast<const TSignal *>(o)->Name()); break;
    case nkSymbol: {
        const auto *s = static_cast<const TSymbol *>(o);
        node->setText(0, s->Name() + QLatin1Char(' ') + GetSymbolIdCaption(*s));
        break;
    }
    case nkMsgKey:
        if (current) {
            const auto *k = static_cast<const TMessageKey *>(o);
            // Both values go into one arg call, so a percent sign with a digit inside the key text
            // is not taken for a placeholder. A key tied to a symbol shows the symbol's name in
            // place of the identifier.
            node->setText(0, QStringLiteral("%1 (%2)").arg(k->Key_(), k->UsedSymbol() ? k->UsedSymbolName() : k->CANId_()));
        }
        break;
    case nkMacroKey:
        if (current)
            node->setText(0, static_cast<const TMacroKey *>(o)->Key_());
        break;
    default: break;   // placed signals and categories keep their texts
    }
}

// Gives -1 for a node without navigator data, where GetNodeKind gives nkNone.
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

// Only the first child is looked at; a node without children gives nkNone.
TNodeKind TSymbolHelper::GetNodeKindOfChild(const QTreeWidgetItem *node)
{
    return node && node->childCount() ? GetNodeKind(node->child(0)) : nkNone;
}

// Climbs to the top-level ancestor, which is the node itself when it has no parent.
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

// Only top-level nodes are compared, so a category node deeper in the tree is not found. A null
// tree ends the loop at once and gives nullptr.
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

// parentNode is a starting point, not a limit: the search begins after it and runs on past its
// subtree to the end of the tree. The node itself is never the result.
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
// The symedit:: prefix picks the free function; without it the method would call itself.
QString TSymbolHelper::GetNameFromNode(QTreeWidgetItem *node) { return symedit::GetNameFromNode(node); }

// With J1939 the index equals the type. Without it type 2 has no entry of its own, so the later
// ones move up: 3 becomes 2 and 4 becomes 3, while 2 and anything above 4 fall back to 0. A
// negative type passes through unchanged.
int TSymbolHelper::SymbolTypeToIndex(int symType, bool canUseJ1939)
{
    if (symType < 0 || canUseJ1939 || symType == 0 || symType == 1)
        return symType;
    return symType == 3 ? 2 : symType == 4 ? 3 : 0;
}

// The inverse: without J1939 index 2 gives type 3 and index 3 gives type 4. Other indexes, -1 for
// no selection included, give 0. Both methods must change together.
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

// A null node gives false whatever the identifier. A node without data leaves the value to decide:
// 2048 is extended, 2047 is not.
bool TSymbolHelper::IsExtendedIdOfNode(qint64 id, const QTreeWidgetItem *node)
{
    return node && extendedOf(id, NodeDataOf(node));
}

bool TSymbolHelper::IsExtendedIdOfListNode(qint64 id, const TTreeNodeData *row) { return row && extendedOf(id, row); }

bool TSymbolHelper::ConvertIdTextForListNode(QString &text, int mode, int field, const TTreeNodeData *row)
{
    return ConvertIdText(text, mode, field, IsExtendedIdOfListNode(0, row), false);
}

TSymbol *TSymbolHelper::GetSymFromListNode(const TTreeNodeData *r) { return objectOfRow<TSymbol>(r, nkSymbol); }
TMultiplexor *TSymbolHelper::GetMuxFromListNode(const TTreeNodeData *r) { return objectOfRow<TMultiplexor>(r, nkMux); }
TVariable *TSymbolHelper::GetVarFromListNode(const TTreeNodeData *r) { return objectOfRow<TVariable>(r, nkVariable); }
TVariable *TSymbolHelper::GetVirtualVarFromListNode(const TTreeNodeData *r) { return objectOfRow<TVariable>(r, nkVirtualVar); }
TSignal *TSymbolHelper::GetSigFromListNode(const TTreeNodeData *r) { return objectOfRow<TSignal>(r, nkSignal); }

// Compares object addresses among the direct children only, unlike GetNodeFromObject, which goes
// through the whole tree.
QTreeWidgetItem *TSymbolHelper::GetNodeFromTreeList(QTreeWidgetItem *node, const TTreeNodeData *row)
{
    if (!node || !row || !row->_Object())
        return nullptr;
    for (int i = 0; i < node->childCount(); ++i) {
        const TTreeNodeData *d = NodeDataOf(node->child(i));
        if (d && d->_Object() == row->_Object())
            return node->child(i);
    }
    return nullptr;
}

// Takes the tree from the node, so the symbol found may also lie after parentNode's subtree.
QTreeWidgetItem *TSymbolHelper::GetSymNode(const TSymbol *s, QTreeWidgetItem *parentNode)
{
    return parentNode ? GetNodeFromObject(s, parentNode->treeWidget(), parentNode) : nullptr;
}

QString TSymbolHelper::GetFormatVersionText(int version)
{
    return ZentFormat(SYMObj_FormatVersionFmt, {GetFormatVersionAsString(version)});
}

void TSymbolHelper::FillFormatVersionCombo(QComboBox *combo, int selectedVersion)
{
    if (!combo)
        return;
    combo->clear();
    // Each item carries its version number as data, so GetSelectedFormatVersion depends neither on
    // the order nor on the localized text.
    for (int v : {kFormat31, kFormat50, kFormat60})
        combo->addItem(GetFormatVersionText(v), v);
    // The first item added becomes current by itself: only the given version is selected.
    combo->setCurrentIndex(combo->findData(selectedVersion));
}

// selectedVersion is written on every path, so the caller can use it even when the result is
// false. That happens with no combo box, no selection, or an item whose data is not one of the
// three formats.
bool TSymbolHelper::GetSelectedFormatVersion(const QComboBox *combo, int defaultVersion, int &selectedVersion)
{
    selectedVersion = defaultVersion;
    if (!combo || combo->currentIndex() < 0)
        return false;
    const int v = combo->currentData().toInt();
    if (v != kFormat31 && v != kFormat50 && v != kFormat60)
        return false;
    selectedVersion = v;
    return true;
}

// Type 0 has its own resource string; DataTypeText supplies the others.
QString TSymbolHelper::GetDataTypeAsString(int dataType)
{
    return dataType == 0 ? ZentGetResourceString(SYMObj_DataType0) : DataTypeText(dataType);
}

// Passes 0 as the identifier, so only the object's own flag can make it extended. The list variant
// differs in the last argument, which is false there.
bool TSymbolHelper::ConvertIdTextForNode(QString &text, int mode, int field, const QTreeWidgetItem *node)
{
    return ConvertIdText(text, mode, field, IsExtendedIdOfNode(0, node), true);
}

} // namespace symedit
