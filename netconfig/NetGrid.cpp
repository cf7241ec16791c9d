/*
 * Shows the configuration tree as a flat list of rows and turns keys, clicks and drags into
 * operations on its entries. Redisplay flattens the open part of the tree into m_rows, and the
 * cell delegate hands painting to DrawCell, which looks each row up again with ItemAtRow. The rows
 * hold bare pointers into a tree that can change under them, so Redisplay has to follow a change
 * of shape before row numbers fit again. A net drag is prepared in mousePressEvent, started in
 * mouseMoveEvent, judged per row by CanDropAt and carried out by DropAt.
 */
#include "netconfig/NetGrid.h"

#include "netconfig/DeviceItem.h"
#include "netconfig/HardwareItem.h"
#include "netconfig/ItemImages.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetConfiguration.h"
#include "netconfig/NetItem.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace NetConfig {

namespace {

constexpr int kImageSize = 16;

// The pieces of the connecting lines, each 20 pixels wide, with its vertical
// line under the middle of the expand glyph.
enum TPipe { pipeJunction, pipeVertical, pipeLastChild, pipeFirstTopLevel, pipeNoParent };

void DrawPipe(QPainter &p, TPipe piece, int x, const QRect &row)
{
    // DrawTreeCell passes x as the entry's indent less 18, so cx is the indent less 10. The 16
    // pixel expand glyph starts at the indent less 18, which puts its middle on the same x.
    const int cx = x + 8, cy = row.center().y(), end = x + 18;
    switch (piece) {
    case pipeJunction: p.drawLine(cx, row.top(), cx, row.bottom()); break;
    // Returns instead of breaking, because a line that merely passes this row on its way to a
    // later sibling has no horizontal arm.
    case pipeVertical: p.drawLine(cx, row.top(), cx, row.bottom()); return;
    case pipeLastChild: p.drawLine(cx, row.top(), cx, cy); break;
    case pipeFirstTopLevel: p.drawLine(cx, cy, cx, row.bottom()); break;
    case pipeNoParent: break;
    }
    p.drawLine(cx, cy, end, cy);
}

TPipe OwnPipe(const TListEntr *entry)
{
    if (!entry->Parent())
        return pipeNoParent;
    // Tested before the first-child case, so an only child is drawn as a last one.
    if (entry->IsLastChild())
        return pipeLastChild;
    if (entry->Level() == 2 && entry->IsFirstChild())
        return pipeFirstTopLevel;
    return pipeJunction;
}

// Every cell is drawn by the grid from its entry; the table holds no texts.
class TNetGridCells : public QStyledItemDelegate
{
public:
    explicit TNetGridCells(TNetGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_grid->DrawCell(*painter, option.rect, index.row(), index.column());
    }

private:
    TNetGrid *m_grid;
};

// Searches the tree by address alone and reads just the entries reached from the tree itself. The
// entry asked for may therefore be a pointer to something already freed.
bool Contains(const TListEntr *tree, const TListEntr *entry)
{
    if (tree == entry)
        return true;
    for (const TListEntr *c : tree->Children())
        if (Contains(c, entry))
            return true;
    return false;
}

} // namespace

TNetGrid::TNetGrid(TNetConfiguration &cfg, QWidget *parent) : TzentStringGrid(parent), m_cfg(cfg)
{
    setItemDelegate(new TNetGridCells(this));
    setShowGrid(false);
    setWordWrap(false);
    // The entry of the current row is the selection, whichever cell was hit.
    setSelectionMode(NoSelection);
    // Tab then moves the focus to the next widget instead of stepping through the cells.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setDefaultSectionSize(100);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setColumnCount(2);
    Redisplay();
}

QColor TNetGrid::RowTint() { return QColor(0xED, 0xF3, 0xFE); }

void TNetGrid::SetColumns(bool handles, bool binding)
{
    m_handles = handles;
    m_binding = binding;
    Redisplay();
}

