/*
 * Runs the trace exporters on small hand-made traces and compares the files they write with
 * literal text. A fixed clock and times counted in microseconds from kStart make the output
 * repeatable. An export test usually fills a TTracer, adjusts TTraceExportSettings, adds a host
 * with callbacks where names are wanted, calls the exporter and splits the file into lines. Signal
 * exports also need a list of multiplexer cursors that already stand on their first occurrence;
 * the export moves them to the end. The settings tests need no trace, and one of them goes through
 * the registry.
 */
#include "veltrix/trace/ExportSettings.h"
#include "veltrix/trace/OldStyleExport.h"
#include "veltrix/trace/SignalExport.h"
#include "veltrix/trace/TraceDataExport.h"

#include "TraceTestSupport.h"

#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// A small trace: two data frames, a status change, an error frame, an event and a comment.
struct Trace {
    TTracer b;
    Trace()
    {
        b.SetClock(FixedClock());
        b.ClearBuffer();
        // Times are microseconds after the start, so 1500 appears as 1.500 in a column of
        // milliseconds.
        b.LogMsg(1, Frame(0x123, {0x11, 0x22}), true, kStart + 1500);
        b.LogMsg(2, Frame(0x18FEF100, {1, 2, 3, 4, 5, 6, 7, 8}), false, kStart + 12345678);
        // The last two data bytes are the error counters: 5 and 7 come out as "RxErr=5, TxErr=7"
        // in the expected lines.
        TMsgBuff err = Frame(2, {1, 3, 5, 7});
        err.m_MsgType = mtErrorFrame;
        b.LogMsg(1, err, true, kStart + 20000000);
        // The exports show status 0x10 as BUSOFF.
        b.LogStatus(1, 0x10, kStart + 21000000);
        b.LogEvent(1, QStringLiteral("Hardware plugged in"), kStart + 22000000);
        // The comment gets no time. None of the expected outputs contains it, so the trace has six
        // entries but gives at most five lines.
        TLogEntry c(ltComment);
        c.SetText(QStringLiteral("a comment"));
        b.LogEntry(c);
    }
};

// Splitting at CRLF leaves an empty last element when the file ends with a line break, so the
// sizes checked below are one higher than the number of lines. A failed export is reported with
// EXPECT, because ASSERT cannot be used in a function that returns a value.
QStringList exportLines(const TTraceExportResult &r, const QString &file)
{
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return QString::fromUtf8(ReadFile(file)).split(QStringLiteral("\r\n"));
}

TTraceExportHost twoConnections()
{
    TTraceExportHost h;
    h.connections = [] {
        return std::vector<TTraceExportConnection>{{1, "Engine", "Virtual Net 1", "CAN", "500 kBit/s", false},
                                                   {2, "Body", "Virtual Net 2", "CAN", "250 kBit/s", false}};
    };
    // In these formats "mm" is the month and "nn" the minutes, which gives 2025-12-09 12:00:00 for
    // the fixed start.
    h.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    h.timeFormat = QStringLiteral("hh:nn:ss");
    return h;
}

} // namespace

TEST(ExportSettings, SeparatorsFollowTheLocaleUnlessChosen)
{
    // An automatic column separator follows the decimal separator that was decided on, not the
    // locale: with locale ',' and dsPoint the decimals use '.' and the columns ','. An explicit
    // choice is returned unchanged, even when both become ','; the CSV export settles that clash
    // itself.
    struct Case {
        QChar locale;
        TExportDecimalSeparator ds;
        TCSVColumnSeparator cs;
        QChar decimal, column;
    } cases[] = {
        {u'.', dsAuto, csAuto, u'.', u','},      {u',', dsAuto, csAuto, u',', u';'},
        {u',', dsPoint, csAuto, u'.', u','},     {u'.', dsComma, csAuto, u',', u';'},
        {u',', dsAuto, csComma, u',', u','},     {u'.', dsPoint, csSemicolon, u'.', u';'},
    };
    for (const Case &c : cases) {
        TTraceExportSettings s;
        s.SetDecimalSeparator(c.ds);
        s.SetColumnSeparator(c.cs);
        EXPECT_EQ(GetExportDecimalSeparator(s, c.locale), c.decimal);
        EXPECT_EQ(GetExportColumnSeparator(s, c.locale), c.column);
    }
}

