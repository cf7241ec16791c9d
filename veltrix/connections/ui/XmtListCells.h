// The cell texts of a transmit row: its own columns (cycle time with the
// pause mark, message rate, send reason, creator, comment); the others are
// those of every message row.
#pragma once

#include "veltrix/connections/MsgListColumns.h"

#include <QString>

class TBaseMessage;

// True when the row is a transmit row and the column is one of its own.
bool XmtCellText(TBaseMessage &row, TMsgListColumnType column, QString &text);

// The pause box of a periodic row's cycle-time cell: 0 none, 1 paused
// (unticked), 2 running (ticked).
int XmtPauseBoxState(TBaseMessage &row, TMsgListColumnType column);
