/*
 * Lays a chart's points out as CSV rows and saves them. ExportCSV picks the separators, builds the
 * header line, lets that line decide the encoding of the whole file, appends the rows to the same
 * byte array through TRowWriter and writes the result in one go. Two row layouts share the number
 * and null helpers: one pairs X and Y by point index, the other merges the channels by time.
 * Header and rows must agree on the field count, which is 2 * n or n + 1 for n channels.
 */
#include "addins/plot/model/PlotCsvExport.h"

#include "addins/plot/model/PlotNumber.h"
#include "addins/plot/model/PlotTexts.h"
#include "common/CodePage.h"
#include "common/FileWrite.h"
#include "common/SaveFile.h"


#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace PlotCsvExport {

namespace {

bool needsQuotes(const QString &text, QChar separator)
{
    for (const QChar c : text)
        if (c == separator || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

// The header line as text; the rows are ASCII and are laid out as bytes.
QString headerLine(const TPlotChart &chart, const TSeparators &s, bool common)
{
    QString line;
    int index = 0;
    if (common)
        AddCSVField(line, index++, QLatin1Char(s.Column), QStringLiteral("Time"));
    for (int c = 0; c < chart.ChannelCount(); ++c) {
        const QString name = ColumnName(chart, *chart.Channel(c));
        if (!common)
            AddCSVField(line, index++, QLatin1Char(s.Column), name + QStringLiteral("(X)"));
        // The suffix is joined on before quoting, so it lands inside the quotes: a title a,b in
        // comma columns gives "a,b(Y)".
        AddCSVField(line, index++, QLatin1Char(s.Column), name + QStringLiteral("(Y)"));
    }
    return line + QStringLiteral("\r\n");
}

// A real as a field: a decimal comma in comma columns needs quotes.
char *putReal(char *p, double v, const TSeparators &s)
{
    char buf[PlotNumber::MaxRealChars];
    const int n = PlotNumber::FormatReal(v, buf, s.Decimal);
    // With a comma in both roles 1.5 is written as "1,5" with the quotes, while a value whose text
    // holds no comma stays bare.
    const bool quote = s.Decimal == s.Column && std::memchr(buf, s.Column, size_t(n));
    if (quote)
        *p++ = '"';
    std::memcpy(p, buf, size_t(n));
    p += n;
    if (quote)
        *p++ = '"';
    return p;
}

// Writes point i as Null or as its Y. nextNull is the caller's place in the store's list of null
// indices and only moves forward, so each channel must be written with rising i; the nulls are
// then walked once per export. Null indices are absolute: with Start() at 100 and a null at 103, i
// = 3 gives Null.
char *putY(char *p, const TPlotPointStore &store, uint64_t i, size_t &nextNull, const TSeparators &s)
{
    const uint64_t nulls = store.NullCount();
    while (nextNull < nulls && store.NullIndex(nextNull) < store.Start() + i)
        ++nextNull;
    if (nextNull < nulls && store.NullIndex(nextNull) == store.Start() + i) {
        std::memcpy(p, "Null", 4);
        return p + 4;
    }
    return putReal(p, store.Y(i), s);
}

// Appends rows through a raw pointer: Begin, write the fields, then End with the pointer reached.
// Out is kept larger than the finished text, which ends at Used, and only the destructor cuts it
// back, so Out must not be read while the writer lives.
struct TRowWriter
{
    QByteArray &Out;
    qsizetype Used;
    // Upper bound of one row: per field the longest real, two quotes and a separator, plus CR LF
    // at the end.
    qsizetype RowRoom;
    TRowWriter(QByteArray &out, int fields, uint64_t rows)
        : Out(out), Used(out.size()), RowRoom(qsizetype(fields) * (PlotNumber::MaxRealChars + 3) + 2)
    {
        // Room for typical rows up front (pages that stay unused cost no memory).
        Out.reserve(Used + qsizetype(rows) * qsizetype(fields) * 24 + RowRoom);
    }
    char *Begin()
    {
        // Growing by half keeps the number of resizes low. A resize may move the buffer, so
        // pointers into earlier rows are dead after Begin.
        if (Out.size() - Used < RowRoom)
            Out.resize(std::max<qsizetype>(Used + RowRoom, Out.size() * 3 / 2 + RowRoom));
        return Out.data() + Used;
    }
    void End(char *p)
    {
        *p++ = '\r';
        *p++ = '\n';
        Used = p - Out.data();
    }
    ~TRowWriter() { Out.resize(Used); }
};

std::vector<size_t> firstNulls(const TPlotChart &chart)
{
    std::vector<size_t> next;
    for (int c = 0; c < chart.ChannelCount(); ++c) {
        const TPlotPointStore &s = chart.Channel(c)->Points();
        next.push_back(size_t(s.FirstNullFrom(s.Start())));
    }
    return next;
}

// The rows are ASCII and have the same bytes in both encodings, so the header alone decides which
// one the file gets.
QByteArray encodeHeader(const QString &header)
{
    bool ok = true;
    QByteArray out = CodePage::Encode(header, 1252, &ok);
    if (!ok)
        out = QByteArray("\xEF\xBB\xBF") + header.toUtf8();
    return out;
}

void perChannelRows(const TPlotChart &chart, const TSeparators &s, QByteArray &out)
{
    const int n = chart.ChannelCount();
    uint64_t rows = 0;
    for (int c = 0; c < n; ++c)
        rows = std::max(rows, chart.Channel(c)->Points().Count());
    std::vector<size_t> nulls = firstNulls(chart);
    TRowWriter w(out, 2 * n, rows);
    for (uint64_t r = 0; r < rows; ++r) {
        char *p = w.Begin();
        // Starts empty in every row, because Begin may have moved the text it pointed to.
        const char *lastX = nullptr;
        double lastXValue = 0;
        qsizetype lastXLength = 0;
        for (int c = 0; c < n; ++c) {
            if (c > 0)
                *p++ = s.Column;
            const TPlotPointStore &store = chart.Channel(c)->Points();
            // A channel that has ended still fills its two cells: when the second of two channels
            // is out of points the row reads 1,2,, in comma columns.
            if (r >= store.Count()) {
                *p++ = s.Column;
                continue;
            }
            // Channels fed by one message share their times.
            const double x = store.X(r);
            // Compares bits, not values, so 0.0 and -0.0 are formatted separately. The copied text
            // includes any quotes putReal added.
            if (lastX && std::memcmp(&x, &lastXValue, sizeof x) == 0) {
                std::memcpy(p, lastX, size_t(lastXLength));
                lastX = p;
                p += lastXLength;
            } else {
                lastX = p;
                lastXValue = x;
                p = putReal(p, x, s);
                lastXLength = p - lastX;
            }
            *p++ = s.Column;
            p = putY(p, store, r, nulls[size_t(c)], s);
        }
        w.End(p);
    }
}

// Each round writes the smallest time at the heads of the channels and one point of each channel
// standing at it. Times 1, 2 in the first channel and 2, 3 in the second give rows for 1, 2 and 3,
// with an empty cell where a channel has no point. Two points of one channel at the same time take
// two rows.
void commonTimeRows(const TPlotChart &chart, const TSeparators &s, QByteArray &out)
{
    const int n = chart.ChannelCount();
    std::vector<uint64_t> next(size_t(n), 0);
    std::vector<size_t> nulls = firstNulls(chart);
    uint64_t most = 0;
    for (int c = 0; c < n; ++c)
        most = std::max(most, chart.Channel(c)->Points().Count());
    TRowWriter w(out, n + 1, most);
    // Every point is written: the merge runs until all channels have ended,
    // whatever the sign of their times.
    for (;;) {
        double t = std::numeric_limits<double>::infinity();
        bool any = false;
        for (int c = 0; c < n; ++c) {
            const TPlotPointStore &store = chart.Channel(c)->Points();
            if (next[size_t(c)] < store.Count()) {
                t = std::min(t, store.X(next[size_t(c)]));
                any = true;
            }
        }
        if (!any)
            break;
        char *p = putReal(w.Begin(), t, s);
        for (int c = 0; c < n; ++c) {
            *p++ = s.Column;
            const TPlotPointStore &store = chart.Channel(c)->Points();
            uint64_t &i = next[size_t(c)];
            // Written as "not greater" so that a NaN time is taken too. Each round therefore moves
            // at least one channel on, which the loop needs to end.
            if (i < store.Count() && !(store.X(i) > t)) {
                p = putY(p, store, i, nulls[size_t(c)], s);
                ++i;
            }
        }
        w.End(p);
    }
}

} // namespace

TSeparators ChooseSeparators(const TPlotCsvOptions &options, const TFormatSettings &locale)
{
    TSeparators s;
    // With both options automatic, a locale with a decimal comma gives comma and semicolon, any
    // other gives point and comma. Choosing a comma for both is possible; putReal then quotes.
    s.Decimal = options.DecimalSeparator == 1   ? '.'
                : options.DecimalSeparator == 2 ? ','
                                                : (locale.DecimalSeparator == u',' ? ',' : '.');
    s.Column = options.ColumnSeparator == 1 ? ',' : options.ColumnSeparator == 2 ? ';' : (s.Decimal == '.' ? ',' : ';');
    return s;
}

QString GetQualifiedSignalName(const TPlotChannel &channel)
{
    return channel.SignalName.isEmpty() ? channel.TitleText : channel.SignalName;
}

QString ColumnName(const TPlotChart &chart, const TPlotChannel &channel)
{
    return chart.CsvOptions.QualifiedSignalNames ? GetQualifiedSignalName(channel) : channel.TitleText;
}

void AddCSVField(QString &line, int index, QChar separator, const QString &text)
{
    if (index > 0)
        line += separator;
    if (!needsQuotes(text, separator)) {
        line += text;
        return;
    }
    line += u'"';
    // Works on a copy because replace changes the string in place; each quote inside the field is
    // doubled.
    line += QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\""));
    line += u'"';
}

