/*
 * Turns the Edit actions, label edits, list double clicks and tree drops into model changes, each
 * followed by the matching change of the navigator tree. Adding commands let the model create the
 * object and pass it to placeNode; only AddMultiplexer rebuilds the symbol's children instead.
 * Deleting first moves the page off the doomed node, then deletes the object and after it the
 * node. The nodes hold plain pointers to model objects, so the order of these steps matters. The
 * menu commands start from the active node that the form's Misc keeps.
 */
#include "symedit/ui/NavigatorCommands.h"

#include "common/AfxMessageBox.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/model/Signal.h"
#include "symedit/ui/Document.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PageEdits.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/SearchCommands.h"
#include "symedit/ui/dialogs/DlgInsight.h"
#include "symedit/ui/dialogs/ElementAdds.h"
#include "symedit/ui/dialogs/ItemCommands.h"
#include "symedit/ui/dialogs/LabelRename.h"
#include "symedit/ui/dialogs/PropertyCommit.h"
#include "common/controls/ZentTreeView.h"
#include "symedit/ui/texts/NavigatorCommandTexts.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorDrag.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/SymbolHelper.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>

namespace symedit {

namespace {

// Show the node, reload its layout grid, re-sort the list and select it in the tree.
constexpr int kShowNew = 1 | 2 | 4 | 8;

bool isRoot(const QTreeWidgetItem *node) { return node && !node->parent(); }

// Counts the ancestors: a category root is 0, a symbol 1, a variable directly below its symbol 2.
// A null node also gives 0, so callers have to rule it out separately.
int levelOf(const QTreeWidgetItem *node)
{
    int level = 0;
    for (const QTreeWidgetItem *p = node ? node->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

// Puts the node's label into the pattern, so node must not be null. Any answer other than Yes
// counts as a refusal.
bool askYes(const TResStringRec &pattern, const QTreeWidgetItem *node)
{
    return AfxMessageBox(ZentFormat(pattern, {node->text(0)}), mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
}

} // namespace

TNavigatorCommands::TNavigatorCommands(TMainForm &form, TDocument &doc) : QObject(&doc), m_form(form), m_doc(doc)
{
    bindActions();
    bindLabelEditing();
    // The filter sees the tree's key presses before the tree does, which lets eventFilter turn
    // Delete into the delete command.
    m_form.MainTree()->installEventFilter(this);
    connect(doc.PropertyArea().List().View(), &QAbstractItemView::doubleClicked, this, &TNavigatorCommands::ShowListRowNode);
    m_drag = new TNavigatorDrag(m_form.MainTree(), &m_form);
    connect(m_drag, &TNavigatorDrag::Placed, this, [this] {
        m_form.Misc().SetFileModified(true);
        m_doc.Revalidate();
        m_doc.SelectNavigatorNode(m_form.MainTree()->currentItem(), 1 | 2 | 4 | 8);
    });
}

void TNavigatorCommands::bindActions()
{
    // An action name the form does not know is skipped, and its command is then simply not
    // connected. The handlers take no argument, so the checked flag of triggered is dropped.
    auto on = [this](const char *name, void (TNavigatorCommands::*run)()) {
        if (QAction *a = m_form.Action(QLatin1String(name)))
            connect(a, &QAction::triggered, this, run);
    };
    on("Edit_AddEnum", &TNavigatorCommands::AddEnum);
    on("Edit_AddSymbol", &TNavigatorCommands::AddSymbol);
    on("Edit_AddMultiplexer", &TNavigatorCommands::AddMultiplexer);
    on("Edit_AddVariable", &TNavigatorCommands::AddVariable);
    on("Edit_AddVirtualVariable", &TNavigatorCommands::AddVirtualVariable);
    on("Edit_AddSignal", &TNavigatorCommands::AddSignal);
    on("Edit_AddAssignedSignal", &TNavigatorCommands::AddAssignedSignal);
    on("Edit_AddMsgKey", &TNavigatorCommands::AddMessageKey);
    on("Edit_AddMacroKey", &TNavigatorCommands::AddMacroKey);
    on("Edit_CloneItem", &TNavigatorCommands::CloneSelectedItem);
    // A lambda, since DeleteItem takes a node: the active node is read when the action fires, not
    // when it is connected.
    if (QAction *a = m_form.Action(QStringLiteral("Edit_DeleteItem")))
        connect(a, &QAction::triggered, this, [this] { DeleteItem(selected()); });
    if (QAction *a = m_form.Action(QStringLiteral("Edit_DeleteAllItems")))
        connect(a, &QAction::triggered, this, [this] { DeleteAllSubItems(selected()); });
}

void TNavigatorCommands::bindLabelEditing()
{
    // The window's label-edit message: the editor opens once the command has returned, so
    // that a closing menu or popup does not take the focus from it and end it at once.
    if (QAction *a = m_form.Action(QStringLiteral("Edit_RenameItem")))
        connect(a, &QAction::triggered, this, &TNavigatorCommands::RenameSelectedItem, Qt::QueuedConnection);
    auto *tree = qobject_cast<TzentTreeView *>(m_form.MainTree());
    if (!tree)
        return;
    // The verdict goes back through decision, so this handler has to run inside the emit; a queued
    // connection would write it too late.
    connect(tree, &TzentTreeView::OnBeforeEdited, this,
            [this](TzentTreeView *, QTreeWidgetItem *node, const QString &text, TzentTreeView::EditDecision *decision) {
                const TTreeNodeData *d = NodeDataOf(node);
                if (!d || text.isEmpty())
                    return;    // an empty name keeps the old one: the text is put back after the edit
                QString message = CheckLabelName(*d, text);
                if (message.isEmpty()) {
                    // The page's own commit: the grid, the assignments and the keys follow the name.
                    TPageEdits &edits = m_doc.PropertyArea().Edits();
                    QString name = text;
                    const TCommitResult r = edits.Commit().CommitText(d, name, LabelNameTag(d->Kind()));
                    // An error of the commit takes the same way out as one of the name check: the
                    // box below shows it and the edit is refused.
                    message = r.error;
                    if (r.changed && r.accepted)
                        edits.NameCommitted(d, LabelNameTag(d->Kind()));
                }
                if (!message.isEmpty()) {
                    AfxMessageBox(message, mtError, MsgButtons({mbOK}));
                    decision->Accept = false;
                }
            });
    connect(tree, &TzentTreeView::OnAfterEdited, this, [this](TzentTreeView *, QTreeWidgetItem *node) {
        const TTreeNodeData *d = NodeDataOf(node);
        if (!d)
            return;
        // A symbol's text as the navigator builds it, so a rename and a rebuild agree.
        node->setText(0, d->Kind() == nkSymbol ? TNavigatorTree::SymbolNodeText(*d->_ObjectAsSymbol()) : RenamedNodeText(*d));
        // The commit refreshed what depends on the name; the page's name field shows it.
        TNavigatorTree::SortNodeIn(node);
        // The edited node need not be the active one, and writing its name then would put it on
        // another node's page.
        if (node == selected())
            m_doc.PropertyArea().Edits().ShowName(*d);
    });
}

void TNavigatorCommands::RenameSelectedItem()
{
    // F2 in the element list edits the focused row there.
    QTreeView *list = m_doc.PropertyArea().List().View();
    if (list->hasFocus()) {
        // With the focus in the list the command ends here even when no row is current, so it
        // never starts an edit in the tree instead.
        if (list->currentIndex().isValid())
            list->edit(list->currentIndex());
        return;
    }
    QTreeWidgetItem *node = selected();
    const TTreeNodeData *d = NodeDataOf(node);
    auto *tree = qobject_cast<TzentTreeView *>(m_form.MainTree());
    if (!tree || !d || !CanEditLabel(d, levelOf(node)))
        return;
    // A symbol's node text also carries its CAN ID in brackets, so the starting text comes from
    // LabelEditorText and not straight from the node.
    tree->EditLabel(node, LabelEditorText(*d, node->text(0)));
}

void TNavigatorCommands::ShowListRowNode(const QModelIndex &index)
{
    const TTreeNodeData *row = m_doc.PropertyArea().List().Rows().Row(index.row());
    QTreeWidgetItem *shown = selected();
    if (!row || !shown)
        return;
    // The rows are the shown node's children (or those of its hidden multiplexer).
    QTreeWidgetItem *node = TSymbolHelper::GetNodeFromObject(row->_Object(), m_form.MainTree(), nullptr);
    // A child of the shown node that holds the same object takes precedence over the node found by
    // the search above. Objects are compared by address, so equal names do not mix up two rows.
    for (int i = 0; i < shown->childCount(); ++i)
        if (const TTreeNodeData *d = NodeDataOf(shown->child(i)); d && d->_Object() == row->_Object())
            node = shown->child(i);
    if (node)
        m_doc.SelectNavigatorNode(node, 2 | 4 | 8);
}

bool TNavigatorCommands::eventFilter(QObject *watched, QEvent *event)
{
    // While a label is edited its editor has the key, so Delete stays within the text.
    // Only a key press asks the form: a form on its way out still sends hide
    // and child events here.
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    QTreeWidget *tree = m_form.MainTree();
    if (watched == tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (QAction *a = m_form.Action(QStringLiteral("Edit_DeleteItem")); a && a->isEnabled())
            a->trigger();
        // The key is consumed even when the action is missing or disabled, so the tree never
        // handles Delete by itself.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QTreeWidgetItem *TNavigatorCommands::selected() const { return m_form.Misc().ActNode(); }

// The common end of the add commands. AddNode returns null for a null parent or object, so a
// failed add stops before the file is marked as modified. The flags go unchanged to
// SelectNavigatorNode.
QTreeWidgetItem *TNavigatorCommands::placeNode(QTreeWidgetItem *parent, TNodeKind kind, void *object, int flags)
{
    QTreeWidgetItem *node = m_doc.Navigator().AddNode(parent, kind, object);
    if (!node)
        return nullptr;
    // Sorting can take all children out of parent and put them back, so selecting the node and
    // scrolling to it have to wait until this is done.
    TNavigatorTree::SortChildren(parent);
    afterChange();
    m_doc.PropertyArea().Edits().Commit().RefreshAfterAdd(kind);
    if (kind == nkEnum)
        m_doc.PropertyArea().Pages().RefreshEnumCombos(m_form.Model());
    m_doc.SelectNavigatorNode(node, flags);
    m_form.MainTree()->scrollToItem(node);
    return node;
}

// The search starts at node itself, so a symbol's own node is returned as it is. Outside the
// symbols' subtrees, for example on an enum, the climb passes the root and gives null.
QTreeWidgetItem *TNavigatorCommands::symbolNodeOf(QTreeWidgetItem *node) const
{
    for (; node; node = node->parent())
        if (const TTreeNodeData *d = NodeDataOf(node); d && d->Kind() == nkSymbol)
            return node;
    return nullptr;
}

QTreeWidgetItem *TNavigatorCommands::containerNode(QTreeWidgetItem *parent, TMultiplexor *mux) const
{
    // A symbol's named first multiplexer has a node of its own; the plain one shows its
    // elements under the symbol.
    if (TNavigatorTree::IsHiddenMux(*mux))
        return parent;
    QTreeWidgetItem *own = TSymbolHelper::GetNodeFromObject(mux, m_form.MainTree(), parent);
    // Without a node of its own for the multiplexer the parent serves, so the caller gets a node
    // to add under in either case.
    return own ? own : parent;
}

void TNavigatorCommands::afterChange()
{
    m_form.Misc().SetFileModified(true);
    m_doc.Revalidate();
}

// ------------------------------------------------------------------- adds --

void TNavigatorCommands::AddEnum()
{
    QTreeWidgetItem *root = m_doc.Navigator().Root(nkEnums);
    // The enum goes below the enums root wherever the selection is; a selection only has to exist.
    // Testing before the model is called avoids an object that has no node.
    if (!selected() || !root)
        return;
    // The qualification is needed: inside this class a plain AddEnum would name the member
    // function and hide the one that works on the model.
    placeNode(root, nkEnum, symedit::AddEnum(m_form.Model()), kShowNew);
}

void TNavigatorCommands::AddSymbol()
{
    QTreeWidgetItem *root = m_doc.Navigator().Root(nkSymbols);
    if (!selected() || !root)
        return;
    placeNode(root, nkSymbol, symedit::AddSymbol(m_form.Model()), kShowNew);
}

void TNavigatorCommands::AddMultiplexer()
{
    // Works from any node inside a symbol, such as one of its variables, because the search climbs
    // to the symbol.
    QTreeWidgetItem *symbolNode = symbolNodeOf(selected());
    const TTreeNodeData *d = NodeDataOf(symbolNode);
    if (!d)
        return;
    TSymbol *symbol = d->_ObjectAsSymbol();
    // The symbol's children are rebuilt below: the page must not stay on one of them.
    m_doc.SelectNavigatorNode(symbolNode, 1 | 8);
    const TMuxAdd added = symedit::AddMultiplexer(*symbol);
    if (!added.mux)
        return;
    // A single new node would not do: a plain multiplexer is hidden only while it is the symbol's
    // sole one. When the count goes from 1 to 2 it needs a node of its own, and its variables move
    // below that. The rebuild deletes the old child nodes but keeps symbolNode, so the new node is
    // looked up by its object afterwards.
    m_doc.Navigator().RebuildSymbolChildren(symbol, symbolNode);
    afterChange();
    QTreeWidgetItem *node = TSymbolHelper::GetNodeFromObject(added.mux, m_form.MainTree(), symbolNode);
    if (!node)
        return;
    m_doc.SelectNavigatorNode(node, kShowNew);
    m_form.MainTree()->scrollToItem(node);
}

void TNavigatorCommands::AddVariable()
{
    QTreeWidgetItem *parent = selected();
    const TTreeNodeData *d = NodeDataOf(parent);
    // On a variable or placed signal the new variable becomes its sibling, so the parent node
    // takes over as the target.
    if (d && (d->Kind() == nkVariable || d->Kind() == nkMsgSignal)) {
        parent = parent->parent();
        d = NodeDataOf(parent);
    }
    if (!d || (d->Kind() != nkSymbol && d->Kind() != nkMux))
        return;
    TSymbol *symbol = d->Kind() == nkSymbol ? d->_ObjectAsSymbol() : nullptr;
    // Exactly one of the two arguments is set, depending on whether the target node is a symbol or
    // a multiplexer.
    TMultiplexor *mux = TargetMultiplexer(symbol, d->Kind() == nkMux ? d->_ObjectAsMultiplexer() : nullptr);
    if (!mux)
        return;
    placeNode(containerNode(parent, mux), nkVariable, symedit::AddVariable(*mux), 1 | 4 | 8 | 16);
}

void TNavigatorCommands::AddVirtualVariable()
{
    // RootKinds gives this root only for kFormat50, so in other formats the command ends before
    // the model is changed.
    QTreeWidgetItem *root = m_doc.Navigator().Root(nkVirtualVars);
    if (!selected() || !root)
        return;
    placeNode(root, nkVirtualVar, symedit::AddVirtualVariable(m_form.Model()), kShowNew);
}

void TNavigatorCommands::AddSignal()
{
    // This root exists only for kFormat60; in other formats nothing is added.
    QTreeWidgetItem *root = m_doc.Navigator().Root(nkSignals);
    if (!selected() || !root)
        return;
    placeNode(root, nkSignal, symedit::AddSignal(m_form.Model()), kShowNew | 16);
}

void TNavigatorCommands::AddAssignedSignal()
{
    QTreeWidgetItem *node = selected();
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d || (d->Kind() != nkSymbol && d->Kind() != nkMux && d->Kind() != nkVariable && d->Kind() != nkMsgSignal))
        return;
    QTreeWidgetItem *parent = d->Kind() == nkVariable || d->Kind() == nkMsgSignal ? node->parent() : node;
    const TTreeNodeData *target = NodeDataOf(parent);
    if (!target || (target->Kind() != nkSymbol && target->Kind() != nkMux))
        return;
    TSignal *signal = nullptr;
    // Both a false result and a missing signal end the command here, before anything has been
    // placed in the model.
    if (!SelectSignalToAssign(&m_form, WindowInsightSources(m_form), d, target, InsightFormat(m_form), signal) ||
        !signal)
        return;
    TSymbol *symbol = target->Kind() == nkSymbol ? target->_ObjectAsSymbol() : nullptr;
    TMultiplexor *mux = TargetMultiplexer(symbol, target->Kind() == nkMux ? target->_ObjectAsMultiplexer() : nullptr);
    if (!mux)
        return;
    if (TMessageSignal *placed = AssignSignal(*mux, *signal))
        placeNode(containerNode(parent, mux), nkMsgSignal, placed, 1 | 4 | 8);
}

void TNavigatorCommands::AddMessageKey()
{
    // Both key roots exist only for kFormat31, so the key commands do nothing in other formats.
    QTreeWidgetItem *root = m_doc.Navigator().Root(nkMsgKeys);
    if (!selected() || !root)
        return;
    if (TMessageKey *key = m_form.Model().Keys().AddMessageKey())
        placeNode(root, nkMsgKey, key, kShowNew);
}

void TNavigatorCommands::AddMacroKey()
{
    QTreeWidgetItem *root = m_doc.Navigator().Root(nkMacroKeys);
    if (!selected() || !root)
        return;
    if (TMacroKey *key = m_form.Model().Keys().AddMacroKey())
        placeNode(root, nkMacroKey, key, kShowNew);
}

// ------------------------------------------------------- clone and delete --

void TNavigatorCommands::CloneSelectedItem()
{
    QTreeWidgetItem *node = selected();
    const TTreeNodeData *d = NodeDataOf(node);
    // Category roots have no parent and are not cloned.
    if (!d || !node->parent())
        return;
    void *copy = CloneNodeObject(m_form.Model(), *d);
    if (!copy)
        return;
    // The copy goes in right before the original. Sorting then moves it to its place; since the
    // sort is stable, a copy with the identical label stays in front.
    m_doc.Navigator().AddNode(node->parent(), d->Kind(), copy, node);
    TNavigatorTree::SortChildren(node->parent());
    afterChange();
    if (d->Kind() == nkEnum)
        m_doc.PropertyArea().Pages().RefreshEnumCombos(m_form.Model());
    // The original stays the shown node, not the copy.
    m_doc.SelectNavigatorNode(node, 1 | 2);
}

// Deleting a multiplexer this way may replace all nodes below its symbol, so node pointers into
// that subtree must not be used afterwards.
bool TNavigatorCommands::DeleteNodeObject(QTreeWidgetItem *node) { return deleteNode(node, true); }

// Expects the page to have left the node already, as both delete commands arrange. Roots are
// refused, as they have neither an object nor a parent.
bool TNavigatorCommands::deleteNode(QTreeWidgetItem *node, bool rebuildSymbol)
{
    const TTreeNodeData *d = NodeDataOf(node);
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    if (!d || !d->_Object() || !parent)
        return false;
    // Copied out because d belongs to the node: the kind is still needed after the node has been
    // deleted.
    const TNodeKind kind = d->Kind();
    void *object = d->_Object();
    QTreeWidgetItem *symbolNode = kind == nkMux && rebuildSymbol ? symbolNodeOf(parent) : nullptr;
    const int at = parent->indexOfChild(node);
    // The placements' nodes are found through the placements, which the model frees with the
    // signal: they go first.
    if (kind == nkSignal && at < m_form.Model().Signals().Count())
        m_doc.Navigator().RemoveAssignedSignalNodes(static_cast<TSignal *>(object));
    // When the model refuses, the node stays, as its object still exists.
    if (!symedit::DeleteNodeObject(m_form.Model(), *d, at))
        return false;
    // Deleting a tree item also detaches it from its parent and frees its child items, so no
    // separate removal is needed.
    delete node;
    if (kind == nkEnum)
        m_doc.PropertyArea().Pages().RefreshEnumCombos(m_form.Model());
    // A symbol left with only its plain multiplexer shows that one's variables directly.
    if (symbolNode)
        m_doc.Navigator().RebuildSymbolChildren(NodeDataOf(symbolNode)->_ObjectAsSymbol(), symbolNode);
    return true;
}

void TNavigatorCommands::DeleteItem(QTreeWidgetItem *node)
{
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d)
        return;
    QTreeWidgetItem *show = node;
    if (IsDeletableKind(d->Kind())) {
        if (!askYes(Nav_DeleteItem, node))
            return;
        // The node goes away: the page moves to a neighbour first (to the symbol for the
        // nodes inside one, whose children may be rebuilt).
        QTreeWidgetItem *parent = node->parent();
        const int at = parent ? parent->indexOfChild(node) : -1;
        show = parent;
        // Below a root the next sibling is shown, else the previous one, else the root. With three
        // children, deleting index 1 shows index 2, and deleting index 2 shows index 1, because
        // child() gives null past the end.
        if (parent && isRoot(parent))
            show = parent->child(at + 1) ? parent->child(at + 1) : at > 0 ? parent->child(at - 1) : parent;
        // For a symbol itself the parent is the root, no symbol is found above it, and the
        // neighbour chosen before stays.
        if (QTreeWidgetItem *symbolNode = symbolNodeOf(parent))
            show = symbolNode;
        m_doc.SelectNavigatorNode(show, 1 | 8);
        // The element list may hold the deleted node's row: it is filled anew before anything
        // paints or refreshes it.
        if (DeleteNodeObject(node))
            m_doc.ShowNodePage(show);
    }
    m_form.Misc().SetFileModified(true);
    m_doc.Revalidate();
    m_doc.SelectNavigatorNode(show, 1 | 2 | 4 | 8);
}

void TNavigatorCommands::DeleteAllSubItems(QTreeWidgetItem *node)
{
    if (!node) {
        m_form.Misc().SetFileModified(true);
        return;
    }
    if (!askYes(Nav_DeleteAllSubItems, node))
        return;
    m_doc.SelectNavigatorNode(node, 1 | 8);
    QTreeWidget *tree = m_form.MainTree();
    tree->setUpdatesEnabled(false);
    // Removes from the end, so the remaining children keep their positions. A refusal has to end
    // the loop, or the same last child would be tried forever. Passing false holds back the
    // symbol's rebuild, which would put new children into the list being emptied.
    while (node->childCount() > 0 && deleteNode(node->child(node->childCount() - 1), false)) {
    }
    tree->setUpdatesEnabled(true);
    // The rebuild left out in the loop is done once here, so the symbol shows whatever the model
    // still holds for it.
    if (const TTreeNodeData *d = NodeDataOf(node); d && d->Kind() == nkSymbol)
        m_doc.Navigator().RebuildSymbolChildren(d->_ObjectAsSymbol(), node);
    m_doc.ShowNodePage(node);
    m_form.Misc().SetFileModified(true);
    m_doc.Revalidate();
}

} // namespace symedit
