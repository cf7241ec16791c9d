/*
 * Writes the rows of a transmit or receive list to a file, either as text with aligned columns or
 * as CSV. Both kinds end in run, reached through the dialog in Export or directly through
 * ExportMessagesText and ExportMessagesCSV. There fill copies the settings into one TParams that
 * the other helpers read, and for text it measures the column widths first, because header,
 * padding and indent depend on them. The output goes into a TExportFile that is committed at the
 * end or cancelled after a failure. Transmit and receive lists keep separate recent files, and
 * RegisterWithTransmitWindows connects the export to the windows.
 */
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/connections/ui/XmtWindow.h"
#include "veltrix/connections/export/MsgListExport.h"

#include "veltrix/connections/export/MsgListExportSettings.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/J1939Helpers.h"
#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/RcvMsg.h"
#include "veltrix/connections/XmtMsg.h"
#include "veltrix/trace/ExportFile.h"


#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace MsgListExport {
namespace {

// The leading semicolon comes on top of these, so a rule in the file header is 79 characters long.
constexpr int kDashes = 78;

// The working state of one export.
struct TParams {
    // Not owned; the list must outlive the export. fill sets it before anything reads it.
    const TMsgList *list = nullptr;
    bool receive = false;
    bool csv = false;
    QString fileName;
    std::vector<TMsgListColumnType> columns;
    // Indexed by column type, not by position in columns. Stays zero for CSV, which has no
    // padding.
    std::array<int, ctColumnTypeCount> widths{};
    TExportTimeFormat timeFormat = etfAbsoluteFormatted;
    QChar decimal = u'.';
    QChar separator = u',';
    // Indexed by frame type. An entry that fill does not set stays false, and writeRows skips rows
    // of that type.
    bool frames[ftEvent + 1] = {};
    bool headings = true;
    bool outputVariables = false;
    TExportVariablesAlignment alignment = vaInlineBehindData;
    bool markedVariables = false;
    bool qualifiedNames = false;
    QString variablesIndent;
};

// Turns microseconds into milliseconds with one decimal, so 12345 becomes 12.3. QString::number
// writes a point whatever the locale, which is why the chosen decimal character can be put in
// afterwards.
QString oneDecimal(uint64_t micros, QChar decimal)
{
    QString s = QString::number(double(micros) / 1000.0, 'f', 1);
    s.replace(u'.', decimal);
    return s;
}

QString cycleText(const TBaseMessage &r, const TParams &p)
{
    return r.EventCycleTime() == 0 ? QString() : oneDecimal(r.EventCycleTime(), p.decimal);
}

// A cycle time needs two events to lie between, so a row with one event stays blank, as does a
// negative minimum.
QString minCycleText(const TBaseMessage &r, const TParams &p)
{
    const auto *rcv = dynamic_cast<const TRcvMsg *>(&r);
    if (!rcv || r.EventCount() <= 1 || rcv->MinCycleTime() < 0)
        return {};
    return oneDecimal(uint64_t(rcv->MinCycleTime()), p.decimal);
}

QString maxCycleText(const TBaseMessage &r, const TParams &p)
{
    const auto *rcv = dynamic_cast<const TRcvMsg *>(&r);
    if (!rcv || r.EventCount() < 2)
        return {};
    return oneDecimal(rcv->MaxCycleTime(), p.decimal);
}

// Gives text for the two absolute formats; with any other time format the cell stays blank, as it
// does for a row without an event.
QString lastEventText(const TBaseMessage &r, const TParams &p)
{
    if (r.LastEvent() == 0)
        return {};
    if (p.timeFormat == etfAbsoluteFormatted)
        return ConnectionsHost().FormatMicros(r.LastEvent());
    if (p.timeFormat == etfAbsoluteRaw) {
        QString s = QString::number(ConnectionsHost().MicrosToOleDate(r.LastEvent()), 'g', 15);
        s.replace(u'.', p.decimal);
        return s;
    }
    return {};
}

// Null when there is no TConnections instance; callers then leave the cell blank.
TConnection *connectionOf(int bus)
{
    TConnections *c = TConnections::Instance();
    return c ? c->FindBus(bus) : nullptr;
}

IConnectionSymbols *symbolsOf(const TBaseMessage &r)
{
    return r.Connection() ? r.Connection()->Symbols() : nullptr;
}

// The symbol cell: the multiplexer's qualified name when asked for, else the row's symbol text.
QString symbolText(const TBaseMessage &r, bool qualified)
{
    if (!qualified)
        return r.SymbolText();
    // A row without multiplexer or connection symbols gets an empty text here, with no fall back
    // to the plain symbol text.
    IConnectionSymbols *s = r.Multiplexer() ? symbolsOf(r) : nullptr;
    return s ? s->QualifiedName(r.Multiplexer()) : QString();
}

// The value texts of a decoded row's variables; none without symbol and multiplexer.
QStringList variableTexts(const TParams &p, const TBaseMessage &r, bool aligned)
{
    // Both pointers are checked before the connection's symbols are asked, so an undecoded row
    // yields an empty list and no variable lines.
    IConnectionSymbols *s = r.Symbol() && r.Multiplexer() ? symbolsOf(r) : nullptr;
    return s ? s->VariableValueTexts(r.Multiplexer(), r.MsgBuff(), p.markedVariables, aligned, p.qualifiedNames, p.decimal)
             : QStringList();
}

QString dataText(const TBaseMessage &r, const TParams &p)
{
    const TMsgBuff &m = r.MsgBuff();
    QString s;
    switch (m.FrameType()) {
    case ftStatus: {
        // The status code is stored with the highest byte first: data bytes 12 34 56 78 (hex) give
        // 0x12345678.
        const uint32_t code = uint32_t(m.GetData8(0)) << 24 | uint32_t(m.GetData8(1)) << 16 |
                              uint32_t(m.GetData8(2)) << 8 | m.GetData8(3);
        TConnections *c = TConnections::Instance();
        s = c ? c->GetCANErrorText(r.Bus(), code, false) : QString();
        break;
    }
    case ftError: s = m.ErrorFrameTextUnlocalized(); break;
    case ftErrorCounter: s = m.ErrorCounterText(); break;
    // Returns at once, so the comma replacement below applies to the status and error texts alone.
    case ftData: return m.GetHexDataAsString();
    default: return {};
    }
    // With a comma as separator the commas inside the text become semicolons, so they do not force
    // CsvField to put the cell in quotes.
    if (p.csv && p.separator == u',')
        s.replace(u',', u';');
    return s;
}

// Returns the unpadded, unquoted text of one cell; rowText adds padding or CSV quotes. A column
// that does not apply to the row or the kind of list gives an empty text, so the columns after it
// keep their place.
QString cell(const TParams &p, TMsgListColumnType t, const TBaseMessage &r, int index)
{
    const TMsgBuff &m = r.MsgBuff();
    const bool frame = m.IsDataFrame() || m.IsRTR();
    const bool j1939 = m.IsJ1939();
    const auto *x = dynamic_cast<const TXmtMsg *>(&r);
    switch (t) {
    case ctBus: return QString::number(r.Bus());
    case ctConnection:
        if (TConnection *c = connectionOf(r.Bus()))
            return c->Name();
        return {};
    case ctNetConnection:
        if (TConnection *c = connectionOf(r.Bus()))
            return c->NetConnection();
        return {};
    case ctHexID: return r.HexIDText();
    case ctDecID: return r.DecIDText();
    case ctType: return TTraceExportSettings::GetMessagesMsgTypeText(m);
    case ctDLC: return frame ? QString::number(m.DLC()) : QString();
    case ctLength: return frame ? QString::number(m.DataLength()) : QString();
    case ctSymbol: return frame && r.Multiplexer() ? symbolText(r, p.qualifiedNames) : QString();
    case ctData: return dataText(r, p);
    // Blank in a text export, where rowText and writeRows place the variables according to the
    // alignment setting.
    case ctVariables: return p.csv ? variableTexts(p, r, false).join(u' ') : QString();
    case ctCycleTime:
        if (p.receive)
            return dynamic_cast<const TRcvMsg *>(&r) ? cycleText(r, p) : QString();
        // Transmit rows show the set cycle time in whole milliseconds, while receive rows show the
        // measured one with a decimal.
        return x && x->CycleTime() > 0 ? QString::number(x->CycleTimeMillis()) : QString();
    case ctMinCycleTime: return p.receive ? minCycleText(r, p) : QString();
    case ctMaxCycleTime: return p.receive ? maxCycleText(r, p) : QString();
    case ctCount: return QString::number(r.EventCount());
    case ctTrigger: return !p.receive && x && r.EventCount() > 0 ? x->SendReasonTextUnlocalized() : QString();
    case ctCreator: return !p.receive && x ? x->Creator() : QString();
    case ctComment: return !p.receive && x ? x->Comment() : QString();
    case ctLastEvent: return lastEventText(r, p);
    case ctIndex: return QString::number(index);
    case ctPriority: return j1939 ? QString::number(J1939Helpers::MsgBuffGetPriority(m)) : QString();
    case ctPGN: return j1939 ? QString::number(J1939Helpers::MsgBuffGetPGN(m)) : QString();
    case ctPGNHex:
        // Four is the least number of digits, not a limit: PGN 61444 gives F004, and a PGN above
        // FFFF gets a fifth digit.
        return j1939 ? QStringLiteral("%1").arg(J1939Helpers::MsgBuffGetPGN(m), 4, 16, QLatin1Char('0')).toUpper()
                     : QString();
    case ctSource: return j1939 ? QString::number(J1939Helpers::MsgBuffGetSourceAddress(m)) : QString();
    case ctSourceHex:
        return j1939 ? QStringLiteral("%1").arg(J1939Helpers::MsgBuffGetSourceAddress(m), 2, 16, QLatin1Char('0')).toUpper()
                     : QString();
    case ctDestination: return j1939 ? QString::number(J1939Helpers::MsgBuffGetDestinationAddress(m)) : QString();
    case ctDestinationHex:
        return j1939 ? QStringLiteral("%1")
                           .arg(J1939Helpers::MsgBuffGetDestinationAddress(m), 2, 16, QLatin1Char('0'))
                           .toUpper()
                     : QString();
    default: return {};
    }
}

// Zero counts as one digit, so a width from here is at least 1.
int digits(uint64_t v) { return int(QString::number(v).size()); }

// The longest text of a column over the rows in display order, at least 1.
template <typename F>
int longest(const TMsgList &list, F text)
{
    int w = 1;
    for (int i = 0; i < list.RowCount(); ++i)
        w = std::max(w, int(text(*list.Row(i)).size()));
    return w;
}

// Takes the getter as a member pointer so that name and net connection share the loop. It measures
// every connection of the program, whether or not the list has rows on its bus.
int connectionTextWidth(const QString &(TConnection::*field)() const)
{
    int w = 0;
    if (TConnections *c = TConnections::Instance())
        for (TConnection *con : c->Items())
            w = std::max(w, int((con->*field)().size()));
    return std::max(w, 1);
}

int columnWidth(const TParams &p, TMsgListColumnType t)
{
    const TMsgList &l = *p.list;
    // The largest value over the transmit rows; rows of another type are passed over, and 0 comes
    // back when there are none.
    auto xmtRows = [&](auto value) {
        uint64_t v = 0;
        for (int i = 0; i < l.RowCount(); ++i)
            if (const auto *x = dynamic_cast<const TXmtMsg *>(l.Row(i)))
                v = std::max<uint64_t>(v, value(*x));
        return v;
    };
    switch (t) {
    case ctBus: case ctSourceHex: case ctDestinationHex: return 2;
    case ctSource: case ctDestination: return 3;
    case ctConnection: return connectionTextWidth(&TConnection::Name);
    case ctNetConnection: return connectionTextWidth(&TConnection::NetConnection);
    case ctHexID: return longest(l, [](const TBaseMessage &r) { return r.HexIDText(); });
    case ctDecID: return longest(l, [](const TBaseMessage &r) { return r.DecIDText(); });
    case ctType:
        return longest(l, [](const TBaseMessage &r) { return TTraceExportSettings::GetMessagesMsgTypeText(r.MsgBuff()); });
    // Both columns take the digits of the longest data length: 8 bytes give width 1, 64 bytes give
    // width 2.
    case ctDLC: case ctLength: {
        uint64_t n = 0;
        for (int i = 0; i < l.RowCount(); ++i)
            n = std::max<uint64_t>(n, l.Row(i)->MsgBuff().DataLength());
        return digits(n);
    }
    case ctSymbol:
        if (p.qualifiedNames)
            return longest(l, [](const TBaseMessage &r) { return r.Multiplexer() ? symbolText(r, true) : QString(); });
        return longest(l, [](const TBaseMessage &r) { return r.SymbolText(); });
    // A fixed width, not measured from the rows. Longer data overruns it and moves the rest of its
    // line to the right.
    case ctData: return 23;
    case ctCycleTime:
        if (p.receive)
            return longest(l, [&](const TBaseMessage &r) { return cycleText(r, p); });
        if (uint64_t ms = xmtRows([](const TXmtMsg &x) { return x.CycleTimeMillis(); }))
            return digits(ms);
        return 1;
    case ctMinCycleTime: return longest(l, [&](const TBaseMessage &r) { return minCycleText(r, p); });
    case ctMaxCycleTime: return longest(l, [&](const TBaseMessage &r) { return maxCycleText(r, p); });
    case ctCount: {
        uint64_t n = 0;
        for (int i = 0; i < l.RowCount(); ++i)
            n = std::max<uint64_t>(n, l.Row(i)->EventCount());
        return digits(n);
    }
    case ctTrigger:
        return longest(l, [](const TBaseMessage &r) {
            const auto *x = dynamic_cast<const TXmtMsg *>(&r);
            return x && r.EventCount() > 0 ? x->SendReasonText() : QString();
        });
    case ctCreator:
        return longest(l, [](const TBaseMessage &r) {
            const auto *x = dynamic_cast<const TXmtMsg *>(&r);
            return x ? x->Creator() : QString();
        });
    case ctComment:
        return longest(l, [](const TBaseMessage &r) {
            const auto *x = dynamic_cast<const TXmtMsg *>(&r);
            return x ? x->Comment() : QString();
        });
    case ctLastEvent: {
        bool any = false;
        for (int i = 0; i < l.RowCount() && !any; ++i)
            any = l.Row(i)->LastEvent() != 0;
        // Without any event the column holds blanks, so it shrinks to the minimum.
        if (!any)
            return 1;
        // A sample time is formatted to learn the length, which assumes that the host's formatted
        // times are equally long.
        if (p.timeFormat == etfAbsoluteFormatted)
            return std::max(1, int(ConnectionsHost().FormatMicros(1).size()));
        // A raw date has 15 significant digits plus the decimal character, hence 16. The
        // comparison depends on the order of the enum: formats behind etfDifferentialSeconds get
        // width 1.
        return p.timeFormat == etfAbsoluteRaw ? 16 : p.timeFormat > etfDifferentialSeconds ? 1 : 11;
    }
    case ctIndex: return digits(uint64_t(l.Count()));
    case ctPGN: case ctPGNHex:
        // Measures what cell itself returns, so decimal and hex PGN share the code. The index 0
        // has no effect on these columns.
        return longest(l, [&](const TBaseMessage &r) { return r.MsgBuff().IsJ1939() ? cell(p, t, r, 0) : QString(); });
    // Also covers ctVariables, whose cell is blank in a text export.
    default: return 1;
    }
}

// Separate variable lines start under the Data column when aligned to it.
QString variablesIndent(const TParams &p)
{
    if (p.alignment == vaSeparateRows)
        return QStringLiteral("  ");
    if (p.alignment != vaSeparateRowsDataAligned)
        return {};
    // Adds up the columns in front of Data, each with its one blank. Widths 2 and 4 before Data
    // give (2 + 1) + (4 + 1) = 8 spaces. Without a Data column the indent falls back to two
    // spaces.
    int before = 0;
    for (TMsgListColumnType t : p.columns) {
        if (t == ctData)
            return QString(before, u' ');
        before += p.widths[size_t(t)] + 1;
    }
    return QStringLiteral("  ");
}

// Returns false when the settings have no columns for this kind of export. The order matters:
// columnWidth reads the time format, decimal character and name option, and variablesIndent reads
// the finished widths.
bool fill(TParams &p, const TMsgList &list, const IExportSettings &s, const QString &fileName, bool csv)
{
    p.list = &list;
    // The type of the list decides this, not the caller, so cells and widths agree on which
    // columns apply.
    p.receive = dynamic_cast<const TRcvMessages *>(&list) != nullptr;
    p.csv = csv;
    p.fileName = fileName;
    p.timeFormat = s.TimeFormat();
    const QChar localeDecimal = QLocale().decimalPoint().isEmpty() ? u'.' : QLocale().decimalPoint().at(0);
    p.decimal = GetExportDecimalSeparator(s, localeDecimal);
    p.separator = GetExportColumnSeparator(s, localeDecimal);
    // A comma cannot serve as both: 12,3 would look like two fields, so the decimal character
    // gives way and the value becomes 12.3.
    if (p.separator == u',' && p.decimal == u',')
        p.decimal = u'.';
    p.frames[ftData] = s.DataFrames();
    p.frames[ftRTR] = s.RTRFrames();
    p.frames[ftError] = s.ErrorFrames();
    p.frames[ftErrorCounter] = s.ErrorCounters();
    p.frames[ftStatus] = s.StatusChanges();
    p.headings = s.ColumnHeadings();
    p.outputVariables = s.OutputVariables();
    p.alignment = s.VariablesAlignment();
    p.markedVariables = s.MarkedVariables();
    p.qualifiedNames = s.QualifiedNames();
    const TMsgListColumns *set = s.Columns(csv ? emMessagesCSV : emMessagesText);
    if (!set)
        return false;
    for (int i = 0; i < set->Count(); ++i)
        p.columns.push_back(set->ColumnIndexToColumnType(i));
    if (p.columns.empty())
        return false;
    if (!csv) {
        for (TMsgListColumnType t : p.columns)
            p.widths[size_t(t)] = columnWidth(p, t);
        int &first = p.widths[size_t(p.columns.front())];
        // The first column shares its space with the semicolon that starts a header line. Its mark
        // stands at the second character, so the column needs two.
        first = std::max(first, 2);
    }
    p.variablesIndent = variablesIndent(p);
    return true;
}

void line(TExportFile &f, const QString &text)
{
    AppendUtf8(f.Buffer(), text);
    f.EndLine();
}

void writeFileHeader(const TParams &p, TExportFile &f)
{
    line(f, QStringLiteral("; ") + p.fileName);
    const QString dashes = QLatin1Char(';') + QString(kDashes, u'-');
    TConnections *all = TConnections::Instance();
    // Lists the program's connections, not just those used by the rows; with none, a single rule
    // is written.
    if (all && all->Count() > 0) {
        line(f, dashes);
        // The starting values are the lengths of the captions Connection and Net Connection, so
        // the captions fit even when the names are shorter.
        int n = 10, m = 14;
        for (TConnection *c : all->Items()) {
            n = std::max(n, int(c->Name().size()));
            m = std::max(m, int(c->NetConnection().size()));
        }
        auto row = [&](const QString &bus, const QString &name, const QString &net, const QString &protocol,
                       const QString &rate) {
            line(f, QStringLiteral("; ") + bus.leftJustified(3) + QStringLiteral("  ") + name.leftJustified(n) +
                        QStringLiteral("  ") + net.leftJustified(m) + QStringLiteral("  ") + protocol.leftJustified(8) +
                        QStringLiteral("  ") + rate);
        };
        row(QStringLiteral("Bus"), QStringLiteral("Connection"), QStringLiteral("Net Connection"),
            QStringLiteral("Protocol"), QStringLiteral("Bit rate"));
        for (TConnection *c : all->Items())
            row(QString::number(c->Bus()), c->Name(), c->NetConnection(), c->ProtocolName(), c->BitRate());
    }
    line(f, dashes);
}

// Each caption stands above the "|" mark of its column; a caption that runs
// into the next mark starts a new header line.
void writeColumnHeader(const TParams &p, TExportFile &f)
{
    // l1 is the caption line being built, l2 the marks so far and l3 the rule below them. l2 and
    // l3 grow by width + 1 per column, the same step as the cells in rowText.
    QString l1 = QStringLiteral(" "), l2, l3;
    for (size_t i = 0; i < p.columns.size(); ++i) {
        const int w = p.widths[size_t(p.columns[i])];
        l1 += ColumnTypeCaption(p.columns[i]);
        // Set again for every column because l1 may have been restarted from l2, which begins with
        // a blank.
        l1[0] = u';';
        if (w < 2) {
            l2 += QStringLiteral("| ");
            l3 += QStringLiteral("+ ");
        } else {
            l2 += (i == 0 ? QStringLiteral(" |") : QStringLiteral("| ")) + QString(w - 1, u' ');
            l3 += (i == 0 ? QStringLiteral("-+") : QStringLiteral("+-")) + QString(w - 2, u'-') + u' ';
        }
        // With a first width of 2, l2 is 3 long; a caption of three letters makes l1 4 long, so it
        // is written at once. The next line starts as a copy of l2, which carries the earlier
        // marks down and puts the next caption at its own mark.
        if (l1.size() >= l2.size() || i + 1 == p.columns.size()) {
            line(f, l1);
            l1 = l2;
        } else {
            l1 = l1.leftJustified(l2.size());
        }
    }
    // Needs at least one column, which fill guarantees. The first width of 2 or more means a dash
    // is replaced here, not the plus sign.
    l3[0] = u';';
    line(f, l3);
}

QString rowText(const TParams &p, const TBaseMessage &r, int index)
{
    QString out;
    const bool inlineValues = !p.csv && p.outputVariables &&
                         (p.alignment == vaInlineBehindData || p.alignment == vaInlineEndOfLine);
    const QString values = inlineValues ? variableTexts(p, r, false).join(u' ') : QString();
    for (size_t i = 0; i < p.columns.size(); ++i) {
        QString c = cell(p, p.columns[i], r, index);
        // The values become part of the Data cell, so without a Data column this alignment shows
        // none. The blank behind them keeps the next cell apart when the text outgrows the width
        // and gets no padding.
        if (p.columns[i] == ctData && inlineValues && p.alignment == vaInlineBehindData && !values.isEmpty())
            c += u' ' + values + u' ';
        if (p.csv) {
            if (i > 0)
                out += p.separator;
            out += CsvField(c, p.separator);
        } else {
            out += c;
            // One blank more than the width separates the columns: a text of 3 in a width of 5
            // gets 3 blanks. A longer text is not cut.
            const int pad = p.widths[size_t(p.columns[i])] + 1 - int(c.size());
            if (pad > 0)
                out += QString(pad, u' ');
        }
    }
    if (inlineValues && p.alignment == vaInlineEndOfLine)
        out += u' ' + values;
    return out;
}

// A row is written when its frame type is selected and its line is not blank.
void writeRows(const TParams &p, TExportFile &f)
{
    int index = 0;
    p.list->ForEachStored([&](TBaseMessage *r) {
        const TFrameType type = r->MsgBuff().FrameType();
        // The range test must come first, because the type is the index into frames.
        if (type > ftEvent || !p.frames[type])
            return;
        // The number is passed on trial and index advances after the blank test, so skipped rows
        // leave no gaps in the Index column.
        const QString text = rowText(p, *r, index + 1);
        // In CSV a visible separator such as a comma already makes the line count as not blank.
        if (text.trimmed().isEmpty())
            return;
        ++index;
        line(f, text);
        // Takes in vaSeparateRows and the alignments behind it in the enum, so the order of the
        // enum matters here.
        if (!p.csv && p.outputVariables && p.alignment >= vaSeparateRows)
            for (const QString &v : variableTexts(p, *r, true))
                line(f, p.variablesIndent + v);
    });
}

// An empty list or missing columns return false before the file is opened, without an error text
// or message. Failures of the file itself go to the settings, the debug log and, if wanted, the
// user.
bool run(const TMsgList &list, IExportSettings &settings, const QString &fileName, bool showErrors, bool csv)
{
    if (list.RowCount() == 0)
        return false;
    TParams p;
    if (!fill(p, list, settings, fileName, csv))
        return false;
    TExportFile f;
    QString error;
    bool ok = f.Open(fileName, error);
    if (ok) {
        // The headings setting governs CSV, while a text export follows the separate Header
        // setting.
        if (csv && p.headings) {
            QStringList h;
            for (TMsgListColumnType t : p.columns)
                h << CsvField(t == ctLastEvent ? TTraceExportSettings::GetCSVTimeRowCaption(p.timeFormat)
                                               : ColumnTypeCaption(t),
                              p.separator);
            line(f, h.join(p.separator));
        } else if (!csv && settings.Header()) {
            writeFileHeader(p, f);
            writeColumnHeader(p, f);
        }
        writeRows(p, f);
        // Commit is tried after the writes succeeded; otherwise Cancel drops the output.
        ok = !f.Failed() && f.Commit(error);
        if (!ok)
            f.Cancel();
    }
    if (ok)
        return true;
    settings.SetLastErrorText(error);
    IConnectionsHost &host = ConnectionsHost();
    if (host.DebugLogEnabled())
        host.DebugOut(csv ? QStringLiteral("MsgListExportHelper.ExportMessagesCSV")
                          : QStringLiteral("MsgListExportHelper.ExportMessagesText"),
                      error);
    if (showErrors)
        host.ShowError(error);
    return false;
}

} // namespace

