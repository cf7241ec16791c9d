/*
 * Presents the configuration's entry tree to Qt views and takes net drops. The model keeps no rows
 * of its own: a valid index carries a raw pointer to its entry, and row counts, texts and parents
 * are read from the tree on demand. A net travels in a drag as its address, which is matched
 * against the current nets, and TNetConfiguration decides about the move and carries it out. The
 * highlight set while hovering lives in the entries, where the delegate reads it.
 */
#include "netconfig/TreeModel.h"

#include "netconfig/DeviceItem.h"
#include "netconfig/HardwareItem.h"
#include "netconfig/ItemImages.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetConfiguration.h"
#include "netconfig/NetItem.h"

#include <QApplication>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace NetConfig {

namespace {
const QString kMime = QStringLiteral("application/x-veltrix-netconfig-net");
}

TNetTreeModel::TNetTreeModel(TNetConfiguration &cfg, QObject *parent) : QAbstractItemModel(parent), m_cfg(cfg) {}

TListEntr *TNetTreeModel::Root() const { return m_cfg.ListRoot(); }

// Handle and Binding can take the same column number, so a switch may change what column 2 means
// and needs a full reset.
void TNetTreeModel::SetColumns(bool handles, bool binding)
{
    beginResetModel();
    m_handles = handles;
    m_binding = binding;
    endResetModel();
}

// With handles hidden and binding shown, column 2 maps to BindingColumn, because HandleColumnIndex
// is then -1 and matches no column.
int TNetTreeModel::ColumnKind(int column) const
{
    if (column < 2)
        return column;
    if (column == HandleColumnIndex())
        return HandleColumn;
    return BindingColumn;
}

// An empty pair is enough, as no rows are cached. Indexes taken before it must not be used again:
// their pointers may name entries that are gone.
void TNetTreeModel::Reset()
{
    beginResetModel();
    endResetModel();
}

TListEntr *TNetTreeModel::Entry(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<TListEntr *>(index.internalPointer()) : nullptr;
}

// The root has no parent and so gets the invalid index, which is how Qt names the hidden root. The
// row is found by a linear search among the siblings.
QModelIndex TNetTreeModel::IndexOf(TListEntr *entry, int column) const
{
    if (!entry || !entry->Parent())
        return QModelIndex();
    const auto &siblings = entry->Parent()->Children();
    const auto it = std::find(siblings.begin(), siblings.end(), entry);
    if (it == siblings.end())
        return QModelIndex();
    return createIndex(int(it - siblings.begin()), column, entry);
}

QModelIndex TNetTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    TListEntr *p = parent.isValid() ? Entry(parent) : Root();
    if (!p || row < 0 || row >= p->ChildCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column, p->Children()[size_t(row)]);
}

QModelIndex TNetTreeModel::parent(const QModelIndex &child) const
{
    TListEntr *e = Entry(child);
    // Top-level entries answer with the invalid index, as the root has no row. Other parents are
    // given in column 0, the one column for which rowCount reports children.
    if (!e || !e->Parent() || e->Parent() == Root())
        return QModelIndex();
    return IndexOf(e->Parent());
}

int TNetTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    TListEntr *p = parent.isValid() ? Entry(parent) : Root();
    return p ? p->ChildCount() : 0;
}

int TNetTreeModel::columnCount(const QModelIndex &) const { return 2 + (m_handles ? 1 : 0) + (m_binding ? 1 : 0); }

QVariant TNetTreeModel::data(const QModelIndex &index, int role) const
{
    TListEntr *e = Entry(index);
    if (!e)
        return QVariant();
    const int kind = ColumnKind(index.column());
    if (role == Qt::DisplayRole) {
        switch (kind) {
        case ObjectColumn: return e->Caption();
        case InfoColumn: return e->GetInfo();
        case HandleColumn:
            // Handle 0 is blank for a net but shown as 0 for other entries; a negative handle is
            // blank for both.
            if (dynamic_cast<TNetItem *>(e) && e->Handle() == 0)
                return QString();
            return e->Handle() >= 0 ? QString::number(e->Handle()) : QString();
        default:
            if (auto *n = dynamic_cast<TNetItem *>(e))
                return n->BindingText();
            return QString();
        }
    }
    if (role == Qt::DecorationRole && kind == ObjectColumn && e->ImageIndex() >= 0)
        return ItemImage(e->ImageIndex());
    if (role == Qt::TextAlignmentRole && kind == HandleColumn)
        return int(Qt::AlignCenter);
    if (role == Qt::FontRole && kind == ObjectColumn) {
        QFont f = QApplication::font();
        QColor c;
        e->PrepareFont(f, c);
        return f;
    }
    if (role == Qt::ForegroundRole && kind == ObjectColumn) {
        QFont f;
        QColor c;
        e->PrepareFont(f, c);
        return c;
    }
    if (role == Qt::ToolTipRole && kind == ObjectColumn)
        return m_cfg.StatusText(e);
    return QVariant();
}