// Translates a table column to its meaning, as the optional columns move up when one is hidden.
// With handles off and the binding on, column 2 is not the handle column (its index is -1) and so
// yields BindingColumn.
int TNetGrid::ColumnKind(int column) const
{
    if (column < 2)
        return column;
    if (column == HandleColumnIndex())
        return HandleColumn;
    return BindingColumn;
}

// Level 1 starts at 0, level 2 at 20 and level 3 at 40. Painting and the hit test for the glyph
// both build on this value and have to agree.
int TNetGrid::IndentOf(const TListEntr *entry) { return entry->Level() * kIndent - kIndent; }

// Adds the children depth first, each followed by its own open subtree, which gives the order on
// screen. The entry passed in is not added, so the root gets no row.
void TNetGrid::AddVisible(TListEntr *entry)
{
    for (TListEntr *c : entry->Children()) {
        m_rows.push_back(c);
        if (c->Expanded())
            AddVisible(c);
    }
}

void TNetGrid::UpdateHeader()
{
    QStringList labels{ZentGetResourceString(Main_ColumnObject), ZentGetResourceString(Main_ColumnInfo)};
    if (m_handles)
        labels << ZentGetResourceString(Main_ColumnHandle);
    if (m_binding)
        labels << ZentGetResourceString(Main_ColumnBinding);
    setColumnCount(int(labels.size()));
    setHorizontalHeaderLabels(labels);
}

void TNetGrid::Redisplay()
{
    // The current entry may have been freed by a refresh: it is only compared.
    const TListEntr *current = currentRow() >= 0 && currentRow() < int(m_rows.size()) ? m_rows[size_t(currentRow())] : nullptr;
    // The old current entry has to be fetched before this, since the row number alone says nothing
    // once the list is rebuilt.
    m_rows.clear();
    if (TListEntr *root = m_cfg.ListRoot())
        AddVisible(root);
    UpdateHeader();
    // An empty tree keeps one row for the line that says so.
    setRowCount(std::max<int>(1, int(m_rows.size())));
    // Gives -1 when there was no current entry, as m_rows holds no null pointers.
    int row = RowOfItem(current);
    // An entry hidden by closing one above it hands the selection to that one.
    if (row < 0 && current && m_cfg.ListRoot() && Contains(m_cfg.ListRoot(), current))
        for (const TListEntr *a = current->Parent(); a && row < 0; a = a->Parent())
            row = RowOfItem(a);
    // Uses the row number of the new list, so the selection follows the entry when rows above it
    // came or went.
    if (row >= 0)
        setCurrentCell(row, 0);
    else if (current)
        setCurrentIndex(QModelIndex());
    viewport()->update();
}


TListEntr *TNetGrid::ItemAtRow(int row) const
{
    // A refresh frees every entry before the grid is told: a row's entry is
    // taken only while it is still in the tree (compared, never read).
    TListEntr *e = row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
    // Walks the tree on each call, and DrawCell calls it for each cell painted. The row also
    // yields null for -1, which rowAt returns below the last row, and for the message row of an
    // empty tree.
    return e && m_cfg.ListRoot() && Contains(m_cfg.ListRoot(), e) ? e : nullptr;
}

int TNetGrid::RowOfItem(const TListEntr *entry) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), entry);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

// The entry must be alive when it has no row, because its root and parents are read then. Null is
// accepted and changes nothing.
void TNetGrid::SelectEntry(TListEntr *entry)
{
    int row = RowOfItem(entry);
    if (row < 0 && entry && entry->Root() == m_cfg.ListRoot()) {
        // An entry inside a closed one: its ancestors open so that it is shown.
        for (TListEntr *a = entry->Parent(); a && a->Parent(); a = a->Parent())
            if (!a->Expanded())
                a->Expand();
        Redisplay();
        row = RowOfItem(entry);
    }
    if (row >= 0)
        setCurrentCell(row, 0);
}

void TNetGrid::ToggleEntry(TListEntr *entry)
{
    if (!entry || !entry->HasChildren())
        return;
    if (entry->Expanded())
        entry->Collapse();
    else
        entry->Expand();
    Redisplay();
}

void TNetGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TzentStringGrid::currentChanged(current, previous);
    // The highlight is painted from currentRow(), outside Qt's own selection, so the old and the
    // new row both need repainting.
    if (current.row() != previous.row())
        viewport()->update();
    // Also sent when just the column changed, so a receiver can hear of the same entry twice.
    emit currentEntryChanged();
}

void TNetGrid::DrawCell(QPainter &p, const QRect &cell, int row, int column) const
{
    TListEntr *e = ItemAtRow(row);
    const QPalette &pal = palette();
    // Grid rows count from 1 below the header: the odd ones are tinted.
    p.fillRect(cell, e && row % 2 == 0 ? RowTint() : pal.color(QPalette::Base));
    p.setFont(font());
    p.setPen(pal.color(QPalette::Text));
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    // Without an entry the first column carries the message and the other columns stay blank.
    if (!e) {
        if (column == 0)
            p.drawText(cell.adjusted(3, 0, 0, 0), Qt::AlignLeft | flags, ZentGetResourceString(Main_NoDevices));
        return;
    }
    const QRect text = cell.adjusted(5, 0, -2, 0);
    switch (ColumnKind(column)) {
    case InfoColumn:
        p.drawText(text, Qt::AlignLeft | flags, p.fontMetrics().elidedText(e->GetInfo(), Qt::ElideRight, text.width()));
        return;
    case BindingColumn:
        if (auto *n = dynamic_cast<TNetItem *>(e))
            p.drawText(text, Qt::AlignLeft | flags, n->BindingText());
        return;
    case HandleColumn:
        // A net with handle 0 has not been given one yet, so its cell stays empty, while 0 on
        // another kind of entry is shown as a number. Negative handles are left out for all.
        if (e->Handle() >= 0 && !(dynamic_cast<TNetItem *>(e) && e->Handle() == 0))
            p.drawText(cell, Qt::AlignCenter | flags, QString::number(e->Handle()));
        return;
    default: break;
    }
    DrawTreeCell(p, cell, e, row);
}

void TNetGrid::DrawTreeCell(QPainter &p, const QRect &cell, TListEntr *e, int row) const
{
    const int indent = cell.left() + IndentOf(e);
    p.save();
    p.setClipRect(cell);
    p.setPen(palette().color(QPalette::Mid));
    // The entry's own piece, then one per ancestor further left.
    int x = indent - kIndent;
    for (const TListEntr *a = e; a && x >= cell.left(); a = a->Parent(), x -= kIndent) {
        if (a == e)
            DrawPipe(p, OwnPipe(a), x + 2, cell);
        else if (a->Parent() && !a->IsLastChild())
            DrawPipe(p, pipeVertical, x + 2, cell);
    }
    const int imageTop = cell.top() + (cell.height() - kImageSize) / 2;
    if (e->Level() >= 1 && e->Level() <= 3 && e->HasChildren())
        p.drawPixmap(indent - 18, imageTop, ItemImage(e->Expanded() ? 13 : 12));
    int captionX = indent + 3;
    if (e->ImageIndex() >= 0) {
        p.drawPixmap(indent, imageTop, ItemImage(e->ImageIndex()));
        captionX = indent + kImageSize + 4;
    }

    QFont f = font();
    QColor colour = palette().color(QPalette::Text);
    // Has to come before the metrics are taken, because it can change the font, and the caption
    // box is measured with it.
    e->PrepareFont(f, colour);
    p.setFont(f);
    const QFontMetrics fm(f);
    const int textHeight = fm.height();
    // The box is the text plus 4 pixels, cut at the cell's edge. QRect::right() is the last pixel
    // inside, hence the 1 added: with a right edge of 99 and captionX at 40, at most 60 pixels
    // remain.
    QRect caption(captionX, cell.top() + (cell.height() - textHeight) / 2 - 2,
                  std::min(fm.horizontalAdvance(e->Caption()) + 4, cell.right() + 1 - captionX), textHeight + 4);
    const bool selected = row == currentRow() || e->DropTarget();
    if (selected) {
        // A drop target gets the focused colours even while the grid has no focus, so that it
        // stands out during a drag. The dotted frame below needs real focus.
        const bool focused = hasFocus() || e->DropTarget();
        p.fillRect(caption, palette().color(focused ? QPalette::Highlight : QPalette::Button));
        colour = palette().color(focused ? QPalette::HighlightedText : QPalette::ButtonText);
        if (focused && hasFocus()) {
            p.setPen(QPen(colour, 1, Qt::DotLine));
            p.drawRect(caption.adjusted(0, 0, -1, -1));
        }
    }
    p.setPen(colour);
    p.drawText(caption, Qt::AlignCenter | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(e->Caption(), Qt::ElideRight, caption.width() - 2));
    // The additional and the state image after the caption.
    int after = caption.right() + 1 + 2;
    for (int image : {e->AdditionalImage(), e->StateImage()}) {
        // A missing image or one that does not fit is skipped without moving on, so the state
        // image takes the first place when there is no additional one.
        if (image < 0 || after + kImageSize > cell.right())
            continue;
        p.drawPixmap(after, imageTop + 1, ItemImage(image));
        after += kImageSize + 2;
    }
    p.restore();
}