// Quotes a field when it holds the separator, a quote or a line break. Inner quotes are doubled
// before the outer ones are added, so a"b becomes "a""b".
QString CsvField(const QString &text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool ExportMessagesText(const TMsgList &list, IExportSettings &settings, const QString &fileName, bool showErrors)
{
    return run(list, settings, fileName, showErrors, false);
}

bool ExportMessagesCSV(const TMsgList &list, IExportSettings &settings, const QString &fileName, bool showErrors)
{
    return run(list, settings, fileName, showErrors, true);
}

bool Export(const TMsgList &list, QString &fileName, const QStringList &recentFiles, bool *confirmed)
{
    IConnectionsHost &host = ConnectionsHost();
    TMsgListExportSettings settings(list, host.HasApplication());
    const bool ok = settings.ShowExportDialog(fileName, recentFiles);
    // Set before the early return, so a caller can tell a cancelled dialog from a failed export.
    // The pointer may be null.
    if (confirmed)
        *confirmed = ok;
    if (!ok)
        return false;
    // The expanded path stays local; fileName keeps its variables, and that form goes into the
    // recent list.
    const QString file = host.ExpandPathVariables(fileName);
    return settings.ExportMode() == emMessagesCSV ? ExportMessagesCSV(list, settings, file, true)
                                                  : ExportMessagesText(list, settings, file, true);
}

namespace {

// The name an export proposes: the given one, else the list's most recent export, else
// `fallback` in the project folder; without a project file the desktop stands for it.
QString exportName(const QString &proposedName, const QStringList &recent, const char *fallback)
{
    QString name = proposedName;
    // value(0) gives an empty string for an empty list, which leads on to the fallback name.
    if (name.isEmpty())
        name = recent.value(0);
    if (name.isEmpty())
        name = QStringLiteral("$(PrjDir)/") + QLatin1String(fallback);
    // Applies to given and recent names as well, since $(PrjDir) has no folder to stand for until
    // the project has a file.
    if (!ConnectionsHost().ProjectHasFile())
        name.replace(QStringLiteral("$(PrjDir)"), QStringLiteral("$(Desktop)"));
    return name;
}

} // namespace

QString TransmitExportName(const QString &proposedName)
{
    return exportName(proposedName, ConnectionsHost().RecentTransmitExports(), "XmtMsgs.txt");
}

QString ReceiveExportName(const QString &proposedName)
{
    return exportName(proposedName, ConnectionsHost().RecentReceiveExports(), "RcvMsgs.txt");
}

bool ExportTransmitList(const TMsgList &list, const QString &proposedName)
{
    IConnectionsHost &host = ConnectionsHost();
    QString name = TransmitExportName(proposedName);
    bool chosen = false;
    const bool ok = Export(list, name, host.RecentTransmitExports(), &chosen);
    // Depends on the dialog, not on the result: a confirmed name is remembered even if writing
    // failed.
    if (chosen)
        host.AddRecentTransmitExport(name);
    return ok;
}

bool ExportReceiveList(const TMsgList &list, const QString &proposedName)
{
    IConnectionsHost &host = ConnectionsHost();
    QString name = ReceiveExportName(proposedName);
    bool chosen = false;
    const bool ok = Export(list, name, host.RecentReceiveExports(), &chosen);
    if (chosen)
        host.AddRecentReceiveExport(name);
    return ok;
}

// The callbacks drop the result because Export already has errors shown to the user.
void RegisterWithTransmitWindows()
{
    TXmtWindow::SetExport([](TXmtMessages &list, const QString &proposedName, QWidget *) {
        ExportTransmitList(list, proposedName);
    });
    TRcvXmtWindow::SetExport([](TMsgList &list, bool received) {
        // The flag picks the proposed name and the recent files; the contents follow from the type
        // of the list in fill.
        if (received)
            ExportReceiveList(list, QString());
        else
            ExportTransmitList(list, QString());
    });
}

} // namespace MsgListExport
