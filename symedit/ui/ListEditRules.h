#pragma once

// Which cells of the element list the user may edit in place: by list, the row's kind, the
// column's tag and what the cell shows ("-" marks a value that does not apply to the row).

#include "symedit/views/core/NodeData.h"

#include <QString>

namespace symedit {

struct TListCell
{
    int List = 0;            // TListKind
    TNodeKind RowKind = nkNone;
    int Tag = -1;
    QString Text;            // the cell's text
    bool Receive = false;    // symbols list: the row's symbol receives
    bool Fd = false;         // symbols list: the row's symbol is an FD type
    int PduFormat = 0;       // symbols list: the PDU format of the row's identifier
    int DataType = -1;       // content lists: the element's data type
};

bool ListCellEditable(const TListCell &cell);

} // namespace symedit
