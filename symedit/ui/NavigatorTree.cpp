#include "symedit/ui/NavigatorTree.h"

#include "common/ZentResourceStrings.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/BackgroundFree.h"
#include "symedit/model/NodeSlab.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/ui/NodeImages.h"
#include "symedit/views/NavigatorNode.h"

#include <QCollator>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <typeinfo>
#include <vector>

namespace symedit {

namespace {

// Switches the tree's painting and signals off for one rebuild, and back as they were (a
// rebuild's own clearing must not switch painting on halfway).
class TTreeUpdate
{
public:
    explicit TTreeUpdate(QTreeWidget *tree)
        : m_tree(tree), m_signals(tree->blockSignals(true)), m_updates(tree->updatesEnabled())
    {
        m_tree->setUpdatesEnabled(false);
    }
    ~TTreeUpdate()
    {
        m_tree->blockSignals(m_signals);
        m_tree->setUpdatesEnabled(m_updates);
    }

private:
    QTreeWidget *m_tree;
    bool m_signals;
    bool m_updates;
};

// A navigator node that holds its label and icon number itself and draws the icon from the
// shared image list: a large file has tens of thousands of nodes, and the item's own column
// storage (a list of role/value pairs per column, the icon as a value of its own) made building
// and freeing them the largest part of showing the file.
class TLeanNode final : public TNavigatorNode
{
public:
    TLeanNode(TNodeKind kind, void *object, const QString &text, int icon)
        : TNavigatorNode(kind, object, TNoText{}), m_text(text), m_icon(icon)
    {
    }

    // Qt deletes the nodes it owns with delete, which comes here through the virtual destructor.
    static void *operator new(std::size_t size) { return TNodeSlab::Allocate(size); }
    static void operator delete(void *block) noexcept { TNodeSlab::Free(block); }

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole: return m_text;
            case TNavigatorTree::kIconRole: return m_icon;
            case Qt::DecorationRole:
                if (!m_ownIcon)
                    return m_icon >= 0 ? QVariant(NodeImage(m_icon)) : QVariant();
                break;
            default: break;
            }
        }
        return TNavigatorNode::data(column, role);
    }

    void setData(int column, int role, const QVariant &value) override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole: {
                const QString text = value.toString();
                if (text == m_text)
                    return;
                m_text = text;
                emitDataChanged();
                return;
            }
            case TNavigatorTree::kIconRole: {
                const int icon = value.toInt();
                if (icon == m_icon && !m_ownIcon)
                    return;
                m_icon = icon;
                m_ownIcon = false;
                emitDataChanged();
                return;
            }
            case Qt::DecorationRole: m_ownIcon = true; break; // a picture set by hand wins
            default: break;
            }
        }
        m_stored = true;
        TNavigatorNode::setData(column, role, value);
    }

    // Nothing but its label, icon number and node data: freeing it touches no value that
    // belongs to the window's thread (a picture, a font, a brush set on the node).
    bool Plain() const { return !m_stored; }

private:
    QString m_text;
    int m_icon;
    bool m_ownIcon = false;
    bool m_stored = false;
};

// Whether every node of the subtrees is a plain navigator node.
bool allPlain(const QList<QTreeWidgetItem *> &nodes)
{
    // Filled by hand: gcc 12 takes the inlined range constructor for a free at an offset.
    std::vector<const QTreeWidgetItem *> stack;
    stack.reserve(size_t(nodes.size()));
    for (const QTreeWidgetItem *n : nodes)
        stack.push_back(n);
    while (!stack.empty()) {
        const QTreeWidgetItem *n = stack.back();
        stack.pop_back();
        if (typeid(*n) != typeid(TLeanNode) || !static_cast<const TLeanNode *>(n)->Plain())
            return false;
        for (int i = 0; i < n->childCount(); ++i)
            stack.push_back(n->child(i));
    }
    return true;
}

// A node on its way into the tree with its label, which the sort reads from here and not back
// through the node's data().
struct TNewNode
{
    QString Text;
    QTreeWidgetItem *Node;
};
using TNewNodes = std::vector<TNewNode>;

