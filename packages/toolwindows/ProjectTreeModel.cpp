/*
 * Keeps a tree of heap nodes under an invisible root and presents it to Qt views as a model with
 * one column. An index carries its node's address as internal pointer, so IndexOf and NodeOf
 * translate between the two worlds, and the root stands for the invalid index. The edits that add,
 * remove or reorder nodes do so between Qt's begin and end signals, which keeps views and
 * persistent indexes in step. Pending nodes claim children they lack until fetchMore hands them to
 * the fillPending hook. Pictures, caption editing and drag data come from hooks too, and an unset
 * hook falls back to a neutral answer.
 */
#include "packages/toolwindows/ProjectTreeModel.h"

#include <QMimeData>

#include <algorithm>

// Counts the ancestors, starting from -1 so that the invisible root does not count: a top-level
// node has depth 0, its child 1, the root itself -1.
int TProjectTreeNode::depth() const
{
    int d = -1;
    for (const TProjectTreeNode *n = parent; n; n = n->parent)
        ++d;
    return d;
}

// Searches the parent's children by address, so the cost grows with the number of siblings. The
// position is not stored, which is why it stays right after inserts, removals and sorting.
int TProjectTreeNode::row() const
{
    if (!parent)
        return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return int(i);
    return -1;
}

TProjectTreeModel::TProjectTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

TProjectTreeModel::~TProjectTreeModel() = default;

void TProjectTreeModel::Clear()
{
    beginResetModel();
    m_root.children.clear();
    endResetModel();
}

// Appends the node as its parent's last child; a null parent means the root. The returned pointer
// stays good when siblings come or go, because the vector moves only the owning pointers, not the
// nodes.
TProjectTreeNode *TProjectTreeModel::AddNode(TProjectTreeNode *parent, const QString &caption, int image,
                                             std::unique_ptr<TPrjMngrTreeNodeData> data)
{
    if (!parent)
        parent = &m_root;
    auto node = std::make_unique<TProjectTreeNode>();
    node->caption = caption;
    node->image = image;
    node->data = std::move(data);
    node->parent = parent;
    const int row = int(parent->children.size());
    const bool wasPending = parent->childrenPending;
    // Cleared before the insertion is announced, so that a view reacting to the new row no longer
    // finds the parent fetchable and does not ask to fill it again.
    parent->childrenPending = false;
    beginInsertRows(IndexOf(parent), row, row);
    parent->children.push_back(std::move(node));
    endInsertRows();
    if (wasPending && parent != &m_root) {
        const QModelIndex i = IndexOf(parent);
        emit dataChanged(i, i);
    }
    return parent->children.back().get();
}

// Frees the node with its whole subtree, so pointers into it are dead afterwards. Null, the root
// and a node without parent are ignored.
void TProjectTreeModel::DeleteNode(TProjectTreeNode *node)
{
    if (!node || node == &m_root || !node->parent)
        return;
    TProjectTreeNode *parent = node->parent;
    const int row = node->row();
    beginRemoveRows(IndexOf(parent), row, row);
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
}

// Empties a node but keeps it. The root is accepted as well: its index is the invalid one, which
// Qt reads as the top level.
void TProjectTreeModel::DeleteChildren(TProjectTreeNode *node)
{
    if (!node || node->children.empty())
        return;
    beginRemoveRows(IndexOf(node), 0, int(node->children.size()) - 1);
    node->children.clear();
    endRemoveRows();
}

void TProjectTreeModel::SetCaption(TProjectTreeNode *node, const QString &caption)
{
    if (!node || node->caption == caption)
        return;
    node->caption = caption;
    const QModelIndex i = IndexOf(node);
    emit dataChanged(i, i);
}

void TProjectTreeModel::SetImage(TProjectTreeNode *node, int image)
{
    if (!node || node->image == image)
        return;
    node->image = image;
    const QModelIndex i = IndexOf(node);
    emit dataChanged(i, i);
}

void TProjectTreeModel::SetChildrenPending(TProjectTreeNode *node, bool pending)
{
    if (!node)
        return;
    // A node that already holds children cannot become pending: its real rows justify the expand
    // button.
    node->childrenPending = pending && node->children.empty();
    const QModelIndex i = IndexOf(node);
    emit dataChanged(i, i);
}