QVariant TNetTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (ColumnKind(section)) {
    case ObjectColumn: return ZentGetResourceString(Main_ColumnObject);
    case InfoColumn: return ZentGetResourceString(Main_ColumnInfo);
    case HandleColumn: return ZentGetResourceString(Main_ColumnHandle);
    default: return ZentGetResourceString(Main_ColumnBinding);
    }
}

Qt::ItemFlags TNetTreeModel::flags(const QModelIndex &index) const
{
    TListEntr *e = Entry(index);
    // The empty area takes drags as far as the flags go, yet canDropMimeData refuses it because
    // Entry finds no target.
    if (!e)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == 0)
        f |= Qt::ItemIsSelectable;
    if (dynamic_cast<TNetItem *>(e) && !e->InUse() && !e->ReadOnly())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList TNetTreeModel::mimeTypes() const { return {kMime}; }

// The first net among the indexes is carried; without one the null result makes a Qt view start no
// drag. The caller owns the returned object.
QMimeData *TNetTreeModel::mimeData(const QModelIndexList &indexes) const
{
    for (const QModelIndex &i : indexes)
        if (auto *n = dynamic_cast<TNetItem *>(Entry(i))) {
            auto *data = new QMimeData;
            data->setData(kMime, QByteArray::number(reinterpret_cast<quintptr>(n)));
            data->setText(n->Caption());
            return data;
        }
    return nullptr;
}

TListEntr *TNetTreeModel::DraggedOf(const QMimeData *data) const
{
    if (!data || !data->hasFormat(kMime))
        return nullptr;
    // Only a net of this tree: the pointer is looked up, never trusted.
    const quintptr p = data->data(kMime).toULongLong();
    for (TDeviceItem *d : m_cfg.Devices())
        for (TNetItem *n : d->Nets())
            if (reinterpret_cast<quintptr>(n) == p)
                return n;
    return nullptr;
}

// Besides answering, it marks the hardware that would take the net, or clears the marks when the
// drop is refused. Row and column are ignored, so a drop between rows counts as one on their
// parent.
bool TNetTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &parent) const
{
    auto *net = dynamic_cast<TNetItem *>(DraggedOf(data));
    TListEntr *target = Entry(parent);
    const bool ok = net && target && m_cfg.CanDrop(net, target);
    if (THardwareItem *hw = ok ? m_cfg.DropTargetOf(target) : nullptr)
        hw->SetDropTarget(true);
    else if (Root())
        Root()->ClearDropTargets();
    return ok;
}

bool TNetTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                 const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    auto *net = static_cast<TNetItem *>(DraggedOf(data));
    // The check above has just set the highlight again, so it is cleared before the move.
    Root()->ClearDropTargets();
    m_lastDropped = m_cfg.DropNet(net, Entry(parent));
    // The move is done here; the view must not remove the dragged row itself.
    return false;
}

void TNetTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    auto *entry = static_cast<TListEntr *>(index.internalPointer());
    if (index.column() == 0 && entry && entry->DropTarget())
        opt.state |= QStyle::State_Selected;
    if (index.column() != 0 || !entry) {
        opt.textElideMode = Qt::ElideRight;
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    QStyledItemDelegate::paint(painter, opt, index);
    // The additional and the state image after the caption.
    QFontMetrics fm(opt.font);
    // Skips the icon's 20 pixels, or 3 without one, then the caption and a gap of 8: with left 40,
    // an icon and a caption 60 wide, x is 40 + 20 + 60 + 8 = 128.
    int x = opt.rect.left() + (entry->ImageIndex() >= 0 ? 20 : 3) + fm.horizontalAdvance(opt.text) + 8;
    for (int image : {entry->AdditionalImage(), entry->StateImage()}) {
        // An image that is absent or would cross the right edge takes no room, so the state image
        // moves up when there is no additional one.
        if (image < 0 || x + 16 > opt.rect.right())
            continue;
        painter->drawPixmap(x, opt.rect.top() + (opt.rect.height() - 16) / 2, ItemImage(image));
        x += 18;
    }
}

// Reserves the 18 pixels that paint steps per image, so both images add 36; rows are at least 20
// high.
QSize TNetTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    auto *entry = static_cast<TListEntr *>(index.internalPointer());
    if (index.column() == 0 && entry)
        s.rwidth() += 18 * ((entry->AdditionalImage() >= 0) + (entry->StateImage() >= 0));
    return s.expandedTo(QSize(0, 20));
}

} // namespace NetConfig
