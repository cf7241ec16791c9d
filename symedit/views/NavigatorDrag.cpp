/*
 * Turns the mouse and drag events of the tree's viewport into item drags run by DragDrop. The
 * event filter remembers a left press and, once the pointer has moved far enough, startDrag opens
 * a drag that blocks until it ends. The drag-over and drop events arrive at the same filter while
 * startDrag is still waiting, and both ends share the object behind DragDrop::Current().
 */
#include "symedit/views/NavigatorDrag.h"

#include "symedit/views/DragDrop.h"
#include "symedit/views/NavigatorNode.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace symedit {

namespace {
const QString kMime = QStringLiteral("application/x-veltrix-symedit-signal");
}

TNavigatorDrag::TNavigatorDrag(QTreeWidget *tree, QWidget *form)
    : QObject(tree), m_tree(tree), m_viewport(tree->viewport()), m_form(form)
{
    tree->setAcceptDrops(true);
    tree->viewport()->setAcceptDrops(true);
    tree->viewport()->installEventFilter(this);
}

void TNavigatorDrag::startDrag()
{
    // The node under the press counts, not the one under the pointer, which has already moved by
    // the drag distance.
    QTreeWidgetItem *node = m_tree->itemAt(m_pressPos);
    const TTreeNodeData *d = NodeDataOf(node);
    if (!d || (d->Kind() != nkSignal && d->Kind() != nkMsgSignal))
        return;
    TItemDragObject *object = DragDrop::BeginItemDrag(node, m_tree, m_form);
    auto *drag = new QDrag(m_tree);
    auto *mime = new QMimeData;
    mime->setData(kMime, node->text(0).toUtf8());
    drag->setMimeData(mime);
    for (TDragCursor c : {dcStandard, dcCopy, dcLink})
        drag->setDragCursor(DragDrop::CursorOf(c).pixmap(), c == dcStandard ? Qt::MoveAction : c == dcCopy ? Qt::CopyAction : Qt::LinkAction);
    // exec returns only after the drop or the cancel, so EndItemDrag must come after it: the drop
    // handler still needs the current object.
    drag->exec(object->CanMoving() ? Qt::MoveAction | Qt::CopyAction : Qt::LinkAction | Qt::CopyAction);
    DragDrop::EndItemDrag(m_tree);
}

bool TNavigatorDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_viewport || watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_pressed = e->button() == Qt::LeftButton;
        m_pressPos = e->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        // The distance is the sum of both axes: with a start distance of 10, 6 right and 4 down
        // begin a drag.
        if (m_pressed && (e->buttons() & Qt::LeftButton) &&
            (e->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the blocking call, since the drag can swallow the button release that
            // would otherwise clear it.
            m_pressed = false;
            startDrag();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: m_pressed = false; return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        // Drags without a current object or this format are refused, and returning true keeps the
        // tree's own drag handling out.
        if (!DragDrop::Current() || !e->mimeData()->hasFormat(kMime)) {
            e->ignore();
            return true;
        }
        const bool accepted = DragDrop::DragOver(m_tree, e->position().toPoint(), e->modifiers());
        TItemDragObject *object = DragDrop::Current();
        if (accepted) {
            e->setDropAction(object->Moving() ? Qt::MoveAction : object->CanMoving() ? Qt::CopyAction : Qt::LinkAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        if (DragDrop::Current())
            DragDrop::Current()->HideDragWindow();
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        if (DragDrop::Current() && DragDrop::DropItems(m_tree, e->position().toPoint())) {
            e->acceptProposedAction();
            emit Placed();
        }
        if (DragDrop::Current())
            DragDrop::Current()->HideDragWindow();
        return true;
    }
    default: return false;
    }
}

} // namespace symedit