TEST(ExportSettings, MessageTypeTextsAndTimeCaptions)
{
    // The text depends on the length as well as on the type: a J1939 message of 20 bytes is
    // "J1939TP", one of 8 bytes is plain "Data".
    struct Case {
        TMsgType type;
        int length;
        const char *text;
    } cases[] = {
        {0, 8, "Data"},
        {mtFD | mtBRS, 12, "FD+BRS"},
        {mtFD | mtBRS | mtESI, 12, "FD+BRS+ESI"},
        {mtFD | mtESI, 12, "FD+ESI"},
        {mtRemote, 0, "RTR"},
        {mtJ1939 | mtExtended, 20, "J1939TP"},
        {mtJ1939 | mtExtended, 8, "Data"},
        {mtStatus, 4, "Status"},
        {mtErrorFrame, 4, "Error"},
        {mtErrorCounter, 4, "ErrCnt"},
    };
    for (const Case &c : cases) {
        TMsgBuff m;
        m.m_MsgType = c.type;
        m.SetDataLength(uint16_t(c.length));
        EXPECT_EQ(TTraceExportSettings::GetMessagesMsgTypeText(m), QLatin1String(c.text)) << c.text;
    }
    EXPECT_EQ(TTraceExportSettings::GetCSVTimeRowCaption(etfAbsoluteRaw), QStringLiteral("Time"));
    EXPECT_EQ(TTraceExportSettings::GetCSVTimeRowCaption(etfDifferentialSeconds), QStringLiteral("Time Difference [s]"));
    // 6 is no known time format and gives an empty caption.
    EXPECT_EQ(TTraceExportSettings::GetCSVTimeRowCaption(6), QString());
}

TEST(ExportSettings, RegistryRoundTripKeepsDefaultsForValuesOutOfRange)
{
    {
        // The inner block ends the registry object before the settings read the same key.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QLatin1String(TTraceExportSettings::RegistryKey), true));
        // 7, 9 and 3 are outside the ranges of their settings and must be ignored one by one,
        // while the valid time column 1 and the events flag from the same key are still taken
        // over.
        reg.WriteInteger(QStringLiteral("TimeFormat"), 7);
        reg.WriteInteger(QStringLiteral("CSVColumnSeparator"), 9);
        reg.WriteInteger(QStringLiteral("CSVTimeColumn"), 1);
        reg.WriteInteger(QStringLiteral("MessagesTextVariablesAlignment"), 3);
        reg.WriteBool(QStringLiteral("MessagesEvents"), true);
        reg.WriteString(QStringLiteral("DecimalSeparator"), QStringLiteral("comma"));  // wrong type
    }
    {
        // With true the object reads the registry when it is made and writes it back when it is
        // destroyed. The block therefore has to close before "again" is created, or the new values
        // would not be there yet.
        TTraceExportSettings s(true);
        EXPECT_EQ(s.TimeFormat(), etfRelativeMilliseconds);
        EXPECT_EQ(s.ColumnSeparator(), csAuto);
        EXPECT_EQ(s.DecimalSeparator(), dsAuto);
        EXPECT_EQ(s.TimeColumn(), tcCommon);
        EXPECT_EQ(s.VariablesAlignment(), vaSeparateRowsDataAligned);
        EXPECT_TRUE(s.Events());
        s.SetExportMode(emSignalsCSV);
        s.SetTimeFormat(etfAbsoluteRaw);
        s.Columns(emMessagesText)->SetVisibleColumns(QStringLiteral("lD"));
    }  // stored when it ends
    TTraceExportSettings again(true);
    EXPECT_EQ(again.ExportMode(), emSignalsCSV);
    EXPECT_EQ(again.TimeFormat(), etfAbsoluteRaw);
    EXPECT_EQ(again.Columns(emMessagesText)->VisibleColumns(), QStringLiteral("lD"));
    // The signal export has no column set, so callers must expect a null pointer for that mode.
    EXPECT_EQ(again.Columns(emSignalsCSV), nullptr);
}

