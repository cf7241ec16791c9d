/*
 * Writes the messages and events of a trace as aligned text or as CSV, with the columns, filters
 * and time format of the export settings. run() drives both: initParams copies the settings into
 * TParams and derives the column widths, a header or heading row follows, and then each entry that
 * passes exported() goes to one of four writers. Message fields come from messageField in either
 * format; the text writers add the padding. TParams also carries state from entry to entry, the
 * last time for differences and the cached symbol, so entries have to be written in trace order.
 */
#include "veltrix/trace/TraceDataExport.h"

#include "veltrix/trace/CANLogBuffer.h"
#include "veltrix/trace/ExportFile.h"

#include "common/DateTimeFormat.h"
#include "common/J1939.h"
#include "common/MicroTime.h"

#include <QDateTime>

#include <array>

namespace {

constexpr int kLineWidth = 78;

// One export's settings and running state. It keeps a reference to the job, which must outlive it,
// and job.host must be set.
struct TParams {
    const TTraceExportJob &job;
    bool csv = false;
    std::vector<TMsgListColumnType> columns;
    std::array<int, ctColumnTypeCount> widths{};
    TExportTimeFormat timeFormat = etfRelativeMilliseconds;
    QChar decimal = u'.';
    std::string decimalUtf8;
    char columnSeparator = ',';
    // Moved on by appendTime only for differential formats. It starts at 0, so the first
    // difference is the offset from the trace start.
    uint64_t lastTimeOffset = 0;
    std::string variablesIndent;
    std::vector<TTraceExportConnection> connections;
    std::array<std::string, 256> connectionName, netConnection;
    bool j1939 = false;
    // The outputs and options, read from the settings once and not per entry.
    bool dataFrames = false, rtrFrames = false, errorFrames = false, statusChanges = false, errorCounters = false,
         events = false, outputVariables = false;
    TExportVariablesAlignment alignment = vaInlineBehindData;
    // Per entry: the decoded symbol, asked for once.
    bool symbolAsked = false, hasSymbol = false;
    TTraceExportSymbol symbol;
    std::string scratch;

