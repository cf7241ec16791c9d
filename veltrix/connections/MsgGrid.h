// What a message list needs of the grid that shows it: rows of their own
// heights, the visible part, the selection and cell-wise repaints. The Qt
// view (TMsgGridView) answers it; the list stays free of widgets.
#pragma once

class IMsgGrid
{
public:
    virtual ~IMsgGrid() = default;
    virtual void SetRowCount(int count) = 0;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual int ClientHeight() const = 0;
    virtual int DefaultRowHeight() const = 0;
    virtual void SetDefaultRowHeight(int height) = 0;
    virtual int RowHeight(int row) const = 0;
    virtual void SetRowHeight(int row, int height) = 0;
    virtual int TopRow() const = 0;
    virtual void SetTopRow(int row) = 0;
    virtual int VisibleRowCount() const = 0;
    // Selection as a row range; -1 when none.
    virtual int SelectionTop() const = 0;
    virtual int SelectionBottom() const = 0;
    virtual void SelectRows(int top, int bottom) = 0;
    virtual void EnsureVisible(int row) = 0;
    virtual bool HasFocus() const = 0;
    virtual void InvalidateAll() = 0;
    // Cells firstCol .. the last column of one row changed.
    virtual void InvalidateCells(int row, int firstCol) = 0;
};