QByteArray WriteCSVPerChannel(const TPlotChart &chart, const TSeparators &s)
{
    // UTF-8 without a byte-order mark, unlike the bytes ExportCSV writes.
    QByteArray out = headerLine(chart, s, false).toUtf8();
    perChannelRows(chart, s, out);
    return out;
}

QByteArray WriteCSVCommonTime(const TPlotChart &chart, const TSeparators &s)
{
    QByteArray out = headerLine(chart, s, true).toUtf8();
    commonTimeRows(chart, s, out);
    return out;
}

bool ExportCSV(const TPlotChart &chart, const QString &fileName, const TFormatSettings &locale, QString *error)
{
    const TSeparators s = ChooseSeparators(chart.CsvOptions, locale);
    const bool common = chart.CsvOptions.TimeColumn == 1;
    QByteArray bytes = encodeHeader(headerLine(chart, s, common));
    if (common)
        commonTimeRows(chart, s, bytes);
    else
        perChannelRows(chart, s, bytes);
    // Unbuffered, so that a write the system stops short (a full disk) is
    // seen here, with its reason, and not lost in the flush at commit.
    TSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !FileWrite::WriteAll(file, bytes)) {
        *error = ZentFormat(PlotComp_WriteErrorFmt, {fileName, file.errorString()});
        file.cancelWriting();
        return false;
    }
    // The target file is replaced only here, so a failure up to this point leaves an existing
    // export as it was.
    if (!file.commit()) {
        *error = ZentFormat(PlotComp_WriteErrorFmt, {fileName, file.errorString()});
        return false;
    }
    return true;
}

} // namespace PlotCsvExport