bool TNetGrid::TogglesOnEnter(const QKeyEvent *event) const
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Enter on the numeric keypad arrives with KeypadModifier set and counts as plain Enter, while
    // any other modifier leaves the key to others.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const TListEntr *e = CurrentEntry();
    return e && e->HasChildren();
}

bool TNetGrid::event(QEvent *event)
{
    // Enter on an entry with children is the grid's own key, not the
    // window's short cut for the properties.
    if (event->type() == QEvent::ShortcutOverride && TogglesOnEnter(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Qt deliver the key as a normal press, which then reaches
        // keyPressEvent and toggles the entry.
        event->accept();
        return true;
    }
    // The menu key's request comes to the grid, a click's to its viewport.
    if (event->type() == QEvent::ContextMenu)
        return OpenContextMenu(static_cast<QContextMenuEvent *>(event));
    return TzentStringGrid::event(event);
}

QPoint TNetGrid::ContextMenuPoint(const QContextMenuEvent &event)
{
    if (event.reason() == QContextMenuEvent::Mouse) {
        const int row = rowAt(event.pos().y());
        if (!ItemAtRow(row))
            return {};
        // Makes the clicked row current before the menu opens, so that the actions apply to the
        // entry under the mouse.
        setCurrentCell(row, ObjectColumn);
        return event.globalPos();
    }
    TListEntr *entry = CurrentEntry();
    if (!entry)
        return {};
    const QRect cell = visualRect(model()->index(currentRow(), ObjectColumn));
    return viewport()->mapToGlobal(QPoint(entry->Level() * kIndent + kIndent, cell.bottom()));
}

bool TNetGrid::OpenContextMenu(QContextMenuEvent *event)
{
    // Accepted even when no menu opens, which keeps the request from travelling on to the parent
    // widget.
    event->accept();
    const QPoint at = ContextMenuPoint(*event);
    if (!at.isNull() && !actions().isEmpty())
        QMenu::exec(actions(), at, nullptr, this);
    return true;
}

bool TNetGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ContextMenu)
        return OpenContextMenu(static_cast<QContextMenuEvent *>(event));
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = indexAt(help->pos());
        // Only the tree column has a tip. Outside the cells indexAt gives an invalid index with
        // column -1, which ends in hiding the tip.
        if (TListEntr *e = at.column() == 0 ? ItemAtRow(at.row()) : nullptr)
            QToolTip::showText(help->globalPos(), m_cfg.StatusText(e), viewport(), visualRect(at));
        else
            QToolTip::hideText();
        return true;
    }
    return TzentStringGrid::viewportEvent(event);
}

