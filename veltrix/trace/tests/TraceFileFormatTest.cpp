// The trace file format: parser rows per version, the writers against the common Format,
// and write -> read -> write byte for byte.
#include "TraceTestSupport.h"

#include "common/Format.h"
#include "veltrix/trace/TraceTexts.h"

#include <QTemporaryDir>

namespace {

// Checks the text form of trace entries from both sides: lines go through the parser and come back
// as entries or error texts, and entries go through the writers and are compared with lines built
// by Format. describe() flattens a parsed entry into one string, which serves both the parser
// table and the comparison of the quick road with the general parser. Times count in microseconds
// from kStart, so a format object gets m_startTime before it parses or writes an entry. The last
// test joins both sides through TTracer and real files, saving, loading and saving again.
struct ParseCase {
    // Becomes the suffix of the generated test's name, so GoogleTest needs it unique within the
    // table and made of letters, digits or underscores.
    const char *name;
    // Major version in the high byte, minor in the low one: 0x0103 is 1.3.
    uint16_t version;
    const char *line;
    bool ok;
    const char *expect;  // ok: "bus dir id ext len micros kind", else a part of the error
};

// Gives one line per entry for string comparison. Commands, events and comments are sorted out
// first because the rest of the function dereferences MsgBuff() and so needs a message entry.
QString describe(const TLogEntry &e)
{
    if (e.IsCommand())
        return QStringLiteral("cmd %1 [%2]").arg(e.Flags() & lfCommandPrint ? "print" : "exec", e.Text());
    if (e.IsEvent())
        return QStringLiteral("ev %1 %2 [%3]").arg(e.Bus()).arg(e.Time() - kStart).arg(e.Text());
    if (e.IsComment())
        return QStringLiteral("comment [%1]").arg(e.Text());
    const TMsgBuff &m = *e.MsgBuff();
    // The first match wins, so FD is tested ahead of the other kinds. ESI leaves no trace in the
    // result: an FD frame with ESI alone reads "fd", and with BRS as well "fdbrs". A test that
    // cares about ESI has to compare MsgType() too.
    QString kind = m.IsFD() ? (m.IsBRS() ? "fdbrs" : "fd") : m.IsRTR() ? "rtr" : m.IsStatus() ? "status"
                 : m.IsErrorFrame() ? "error" : m.IsErrorCounter() ? "counter" : m.IsJ1939() ? "j1939" : "data";
    QString s = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                    .arg(e.Bus())
                    .arg(e.IsReceived() ? "Rx" : "Tx")
                    .arg(m.ID(), 0, 16)
                    .arg(m.IsExtended() ? "x" : "s")
                    .arg(m.DataLength())
                    .arg(e.Time() - kStart)
                    .arg(kind);
    // A remote frame has a length but carries no data, so its description ends at the kind: "1 Tx
    // 100 s 2 2000 rtr" has length 2 and no bytes.
    for (int i = 0; !m.IsRTR() && i < m.DataLength(); ++i)
        s += QStringLiteral(" %1").arg(m.GetData8(i), 2, 16, QChar(u'0'));
    return s;
}

class ParserRows : public ::testing::TestWithParam<ParseCase> {};

// Each row gets a fresh format object set up by hand, without any header, so a result depends on
// the line, the version and the fields set here.
TEST_P(ParserRows, GiveTheEntryOrTheError)
{
    const ParseCase &c = GetParam();
    TTraceFileFormat f;
    f.m_version = c.version;
    f.m_startTime = kStart;
    // The 1.0 and 1.1 rows have no bus column. "1) 7 0100 1 AA" is expected on bus 1, which comes
    // from here.
    f.m_defaultBus = 1;
    // Bus 3 is marked as J1939, which decides how nine data bytes are taken: the V13J1939 row on
    // bus 3 is accepted, while V13ClassicTooLong has the same length on bus 1 and is refused.
    f.m_J1939Connections[3] = true;
    TLogEntry e;
    QString error;
    const bool ok = f.ParseLine(1, c.line, e, &error);
    // Must be an ASSERT: after a wrong refusal the entry may hold no message for describe() to
    // read.
    ASSERT_EQ(ok, c.ok) << error.toStdString();
    if (ok)
        EXPECT_EQ(describe(e).toStdString(), c.expect);
    else
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expect))) << error.toStdString();
}

