// The refresh port of TPageEdits: what a commit names is refreshed, and only that: the
// element's own node, its list's nodes, its row, its band in the layout grid, the page
// controls that show it. No list or tree is rebuilt, except the navigator after the file's
// format changed (its roots depend on the format).
#include "symedit/ui/PageEdits.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/dialogs/LabelRename.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/GridBinding.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/SymbolHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QTreeWidget>

namespace symedit {

namespace {

// Compares addresses, not names. A null object would match a node whose data carries no object,
// which is why nodeOf turns null away before it searches.
bool holds(const QTreeWidgetItem *n, const void *object)
{
    const TTreeNodeData *d = NodeDataOf(n);
    return d && d->_Object() == object;
}

// Looks at direct children only, never deeper. A null parent ends the loop at once and gives null,
// so callers can pass the parent of a top-level node without a check.
QTreeWidgetItem *childHolding(QTreeWidgetItem *parent, const void *object)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (holds(parent->child(i), object))
            return parent->child(i);
    return nullptr;
}

// Up to 15 significant digits without trailing zeros: 0.1 shows as "0.1", where 17 digits would
// show 0.10000000000000001. From 1e15 upwards the text switches to exponent form.
QString general(double v) { return QString::number(v, 'g', 15); }

} // namespace

// Searches from near to far: the shown node and its ancestors, its children, its siblings, then
// the whole tree. The first hit wins, so if several nodes held the same object, the one closest to
// the shown node would be refreshed. Callers must expect null.
QTreeWidgetItem *TPageEdits::nodeOf(const void *object) const
{
    if (!object)
        return nullptr;
    // Commits come from the shown node's page or from its list's rows: look there first.
    QTreeWidgetItem *act = m_form.Misc().ActNode();
    for (QTreeWidgetItem *n = act; n; n = n->parent())
        if (holds(n, object))
            return n;
    if (QTreeWidgetItem *child = childHolding(act, object))
        return child;
    // A top-level node has no parent, so this step finds nothing for it and the other roots are
    // left to the search of the whole tree.
    if (QTreeWidgetItem *sibling = act ? childHolding(act->parent(), object) : nullptr)
        return sibling;
    return TSymbolHelper::GetNodeFromObject(object, m_form.MainTree());
}

// Finds a root by its kind and not by its position, because the set of roots depends on the file's
// format. Null means the tree has no such root, and callers then skip their refresh.
QTreeWidgetItem *TPageEdits::root(TNodeKind kind) const
{
    QTreeWidget *tree = m_form.MainTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (const TTreeNodeData *d = NodeDataOf(tree->topLevelItem(i)); d && d->Kind() == kind)
            return tree->topLevelItem(i);
    return nullptr;
}

// True also guarantees that activeNode() returned node data. The refresh methods below rely on
// this: they fetch the data first, test shows() and then use the data without a null check of
// their own.
bool TPageEdits::shows(const void *object) const
{
    const TTreeNodeData *d = activeNode();
    return d && object && d->_Object() == object;
}

// Refreshes the node itself and all its descendants, using its own stack instead of recursion. A
// null node does nothing, so the result of nodeOf can be passed straight in. The count can change
// in this const method because m_touched is mutable.
void TPageEdits::refreshIconsBelow(QTreeWidgetItem *node) const
{
    QList<QTreeWidgetItem *> stack;
    if (node)
        stack << node;
    while (!stack.isEmpty()) {
        QTreeWidgetItem *n = stack.takeLast();
        TNavigatorTree::RefreshNodeIcon(n);
        ++m_touched;
        for (int i = 0; i < n->childCount(); ++i)
            stack << n->child(i);
    }
}

