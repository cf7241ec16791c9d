// The drag and drop events of a grid that shows a transmit list: what the
// grid offers while something is dragged over it, and taking it on a drop
// (XmtDrop decides what is taken).
#pragma once

class QEvent;
class TXmtMessages;
class TXmtMsg;

namespace XmtDropEvents {

// Answers a drag-enter, drag-move or drop event for the list; true when the
// event was one of them. `dropped` tells whether a drop was taken, `added`
// receives the row it added.
bool Handle(TXmtMessages &list, QEvent &event, bool *dropped = nullptr, TXmtMsg **added = nullptr);

} // namespace XmtDropEvents