void TNetGrid::keyPressEvent(QKeyEvent *event)
{
    TListEntr *e = CurrentEntry();
    if (TogglesOnEnter(event)) {
        ToggleEntry(e);
        event->accept();
        return;
    }
    if (e && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Left) {
            // Left closes an open entry first and goes to the parent on the next press.
            if (e->HasChildren() && e->Expanded())
                ToggleEntry(e);
            else
                SelectEntry(e->Parent());
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Right) {
            // Right opens a closed entry first and then steps to its first child. On an entry
            // without children the key is still consumed.
            if (e->HasChildren() && !e->Expanded())
                ToggleEntry(e);
            else if (e->HasChildren())
                SelectEntry(e->Children().front());
            event->accept();
            return;
        }
    }
    TzentStringGrid::keyPressEvent(event);
}

void TNetGrid::mousePressEvent(QMouseEvent *event)
{
    // Cleared before anything else, so that a press which ends in an early return cannot leave an
    // older net ready to be dragged.
    m_dragItem = nullptr;
    const QPoint at = event->position().toPoint();
    m_pressPos = at;
    // The base class makes the pressed row current before the entry is toggled or prepared for
    // dragging.
    TzentStringGrid::mousePressEvent(event);
    TListEntr *e = ItemAtRow(rowAt(at.y()));
    if (!e || event->button() != Qt::LeftButton)
        return;
    // The glyph left of the entry opens and closes it.
    const int x = at.x() - columnViewportPosition(0), indent = IndentOf(e);
    // The glyph area is the 20 pixels left of the indent. For level 2 that is x from 1 to 19; for
    // level 1 the range lies below 0, so no click inside the column hits it.
    if (x > indent - kIndent && x < indent && e->HasChildren()) {
        ToggleEntry(e);
        return;
    }
    // Only remembers the net. The drag itself waits for mouse movement, so a plain click remains a
    // selection, and nets in use or read-only are not picked up.
    if (dynamic_cast<TNetItem *>(e) && !e->InUse() && !e->ReadOnly())
        m_dragItem = e;
}

void TNetGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint d = event->position().toPoint() - m_pressPos;
    // More than 2 pixels on either axis are needed: a move of (3, 0) starts the drag, (2, 2) does
    // not.
    if (m_dragItem && (event->buttons() & Qt::LeftButton) && (std::abs(d.x()) > 2 || std::abs(d.y()) > 2)) {
        StartNetDrag();
        return;
    }
    TzentStringGrid::mouseMoveEvent(event);
}

void TNetGrid::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragItem = nullptr;
    TzentStringGrid::mouseReleaseEvent(event);
}

void TNetGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    TListEntr *e = ItemAtRow(rowAt(event->position().toPoint().y()));
    if (!e || event->button() != Qt::LeftButton) {
        TzentStringGrid::mouseDoubleClickEvent(event);
        return;
    }
    m_dragItem = nullptr;
    // An open entry closes, nets included. A net that is closed or has no children goes to the
    // editor, and what remains is opened.
    if (e->HasChildren() && e->Expanded())
        ToggleEntry(e);
    else if (dynamic_cast<TNetItem *>(e)) {
        if (OnEditEntry)
            OnEditEntry(e);
    } else
        ToggleEntry(e);
    event->accept();
}

QString TNetGrid::MimeType() { return QStringLiteral("application/x-veltrix-netconfig-net"); }

// Stores the net's address as decimal text, which means something only inside this process,
// together with the caption as plain text for other targets. Gives null for an entry that is not a
// net.
QMimeData *TNetGrid::MimeDataOf(TListEntr *net) const
{
    if (!dynamic_cast<TNetItem *>(net))
        return nullptr;
    auto *data = new QMimeData;
    data->setData(MimeType(), QByteArray::number(reinterpret_cast<quintptr>(net)));
    data->setText(net->Caption());
    return data;
}

