/*
 * Keeps the rows of a message grid in display order, apart from the storage order of the base
 * class, and turns changes into grid calls. Changes of order or height go through UpdateRows,
 * which lays out the whole grid; changes of content only mark columns on a row, and the shared
 * timer repaints them through UpdateGrid. Between BeginUpdate and EndUpdate the layout is put off
 * and remembered in m_fRowsChanged. Selection, keys and hit tests work on the line counts and
 * first data lines that the last layout left in the rows.
 */
#include "veltrix/connections/MsgList.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "platform/threads/MainThread.h"

#include <QTimer>

#include <algorithm>

TMsgList::TMsgList(QObject *parent) : TMessages(parent) { SetLineHeight(16); }

TMsgList::~TMsgList()
{
    // The timer holds plain list pointers, so the list must leave it before its members go.
    TGridUpdater::Unregister(this);
}

void TMsgList::MessageChanged(TBaseMessage *row)
{
    TMessages::MessageChanged(row);
    row->AllColumnsChanged();
    // Read before CheckSymbol, which can change how many lines the row needs. Only a different
    // count calls for a new layout; otherwise the marked columns are enough and the timer repaints
    // them.
    const int before = row->LinesRequired();
    row->CheckSymbol();
    if (row->LinesRequired() != before)
        UpdateRows(true);
}

void TMsgList::Clearing()
{
    // ClearAll calls this before it deletes any row, so the pointers in the display order are
    // still valid here.
    for (TBaseMessage *row : m_Row2Msg)
        row->SetGridRow(-1);
    m_Row2Msg.clear();
    m_fEmpty = true;
    if (m_grid)
        UpdateRows(true);
}

// Columns left out here, such as ctData, cannot be sorted by: rebuildComparer makes no comparer
// for them. An override that adds a column needs a comparison for it in the rows.
TMsgListColumnTypes TMsgList::GetAllowedSortColumns() const
{
    TMsgListColumnTypes s = 0;
    for (TMsgListColumnType t : {ctBus, ctConnection, ctHexID, ctDecID, ctDLC, ctLength, ctSymbol, ctPriority, ctPGN,
                                 ctPGNHex, ctSource, ctSourceHex, ctDestination, ctDestinationHex, ctNetConnection})
        s |= columnBit(t);
    return s;
}

void TMsgList::UpdateDataTexts()
{
    ForEachStored([](TBaseMessage *row) { row->DataChanged(); });
}

void TMsgList::OnOptionsChanged()
{
    // The line counts cover the displayed rows only, while the texts are rebuilt for every stored
    // row, shown or not.
    UpdateLinesRequired();
    ForEachStored([](TBaseMessage *row) {
        row->RebuildIdTexts();
        row->DataChanged();
    });
}

void TMsgList::CheckMessageSymbols()
{
    for (TBaseMessage *row : m_Row2Msg)
        row->CheckSymbol();
}

// ---- display order ----

void TMsgList::InsertGridRow(TBaseMessage *row, bool updateRows)
{
    // Without a comparer the row goes to the end. With one it goes before the first row that sorts
    // after it, and so behind its equals: 3 put into 1, 3, 3, 5 lands just before the 5. This
    // relies on the order already being sorted.
    auto pos = m_Row2Msg.end();
    if (m_comparer) {
        pos = std::find_if(m_Row2Msg.begin(), m_Row2Msg.end(), [&](const TBaseMessage *other) {
            const int r = other->Compare(*row, m_SortColumn);
            return m_fSortDescending ? r < 0 : r > 0;
        });
    }
    m_Row2Msg.insert(pos, row);
    m_fEmpty = false;
    if (updateRows)
        UpdateRows(true);
    else
        m_fRowsChanged = true;
}

// Takes the row out of the display order only; it is neither freed nor taken from storage here.
// The grid row of -1 marks it as not shown.
void TMsgList::RemoveGridRow(TBaseMessage *row)
{
    auto it = std::find(m_Row2Msg.begin(), m_Row2Msg.end(), row);
    if (it != m_Row2Msg.end())
        m_Row2Msg.erase(it);
    m_fEmpty = m_Row2Msg.empty();
    row->SetGridRow(-1);
    UpdateRows(true);
}

