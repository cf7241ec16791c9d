#pragma once
// TTraceFileFormat: the trace file text format (".trc", and ".crd" of the older recorder):
// the header writer and reader, the entry writers of versions 1.3 and 2.1 and the line
// parsers of versions 1.0 to 2.1. One object holds the state a file's header sets (version,
// columns, default bus, start date-time) and what the writers need to know about the
// connections; a trace buffer owns one.

#include "common/FormatSettings.h"
#include "veltrix/trace/LogEntry.h"
#include "veltrix/trace/TraceFrame.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

struct TTraceConnectionRow {
    int bus = 0;
    QString name, netConnection, protocol, bitrate;
};

// A frame line as the quick road reads it: what a trace slot holds of a message.
struct TTraceFrameLine {
    uint64_t time;  // µs, the start time included
    uint32_t index;
    uint32_t id;
    TMsgType type;
    uint16_t length;
    uint8_t dlc;
    uint8_t bus;
    uint8_t reserved;
    bool received;
    uint8_t data[64];  // `length` bytes; those beyond are not set
};

enum TTraceFileColumn : uint8_t {
    colUnknown = 0, colBus = 1, colDirection, colData, colID, colDataLength, colDLC, colNumber, colOffset,
    colReserved, colType
};

class TTraceFileFormat
{
public:
    static constexpr uint16_t Version13 = 0x0103;
    static constexpr uint16_t Version20 = 0x0200;
    static constexpr uint16_t Version21 = 0x0201;

    TTraceFileFormat();

    // ---- what the writers and parsers know of the program ----
    QString m_programVersion = QStringLiteral("6.0.0.0");
    bool m_includeFileName = false;
    QString m_fileName;
    QList<TTraceConnectionRow> m_connections;
    std::array<bool, 17> m_J1939Connections{};  // per bus 0..16
    TFormatSettings m_settings;                 // decimal point '.', the user's dates
    QString m_timeFormat = QStringLiteral("hh:nn:ss.zzz");
    bool m_keepParseErrors = false;  // file-type buffers show bad lines as entries

    // ---- header state ----
    uint16_t m_version = Version13;
    uint16_t m_columns = 0;  // bit per TTraceFileColumn
    uint8_t m_defaultBus = 0;
    uint32_t m_firstDataLine = 0;  // 1-based number of the first entry line
    QString m_description;
    double m_startDateTime = 0;
    uint64_t m_startTime = 0;  // µs of the trace start; times are offsets from it

    // Writers append lines (CR LF) to `out` and count them.
    uint32_t WriteHeader(QByteArray &out, uint16_t version);  // sets m_firstDataLine
    void WriteEntry13(QByteArray &out, const TLogEntry &entry, uint32_t number) const;
    void WriteEntry21(QByteArray &out, const TLogEntry &entry, uint32_t number) const;
    void WriteEntry(QByteArray &out, uint16_t version, const TLogEntry &entry, uint32_t number) const
    {
        version >= Version20 ? WriteEntry21(out, entry, number) : WriteEntry13(out, entry, number);
    }
    // The line of a message entry, for callers that hold the frame itself (the recorder, a
    // save reading its packed entries).
    void WriteFrame13(QByteArray &out, const TTraceFrame &frame, uint64_t micros, uint8_t bus, bool received,
                      uint32_t number) const;
    void WriteFrame21(QByteArray &out, const TTraceFrame &frame, uint64_t micros, uint8_t bus, bool received,
                      uint32_t number) const;
    void WriteFrame(QByteArray &out, uint16_t version, const TTraceFrame &frame, uint64_t micros, uint8_t bus,
                    bool received, uint32_t number) const
    {
        version >= Version20 ? WriteFrame21(out, frame, micros, bus, received, number)
                             : WriteFrame13(out, frame, micros, bus, received, number);
    }
    void WriteMessage13(QByteArray &out, const TMsgBuff &msg, uint64_t micros, uint8_t bus, bool received,
                        uint32_t number) const
    {
        WriteFrame13(out, TTraceFrame(msg), micros, bus, received, number);
    }
    void WriteMessage21(QByteArray &out, const TMsgBuff &msg, uint64_t micros, uint8_t bus, bool received,
                        uint32_t number) const
    {
        WriteFrame21(out, TTraceFrame(msg), micros, bus, received, number);
    }

    // Header reading: ResetHeaderDefaults before the first header comment, then one call per
    // comment (text after ';'). Answers true for a comment that held a key.
    void ResetHeaderDefaults();
    bool ParseHeaderParameter(std::string_view text);
    // Checks version and columns; answers an empty text when fine. `needsBusChoice` is set
    // when the version has no bus column and the caller must settle m_defaultBus.
    QString ProcessHeaderParameters(bool &needsBusChoice) const;
    void ParseColumns(std::string_view text);
    bool HasColumn(TTraceFileColumn c) const { return m_columns & (1u << c); }
    static TTraceFileColumn ColumnLetterToColumn(char letter);
    static bool ParseTypeCode(std::string_view code, TMsgType &type, bool &isEvent);
    // The closing ruler of our own headers: header keys end there.
    static bool IsHeaderEnd(std::string_view line);

    // Parses one trimmed entry line (1-based line number within the data part) into `entry`;
    // false when the line gives no entry. `error` gets the reason of a refused line. Frames
    // in our writer's form take a quicker road to the same entry; ParseLine1x and
    // ParseLine2x are the general parsers.
    bool ParseLine(uint32_t line, std::string_view text, TLogEntry &entry, QString *error = nullptr) const;
    bool ParseLine1x(uint32_t line, std::string_view text, TLogEntry &entry, QString *error) const;
    bool ParseLine2x(uint32_t line, std::string_view text, TLogEntry &entry, QString *error) const;

    // The line of a data, remote or CAN FD frame as our writer gives it (version 1.3, or
    // 2.1 with the default columns), read in one pass without the general parser's field
    // list; false for any other line, which ParseLine then reads. For the lines it takes it
    // gives what ParseLine would: the loader stores it straight into a slot.
    bool ParseFrameLine(std::string_view text, TTraceFrameLine &frame) const;
    // The entry ParseLine gives for such a line, set into a (reused) entry.
    static void FrameLineToEntry(const TTraceFrameLine &frame, TLogEntry &entry);

    static QString StartDateTimeText(double value);

private:
    bool frameLine21(std::string_view text, TTraceFrameLine &frame) const;
    bool frameLine13(std::string_view text, TTraceFrameLine &frame) const;
    // ParseFrameLine into a (reused) entry.
    bool fastLine(std::string_view text, TLogEntry &entry) const;
    bool parseError(uint32_t line, TLogEntry &entry, const QString &message, QString *error) const;
    // A comment or command: no time stamp of its own, the trace start stands in.
    void makeTimeless(TLogEntryType type, uint8_t flags, std::string_view text, TLogEntry &entry) const;
    void makeComment(std::string_view text, TLogEntry &entry) const;
    bool isJ1939Bus(uint8_t bus) const { return bus <= 16 && m_J1939Connections[bus]; }
    void appendConnectionTable(QByteArray &out, uint32_t &lines) const;
    QString startLineText() const;
};