// The meaning of object depends on the step: a null one stands for all symbols in rsSymbolIcons,
// several steps ignore it, and the others cast it to the type they expect without a check. The
// caller must therefore pair step and object correctly. The kind is read by rsErrorHint alone.
void TPageEdits::Refresh(TRefreshStep step, void *object, int kind, const QString &oldName)
{
    Q_UNUSED(oldName);
    switch (step) {
    case rsSymbolIcons:
        if (object)
            refreshIconsBelow(nodeOf(object));
        else if (QTreeWidgetItem *symbols = root(nkSymbols))
            for (int i = 0; i < symbols->childCount(); ++i)
                refreshIconsBelow(symbols->child(i));
        break;
    case rsMuxNodes: refreshMuxNodes(object); break;
    case rsVariableIcons:
        // The node serves only to find its parent; all children of that parent get their icons
        // refreshed, the node included. With five children the count grows by five. A node without
        // a parent is skipped.
        if (QTreeWidgetItem *n = nodeOf(object); n && n->parent()) {
            for (int i = 0; i < n->parent()->childCount(); ++i)
                TNavigatorTree::RefreshNodeIcon(n->parent()->child(i));
            m_touched += n->parent()->childCount();
        }
        break;
    case rsEnumIcons:
        if (QTreeWidgetItem *enums = root(nkEnums))
            for (int i = 0; i < enums->childCount(); ++i) {
                TNavigatorTree::RefreshNodeIcon(enums->child(i));
                ++m_touched;
            }
        break;
    case rsErrorHint:
        // The hint goes to the shown node, whatever object was passed.
        if (QTreeWidgetItem *node = m_form.Misc().ActNode())
            m_area.ShowErrorHint(node, TNodeKind(kind));
        break;
    case rsListIcons:
        m_area.List().Rows().RefreshAll();
        m_touched += m_area.List().Rows().rowCount();
        break;
    case rsSymbolListRow:
        m_area.List().Rows().RefreshObject(object);
        ++m_touched;
        break;
    case rsMuxInGrid:
    case rsVarInGrid: refreshInGrid(step, object); break;
    case rsGridDataLength: refreshGridDataLength(object); break;
    case rsStartShowsStored: refreshStartShown(object); break;
    case rsDataLengthControls: refreshDataLengthControls(object); break;
    case rsMinMaxShown: refreshMinMax(object); break;
    case rsNavigatorRebuild: rebuildNavigator(); break;
    case rsAssignmentNames: refreshAssignmentNames(object); break;
    case rsCanIdFields:
        // The tree node is refreshed even while another element's page is open; the page is filled
        // again only when it shows this element.
        refreshElementNode(object);
        if (shows(object))
            showPageAgain();
        break;
    case rsSymbolNode: refreshElementNode(object); break;
    case rsMsgKeyNode:
        if (QTreeWidgetItem *n = nodeOf(object)) {
            // The cast requires object to be a TMessageKey. The text is set before the sort, so
            // that the sort sees the new text.
            n->setText(0, TNavigatorTree::MessageKeyNodeText(*static_cast<TMessageKey *>(object)));
            TNavigatorTree::SortNodeIn(n);
        }
        break;
    case rsShowPageAgain: showPageAgain(); break;
    case rsEnumLists: m_area.Pages().RefreshEnumCombos(m_model); break;
    }
}

// Takes the text from the model, so the committed value must be stored there before this runs.
// Keys and symbols have texts of their own; the other kinds use the same text as a rename of the
// label.
void TPageEdits::refreshElementNode(void *object)
{
    QTreeWidgetItem *n = nodeOf(object);
    const TTreeNodeData *d = NodeDataOf(n);
    // Covers both an element without a node and a node without data, so n can be used freely
    // below.
    if (!d)
        return;
    QString text;
    switch (d->Kind()) {
    case nkSymbol: text = TNavigatorTree::SymbolNodeText(*d->_ObjectAsSymbol()); break;
    case nkMsgKey: text = TNavigatorTree::MessageKeyNodeText(*static_cast<TMessageKey *>(d->_Object())); break;
    case nkMacroKey: text = d->_ObjectAsMacroKey()->Key_(); break;
    default: text = RenamedNodeText(*d); break;
    }
    // An unchanged text leaves the node where it is and saves the sort. The icon is refreshed in
    // either case, because it can change while the text stays the same.
    if (n->text(0) != text) {
        n->setText(0, text);
        TNavigatorTree::SortNodeIn(n);
    }
    TNavigatorTree::RefreshNodeIcon(n);
    ++m_touched;
}

// The active node's text after a commit on its own page.
void TPageEdits::refreshNodeText(const QString &name)
{
    Q_UNUSED(name);
    if (const TTreeNodeData *d = activeNode())
        refreshElementNode(d->_Object());
}

