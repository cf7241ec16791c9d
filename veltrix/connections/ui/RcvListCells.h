// The cell texts of the receive list, column by column: what the grid shows
// of a row. Red marks the cells the list draws in red (DLC beyond 8 on a
// classic CAN frame, timing errors).
#pragma once

#include "veltrix/connections/MsgListColumns.h"

#include <QString>

class TBaseMessage;

QString RcvCellText(TBaseMessage &row, TMsgListColumnType column, int gridRow, bool *red);