TEST(TraceDataExport, TextExportWritesHeaderStaircaseAndAlignedLines)
{
    Trace t;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.log"));
    TTraceExportSettings s;
    // Status changes, error frames and events are switched on one by one; together with the two
    // data frames they make the five lines counted below.
    s.SetStatusChanges(true);
    s.SetErrorFrames(true);
    s.SetEvents(true);
    // The letters stand for number, time, bus, identifier, type, length and data, in the order of
    // the captions below.
    s.Columns(emMessagesText)->SetVisibleColumns(QStringLiteral("xlbXYND"));
    const TTraceExportHost host = twoConnections();
    const auto r = ExportDataMessagesText({&t.b, &s, &host, file});
    const QStringList lines = exportLines(r, file);
    // Header lines are not counted, and neither is the comment entry, which is not written.
    EXPECT_EQ(r.lines, 5u);
    const QString sep = QLatin1Char(';') + QString(78, QLatin1Char('-'));
    const QStringList expected = {
        QStringLiteral("; ") + file,
        QStringLiteral(";"),
        QStringLiteral("; Start time: 2025-12-09 12:00:00"),
        sep,
        QStringLiteral("; Bus  Connection  Net Connection  Protocol  Bit rate"),
        QStringLiteral("; 1    Engine      Virtual Net 1   CAN       500 kBit/s"),
        QStringLiteral("; 2    Body        Virtual Net 2   CAN       250 kBit/s"),
        sep,
        QStringLiteral(";No."),
        QStringLiteral(";| Time Offset [ms]"),
        QStringLiteral(";| |             Bus"),
        QStringLiteral(";| |             |  ID (hex) Type       Length"),
        QStringLiteral(";| |             |  |        |          |  Data"),
        QStringLiteral(";+ +------------ +- +------- +--------- +- +---------------------- "),
        QStringLiteral("1  1.500         1  123      Data       2  11 22                   "),
        QStringLiteral("2  12345.678     2  18FEF100 Data       8  01 02 03 04 05 06 07 08 "),
        lines.value(16),  // the error frame: checked below
        QStringLiteral("4  21000.000     1           Status        BUSOFF                  "),
        QStringLiteral(" 5     22000.000 1           Event         Hardware plugged in"),
        QString(),
    };
    EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('\n')).toStdString();
    // An error frame has no identifier and no length; its text is not cut.
    EXPECT_TRUE(lines.value(16).startsWith(QStringLiteral("3  20000.000     1           Error         Form, Rx, ")))
        << lines.value(16).toStdString();
    EXPECT_TRUE(lines.value(16).endsWith(QStringLiteral("RxErr=5, TxErr=7")));
}

TEST(TraceDataExport, CSVUsesSeparatorsAndDifferentialTimesCountExportedLinesOnly)
{
    Trace t;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.csv"));
    TTraceExportSettings s;
    s.SetErrorFrames(true);
    s.SetColumnSeparator(csComma);
    s.SetDecimalSeparator(dsComma);  // both "," would clash: the decimals become "."
    // Differences run from one exported line to the next, and the first one from the start: 1.500,
    // then 12345.678 - 1.500 = 12344.178, then 20000.000 - 12345.678 = 7654.322.
    s.SetTimeFormat(etfDifferentialMilliseconds);
    s.Columns(emMessagesCSV)->SetVisibleColumns(QStringLiteral("xlXYD"));
    s.Columns(emMessagesCSV)->SetOrder(QStringLiteral("xlXYD"));
    // An empty host is enough, since no connection names or symbols are needed for these columns.
    TTraceExportHost host;
    const auto r = ExportDataMessagesCSV({&t.b, &s, &host, file});
    const QStringList lines = exportLines(r, file);
    // A caption line, three entries and the empty element after the last line break. Status
    // changes and events are off by default.
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("No.,Time Difference [ms],ID (hex),Type,Data"));
    EXPECT_EQ(lines[1], QStringLiteral("1,1.500,123,Data,11 22"));
    EXPECT_EQ(lines[2], QStringLiteral("2,12344.178,18FEF100,Data,01 02 03 04 05 06 07 08"));
    // The status line between is not exported and does not count for the difference.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("3,7654.322,,Error,Form; Rx;"))) << lines[3].toStdString();
    // Field 4 is the data column. The commas inside the error text become semicolons, because
    // another comma there would start a new column.
    EXPECT_FALSE(lines[3].section(QLatin1Char(','), 4).contains(QLatin1Char(',')));
}