// Updates the texts of the symbol's multiplexer children where they differ from the model, without
// sorting them, then the icons of the symbol and everything below it.
void TPageEdits::refreshMuxNodes(void *symbol)
{
    QTreeWidgetItem *symbolNode = nodeOf(symbol);
    if (!symbolNode)
        return;
    for (int i = 0; i < symbolNode->childCount(); ++i) {
        QTreeWidgetItem *child = symbolNode->child(i);
        const TTreeNodeData *d = NodeDataOf(child);
        if (d && d->Kind() == nkMux && child->text(0) != d->_ObjectAsMultiplexer()->Name())
            child->setText(0, d->_ObjectAsMultiplexer()->Name());
    }
    refreshIconsBelow(symbolNode);
}

// Updates one band of the layout grid. The band is found by the model object stored in its Data(),
// not by name, so it is still found after a rename.
void TPageEdits::refreshInGrid(TRefreshStep step, void *object)
{
    TzentBitGrid *host = m_form.LayoutGrid();
    TGridBinding *binding = m_form.Misc().Binding();
    if (!host || !binding || !object)
        return;
    TVarItems &items = host->Grid()->Items();
    TVarItem *item = nullptr;
    for (int i = 0; i < items.Count() && !item; ++i)
        if (items.GetItem(i)->Data() == object)
            item = items.GetItem(i);
    if (step == rsMuxInGrid) {
        // A field that just got a length has no band yet: only the grid of its own node makes one.
        auto *m = static_cast<TMultiplexor *>(object);
        if (!item && !shows(m))
            return;
        binding->RefreshMuxInGrid(m->Name(), m->MuxStart(), m->MuxLength(), m->IsMotorola());
        // Ties the band to the model object. The search above goes by Data(), so a newly made band
        // without this would not be found once another node is shown.
        if (TVarItem *band = items.GetMultiplexer())
            band->SetData(m);
        return;
    }
    // Unlike the multiplexer step, this one never makes a band: an element without one in the
    // current grid is skipped.
    if (!item)
        return;
    // The node's kind decides what object points to. An assigned signal takes name and start bit
    // from the assignment but length and byte order from the signal itself; anything else is read
    // as a TVariable. The last argument is the name the band still carries, which differs from the
    // first one after a rename.
    const TTreeNodeData *d = NodeDataOf(nodeOf(object));
    if (d && d->Kind() == nkMsgSignal) {
        const TMessageSignal *ms = d->_ObjectAsMessageSignal();
        if (const TSignal *sig = ms->Signal())
            binding->RefreshVarOrSigInGrid(ms->GetName(), ms->BitStart(), sig->BitLength(), sig->IsMotorola(), item->Name());
        return;
    }
    const auto *v = static_cast<const TVariable *>(object);
    binding->RefreshVarOrSigInGrid(v->Name(), v->BitStart(), v->BitLength(), v->IsMotorola(), item->Name());
}

// The grid belongs to the shown node, so a change to another element is ignored. A multiplexer
// passes its stored length, a symbol its DataLength().
void TPageEdits::refreshGridDataLength(void *object)
{
    const TTreeNodeData *d = activeNode();
    TGridBinding *binding = m_form.Misc().Binding();
    if (!binding || !shows(object))
        return;
    if (d->Kind() == nkSymbol) {
        const TSymbol *s = d->_ObjectAsSymbol();
        binding->RefreshGridDataLength(s->DataLength(), s->IsValidAllDataLength());
    } else if (d->Kind() == nkMux) {
        const TMultiplexor *m = d->_ObjectAsMultiplexer();
        binding->RefreshGridDataLength(m->StoredDataLength(), m->IsValidAllDataLength());
    }
}

// Writes the start bit of the model back into the spin box. The TFilling guard is needed because
// setValue signals a change, which would otherwise be taken as an edit and committed again.
void TPageEdits::refreshStartShown(void *object)
{
    const TTreeNodeData *d = activeNode();
    if (!shows(object))
        return;
    TFilling hold(*this);
    if (d->Kind() == nkMux) {
        if (auto *start = m_area.Pages().Control<QSpinBox>("udMuxStart"))
            start->setValue(d->_ObjectAsMultiplexer()->MuxStart());
    } else if (d->Kind() == nkVariable) {
        if (auto *start = m_area.Pages().Control<QSpinBox>("udVarBitStart"))
            start->setValue(d->_ObjectAsVariable()->BitStart());
    }
}

