#include "symedit/ui/NavigatorTree.h"

#include "common/ZentResourceStrings.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/ui/NodeImages.h"
#include "symedit/views/NavigatorNode.h"

#include <QCollator>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace symedit {

namespace {

// Switches the tree's painting and signals off for one rebuild.
class TTreeUpdate
{
public:
    explicit TTreeUpdate(QTreeWidget *tree) : m_tree(tree), m_signals(tree->blockSignals(true))
    {
        m_tree->setUpdatesEnabled(false);
    }
    ~TTreeUpdate()
    {
        m_tree->blockSignals(m_signals);
        m_tree->setUpdatesEnabled(true);
    }

private:
    QTreeWidget *m_tree;
    bool m_signals;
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
        TNavigatorNode::setData(column, role, value);
    }

private:
    QString m_text;
    int m_icon;
    bool m_ownIcon = false;
};

TNavigatorNode *makeNode(TNodeKind kind, void *object, const QString &text, bool error)
{
    return new TLeanNode(kind, object, text, TNavigatorTree::IconOf(kind, error));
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

// The variables and (6.0) message signals of a multiplexer, below parent.
QList<QTreeWidgetItem *> muxChildren(const TMultiplexor &mux, bool signalsToo)
{
    QList<QTreeWidgetItem *> nodes;
    const TVariables &vars = mux.Variables();
    nodes.reserve(vars.Count() + mux.Signals().Count());
    for (int i = 0; i < vars.Count(); ++i) {
        TVariable *v = vars.GetVariable(i);
        nodes << makeNode(nkVariable, v, v->Name(), v->Error());
    }
    if (signalsToo) {
        for (int i = 0; i < mux.Signals().Count(); ++i) {
            TMessageSignal *m = mux.Signals().GetMessageSignal(i);
            nodes << makeNode(nkMsgSignal, m, m->GetName(), m->Error());
        }
    }
    return nodes;
}

void addSymbolChildren(const TSymbol &symbol, QTreeWidgetItem *symbolNode, bool signalsToo)
{
    QList<QTreeWidgetItem *> direct;
    for (const auto &mux : symbol.Multiplexors()) {
        if (TNavigatorTree::IsHiddenMux(*mux)) {
            direct << muxChildren(*mux, signalsToo);
            continue;
        }
        QTreeWidgetItem *muxNode = makeNode(nkMux, mux.get(), mux->Name(), mux->Error());
        QList<QTreeWidgetItem *> children = muxChildren(*mux, signalsToo);
        SortNodes(children);
        muxNode->addChildren(children);
        direct << muxNode;
    }
    SortNodes(direct);
    symbolNode->addChildren(direct);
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

// The navigator's one order of labels: the locale's collation without regard to case, and
// labels that it finds equal by their characters, so that every starting order ends in the
// same one. The check for an already sorted list and the sort must follow the same rule: in
// the C locale the collator's comparison ignores case but its sort keys do not, so there the
// check compares without regard to case and the sort keys are the case-folded labels (both
// fold each UTF-16 unit alike).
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
        const int primary = m_plain ? a.compare(b, Qt::CaseInsensitive) : m_collator.compare(a, b);
        return primary ? primary : a.compare(b);
    }

    void Sort(QList<QTreeWidgetItem *> &nodes) const
    {
        if (nodes.size() < 2)
            return;
        // Each label read once: a node's text comes through its data(), as a variant.
        std::vector<TLabel> labels;
        labels.reserve(size_t(nodes.size()));
        for (QTreeWidgetItem *n : nodes)
            labels.push_back({n->text(0), {}, {}, n});
        // Most lists of children come sorted: a comparison per neighbour is cheaper than a key
        // per label.
        bool sorted = true;
        for (size_t i = 1; i < labels.size() && sorted; ++i)
            sorted = Compare(labels[i - 1].Text, labels[i].Text) <= 0;
        if (sorted)
            return;
        // One sort key per label: cheaper than a collation per comparison.
        for (TLabel &l : labels) {
            if (m_plain)
                l.Folded = l.Text.toCaseFolded();
            else
                l.Key = m_collator.sortKey(l.Text);
        }
        std::vector<const TLabel *> order;
        order.reserve(labels.size());
        for (const TLabel &l : labels)
            order.push_back(&l);
        std::stable_sort(order.begin(), order.end(), [](const TLabel *a, const TLabel *b) {
            const int primary = a->Key ? a->Key->compare(*b->Key) : a->Folded.compare(b->Folded);
            return primary ? primary < 0 : a->Text.compare(b->Text) < 0;
        });
        for (int i = 0; i < nodes.size(); ++i)
            nodes[i] = order[size_t(i)]->Node;
    }

private:
    struct TLabel
    {
        QString Text;
        QString Folded;                      // the C locale's key
        std::optional<QCollatorSortKey> Key; // any other locale's; it has no empty state
        QTreeWidgetItem *Node;
    };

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

} // namespace