void TMsgList::UpdateRows(bool forceUpdate)
{
    // Without a grid nothing is noted either; SetGrid forces a full layout when one arrives.
    if (!m_grid || (!forceUpdate && !m_fRowsChanged))
        return;
    // Inside an update block a forced call is kept as a flag. The last EndUpdate runs ListChanged,
    // which by default calls UpdateRows(false) and finds it.
    if (m_nUpdateCount.load() > 0) {
        if (forceUpdate)
            m_fRowsChanged = true;
        return;
    }
    const int count = RowCount();
    // An empty list still keeps one blank grid row, whose height is set below.
    m_grid->SetRowCount(std::max(count, 1));
    // No row may grow taller than the client area. With a height of 100 and lines of 16 pixels,
    // (100 - 2) / 16 gives 6 lines, and such a row is 6 * 16 + 2 = 98 pixels high.
    const int maxLines = std::max(1, (m_grid->ClientHeight() - 2) / std::max(1, m_grid->DefaultRowHeight()));
    if (count == 0) {
        m_grid->SetRowHeight(0, LinesToPixels(1) + 2);
    } else {
        for (int i = 0; i < count; ++i) {
            TBaseMessage *row = m_Row2Msg[size_t(i)];
            const int lines = std::min({maxLines, row->LinesRequired(), MaxLines});
            row->SetLineCount(lines);
            // Pulls the scroll position back when the row would show lines past its end. With 10
            // lines needed, 6 shown and a first line of 7, the first line becomes 4.
            if (lines > 1 && row->LinesRequired() < lines + row->FirstDataLine())
                row->SetFirstDataLine(row->LinesRequired() - lines);
            const int height = LinesToPixels(lines) + 2;
            // Heights are sent to the grid only when they differ, which spares it needless work on
            // long lists.
            if (m_grid->RowHeight(i) != height)
                m_grid->SetRowHeight(i, height);
            row->SetGridRow(i);
        }
    }
    m_grid->InvalidateAll();
    m_fRowsChanged = false;
}

void TMsgList::UpdateLinesRequired()
{
    if (m_fEmpty)
        return;
    // The rows must count their lines anew first, since UpdateRows reads those counts.
    for (TBaseMessage *row : m_Row2Msg)
        row->UpdateLinesRequired();
    UpdateRows(true);
}

void TMsgList::UpdateGrid()
{
    if (!m_grid || m_fEmpty || !m_columns)
        return;
    const int top = std::max(m_grid->TopRow(), 0);
    // The range includes one row beyond the visible count, for a row cut off at the bottom: top 5
    // with 10 visible covers rows 5 to 15. Rows outside it keep their marks until they scroll into
    // view.
    const int last = std::min(top + m_grid->VisibleRowCount(), RowCount() - 1);
    const int columns = m_columns->Count();
    for (int r = top; r <= last; ++r) {
        TBaseMessage *row = m_Row2Msg[size_t(r)];
        const TMsgListColumnTypes changed = row->ChangedColumns();
        if (!changed)
            continue;
        // Finds the leftmost displayed column that changed, because the grid repaints from a given
        // column to the end of the row. It stays -1 when the changed types are not among the
        // columns.
        int first = -1;
        for (int c = 0; c < columns; ++c)
            if (changed & columnBit(m_columns->ColumnIndexToColumnType(c))) {
                first = c;
                break;
            }
        if (first >= 0)
            m_grid->InvalidateCells(r, first);
        // Cleared even if no displayed column was affected, so that the next tick does not look at
        // the row again.
        row->SetChangedColumns(0);
    }
}

void TMsgList::UpdateBuses()
{
    // Rows without a connection keep the bus they have.
    for (TBaseMessage *row : m_Row2Msg)
        if (row->Connection())
            row->SetBus(row->Connection()->Bus());
}

void TMsgList::DeleteMsg(TBaseMessage *row)
{
    if (!row)
        return;
    // The row leaves the display order and MessageRemoved is told before the delete, so an
    // override still receives a live row.
    platform::MainThread::run([this, row] {
        RemoveGridRow(row);
        MessageRemoved(row);
        delete row;
    });
}

void TMsgList::RemoveMessages(int bus)
{
    // The rows are collected first, because deleting them inside the walk could change the storage
    // it runs over. The layout then runs once at the end, not for each row.
    std::vector<TBaseMessage *> rows;
    ForEachStored([&](TBaseMessage *row) {
        if (row->Bus() == bus)
            rows.push_back(row);
    });
    for (TBaseMessage *row : rows) {
        auto it = std::find(m_Row2Msg.begin(), m_Row2Msg.end(), row);
        if (it != m_Row2Msg.end())
            m_Row2Msg.erase(it);
        row->SetGridRow(-1);
        MessageRemoved(row);
        delete row;
    }
    m_fEmpty = m_Row2Msg.empty();
    UpdateRows(true);
}