// Shows one length in two controls, a spin box and a choice. With a length of 8 the spin box shows
// 8 and the choice selects "8"; if every length is valid, both are disabled and the spin box shows
// 0. A symbol with multiplexers cannot be edited here, though its length is still shown.
void TPageEdits::refreshDataLengthControls(void *object)
{
    const TTreeNodeData *d = activeNode();
    if (!shows(object) || (d->Kind() != nkSymbol && d->Kind() != nkMux))
        return;
    const bool symbol = d->Kind() == nkSymbol;
    const TPropertyPages &pages = m_area.Pages();
    auto *spin = pages.Control<QSpinBox>(symbol ? "udSymbolDataLen" : "udMuxDataLen");
    auto *box = pages.Control<QComboBox>(symbol ? "cbSymbolDataLen" : "cbMuxDataLen");
    bool all = false;
    bool editable = true;
    int length = 0;
    if (symbol) {
        const TSymbol *s = d->_ObjectAsSymbol();
        all = s->IsValidAllDataLength();
        editable = !s->IsMuxSymbol();
        length = s->DataLength();
    } else {
        const TMultiplexor *m = d->_ObjectAsMultiplexer();
        all = m->IsValidAllDataLength();
        length = m->StoredDataLength();
        if (auto *check = pages.Control<QCheckBox>("cbMuxAllDataLen"))
            check->setChecked(all);
    }
    TFilling hold(*this);
    // Enabled first: a disabled choice forgets its item.
    spin->setEnabled(editable && !all);
    box->setEnabled(editable && !all);
    spin->setValue(all ? 0 : length);
    // The symbol's choice is empty while every length is valid, the multiplexer's shows "0".
    box->setCurrentIndex(all ? (symbol ? -1 : box->findText(QStringLiteral("0"))) : box->findText(QString::number(length)));
}

// Applies only while the element calculates its limits itself; otherwise the fields are left
// alone. Kinds other than variables and signals leave element null and return before any control
// is looked up.
void TPageEdits::refreshMinMax(void *object)
{
    const TTreeNodeData *d = activeNode();
    if (!shows(object))
        return;
    const TCustomSignal *element = nullptr;
    const char *min = "eVarMin";
    const char *max = "eVarMax";
    if (d->Kind() == nkVariable || d->Kind() == nkVirtualVar) {
        element = d->_ObjectAsVariable();
    } else if (d->Kind() == nkSignal) {
        element = d->_ObjectAsSignal();
        min = "eSigMin";
        max = "eSigMax";
    }
    if (!element || !element->AutoCalcMinMax())
        return;
    TFilling hold(*this);
    m_area.Pages().Control<QLineEdit>(min)->setText(general(element->Min()));
    m_area.Pages().Control<QLineEdit>(max)->setText(general(element->Max()));
}

// An assignment's node holds the assignment and not the signal, so nodeOf cannot find it from the
// signal. The whole tree below the symbols is walked instead, and each assignment is asked for its
// signal.
void TPageEdits::refreshAssignmentNames(const void *signal)
{
    QTreeWidgetItem *symbols = root(nkSymbols);
    if (!symbols || !signal)
        return;
    QSet<QTreeWidgetItem *> parents;
    QList<QTreeWidgetItem *> stack{symbols};
    while (!stack.isEmpty()) {
        QTreeWidgetItem *n = stack.takeLast();
        // Children are stacked before the kind is tested, because the continue below would
        // otherwise cut off everything under a node that is no match.
        for (int i = 0; i < n->childCount(); ++i)
            stack << n->child(i);
        const TTreeNodeData *d = NodeDataOf(n);
        if (!d || d->Kind() != nkMsgSignal || d->_ObjectAsMessageSignal()->Signal() != signal)
            continue;
        n->setText(0, d->_ObjectAsMessageSignal()->GetName());
        TNavigatorTree::RefreshNodeIcon(n);
        ++m_touched;
        parents.insert(n->parent());
    }
    // Sorting waits until all texts are set, and the set holds each parent once: two assignments
    // under the same parent cost one sort.
    for (QTreeWidgetItem *p : parents)
        TNavigatorTree::SortChildren(p);
}

// Does nothing when the form has no rebuild function set.
void TPageEdits::rebuildNavigator()
{
    // The roots follow the format. It is edited on the Symbols root, which the rebuilt tree
    // selects again; showing it sets the add commands of the format.
    if (m_form.RebuildItemNavigator)
        m_form.RebuildItemNavigator(QStringList());
}

} // namespace symedit