// Selections and expanded rows survive because the persistent indexes are moved along. Their nodes
// are noted before sorting; afterwards each node's row() gives its new place, so an index to a
// node that went from row 4 to row 1 is rebuilt with row 1.
void TProjectTreeModel::SortChildren(TProjectTreeNode *node, const TLess &less, bool recursive)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<TProjectTreeNode *> nodes;
    for (const QModelIndex &i : before)
        nodes.push_back(NodeOf(i));
    sortRec(node ? node : &m_root, less, recursive);
    QModelIndexList after;
    for (size_t k = 0; k < nodes.size(); ++k)
        after << createIndex(nodes[k]->row(), before[int(k)].column(), nodes[k]);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void TProjectTreeModel::sortRec(TProjectTreeNode *node, const TLess &less, bool recursive)
{
    // Stable, so nodes that compare equal keep their former order. Only the owning pointers are
    // swapped, and node addresses held by indexes stay valid.
    std::stable_sort(node->children.begin(), node->children.end(),
                     [&](const std::unique_ptr<TProjectTreeNode> &a, const std::unique_ptr<TProjectTreeNode> &b) {
                         return less(*a, *b);
                     });
    if (recursive)
        for (auto &c : node->children)
            sortRec(c.get(), less, true);
}

std::vector<TProjectTreeNode *> TProjectTreeModel::AllNodes() const
{
    std::vector<TProjectTreeNode *> out;
    // Held in a std::function so that the lambda can call itself. Each node is noted before its
    // children: A with children A1 and A2, followed by B, gives A, A1, A2, B.
    std::function<void(const TProjectTreeNode *)> walk = [&](const TProjectTreeNode *n) {
        for (const auto &c : n->children) {
            out.push_back(c.get());
            walk(c.get());
        }
    };
    walk(&m_root);
    return out;
}

int TProjectTreeModel::NodeCount() const
{
    return int(AllNodes().size());
}

// The root gives the invalid index, just as NodeOf turns an invalid index back into the root.
// Views rely on this pair to tell the top level from a real row.
QModelIndex TProjectTreeModel::IndexOf(const TProjectTreeNode *node) const
{
    if (!node || node == &m_root)
        return QModelIndex();
    return createIndex(node->row(), 0, const_cast<TProjectTreeNode *>(node));
}

TProjectTreeNode *TProjectTreeModel::NodeOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return const_cast<TProjectTreeNode *>(&m_root);
    return static_cast<TProjectTreeNode *>(index.internalPointer());
}

QModelIndex TProjectTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const TProjectTreeNode *p = NodeOf(parent);
    if (column != 0 || row < 0 || row >= int(p->children.size()))
        return QModelIndex();
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex TProjectTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    return IndexOf(NodeOf(child)->parent);
}

int TProjectTreeModel::rowCount(const QModelIndex &parent) const
{
    return int(NodeOf(parent)->children.size());
}

int TProjectTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

// NodeOf answers an invalid index with the root, whose contents are not to be shown, hence the
// validity test before any role is served.
QVariant TProjectTreeModel::data(const QModelIndex &index, int role) const
{
    const TProjectTreeNode *n = NodeOf(index);
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return n->caption;
    case Qt::EditRole:
        return editText ? editText(n) : n->caption;
    case Qt::DecorationRole:
        if (n->image >= 0 && imageProvider)
            return imageProvider(n->image);
        return {};
    case StateRole:
        return n->data ? int(n->data->State()) : int(nsDefault);
    case Qt::ToolTipRole:
        if (n->data && !n->data->Comment().isEmpty())
            return n->data->Comment();
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags TProjectTreeModel::flags(const QModelIndex &index) const
{
    // The space outside the rows has an invalid index; allowing drops there lets the drop hook
    // receive a target that means the root.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (canEdit && canEdit(NodeOf(index)))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TProjectTreeModel::hasChildren(const QModelIndex &parent) const
{
    const TProjectTreeNode *n = NodeOf(parent);
    return !n->children.empty() || n->childrenPending;
}

bool TProjectTreeModel::canFetchMore(const QModelIndex &parent) const
{
    return parent.isValid() && NodeOf(parent)->childrenPending;
}

// The flag falls before the hook runs, so a repeated request during or after the filling does
// nothing. If the hook adds no nodes, hasChildren turns false.
void TProjectTreeModel::fetchMore(const QModelIndex &parent)
{
    TProjectTreeNode *n = NodeOf(parent);
    if (!n->childrenPending)
        return;
    n->childrenPending = false;
    if (fillPending)
        fillPending(n);
}

QMimeData *TProjectTreeModel::mimeData(const QModelIndexList &indexes) const
{
    return makeMimeData ? makeMimeData(indexes) : nullptr;
}

QStringList TProjectTreeModel::mimeTypes() const
{
    return mimeTypesHook ? mimeTypesHook() : QStringList();
}

// Row and column of the drop are not passed on: the hook learns onto which node something fell,
// not between which rows.
bool TProjectTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &parent)
{
    return dropMimeDataHook && dropMimeDataHook(data, parent);
}

// The hook makes the change and decides on success. Nothing is stored or signalled here.
bool TProjectTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !commitEdit)
        return false;
    return commitEdit(NodeOf(index), value.toString());
}