int TMsgList::oneSelected() const
{
    if (!m_grid || m_fEmpty)
        return -1;
    const int top = m_grid->SelectionTop();
    // Gives a row only when the selection is exactly one row; a range counts as none.
    return top >= 0 && top == m_grid->SelectionBottom() ? top : -1;
}

int TMsgList::SelectedMsgCount() const
{
    if (!m_grid || m_fEmpty || m_grid->SelectionTop() < 0)
        return 0;
    return m_grid->SelectionBottom() - m_grid->SelectionTop() + 1;
}

TBaseMessage *TMsgList::GetSelectedMsg(int i) const
{
    // The index counts from the top of the selection: with rows 3 to 5 selected, 0 is row 3 and 3
    // is already out of range.
    if (!m_grid || m_fEmpty || i < 0 || i >= SelectedMsgCount())
        return nullptr;
    return Row(m_grid->SelectionTop() + i);
}

QString TMsgList::SelectedMsgsText() const
{
    QString text;
    for (int i = 0; i < SelectedMsgCount(); ++i) {
        TBaseMessage *row = GetSelectedMsg(i);
        if (row && !row->MsgBuff().IsErrorFrame())
            text += row->AsString() + QStringLiteral("\r\n");
    }
    return text;
}

void TMsgList::DeleteSelectedMsgs()
{
    if (m_fEmpty)
        return;
    const int top = m_grid ? m_grid->SelectionTop() : -1;
    // Pointers are gathered before anything is deleted, since each removal shifts the row numbers
    // behind it.
    std::vector<TBaseMessage *> rows;
    for (int i = 0; i < SelectedMsgCount(); ++i)
        rows.push_back(GetSelectedMsg(i));
    BeginUpdate();
    for (TBaseMessage *row : rows)
        DeleteMsg(row);
    EndUpdate();
    if (m_grid && top >= 0) {
        // The selection stays at the old top, or moves to the new last row. With rows 8 and 9 of
        // ten removed, min(8, 7) selects row 7.
        const int row = std::min(top, RowCount() - 1);
        m_grid->SelectRows(row, row);
        m_grid->EnsureVisible(row);
    }
}

void TMsgList::ExpandSelectedMessagesSymbols()
{
    // ToggleExpanded works both ways, so rows that are already expanded must be skipped or they
    // would collapse.
    for (int i = 0; i < SelectedMsgCount(); ++i)
        if (TBaseMessage *row = GetSelectedMsg(i); row && row->Symbol() && row->CanExpand() && !row->IsExpanded())
            row->ToggleExpanded();
    UpdateRows(true);
    // Comes after the layout, because the taller rows may have pushed the selection out of view.
    if (m_grid && m_grid->SelectionTop() >= 0)
        m_grid->EnsureVisible(m_grid->SelectionTop());
}

void TMsgList::ExpandAllMessageSymbols()
{
    for (TBaseMessage *row : m_Row2Msg)
        if (row->Symbol() && row->CanExpand() && !row->IsExpanded())
            row->ToggleExpanded();
    UpdateRows(true);
}

void TMsgList::CollapseSelectedMessagesSymbols()
{
    for (int i = 0; i < SelectedMsgCount(); ++i)
        if (TBaseMessage *row = GetSelectedMsg(i); row && row->IsExpanded())
            row->ToggleExpanded();
    UpdateRows(true);
}

void TMsgList::CollapseAllMessageSymbols()
{
    for (TBaseMessage *row : m_Row2Msg)
        if (row->IsExpanded())
            row->ToggleExpanded();
    UpdateRows(true);
}

bool TMsgList::ScrollDataLines(TBaseMessage *row, bool up)
{
    if (!row)
        return false;
    const int first = row->FirstDataLine();
    // The first line runs from 0 to LinesRequired - LineCount: with 10 lines needed and 6 shown,
    // scrolling down stops at 4.
    if (up ? first <= 0 : row->LineCount() + first >= row->LinesRequired())
        return false;
    row->SetFirstDataLine(first + (up ? -1 : 1));
    row->DataChanged();
    UpdateRows(true);
    return true;
}

