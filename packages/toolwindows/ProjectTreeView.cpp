/*
 * Watches the mouse to start drags early and to report presses that leave the current node
 * unchanged. A left press on a row arms the drag, the first move beyond the distance fires it, and
 * a release disarms it.
 */
#include "packages/toolwindows/ProjectTreeView.h"

#include "packages/toolwindows/LibraryBrowser.h"

#include <QMouseEvent>

void TProjectTreeView::mousePressEvent(QMouseEvent *event)
{
    m_dragOrigin = event->position().toPoint();
    m_dragArmed = event->button() == Qt::LeftButton && indexAt(m_dragOrigin).isValid();
    // Taken before the base class handles the press, since that may move the current index.
    const QPersistentModelIndex before = currentIndex();
    QTreeView::mousePressEvent(event);
    if (currentIndex() == before)
        emit pressedInPlace();
}

void TProjectTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragArmed && (event->buttons() & Qt::LeftButton) && dragEnabled()
        && TLibraryBrowser::DragDistancePassed(m_dragOrigin, event->position().toPoint())) {
        // Disarmed first, so one press starts at most one drag; the move then skips the base
        // class.
        m_dragArmed = false;
        startDrag(model() ? model()->supportedDragActions() : Qt::MoveAction);
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void TProjectTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragArmed = false;
    QTreeView::mouseReleaseEvent(event);
}
