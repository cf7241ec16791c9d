/*
 * Writes a trace as fixed-width text lines, with the fields picked by a bit mask. ExportOldStyle
 * walks the buffer once; for each entry the writer first decides through exports() whether it
 * belongs in the layout and asks the host for its symbol, then message() appends the line to the
 * file's buffer. header() and message() share no measured widths: the numbers in fields() have to
 * match the padding done in message() and its helpers, or the captions no longer stand over their
 * columns. The previous timestamped entry is carried along by the loop for differential times.
 */
#include "veltrix/trace/OldStyleExport.h"

#include "veltrix/trace/CANLogBuffer.h"
#include "veltrix/trace/ExportFile.h"

#include "common/FormatSettings.h"
#include "common/MicroTime.h"

#include <QStringList>

namespace {

constexpr int kRulerWidth = 79;

// One field of the layout: its caption, the width its bar takes, and where the bar sits.
struct TField {
    uint32_t bit;
    QString caption;
    int width;
};

// Holds references to the job and its host, so both must outlive the writer, and job.host must not
// be null because the constructor dereferences it. ExportOldStyle ensures this with a local copy
// and a static empty host.
class TOldStyleWriter
{
public:
    TOldStyleWriter(const TTraceExportJob &job, TOldStyleLayout layout, uint32_t mask)
        : m_job(job), m_host(*job.host), m_layout(layout), m_mask(mask), m_time(job.settings->TimeFormat())
    {
        const QChar d = GetExportDecimalSeparator(*job.settings, m_host.localeDecimalSeparator);
        m_decimal = d;
    }

    // Picks the entries for the layout. The hexadecimal one takes messages of every kind but
    // events and returns before the host is asked; the symbolic one takes frames only if the host
    // describes them, the mixed one takes them either way. Status, error frames and error counters
    // pass in all three. symbol is meaningful only when hasSymbol comes back true.
    bool exports(const TLogEntry &e, TTraceExportSymbol &symbol, bool &hasSymbol) const
    {
        hasSymbol = false;
        if (!e.IsMessage() || e.MsgBuff()->IsEvent())
            return false;
        const TMsgBuff &m = *e.MsgBuff();
        if (m_layout == osHex)
            return true;
        hasSymbol = (m.IsDataFrame() || m.IsRTR()) && m_host.describe &&
                    m_host.describe(e.Bus(), m, e.IsReceived(), false, (m_mask & osfMarkedOnly) != 0, symbol);
        return m_layout == osHexSymbolic || hasSymbol || m.IsStatus() || m.IsErrorFrame() || m.IsErrorCounter();
    }

    void header(TExportFile &f) const
    {
        const TCANLogBuffer &b = *m_job.buffer;
        QStringList lines;
        lines << QStringLiteral("   ") + m_job.fileName << QString()
              << QStringLiteral("   Start time: ") + FormatDateTime(m_host.shortDateFormat, b.StartDateTime()) +
                     QLatin1Char(' ') + FormatMicroDateTime(m_host.timeFormat, b.StartDateTime());
        const QString ruler(kRulerWidth, QLatin1Char('-'));
        const auto connections = m_host.connections ? m_host.connections() : std::vector<TTraceExportConnection>();
        lines << ruler;
        if (!connections.empty()) {
            int n = 10, m = 14;
            for (const auto &c : connections) {
                n = std::max(n, int(c.name.size()));
                m = std::max(m, int(c.netConnection.size()));
            }
            auto row = [&](const QString &bus, const QString &name, const QString &net, const QString &protocol) {
                lines << QStringLiteral("   ") + bus.leftJustified(3) + QStringLiteral("  ") + name.leftJustified(n) +
                             QStringLiteral("  ") + net.leftJustified(m) + QStringLiteral("  ") + protocol;
            };
            row(QStringLiteral("Bus"), QStringLiteral("Connection"), QStringLiteral("Net Connection"),
                QStringLiteral("Protocol"));
            for (const auto &c : connections)
                row(QString::number(c.bus), c.name, c.netConnection, c.protocol);
            lines << ruler;
        }
        // Each caption stands on the bars of the fields before it; then the bars and a ruler.
        QString bar, rule;
        for (const TField &field : fields()) {
            lines << bar + field.caption;
            // Counts the caption's blanks, so the bar lands under its first letter: "   Message
            // number" gives 3, a piece of three blanks and a bar, padded to the field's 11
            // characters. A width of 0, used for the last field, still gets one blank behind the
            // bar.
            const int at = int(field.caption.size() - QStringView(field.caption).trimmed().size());
            QString piece = QString(at, QLatin1Char(' ')) + QLatin1Char('|');
            piece = piece.leftJustified(std::max(field.width, int(piece.size()) + 1));
            bar += piece;
            QString r = piece;
            r.replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char('|'), QLatin1Char('+'));
            rule += r;
        }
        lines << bar << rule;
        for (QString &line : lines) {
            // The first character is overwritten, not moved, which keeps the bars in place. It is
            // a blank or a ruler dash in every line, so no text is lost; an empty line has no
            // character to overwrite and becomes a lone semicolon.
            if (line.isEmpty())
                line = QStringLiteral(";");
            else
                line[0] = u';';
            AppendUtf8(f.Buffer(), line);
            f.EndLine();
        }
    }

