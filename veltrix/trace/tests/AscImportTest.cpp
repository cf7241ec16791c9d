// ASC import: the line table, dates, and the import into a buffer on the worker.
#include "TraceTestSupport.h"

#include "common/DateTimeFormat.h"
#include "veltrix/trace/AscImport.h"
#include "veltrix/trace/TraceTexts.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Runs the text line by line through an importer and gives one string per frame: offset in
// microseconds, bus, direction, identifier in hex with an "x" if extended, DLC, then the bytes in
// decimal. "1.5 1 123 Rx d 2 0A ff" becomes "1500000 1 Rx 123 2 10 255".
QStringList importLines(const QByteArray &text, TAscImport *out = nullptr)
{
    TAscImport asc;
    QStringList frames;
    // Knows a single name, and on bus 1 only, so the same name on bus 2 must make the importer
    // drop the line.
    asc.m_lookup = [](uint8_t bus, const QString &name, uint32_t &id, bool &ext) {
        if (bus != 1 || name != QStringLiteral("EngineData"))
            return false;
        id = 0x18F00400;
        ext = true;
        return true;
    };
    asc.m_sink = [&](uint8_t bus, const TMsgBuff &m, bool rx, uint64_t offset) {
        QString s = QStringLiteral("%1 %2 %3 %4%5 %6").arg(offset).arg(bus).arg(rx ? "Rx" : "Tx")
                        .arg(m.ID(), 0, 16).arg(m.IsExtended() ? "x" : "").arg(m.DLC());
        // Runs to the data length, not to the DLC printed before it: a classic frame with DLC 12
        // shows 12 and then eight bytes.
        for (int i = 0; i < m.DataLength(); ++i)
            s += QStringLiteral(" %1").arg(m.GetData8(i));
        frames << s;
        return true;
    };
    // Only the newline is cut off. Text with "\r\n" reaches ParseLine with its carriage return,
    // and text that ends in a newline adds one empty line; the importer has to take both.
    for (const QByteArray &l : text.split('\n'))
        asc.ParseLine(std::string_view(l.constData(), size_t(l.size())));
    // The copy is for reading the counters, date and description. Its sink still refers to the
    // list of this call, so it must not be given further lines.
    if (out)
        *out = asc;
    return frames;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct AscCase {
    const char *name;
    const char *text;
    const char *frames;  // joined with '|'
};

class AscTable : public ::testing::TestWithParam<AscCase> {};

TEST_P(AscTable, ImportsWhatItUnderstands)
{
    // An empty expected text means that no line of the input gave a frame.
    EXPECT_EQ(importLines(GetParam().text).join(u'|').toStdString(), GetParam().frames);
}

// Offsets are cut to whole microseconds, not rounded: 2.1234567 gives 2123456. Relative stamps add
// up, so 1.0 and then 0.5 end at 1500000. The base holds for identifier, length and bytes: decimal
// 256 prints as 100, and hex C is a DLC of 12. A DLC of hex 99 drops its line but not the next
// one. A byte word that is no number in the base, such as "zz", or "1A" under decimal, counts as 0
// and the frame stays.
INSTANTIATE_TEST_SUITE_P(
    Table, AscTable,
    ::testing::Values(
        AscCase{"HexAbsolute", "1.5 1 123 Rx d 2 0A ff", "1500000 1 Rx 123 2 10 255"},
        AscCase{"Microseconds", "0.000123 2 18FEF100x Tx d 0\n2.1234567 1 7 Rx d 0",
                "123 2 Tx 18fef100x 0|2123456 1 Rx 7 0"},
        AscCase{"DecimalBase", "base dec  timestamps absolute\n1.0 1 256 Rx d 2 10 20", "1000000 1 Rx 100 2 10 20"},
        AscCase{"HexRelative", "base hex timestamps relative\n1.0 1 10 Rx d 0\n0.5 1 11 Rx d 0",
                "1000000 1 Rx 10 0|1500000 1 Rx 11 0"},
        AscCase{"RemoteAndOthersSkipped", "1.0 1 10 Rx r 2\n1.0 1 Statistic: D 0 R 0\n// comment\n1.0 CANFD 1 Rx 10",
                ""},
        AscCase{"CanWordShifts", "1.0 CAN 3 100 Rx d 1 5", "1000000 3 Rx 100 1 5"},
        AscCase{"BusOutOfRange", "1.0 17 100 Rx d 0", ""},
        AscCase{"SymbolName", "1.0 1 EngineData Rx d 1 1\n1.0 2 EngineData Rx d 1 1", "1000000 1 Rx 18f00400x 1 1"},
        AscCase{"ClassicDlc12CarriesEight", "1.0 1 10 Rx d C 1 2 3 4 5 6 7 8 9 A B C\n2.0 1 11 Rx d 99 1\n3.0 1 12 Rx d 1 7",
                "1000000 1 Rx 10 12 1 2 3 4 5 6 7 8|3000000 1 Rx 12 1 7"},
        AscCase{"MissingBytesAreZero", "1.0 1 10 Rx d 3 1", "1000000 1 Rx 10 3 1 0 0"},
        // One scratch message serves every line: nothing of a refused or longer line, nor its
        // 29-bit flag, reaches the next frame.
        AscCase{"NothingCarriesOverBetweenLines",
                "1.0 1 18FEF100x Rx d 3 1 2 100\n2.0 1 11 Rx d 3 5\n3.0 1 12 Rx d 8 1 2 3 4 5 6 7 8\n4.0 1 13 Rx d 2",
                "2000000 1 Rx 11 3 5 0 0|3000000 1 Rx 12 8 1 2 3 4 5 6 7 8|4000000 1 Rx 13 2 0 0"},
        AscCase{"ByteWordsOfEveryShape", "1.0 1 10 Rx d 6 zz 0FF 7 g 0x 00FF", "1000000 1 Rx 10 6 0 255 7 0 0 255"},
        AscCase{"DecimalBytesAndKeywordsInCapitals", "BASE DEC\n1.0 1 10 tX d 3 99 1A 255",
                "1000000 1 Tx a 3 99 0 255"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AscImport, Dates)
{
    // A year of 0 marks a text that must be refused, for which ParseASCDate returns 0. The 12-hour
    // rows cover both turns: 12:30 pm stays 12:30, 12:30 am becomes 0:30 and 1:00 pm becomes
    // 13:00. The German month names need no am or pm, and "Mär" is written as its UTF-8 bytes.
    struct Row {
        const char *text;
        int y, mo, d, h, mi, s;
    } rows[] = {
        {"Tue Mar 5 12:30:00 pm 2024", 2024, 3, 5, 12, 30, 0},
        {"Tue Mar 5 12:30:00 am 2024", 2024, 3, 5, 0, 30, 0},
        {"Tue Mar 5 1:00:00 pm 2024", 2024, 3, 5, 13, 0, 0},
        {"Di M\xc3\xa4r 5 14:00:01 2024", 2024, 3, 5, 14, 0, 1},
        {"Di Okt 31 08:00:00 2023", 2023, 10, 31, 8, 0, 0},
        {"Tue Mar  5 12:30:00 2024", 0, 0, 0, 0, 0, 0},  // two blanks: empty day word
        {"Tue Feb 30 12:30:00 2024", 0, 0, 0, 0, 0, 0},
        {"Tue Foo 5 12:30:00 2024", 0, 0, 0, 0, 0, 0},
    };
    for (const Row &r : rows) {
        const double want = r.y ? EncodeDateTime(r.y, r.mo, r.d, r.h, r.mi, r.s) : 0;
        EXPECT_DOUBLE_EQ(TAscImport::ParseASCDate(r.text), want) << r.text;
    }
    TAscImport asc;
    // Two date lines a day apart: the first one sets the start and the description, and the second
    // changes neither.
    importLines("date Tue Mar 5 12:30:00 pm 2024\ndate Wed Mar 6 12:30:00 pm 2024\n1.0 1 1 Rx d 0", &asc);
    EXPECT_TRUE(asc.DateTaken());
    EXPECT_DOUBLE_EQ(asc.StartDateTime(), EncodeDateTime(2024, 3, 5, 12, 30, 0));
    EXPECT_EQ(asc.Description(), QStringLiteral("date Tue Mar 5 12:30:00 pm 2024"));
    EXPECT_EQ(asc.Skipped(), 0u);  // the second date line: a data line without a time, passed over
}

// A log as a logger writes it: the header lines pass without a word; the frames the trace
// does not take are counted by kind, and an unreadable frame line is named.
const QByteArray kMixedLog = "date Fri Dec 19 10:00:00.000 am 2026\r\n"
                             "base hex  timestamps absolute\r\n"
                             "internal events logged\r\n"
                             "// version 13.0.0\r\n"
                             "Begin Triggerblock Fri Dec 19 10:00:00.000 am 2026\r\n"
                             "TriggerEvent: trigger armed at 0.000000 s\r\n"
                             "   0.000000 Start of measurement\r\n"
                             "   0.010000 1  100             Rx   d 2 01 02\r\n"
                             "   0.020000 1  200             Rx   r\r\n"
                             "   0.020500 1  201             Tx   r 8\r\n"
                             "   0.030000 CANFD   1 Rx        123  Name   1 0 8  8 01 02 03 04 05 06 07 08\r\n"
                             "   0.040000 1  ErrorFrame\r\n"
                             "   0.045000 CAN 2  ErrorFrame ECC: 10100010\r\n"
                             "   0.050000 1  Statistic: D 0 R 0 XD 0 XR 0 E 0 O 0 B 0.00%\r\n"
                             "   0.060000 1  NoSuchSymbol    Rx   d 1 01\r\n"
                             "End TriggerBlock\r\n";

TEST(AscImport, SkippedFramesAreCountedByKind)
{
    TAscImport asc;
    // Of the whole log only the data frame at 0.010000 gets through.
    EXPECT_EQ(importLines(kMixedLog, &asc).join(u'|').toStdString(), "10000 1 Rx 100 2 1 2");
    EXPECT_EQ(asc.Skipped(TAscImport::skRemote), 2u);
    EXPECT_EQ(asc.Skipped(TAscImport::skFD), 1u);
    EXPECT_EQ(asc.Skipped(TAscImport::skErrorFrame), 2u);
    EXPECT_EQ(asc.Skipped(TAscImport::skUnreadable), 1u);
    // The total is the sum of the kinds, 2 + 1 + 2 + 1. The statistic, trigger and header lines
    // are in none of them.
    EXPECT_EQ(asc.Skipped(), 6u);
    // The one unreadable line is the frame whose symbol name the lookup does not know.
    EXPECT_EQ(asc.FirstSkipReason(), ZentGetResourceString(CanLog_AscUnreadableIdentifier));

    QTemporaryDir tmp;
    const QString path = tmp.filePath("mixed.asc");
    WriteFile(path, kMixedLog);
    TTracer t;
    t.SetClock(FixedClock());
    // The call only starts the import. The count and the warning are read after WaitIdle, when the
    // worker is done.
    ASSERT_TRUE(t.StartASCImport(path));
    ASSERT_TRUE(WaitIdle(t));
    EXPECT_EQ(t.EntryCount(), 1u);
    const QStringList warning = t.LoadWarningText().split(u'\n');
    // A heading and one line for each of the four kinds. This has to be an ASSERT, as the checks
    // below index up to 4.
    ASSERT_EQ(warning.size(), 5) << t.LoadWarningText().toStdString();
    EXPECT_EQ(warning[0], QStringLiteral("6 lines of %1 were not imported:").arg(path));
    EXPECT_EQ(warning[1], QStringLiteral("2 remote frames (only data frames are imported)"));
    EXPECT_EQ(warning[2], QStringLiteral("1 CAN FD frames (only classic frames are imported)"));
    EXPECT_EQ(warning[3], QStringLiteral("2 error frames"));
    EXPECT_TRUE(warning[4].startsWith(QStringLiteral("1 frame lines that could not be read, the first: ")));
    // Line numbers start at 1 and count every line of the file, header and comment lines included,
    // which puts the unknown symbol at 15.
    EXPECT_TRUE(warning[4].contains(QStringLiteral(", line 15, "))) << warning[4].toStdString();

    // Only remote frames: the empty trace says why.
    WriteFile(path, "   0.020000 1  200             Rx   r\r\n");
    // The same tracer and path again: the entry and the warning of the first import must be gone,
    // not added to.
    ASSERT_TRUE(t.StartASCImport(path));
    ASSERT_TRUE(WaitIdle(t));
    EXPECT_EQ(t.EntryCount(), 0u);
    EXPECT_TRUE(t.LoadWarningText().endsWith(QStringLiteral("\n1 remote frames (only data frames are imported)")))
        << t.LoadWarningText().toStdString();
}

// One skipped line is named in the singular (German has its own form).
TEST(AscImport, OneSkippedLineInEnglishAndGerman)
{
    const QByteArray log = "   0.010000 1  100             Rx   d 2 01 02\r\n"
                           "   0.020000 1  200             Rx   r\r\n";
    QTemporaryDir tmp;
    const QString path = tmp.filePath("one.asc");
    WriteFile(path, log);
    // Language 9 gives the English heading and 7 the German one; %1 is filled with the path in the
    // check.
    const struct {
        int language;
        QString heading;
    } cases[] = {{9, QStringLiteral("1 line of %1 was not imported:")},
                 {7, QStringLiteral("1 Zeile von %1 wurde nicht importiert:")}};
    for (const auto &c : cases) {
        TraceTexts::ApplyLanguage(c.language);
        TTracer t;
        t.SetClock(FixedClock());
        ASSERT_TRUE(t.StartASCImport(path));
        ASSERT_TRUE(WaitIdle(t));
        EXPECT_EQ(t.LoadWarningText().split(u'\n').value(0), c.heading.arg(path));
    }
    // The language outlives the tracers of the loop. Without setting it back, other tests in the
    // same run that compare English texts would meet German ones.
    TraceTexts::ApplyLanguage(9);
}

TEST(AscImport, IntoTheBufferOnTheWorker)
{
    QTemporaryDir dir;
    // The capitals are deliberate test data: the extension must be recognised in either case.
    const QString path = dir.filePath("log.ASC");
    WriteFile(path, "date Tue Mar 5 12:30:00 pm 2024\r\nbase hex  timestamps absolute\r\n"
                    "   0.010000 1  100             Rx   d 2 01 02\r\n   0.020000 2  18FEF100x       Tx   d 1 FF\r\n");
    TTracer t;
    t.SetClock(FixedClock());
    // Set to a ring first, so that the check for btDynamic below proves the import changed the
    // type.
    t.SetBufferType(TCANLogBuffer::btRing);
    ASSERT_TRUE(t.StartASCImport(path));
    ASSERT_TRUE(WaitIdle(t));
    EXPECT_EQ(t.BufferType(), TCANLogBuffer::btDynamic);
    // Must stop the test on failure, as entry 1 is read next.
    ASSERT_EQ(t.EntryCount(), 2u);
    TLogEntry e;
    t.GetEntry(1, e);
    // The entry's time is the fixed start plus the offset in the file: 0.020000 s adds 20000. The
    // date line shows up in StartDateTime instead.
    EXPECT_EQ(e.Time(), kStart + 20000);
    EXPECT_FALSE(e.IsReceived());
    EXPECT_EQ(e.Bus(), 2);
    EXPECT_DOUBLE_EQ(t.StartDateTime(), EncodeDateTime(2024, 3, 5, 12, 30, 0));

    // The line is well formed and only the extension differs. The import starts and ends, yet
    // brings in no frame, and the two entries from before are gone.
    const QString other = dir.filePath("log.txt");
    WriteFile(other, "0.010000 1 100 Rx d 0\r\n");
    ASSERT_TRUE(t.StartASCImport(other));
    ASSERT_TRUE(WaitIdle(t));
    EXPECT_EQ(t.EntryCount(), 0u);

    // A missing file is refused by the start call itself, so there is no worker to wait for, and
    // the error text names the path.
    const QString missing = dir.filePath("missing.asc");
    EXPECT_FALSE(t.StartASCImport(missing));
    EXPECT_TRUE(t.LoadSaveErrorText().contains(missing));
}

}  // namespace