TEST(TraceDataExport, NothingIsWrittenForAnEmptyTraceOrWithoutColumns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("none.log"));
    TTracer empty;
    TTraceExportSettings s;
    EXPECT_FALSE(ExportDataMessagesText({&empty, &s, nullptr, file}).written);
    Trace t;
    // The base class offers no columns for this mode, which the exporter must treat as nothing to
    // write and not as an error.
    struct NoColumns : TExportSettingsValues {
    } none;  // an exporter without a column set for the mode
    EXPECT_FALSE(ExportDataMessagesText({&t.b, &none, nullptr, file}).written);
    // The file must not even be created, neither by the empty trace nor by the missing columns.
    EXPECT_FALSE(QFile::exists(file));
}

TEST(TraceDataExport, FailuresNameThePathAndKeepTheOldFile)
{
    Trace t;
    QTemporaryDir dir;
    TTraceExportSettings s;
    // The parent folders do not exist, and the exporter must report that instead of creating them.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/out.log"));
    auto r = ExportDataMessagesText({&t.b, &s, nullptr, missing});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(missing)) << r.error.toStdString();

    // A target that is a folder, and (unless the tests run as the superuser, who may write
    // anything) a write-protected file: refused, the old content stays, no temporary file.
    const QString folder = dir.filePath(QStringLiteral("folder.log"));
    QDir().mkpath(folder);
    r = ExportDataMessagesText({&t.b, &s, nullptr, folder});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(folder));
    if (geteuid() != 0) {
        const QString locked = dir.filePath(QStringLiteral("locked.log"));
        WriteFile(locked, "old");
        QFile::setPermissions(locked, QFileDevice::ReadOwner);
        r = ExportDataMessagesText({&t.b, &s, nullptr, locked});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(locked));
        EXPECT_EQ(ReadFile(locked), QByteArray("old"));
    }
    // At most locked.log may be there; the folder is not counted because of QDir::Files. The check
    // has to stand before stopped.log is written, and a leftover temporary file would raise the
    // number to two.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).size() <= 1);

    // A stop keeps what was written (here: the header).
    const QString stoppedFile = dir.filePath(QStringLiteral("stopped.log"));
    // The flag is set before the export begins, so the header is written and the loop ends before
    // the first entry. A stop counts as success: ok and stopped are both true.
    std::atomic<bool> stop{true};
    r = ExportDataMessagesText({&t.b, &s, nullptr, stoppedFile, &stop});
    EXPECT_TRUE(r.ok && r.stopped && r.written);
    EXPECT_EQ(r.lines, 0u);
    EXPECT_TRUE(ReadFile(stoppedFile).startsWith("; "));
}

namespace {

// A multiplexer recognised by its identifier; variable k is data byte k.
struct IdMux : IExportMux {
    uint32_t id;
    explicit IdMux(uint32_t i) : id(i) {}
    // Asks for the message of any entry, so the traces used with it hold messages only.
    bool IsOccurrence(const TLogEntry &e) const override { return e.MsgBuff()->ID() == id; }
    QString ValueText(int variable, const TMsgBuff &m, const TFormatSettings &fs) const override
    {
        // Halving the byte gives values with a fraction, which shows the decimal separator at
        // work: byte 15 becomes "7.5" or "7,5".
        return QString::number(m.GetData8(variable) / 2.0).replace(QLatin1Char('.'), fs.DecimalSeparator);
    }
};

// Makes two cursors over one trace: 0x100 with signal A in byte 0, and 0x200 with B in byte 0 and
// C in byte 1. B has no unit, to cover that form of caption. The cursors are given the address of
// the buffer, so the buffer must outlive the list.
TExportMuxDataList twoMuxes(const TCANLogBuffer &b)
{
    TExportMuxDataList list;
    const std::vector<TExportSignal> a{{"A", "Msg1.A", "V", 0, 0}};
    const std::vector<TExportSignal> bb{{"B", "Msg2.B", "", 0, 0}, {"C", "Msg2.C", "km", 0, 1}};
    list.push_back(TExportMuxData::FindFirst(&b, std::make_shared<IdMux>(0x100), a, FormatSettings()));
    list.push_back(TExportMuxData::FindFirst(&b, std::make_shared<IdMux>(0x200), bb, FormatSettings()));
    return list;
}

} // namespace