    // index is printed as given, and hasSymbol decides between symbol text and raw data outside
    // the hexadecimal layout. previous may be null, in which case a differential time falls back
    // to the offset from the trace start.
    void message(TExportFile &f, uint64_t index, const TLogEntry &e, const TLogEntry *previous,
                 const TTraceExportSymbol &symbol, bool hasSymbol)
    {
        std::string &out = f.Buffer();
        const TMsgBuff &m = *e.MsgBuff();
        const bool status = m.IsStatus() || m.IsErrorFrame() || m.IsErrorCounter();
        const size_t lineStart = out.size();
        if (m_mask & osfNumber)
            put(out, QString::number(index).rightJustified(10) + QLatin1Char(' '));
        if (m_mask & osfTime)
            put(out, timeText(e, previous));
        if (m_mask & osfBus)
            put(out, QString::number(e.Bus()).leftJustified(2) + QLatin1Char(' '));
        if (m_mask & osfType)
            put(out, typeText(e));
        if (m_layout == osHex) {
            // Messages without an identifier get blanks of the same width, 9 here and 5 for the
            // length, so that the data column stays aligned.
            if (m_mask & osfIdOrSymbol)
                put(out, status ? QString(9, QLatin1Char(' ')) : idText(m, false));
            if (m_mask & osfLengthOrMux)
                put(out, status ? QString(5, QLatin1Char(' ')) : QString::number(m.DataLength()).leftJustified(4) + u' ');
            if (m_mask & osfDataOrVariables)
                put(out, dataText(e));
            f.EndLine();
            return;
        }
        if (m_mask & osfIdOrSymbol)
            put(out, hasSymbol ? symbol.symbolName.leftJustified(20) + QLatin1Char(' ')
                               : status ? QString(21, QLatin1Char(' ')) : idText(m, true));
        // Taken before the multiplexer text, so that variables on rows of their own are indented
        // from where that text starts, plus two.
        const int variablesColumn = int(out.size() - lineStart);
        if ((m_mask & osfLengthOrMux) && hasSymbol)
            put(out, symbol.muxText + QLatin1Char(' '));
        if (m_mask & osfDataOrVariables) {
            if (!hasSymbol) {
                // Raw data is followed by the DLC: two bytes 11 22 with a DLC of 2 give "11 22/2".
                put(out, status ? dataText(e) : dataText(e) + QStringLiteral("/%1").arg(m.DLC()));
            } else {
                const bool sameRow = m_mask & osfSameRow;
                bool first = true;
                for (const QString &v : symbol.variableTexts) {
                    // An empty text is skipped without clearing first, so the first variable that
                    // is printed still gets the lead-in of a first one.
                    if ((m_mask & osfMarkedOnly) && v.isEmpty())
                        continue;
                    // With osfSameRow alone the first variable follows after two blanks and the
                    // others after one; with osfNewLineAfterMux added, only the first moves to a
                    // new row and the others follow it there. Without osfSameRow each one has a
                    // row of its own.
                    if (first && ((m_mask & osfNewLineAfterMux) || !sameRow)) {
                        f.EndLine();
                        f.Blanks(variablesColumn + 2);
                    } else if (first) {
                        out.append("  ");
                    } else if (sameRow) {
                        out.push_back(' ');
                    } else {
                        f.EndLine();
                        f.Blanks(variablesColumn + 2);
                    }
                    put(out, v);
                    first = false;
                }
            }
        }
        f.EndLine();
    }

private:
    // The widths are those of the text message() writes, including the closing blank: 10 + 1 for
    // the number, 2 + 1 for the bus, 8 + 1 for a hexadecimal identifier. The order must be the
    // order in which message() appends the fields.
    std::vector<TField> fields() const
    {
        std::vector<TField> all;
        auto add = [&](uint32_t bit, const char *caption, int width) {
            if (m_mask & bit)
                all.push_back({bit, QString::fromLatin1(caption), width});
        };
        add(osfNumber, "   Message number", 11);
        if (m_mask & osfTime) {
            static const char *const kCaptions[] = {"   Time offset [ms]", "   Time offset [s]", "   Time", "   Time",
                                                    "   Time difference [ms]", "   Time difference [s]"};
            const int width = m_time == etfAbsoluteFormatted || m_time == etfAbsoluteRaw ? 17 : 12;
            all.push_back({osfTime, QString::fromLatin1(kCaptions[std::min<int>(m_time, 5)]), width});
        }
        add(osfBus, " Bus", 3);
        add(osfType, "  Type ", 7);
        if (m_layout == osHex) {
            add(osfIdOrSymbol, "   Message ID (hex)", 9);
            add(osfLengthOrMux, " Length of message", 5);
            add(osfDataOrVariables, " Message data (hex)", 0);
        } else {
            const bool both = m_layout == osHexSymbolic;
            add(osfIdOrSymbol, both ? "     Symbol/ID" : "     Symbol", 21);
            add(osfLengthOrMux, both ? " Multiplexer/" : " Multiplexer", 13);
            add(osfDataOrVariables, both ? " | Variable/Data" : " Variable/Data", 0);
        }
        return all;
    }

