// The cell texts of the receive list, column by column: what the grid shows
// of a row. Red marks the cells the list draws in red (DLC beyond 8 on a
// classic CAN frame, timing errors).
#pragma once

#include "veltrix/connections/MsgListColumns.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

class TBaseMessage;
class IConnectionSymbols;

QString RcvCellText(TBaseMessage &row, TMsgListColumnType column, int gridRow, bool *red);

// The variable lines of a decoded row's data cell (names and " = value"
// texts, each line ending with a carriage return). A collapsed row whose
// multiplexer names no standard variable shows its data bytes instead of
// leaving the room beside the expand box empty.
void DataCellLines(IConnectionSymbols &symbols, TBaseMessage &row, int lineCount, QString &names, QString &values);

// The colour the symbols give the row's multiplexer; invalid when none.
QColor MultiplexerColour(TBaseMessage &row);

// The type icons of a row, left to right in the order of the type-flag
// bits: each set bit gives its short name; an odd bit is the disabled look
// of the kind below it.
struct TTypeIcon {
    QString text;
    bool enabled;
};
std::vector<TTypeIcon> TypeIcons(uint32_t typeFlags);
