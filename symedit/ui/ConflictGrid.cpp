/*
 * Paints, edits and navigates the rows that TConflictTable supplies. The delegate draws each cell
 * itself and chooses a combo box or the default editor by asking the table for the row's pick
 * list. An edited text goes through the model's setData back to the flagged object, and the next
 * paint reads the result from there. The grid pushes a current cell outside the Value column back
 * into it, then reports the row through RowShown so that the dialog can fill its information
 * panel.
 */
#include "symedit/ui/ConflictGrid.h"

#include "symedit/ui/ConflictTable.h"

#include "common/controls/ZentControls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

using namespace ZentColors;

namespace symedit {

namespace {

// The mark sits at the right edge, centred vertically. In a cell with right() 99 and rows 0 to 19
// the box starts at (85, 3), and the line runs (87, 9), (90, 12), (95, 5).
void DrawCheckMark(QPainter &p, const QRect &cell)
{
    const QRect box(cell.right() - 12 - 2, cell.center().y() - 6, 12, 12);
    QPen pen(QColor(0, 128, 0), 2);
    p.setPen(pen);
    p.drawPolyline(QPolygon({QPoint(box.left() + 2, box.top() + 6), QPoint(box.left() + 5, box.bottom() - 2),
                             QPoint(box.right() - 1, box.top() + 2)}));
}

} // namespace

void TConflictDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool value = index.column() == TConflictTable::colValue;
    const bool selected = option.state & QStyle::State_Selected;
    const QColor shade = ToQColor(GetMiddleRGB(clWindow, clBlack, 95));
    const QPalette &pal = option.palette;
    QColor back = value ? pal.color(QPalette::Base) : shade;
    QColor text = pal.color(QPalette::Text);
    // Ignoring is tested before selection, so a selected Value cell loses its highlight too while
    // the conflicts are ignored.
    if (m_fIgnored) {
        back = shade;
        text = pal.color(QPalette::Disabled, QPalette::Text);
    } else if (selected) {
        back = pal.color(QPalette::Highlight);
        text = pal.color(QPalette::HighlightedText);
    }
    p->save();
    p->fillRect(option.rect, back);
    p->setPen(text);
    const QRect textRect = option.rect.adjusted(2, 2, -2, 0);
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
    if (!m_fIgnored && selected && (option.state & QStyle::State_HasFocus)) {
        p->setPen(QPen(text, 1, Qt::DotLine));
        // With a one pixel pen drawRect covers one pixel more than the rectangle's width and
        // height, so the frame is shrunk to stay inside the cell.
        p->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    // Drawn last, on top of the text, and also while the conflicts are ignored.
    if (value && m_pTable->Changed(index.row()))
        DrawCheckMark(*p, option.rect);
    p->restore();
}

QWidget *TConflictDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStringList picks = m_pTable->PickList(index.row());
    if (picks.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    // A combo box is not editable by default, so the user can enter nothing outside the list.
    auto *combo = new QComboBox(parent);
    combo->addItems(picks);
    return combo;
}

void TConflictDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // A text missing from the list matches no entry and leaves the combo box on its first one.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentText(index.data().toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void TConflictDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

TConflictGrid::TConflictGrid(TConflictTable *table, QWidget *parent)
    : QTableView(parent), m_pTable(table), m_pDelegate(new TConflictDelegate(table, this))
{
    setModel(table);
    setItemDelegate(m_pDelegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setShowGrid(true);
    setWordWrap(false);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the old one would be lost.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &now) {
        if (!now.isValid())
            return;
        if (now.column() != TConflictTable::colValue) {
            // SelectRow moves the current cell and runs this handler again for the Value column.
            // That inner call emits RowShown, so the outer one returns without a second signal.
            SelectRow(now.row());
            return;
        }
        emit RowShown(now.row());
    });
    // A click on the row that is already current changes no index, so the row is reported from
    // here as well.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &i) { emit RowShown(i.row()); });
}

void TConflictGrid::SelectRow(int row)
{
    if (row < 0 || row >= m_pTable->rowCount())
        return;
    const QModelIndex cell = m_pTable->index(row, TConflictTable::colValue);
    setCurrentIndex(cell);
    scrollTo(cell);
}

void TConflictGrid::keyPressEvent(QKeyEvent *event)
{
    const int rows = m_pTable->rowCount();
    const int row = CurrentRow();
    // An open editor keeps its own arrow, Home and End keys. Without a current cell row is -1: Up
    // then goes to the last row and Down to row 0. With 5 rows, Up from 0 gives 4 and Down from 4
    // gives 0.
    if (rows > 0 && state() != QAbstractItemView::EditingState) {
        switch (event->key()) {
        case Qt::Key_Home: SelectRow(0); return;
        case Qt::Key_End: SelectRow(rows - 1); return;
        case Qt::Key_Up: SelectRow(row <= 0 ? rows - 1 : row - 1); return;
        case Qt::Key_Down: SelectRow(row >= rows - 1 ? 0 : row + 1); return;
        default: break;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace symedit