TListEntr *TNetGrid::DraggedOf(const QMimeData *data) const
{
    if (!data || !data->hasFormat(MimeType()))
        return nullptr;
    // Only a net of this tree: the pointer is looked up, never trusted.
    const quintptr p = data->data(MimeType()).toULongLong();
    for (TDeviceItem *d : m_cfg.Devices())
        for (TNetItem *n : d->Nets())
            if (reinterpret_cast<quintptr>(n) == p)
                return n;
    return nullptr;
}

bool TNetGrid::CanDropAt(const QMimeData *data, int row) const
{
    auto *net = dynamic_cast<TNetItem *>(DraggedOf(data));
    TListEntr *target = ItemAtRow(row);
    // The row may be without an entry and the data may be foreign, so both pointers are checked
    // before the configuration is asked.
    const bool ok = net && target && m_cfg.CanDrop(net, target);
    // The old mark goes first, whether the drop is allowed or not, so that at most the hardware
    // under the mouse stays marked.
    if (m_cfg.ListRoot())
        m_cfg.ListRoot()->ClearDropTargets();
    if (THardwareItem *hw = ok ? m_cfg.DropTargetOf(target) : nullptr)
        hw->SetDropTarget(true);
    viewport()->update();
    return ok;
}

TListEntr *TNetGrid::DropAt(const QMimeData *data, int row)
{
    if (!CanDropAt(data, row))
        return nullptr;
    // CanDropAt has already established that the data names a net and that the row has an entry,
    // so the cast holds and the tree has a root.
    auto *net = static_cast<TNetItem *>(DraggedOf(data));
    m_cfg.ListRoot()->ClearDropTargets();
    TListEntr *moved = m_cfg.DropNet(net, ItemAtRow(row));
    if (moved) {
        // A net converted for the new hardware is another entry.
        Redisplay();
        SelectEntry(moved);
    }
    return moved;
}

void TNetGrid::StartNetDrag()
{
    TListEntr *net = m_dragItem;
    // Cleared before the drag runs, so that a later mouse move does not start a second one with
    // the same net.
    m_dragItem = nullptr;
    // Qt disposes of the drag object after the drag, and the object takes over the mime data.
    auto *drag = new QDrag(this);
    drag->setMimeData(MimeDataOf(net));
    // The picture that follows the mouse: the caption on the drop-target colour.
    const QFontMetrics fm(font());
    QPixmap image(fm.horizontalAdvance(net->Caption()) + 8, fm.height() + 4);
    image.fill(palette().color(QPalette::Button));
    {
        // The painter lives in its own block, as it has to finish before the pixmap is handed on.
        QPainter p(&image);
        p.setFont(font());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(image.rect(), Qt::AlignCenter | Qt::TextSingleLine, net->Caption());
    }
    drag->setPixmap(image);
    drag->setHotSpot(QPoint(image.width() / 2, image.height() - 2));
    // Runs until the drag ends. A drop on this grid may replace the net by another entry
    // meanwhile, so the net is not touched afterwards.
    drag->exec(Qt::MoveAction);
    EndDrag();
}

// Reached after a drop and after a cancelled drag alike, so no mark outlives the drag.
void TNetGrid::EndDrag()
{
    m_dragItem = nullptr;
    if (m_cfg.ListRoot())
        m_cfg.ListRoot()->ClearDropTargets();
    Redisplay();
}

void TNetGrid::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the format is checked on entering. Qt sends move events just after an accepted enter,
    // and those decide row by row.
    if (event->mimeData()->hasFormat(MimeType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TNetGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (CanDropAt(event->mimeData(), rowAt(event->position().toPoint().y())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TNetGrid::dragLeaveEvent(QDragLeaveEvent *event)
{
    // The mark set by the last move would otherwise stay on the hardware while the mouse is
    // elsewhere.
    if (m_cfg.ListRoot())
        m_cfg.ListRoot()->ClearDropTargets();
    viewport()->update();
    event->accept();
}

void TNetGrid::dropEvent(QDropEvent *event)
{
    // Goes through the full check again in DropAt and does not rely on the answer given to the
    // last move.
    if (DropAt(event->mimeData(), rowAt(event->position().toPoint().y())))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace NetConfig