// The fraction of a timestamp depends on the version: 10.5 gives 10500 µs in 1.1, where the digit
// counts tenths of a millisecond, but 10005 µs in 1.2, where it counts microseconds. For FD,
// length code 9 stands for 12 bytes. In a 2.1 error line the first of the five bytes becomes the
// identifier and the other four the data. The two bytes of a counter line land at positions 2 and
// 3 of four, with zeros before them.
INSTANTIATE_TEST_SUITE_P(
    Table, ParserRows,
    ::testing::Values(
        ParseCase{"V13Data", 0x0103, "1) 1234.567 1 Rx 0123 - 3 01 02 03", true, "1 Rx 123 s 3 1234567 data 01 02 03"},
        ParseCase{"V13NumberWithoutParenthesis", 0x0103, "1 1.000 2 Tx 00000100 - 0", true, "2 Tx 100 x 0 1000 data"},
        ParseCase{"V13BadNumber", 0x0103, "12a) 1.000 1 Rx 0100 - 0", false, "Invalid number 12a)"},
        ParseCase{"V13Rtr", 0x0103, "3) 2.000 1 Tx 0100 - 2 RTR", true, "1 Tx 100 s 2 2000 rtr"},
        ParseCase{"V13Status", 0x0103, "4) 1.000 1 Warng FFFFFFFF - 4 00 00 00 01 ok", true,
                  "1 Rx ffffffff x 4 1000 status 00 00 00 01"},
        ParseCase{"V13J1939", 0x0103, "5) 1.000 3 Rx 18FEF100 FF 9 1 2 3 4 5 6 7 8 9", true,
                  "3 Rx 18fef100 x 9 1000 j1939 01 02 03 04 05 06 07 08 09"},
        ParseCase{"V13ClassicTooLong", 0x0103, "5) 1.000 1 Rx 0100 - 9 1 2 3 4 5 6 7 8 9", false, "cannot hold"},
        ParseCase{"V13BusOutOfRange", 0x0103, "1) 1.000 17 Rx 0100 - 0", false, "Bus value 17 not within range"},
        ParseCase{"V13ByteOutOfRange", 0x0103, "1) 1.000 1 Rx 0100 - 1 100", false, "Data byte value 100h"},
        ParseCase{"V13IdOverflow", 0x0103, "1) 1.000 1 Rx 1FFFFFFFFF - 0", false, "Invalid ID hex value"},
        ParseCase{"V11TenthsOfMillisecond", 0x0101, "1) 10.5 Rx 0100 0", true, "1 Rx 100 s 0 10500 data"},
        ParseCase{"V12Microseconds", 0x0102, "1) 10.5 2 Rx 0100 0", true, "2 Rx 100 s 0 10005 data"},
        ParseCase{"V10Milliseconds", 0x0100, "1) 7 0100 1 AA", true, "1 Rx 100 s 1 7000 data aa"},
        ParseCase{"V13TooFew", 0x0103, "1) 1.0 1", false, "Too few line parameters"},
        ParseCase{"V21FdBrsDlc9", 0x0201, "1 1.000 FB 1 18FEF100 Rx - 9 1 2 3 4 5 6 7 8 9 A B C", true,
                  "1 Rx 18fef100 x 12 1000 fdbrs 01 02 03 04 05 06 07 08 09 0a 0b 0c"},
        ParseCase{"V21ClassicDlc20", 0x0201, "1 1.000 DT 1 0100 Rx - 20", false, "cannot hold"},
        ParseCase{"V21ErrorKind3", 0x0201, "1 1.000 ER 1 - Rx - 5 3 0 0 0 0", false, "Data byte value 3h"},
        ParseCase{"V21ErrorKind4", 0x0201, "1 1.000 ER 1 - Rx - 5 4 1 2 3 4", true, "1 Rx 4 s 4 1000 error 01 02 03 04"},
        ParseCase{"V21ErrorCounter", 0x0201, "1 1.000 EC 1 - Rx - 2 05 06", true,
                  "1 Rx 0 s 4 1000 counter 00 00 05 06"},
        ParseCase{"V21Status", 0x0201, "1 1.000 ST 1 - Rx - 4 00 00 00 02", true,
                  "1 Rx ffffffff x 4 1000 status 00 00 00 02"},
        ParseCase{"V21Event", 0x0201, "7 2.500 EV 2 Hardware  plugged in", true, "ev 2 2500 [Hardware  plugged in]"},
        ParseCase{"V21EventOneWord", 0x0201, "7 2.500 EV - Started", true, "ev 0 2500 [Started]"},
        ParseCase{"V20EventRefused", 0x0200, "7 2.500 EV 2 Hardware plugged in", false, "Unknown type"},
        ParseCase{"V21BusZeroForFrames", 0x0201, "1 1.000 DT - 0100 Rx - 0", false, "Invalid bus value"},
        ParseCase{"V21PrintEmpty", 0x0201, ";$PRINT=", true, "cmd print []"},
        ParseCase{"V21PrintKeepsSecondEquals", 0x0201, ";$PRINT=x=5", true, "cmd print [x=5]"},
        ParseCase{"V21ExecuteEmpty", 0x0201, ";$EXECUTE=", false, "Missing command parameter"},
        ParseCase{"V21UnknownCommand", 0x0201, ";$FOO=1", false, "Invalid command FOO"},
        ParseCase{"V21Comment", 0x0201, "; just a note", true, "comment [ just a note]"},
        ParseCase{"V21TooFew", 0x0201, "1 1.000 DT 1 0100", false, "Too few line parameters"},
        ParseCase{"V21HugeTime", 0x0201, "1 99999999999999999999.000 DT 1 0100 Rx - 0", false,
                  "Invalid timestamp value"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TraceFileHeader, VersionAndColumnChecks)
{
    // One header per row, its parameters separated by line feeds and written without the leading
    // ';' of the file.
    struct Row {
        const char *header;
        // A null pointer means that the header is accepted.
        const TResStringRec *error;
        // Checked for refused headers as well: the 2.0 row expects both an error and true.
        bool needsBus;
    } rows[] = {
        {"$FILEVERSION=2.2", &CanLog_InvalidFileFormat, false},
        {"$FILEVERSION=2.1\n$COLUMNS=N,O,T,B,I,d,R,D", &CanLog_MissingDataLengthColumn, false},
        {"$FILEVERSION=2.0\n$COLUMNS=N,O,T,B,I,d,l,D", &CanLog_InvalidVersion20Columns, true},
        {"$FILEVERSION=2.1\n$COLUMNS=", &CanLog_NoColumnsError, false},
        {"just a comment", nullptr, true},  // no version: 1.0, without bus column
        {"$FILEVERSION=1.3", nullptr, false},
    };
    for (const Row &r : rows) {
        TTraceFileFormat f;
        f.ResetHeaderDefaults();
        // The parser takes one parameter per call. The checks come after the loop because they
        // weigh parameters against each other, such as the columns against the version.
        for (const QByteArray &l : QByteArray(r.header).split('\n'))
            f.ParseHeaderParameter(std::string_view(l.constData(), size_t(l.size())));
        bool needsBus = false;
        const QString error = f.ProcessHeaderParameters(needsBus);
        // An accepted header answers with an empty string, which compares equal to QString().
        EXPECT_EQ(error, r.error ? ZentGetResourceString(*r.error) : QString()) << r.header;
        EXPECT_EQ(needsBus, r.needsBus) << r.header;
    }
}

TEST(TraceFileWriter, LinesEqualTheCommonFormat)
{
    TTraceFileFormat f;
    f.m_startTime = kStart;
    TLogEntry e;
    // 1234567 µs after the start must appear as 1234.567, whole milliseconds before the point and
    // the remaining microseconds after it. The entry's own index is 0 while the line shows 42, so
    // the number comes from the writer's argument.
    e.InitializeMessage(0, kStart + 1234567, 1, Frame(0x123, {1, 0xAB}), true);
    QByteArray out;
    f.WriteEntry13(out, e, 42);
    EXPECT_EQ(QString::fromLatin1(out),
              Format("%6d) %9u.%.3u %-2u %s        %0.4x -  %-4d", {42, 1234u, 567u, 1u, "Rx", 0x123u, 2}) +
                  " 01 AB\r\n");
    // The writers append to the array, so it is emptied before each line that is compared as a
    // whole.
    out.clear();
    // FD with BRS gives the type code FB, and an identifier above 0x7FF takes eight digits where
    // the standard one above takes four.
    e.InitializeMessage(0, kStart + 5, 12, Frame(0x18FEF100, {1, 2, 3}, mtFD | mtBRS), false);
    f.WriteEntry21(out, e, 7);
    EXPECT_EQ(QString::fromLatin1(out),
              Format("%8u %9u.%.3u %s %-2u %0.8x %s -  %-4u", {7u, 0u, 5u, "FB", 12u, 0x18FEF100u, "Tx", 3u}) +
                  " 01 02 03\r\n");
    // Times beyond 49.7 days keep counting.
    out.clear();
    // 5000000000000 µs are 5000000000 ms, more than 32 bits hold (4294967295) and one digit wider
    // than the nine-place field. The field has to grow and not cut or wrap the value.
    e.InitializeMessage(0, kStart + 5000000000000ull, 1, Frame(0x1, {}), true);
    f.WriteEntry21(out, e, 1);
    EXPECT_TRUE(out.contains(" 5000000000.000 ")) << out.constData();
}

// A J1939 message longer than a CAN frame keeps its destination (the reserved byte) and its
// data length in both written versions, and reads back as it was.
TEST(TraceFileWriter, LongJ1939FrameKeepsItsDestination)
{
    TMsgBuff m;
    m.m_MsgType = mtExtended;
    m.m_dwID = 0x18EA2AF9;
    m.SetIsJ1939(true);
    m.SetDataLength(9);
    for (int i = 0; i < 9; ++i)
        m.SetData8(i, uint8_t(i + 1));
    // Printed as "2A" in the column where the frames of the other writer tests show "-".
    m.m_bReserved = 0x2A;
    // The two versions order their columns differently: 1.3 puts the direction before the
    // identifier, 2.1 puts the type code before the bus and the direction after the identifier.
    // The length is the byte count 9 in both, not an FD length code, for which 9 would mean 12
    // bytes.
    const struct {
        uint16_t version;
        QString expected;
    } rows[] = {
        {0x0103, Format("%6d) %9u.%.3u %-2u %s    %0.8x %0.2x %-4d", {3, 0u, 7u, 2u, "Rx", 0x18EA2AF9u, 0x2Au, 9})},
        {0x0201, Format("%8u %9u.%.3u %s %-2u %0.8x %s %0.2x %-4u", {3u, 0u, 7u, "DT", 2u, 0x18EA2AF9u, "Rx", 0x2Au, 9u})},
    };
    for (const auto &r : rows) {
        TTraceFileFormat f;
        f.m_version = r.version;
        f.m_startTime = kStart;
        // Needed for the way back: the line itself does not say J1939, and nine bytes on an
        // unmarked bus are refused as too long for a classic frame.
        f.m_J1939Connections[2] = true;
        TLogEntry e;
        e.InitializeMessage(0, kStart + 7, 2, m, true);
        QByteArray out;
        if (r.version == 0x0103)
            f.WriteEntry13(out, e, 3);
        else
            f.WriteEntry21(out, e, 3);
        EXPECT_EQ(QString::fromLatin1(out), r.expected + " 01 02 03 04 05 06 07 08 09\r\n");
        // Drops the CR LF, since ParseLine gets a line without its end.
        out.chop(2);
        TLogEntry back;
        QString error;
        // The view points into out, which therefore has to stay unchanged during the call. A
        // failed parse ends the test here, before back.MsgBuff() is used.
        ASSERT_TRUE(f.ParseLine(3, std::string_view(out.constData(), size_t(out.size())), back, &error))
            << error.toStdString();
        EXPECT_TRUE(back.MsgBuff()->IsJ1939());
        EXPECT_EQ(back.MsgBuff()->m_bReserved, 0x2A) << r.version;
        EXPECT_EQ(back.MsgBuff()->DataLength(), 9) << r.version;
    }
}

// The hand-written number fields at their edges: widths just met and overrun, times past
// 32 bits of milliseconds, every bus width, identifiers at the 11/29-bit bounds, data from
// none to 64 bytes.
TEST(TraceFileWriter, NumberFieldsAtTheirEdgesEqualTheCommonFormat)
{
    // Values sit on both sides of a field's width. Number 99999999 just fills the eight places of
    // 2.1 and 100000000 overruns them; 999999999999 µs give the nine-digit 999999999 ms and one
    // microsecond more gives ten digits.
    struct Row {
        uint32_t number;
        uint64_t offset;  // µs after the start
        uint8_t bus;
        // 0x7FF is the last identifier written with four digits; 0x800 is the first to need the
        // extended form with eight.
        uint32_t id;
        // Counts data bytes, also for FD, where the 2.1 line shows the length code instead: 20
        // bytes are written as code 11, 64 as code 15.
        int length;
        TMsgType type;
    } rows[] = {
        {0, 0, 1, 0, 0, 0},
        {9, 999, 9, 0x7FF, 1, 0},
        {99999999, 1000, 10, 0x800, 8, 0},
        {100000000, 999999999999ull, 16, 0x1FFFFFFF, 8, 0},
        {4294967295u, 1000000000000ull, 2, 0x1, 12, mtFD},
        {123456, 18446744073709ull, 16, 0x1ABCDEF, 64, TMsgType(mtFD | mtBRS)},
        {1000000, 86400000000ull * 50, 3, 0x12, 3, TMsgType(mtFD | mtESI)},
        // Lengths that leave bytes behind the data writer's runs of eight, and one that ends on a run.
        {77, 123456789, 4, 0x7FF, 20, mtFD},
        {1, 1, 1, 0x18FEF100, 48, TMsgType(mtFD | mtBRS)},
    };
    for (const Row &r : rows) {
        TTraceFileFormat f;
        f.m_startTime = kStart;
        TMsgBuff m = Frame(r.id, {}, r.type);
        // For FD the byte count is set and the code follows from it; for a classic frame up to 8
        // bytes the two numbers are the same, so the code can be set directly.
        if (r.type & mtFD)
            m.SetDataLength(uint16_t(r.length));
        else
            m.SetDLC(uint16_t(r.length));
        QString bytes;
        for (int i = 0; i < r.length; ++i) {
            // A pattern that differs from byte to byte, so swapped or repeated bytes show up. It
            // wraps at 256: byte 7 is 7 * 37 + 5 = 264, stored as 08, and the expected text makes
            // the same cast.
            m.SetData8(i, uint8_t(i * 37 + 5));
            bytes += Format(" %0.2x", {unsigned(uint8_t(i * 37 + 5))});
        }
        // Selects the expected layout. A standard identifier gets four extra blanks in front of
        // its four digits, so the columns behind it stay aligned with those of an extended one.
        const bool ext = m.IsExtended();
        // The milliseconds stay 64 bits wide because some rows exceed 32 bits; the remainder is
        // below 1000 and fits the three places after the point.
        const TFormatArg ms = uint64_t(r.offset / 1000), us = unsigned(r.offset % 1000);
        TLogEntry e;
        e.InitializeMessage(0, kStart + r.offset, r.bus, m, true);
        QByteArray out;
        f.WriteEntry21(out, e, r.number);
        // Derived from the row's flags and not from the writer, so a wrong code cannot confirm
        // itself. No row sets BRS and ESI together, and this expression has no code for that pair.
        const char *code = !(r.type & mtFD) ? "DT" : (r.type & mtBRS) ? "FB" : (r.type & mtESI) ? "FE" : "FD";
        EXPECT_EQ(QString::fromLatin1(out),
                  Format(ext ? "%8u %9u.%.3u %s %-2u %0.8x %s -  %-4u" : "%8u %9u.%.3u %s %-2u     %0.4x %s -  %-4u",
                         {r.number, ms, us, code, unsigned(r.bus), r.id, "Rx", unsigned(m.DLC())}) +
                      bytes + "\r\n");
        if (r.type & mtFD)
            continue;  // no 1.3 form
        out.clear();
        f.WriteEntry13(out, e, r.number);
        EXPECT_EQ(QString::fromLatin1(out),
                  Format(ext ? "%6u) %9u.%.3u %-2u %s    %0.8x -  %-4u" : "%6u) %9u.%.3u %-2u %s        %0.4x -  %-4u",
                         {r.number, ms, us, unsigned(r.bus), "Rx", r.id, unsigned(r.length)}) +
                      bytes + "\r\n");
    }
}

// The number, offset and identifier fields at every digit count (the writer forms them a
// word at a time, with the leading zeros turned to blanks), and every data byte value.
TEST(TraceFileWriter, EveryDigitCountEqualsTheCommonFormat)
{
    // Each power of ten adds its neighbours and one value inside its range: 100 adds 99, 100, 101
    // and 503. With the leading 0 this makes 57 values, up to 14 digits.
    std::vector<uint64_t> decimals{0};
    for (uint64_t p = 1; p <= 10000000000000ull; p *= 10)
        decimals.insert(decimals.end(), {p - 1, p, p + 1, p * 5 + 3});
    const uint32_t ids[] = {0, 0x9, 0xA, 0xF, 0x10, 0xFF, 0x100, 0x7FF, 0x800, 0xFFFF, 0x10000, 0xABCDEF, 0x1FFFFFFF};
    TTraceFileFormat f;
    f.m_startTime = kStart;
    int round = 0;
    for (uint64_t d : decimals) {
        // The line number has 32 bits, so larger values are held at 4294967295 while the offset
        // below keeps growing.
        const uint32_t number = uint32_t(std::min<uint64_t>(d, 0xFFFFFFFFu));
        // Makes the milliseconds equal to d and the microseconds to its last three digits: d = 503
        // gives 503503 µs, written as 503.503. The largest d gives about 5 * 10^16, well within 64
        // bits.
        const uint64_t offset = d * 1000 + d % 1000;
        // Steps through the identifiers in turn, so they meet numbers of differing widths. The 57
        // rounds pass over the 13 identifiers more than four times.
        const uint32_t id = ids[round % std::size(ids)];
        std::vector<uint8_t> data(8);
        QString bytes;
        for (int i = 0; i < 8; ++i) {
            // Round r holds the values from r * 8 to r * 8 + 7, so 32 rounds cover the whole range
            // and the later ones wrap around.
            data[i] = uint8_t(round * 8 + i);  // all 256 values over the rounds
            bytes += Format(" %0.2x", {unsigned(data[i])});
        }
        ++round;
        TMsgBuff m = Frame(id, {data[0], data[1], data[2], data[3], data[4], data[5], data[6], data[7]});
        const bool ext = m.IsExtended();
        const TFormatArg ms = offset / 1000, us = unsigned(offset % 1000);
        QByteArray out;
        // Takes the message, time and bus directly, without a TLogEntry around them. The false is
        // the direction, hence the fixed "Tx" in the expected line.
        f.WriteMessage21(out, m, kStart + offset, 1, false, number);
        EXPECT_EQ(QString::fromLatin1(out),
                  Format(ext ? "%8u %9u.%.3u DT %-2u %0.8x Tx -  %-4u" : "%8u %9u.%.3u DT %-2u     %0.4x Tx -  %-4u",
                         {number, ms, us, 1u, id, 8u}) +
                      bytes + "\r\n");
        out.clear();
        f.WriteMessage13(out, m, kStart + offset, 1, false, number);
        EXPECT_EQ(QString::fromLatin1(out),
                  Format(ext ? "%6u) %9u.%.3u %-2u Tx    %0.8x -  %-4u" : "%6u) %9u.%.3u %-2u Tx        %0.4x -  %-4u",
                         {number, ms, us, 1u, id, 8u}) +
                      bytes + "\r\n");
    }
}

// Frames in the written form are read by a quicker road than the general parser: both
// must give the same entry, or the same refusal, for written lines and for lines that
// only nearly have the written form.
TEST(TraceFileParser, QuickRoadEqualsTheGeneralParser)
{
    // The rows need no expected result, because the general parser's answer is the reference.
    // Their order matters: the short lines placed after a full frame check that old data bytes are
    // cleared.
    struct Row {
        uint16_t version;
        const char *line;
    } rows[] = {
        {0x0201, "       1      0.005 DT 1  0123 Rx -  3    01 02 03"},
        {0x0201, "2 1.000 FD 2 00000123 Tx - 9 01 02 03 04 05 06 07 08 09 0A 0B 0C"},
        {0x0201, "3 1.000 BI 16 1ABCDEF Rx - 15 "
                 "05 2A 4F 74 99 BE E3 08 2D 52 77 9C C1 E6 0B 30 55 7A 9F C4 E9 0E 33 58 7D A2 C7 EC 11 36 5B 80 A5 CA EF 14 39 5E 83 A8 CD F2 17 3C 61 86 AB D0 F5 1A 3F 64 89 AE D3 F8 1D 42 67 8C B1 D6 FB 20"},
        {0x0201, "3 1.000 RR 1 0123 Rx - 2"},
        {0x0201, "3 1.000 RR 1 0123 Rx - 2 AA BB"},
        {0x0201, "4 1.5 DT 1 0100 Rx - 1 1"},
        {0x0201, "5 1.1234567 DT 1 0100 Rx - 0"},
        {0x0201, "6 1.000 DT 1 0100 rx FF 8 01 02"},
        {0x0201, "7 1.000 DT 1 0100 TX ZZ 2 0001 2"},
        {0x0201, "8 1.000 DT 1 0100 Rx - 2 100 2"},
        {0x0201, "9 1.000 DT 1 0100 Rx - 2 G1 2"},
        {0x0201, "10 1.000 DT 17 0100 Rx - 0"},
        {0x0201, "11 1.000 DT - 0100 Rx - 0"},
        {0x0201, "12 1.000 DT 3 18FEF100 Rx FF 9 1 2 3 4 5 6 7 8 9"},
        {0x0201, "13 1.000 DT 1 20000000 Rx - 0"},
        {0x0201, "14 1.000 FB 1 0123 Rx - 16 01"},
        {0x0201, "15 1.000 DT 1 0123 Rx - 9 1 2 3 4 5 6 7 8 9"},
        {0x0201, "16 1.000 DT 1 0123 Rx"},
        {0x0201, "17 1.000 DT 1 0123 Rx - 2 01 02 03 04"},
        {0x0201, "4294967296 1.000 DT 1 0100 Rx - 0"},
        {0x0201, "18 1.000 DT 1 0x100 Rx - 0"},
        {0x0201, "19 1.000 DT 1 7FF Rx - 0"},
        {0x0201, "19 1.000 DT 1 800 Rx - 0"},
        {0x0201, "19 1.000 DT 1 00000100 Rx - 0"},
        {0x0201, "20 .5 DT 1 0100 Rx - 0"},
        {0x0201, "20 5. DT 1 0100 Rx - 0"},
        {0x0201, "21 1.000 ST 1 - Rx - 4 00 00 00 02"},
        {0x0201, "22 1.000 dt 1 0100 Rx - 0"},
        // The same length after a full frame: the bytes the line leaves out are 0 again.
        {0x0201, "30 1.000 DT 1 0100 Rx - 8 11 22 33 44 55 66 77 88"},
        {0x0201, "31 1.000 DT 1 0100 Rx - 8 01 02"},
        {0x0201, "30 1.000 DT 1 0100 Rx - 8 11 22 33 44 55 66 77 88"},
        {0x0201, "32 1.000 RR 1 0100 Rx - 8"},
        // Data bytes and long numbers, which the quick road reads several at a time.
        {0x0201, "40 1.000 DT 1 0100 Rx - 8 aa bb cc dd ee ff 0a 0B"},
        {0x0201, "41 1.000 DT 1 0100 Rx - 8 01 02 0G 04 05 06 07 08"},
        {0x0201, "42 1.000 DT 1 0100 Rx - 8 01 02  03 04 05 06 07 08"},
        {0x0201, "43 1.000 DT 1 0100 Rx - 8 01 02 003 04 05 06 07 08"},
        {0x0201, "44 1.000 DT 1 0100 Rx - 8 01 02 03 04 05\x80" "06 07 08"},
        {0x0201, "45 1.000 DT 1 0100 Rx - 8 01 02 03 04 05 06 07 08 09 0A"},
        {0x0201, "12345678 12345678901.123 DT 1 0100 Rx - 1 01"},
        {0x0201, "123456789012345678901 1.000 DT 1 0100 Rx - 0"},
        {0x0201, "1234567890123456789 1.000 DT 1 0100 Rx - 0"},
        {0x0201, "4294967295 99999999999999999999.000 DT 1 0100 Rx - 0"},
        {0x0103, "     1)      0.005 1  Rx        0123 -  3    01 02 03"},
        {0x0103, "2) 1.000 1 Tx 00000100 - 0"},
        {0x0103, "3) 2.000 1 Tx 0900 - 2 RTR"},
        {0x0103, "3) 2.000 1 Tx 0900 - 2 rtr 01"},
        {0x0103, "4) 1.000 1 rx 0100 - 0"},
        {0x0103, "5) 1.000 3 Rx 18FEF100 FF 9 1 2 3 4 5 6 7 8 9"},
        {0x0103, "6) 1.000 1 Rx 0100 - 9 1 2 3 4 5 6 7 8 9"},
        {0x0103, "7) 1.000 17 Rx 0100 - 0"},
        {0x0103, "8) 1.000 1 Rx 0100 - 1 100"},
        {0x0103, "9) 1.000 1 Rx 0100 AB 2 1"},
        {0x0103, "10) 1.5 1 Rx 0100 - 0"},
        {0x0103, "11) 1.1234567 1 Rx 0100 - 0"},
        {0x0103, "12) 1.000 1 Rx 0100"},
        {0x0103, "13) 1.000 1 Rx 0100 -"},
        {0x0103, "14 1.000 1 Rx 0800 - 0"},
        {0x0103, "1)) 1.000 1 Rx 0100 - 0"},
        {0x0103, "15) 1.000 1 Rx 0100 - 2 0001 FF"},
        {0x0103, "16) 1.000 1 Warng FFFFFFFF - 4 00 00 00 01 ok"},
        {0x0103, "30) 1.000 1 Rx 0100 - 8 11 22 33 44 55 66 77 88"},
        {0x0103, "31) 1.000 1 Rx 0100 - 8 01 02"},
        {0x0103, "30) 1.000 1 Rx 0100 - 8 11 22 33 44 55 66 77 88"},
        {0x0103, "32) 1.000 1 Rx 0100 - 8 RTR"},
        {0x0103, "40) 1.000 1 Rx 0100 - 8 aa bb cc dd ee ff 0a 0B"},
        {0x0103, "41) 1.000 1 Rx 0100 - 8 01 02 03 04 05 06 07 0x"},
        {0x0103, "12345678) 12345678.123 1 Rx 0100 - 0"},
        {0x0103, "42) 123456789012345678.000 1 Rx 0100 - 0"},
    };
    // The entry is reused from line to line in a load: each row starts both parsers from
    // what the row before left in it.
    TLogEntry quick;
    // The first row starts from a longer FD frame with another index, bus and direction, so any
    // field that a parser forgets to set is likely to differ from what the line says.
    quick.InitializeMessage(77, kStart + 5, 9, Frame(0x7FF, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, mtFD), false);
    for (const Row &r : rows) {
        TTraceFileFormat f;
        f.m_version = r.version;
        f.m_startTime = kStart;
        f.m_J1939Connections[3] = true;
        // Copied before quick is parsed again, so both parsers start from the same leftovers.
        TLogEntry general = quick;
        QString quickError, generalError;
        const std::string_view line(r.line);
        const bool q = f.ParseLine(3, line, quick, &quickError);
        // ParseLine may take the quick road, while these two calls go to the general parser
        // directly. They are chosen by version, as 1.x and 2.x lines have different columns.
        const bool g = r.version >= 0x0200 ? f.ParseLine2x(3, line, general, &generalError)
                                           : f.ParseLine1x(3, line, general, &generalError);
        // Stops the whole test and not just the row, since later rows build on the entry that this
        // one leaves.
        ASSERT_EQ(q, g) << r.line;
        EXPECT_EQ(quickError, generalError) << r.line;
        // After a refusal the entry's contents are not compared, only the result and the error
        // text. What quick holds now is still the start for both parsers in the next row.
        if (!q)
            continue;
        EXPECT_EQ(describe(quick).toStdString(), describe(general).toStdString()) << r.line;
        EXPECT_EQ(quick.Index(), general.Index()) << r.line;
        EXPECT_EQ(quick.Flags(), general.Flags()) << r.line;
        if (quick.IsMessage()) {
            // describe() does not show ESI, the length code or the reserved byte, so these are
            // compared one by one.
            EXPECT_EQ(quick.MsgBuff()->MsgType(), general.MsgBuff()->MsgType()) << r.line;
            EXPECT_EQ(quick.MsgBuff()->DLC(), general.MsgBuff()->DLC()) << r.line;
            EXPECT_EQ(quick.MsgBuff()->m_bReserved, general.MsgBuff()->m_bReserved) << r.line;
            EXPECT_EQ(quick.MsgBuff()->GetHexDataAsString().toStdString(),
                      general.MsgBuff()->GetHexDataAsString().toStdString())
                << r.line;
        }
    }
}

// Logs a fixed sequence that must survive a save and a load unchanged. Without v2 it stays with
// what a 1.3 file is expected to hold; the kinds behind the early return make the save choose 2.1.
void fillEveryKind(TTracer &t, bool v2)
{
    TLogEntry c(ltComment);
    c.SetText(QStringLiteral("leading comment"));
    t.LogEntry(c);
    c.SetText(QStringLiteral("second leading comment"));
    t.LogEntry(c);
    // Each timed entry moves the clock on by 10 µs, the first frame being at kStart + 1010.
    // Comments and commands are logged without a time and keep their place by order alone.
    uint64_t now = kStart + 1000;
    t.LogMsg(1, Frame(0x123, {1, 2, 3}), true, now += 10);
    t.LogMsg(2, Frame(0x18FEF100, {0xFF}), false, now += 10);
    TMsgBuff rtr = Frame(0x100, {});
    rtr.SetIsRTR(true);
    rtr.SetDLC(2);
    t.LogMsg(1, rtr, false, now += 10);
    t.LogStatus(1, 0x00000012, now += 10);
    // The identifier holds the error kind, which 2.1 lines carry as the first data byte. It has to
    // be a value that the parser accepts: the table above shows 4 being read and 3 refused.
    TMsgBuff err;
    err.m_MsgType = mtErrorFrame;
    err.m_dwID = 2;
    err.SetDataLength(4);
    err.SetData8(0, 9);
    t.LogMsg(1, err, true, now += 10);
    c.SetText(QStringLiteral("between frames"));
    t.LogEntry(c);
    if (!v2)
        return;
    // The counters go into bytes 2 and 3, where the parser puts the two values of a 2.1 counter
    // line. Bytes 0 and 1 come back as 0, so they are left alone here.
    TMsgBuff counter;
    counter.m_MsgType = mtErrorCounter;
    counter.SetDataLength(4);
    counter.SetData8(2, 5);
    counter.SetData8(3, 6);
    t.LogMsg(1, counter, true, now += 10);
    // All four pairings of BRS and ESI, each with 12 bytes, a length that only an FD frame can
    // hold.
    for (TMsgType k : {TMsgType(mtFD), TMsgType(mtFD | mtBRS), TMsgType(mtFD | mtESI), TMsgType(mtFD | mtBRS | mtESI)})
        t.LogMsg(3, Frame(0x7FF, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, k), true, now += 10);
    t.LogEvent(2, QStringLiteral("Hardware plugged in: net 1"), now += 10);
    // Bus 0 stands for an event without a bus, which a 2.1 line shows as "-".
    t.LogEvent(0, QStringLiteral("Started"), now += 10);
    TLogEntry cmd(ltCommand);
    cmd.SetFlags(lfCommandPrint);
    // The text has an '=' of its own, so the reader has to split ";$PRINT=x=5" at the first one.
    cmd.SetText(QStringLiteral("x=5"));
    t.LogEntry(cmd);
    cmd.SetFlags(lfCommandExecute);
    cmd.SetText(QStringLiteral("Macro1"));
    t.LogEntry(cmd);
}

// The parameter tells whether the trace holds 2.1 kinds; false is named V13 and true V21.
class RoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(RoundTrip, WriteReadWriteIsByteForByte)
{
    const bool v2 = GetParam();
    QTemporaryDir dir;
    TTracer t;
    // Every tracer gets the same fixed clock, so nothing taken from the current time can make the
    // two files differ.
    t.SetClock(FixedClock());
    t.FileFormat().m_connections = {{1, "Engine", "Net 1 (500 kBit/s)", "CAN", "500 kBit/s"},
                                    {2, "Body network", "Net 2", "CAN", "250 kBit/s"}};
    t.ClearBuffer();
    t.SetDescription(QStringLiteral("Test drive"));
    fillEveryKind(t, v2);
    const QString a = dir.filePath("a.trc"), b = dir.filePath("b.trc");
    // The false makes the save run at once, so the file is complete when it is read below.
    ASSERT_TRUE(t.SaveToFile(a, false));
    ASSERT_TRUE(t.LoadSaveSuccess()) << t.LoadSaveErrorText().toStdString();
    const QByteArray first = ReadFile(a);
    // No version is passed to the save; it follows from the entries in the buffer.
    EXPECT_TRUE(first.startsWith(v2 ? ";$FILEVERSION=2.1\r\n" : ";$FILEVERSION=1.3\r\n"));

    // Both ways of holding a loaded trace have to give the same file: entries stored in memory,
    // and an index whose entries are read back from the file.
    for (auto type : {TCANLogBuffer::btDynamic, TCANLogBuffer::btFile}) {
        TTracer r;
        r.SetClock(FixedClock());
        // Handed over directly, so the comparison of the headers does not depend on a load
        // restoring the connections.
        r.FileFormat().m_connections = t.FileFormat().m_connections;
        r.SetBufferType(type);
        ASSERT_TRUE(r.LoadFromFile(a)) << r.LoadSaveErrorText().toStdString();
        // LoadFromFile returning true only means that the load has started. The warning, the
        // counts and the entries are final once the worker is idle.
        ASSERT_TRUE(WaitIdle(r));
        // Skipped lines would be reported here while the load still counts as a success, so
        // success alone would not prove that every line was read.
        EXPECT_TRUE(r.LoadWarningText().isEmpty()) << r.LoadWarningText().toStdString();
        EXPECT_EQ(r.EntryCount(), t.EntryCount());
        EXPECT_EQ(r.Description(), QStringLiteral("Test drive"));
        // Goes to the second path because the file-type buffer still reads its entries from the
        // first, which the next pass needs unchanged too.
        ASSERT_TRUE(r.SaveToFile(b, false));
        ASSERT_TRUE(r.LoadSaveSuccess());
        EXPECT_EQ(ReadFile(b).toStdString(), first.toStdString()) << "buffer type " << type;
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, RoundTrip, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "V21" : "V13"); });

}  // namespace
