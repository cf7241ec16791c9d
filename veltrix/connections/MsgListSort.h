// What a click on a header section does to a message list's order: the
// list's sort column flips its direction, another sortable column becomes the
// sort column. A list in the user's own order (no sort column) gives that
// order up only when the user confirms it, and then starts ascending.
#pragma once

#include "veltrix/connections/MsgListColumns.h"

#include <functional>

class TMsgList;

// `confirmManual` is asked only when the list is in manual order, holds
// rows and `manualOrder` applies (the transmit lists); none means no.
// Returns true when the order changed.
bool SortByHeaderClick(TMsgList &list, TMsgListColumnType type, bool manualOrder,
                       const std::function<bool()> &confirmManual);
