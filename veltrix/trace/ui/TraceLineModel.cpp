/*
 * Serves log entries as table rows and forms their text when it is asked for. Refresh compares the
 * source's count and last number with those of the previous poll and tells the views what changed,
 * while SetVisibleRows places a small window of cached raw entries around the top line. LineText
 * joins the parts: it gets the entry from entryAt and the time from timeValue, and hands both to
 * the formatter. The row source is borrowed, so it must stay alive until SetRows replaces it.
 */
#include "veltrix/trace/ui/TraceLineModel.h"

#include "veltrix/trace/CANLogBuffer.h"

#include <climits>

uint64_t TBufferRows::Count() const { return m_buffer ? m_buffer->Count() : 0; }
bool TBufferRows::GetEntry(uint64_t index, TLogEntry &entry) const { return m_buffer && m_buffer->GetEntry(index, entry); }
bool TBufferRows::FindPreviousTimestamp(uint64_t index, uint64_t &time) const
{
    return m_buffer && m_buffer->FindPreviousTimestamp(index, time);
}
uint64_t TBufferRows::LastNumber() const { return m_buffer ? m_buffer->LastNumber() : 0; }

TTraceLineModel::TTraceLineModel(QObject *parent) : QAbstractTableModel(parent)
{
    // The defaults of the fonts-and-colours element, until it hands in the user's choice.
    m_colours[lcTimingError] = {QColor(128, 0, 128), {}};
    // An empty second colour is an invalid QColor, for which the view paints no background.
    m_colours[lcWarning] = {QColor(160, 96, 0), QColor(255, 248, 220)};
    m_colours[lcError] = {QColor(192, 0, 0), QColor(255, 235, 235)};
    m_colours[lcErrorCounter] = {QColor(160, 0, 0), {}};
    m_colours[lcEvent] = {QColor(0, 0, 160), {}};
    m_colours[lcComment] = {QColor(0, 128, 0), {}};
    m_colours[lcCommand] = {QColor(0, 96, 128), {}};
    m_colours[lcParseError] = {QColor(255, 0, 0), {}};
}

void TTraceLineModel::SetRows(const ITraceRows *rows)
{
    beginResetModel();
    m_rows = rows;
    m_count = rows ? rows->Count() : 0;
    m_lastNumber = rows ? rows->LastNumber() : 0;
    Invalidate();
    endResetModel();
}

void TTraceLineModel::SetFormat(const TTraceLineFormat &format)
{
    // The formatter derives the columns from the format, so they are counted on both sides of the
    // change. Going from 6 to 9 columns reports 6 to 8 as inserted.
    const int before = columnCount();
    m_formatter.SetFormat(format);
    const int after = columnCount();
    if (after > before) {
        beginInsertColumns({}, before, after - 1);
        endInsertColumns();
    } else if (after < before) {
        beginRemoveColumns({}, after, before - 1);
        endRemoveColumns();
    }
    Invalidate();
    emit headerDataChanged(Qt::Horizontal, 0, after - 1);
    emit linesChanged();
}

void TTraceLineModel::SetDataRoom(int chars)
{
    if (chars == m_dataRoom)
        return;
    // The cache holds entries, not text, so a new room needs a repaint but no second read.
    m_dataRoom = chars;
    emit linesChanged();
}

void TTraceLineModel::SetVisibleRows(int top, int count)
{
    // With top 100 and count 30 the 32 items stand for rows 99 to 130.
    const size_t size = size_t(std::max(count, 0)) + 2;
    if (top != m_top || size != m_cache.size()) {
        m_top = top;
        m_cache.assign(size, TCached{});  // thrown away on every scroll, never shifted
    }
}

void TTraceLineModel::Invalidate()
{
    for (TCached &c : m_cache)
        c.valid = false;
}

bool TTraceLineModel::Refresh()
{
    if (!m_rows)
        return false;
    const uint64_t count = m_rows->Count(), last = m_rows->LastNumber();
    // A full ring keeps its count while the last number moves on, so both are compared. No row is
    // inserted then, but the cache must go, since the same row now holds another entry.
    if (count == m_count && last == m_lastNumber)
        return false;
    const int oldRows = rowCount();
    m_count = count;
    m_lastNumber = last;
    Invalidate();
    const int newRows = rowCount();
    if (newRows > oldRows) {
        beginInsertRows({}, oldRows, newRows - 1);
        endInsertRows();
    } else if (newRows < oldRows) {
        beginResetModel();
        endResetModel();
    }
    emit linesChanged();
    return true;
}

const TLogEntry *TTraceLineModel::entryAt(int row, TLogEntry &scratch) const
{
    if (!m_rows || row < 0)
        return nullptr;
    // The result points into the cache or to scratch, so it holds until SetVisibleRows moves the
    // window or scratch ends. A failed read leaves the item invalid and is tried again next time.
    const int k = row - m_top + 1;  // item 0 is the line above the top line
    if (k >= 0 && k < int(m_cache.size())) {
        TCached &c = m_cache[size_t(k)];
        if (!c.valid)
            c.valid = m_rows->GetEntry(uint64_t(row), c.entry);
        return c.valid ? &c.entry : nullptr;
    }
    return m_rows->GetEntry(uint64_t(row), scratch) ? &scratch : nullptr;
}

uint64_t TTraceLineModel::timeValue(int row, const TLogEntry &e) const
{
    // Format 2 shows the distance to the previous timestamp: 5300 after 5000 gives 300. A time
    // that runs backwards gives 0, which keeps the unsigned subtraction from wrapping.
    if (m_formatter.Format().timestampFormat != 2)
        return e.Time();
    if (row == 0 || !e.HasTimestamp())
        return 0;
    TLogEntry scratch;
    const TLogEntry *prev = entryAt(row - 1, scratch);
    if (!prev)
        return 0;
    uint64_t before = 0;
    if (prev->HasTimestamp())
        before = prev->Time();
    else if (!m_rows->FindPreviousTimestamp(uint64_t(row - 1), before))
        return 0;
    return e.Time() >= before ? e.Time() - before : 0;
}

QString TTraceLineModel::LineText(int row, TTraceLineColour *colour, int *muxColour) const
{
    TLogEntry scratch;
    const TLogEntry *e = entryAt(row, scratch);
    TTraceLineColour c = lcView;
    int mc = -1;
    QString text;
    if (e)
        text = m_formatter.FormatLine(*e, timeValue(row, *e), m_dataRoom, c, mc);
    if (colour)
        *colour = c;
    if (muxColour)
        *muxColour = mc;
    return text;
}

int TTraceLineModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Qt counts rows in int, so larger counts are cut. m_count is the last polled value, not the
    // live one, so rows do not change unannounced between polls.
    return int(std::min<uint64_t>(m_count, INT_MAX - 1));
}

int TTraceLineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_formatter.Columns().size());
}

QVariant TTraceLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole: return LineText(index.row());
    case ColourRole: {
        TTraceLineColour c = lcView;
        LineText(index.row(), &c);
        return int(c);
    }
    case EntryIndexRole: return index.row();
    default: return {};
    }
}

QVariant TTraceLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= int(m_formatter.Columns().size()))
        return {};
    return m_formatter.Columns()[size_t(section)].caption;
}