    static void put(std::string &out, const QString &text) { AppendUtf8(out, text); }

    // An entry older than the trace start, or than the previous one, shows 0, as the unsigned
    // subtraction would wrap.
    QString timeText(const TLogEntry &e, const TLogEntry *previous) const
    {
        const uint64_t start = m_job.buffer->StartTime();
        uint64_t v = e.Time() >= start ? e.Time() - start : 0;
        const bool differential = m_time == etfDifferentialMilliseconds || m_time == etfDifferentialSeconds;
        if (differential && previous)
            v = e.Time() >= previous->Time() ? e.Time() - previous->Time() : 0;
        switch (m_time) {
        case etfRelativeMilliseconds:
        case etfDifferentialMilliseconds:
            // One decimal, cut and not rounded: 1234567 microseconds become 1234.5, right-aligned
            // in 11 characters plus a blank.
            return QString::number(v / 1000).rightJustified(9) + m_decimal + QString::number((v % 1000) / 100) +
                   QLatin1Char(' ');
        case etfRelativeSeconds:
        case etfDifferentialSeconds:
            return FormatExportTime(m_time, v, m_decimal, 0, QString()).rightJustified(11) + QLatin1Char(' ');
        case etfAbsoluteRaw: {
            QString g = QString::asprintf("%g", m_job.buffer->StartDateTime() + double(v) / 86400000000.0);
            g.replace(QLatin1Char('.'), m_decimal);
            return g.leftJustified(16) + QLatin1Char(' ');
        }
        default:
            return FormatExportTime(m_time, v, m_decimal, m_job.buffer->StartDateTime(), m_host.timeFormat)
                       .leftJustified(16) +
                   QLatin1Char(' ');
        }
    }

    QString typeText(const TLogEntry &e) const
    {
        const TMsgBuff &m = *e.MsgBuff();
        if (m.IsStatus())
            return QStringLiteral("Warng  ");
        if (m.IsErrorFrame())
            return QStringLiteral("Error  ");
        if (m.IsErrorCounter())
            return m_layout == osHex ? QStringLiteral("ErrCnt ") : QStringLiteral("Err.Cnt");
        return QString::fromLatin1(e.IsReceived() ? "Rx     " : "Tx     ");
    }

