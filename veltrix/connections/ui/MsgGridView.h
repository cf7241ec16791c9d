// The grid of a message list: a QTableView over TMsgGridModel, with rows of
// their own heights (multi-line data cells) and a delegate that draws the
// expand button and the lines of a data cell. It answers IMsgGrid, so the
// list decides heights and repaints; the grid refresh timer only makes it
// repaint the changed cells of the visible rows.
#pragma once

#include "veltrix/connections/ui/ListAppearance.h"

#include "veltrix/connections/MsgGrid.h"
#include "veltrix/connections/MsgListColumns.h"

#include "veltrix/connections/MsgList.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <functional>

class QMimeData;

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

private:
    // The type column's icons; false when the line is too low for them
    // (the type text is drawn instead).
    bool paintTypeIcons(QPainter *painter, const QStyleOptionViewItem &option, uint32_t flags) const;
    void drawBackground(QPainter *painter, const QStyleOptionViewItem &option) const;
    // The timing-error count with the button that opens the timing-error window.
    void paintTimingButton(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // A periodic transmit row's cycle time behind its pause box.
    void paintPauseBox(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                       bool ticked) const;
    // The lines of a decoded row: the raw bytes (with symbols and hex), the
    // expand button, the variable names and their values side by side, and
    // the scroll buttons when the row has more lines than it shows.
    void paintVariables(QPainter *painter, const QStyleOptionViewItem &option, TMsgList &list,
                        TBaseMessage &row) const;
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
    // Font and colours of the settings; the list's line height follows the font.
    void ApplyAppearance(const TListAppearance &appearance);
    // Lays the column set's widths over the viewport (fixed columns first,
    // the last column takes the rest); done on every resize and new set.
    void ApplyColumnWidths();

    // The area under a viewport point, with the row and cell it lies in.
    THitTest HitAt(const QPoint &point, TBaseMessage **row = nullptr, QRect *cell = nullptr) const;
    // The qualified name of the variable under a viewport point, or empty.
    QString VariableAt(const QPoint &point) const;
    // The hint over a viewport point (empty when none) and where it goes.
    QString HintAt(const QPoint &point, QPoint *at = nullptr) const;
    // What dragging a row hands over: its text form as plain text and as
    // the program's own message format (the transmit grids take that).
    static QMimeData *DragData(const TBaseMessage &row);
    // Runs a drag (QDrag by default; tests look at the data instead).
    using TDragRunner = std::function<void(QMimeData *data)>;
    void SetDragRunner(TDragRunner runner) { m_dragRunner = std::move(runner); }
    // The variables dialog, read-only, over a decoded row's data.
    void InspectVariables(TBaseMessage *row);
    bool DataScrollRepeating() const { return m_scrollTimer.isActive(); }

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
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // A column the user drags wider or narrower keeps its new share.
    void sectionResized();
    void startDataScroll(TBaseMessage *row, bool up);
    void dataScrollTick();
    void showHint(const QString &text, const QPoint &global);

    bool m_laying = false;
    TMsgList &m_list;
    TMsgGridModel m_model;
    TMsgGridDelegate m_delegate;
    // Data-line auto-repeat: 300 ms, then every 60 ms while the button is held.
    QTimer m_scrollTimer;
    TBaseMessage *m_scrollRow = nullptr;
    bool m_scrollUp = false;
    // A left press on a row may become a drag.
    bool m_dragPending = false;
    QPoint m_dragOrigin;
    QString m_dragText;
    TDragRunner m_dragRunner;
};