void SortNodes(QList<QTreeWidgetItem *> &nodes) { navigatorOrder().Sort(nodes); }

void SortNodes(QList<QTreeWidgetItem *> &nodes, const QLocale &locale) { TLabelOrder(locale).Sort(nodes); }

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

QTreeWidgetItem *TNavigatorTree::addRoot(TNodeKind kind)
{
    auto *root = new TLeanNode(kind, nullptr, RootCaption(kind), 0);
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

void TNavigatorTree::BuildRoots()
{
    TTreeUpdate update(m_tree);
    m_tree->clear();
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
        m_tree->clear();
        const int format = m_model.FormatVersionAsInt();
        const bool signalsToo = format == kFormat60;
        for (TNodeKind kind : RootKinds(format)) {
            QTreeWidgetItem *root = addRoot(kind);
            QList<QTreeWidgetItem *> children;
            switch (kind) {
            case nkEnums:
                for (int i = 0; i < m_model.Enums().Count(); ++i) {
                    TEnum *e = m_model.Enums().GetEnum(i);
                    children << makeNode(nkEnum, e, e->Name(), e->Error());
                }
                break;
            case nkSignals:
                for (int i = 0; i < m_model.Signals().Count(); ++i) {
                    TSignal *s = m_model.Signals().GetSignal(i);
                    children << makeNode(nkSignal, s, s->Name(), s->Error());
                }
                break;
            case nkSymbols:
                for (const auto &s : m_model) {
                    QTreeWidgetItem *node = makeNode(nkSymbol, s.get(), SymbolNodeText(*s), s->Error());
                    addSymbolChildren(*s, node, signalsToo);
                    children << node;
                }
                break;
            case nkVirtualVars:
                for (int i = 0; i < m_model.VirtualVariables().Count(); ++i) {
                    TVariable *v = m_model.VirtualVariables().GetVariable(i);
                    children << makeNode(nkVirtualVar, v, v->Name(), v->Error());
                }
                break;
            case nkMsgKeys:
                for (int i = 0; i < m_model.Keys().MessageCount(); ++i) {
                    TMessageKey *k = m_model.Keys().GetMessageKey(i);
                    children << makeNode(nkMsgKey, k, MessageKeyNodeText(*k), false);
                }
                break;
            case nkMacroKeys:
                for (int i = 0; i < m_model.Keys().MacroCount(); ++i) {
                    TMacroKey *k = m_model.Keys().GetMacroKey(i);
                    children << makeNode(nkMacroKey, k, k->Key_(), false);
                }
                break;
            default: break;
            }
            SortNodes(children);
            root->addChildren(children);
        }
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
        QList<QTreeWidgetItem *> children = muxChildren(*d._ObjectAsMultiplexer(), m_model.FormatVersionAsInt() == kFormat60);
        SortNodes(children);
        node->addChildren(children);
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
