// The grid of a message list: a QTableView over TMsgGridModel, with rows of
// their own heights (multi-line data cells) and a delegate that draws the
// expand button and the lines of a data cell. It answers IMsgGrid, so the
// list decides heights and repaints; the grid refresh timer only makes it
// repaint the changed cells of the visible rows.
#pragma once

#include "veltrix/connections/MsgGrid.h"
#include "veltrix/connections/MsgListColumns.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

class TMsgList;

class TMsgGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TMsgGridModel(TMsgList &list, TMsgListColumns &columns, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setRows(int count);
    void cellsChanged(int row, int firstCol);
    void resetColumns();
    TMsgList &list() const { return m_list; }
    TMsgListColumns &columns() const { return *m_columns; }
    // Another column set (CAN or J1939) for the same list.
    void setColumns(TMsgListColumns &columns);

private:
    TMsgList &m_list;
    TMsgListColumns *m_columns;
    int m_rows = 0;
};

class TMsgGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class TMsgGridView : public QTableView, public IMsgGrid
{
    Q_OBJECT

public:
    TMsgGridView(TMsgList &list, TMsgListColumns &columns, QWidget *parent = nullptr);
    ~TMsgGridView() override;
    TMsgGridModel &gridModel() { return m_model; }
    TMsgList &list() const { return m_list; }
    // Shows the list with another column set (the list takes it too).
    void SetColumns(TMsgListColumns &columns);

    // ---- IMsgGrid ----
    void SetRowCount(int count) override { m_model.setRows(count); }
    int RowCount() const override { return m_model.rowCount(); }
    int ColCount() const override { return m_model.columnCount(); }
    int ClientHeight() const override { return viewport()->height(); }
    int DefaultRowHeight() const override;
    void SetDefaultRowHeight(int height) override;
    int RowHeight(int row) const override { return rowHeight(row); }
    void SetRowHeight(int row, int height) override { setRowHeight(row, height); }
    int TopRow() const override;
    void SetTopRow(int row) override;
    int VisibleRowCount() const override;
    int SelectionTop() const override;
    int SelectionBottom() const override;
    void SelectRows(int top, int bottom) override;
    void EnsureVisible(int row) override;
    bool HasFocus() const override { return hasFocus(); }
    void InvalidateAll() override { viewport()->update(); }
    void InvalidateCells(int row, int firstCol) override { m_model.cellsChanged(row, firstCol); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TMsgList &m_list;
    TMsgGridModel m_model;
    TMsgGridDelegate m_delegate;
};
