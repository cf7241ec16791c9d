// TMsgList: the model of a message grid over a message collection: the rows
// in display order, sorting, the line layout of multi-line rows, selection
// commands and keys, data-line scrolling, and the cell-wise repaint that the
// grid refresh timer (TGridUpdater) drives. It knows the grid only through
// IMsgGrid, so it is free of widgets.
#pragma once

#include "veltrix/connections/BaseMessage.h"
#include "veltrix/connections/Messages.h"
#include "veltrix/connections/MsgGrid.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

enum THitTest {
    hitNothing, hitMessage, hitSymbol, hitData, hitDataNames, hitDataValues, hitExpandBox, hitQuestionMark,
    hitArrowUp, hitArrowDown, hitPauseBox
};

// Keys of ProcessKeyDown (the grid's key codes are mapped onto these).
enum TMsgListKey { mkPageUp, mkPageDown, mkEnd, mkHome, mkLeft, mkRight, mkUp, mkDown, mkEnter, mkOther };
enum TMsgListShift { ssNone = 0, ssShift = 1, ssAlt = 2, ssCtrl = 4 };

class TMsgList : public TMessages
{
public:
    static constexpr int MaxLines = 65;

    explicit TMsgList(QObject *parent = nullptr);
    ~TMsgList() override;

    // ---- slots ----
    void MessageChanged(TBaseMessage *row) override;
    void Clearing() override;
    virtual TMsgListColumnTypes GetAllowedSortColumns() const;
    virtual void ListChanged() { UpdateRows(false); }
    virtual void UpdateDataTexts();
    virtual void OnOptionsChanged();
    virtual void CheckMessageSymbols();
    // Returns true when the key was handled (consumed).
    virtual bool ProcessKeyDown(TMsgListKey key, int shift);

    // ---- display order ----
    int RowCount() const { return int(m_Row2Msg.size()); }
    TBaseMessage *Row(int index) const
    {
        return index >= 0 && index < RowCount() ? m_Row2Msg[size_t(index)] : nullptr;
    }
    bool IsEmpty() const { return m_fEmpty; }
    bool RowsChanged() const { return m_fRowsChanged; }
    void InsertGridRow(TBaseMessage *row, bool updateRows);
    void RemoveGridRow(TBaseMessage *row);
    void UpdateRows(bool forceUpdate);
    void UpdateLinesRequired();
    void UpdateGrid();
    void UpdateBuses();
    void DeleteMsg(TBaseMessage *row);
    void RemoveMessages(int bus);
    void DeleteSelectedMsgs();
    void ExpandSelectedMessagesSymbols();
    void ExpandAllMessageSymbols();
    void CollapseSelectedMessagesSymbols();
    void CollapseAllMessageSymbols();
    TBaseMessage *GetSelectedMsg(int i) const;
    int SelectedMsgCount() const;
    // The text of the selected rows for the clipboard (error frames left out).
    QString SelectedMsgsText() const;

    // ---- sorting ----
    TMsgListColumnType SortColumn() const { return m_SortColumn; }
    void SetSortColumn(TMsgListColumnType column);
    bool SortDescending() const { return m_fSortDescending; }
    void SetSortDescending(bool v);
    void SortRows();

    // ---- grid ----
    IMsgGrid *Grid() const { return m_grid; }
    void SetGrid(IMsgGrid *grid);
    TMsgListColumns *Columns() const { return m_columns; }
    void SetColumns(TMsgListColumns *columns) { m_columns = columns; }
    int LineHeight() const { return m_Lines2Pixels[0]; }
    void SetLineHeight(int height);
    int LinesToPixels(int lines) const { return m_Lines2Pixels[size_t(std::clamp(lines, 1, MaxLines) - 1)]; }
    void BeginUpdate() { ++m_nUpdateCount; }
    int UpdateCount() const { return m_nUpdateCount.load(); }
    void EndUpdate();
    bool ShowSymbolComments() const { return m_showSymbolComments; }
    void SetShowSymbolComments(bool v) { m_showSymbolComments = v; }
    bool ShowSymbolsAndHex() const override { return m_showSymbolsAndHex; }
    void SetShowSymbolsAndHex(bool v);
    bool HasJ1939Messages() const;
    // Scrolls the data lines of a row by one; true when it moved.
    bool ScrollDataLines(TBaseMessage *row, bool up);

