/*
 * Checks the text, the colour code and the column positions that a line formatter derives from log
 * entries. message() wraps a frame in an entry, formatter() sets up a formatter that counts from
 * kStart, and line() joins the two for tests that look at the text alone. Times are in
 * microseconds, so the default entry at kStart + 1500 prints as 0.0015. Settings go in through
 * SetFormat before a line is asked for, and symbol names come from callbacks given to SetSources.
 */
#include "veltrix/trace/TraceLineFormatter.h"

#include "TraceTestSupport.h"

namespace {

TTraceLineFormatter formatter(int timestampFormat = 0, uint16_t version = 0x0201)
{
    TTraceLineFormat f;
    f.timestampFormat = timestampFormat;
    f.fileVersion = version;
    f.traceStart = kStart;
    TTraceLineFormatter l;
    l.SetFormat(f);
    return l;
}

TLogEntry message(uint32_t id, std::initializer_list<uint8_t> data, TMsgType type = 0, uint64_t at = kStart + 1500)
{
    TLogEntry e;
    e.InitializeMessage(1, at, 1, Frame(id, data, type), true);
    return e;
}

// Drops the colour and the mux value that FormatLine returns through its last two arguments; a
// test that checks the colour calls FormatLine directly. room is the width of the data area in
// characters.
QString line(const TTraceLineFormatter &f, const TLogEntry &e, int room = 80)
{
    TTraceLineColour c;
    int mux;
    return f.FormatLine(e, e.Time(), room, c, mux);
}

} // namespace