TEST(SignalExport, IndividualTimeColumnsRunUntilTheLongestMultiplexerEnds)
{
    TTracer b;
    b.SetClock(FixedClock());
    b.ClearBuffer();
    // 0x100 occurs 3 times (100, 150, 400 ms), 0x200 five times.
    const uint64_t at100[] = {100, 150, 400};
    // The data byte is ms / 10, so 10, 15 and 40 come out halved as 5, 7.5 and 20.
    for (uint64_t ms : at100)
        b.LogMsg(1, Frame(0x100, {uint8_t(ms / 10)}), true, kStart + ms * 1000);
    // These run from 500 to 540 ms in steps of 10 ms. B shows i / 2 and C shows i, because its
    // byte is 2 * i.
    for (int i = 0; i < 5; ++i)
        b.LogMsg(1, Frame(0x200, {uint8_t(i), uint8_t(2 * i)}), true, kStart + 500000 + uint64_t(i) * 10000);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.csv"));
    TTraceExportSettings s;
    s.SetTimeFormat(etfDifferentialMilliseconds);
    s.SetDecimalSeparator(dsPoint);
    auto list = twoMuxes(b);
    // Checked before the export because the cursors are used without a further test for null.
    ASSERT_TRUE(list[0] && list[1]);
    const auto r = ExportDataSignalsCSV({&b, &s, nullptr, file}, list);
    const QStringList lines = exportLines(r, file);
    ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('\n')).toStdString();
    // With individual times each signal has its own time column, so B and C repeat the same times.
    // A signal without a unit gets "(Y)" in this layout.
    EXPECT_EQ(lines[0], QStringLiteral("A(Time Difference[ms]),A[V],B(Time Difference[ms]),B(Y),C(Time Difference[ms]),C[km]"));
    // The first difference is counted from the start of the trace: 100 ms for 0x100 and 500 ms for
    // 0x200. The rows pair the n-th occurrences and not equal times.
    EXPECT_EQ(lines[1], QStringLiteral("100.000,5,500.000,0,500.000,0"));
    EXPECT_EQ(lines[2], QStringLiteral("50.000,7.5,10.000,0.5,10.000,1"));
    EXPECT_EQ(lines[3], QStringLiteral("250.000,20,10.000,1,10.000,2"));
    // 0x100 has ended after three rows. Its two fields stay empty, so that the columns of B and C
    // do not move.
    EXPECT_EQ(lines[4], QStringLiteral(",,10.000,1.5,10.000,3"));
    EXPECT_EQ(lines[5], QStringLiteral(",,10.000,2,10.000,4"));
    // The export uses the cursors up; another export needs a new list.
    EXPECT_TRUE(list[0]->IsEOF() && list[1]->IsEOF());
}

TEST(SignalExport, CommonTimeColumnWritesOneRowPerOccurrenceInTraceOrder)
{
    TTracer b;
    b.SetClock(FixedClock());
    b.ClearBuffer();
    b.LogMsg(1, Frame(0x200, {2, 4}), true, kStart + 1000);
    b.LogMsg(1, Frame(0x100, {6}), true, kStart + 2000);
    b.LogMsg(1, Frame(0x300, {1}), true, kStart + 3000);  // not chosen
    b.LogMsg(1, Frame(0x200, {8, 10}), true, kStart + 4500);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("c.csv"));
    TTraceExportSettings s;
    // With a common time column a row belongs to one occurrence, and the signals of the other
    // multiplexer have no value in it.
    s.SetTimeColumn(tcCommon);
    s.SetColumnSeparator(csSemicolon);
    s.SetDecimalSeparator(dsComma);
    auto list = twoMuxes(b);
    const auto r = ExportDataSignalsCSV({&b, &s, nullptr, file}, list);
    const QStringList lines = exportLines(r, file);
    // A caption line, three rows and the empty last element; 0x300 belongs to no multiplexer and
    // gives no row.
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
    // Here the unit follows after a space, and B without a unit is just its name, unlike the
    // captions with individual times.
    EXPECT_EQ(lines[0], QStringLiteral("Time Offset [ms];A [V];B;C [km]"));
    // A belongs to 0x100, so its field is empty; the bytes 2 and 4 of 0x200 give 1 and 2.
    EXPECT_EQ(lines[1], QStringLiteral("1,000;;1;2"));
    // Empty fields at the end of a row are left out: no separators follow for B and C.
    EXPECT_EQ(lines[2], QStringLiteral("2,000;3"));
    EXPECT_EQ(lines[3], QStringLiteral("4,500;;4;5"));
}