// Orders new nodes as SortNodes does.
void sortNewNodes(TNewNodes &nodes);

TNavigatorNode *makeNode(TNodeKind kind, void *object, const QString &text, bool error)
{
    return new TLeanNode(kind, object, text, TNavigatorTree::IconOf(kind, error));
}

void addNode(TNewNodes &nodes, TNodeKind kind, void *object, const QString &text, bool error)
{
    nodes.push_back({text, makeNode(kind, object, text, error)});
}

// Sorts the new nodes and attaches them below parent: in one insertion when parent is in the
// tree (one row insertion for the view to handle). A loose parent has no view to tell, and there
// Qt's one-child path does less per child than its list path (a rebuild attaches 55,000 nodes
// to loose parents).
void attachSorted(QTreeWidgetItem *parent, TNewNodes &nodes)
{
    sortNewNodes(nodes);
    if (!parent->treeWidget()) {
        for (const TNewNode &n : nodes)
            parent->addChild(n.Node);
        return;
    }
    QList<QTreeWidgetItem *> list;
    list.reserve(qsizetype(nodes.size()));
    for (const TNewNode &n : nodes)
        list << n.Node;
    parent->addChildren(list);
}

bool objectError(const QTreeWidgetItem *node)
{
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d || !d->_Object())
        return false;
    switch (d->Kind()) {
    case nkEnum: return d->_ObjectAsEnum()->Error();
    case nkSymbol: return d->_ObjectAsSymbol()->Error();
    case nkMux: return d->_ObjectAsMultiplexer()->Error();
    case nkVariable:
    case nkVirtualVar: return d->_ObjectAsVariable()->Error();
    case nkSignal: return d->_ObjectAsSignal()->Error();
    case nkMsgSignal: return d->_ObjectAsMessageSignal()->Error();
    default: return false;
    }
}

// The variables and (6.0) message signals of a multiplexer.
void addMuxChildren(TNewNodes &nodes, const TMultiplexor &mux, bool signalsToo)
{
    const TVariables &vars = mux.Variables();
    nodes.reserve(nodes.size() + size_t(vars.Count() + mux.Signals().Count()));
    for (int i = 0; i < vars.Count(); ++i) {
        TVariable *v = vars.GetVariable(i);
        addNode(nodes, nkVariable, v, v->Name(), v->Error());
    }
    if (signalsToo) {
        for (int i = 0; i < mux.Signals().Count(); ++i) {
            TMessageSignal *m = mux.Signals().GetMessageSignal(i);
            addNode(nodes, nkMsgSignal, m, m->GetName(), m->Error());
        }
    }
}

QTreeWidgetItem *makeMuxNode(TMultiplexor *mux, bool signalsToo)
{
    QTreeWidgetItem *muxNode = makeNode(nkMux, mux, mux->Name(), mux->Error());
    TNewNodes children;
    addMuxChildren(children, *mux, signalsToo);
    attachSorted(muxNode, children);
    return muxNode;
}

void addSymbolChildren(const TSymbol &symbol, QTreeWidgetItem *symbolNode, bool signalsToo)
{
    TNewNodes direct;
    for (const auto &mux : symbol.Multiplexors()) {
        if (TNavigatorTree::IsHiddenMux(*mux))
            addMuxChildren(direct, *mux, signalsToo);
        else
            direct.push_back({mux->Name(), makeMuxNode(mux.get(), signalsToo)});
    }
    attachSorted(symbolNode, direct);
}

} // namespace

void SetNodeIcon(QTreeWidgetItem *node, int icon)
{
    node->setData(0, TNavigatorTree::kIconRole, icon);
    if (!dynamic_cast<TLeanNode *>(node)) // a lean node draws its number's picture itself
        node->setIcon(0, NodeImage(icon));
}