    // ---- hit test, hints and dragging (grid geometry given by the view) ----
    // The grid buttons: their size and where they sit in a line (set by the
    // window from its font and images).
    void SetButtonGeometry(QSize size, int left, int top)
    {
        m_buttonSize = size;
        m_nButtonLeft = left;
        m_nButtonTop = top;
    }
    QSize ButtonSize() const { return m_buttonSize; }
    int ButtonLeft() const { return m_nButtonLeft; }
    int ButtonTop() const { return m_nButtonTop; }
    // The area of a cell (of the given column type and rectangle) under a
    // point of the grid, for a row in display order.
    virtual THitTest HitTest(const TBaseMessage &row, TMsgListColumnType column, const QRect &cell,
                             const QPoint &point) const;
    // The visible variable under a point of a multi-line data cell: its
    // index among the visible variables (-1 for the one a collapsed row
    // shows), or nullopt when no variable line is there.
    std::optional<int> VariableLineAt(const TBaseMessage &row, const QRect &cell, const QPoint &point) const;
    // The hint over an area of a cell and the grid point to show it at;
    // empty when there is nothing to say.
    QString GetHintText(const TBaseMessage &row, THitTest area, const QRect &cell, const QPoint &point,
                        QPoint &at) const;
    // The qualified name of the variable under a point of a data cell (the
    // popups offer it to the watch window); empty over anything else.
    QString VariableNameAt(const TBaseMessage &row, THitTest area, const QRect &cell, const QPoint &point) const;
    // The background of the raw-data line above the variables (an RGB
    // value; the windows set it from their background).
    uint32_t BkDimmedColor() const { return m_crBkDimmedColor; }
    void SetBkDimmedColor(uint32_t rgb) { m_crBkDimmedColor = rgb; }
    // What a dragged row carries: its text form, with its cycle time when it has one.
    static QString DragText(const TBaseMessage &row);
    // A drag starts once the mouse moved more than 3 pixels either way.
    static bool DragThresholdPassed(const QPoint &origin, const QPoint &point)
    {
        return std::abs(point.x() - origin.x()) > 3 || std::abs(point.y() - origin.y()) > 3;
    }

protected:
    std::vector<TBaseMessage *> m_Row2Msg;
    std::atomic<int> m_nUpdateCount{0};
    bool m_fEmpty = true;
    bool m_fRowsChanged = false;
    IMsgGrid *m_grid = nullptr;
    TMsgListColumns *m_columns = nullptr;
    bool m_fSortDescending = false;
    TMsgListColumnType m_SortColumn = ctNone;
    std::optional<TBaseMessageComparer> m_comparer;
    bool m_showSymbolComments = true;
    bool m_showSymbolsAndHex = false;
    int m_Lines2Pixels[MaxLines] = {};
    QSize m_buttonSize{11, 11};
    int m_nButtonLeft = 2;
    int m_nButtonTop = 2;
    uint32_t m_crBkDimmedColor = 0xFFEDEDED;

private:
    void rebuildComparer();
    int oneSelected() const;
};

// The program's grid refresh: a main-thread timer (GridUpdateInterval,
// 100 ms by default) that repaints the changed cells of every registered
// list; it runs only while lists are registered.
class TGridUpdater
{
public:
    static void Register(TMsgList *list);
    static void Unregister(TMsgList *list);
    static bool IsRunning();
    static int GetInterval();
    static void SetInterval(int ms);
    // One tick, as the timer runs it.
    static void TimerEvent();
};