TEST(SignalExport, MuxDataStepsAndCopiesSelectedSignals)
{
    TTracer b;
    b.SetClock(FixedClock());
    b.ClearBuffer();
    for (uint64_t ms : {100, 150, 400})
        b.LogMsg(1, Frame(0x100, {1}), true, kStart + ms * 1000);
    // FindFirst already stands on the occurrence at 100 ms, so no step is needed before reading
    // its offset of 100,000 microseconds.
    auto d = TExportMuxData::FindFirst(&b, std::make_shared<IdMux>(0x100),
                                       {{"A", "M.A", "", 0, 0}, {"Speed", "M.Speed", "", 51234, 0}}, FormatSettings());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TimeOffset(), 100000u);
    d->FindNextMux(FormatSettings());
    // The difference is taken between occurrences: 150 - 100 ms is 50,000 microseconds, and the
    // next one, 400 - 150 ms, is 250,000.
    EXPECT_EQ(d->TimeDiff(), 50000u);
    d->FindNextMux(FormatSettings());
    EXPECT_EQ(d->TimeDiff(), 250000u);
    // Standing on the last occurrence is not the end yet. Only the next step, which finds nothing,
    // sets it.
    EXPECT_FALSE(d->IsEOF());
    d->FindNextMux(FormatSettings());
    EXPECT_TRUE(d->IsEOF());
    const uint64_t offset = d->TimeOffset();
    // A step beyond the end must change nothing, so the last offset stays readable.
    d->FindNextMux(FormatSettings());
    EXPECT_EQ(d->TimeOffset(), offset);

    // The search looks into the number as well as the name: "123" is found inside 51234, and "spe"
    // finds "Speed" regardless of case.
    EXPECT_TRUE(d->SignalData()[1]->MatchesSearchText(QStringLiteral("123"), false));
    EXPECT_TRUE(d->SignalData()[1]->MatchesSearchText(QStringLiteral("spe"), false));
    EXPECT_FALSE(d->SignalData()[0]->MatchesSearchText(QStringLiteral("123"), false));
    // A copy takes over just the selected signals. None is selected yet, so this copy is empty;
    // after the selection below it holds "Speed" alone.
    EXPECT_TRUE(TExportMuxData(*d).SignalData().empty());
    d->SignalData()[1]->SetIsSelected(true);
    const TExportMuxData copy(*d);
    ASSERT_EQ(copy.SignalData().size(), 1u);
    EXPECT_EQ(copy.SignalData()[0]->Signal().name, QStringLiteral("Speed"));
}

namespace {

// Decodes 123h as "Engine"/"Run" with two variables; nothing else has a symbol.
TTraceExportHost engineSymbols()
{
    TTraceExportHost h;
    h.describe = [](int, const TMsgBuff &msg, bool, bool, bool markedOnly, TTraceExportSymbol &out) {
        // False means that there is no symbol. The symbolic layout then leaves the frame out,
        // while the mixed layout falls back to hexadecimal.
        if (msg.ID() != 0x123)
            return false;
        out.symbolName = QStringLiteral("Engine");
        out.muxText = QStringLiteral("Run");
        // rpm plays the part of the marked variable. The fixed values 17 and 34 match the bytes
        // 0x11 and 0x22 of the first frame in Trace.
        out.variableTexts = markedOnly ? QStringList{QStringLiteral("rpm=17")}
                                       : QStringList{QStringLiteral("rpm=17"), QStringLiteral("temp=34")};
        return true;
    };
    return h;
}

} // namespace