TNavigatorTree::TNavigatorTree(QTreeWidget *tree, TAppSymbols &model) : m_tree(tree), m_model(model)
{
    // Every node is one line with a 16-pixel picture: with equal heights the view places a row
    // without asking each row above it for its size (selecting and scrolling among thousands).
    m_tree->setUniformRowHeights(true);
}

QList<TNodeKind> TNavigatorTree::RootKinds(int format)
{
    QList<TNodeKind> roots{nkEnums};
    if (format == kFormat60)
        roots << nkSignals;
    roots << nkSymbols;
    if (format == kFormat50)
        roots << nkVirtualVars;
    if (format == kFormat31)
        roots << nkMsgKeys << nkMacroKeys;
    return roots;
}

QString TNavigatorTree::RootCaption(TNodeKind kind)
{
    switch (kind) {
    case nkEnums: return ZentGetResourceString(SYMObj_CatEnums);
    case nkSignals: return ZentGetResourceString(SYMObj_CatSignals);
    case nkSymbols: return ZentGetResourceString(SYMObj_CatSymbols);
    case nkVirtualVars: return ZentGetResourceString(SYMObj_CatVirtualVars);
    case nkMsgKeys: return ZentGetResourceString(SYMObj_CatMsgKeys);
    case nkMacroKeys: return ZentGetResourceString(SYMObj_CatMacroKeys);
    default: return QString();
    }
}

QString TNavigatorTree::SymbolNodeText(const TSymbol &symbol)
{
    // A receive range shows both ends; J1939 groups and single IDs one.
    const bool range = symbol.Direction() == dirReceive && symbol.SymbolType() != stJ1939PG &&
                       symbol.CANIdAsInt() != symbol.CANIdHiAsInt();
    // Put together in place: five thousand symbols are labelled on every rebuild.
    const QString low = symbol.CANId();
    const QString high = range ? symbol.CANIdHi() : QString();
    QString text;
    text.reserve(symbol.Name().size() + low.size() + high.size() + 6);
    text += symbol.Name();
    text += QLatin1String(" (");
    text += low;
    if (range) {
        text += QLatin1String(" - ");
        text += high;
    }
    text += QLatin1Char(')');
    return text;
}

QString TNavigatorTree::MessageKeyNodeText(const TMessageKey &key)
{
    const QString target = key.UsedSymbol() ? key.UsedSymbolName() : key.CANId_();
    return key.Key_() + QStringLiteral(" (%1)").arg(target);
}

bool TNavigatorTree::IsHiddenMux(const TMultiplexor &mux)
{
    const TSymbol *symbol = mux.ParentSymbol();
    return mux.MuxLength() <= 0 && symbol && symbol->Multiplexors().Count() == 1 && mux.Name() == EmptyMuxName() &&
           mux.Comment().isEmpty();
}

int TNavigatorTree::IconOf(TNodeKind kind, bool error)
{
    switch (kind) {
    case nkEnums:
    case nkSymbols:
    case nkVirtualVars:
    case nkMsgKeys:
    case nkMacroKeys:
    case nkSignals: return 0;
    case nkEnum: return error ? 10 : 2;
    case nkSymbol: return error ? 11 : 3;
    case nkMux: return error ? 12 : 4;
    case nkVariable: return error ? 13 : 5;
    case nkVirtualVar: return error ? 13 : 6;
    case nkSignal: return error ? 14 : 7;
    case nkMsgSignal: return error ? 14 : 8;
    case nkMsgKey:
    case nkMacroKey: return 9;
    default: return -1;
    }
}

int TNavigatorTree::IconOfNode(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kIconRole).toInt() : -1;
}