    explicit TParams(const TTraceExportJob &j) : job(j) {}
    const IExportSettings &settings() const { return *job.settings; }
};

// An event needs a text as well as the option. Messages are sorted by special kinds first, and one
// that counts as an event inside a message buffer is not exported under any setting.
bool exported(const TLogEntry &e, const TParams &p)
{
    if (e.IsEvent())
        return p.events && !e.Text().isEmpty();
    if (!e.IsMessage())
        return false;
    const TMsgBuff &m = *e.MsgBuff();
    if (m.IsStatus())
        return p.statusChanges;
    if (m.IsErrorFrame())
        return p.errorFrames;
    if (m.IsErrorCounter())
        return p.errorCounters;
    if (m.IsEvent())
        return false;
    if (m.IsRTR())
        return p.rtrFrames;
    if (m.IsDataFrame())
        return p.dataFrames;
    return false;
}

int longestText(const std::vector<TTraceExportConnection> &c, QString TTraceExportConnection::*field)
{
    int n = 0;
    for (const auto &x : c)
        n = std::max(n, int((x.*field).size()));
    return n;
}

int digits(uint64_t v)
{
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Sets a width for each column type, used or not, so that the writers can look it up by type.
// Needs p.columns, p.connections, p.j1939 and p.timeFormat filled in before the call.
void calcColumnWidths(TParams &p)
{
    const TTraceExportHost &h = *p.job.host;
    for (int t = 0; t < ctColumnTypeCount; ++t) {
        int w = 1;
        switch (TMsgListColumnType(t)) {
        case ctConnection: w = longestText(p.connections, &TTraceExportConnection::name); break;
        case ctHexID: w = 8; break;
        case ctDecID: w = 10; break;
        case ctType: w = 10; break;  // "FD+BRS+ESI"
        case ctDLC:
        case ctLength: w = p.j1939 ? 4 : 2; break;
        case ctBus:
        case ctDirection:
        case ctSourceHex:
        case ctDestinationHex: w = 2; break;
        case ctSymbol:
            w = h.longestSymbolText ? h.longestSymbolText(p.settings().QualifiedNames()) : 0;
            break;
        // Eight bytes as hex pairs with blanks between: 8 * 2 + 7 = 23. Longer CAN FD data runs
        // past it.
        case ctData: w = 23; break;
        case ctLastEvent:  // the time column of exports
            switch (p.timeFormat) {
            case etfRelativeMilliseconds:
            case etfDifferentialMilliseconds: w = 13; break;
            case etfRelativeSeconds:
            case etfDifferentialSeconds: w = 11; break;
            case etfAbsoluteFormatted:
                // Measured on the current time, as the width depends on the host's format text.
                w = int(FormatMicroDateTime(h.timeFormat, DateTimeFromQDateTime(QDateTime::currentDateTime())).size());
                break;
            case etfAbsoluteRaw: w = 16; break;
            }
            break;
        // Line numbers count exported entries, which cannot exceed the entries in the buffer, so
        // its digits suffice: 1500 entries take 4.
        case ctIndex: w = digits(p.job.buffer->Count()); break;
        case ctPGN: w = 6; break;
        case ctPGNHex: w = 5; break;
        case ctSource:
        case ctDestination: w = 3; break;
        case ctNetConnection: w = longestText(p.connections, &TTraceExportConnection::netConnection); break;
        default: w = 1; break;
        }
        p.widths[size_t(t)] = std::max(w, 1);
    }
    // The header puts a semicolon in the first place of the line and the first bar in the second,
    // which needs a first column of at least 2.
    if (!p.columns.empty())
        p.widths[size_t(p.columns.front())] = std::max(p.widths[size_t(p.columns.front())], 2);
}

// Fills p from the settings. False means there are no columns to write, and run() then returns
// before it opens the file.
bool initParams(TParams &p, bool csv, TExportMode mode)
{
    const IExportSettings &s = p.settings();
    const TMsgListColumns *cols = s.Columns(mode);
    if (!cols || cols->Count() == 0)
        return false;
    p.csv = csv;
    for (int i = 0; i < cols->Count(); ++i)
        p.columns.push_back(cols->ColumnIndexToColumnType(i));
    p.timeFormat = s.TimeFormat();
    p.dataFrames = s.DataFrames();
    p.rtrFrames = s.RTRFrames();
    p.errorFrames = s.ErrorFrames();
    p.statusChanges = s.StatusChanges();
    p.errorCounters = s.ErrorCounters();
    p.events = s.Events();
    p.outputVariables = s.OutputVariables();
    p.alignment = s.VariablesAlignment();
    const QChar locale = p.job.host->localeDecimalSeparator;
    p.decimal = GetExportDecimalSeparator(s, locale);
    p.columnSeparator = char(GetExportColumnSeparator(s, locale).unicode());
    // The decimal separator yields when both would be commas, else 1,5 would fall into two CSV
    // columns.
    if (p.decimal == u',' && p.columnSeparator == ',')
        p.decimal = u'.';
    AppendUtf8(p.decimalUtf8, QString(p.decimal));
    if (p.job.host->connections)
        p.connections = p.job.host->connections();
    for (const auto &c : p.connections) {
        // The name arrays are indexed by an 8-bit bus number, so other values have no slot.
        if (c.bus < 0 || c.bus > 255)
            continue;
        AppendUtf8(p.connectionName[size_t(c.bus)], c.name);
        AppendUtf8(p.netConnection[size_t(c.bus)], c.netConnection);
        // One J1939 connection is enough to widen the DLC and length columns.
        p.j1939 = p.j1939 || c.j1939;
    }
    calcColumnWidths(p);
    if (s.OutputVariables() && s.VariablesAlignment() == vaSeparateRows)
        p.variablesIndent = "  ";
    else if (s.OutputVariables() && s.VariablesAlignment() == vaSeparateRowsDataAligned) {
        // Adds up the columns before the data, each with its closing blank: an index of width 4
        // and a type of width 10 give 5 + 11 = 16 blanks. Without a data column the indent is two
        // blanks.
        int n = 0;
        bool found = false;
        for (TMsgListColumnType t : p.columns) {
            if (t == ctData) {
                found = true;
                break;
            }
            n += p.widths[size_t(t)] + 1;
        }
        p.variablesIndent = found ? std::string(size_t(n), ' ') : std::string("  ");
    }
    return true;
}

// Appends the time without padding. In the differential formats each call also moves
// lastTimeOffset, so a second call for the same entry would yield 0; entries filtered out never
// get here and do not count as the one before.
void appendTime(TParams &p, std::string &out, uint64_t offset)
{
    uint64_t v = offset;
    if (p.timeFormat == etfDifferentialMilliseconds || p.timeFormat == etfDifferentialSeconds) {
        v = offset >= p.lastTimeOffset ? offset - p.lastTimeOffset : 0;
        p.lastTimeOffset = offset;
    }
    switch (p.timeFormat) {
    case etfRelativeMilliseconds:
    case etfDifferentialMilliseconds:
        // Whole milliseconds, then three digits of the rest: 5007 microseconds become 5.007.
        AppendUInt(out, v / 1000);
        out += p.decimalUtf8;
        AppendUInt(out, v % 1000, 3);
        return;
    case etfRelativeSeconds:
    case etfDifferentialSeconds: {
        std::string d;
        // Counts in 0.1 ms with at least five digits, so that one digit is left in front of the
        // separator: 1234567 gives 12345 and then 1.2345. Beyond nine characters the last decimals
        // are cut.
        AppendUInt(d, v / 100, 5);
        d.insert(d.size() - 4, p.decimalUtf8);
        if (d.size() > 9)
            d.resize(9);
        out += d;
        return;
    }
    default:
        AppendUtf8(out, FormatExportTime(p.timeFormat, v, p.decimal, p.job.buffer->StartDateTime(),
                                         p.job.host->timeFormat));
        return;
    }
}

uint64_t offsetOf(const TParams &p, const TLogEntry &e)
{
    const uint64_t start = p.job.buffer->StartTime();
    // An entry stamped before the trace start counts as offset 0; the unsigned difference would
    // wrap to a huge number.
    return e.Time() >= start ? e.Time() - start : 0;
}

// Asks the host at most once per entry, since several columns may need the symbol, and remembers a
// refusal too. run() clears symbolAsked for each entry; without that, a message would show the
// symbol of an earlier one. Null means no symbol. The entry must be a message.
const TTraceExportSymbol *symbolOf(TParams &p, const TLogEntry &e)
{
    if (!p.symbolAsked) {
        p.symbolAsked = true;
        const TMsgBuff &m = *e.MsgBuff();
        p.hasSymbol = (m.IsDataFrame() || m.IsRTR()) && p.job.host->describe &&
                      p.job.host->describe(e.Bus(), m, e.IsReceived(), p.settings().QualifiedNames(),
                                           p.settings().MarkedVariables(), p.symbol);
    }
    return p.hasSymbol ? &p.symbol : nullptr;
}

uint32_t statusValue(const TMsgBuff &m)
{
    // High byte first: 00 00 01 02 gives 0x102 = 258.
    return (uint32_t(m.GetData8(0)) << 24) | (uint32_t(m.GetData8(1)) << 16) | (uint32_t(m.GetData8(2)) << 8) |
           uint32_t(m.GetData8(3));
}

void appendDataField(TParams &p, std::string &out, const TLogEntry &e)
{
    const TMsgBuff &m = *e.MsgBuff();
    QString text;
    if (m.IsStatus()) {
        text = p.job.host->canErrorText ? p.job.host->canErrorText(e.Bus(), statusValue(m)) : m.StatusText().trimmed();
    } else if (m.IsErrorFrame()) {
        text = m.ErrorFrameTextUnlocalized();
    } else if (m.IsErrorCounter()) {
        text = m.ErrorCounterText();
    } else if (m.IsDataFrame()) {
        const size_t from = out.size();
        static const char kDigits[] = "0123456789ABCDEF";
        const uint8_t *d = m.GetDataPointer();
        for (int i = 0; i < m.DataLength(); ++i) {
            if (i)
                out.push_back(' ');
            // High nibble, then low: 0xA5 becomes A5.
            out.push_back(kDigits[d[i] >> 4]);
            out.push_back(kDigits[d[i] & 15]);
        }
        (void)from;
        // In CSV the variables are not added here, nor in the other alignments, which
        // writeTextMessage handles.
        if (!p.csv && p.outputVariables && p.alignment == vaInlineBehindData) {
            if (const TTraceExportSymbol *s = symbolOf(p, e)) {
                out.push_back(' ');
                AppendUtf8(out, s->variablesText);
                out.push_back(' ');
            }
        }
        return;
    }
    // Fields are written without quotes, so a comma inside a text would open a new column. Data
    // frames have returned by now; a remote frame arrives with an empty text.
    if (p.csv && p.columnSeparator == ',')
        text.replace(QLatin1Char(','), QLatin1Char(';'));
    AppendUtf8(out, text);
}

// The field of a message's column, unpadded.
void messageField(TParams &p, std::string &out, TMsgListColumnType t, const TLogEntry &e, uint64_t line)
{
    const TMsgBuff &m = *e.MsgBuff();
    const bool frame = m.IsDataFrame() || m.IsRTR();
    const bool j1939 = m.IsJ1939();
    const uint32_t id = m.ID();
    switch (t) {
    case ctBus: AppendUInt(out, e.Bus()); break;
    case ctConnection: out += p.connectionName[e.Bus()]; break;
    // Status, error frames and error counters carry no identifier.
    case ctHexID:
        if (frame)
            AppendHex(out, id, m.IsExtended() ? 8 : 3);
        break;
    case ctDecID:
        if (frame) {
            // The x tells an extended identifier from a standard one with the same number: 291x
            // and 291.
            AppendUInt(out, id);
            if (m.IsExtended())
                out.push_back('x');
        }
        break;
    case ctType: out += TTraceExportSettings::MessagesMsgTypeAscii(m); break;
    case ctDLC:
        if (frame)
            AppendUInt(out, m.DLC());
        break;
    case ctLength:
        if (frame)
            AppendUInt(out, m.DataLength());
        break;
    case ctSymbol:
        if (frame)
            if (const TTraceExportSymbol *s = symbolOf(p, e))
                AppendUtf8(out, s->symbolText);
        break;
    case ctData: appendDataField(p, out, e); break;
    case ctVariables:
        if (m.IsDataFrame())
            if (const TTraceExportSymbol *s = symbolOf(p, e))
                AppendUtf8(out, s->variablesText);
        break;
    case ctLastEvent: appendTime(p, out, offsetOf(p, e)); break;
    // line counts the entries written so far, including this one, and is not the buffer index.
    case ctIndex: AppendUInt(out, line); break;
    case ctDirection: out += e.IsReceived() ? "Rx" : "Tx"; break;
    case ctPriority:
        if (j1939)
            AppendUInt(out, J1939::IDtoPriority(id));
        break;
    case ctPGN:
        if (j1939)
            AppendUInt(out, J1939::IDtoPGN(id));
        break;
    case ctPGNHex:
        if (j1939)
            AppendHex(out, J1939::IDtoPGN(id), 4);
        break;
    case ctSource:
        if (j1939)
            AppendUInt(out, J1939::IDtoSourceAddress(id));
        break;
    case ctSourceHex:
        if (j1939)
            AppendHex(out, J1939::IDtoSourceAddress(id), 2);
        break;
    case ctDestination:
        if (j1939)
            AppendUInt(out, J1939::IDtoDestinationAddress(id));
        break;
    case ctDestinationHex:
        if (j1939)
            AppendHex(out, J1939::IDtoDestinationAddress(id), 2);
        break;
    case ctNetConnection: out += p.netConnection[e.Bus()]; break;
    default: break;
    }
}

QString columnCaption(const TParams &p, TMsgListColumnType t)
{
    // The ctLastEvent column holds the time in exports, so its caption follows the time format.
    if (t == ctLastEvent)
        return TTraceExportSettings::GetCSVTimeRowCaption(p.timeFormat);
    return ColumnTypeCaption(t);
}

// Number of UTF-8 code points, the width a text takes in the aligned layout.
int textWidth(const std::string &s, size_t from = 0)
{
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: é takes two bytes but
    // one place.
    for (size_t i = from; i < s.size(); ++i)
        if ((uint8_t(s[i]) & 0xC0) != 0x80)
            ++n;
    return n;
}

void writeLine(TExportFile &f, const QString &text)
{
    AppendUtf8(f.Buffer(), text);
    f.EndLine();
}

void writeTextHeader(TParams &p, TExportFile &f)
{
    const TCANLogBuffer &b = *p.job.buffer;
    const TTraceExportHost &h = *p.job.host;
    writeLine(f, QStringLiteral("; ") + p.job.fileName);
    writeLine(f, QStringLiteral(";"));
    writeLine(f, QStringLiteral("; Start time: ") + FormatDateTime(h.shortDateFormat, b.StartDateTime()) +
                     QLatin1Char(' ') + FormatMicroDateTime(h.timeFormat, b.StartDateTime()));
    const QString separator = QLatin1Char(';') + QString(kLineWidth, QLatin1Char('-'));
    if (!p.connections.empty()) {
        writeLine(f, separator);
        const int n = std::max(10, longestText(p.connections, &TTraceExportConnection::name));
        const int m = std::max(14, longestText(p.connections, &TTraceExportConnection::netConnection));
        auto row = [&](const QString &bus, const QString &name, const QString &net, const QString &protocol,
                       const QString &rate) {
            writeLine(f, QStringLiteral("; ") + bus.leftJustified(3) + QStringLiteral("  ") + name.leftJustified(n) +
                             QStringLiteral("  ") + net.leftJustified(m) + QStringLiteral("  ") +
                             protocol.leftJustified(8) + QStringLiteral("  ") + rate);
        };
        row(QStringLiteral("Bus"), QStringLiteral("Connection"), QStringLiteral("Net Connection"),
            QStringLiteral("Protocol"), QStringLiteral("Bit rate"));
        for (const auto &c : p.connections)
            row(QString::number(c.bus), c.name, c.netConnection, c.protocol, c.bitRate);
    }
    writeLine(f, separator);

    // Column headings as a staircase: each caption starts above its column; a caption
    // that runs into the next column's place goes on a line of its own.
    QString caption = QStringLiteral(" "), bar, ruler;
    // Every bar piece is w + 1 characters, the width a field takes with its blank. A four-letter
    // caption over a first column of width 10 makes 5 characters against a bar of 11, so it is
    // padded and the next caption joins the same line; over width 3 the bar has 4, so the line is
    // written and the next one starts from the bars.
    for (size_t i = 0; i < p.columns.size(); ++i) {
        const int w = p.widths[size_t(p.columns[i])];
        caption += columnCaption(p, p.columns[i]);
        caption[0] = u';';
        if (w >= 2) {
            bar += (i == 0 ? QStringLiteral(" |") : QStringLiteral("| ")) + QString(w - 1, QLatin1Char(' '));
            ruler += (i == 0 ? QStringLiteral("-+") : QStringLiteral("+-")) + QString(w - 2, QLatin1Char('-')) +
                     QLatin1Char(' ');
        } else {
            bar += QStringLiteral("| ");
            ruler += QStringLiteral("+ ");
        }
        if (caption.size() >= bar.size() || i + 1 == p.columns.size()) {
            writeLine(f, caption);
            caption = bar;
        } else {
            caption = caption.leftJustified(bar.size());
        }
    }
    if (!ruler.isEmpty())
        ruler[0] = u';';
    writeLine(f, ruler);
}

void writeTextMessage(TParams &p, TExportFile &f, const TLogEntry &e, uint64_t line)
{
    std::string &out = f.Buffer();
    for (size_t c = 0; c < p.columns.size(); ++c) {
        const TMsgListColumnType t = p.columns[c];
        const size_t from = out.size();
        messageField(p, out, t, e, line);
        // A field wider than its column still ends with a blank: columns never run together.
        const int pad = p.widths[size_t(t)] + 1 - textWidth(out, from);
        f.Blanks(c + 1 < p.columns.size() ? std::max(1, pad) : pad);
    }
    const bool vars = p.outputVariables && e.MsgBuff()->IsDataFrame();
    // The remaining alignments: at the end of the line, or as rows below it. symbolOf answers from
    // its cache if a column has asked before.
    if (vars && p.alignment == vaInlineEndOfLine)
        if (const TTraceExportSymbol *sym = symbolOf(p, e)) {
            out.push_back(' ');
            AppendUtf8(out, sym->variablesText);
        }
    f.EndLine();
    if (vars && (p.alignment == vaSeparateRows || p.alignment == vaSeparateRowsDataAligned))
        if (const TTraceExportSymbol *sym = symbolOf(p, e))
            for (const QString &row : sym->variableRows) {
                out += p.variablesIndent;
                AppendUtf8(out, row);
                f.EndLine();
            }
}

// Fills only the columns that an event has and blanks the rest, each w + 1 wide. The text in the
// data column is not padded, so whatever follows it shifts with its length.
void writeTextEvent(TParams &p, TExportFile &f, const TLogEntry &e, uint64_t line)
{
    std::string &out = f.Buffer();
    for (TMsgListColumnType t : p.columns) {
        const int w = p.widths[size_t(t)];
        const size_t from = out.size();
        switch (t) {
        case ctBus:
            if (e.Bus())
                AppendUInt(out, e.Bus());
            else
                out.push_back('-');
            f.Blanks(w + 1 - textWidth(out, from));
            break;
        case ctType:
            out += "Event";
            f.Blanks(w + 1 - 5);
            break;
        case ctData: AppendUtf8(out, e.Text()); break;
        case ctLastEvent:
        case ctIndex: {
            // Right-aligned, so the text is built aside first: its width must be known before the
            // blanks go out.
            p.scratch.clear();
            if (t == ctIndex)
                AppendUInt(p.scratch, line);
            else
                appendTime(p, p.scratch, offsetOf(p, e));
            f.Blanks(w - textWidth(p.scratch));
            out += p.scratch;
            out.push_back(' ');
            break;
        }
        default: f.Blanks(w + 1); break;
        }
    }
    f.EndLine();
}

void writeCSVMessage(TParams &p, TExportFile &f, const TLogEntry &e, uint64_t line)
{
    std::string &out = f.Buffer();
    for (size_t i = 0; i < p.columns.size(); ++i) {
        if (i)
            out.push_back(p.columnSeparator);
        messageField(p, out, p.columns[i], e, line);
    }
    f.EndLine();
}

void writeCSVEvent(TParams &p, TExportFile &f, const TLogEntry &e, uint64_t line)
{
    std::string &out = f.Buffer();
    for (size_t i = 0; i < p.columns.size(); ++i) {
        if (i)
            out.push_back(p.columnSeparator);
        // A column without an event value stays empty but keeps its separator, so the row has as
        // many fields as a message row.
        switch (p.columns[i]) {
        case ctBus:
            if (e.Bus())
                AppendUInt(out, e.Bus());
            break;
        case ctType: out += "Event"; break;
        case ctData: AppendUtf8(out, e.Text()); break;
        case ctLastEvent: appendTime(p, out, offsetOf(p, e)); break;
        case ctIndex: AppendUInt(out, line); break;
        default: break;
        }
    }
    f.EndLine();
}

TTraceExportResult run(const TTraceExportJob &job, bool csv)
{
    TTraceExportResult r;
    if (!job.buffer || !job.settings || job.buffer->IsEmpty())
        return r;
    static const TTraceExportHost kNoHost;
    TTraceExportJob j = job;
    if (!j.host)
        j.host = &kNoHost;
    // p refers to j, not to job, because only j is sure to have a host.
    TParams p(j);
    if (!initParams(p, csv, csv ? emMessagesCSV : emMessagesText))
        return r;
    TExportFile f;
    if (!f.Open(j.fileName, r.error)) {
        r.ok = false;
        return r;
    }
    if (!csv && p.settings().Header())
        writeTextHeader(p, f);
    if (csv && p.settings().ColumnHeadings()) {
        QString row;
        for (size_t i = 0; i < p.columns.size(); ++i) {
            if (i)
                row += QLatin1Char(p.columnSeparator);
            row += columnCaption(p, p.columns[i]);
        }
        writeLine(f, row);
    }
    const uint64_t n = j.buffer->Count();
    TLogEntry e;
    int lastProgress = -1;
    uint64_t nextProgressAt = 0;
    if (j.progress)
        j.progress->store(0, std::memory_order_relaxed);
    for (uint64_t i = 0; i < n && !f.Failed(); ++i) {
        // A stop ends the loop only: the lines written so far are committed and stopped is set
        // beside written.
        if (j.stop && j.stop->load(std::memory_order_relaxed)) {
            r.stopped = true;
            break;
        }
        if (j.buffer->GetEntry(i, e) && exported(e, p)) {
            ++r.lines;
            p.symbolAsked = false;
            if (e.IsEvent())
                csv ? writeCSVEvent(p, f, e, r.lines) : writeTextEvent(p, f, e, r.lines);
            else
                csv ? writeCSVMessage(p, f, e, r.lines) : writeTextMessage(p, f, e, r.lines);
        }
        // The next percent is due at a precomputed index: no division per entry.
        if (i + 1 >= nextProgressAt) {
            const int progress = int((i + 1) * 100 / n);
            if (j.progress && progress != lastProgress)
                j.progress->store(lastProgress = progress, std::memory_order_relaxed);
            // Rounds up to the first count that reaches the next percent: of 250 entries, 1
            // percent is due at (250 + 99) / 100 = 3, where 3 * 100 / 250 is 1.
            nextProgressAt = (uint64_t(progress + 1) * n + 99) / 100;
        }
    }
    if (!f.Commit(r.error)) {
        r.ok = false;
        return r;
    }
    r.written = true;
    return r;
}

} // namespace

TTraceExportResult ExportDataMessagesText(const TTraceExportJob &job) { return run(job, false); }
TTraceExportResult ExportDataMessagesCSV(const TTraceExportJob &job) { return run(job, true); }

// Turns an offset in microseconds into text. The absolute formats add it to the start as a
// fraction of a day of 86400000000 microseconds; for the others the offset is shown as it is, so
// the caller passes a difference where one is wanted.
QString FormatExportTime(TExportTimeFormat format, uint64_t offset, QChar decimalSeparator, double startDateTime,
                         const QString &timeFormat)
{
    const double dt = startDateTime + double(offset) / 86400000000.0;
    switch (format) {
    case etfAbsoluteFormatted: {
        // A copy, so that the changed separator stays local to this call.
        TFormatSettings fs = FormatSettings();
        fs.DecimalSeparator = decimalSeparator;
        return FormatMicroDateTime(timeFormat, dt, fs);
    }
    case etfAbsoluteRaw: {
        // QString::number writes a point whatever the locale, which is then swapped for the
        // export's separator.
        QString s = QString::number(dt, 'g', 15);
        s.replace(QLatin1Char('.'), decimalSeparator);
        return s;
    }
    case etfRelativeMilliseconds:
    case etfDifferentialMilliseconds:
        return QStringLiteral("%1%2%3").arg(offset / 1000).arg(decimalSeparator).arg(offset % 1000, 3, 10, QLatin1Char('0'));
    default: {
        // Same digits as in appendTime: offset 50 gives 00000 and then 0.0000, and left(9) cuts
        // 123456.7890 to 123456.78.
        QString d = QStringLiteral("%1").arg(offset / 100, 5, 10, QLatin1Char('0'));
        d.insert(d.size() - 4, decimalSeparator);
        return d.left(9);
    }
    }
}
