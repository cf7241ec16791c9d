/*
 * Edits a copy of a column set through m_rows, which leads from a dialog row to an index in
 * m_Columns.
 */
#include "symedit/ui/dialogs/ColumnsEditor.h"

#include <utility>

namespace symedit {

void TColumnsEditor::Initialize(const TMyColumns &columns)
{
    m_Columns = columns;
    m_rows.clear();
    for (int i = 0; i < m_Columns.size(); ++i)
        if (m_Columns[i].fSupported)
            m_rows.push_back(i);
}

void TColumnsEditor::SetChecked(int row, bool on)
{
    if (row >= 0 && row < RowCount())
        m_Columns[m_rows[size_t(row)]].fVisible = on;
}

// With m_rows {0, 2} and nIndex 0 and 5, swapping rows 0 and 1 leaves m_rows {2, 0}, nIndex 5 on
// column 0 and 0 on column 2.
int TColumnsEditor::swapRows(int a, int b)
{
    std::swap(m_Columns[m_rows[size_t(a)]].nIndex, m_Columns[m_rows[size_t(b)]].nIndex);
    std::swap(m_rows[size_t(a)], m_rows[size_t(b)]);
    return b;
}

int TColumnsEditor::MoveUp(int row) { return CanMoveUp(row) ? swapRows(row, row - 1) : row; }
int TColumnsEditor::MoveDown(int row) { return CanMoveDown(row) ? swapRows(row, row + 1) : row; }

} // namespace symedit
