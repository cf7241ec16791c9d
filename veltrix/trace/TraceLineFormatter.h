#pragma once
// How one trace entry becomes one line of the trace window: the columns (time, bus,
// identifier, symbol, direction, type, the J1939 columns, length, data) with their
// formats, prepared once per layout change, and the line texts and colours by entry kind.
// Plain and window-free: the window's model asks it for the visible lines only.

#include "veltrix/trace/LogEntry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Which colour pair a line takes.
enum TTraceLineColour : uint8_t {
    lcView, lcTimingError, lcWarning, lcError, lcErrorCounter, lcEvent, lcComment, lcCommand, lcParseError, lcMux
};

struct TTraceLineColumn {
    QString caption;
    int chars = 0;       // width in characters (the data column: the rest)
    bool isData = false;
};

struct TTraceLineFormat {
    int timestampFormat = 0;  // 0 relative, 1 absolute, 2 differential
    int canIdFormat = 0;      // 0 hexadecimal, 1 decimal
    int dataFormat = 0;       // 0 hexadecimal, 1 decimal, 2 ASCII
    bool showDLC = false;
    bool symbols = false;     // a symbol column is shown
    bool j1939 = false;       // the J1939 columns are shown
    bool hexPGNs = false, hexAddresses = false;
    int longestSymbolText = 0;  // the symbols' longest multiplexer text with symbol
    QChar decimalSeparator = u'.';
    uint16_t fileVersion = 0x0201;
    uint64_t traceStart = 0;
    // The absolute time of a time stamp in the application's time format.
    std::function<QString(uint64_t time)> timestampToString;
    // The length of the latest time of day in that format (the absolute column's width).
    int absoluteTimeChars = 12;
};

// What a line needs of the symbols and connections.
struct TTraceLineSources {
    // The symbol field of a data or remote frame (multiplexer text with symbol, else the
    // symbol's name); false without a symbol. `colour` gets the multiplexer's colour or -1.
    std::function<bool(const TLogEntry &entry, QString &symbolText, int &colour)> symbol;
    // The connection's text of a status value.
    std::function<QString(int bus, uint32_t status)> canErrorText;
    // The bus's connection runs the J1939 protocol.
    std::function<bool(int bus)> busRunsJ1939;
};

class TTraceLineFormatter
{
public:
    TTraceLineFormatter();

    // Prepares the columns and the field formats.
    void SetFormat(const TTraceLineFormat &format);
    const TTraceLineFormat &Format() const { return m_format; }
    void SetSources(TTraceLineSources s) { m_sources = std::move(s); }

    const std::vector<TTraceLineColumn> &Columns() const { return m_columns; }
    int DataColumnIndex() const { return m_nDataColumnIndex; }
    int PGNColumnIndex() const { return m_nPGNColumnIndex; }
    int SAColumnIndex() const { return m_nSAColumnIndex; }
    int DAColumnIndex() const { return m_nDAColumnIndex; }
    int TimeCharCount() const { return m_nTimeCharCount; }
    int IDCharCount() const { return m_nIDCharCount; }
    int SymbolCharCount() const { return m_nSymbolCharCount; }
    // Characters before the data area of a line.
    int DataAreaStart() const;

    // The time text, right-aligned in ten characters. `time` is the entry's stamp, or in
    // differential mode the distance to the previous stamp (0 = none).
    QString TimeText(uint64_t time) const;
    // The line of an entry; `dataRoom` is the characters the data area has.
    QString FormatLine(const TLogEntry &entry, uint64_t time, int dataRoom, TTraceLineColour &colour,
                       int &muxColour) const;
    // Bytes shown of `length` in `room` characters, and whether they are cut.
    static int ShownBytes(int length, int room, int dataFormat, bool &cut);

private:
    // The fields of a message line, appended to the line as it grows: a screen forms its
    // lines on every paint, and one growing text saves a temporary per field.
    void appendTime(QString &s, uint64_t time) const;
    void appendId(QString &s, const TMsgBuff &m) const;
    void appendData(QString &s, const TMsgBuff &m, int room) const;
    void appendJ1939(QString &s, const TLogEntry &e) const;
    QString errorFrameText(const TMsgBuff &m) const;

    TTraceLineFormat m_format;
    TTraceLineSources m_sources;
    std::vector<TTraceLineColumn> m_columns;
    int m_nIDCharCount = 10, m_nSymbolCharCount = 0, m_nTimeCharCount = 10;
    int m_nPGNColumnIndex = -1, m_nSAColumnIndex = -1, m_nDAColumnIndex = -1, m_nDataColumnIndex = -1;
    QString m_szEmptyIDBuff, m_szEmptySymbolBuff, m_szJ1939SpacesBuff;
    QString m_typeError, m_typeErrorCounter, m_typeStatus, m_typeRTR;
};