// True consumes the key, even when a scroll is already at its limit; false leaves it to the
// caller. Modifiers are compared as a whole, so Shift together with Alt matches neither the Shift
// nor the Alt case.
bool TMsgList::ProcessKeyDown(TMsgListKey key, int shift)
{
    const int one = oneSelected();
    TBaseMessage *row = one >= 0 ? Row(one) : nullptr;
    const int several = SelectedMsgCount() > 1;
    switch (key) {
    case mkLeft:
        shift == ssShift ? CollapseAllMessageSymbols() : CollapseSelectedMessagesSymbols();
        return true;
    case mkRight:
        shift == ssShift ? ExpandAllMessageSymbols() : ExpandSelectedMessagesSymbols();
        return true;
    case mkPageUp:
        if (shift == ssShift && row) {
            const int step = row->LineCount() + (row->ShowSymbolsAndHex() ? 1 : 0);
            if (row->FirstDataLine() > 0) {
                row->SetFirstDataLine(std::max(0, row->FirstDataLine() - step));
                row->DataChanged();
                UpdateRows(true);
            }
            return true;
        }
        return false;
    case mkPageDown:
        if (shift == ssShift && row) {
            if (row->LineCount() + row->FirstDataLine() < row->LinesRequired()) {
                int next = row->LineCount() + row->FirstDataLine() - (row->ShowSymbolsAndHex() ? 1 : 0);
                next = std::min(next, row->LinesRequired() - row->LineCount());
                row->SetFirstDataLine(next);
                row->DataChanged();
                UpdateRows(true);
            }
            return true;
        }
        return false;
    case mkEnd:
    case mkHome:
        if (shift == ssAlt && row) {
            const int target = key == mkEnd ? row->LinesRequired() - row->LineCount() : 0;
            // The target is negative when the row needs fewer lines than it has, and then nothing
            // moves.
            if (target != row->FirstDataLine() && target >= 0) {
                row->SetFirstDataLine(target);
                row->DataChanged();
                UpdateRows(true);
            }
            return true;
        }
        // Only a selection of several rows is handled here, by reducing it to one row. With a
        // single row the key goes back to the caller.
        if (shift == ssNone && several && m_grid) {
            const int r = key == mkEnd ? RowCount() - 1 : 0;
            m_grid->SelectRows(r, r);
            return true;
        }
        return false;
    case mkUp:
    case mkDown:
        if (shift == ssAlt && row) {
            ScrollDataLines(row, key == mkUp);
            return true;
        }
        if (shift == ssNone && several && m_grid) {
            // Moves on from the edge of the range: with rows 3 to 5 selected, Up selects row 2 and
            // Down row 6, both kept within the list.
            const int r = key == mkUp ? std::max(0, m_grid->SelectionTop() - 1)
                                      : std::min(RowCount() - 1, m_grid->SelectionBottom() + 1);
            m_grid->SelectRows(r, r);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---- sorting ----

void TMsgList::rebuildComparer()
{
    // The comparer holds copies of the column and direction, so it must be rebuilt after either
    // changes. An empty one means unsorted.
    m_comparer.reset();
    if (m_SortColumn != ctNone && (GetAllowedSortColumns() & columnBit(m_SortColumn)))
        m_comparer = TBaseMessageComparer{m_SortColumn, m_fSortDescending};
}

void TMsgList::SetSortColumn(TMsgListColumnType column)
{
    if (column == m_SortColumn)
        return;
    m_SortColumn = column;
    rebuildComparer();
    if (m_comparer)
        SortRows();
    else
        m_SortColumn = ctNone;
}

void TMsgList::SetSortDescending(bool v)
{
    if (v == m_fSortDescending)
        return;
    m_fSortDescending = v;
    rebuildComparer();
    SortRows();
}

void TMsgList::SortRows()
{
    if (!m_comparer)
        return;
    const int one = oneSelected();
    // The selected row is remembered by pointer, as its number changes with the sort. A selection
    // of several rows is not carried over.
    TBaseMessage *selected = one >= 0 ? Row(one) : nullptr;
    const TBaseMessageComparer cmp = *m_comparer;
    // std::sort is not stable, so rows that compare equal may change places.
    std::sort(m_Row2Msg.begin(), m_Row2Msg.end(),
              [&](const TBaseMessage *a, const TBaseMessage *b) { return cmp.Compare(*a, *b) < 0; });
    UpdateRows(true);
    if (selected && m_grid) {
        auto it = std::find(m_Row2Msg.begin(), m_Row2Msg.end(), selected);
        if (it != m_Row2Msg.end()) {
            const int r = int(it - m_Row2Msg.begin());
            m_grid->SelectRows(r, r);
            m_grid->EnsureVisible(r);
        }
    }
}

// ---- grid ----

void TMsgList::SetGrid(IMsgGrid *grid)
{
    m_grid = grid;
    if (grid) {
        // The row height must be set before the layout, which divides the client height by it. The
        // grid is only referred to, never deleted here.
        grid->SetDefaultRowHeight(LineHeight());
        TGridUpdater::Register(this);
        UpdateRows(true);
    } else {
        TGridUpdater::Unregister(this);
    }
}

void TMsgList::SetLineHeight(int height)
{
    // Pixel heights by line count, read through LinesToPixels: at 16 pixels, entry 0 is 16 and
    // entry 2 is 48.
    for (int i = 0; i < MaxLines; ++i)
        m_Lines2Pixels[i] = height * (i + 1);
    if (m_grid)
        m_grid->SetDefaultRowHeight(height);
    UpdateRows(true);
}

void TMsgList::EndUpdate()
{
    const int n = --m_nUpdateCount;
    // An EndUpdate without its BeginUpdate is undone, so that the counter does not stay negative
    // and let a later block lay out too early.
    if (n < 0) {
        m_nUpdateCount = 0;
        return;
    }
    // Only the outermost EndUpdate reports the change, and it does so on the main thread, where
    // the grid is handled.
    if (n == 0)
        platform::MainThread::run([this] { ListChanged(); });
}

void TMsgList::SetShowSymbolsAndHex(bool v)
{
    if (v == m_showSymbolsAndHex)
        return;
    m_showSymbolsAndHex = v;
    for (TBaseMessage *row : m_Row2Msg)
        row->SetShowSymbolsAndHex(v);
    UpdateRows(true);
}

bool TMsgList::HasJ1939Messages() const
{
    return std::any_of(m_Row2Msg.begin(), m_Row2Msg.end(), [](const TBaseMessage *r) { return r->MsgBuff().IsJ1939(); });
}

// ---- TGridUpdater ----

namespace {

// The interval is kept apart from the timer, so a value set before the first registration is used
// when the timer is made.
struct TGridUpdaterState {
    std::vector<TMsgList *> lists;
    QTimer *timer = nullptr;
    int interval = 100;
};

TGridUpdaterState &updater()
{
    static TGridUpdaterState state;
    return state;
}

} // namespace

void TGridUpdater::Register(TMsgList *list)
{
    auto &u = updater();
    if (std::find(u.lists.begin(), u.lists.end(), list) == u.lists.end())
        u.lists.push_back(list);
    // Made at the first registration. A QTimer fires in the thread that created it, so this has to
    // run on the main thread with its event loop.
    if (!u.timer) {
        u.timer = new QTimer;
        u.timer->setInterval(u.interval);
        QObject::connect(u.timer, &QTimer::timeout, [] { TimerEvent(); });
    }
    if (!u.timer->isActive())
        u.timer->start();
}

void TGridUpdater::Unregister(TMsgList *list)
{
    auto &u = updater();
    // Does nothing for a list that is not registered, so SetGrid(nullptr) followed by the
    // destructor is fine.
    u.lists.erase(std::remove(u.lists.begin(), u.lists.end(), list), u.lists.end());
    if (u.lists.empty() && u.timer && u.timer->isActive())
        u.timer->stop();
}

bool TGridUpdater::IsRunning() { return updater().timer && updater().timer->isActive(); }

// Gives 0 until the first registration has made the timer, even though an interval is already
// stored.
int TGridUpdater::GetInterval() { return updater().timer ? updater().timer->interval() : 0; }

void TGridUpdater::SetInterval(int ms)
{
    auto &u = updater();
    u.interval = ms;
    if (u.timer)
        u.timer->setInterval(ms);
}

void TGridUpdater::TimerEvent()
{
    // By index: a list may unregister while it repaints, and the tick copies nothing.
    auto &lists = updater().lists;
    // The size is read again at each step. When a list leaves during its own turn, the next one
    // slides into its index and waits for the following tick with its marks kept.
    for (size_t i = 0; i < lists.size(); ++i)
        lists[i]->UpdateGrid();
}

// ---- hit test, hints and dragging ----

THitTest TMsgList::HitTest(const TBaseMessage &row, TMsgListColumnType column, const QRect &cell,
                           const QPoint &point) const
{
    if (!cell.contains(point))
        return hitNothing;
    const int line = std::max(1, LineHeight());
    switch (column) {
    case ctSymbol:
        // Only the first text line of the cell belongs to the symbol; below it the cell counts as
        // the message.
        return row.Symbol() && point.y() < cell.top() + line ? hitSymbol : hitMessage;
    case ctData: {
        if (!row.Symbol() || !row.Multiplexer())
            return hitData;
        // Top of the buttons in the first variable line, one line lower when raw data stands
        // above. For a cell top of 100, a button top of 2 and 16-pixel lines that is 118.
        const int y0 = cell.top() + m_nButtonTop + (row.ShowSymbolsAndHex() ? line : 0);
        int namesLeft = cell.left();
        if (row.CanExpand()) {
            if (QRect(QPoint(cell.left() + m_nButtonLeft, y0), m_buttonSize).contains(point))
                return hitExpandBox;
            // The names begin 18 pixels further right when there is an expand box; GetHintText
            // uses the same offset.
            namesLeft += 18;
        }
        const int namesRight = namesLeft + row.DataTextWidth();
        if (point.x() >= namesLeft && point.x() < namesRight)
            return hitDataNames;
        // The names are tested before this strip and the values after it, so an arrow wins over a
        // value but not over a name. Points in the strip beside the arrows hit nothing.
        if (row.NeedsMoreLines() && point.x() > cell.right() - 18) {
            if (QRect(QPoint(cell.right() - 12, y0 - 1), m_buttonSize).contains(point))
                return hitArrowUp;
            if (QRect(QPoint(cell.right() - 12, cell.bottom() - 12), m_buttonSize).contains(point))
                return hitArrowDown;
            return hitNothing;
        }
        return point.x() >= namesRight ? hitDataValues : hitData;
    }
    default:
        return hitMessage;
    }
}

std::optional<int> TMsgList::VariableLineAt(const TBaseMessage &row, const QRect &cell, const QPoint &point) const
{
    if (!row.Multiplexer() || row.VisibleVariablesCount() <= 0)
        return std::nullopt;
    const int line = (point.y() - cell.top()) / std::max(1, LineHeight()) - (row.ShowSymbolsAndHex() ? 1 : 0);
    if (line < 0 || line >= row.VisibleVariablesCount())
        return std::nullopt;
    return row.IsExpanded() ? row.FirstDataLine() + line : -1;
}

QString TMsgList::GetHintText(const TBaseMessage &row, THitTest area, const QRect &cell, const QPoint &point,
                              QPoint &at) const
{
    at = cell.topLeft();
    IConnectionSymbols *symbols = row.RowSymbols();
    if (!symbols)
        return {};
    const int line = std::max(1, LineHeight());
    if (area == hitSymbol) {
        at.ry() += line;
        return symbols->SymbolHint(row.Symbol(), row.Multiplexer());
    }
    if (area != hitDataNames && area != hitDataValues)
        return {};
    const std::optional<int> variable = VariableLineAt(row, cell, point);
    if (!variable)
        return {};
    const int shown = (point.y() - cell.top()) / line;
    at.ry() += line * (shown + 1);
    if (row.CanExpand())
        at.rx() += 18;
    // A hint for a value starts where the value text does, past the names.
    if (area == hitDataValues)
        at.rx() += row.DataTextWidth() + row.ValueTextOffset();
    return symbols->VariableHint(row.Multiplexer(), *variable, row.CanExpand(), area == hitDataValues,
                                 row.MsgBuff());
}

QString TMsgList::VariableNameAt(const TBaseMessage &row, THitTest area, const QRect &cell, const QPoint &point) const
{
    IConnectionSymbols *symbols = row.RowSymbols();
    if (!symbols || (area != hitDataNames && area != hitDataValues))
        return {};
    const std::optional<int> variable = VariableLineAt(row, cell, point);
    // For a collapsed row the index is -1, which is passed on as it is and differs from finding no
    // variable.
    return variable ? symbols->VariableQualifiedName(row.Multiplexer(), *variable, row.CanExpand()) : QString();
}

QString TMsgList::DragText(const TBaseMessage &row)
{
    // The qualified call takes the base class text even if the row's own class overrides AsString.
    const QString text = row.TBaseMessage::AsString();
    const int64_t cycle = row.GetCycleTime();
    // A cycle time of 100 appends ",CycleTime=100,Paused=1"; with 0 the text stays as it is.
    return cycle != 0 ? QStringLiteral("%1,CycleTime=%2,Paused=1").arg(text).arg(uint32_t(cycle)) : text;
}
