#include "veltrix/connections/ui/MsgGridView.h"

#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/ui/RcvListCells.h"
#include "veltrix/connections/ui/XmtListCells.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr int kMultiLineRole = Qt::UserRole + 1;  // the row's line count
constexpr int kExpandRole = Qt::UserRole + 2;     // 0 none, 1 collapsed, 2 expanded
constexpr int kExpandBoxWidth = 18;
} // namespace

TMsgGridModel::TMsgGridModel(TMsgList &list, TMsgListColumns &columns, QObject *parent)
    : QAbstractTableModel(parent), m_list(list), m_columns(&columns)
{
}

int TMsgGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }
int TMsgGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_columns->Count(); }

QVariant TMsgGridModel::data(const QModelIndex &index, int role) const
{
    TBaseMessage *row = m_list.Row(index.row());
    const TMsgListColumnType type = m_columns->ColumnIndexToColumnType(index.column());
    if (!row) {
        // An empty list shows "-" in its first cell.
        if (role == Qt::DisplayRole && index.row() == 0 && index.column() == 0 && m_list.IsEmpty())
            return QStringLiteral("-");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: {
        bool red = false;
        if (QString text; XmtCellText(*row, type, text))
            return text;
        return RcvCellText(*row, type, index.row(), &red);
    }
    case Qt::ForegroundRole: {
        bool red = false;
        RcvCellText(*row, type, index.row(), &red);
        return red ? QVariant(QColor(255, 0, 0)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int((type == ctBus ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    case kMultiLineRole:
        return row->LineCount();
    case kExpandRole:
        return type == ctData && row->CanExpand() ? (row->IsExpanded() ? 2 : 1) : 0;
    default:
        return {};
    }
}

QVariant TMsgGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return ColumnTypeCaption(m_columns->ColumnIndexToColumnType(section));
}

void TMsgGridModel::setRows(int count)
{
    if (count == m_rows)
        return;
    if (count > m_rows) {
        beginInsertRows({}, m_rows, count - 1);
        m_rows = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, m_rows - 1);
        m_rows = count;
        endRemoveRows();
    }
}

void TMsgGridModel::cellsChanged(int row, int firstCol)
{
    if (row < 0 || row >= m_rows || columnCount() == 0)
        return;
    emit dataChanged(index(row, std::max(firstCol, 0)), index(row, columnCount() - 1));
}

void TMsgGridModel::resetColumns()
{
    beginResetModel();
    endResetModel();
}

void TMsgGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int expand = index.data(kExpandRole).toInt();
    if (expand == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A data cell of a row that can expand: the box, then the lines beside it.
    QStyleOptionViewItem rest(option);
    rest.rect.setLeft(option.rect.left() + kExpandBoxWidth);
    QStyledItemDelegate::paint(painter, rest, index);
    const QRect box(option.rect.left() + 2, option.rect.top() + 2, 11, 11);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawRect(box);
    painter->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
    if (expand == 1)
        painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    painter->restore();
}

void TMsgGridModel::setColumns(TMsgListColumns &columns)
{
    beginResetModel();
    m_columns = &columns;
    endResetModel();
}

void TMsgGridView::SetColumns(TMsgListColumns &columns)
{
    m_model.setColumns(columns);
    m_list.SetColumns(&columns);
    m_list.UpdateRows(true);
}

TMsgGridView::TMsgGridView(TMsgList &list, TMsgListColumns &columns, QWidget *parent)
    : QTableView(parent), m_list(list), m_model(list, columns)
{
    setModel(&m_model);
    setItemDelegate(&m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setShowGrid(true);
    m_list.SetColumns(&columns);
    m_list.SetGrid(this);
}

TMsgGridView::~TMsgGridView()
{
    m_list.SetGrid(nullptr);
    m_list.SetColumns(nullptr);
}

int TMsgGridView::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }
void TMsgGridView::SetDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height + 2); }

int TMsgGridView::TopRow() const { return std::max(0, rowAt(0)); }

void TMsgGridView::SetTopRow(int row)
{
    if (row >= 0 && row < RowCount())
        scrollTo(m_model.index(row, 0), QAbstractItemView::PositionAtTop);
}

int TMsgGridView::VisibleRowCount() const
{
    const int top = rowAt(0);
    if (top < 0)
        return 0;
    int bottom = rowAt(viewport()->height() - 1);
    if (bottom < 0)
        bottom = RowCount() - 1;
    return bottom - top + 1;
}

int TMsgGridView::SelectionTop() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    int top = -1;
    for (const QModelIndex &i : rows)
        top = top < 0 ? i.row() : std::min(top, i.row());
    return top;
}

int TMsgGridView::SelectionBottom() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    int bottom = -1;
    for (const QModelIndex &i : rows)
        bottom = std::max(bottom, i.row());
    return bottom;
}

void TMsgGridView::SelectRows(int top, int bottom)
{
    if (top < 0 || bottom < top || bottom >= RowCount())
        return;
    QItemSelection selection(m_model.index(top, 0), m_model.index(bottom, std::max(0, ColCount() - 1)));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TMsgGridView::EnsureVisible(int row)
{
    if (row >= 0 && row < RowCount())
        scrollTo(m_model.index(row, 0));
}

void TMsgGridView::keyPressEvent(QKeyEvent *event)
{
    TMsgListKey key = mkOther;
    switch (event->key()) {
    case Qt::Key_PageUp: key = mkPageUp; break;
    case Qt::Key_PageDown: key = mkPageDown; break;
    case Qt::Key_End: key = mkEnd; break;
    case Qt::Key_Home: key = mkHome; break;
    case Qt::Key_Left: key = mkLeft; break;
    case Qt::Key_Right: key = mkRight; break;
    case Qt::Key_Up: key = mkUp; break;
    case Qt::Key_Down: key = mkDown; break;
    case Qt::Key_Return: case Qt::Key_Enter: key = mkEnter; break;
    default: break;
    }
    int shift = ssNone;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= ssShift;
    if (event->modifiers() & Qt::AltModifier)
        shift |= ssAlt;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= ssCtrl;
    if (key != mkOther && m_list.ProcessKeyDown(key, shift)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TMsgGridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && index.data(kExpandRole).toInt() != 0 &&
        event->pos().x() < visualRect(index).left() + kExpandBoxWidth) {
        if (TBaseMessage *row = m_list.Row(index.row())) {
            row->ToggleExpanded();
            m_list.UpdateRows(true);
            EnsureVisible(index.row());
            return;
        }
    }
    QTableView::mousePressEvent(event);
}
