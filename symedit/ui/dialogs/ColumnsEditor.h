#pragma once
// The columns dialog's state without the dialog: a copy of a list kind's column set, one row
// per supported column in the set's order, with visibility and display positions edited.

#include "symedit/model/ColumnSets.h"

namespace symedit {

class TColumnsEditor
{
public:
    void Initialize(const TMyColumns &columns);
    // The set with the changed fVisible and nIndex; its order never changes.
    TMyColumns Finalize() const { return m_Columns; }

    int RowCount() const { return int(m_rows.size()); }
    const TMyColumn &RowColumn(int row) const { return m_Columns[m_rows[size_t(row)]]; }
    void SetChecked(int row, bool on);
    bool CanMoveUp(int row) const { return row > 0 && row < RowCount(); }
    bool CanMoveDown(int row) const { return row >= 0 && row < RowCount() - 1; }
    // Swap the display positions of the row and its neighbour and move the row; the new row
    // (or the same when it cannot move).
    int MoveUp(int row);
    int MoveDown(int row);

private:
    int swapRows(int a, int b);

    TMyColumns m_Columns;
    std::vector<int> m_rows;   // row -> index into m_Columns
};

} // namespace symedit