TEST(TraceDataExport, OldStyleLayouts)
{
    Trace t;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.txt"));
    TTraceExportSettings s;
    // Without the header the first line of the file is the first entry, so the expected lines can
    // start at index 0.
    s.SetHeader(false);
    const TTraceExportHost symbols = engineSymbols();
    // Times are cut to one decimal and not rounded: 12345.678 becomes 12345.6. Numbers stay those
    // of the trace, so in the symbolic layout 3 follows 1 after the frame without a symbol is left
    // out. Mask 0x7F puts the variables in rows of their own, and osfSameRow moves them behind the
    // symbol. The status line appears although the settings do not switch status changes on; the
    // layout and the mask decide here.
    struct Case {
        TOldStyleLayout layout;
        uint32_t mask;
        QStringList lines;
    } cases[] = {
        {osHex, 0x7F,
         {"         1         1.5 1  Rx     123      2    11 22",
          "         2     12345.6 2  Tx     18FEF100 8    01 02 03 04 05 06 07 08",
          "         3     20000.0 1  Error                Form, Rx, , RxErr=5, TxErr=7",
          "         4     21000.0 1  Warng                BUSOFF"}},
        // Variables in rows of their own, indented behind the symbol column.
        {osSymbolic, 0x7F,
         {"         1         1.5 1  Rx     Engine               Run ",
          "                                                        rpm=17",
          "                                                        temp=34",
          "         3     20000.0 1  Error                       Form, Rx, , RxErr=5, TxErr=7"}},
        {osSymbolic, 0x7F | osfSameRow, {"         1         1.5 1  Rx     Engine               Run   rpm=17 temp=34"}},
        {osHexSymbolic, osfIdOrSymbol | osfDataOrVariables | osfSameRow | osfMarkedOnly,
         {"Engine                 rpm=17", "18FEF100h            01 02 03 04 05 06 07 08/8"}},
    };
    for (const Case &c : cases) {
        // Each case writes to the same file, which replaces the result of the case before.
        const auto r = ExportOldStyle({&t.b, &s, &symbols, file}, c.layout, c.mask);
        QStringList lines = exportLines(r, file);
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        // Just the lines given in the table are compared. The file may have more, but the check
        // after the loop refuses fewer.
        const int n = int(std::min(lines.size(), c.lines.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(lines[i].toStdString(), c.lines[i].toStdString()) << int(c.layout) << " line " << i;
        EXPECT_GE(lines.size(), c.lines.size()) << int(c.layout);
    }
    // Another file name is used here, as old.txt already exists from the cases above.
    EXPECT_FALSE(ExportOldStyle({&t.b, &s, &symbols, dir.filePath(QStringLiteral("none.txt"))}, osHex, 0).written)
        << "a mask of 0 writes nothing";
}

TEST(TraceDataExport, OldStyleHeaderCaptionsStandOnTheBars)
{
    Trace t;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.txt"));
    TTraceExportSettings s;
    const TTraceExportHost host = twoConnections();
    // Three columns are chosen, so the header has three captions and the entry line ends after the
    // identifier.
    const QStringList lines = exportLines(ExportOldStyle({&t.b, &s, &host, file}, osHex, osfNumber | osfBus | osfIdOrSymbol), file);
    const QString ruler = QLatin1Char(';') + QString(78, QLatin1Char('-'));
    // The last caption row and the '+' row have their marks at the same positions, 3, 12 and 17.
    // The connection table has no bit rate, unlike the one of the text export.
    const QStringList expected = {
        QStringLiteral(";  ") + file,
        QStringLiteral(";"),
        QStringLiteral(";  Start time: 2025-12-09 12:00:00"),
        ruler,
        QStringLiteral(";  Bus  Connection  Net Connection  Protocol"),
        QStringLiteral(";  1    Engine      Virtual Net 1   CAN"),
        QStringLiteral(";  2    Body        Virtual Net 2   CAN"),
        ruler,
        QStringLiteral(";  Message number"),
        QStringLiteral(";  |        Bus"),
        QStringLiteral(";  |        |    Message ID (hex)"),
        QStringLiteral(";  |        |    |     "),
        QStringLiteral(";--+--------+----+-----"),
        QStringLiteral("         1 1  123      "),
    };
    // The loop stops at the shorter list, so no index runs past the end. The entries after the
    // first one are not compared.
    for (int i = 0; i < expected.size() && i < lines.size(); ++i)
        EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i;
}
