#pragma once

// The texts of the element list's cells: which property tag a column kind
// stands for in a row of each element kind, and the text of a property of
// a symbol, multiplexer, variable, signal, message signal, enum or key ("-"
// where the property does not apply; "True"/"False" for check cells).

#include "symedit/model/ColumnSets.h"
#include "symedit/model/SymTypes.h"

#include <QString>

namespace symedit {

class TTreeNodeData;

// The property tag of a column kind in a row of that node kind; -1 for none.
int CellTagOf(TNodeKind rowKind, TElementListColumnType column);
// The cell text of a row's element for a property tag (may change a stored
// display mode 1 of a multiplexer to 2, as the lists offer only Off and On).
QString CellText(const TTreeNodeData &row, TElementListColumnType column);
QString BoolText(bool on);

} // namespace symedit