    static QString idText(const TMsgBuff &m, bool symbolic)
    {
        const QString hex = QString::number(m.ID(), 16).toUpper().rightJustified(m.IsExtended() ? 8 : 3, QLatin1Char('0'));
        if (!symbolic)
            return (hex + QLatin1Char(' ')).leftJustified(9);
        return (hex + QLatin1Char('h')).leftJustified(21);
    }

    QString dataText(const TLogEntry &e) const
    {
        const TMsgBuff &m = *e.MsgBuff();
        if (m.IsStatus()) {
            const uint32_t status = (uint32_t(m.GetData8(0)) << 24) | (uint32_t(m.GetData8(1)) << 16) |
                                    (uint32_t(m.GetData8(2)) << 8) | uint32_t(m.GetData8(3));
            return m_host.canErrorText ? m_host.canErrorText(e.Bus(), status) : m.StatusText().trimmed();
        }
        if (m.IsErrorFrame())
            return m.ErrorFrameTextUnlocalized();
        if (m.IsErrorCounter())
            return m.ErrorCounterText();
        if (m.IsRTR())
            return QStringLiteral("Remote Request");
        QString hex;
        const uint8_t *d = m.GetDataPointer();
        for (int i = 0; i < m.DataLength(); ++i)
            hex += (i ? QStringLiteral(" ") : QString()) + QStringLiteral("%1").arg(d[i], 2, 16, QLatin1Char('0')).toUpper();
        return hex;
    }

    const TTraceExportJob &m_job;
    const TTraceExportHost &m_host;
    TOldStyleLayout m_layout;
    uint32_t m_mask;
    TExportTimeFormat m_time;
    QChar m_decimal;
};

} // namespace

TTraceExportResult ExportOldStyle(const TTraceExportJob &job, TOldStyleLayout layout, uint32_t mask)
{
    TTraceExportResult r;
    // Drops the bits a layout does not use; the three symbolic options mean nothing in osHex. A
    // mask holding nothing else becomes 0 there and no file is opened.
    mask &= layout == osHex ? 0x7Fu : 0x3FFu;
    if (!job.buffer || !job.settings || job.buffer->IsEmpty() || mask == 0)
        return r;
    static const TTraceExportHost kNoHost;
    TTraceExportJob j = job;
    if (!j.host)
        j.host = &kNoHost;
    TOldStyleWriter writer(j, layout, mask);
    TExportFile f;
    if (!f.Open(j.fileName, r.error)) {
        r.ok = false;
        return r;
    }
    if (j.settings->Header())
        writer.header(f);
    const uint64_t n = j.buffer->Count();
    TLogEntry e, previous;
    bool hasPrevious = false;
    TTraceExportSymbol symbol;
    if (j.progress)
        j.progress->store(0, std::memory_order_relaxed);
    for (uint64_t i = 0; i < n && !f.Failed(); ++i) {
        // A stop leaves the loop but not the export: the lines so far are still committed, with
        // stopped set in the result.
        if (j.stop && j.stop->load(std::memory_order_relaxed)) {
            r.stopped = true;
            break;
        }
        bool hasSymbol = false;
        symbol = {};
        if (j.buffer->GetEntry(i, e) && writer.exports(e, symbol, hasSymbol)) {
            ++r.lines;
            // Numbers are positions in the buffer, counted from 1, so entries left out leave gaps.
            writer.message(f, i + 1, e, hasPrevious ? &previous : nullptr, symbol, hasSymbol);
        }
        // Differential times measure from the entry before in the buffer, exported or not.
        if (e.IsValid() && e.HasTimestamp()) {
            // Updated after the line is written; earlier, an entry would be measured against
            // itself and show 0.
            previous = e;
            hasPrevious = true;
        }
        if (j.progress)
            j.progress->store(int((i + 1) * 100 / n), std::memory_order_relaxed);
    }
    if (!f.Commit(r.error)) {
        r.ok = false;
        return r;
    }
    r.written = true;
    return r;
}
