#pragma once
// TTraceLineModel: the trace window's lines as a table model, one row per entry of the
// buffer and one column per header section. Column 0 carries the whole line text (the view
// paints lines, not cells); the others exist for the header. Lines are formed on demand by
// the line formatter and cached for the visible rows plus two only, so the model costs the
// same for a hundred entries as for a hundred million.

#include "veltrix/trace/TraceLineFormatter.h"

#include <QAbstractTableModel>
#include <QColor>

#include <array>

class TCANLogBuffer;

// The entries a trace window shows.
class ITraceRows
{
public:
    virtual ~ITraceRows() = default;
    virtual uint64_t Count() const = 0;
    virtual bool GetEntry(uint64_t index, TLogEntry &entry) const = 0;
    virtual bool FindPreviousTimestamp(uint64_t index, uint64_t &time) const = 0;
    // Running number of the newest entry: moves on while a full ring overwrites.
    virtual uint64_t LastNumber() const = 0;
};

class TBufferRows final : public ITraceRows
{
public:
    explicit TBufferRows(const TCANLogBuffer *buffer) : m_buffer(buffer) {}
    uint64_t Count() const override;
    bool GetEntry(uint64_t index, TLogEntry &entry) const override;
    bool FindPreviousTimestamp(uint64_t index, uint64_t &time) const override;
    uint64_t LastNumber() const override;

private:
    const TCANLogBuffer *m_buffer;
};

struct TTraceColourPair {
    QColor text, back;
};

class TTraceLineModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Roles { ColourRole = Qt::UserRole + 1, EntryIndexRole };

    explicit TTraceLineModel(QObject *parent = nullptr);

    void SetRows(const ITraceRows *rows);
    const ITraceRows *Rows() const { return m_rows; }
    TTraceLineFormatter &Formatter() { return m_formatter; }
    // A new layout: the header follows.
    void SetFormat(const TTraceLineFormat &format);
    void SetColours(TTraceLineColour kind, TTraceColourPair pair) { m_colours[kind] = pair; }
    const TTraceColourPair &Colours(TTraceLineColour kind) const { return m_colours[kind]; }
    // Characters the data area has (the window's width less the fixed columns).
    void SetDataRoom(int chars);
    int DataRoom() const { return m_dataRoom; }

    // The rows on screen: the cache holds them plus the one above and one below.
    void SetVisibleRows(int top, int count);
    void Invalidate();
    // Polls the rows: new entries become one insertion, a wrapped ring one repaint.
    // Answers whether anything changed.
    bool Refresh();
    int CachedLines() const { return int(m_cache.size()); }

    // The text and colour of a line, as drawn (also for lines off screen: formed, not kept).
    QString LineText(int row, TTraceLineColour *colour = nullptr, int *muxColour = nullptr) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void linesChanged();

private:
    struct TCached {
        bool valid = false;
        TLogEntry entry;
    };
    const TLogEntry *entryAt(int row, TLogEntry &scratch) const;
    uint64_t timeValue(int row, const TLogEntry &entry) const;

    const ITraceRows *m_rows = nullptr;
    TTraceLineFormatter m_formatter;
    std::array<TTraceColourPair, lcMux + 1> m_colours{};
    int m_dataRoom = 80;
    int m_top = 0;
    mutable std::vector<TCached> m_cache;
    uint64_t m_count = 0, m_lastNumber = 0;
};
