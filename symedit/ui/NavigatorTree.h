#pragma once

// The item navigator's content: the roots of the file's format with the
// enums, signals, symbols, virtual variables and keys below them, symbols
// with their multiplexers, variables and message signals. Nodes carry
// TTreeNodeData; their icon number (the navigator's image list) is kept in
// the node's kIconRole so that lists and tests read the same number.

#include "symedit/model/SymTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLocale;
class QTreeWidget;
class QTreeWidgetItem;

namespace symedit {

class TAppSymbols;
class TMessageKey;
class TMultiplexor;
class TSignal;
class TSymbol;

class TNavigatorTree
{
public:
    static constexpr int kIconRole = 0x0100 + 41;

    TNavigatorTree(QTreeWidget *tree, TAppSymbols &model);

    // The roots of a format, in the navigator's order.
    static QList<TNodeKind> RootKinds(int format);
    static QString RootCaption(TNodeKind kind);
    static QString SymbolNodeText(const TSymbol &symbol);
    static QString MessageKeyNodeText(const TMessageKey &key);
    // The "<Empty>" multiplexer of a symbol that is not multiplexed.
    static bool IsHiddenMux(const TMultiplexor &mux);
    // The icon number of a node kind, with or without error.
    static int IconOf(TNodeKind kind, bool error);
    static int IconOfNode(const QTreeWidgetItem *node);

    // Builds the whole tree (updates off) and returns the node that path and
    // depth select: up to three names (symbol, multiplexer or variable,
    // variable); the Symbols root when nothing matched.
    QTreeWidgetItem *Rebuild(const QStringList &path, int depth);
    // Empties the tree (no current or selected node left); its nodes are freed in the
    // background when nothing but the navigator's own data hangs on them.
    void Clear();
    // The empty tree for a new file: the roots of the model's format only.
    void BuildRoots();
    QTreeWidgetItem *Root(TNodeKind kind) const;

    QTreeWidgetItem *AddSymbolNode(QTreeWidgetItem *parent, TSymbol *symbol, QTreeWidgetItem *before = nullptr);
    void RebuildSymbolChildren(TSymbol *symbol, QTreeWidgetItem *symbolNode);
    // A node for a new or copied object of any element kind (a multiplexer with its
    // variables, a symbol with its children), in front of before or last; not sorted.
    QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, TNodeKind kind, void *object, QTreeWidgetItem *before = nullptr);
    // Every message-signal node that refers to the signal, from all symbols.
    void RemoveAssignedSignalNodes(const TSignal *signal);
    // Every node's icon by its object's error flag.
    void RefreshIcons();
    // One node's icon by its object's error flag.
    static void RefreshNodeIcon(QTreeWidgetItem *node);
    void LocalizeRoots();

    // Orders the children of a node by text, case-insensitively in the
    // user's locale (one sort key per child), labels equal so by their characters.
    static void SortChildren(QTreeWidgetItem *parent);
    // Moves one node whose text changed to its place among its sorted siblings (the tree's
    // current node stays current).
    static void SortNodeIn(QTreeWidgetItem *node);

private:
    static QTreeWidgetItem *makeRoot(TNodeKind kind);
    QTreeWidgetItem *addRoot(TNodeKind kind);
    QTreeWidgetItem *selectByPath(const QStringList &path, int depth);

    QTreeWidget *m_tree;
    TAppSymbols &m_model;
};

// Orders nodes by text as SortChildren does, before they are attached.
void SortNodes(QList<QTreeWidgetItem *> &nodes);
// The same order in another locale than the user's.
void SortNodes(QList<QTreeWidgetItem *> &nodes, const QLocale &locale);
// Sets the node's icon number and its picture.
void SetNodeIcon(QTreeWidgetItem *node, int icon);

} // namespace symedit