namespace {

// Orders labels as QString::compare without regard to case does (each UTF-16 unit folded),
// with the common case of plain ASCII labels compared in place: the check for sorted
// children runs over every label of the file on each rebuild.
int compareFolded(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    // Siblings' labels share long runs of equal characters ("Engine_Speed_1", "Engine_Speed_2"),
    // which fold alike: skipped without folding, back to a whole character when the first
    // difference is the second half of a surrogate pair.
    // Four units at a time first: a rebuild compares every label of the file with a neighbour.
    qsizetype start = 0;
    for (std::uint64_t x, y; start + 4 <= n; start += 4) {
        std::memcpy(&x, a.utf16() + start, sizeof x);
        std::memcpy(&y, b.utf16() + start, sizeof y);
        if (x != y)
            break;
    }
    start = std::mismatch(a.begin() + start, a.begin() + n, b.begin() + start).first - a.begin();
    if (start > 0 && start < n && a[start - 1].isHighSurrogate())
        --start;
    for (qsizetype i = start; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) // folding beyond ASCII (and the Kelvin sign's "k") is Qt's
            return QtPrivate::compareStrings(a.mid(i), b.mid(i), Qt::CaseInsensitive);
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The navigator's one order of labels: the locale's collation without regard to case, and
// labels that it finds equal by their characters, so that every starting order ends in the
// same one. The check for an already sorted list and the sort must follow the same rule: in
// the C locale the collator's comparison ignores case but its sort keys do not, so there both
// compare without regard to case (each UTF-16 unit folded alike).
class TLabelOrder
{
public:
    explicit TLabelOrder(const QLocale &locale) : m_plain(locale.language() == QLocale::C)
    {
        m_collator.setLocale(locale);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    int Compare(const QString &a, const QString &b) const
    {
        const int primary = m_plain ? compareFolded(a, b) : m_collator.compare(a, b);
        return primary ? primary : a.compare(b);
    }

    void Sort(TNewNodes &nodes) const
    {
        if (nodes.size() < 2)
            return;
        // Most lists of children come sorted: a comparison per neighbour is cheaper than a key
        // per label.
        bool sorted = true;
        for (size_t i = 1; i < nodes.size() && sorted; ++i)
            sorted = Compare(nodes[i - 1].Text, nodes[i].Text) <= 0;
        if (sorted)
            return;
        if (m_plain) {
            std::stable_sort(nodes.begin(), nodes.end(),
                             [this](const TNewNode &a, const TNewNode &b) { return Compare(a.Text, b.Text) < 0; });
            return;
        }
        // One sort key per label: cheaper than a collation per comparison.
        struct TKeyed
        {
            QCollatorSortKey Key;
            size_t At;
        };
        std::vector<TKeyed> keyed;
        keyed.reserve(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            keyed.push_back({m_collator.sortKey(nodes[i].Text), i});
        std::stable_sort(keyed.begin(), keyed.end(), [&nodes](const TKeyed &a, const TKeyed &b) {
            const int primary = a.Key.compare(b.Key);
            return primary ? primary < 0 : nodes[a.At].Text.compare(nodes[b.At].Text) < 0;
        });
        TNewNodes ordered;
        ordered.reserve(nodes.size());
        for (const TKeyed &k : keyed)
            ordered.push_back(std::move(nodes[k.At]));
        nodes.swap(ordered);
    }

private:
    QCollator m_collator;
    bool m_plain;
};

// One order for every sort of a rebuild: making a collator per parent costs more than sorting
// ten children.
const TLabelOrder &navigatorOrder()
{
    static const TLabelOrder order{QLocale()};
    return order;
}

void sortNodes(QList<QTreeWidgetItem *> &nodes, const TLabelOrder &order)
{
    TNewNodes labelled;
    labelled.reserve(size_t(nodes.size()));
    for (QTreeWidgetItem *n : nodes)
        labelled.push_back({n->text(0), n});
    order.Sort(labelled);
    for (int i = 0; i < nodes.size(); ++i)
        nodes[i] = labelled[size_t(i)].Node;
}

void sortNewNodes(TNewNodes &nodes) { navigatorOrder().Sort(nodes); }

} // namespace

void SortNodes(QList<QTreeWidgetItem *> &nodes) { sortNodes(nodes, navigatorOrder()); }

void SortNodes(QList<QTreeWidgetItem *> &nodes, const QLocale &locale) { sortNodes(nodes, TLabelOrder(locale)); }

void TNavigatorTree::SortChildren(QTreeWidgetItem *parent)
{
    if (!parent || parent->childCount() < 2)
        return;
    QList<QTreeWidgetItem *> nodes = parent->takeChildren();
    SortNodes(nodes);
    parent->addChildren(nodes);
}

void TNavigatorTree::SortNodeIn(QTreeWidgetItem *node)
{
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    if (!parent || parent->childCount() < 2)
        return;
    const TLabelOrder &order = navigatorOrder();
    const QString text = node->text(0);
    const int at = parent->indexOfChild(node);
    const bool afterPrevious = at == 0 || order.Compare(parent->child(at - 1)->text(0), text) <= 0;
    const bool beforeNext = at + 1 >= parent->childCount() || order.Compare(text, parent->child(at + 1)->text(0)) <= 0;
    if (afterPrevious && beforeNext)
        return;
    QTreeWidget *tree = node->treeWidget();
    const bool current = tree && tree->currentItem() == node;
    const bool blocked = tree && tree->blockSignals(true);
    parent->takeChild(at);
    // The first sibling that sorts after the node's text.
    int lo = 0;
    int hi = parent->childCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (order.Compare(parent->child(mid)->text(0), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    parent->insertChild(lo, node);
    if (current)
        tree->setCurrentItem(node);
    if (tree)
        tree->blockSignals(blocked);
}

QTreeWidgetItem *TNavigatorTree::makeRoot(TNodeKind kind) { return new TLeanNode(kind, nullptr, RootCaption(kind), 0); }

QTreeWidgetItem *TNavigatorTree::addRoot(TNodeKind kind)
{
    QTreeWidgetItem *root = makeRoot(kind);
    m_tree->addTopLevelItem(root);
    return root;
}

QTreeWidgetItem *TNavigatorTree::Root(TNodeKind kind) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = m_tree->topLevelItem(i);
        const TTreeNodeData *d = NodeDataOf(root);
        if (d && d->Kind() == kind)
            return root;
    }
    return nullptr;
}

void TNavigatorTree::Clear()
{
    if (m_tree->topLevelItemCount() == 0)
        return;
    TTreeUpdate update(m_tree);
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
    // The roots leave the tree with their subtrees in one step (one removal of the top rows for
    // the view), and the nodes, loose now and reachable from nowhere else, are freed on a worker
    // thread: freeing the 55,000 nodes of a large file took longer than building the next tree.
    QList<QTreeWidgetItem *> old = m_tree->invisibleRootItem()->takeChildren();
    if (allPlain(old))
        FreeInBackground([old] { qDeleteAll(old); });
    else
        qDeleteAll(old);
}

void TNavigatorTree::BuildRoots()
{
    TTreeUpdate update(m_tree);
    Clear();
    for (TNodeKind kind : RootKinds(m_model.FormatVersionAsInt()))
        addRoot(kind);
    if (QTreeWidgetItem *symbols = Root(nkSymbols))
        symbols->setExpanded(true);
}

QTreeWidgetItem *TNavigatorTree::Rebuild(const QStringList &path, int depth)
{
    QTreeWidgetItem *select = nullptr;
    {
        TTreeUpdate update(m_tree);
        Clear();
        const int format = m_model.FormatVersionAsInt();
        const bool signalsToo = format == kFormat60;
        // The roots are filled before they join the tree: children added to a node of the tree
        // cost the view's bookkeeping for each child's whole subtree, added to a loose node they
        // cost none, and the filled roots join in one step.
        QList<QTreeWidgetItem *> roots;
        for (TNodeKind kind : RootKinds(format)) {
            QTreeWidgetItem *root = makeRoot(kind);
            roots << root;
            TNewNodes children;
            switch (kind) {
            case nkEnums:
                children.reserve(size_t(m_model.Enums().Count()));
                for (int i = 0; i < m_model.Enums().Count(); ++i) {
                    TEnum *e = m_model.Enums().GetEnum(i);
                    addNode(children, nkEnum, e, e->Name(), e->Error());
                }
                break;
            case nkSignals:
                children.reserve(size_t(m_model.Signals().Count()));
                for (int i = 0; i < m_model.Signals().Count(); ++i) {
                    TSignal *s = m_model.Signals().GetSignal(i);
                    addNode(children, nkSignal, s, s->Name(), s->Error());
                }
                break;
            case nkSymbols:
                children.reserve(size_t(m_model.Count()));
                for (const auto &s : m_model)
                    addNode(children, nkSymbol, s.get(), SymbolNodeText(*s), s->Error());
                break;
            case nkVirtualVars:
                for (int i = 0; i < m_model.VirtualVariables().Count(); ++i) {
                    TVariable *v = m_model.VirtualVariables().GetVariable(i);
                    addNode(children, nkVirtualVar, v, v->Name(), v->Error());
                }
                break;
            case nkMsgKeys:
                for (int i = 0; i < m_model.Keys().MessageCount(); ++i) {
                    TMessageKey *k = m_model.Keys().GetMessageKey(i);
                    addNode(children, nkMsgKey, k, MessageKeyNodeText(*k), false);
                }
                break;
            case nkMacroKeys:
                for (int i = 0; i < m_model.Keys().MacroCount(); ++i) {
                    TMacroKey *k = m_model.Keys().GetMacroKey(i);
                    addNode(children, nkMacroKey, k, k->Key_(), false);
                }
                break;
            default: break;
            }
            attachSorted(root, children);
            // A symbol takes its children once it hangs below the root: Qt walks the subtree of
            // each node it attaches, and a childless symbol's walk is the symbol alone.
            if (kind == nkSymbols)
                for (const TNewNode &n : children)
                    addSymbolChildren(*NodeDataOf(n.Node)->_ObjectAsSymbol(), n.Node, signalsToo);
        }
        m_tree->addTopLevelItems(roots);
        if (QTreeWidgetItem *symbols = Root(nkSymbols))
            symbols->setExpanded(true);
        select = selectByPath(path, depth);
    }
    return select;
}

QTreeWidgetItem *TNavigatorTree::selectByPath(const QStringList &path, int depth)
{
    QTreeWidgetItem *symbols = Root(nkSymbols);
    if (!symbols || depth < 0 || path.isEmpty())
        return symbols;
    QTreeWidgetItem *select = nullptr;
    for (int i = 0; i < symbols->childCount(); ++i) {
        QTreeWidgetItem *node = symbols->child(i);
        const TTreeNodeData *d = NodeDataOf(node);
        const bool match = d && d->_ObjectAsSymbol()->Name() == path[0];
        node->setExpanded(match);
        if (!match)
            continue;
        if (depth == 0) {
            select = node;
            continue;
        }
        const bool multiplexed = d->_ObjectAsSymbol()->IsMuxSymbol();
        for (int c = 0; c < node->childCount() && path.size() > 1; ++c) {
            QTreeWidgetItem *child = node->child(c);
            const bool childMatch = child->text(0) == path[1];
            if (!multiplexed) {
                if (childMatch)
                    select = child;
                continue;
            }
            child->setExpanded(childMatch);
            if (!childMatch)
                continue;
            if (depth == 1)
                select = child;
            for (int g = 0; depth >= 2 && path.size() > 2 && g < child->childCount(); ++g)
                if (child->child(g)->text(0) == path[2])
                    select = child->child(g);
        }
    }
    return select ? select : symbols;
}

QTreeWidgetItem *TNavigatorTree::AddSymbolNode(QTreeWidgetItem *parent, TSymbol *symbol, QTreeWidgetItem *before)
{
    if (!parent || !symbol)
        return nullptr;
    QTreeWidgetItem *node = makeNode(nkSymbol, symbol, SymbolNodeText(*symbol), symbol->Error());
    addSymbolChildren(*symbol, node, m_model.FormatVersionAsInt() == kFormat60);
    const int at = before ? parent->indexOfChild(before) : -1;
    if (at >= 0)
        parent->insertChild(at, node);
    else
        parent->addChild(node);
    return node;
}

QTreeWidgetItem *TNavigatorTree::AddNode(QTreeWidgetItem *parent, TNodeKind kind, void *object, QTreeWidgetItem *before)
{
    if (!parent || !object)
        return nullptr;
    if (kind == nkSymbol)
        return AddSymbolNode(parent, static_cast<TSymbol *>(object), before);
    TNavigatorNode probe(kind, object);
    const TTreeNodeData &d = probe.Data();
    QString text;
    switch (kind) {
    case nkEnum: text = d._ObjectAsEnum()->Name(); break;
    case nkMux: text = d._ObjectAsMultiplexer()->Name(); break;
    case nkVariable:
    case nkVirtualVar: text = d._ObjectAsVariable()->Name(); break;
    case nkSignal: text = d._ObjectAsSignal()->Name(); break;
    case nkMsgSignal: text = d._ObjectAsMessageSignal()->GetName(); break;
    case nkMsgKey: text = MessageKeyNodeText(*d._ObjectAsMsgKey()); break;
    case nkMacroKey: text = d._ObjectAsMacroKey()->Key_(); break;
    default: return nullptr;
    }
    QTreeWidgetItem *node = makeNode(kind, object, text, objectError(&probe));
    if (kind == nkMux) {
        TNewNodes children;
        addMuxChildren(children, *d._ObjectAsMultiplexer(), m_model.FormatVersionAsInt() == kFormat60);
        attachSorted(node, children);
    }
    const int at = before ? parent->indexOfChild(before) : -1;
    if (at >= 0)
        parent->insertChild(at, node);
    else
        parent->addChild(node);
    return node;
}

void TNavigatorTree::RebuildSymbolChildren(TSymbol *symbol, QTreeWidgetItem *symbolNode)
{
    if (!symbol || !symbolNode)
        return;
    TTreeUpdate update(m_tree);
    qDeleteAll(symbolNode->takeChildren());
    addSymbolChildren(*symbol, symbolNode, m_model.FormatVersionAsInt() == kFormat60);
}

void TNavigatorTree::RemoveAssignedSignalNodes(const TSignal *signal)
{
    QTreeWidgetItem *symbols = Root(nkSymbols);
    if (!symbols || !signal)
        return;
    QList<QTreeWidgetItem *> doomed;
    QList<QTreeWidgetItem *> stack{symbols};
    while (!stack.isEmpty()) {
        QTreeWidgetItem *n = stack.takeLast();
        for (int i = 0; i < n->childCount(); ++i)
            stack << n->child(i);
        const TTreeNodeData *d = NodeDataOf(n);
        if (d && d->Kind() == nkMsgSignal && d->_ObjectAsMessageSignal()->Signal() == signal)
            doomed << n;
    }
    TTreeUpdate update(m_tree);
    qDeleteAll(doomed);
}

void TNavigatorTree::RefreshIcons()
{
    QList<QTreeWidgetItem *> stack;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        stack << m_tree->topLevelItem(i);
    while (!stack.isEmpty()) {
        QTreeWidgetItem *n = stack.takeLast();
        for (int i = 0; i < n->childCount(); ++i)
            stack << n->child(i);
        const TTreeNodeData *d = NodeDataOf(n);
        if (!d || !n->parent())
            continue;
        const int icon = IconOf(d->Kind(), objectError(n));
        if (icon != IconOfNode(n))
            SetNodeIcon(n, icon);
    }
}

void TNavigatorTree::RefreshNodeIcon(QTreeWidgetItem *node)
{
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d || !node->parent())
        return;
    const int icon = IconOf(d->Kind(), objectError(node));
    if (icon != IconOfNode(node))
        SetNodeIcon(node, icon);
}

void TNavigatorTree::LocalizeRoots()
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = m_tree->topLevelItem(i);
        if (const TTreeNodeData *d = NodeDataOf(root))
            root->setText(0, RootCaption(d->Kind()));
    }
}

} // namespace symedit