TEST(TraceLineFormatter, TimeTexts)
{
    // Each text fills 10 characters, so decimals give way as the seconds grow: 12345.6789 s keeps
    // three and 1080000 s keeps one. Surplus digits are cut, not rounded, hence .678. Format 2
    // prints the time without subtracting kStart and shows a dash for 0.
    struct Case {
        int format;
        uint16_t version;
        uint64_t time;
        const char *text;
    } cases[] = {
        {0, 0x0201, kStart, "    0.0000"},
        {0, 0x0100, kStart, "     0.000"},
        {0, 0x0201, kStart + 12345678900ull, " 12345.678"},
        {0, 0x0201, kStart + 1500, "    0.0015"},
        // 64 bits: 300 hours of 100 µs steps would wrap a 32-bit count.
        {0, 0x0201, kStart + 1080000000000ull, " 1080000.0"},
        {2, 0x0201, 0, "         -"},
        {2, 0x0201, 250000, "    0.2500"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatter(c.format, c.version).TimeText(c.time), QLatin1String(c.text)) << c.text;
}

TEST(TraceLineFormatter, IdentifiersDataAndCuts)
{
    const TTraceLineFormatter f = formatter();
    const TLogEntry std = message(0x123, {0x11, 0x22});
    // Taken from the frame and padded to the 11-character type column, so the check below depends
    // on the layout and not on the wording.
    const QString type = std.MsgBuff()->DataTypeText().leftJustified(11);
    EXPECT_EQ(line(f, std), QStringLiteral("    0.0015  1    123       Rx    ") + type + QStringLiteral("2      11 22"))
        << line(f, std).toStdString();
    EXPECT_TRUE(line(f, message(0x18FEF100, {1})).contains(QStringLiteral("   18FEF100  Rx")));

    TTraceLineFormat dec;
    // Prints identifiers in decimal, with an x after an extended one. This format sets no
    // traceStart, so the checks look only at the text around the identifier.
    dec.canIdFormat = 1;
    TTraceLineFormatter d;
    d.SetFormat(dec);
    EXPECT_TRUE(line(d, message(0x18FEF100, {1})).contains(QStringLiteral("   419361024x  Rx")));
    EXPECT_TRUE(line(d, message(0x123, {1})).contains(QStringLiteral("   291         Rx")));

    // 64 bytes into a narrow data area: the bytes that fit less one, then " ...".
    TMsgBuff fd;
    fd.m_MsgType = mtFD;
    fd.m_dwID = 0x100;
    fd.SetDataLength(64);
    for (int i = 0; i < 64; ++i)
        fd.SetData8(i, uint8_t(0x41 + i % 26));
    TLogEntry big;
    big.InitializeMessage(1, kStart, 1, fd, true);
    const QString hex = line(f, big, 30);
    EXPECT_TRUE(hex.endsWith(QStringLiteral(" 41 42 43 44 45 46 47 48 49 ..."))) << hex.toStdString();
    bool cut = false;
    // A hex byte takes three characters, so 30 hold ten and nine are shown. Format 1 takes four:
    // seven fit and six are shown. Format 2 takes one, and 26 letters plus the four characters of
    // " ..." fill the 30 exactly.
    EXPECT_EQ(TTraceLineFormatter::ShownBytes(64, 30, 0, cut), 9);
    EXPECT_TRUE(cut);
    EXPECT_EQ(TTraceLineFormatter::ShownBytes(64, 30, 1, cut), 6);
    EXPECT_EQ(TTraceLineFormatter::ShownBytes(64, 30, 2, cut), 26);
    // Eight hex bytes need 24 of the 30 characters, so none is given up for the dots and cut must
    // come back false.
    EXPECT_EQ(TTraceLineFormatter::ShownBytes(8, 30, 0, cut), 8);
    EXPECT_FALSE(cut);
    TTraceLineFormat ascii;
    ascii.dataFormat = 2;
    TTraceLineFormatter a;
    a.SetFormat(ascii);
    EXPECT_TRUE(line(a, big, 30).endsWith(QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWXYZ ...")));
}

TEST(TraceLineFormatter, OtherKindsAndColours)
{
    const TTraceLineFormatter f = formatter();
    TTraceLineColour c;
    int mux;
    // In an error frame the first data byte gives the direction (1 is Rx, 0 is Tx), the second the
    // position and the last two the error counters. The identifier selects the kind text, which
    // stays blank for 3.
    TLogEntry err = message(3, {1, 3, 5, 7});  // not a bit, form, stuff or other error
    err.MsgBuff()->m_MsgType = mtErrorFrame;
    const QString text = f.FormatLine(err, err.Time(), 80, c, mux);
    EXPECT_EQ(c, lcError);
    EXPECT_TRUE(text.endsWith(QStringLiteral("       , Rx, Start of frame, RxErr=5 TxErr=7"))) << text.toStdString();
    // The kind texts come with the program (no module cache filled beforehand).
    TLogEntry bit = message(1, {0, 3, 5, 7});
    bit.MsgBuff()->m_MsgType = mtErrorFrame;
    EXPECT_TRUE(f.FormatLine(bit, bit.Time(), 80, c, mux).endsWith(QStringLiteral("       Bit, Tx, Start of frame, RxErr=5 TxErr=7")));
    TLogEntry data = message(0x10, {1});
    EXPECT_TRUE(f.FormatLine(data, data.Time(), 80, c, mux).contains(QStringLiteral("Rx    Data       1")))
        << f.FormatLine(data, data.Time(), 80, c, mux).toStdString();

    // An event with no bus set shows a dash in the bus column.
    TLogEntry ev(ltEvent);
    ev.SetTime(kStart);
    ev.SetText(QStringLiteral("plugged"));
    EXPECT_EQ(f.FormatLine(ev, kStart, 80, c, mux), QStringLiteral("    0.0000  -    plugged"));
    EXPECT_EQ(c, lcEvent);
    ev.SetBus(2);
    EXPECT_EQ(f.FormatLine(ev, kStart, 80, c, mux), QStringLiteral("    0.0000  2    plugged"));

    TLogEntry cmd(ltCommand);
    cmd.SetFlags(lfCommandPrint);
    cmd.SetText(QStringLiteral("hello"));
    EXPECT_EQ(f.FormatLine(cmd, 0, 80, c, mux), QStringLiteral("Print: hello"));
    EXPECT_EQ(c, lcCommand);

    TLogEntry late = message(0x10, {1});
    late.SetIsTimeout(true);
    f.FormatLine(late, late.Time(), 80, c, mux);
    EXPECT_EQ(c, lcTimingError);
}

TEST(TraceLineFormatter, ColumnsWithSymbolsAndJ1939)
{
    TTraceLineFormat j;
    j.j1939 = true;
    j.hexPGNs = true;
    j.hexAddresses = true;
    j.symbols = true;
    j.longestSymbolText = 4;
    TTraceLineFormatter f;
    f.SetFormat(j);
    // The first callback supplies the symbol name for whatever entry is asked about, so the test
    // needs no symbol file.
    f.SetSources({[](const TLogEntry &, QString &s, int &colour) {
                      s = QStringLiteral("EEC1");
                      colour = -1;
                      return true;
                  },
                  {}, [](int) { return true; }});
    ASSERT_EQ(f.Columns().size(), 12u);
    EXPECT_EQ(f.SymbolCharCount(), 11);  // at least 11 wide
    EXPECT_EQ(f.PGNColumnIndex(), 7);
    EXPECT_EQ(f.DataColumnIndex(), 11);
    EXPECT_EQ(f.DataAreaStart(), 10 + 11 + 10 + 50);
    TLogEntry e = message(0x0CF00400, {1, 2, 3, 4, 5, 6, 7, 8}, mtJ1939);
    const QString text = line(f, e);
    EXPECT_TRUE(text.contains(QStringLiteral("0CF00400  EEC1       Rx"))) << text.toStdString();
    // Identifier 0CF00400 splits into priority 3, PGN F004, source address 00 and, as this PGN is
    // a broadcast, destination FF; the 8 is the data length.
    EXPECT_TRUE(text.contains(QStringLiteral("3    F004  00  FF  8   "))) << text.toStdString();

    // The test does not withdraw the symbol callback, yet the name must vanish once the format
    // turns symbols off.
    j.symbols = false;
    j.j1939 = false;
    f.SetFormat(j);
    EXPECT_EQ(f.DataAreaStart(), 10 + 10 + 31);
    EXPECT_FALSE(line(f, e).contains(QStringLiteral("EEC1")));
}
