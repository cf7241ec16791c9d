#pragma once
// TSymbolHelper: look-ups between Item Navigator nodes and the model objects behind them, and
// the small conversions the editor's pages use. Class functions; the one instance keeps the
// current node.

#include "symedit/model/SymTypes.h"

#include <QString>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace symedit {

class TEnum;
class TMacroKey;
class TMessageKey;
class TMessageSignal;
class TMultiplexor;
class TSignal;
class TSymbol;
class TTreeNodeData;
class TVariable;

class TSymbolHelper
{
public:
    QTreeWidgetItem *ActNode() const { return m_actNode; }
    TNodeKind ActNodeKind() const { return m_actNodeKind; }
    void SetActNode(QTreeWidgetItem *node);
    // A symbol's or message key's node text with its identifier caption replaced (nullptr:
    // the current node).
    void RefreshCANIdInNode(QTreeWidgetItem *node = nullptr) const;
    // The node text rebuilt from its object; the current node's kind is ActNodeKind.
    void RefreshNodeText(QTreeWidgetItem *node) const;

    static int GetNodeKindAsInt(const QTreeWidgetItem *node);
    static TNodeKind GetNodeKind(const QTreeWidgetItem *node);
    static bool NodeHasKind(const QTreeWidgetItem *node, TNodeKind kind) { return GetNodeKind(node) == kind; }
    static TNodeKind GetNodeKindOfParent(const QTreeWidgetItem *node);
    static TNodeKind GetNodeKindOfChild(const QTreeWidgetItem *node);
    static TNodeKind GetMainNodeKind(const QTreeWidgetItem *node);
    static QTreeWidgetItem *GetNodeFromKind(int kind, QTreeWidget *tree);
    // The category node of an element kind; nullptr for kinds without one (multiplexers).
    static QTreeWidgetItem *GetMainNode(TNodeKind nodeType, QTreeWidget *tree);
    static QTreeWidgetItem *GetNodeFromObject(const void *object, QTreeWidget *tree, QTreeWidgetItem *parentNode = nullptr);

    static TEnum *GetEnumFromNode(const QTreeWidgetItem *node);
    static TSymbol *GetSymFromNode(const QTreeWidgetItem *node);
    static TMultiplexor *GetMuxFromNode(const QTreeWidgetItem *node);
    static TVariable *GetVarFromNode(const QTreeWidgetItem *node);
    static TVariable *GetVirtualVarFromNode(const QTreeWidgetItem *node);
    static TMessageSignal *GetMsgSigFromNode(const QTreeWidgetItem *node);
    static TSignal *GetSigFromNode(const QTreeWidgetItem *node);
    static TMessageKey *GetMsgKeyFromNode(const QTreeWidgetItem *node);
    static TMacroKey *GetMacroKeyFromNode(const QTreeWidgetItem *node);
    static QString GetNameFromNode(QTreeWidgetItem *node);

    // Elements rows: the row's object when the row has that kind.
    static TSymbol *GetSymFromListNode(const TTreeNodeData *row);
    static TMultiplexor *GetMuxFromListNode(const TTreeNodeData *row);
    static TVariable *GetVarFromListNode(const TTreeNodeData *row);
    static TVariable *GetVirtualVarFromListNode(const TTreeNodeData *row);
    static TSignal *GetSigFromListNode(const TTreeNodeData *row);
    // The child of node whose object is the row's object.
    static QTreeWidgetItem *GetNodeFromTreeList(QTreeWidgetItem *node, const TTreeNodeData *row);

    // The node of an object, in depth-first order (after parentNode when given).
    static QTreeWidgetItem *GetEnumNode(const TEnum *e, QTreeWidget *tree) { return GetNodeFromObject(e, tree); }
    static QTreeWidgetItem *GetSymNode(const TSymbol *s, QTreeWidget *tree) { return GetNodeFromObject(s, tree); }
    static QTreeWidgetItem *GetSymNode(const TSymbol *s, QTreeWidgetItem *parentNode);
    static QTreeWidgetItem *GetMuxNode(const TMultiplexor *m, QTreeWidget *tree, QTreeWidgetItem *start = nullptr) { return GetNodeFromObject(m, tree, start); }
    static QTreeWidgetItem *GetVarNode(const TVariable *v, QTreeWidget *tree, QTreeWidgetItem *start = nullptr) { return GetNodeFromObject(v, tree, start); }
    static QTreeWidgetItem *GetSigNode(const TSignal *s, QTreeWidget *tree) { return GetNodeFromObject(s, tree); }
    static QTreeWidgetItem *GetMsgSigNode(const TMessageSignal *m, QTreeWidget *tree, QTreeWidgetItem *start = nullptr) { return GetNodeFromObject(m, tree, start); }

    static int SymbolTypeToIndex(int symType, bool canUseJ1939);
    static int IndexToSymbolType(int index, bool canUseJ1939);
    static int DataTypeToIndex(int dataType) { return dataType == 0 ? -1 : dataType - 1; }
    static int IndexToDataType(int index) { return index >= 0 && index <= 9 ? index + 1 : 0; }
    static QString GetFormatVersionAsString(int version);
    // "Symbols File Format %s".
    static QString GetFormatVersionText(int version);
    // The three formats in the order 3.1, 5.0, 6.0, each carrying its number; the given one selected.
    static void FillFormatVersionCombo(QComboBox *combo, int selectedVersion);
    // The selected item's format number, else false and the default.
    static bool GetSelectedFormatVersion(const QComboBox *combo, int defaultVersion, int &selectedVersion);
    // "0 - None" ... "9 - Raw"; empty for other values.
    static QString GetDataTypeAsString(int dataType);

    // Whether an identifier is extended for a node's object: the symbol's or message key's own
    // flag, else a value above 2047.
    static bool IsExtendedIdOfNode(qint64 id, const QTreeWidgetItem *node);
    // ConvertIdText for a navigator node (nullptr: the current node of misc is not known here,
    // so the value alone decides).
    static bool ConvertIdTextForNode(QString &text, int mode, int field, const QTreeWidgetItem *node);
    static bool IsExtendedIdOfListNode(qint64 id, const TTreeNodeData *row);
    static bool ConvertIdTextForListNode(QString &text, int mode, int field, const TTreeNodeData *row);

private:
    QTreeWidgetItem *m_actNode = nullptr;
    TNodeKind m_actNodeKind = nkNone;
};

} // namespace symedit
