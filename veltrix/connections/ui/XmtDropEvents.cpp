/*
 * Turns a widget's drag and drop events into calls of XmtDrop and tells an event filter, by true
 * or false, whether the event was one of these.
 */
#include "veltrix/connections/ui/XmtDropEvents.h"

#include "veltrix/connections/XmtDrop.h"

#include <QDropEvent>
#include <QMimeData>

namespace XmtDropEvents {

bool Handle(TXmtMessages &list, QEvent &event, bool *dropped, TXmtMsg **added)
{
    switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto &drag = static_cast<QDragMoveEvent &>(event);
        const XmtDrop::TEffect effect = XmtDrop::Effect(*drag.mimeData());
        if (effect == XmtDrop::deNone) {
            drag.ignore();
        } else {
            // A plain accept keeps the action set here; acceptProposedAction would put the
            // proposed one back.
            drag.setDropAction(effect == XmtDrop::deMove ? Qt::MoveAction : Qt::CopyAction);
            drag.accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto &drop = static_cast<QDropEvent &>(event);
        const bool taken = XmtDrop::Drop(list, *drop.mimeData(), added);
        if (taken)
            drop.acceptProposedAction();
        if (dropped)
            *dropped = taken;
        return true;
    }
    default:
        return false;
    }
}

} // namespace XmtDropEvents
