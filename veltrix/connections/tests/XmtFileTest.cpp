// The transmit list file: rows byte for byte, the version the writer picks,
// the reader's rules, encodings, and a failed save that keeps the old file.
#include "XmtFakes.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/XmtListFile.h"
#include "veltrix/connections/XmtTexts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Both connections exist before the list and outlive it, and the destructor empties the list
// first. A test that makes a second list has to clear that one itself.
struct XmtFileTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    // Has to follow connections, which it refers to, and precede p1 and p2, whose initializers use
    // it.
    TConnections &all = connections.all;
    TConnection *c1 = nullptr;
    TConnection *c2 = nullptr;
    // Order of creation gives the bus numbers the tests rely on: One is bus 1 and Two is bus 2.
    TXmtProtocol *p1 = addXmtConnection(all, QStringLiteral("One"), &c1);
    TXmtProtocol *p2 = addXmtConnection(all, QStringLiteral("Two"), &c2);
    TXmtMessages list;
    QTemporaryDir dir;

    ~XmtFileTest() override { list.ClearAll(); }
    TXmtMsg *add(TConnection *c, const TMsgBuff &m) { return list.UpdateMsg(c, m); }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened reads as empty, so a missing file fails a comparison with real
    // content instead of stopping the test.
    static QByteArray read(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The rows of a text (lines that do not start with ";").
    static QStringList rows(const QString &text)
    {
        QStringList out;
        for (const QString &l : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            if (!l.startsWith(QLatin1Char(';')))
                out << l;
        return out;
    }
};

// The byte count is used directly as the DLC, which holds for classic frames of up to 8 bytes.
// Longer FD frames need SetDataLength, since 12 bytes, for example, are DLC 9.
TMsgBuff data(uint32_t id, std::initializer_list<uint8_t> bytes, bool extended = false)
{
    TMsgBuff m;
    m.SetIsExtended(extended);
    m.SetID(id);
    m.SetDLC(uint16_t(bytes.size()));
    int i = 0;
    for (uint8_t b : bytes)
        m.SetData8(i++, b);
    return m;
}

} // namespace

TEST_F(XmtFileTest, SampleRowsAreWrittenByteForByte)
{
    TXmtMsg *a = add(c1, data(0x123, {0x11, 0xAB}));
    // Cycle times are held in microseconds and written in milliseconds, so 100000 appears as 100
    // in the row.
    a->StoreCycleTime(100000);
    a->StorePaused(true);
    a->MsgBuffRef().SetIsSelfReceive(true);
    a->StoreComment(QStringLiteral("test"));
    TMsgBuff ext = data(0x18EF00FE, {1, 2, 3}, true);
    // A reserved byte other than 0 is written as two hex digits, here 1F; a zero one appears as a
    // dash, as in the first row.
    ext.m_bReserved = 0x1F;
    ext.SetIsSingleShot(true);
    TXmtMsg *b = add(c2, ext);
    TMsgBuff fd;
    fd.SetID(0x7FF);
    fd.SetIsFD(true);
    fd.SetIsBRS(true);
    fd.SetDataLength(12);
    for (int i = 0; i < 12; ++i)
        fd.SetData8(i, uint8_t(i));
    TXmtMsg *c = add(c1, fd);
    c->StoreCycleTime(20000);
    // The row text starts directly with the bus number; the leading blank is put in front here to
    // compare the line as a whole.
    EXPECT_EQ(QLatin1Char(' ') + a->AsMsgListString51(), QStringLiteral(" 1  123h      -  100   2    D 11h ABh  Paused SR ; test"));
    EXPECT_EQ(QLatin1Char(' ') + b->AsMsgListString51(), QStringLiteral(" 2  18EF00FEh 1F 0     3    D 01h 02h 03h  SS"));
    EXPECT_EQ(QLatin1Char(' ') + c->AsMsgListString60(),
              QStringLiteral(" 1  7FFh      -  20    12   B  00h 01h 02h 03h 04h 05h 06h 07h 08h 09h 0Ah 0Bh"));
    // Both are taken off before the 4.0 form is compared. That form starts with the identifier and
    // has neither a bus nor a reserved column.
    a->MsgBuffRef().SetIsSelfReceive(false);
    a->StoreComment(QString());
    EXPECT_EQ(a->AsMsgListString40(), QStringLiteral("123h         100  2  D 11h ABh  Paused"));

    // Shows two things at once: the length column keeps the DLC of 8 though no bytes follow, and
    // identifier 0x10 is padded to three digits. The padding matters, because the reader takes a
    // four-digit identifier as extended.
    TMsgBuff rtr = data(0x10, {}, false);
    rtr.SetIsRTR(true);
    rtr.SetDLC(8);
    TXmtMsg *r = add(c1, rtr);
    EXPECT_EQ(r->AsMsgListString51(), QStringLiteral("1  010h      -  0     8    R")) << "a remote frame has no data words";
}

TEST_F(XmtFileTest, TheWriterPicksTheLowestVersion)
{
    // Rows that share one bus fit version 4.0, even when that bus is 2. Mixed buses need 5.1, and
    // an FD frame needs 6.0 even on a single bus. The case 1, 2, 1 would slip past a check of only
    // the first and last row, and 1, 1, 2 past a check of only the first two.
    struct {
        std::vector<int> buses;
        bool fd;
        uint16_t version;
    } const cases[] = {{{}, false, TXmtListFile::Version40},
                       {{2, 2, 2}, false, TXmtListFile::Version40},
                       {{1, 1, 2}, false, TXmtListFile::Version51},
                       {{1, 2, 1}, false, TXmtListFile::Version51},
                       {{1, 1}, true, TXmtListFile::Version60}};
    for (const auto &c : cases) {
        list.ClearAll();
        for (int bus : c.buses)
            add(bus == 1 ? c1 : c2, data(0x100, {1}));
        if (c.fd) {
            TMsgBuff m = data(0x200, {});
            m.SetIsFD(true);
            add(c1, m);
        }
        EXPECT_EQ(TXmtListFile::ChooseVersion(list), c.version);
    }
    list.ClearAll();
    const QString text = TXmtListFile::Text(list, TXmtListFile::Version40, QStringLiteral("x.xmt"));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 11) << "an empty list is the eleven header lines";
    EXPECT_TRUE(text.startsWith(QStringLiteral("; x.xmt\r\n; CAN messages saved by Veltrix ")));
}

TEST_F(XmtFileTest, SavedFilesReadBackWithTheirBusesAndFields)
{
    // One row on each bus, so the save has to pick 5.1, the lowest version that keeps the bus; the
    // version is checked after loading.
    TXmtMsg *a = add(c1, data(0x123, {0x11, 0xAB}));
    a->StoreCycleTime(100000);
    a->StorePaused(true);
    a->StoreComment(QStringLiteral("a; b"));
    TMsgBuff ext = data(0x18EF00FE, {1, 2, 3}, true);
    ext.m_bReserved = 0x1F;
    add(c2, ext);
    ASSERT_TRUE(list.SaveToFile(path("two.xmt")));
    // A second list, so what is checked below can only have come from the file.
    TXmtMessages back;
    ASSERT_TRUE(back.LoadFromFile(path("two.xmt")));
    EXPECT_EQ(back.FormatVersion(), TXmtListFile::Version51);
    ASSERT_EQ(back.RowCount(), 2);
    // The bus number in the file leads back to the very connection the row was saved from.
    EXPECT_EQ(back.XmtRow(0)->Connection(), c1);
    EXPECT_EQ(back.XmtRow(0)->Comment(), QStringLiteral("a; b")) << "a comment keeps everything after the first ;";
    EXPECT_TRUE(back.XmtRow(0)->IsPaused());
    EXPECT_EQ(back.XmtRow(0)->CycleTime(), 100000u);
    EXPECT_EQ(back.XmtRow(0)->NextSendTime(), 0u) << "nothing is scheduled by loading";
    EXPECT_EQ(back.XmtRow(1)->Connection(), c2);
    EXPECT_EQ(back.XmtRow(1)->MsgBuff().m_bReserved, 0x1F);
    EXPECT_TRUE(back.XmtRow(1)->MsgBuff().IsExtended());
    EXPECT_TRUE(back.XmtRow(0)->IsUserCreated());
    EXPECT_FALSE(back.XmtRow(0)->Creator().isEmpty());
    // The fixture clears only its own list, so this one is emptied before it goes out of scope.
    back.ClearAll();
}

TEST_F(XmtFileTest, CycleTimesBeyond32BitMillisecondsAreWrittenWhole)
{
    // The reader takes 64-bit milliseconds; a writer that cut them to 32 bits
    // saved another cycle time than the row had.
    for (const uint64_t ms : {uint64_t(0xFFFFFFFFu) + 1, uint64_t(222222222222221)}) {
        // The first value is 4294967296 ms, whose low 32 bits are all zero, so a cut writer would
        // save 0. Both values still fit 64 bits after the multiplication by 1000.
        list.ClearAll();
        add(c1, data(0x7FF, {}))->StoreCycleTime(ms * 1000);
        ASSERT_TRUE(list.SaveToFile(path("long.xmt")));
        TXmtMessages back;
        ASSERT_TRUE(back.LoadFromFile(path("long.xmt")));
        ASSERT_EQ(back.RowCount(), 1);
        EXPECT_EQ(back.XmtRow(0)->CycleTime(), ms * 1000) << ms;
        back.ClearAll();
    }
}

TEST_F(XmtFileTest, ReaderRulesOneLineEach)
{
    // For refused lines the columns after accepted are only fillers, as the loop skips their
    // checks. byte1 is the second data byte, which tells a byte that was read from one filled with
    // 0. The two lines with flags show that paused is taken in either case, while SR and SS have
    // to be capitals.
    struct {
        const char *line;
        uint16_t version;
        bool accepted;
        uint32_t id;
        bool extended;
        int length;
        uint8_t byte1;
        bool paused, sr, ss;
    } const cases[] = {
        {"1 123h - 100 2 D 11h ABh", 0x0501, true, 0x123, false, 2, 0xAB, false, false, false},
        {"1 0123h - 100 2 D 11h", 0x0501, true, 0x123, true, 2, 0, false, false, false},   // 4 digits: extended
        {"1 123h - 100 2 D 11h", 0x0501, true, 0x123, false, 2, 0, false, false, false},   // missing byte is 0
        {"1 123h - 100 2 D 11h SR", 0x0501, true, 0x123, false, 2, 0, false, false, false}, // flag taken as data
        {"1 123h - 100 2 D 1h 2h paused sr ss", 0x0501, true, 0x123, false, 2, 2, true, false, false},
        {"1 123h - 100 2 D 1h 2h Paused SR SS", 0x0501, true, 0x123, false, 2, 2, true, true, true},
        {"x 123h - 100 2 D", 0x0501, false, 0, false, 0, 0, false, false, false},           // bus not a number
        {"1 12Gh - 100 2 D", 0x0501, false, 0, false, 0, 0, false, false, false},           // identifier
        {"1 123h - 100 x D", 0x0501, false, 0, false, 0, 0, false, false, false},           // length
        {"1 123h -", 0x0501, false, 0, false, 0, 0, false, false, false},                   // fewer than 4 words
        {"1\t123h\t-\t100 2 D", 0x0501, false, 0, false, 0, 0, false, false, false},        // tabs: one word
        {"1 123h - 100 9 D", 0x0501, false, 0, false, 0, 0, false, false, false},           // length the type refuses
        {"1 123h - 100 12 B 1h 2h", 0x0600, true, 0x123, false, 12, 2, false, false, false},
        {"1 123h - 100 9 F", 0x0600, false, 0, false, 0, 0, false, false, false},           // not an FD length
        {"123h 100 2 D 11h 22h", 0, true, 0x123, false, 2, 0x22, false, false, false},      // 4.0, default bus
        {"1 123h - 99999999999999999999 2 D", 0x0501, true, 0x123, false, 2, 0, false, false, false},
    };
    for (const auto &c : cases) {
        TMsgBuff m;
        TXmtListFile::TRow row;
        // The 1 is the default bus. Only the 4.0 line, which has no bus column, depends on it, so
        // c1 is expected for each accepted line.
        const bool ok = TXmtListFile::MsgListTextToMsg(QString::fromLatin1(c.line), c.version, 1, m, row);
        ASSERT_EQ(ok, c.accepted) << c.line;
        if (!ok)
            continue;
        EXPECT_EQ(m.ID(), c.id) << c.line;
        EXPECT_EQ(m.IsExtended(), c.extended) << c.line;
        EXPECT_EQ(m.DataLength(), c.length) << c.line;
        EXPECT_EQ(m.GetData8(1), c.byte1) << c.line;
        EXPECT_EQ(row.paused, c.paused) << c.line;
        EXPECT_EQ(m.IsSelfReceive(), c.sr) << c.line;
        EXPECT_EQ(m.IsSingleShot(), c.ss) << c.line;
        EXPECT_EQ(row.connection, c1) << c.line;
    }
    // A fresh buffer per line: nothing of the previous line's reserved byte stays.
    TMsgBuff m;
    // Shared by the two reads on purpose: the first leaves 1F in the reserved byte, and the dash
    // in the second has to bring it back to 0.
    TXmtListFile::TRow row;
    ASSERT_TRUE(TXmtListFile::MsgListTextToMsg(QStringLiteral("1 18EF00FEh 1F 0 3 D"), 0x0501, 1, m, row));
    ASSERT_TRUE(TXmtListFile::MsgListTextToMsg(QStringLiteral("1 18EF00FEh - 0 3 D"), 0x0501, 1, m, row));
    EXPECT_EQ(m.m_bReserved, 0);
    bool overflow = false;
    // 18446744073709552 fits 64 bits as milliseconds, but times 1000 it is 18446744073709552000,
    // 385 more than the largest 64-bit value. The longer number in the table does not fit even as
    // milliseconds, and that line is accepted.
    EXPECT_FALSE(TXmtListFile::MsgListTextToMsg(QStringLiteral("1 123h - 18446744073709552 2 D"), 0x0501, 1, m, row,
                                                &overflow));
    EXPECT_TRUE(overflow) << "a cycle time that overflows in microseconds is refused";
}

TEST_F(XmtFileTest, VersionLinesAndTheDefaultBusOf40Texts)
{
    EXPECT_EQ(TXmtListFile::LoadFormatVersion({}), 0);
    // The major version is the high byte and the minor one the low byte, so 5.1 becomes 0x0501. A
    // text without a version line gives 0 and is read as 4.0.
    EXPECT_EQ(TXmtListFile::LoadFormatVersion({";$FORMATVERSION=5.1"}), 0x0501);
    EXPECT_EQ(TXmtListFile::LoadFormatVersion({"; one", ";two", "; $FORMATVERSION=6.0"}), 0x0600);
    EXPECT_EQ(TXmtListFile::LoadFormatVersion({"123h 100 2 D", ";$FORMATVERSION=6.0"}), 0) << "after a row: not seen";
    // A blank first line ends the search, while in the next check a blank line after a comment is
    // passed over.
    EXPECT_EQ(TXmtListFile::LoadFormatVersion({"", ";$FORMATVERSION=6.0"}), 0);
    EXPECT_EQ(TXmtListFile::LoadFormatVersion({";x", "", ";$FORMATVERSION=6.0"}), 0x0600);

    // Two connections, no bus selection: the default bus stays (1).
    ASSERT_TRUE(list.LoadFromText({"123h 100 2 D 1h 2h"}, QStringLiteral("File")));
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.XmtRow(0)->Bus(), 1);
    // A bus selection that cancels loads nothing.
    TXmtMessages::SetSelectBusDialog([](TXmtMessages &) { return -1; });
    EXPECT_FALSE(list.LoadFromText({"123h 100 2 D"}, QStringLiteral("File")));
    TXmtMessages::SetSelectBusDialog([](TXmtMessages &) { return 2; });
    EXPECT_TRUE(list.LoadFromText({"124h 100 2 D"}, QStringLiteral("File")));
    // Loading a text adds to the rows already there: 123h is still row 0, the cancelled load added
    // none, and 124h is row 1.
    EXPECT_EQ(list.XmtRow(1)->Bus(), 2);
    TXmtMessages::SetSelectBusDialog(nullptr);
    // Without any connection a 4.0 text is refused and nothing changes.
    list.ClearAll();
    // The rows are cleared first, as they refer to the connections removed here.
    all.Clear();
    EXPECT_FALSE(list.LoadFromText({"123h 100 2 D"}, QStringLiteral("File")));
    EXPECT_EQ(list.RowCount(), 0);
}

// A file without rows (empty, blank or only comments) is an empty list: it
// needs no connection, and the output says it holds no messages instead of
// asking for a connection.
TEST_F(XmtFileTest, AListWithoutRowsLoadsWithoutAConnection)
{
    // Collects the output messages, so the test can tell which text was shown and how often.
    struct TOutputHost final : IConnectionsHost {
        QStringList output;
        void OutputMessage(const QString &text, int) override { output << text; }
    } host;
    SetConnectionsHost(&host);
    all.Clear();
    const char *const files[] = {"", "\r\n  \r\n", ";$FORMATVERSION=6.0\r\n; only a comment\r\n"};
    for (const char *bytes : files) {
        SCOPED_TRACE(bytes);
        // Emptied for each file, because exactly one message per load is expected below.
        host.output.clear();
        // The same name serves each pass: opening with WriteOnly truncates, so nothing of the
        // previous content is left.
        QFile f(path("empty.xmt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closed before loading, so buffered bytes reach the disk first.
        f.close();
        QString error;
        EXPECT_TRUE(list.LoadFromFile(path("empty.xmt"), &error)) << qPrintable(error);
        EXPECT_EQ(list.RowCount(), 0);
        ASSERT_EQ(host.output.size(), 1);
        EXPECT_TRUE(host.output[0].contains(QStringLiteral("empty.xmt"))) << qPrintable(host.output[0]);
        EXPECT_NE(host.output[0], ZentGetResourceString(MsgList_AddConnectionBeforeLoadingFile));
    }
    // A row still needs its connection.
    EXPECT_FALSE(list.LoadFromText({"123h 100 2 D"}, QStringLiteral("File")));
    // The host is a local of this test, so the program must stop pointing to it before it ends.
    SetConnectionsHost(nullptr);
}

TEST_F(XmtFileTest, EncodingsBadFilesAndAFailedSaveKeepsTheOldFile)
{
    // Windows-1252 unless a comment needs more; then UTF-8 with a byte-order mark.
    TXmtMsg *a = add(c1, data(0x1, {1}));
    a->StoreComment(QStringLiteral("Grüße"));
    ASSERT_TRUE(list.SaveToFile(path("ansi.xmt")));
    // Each umlaut is a single byte here, FC and DF. The literal is split because a hex escape
    // takes in all hex digits that follow, and the e would become part of it.
    EXPECT_TRUE(read(path("ansi.xmt")).contains("Gr\xFC\xDF" "e"));
    // The omega has no place in Windows-1252, so this one comment turns the whole file into UTF-8.
    a->StoreComment(QStringLiteral("Ω ohm"));
    ASSERT_TRUE(list.SaveToFile(path("utf8.xmt")));
    const QByteArray utf8 = read(path("utf8.xmt"));
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    TXmtMessages back;
    ASSERT_TRUE(back.LoadFromFile(path("utf8.xmt")));
    ASSERT_EQ(back.RowCount(), 1);
    EXPECT_EQ(back.XmtRow(0)->Comment(), QStringLiteral("Ω ohm"));
    back.ClearAll();

    // Binary and overlong files are refused with a reason.
    QFile bin(path("bin.xmt"));
    ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. The 16 bytes are the 15 characters and the literal's own terminator.
    bin.write(QByteArray("1 1h - 0 1 D\0\x01\x02", 16));
    bin.close();
    QString error;
    EXPECT_FALSE(back.LoadFromFile(path("bin.xmt"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("bin.xmt"))) << qPrintable(error);
    QFile big(path("big.xmt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("; ok\r\n");
    big.write(QByteArray(70000, 'x'));
    big.close();
    EXPECT_FALSE(back.LoadFromFile(path("big.xmt"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("2"))) << qPrintable(error);
    EXPECT_EQ(back.RowCount(), 0);

    // A save that cannot complete leaves the old file as it was.
    const QByteArray before = read(path("ansi.xmt"));
    // Stands in for a disk that fails midway: half the bytes are written, then failure is
    // reported. The old file can only survive this if the new content goes somewhere else first.
    TXmtListFile::SetWriterForTest([](QIODevice &file, const QByteArray &bytes) {
        file.write(bytes.left(bytes.size() / 2));
        return false;
    });
    EXPECT_FALSE(list.SaveToFile(path("ansi.xmt"), &error));
    // Set back before the checks, since the writer would also apply to later saves.
    TXmtListFile::SetWriterForTest(nullptr);
    EXPECT_EQ(read(path("ansi.xmt")), before);
    // Counts the files with ansi in their name; a leftover named after the target would make it
    // more than one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("ansi")).size(), 1) << "no temporary left";
    EXPECT_FALSE(list.SaveToFile(dir.filePath(QStringLiteral("missing/x.xmt")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing"))) << qPrintable(error);
}

namespace {

// One row of the golden table: every field the writer formats differently.
struct TGoldenRow {
    int connection;  // 1 or 2
    uint32_t id;
    bool extended;
    uint8_t reserved;
    const char *type;  // D, R, F, FE, B, BI, J
    // Data bytes, not the DLC: 64 means 64 bytes, which an FD frame carries as DLC 15.
    int length;
    // In milliseconds, as in the file; the test multiplies by 1000 for the row.
    uint64_t cycleMs;
    bool paused, selfReceive, singleShot;
    const char16_t *comment;
};

// The position of a row also sets its data bytes through the salt, so inserting or reordering rows
// changes the golden files for those that follow. Grüße still fits Windows-1252 and leaves the
// file in that encoding.
const TGoldenRow kGoldenRows[] = {
    {1, 0x123, false, 0, "D", 2, 100, true, true, false, u"test"},
    {2, 0x18EF00FE, true, 0x1F, "D", 3, 0, false, false, true, u""},
    {1, 0x7FF, false, 0, "B", 12, 20, false, false, false, u""},
    {2, 0x1, true, 0, "FE", 64, 99999, false, true, true, u"a; \"quoted\" , text"},
    {1, 0x0, false, 0, "BI", 0, 1, true, false, false, u""},
    {2, 0x10, false, 0, "R", 8, 5, false, false, false, u"remote"},
    {1, 0x1FFFFFFF, true, 0xAB, "D", 8, uint64_t(0xFFFFFFFFu) + 1, false, false, false, u"Grüße"},
    {2, 0x7F, false, 0, "D", 0, 123456, true, true, true, u""},
    {1, 0x18FEF100, true, 0x03, "J", 8, 50, false, false, false, u"j1939"},
    {2, 0x200, false, 0, "F", 7, 10, false, false, false, u""},
};

TMsgBuff goldenMessage(const TGoldenRow &r, int salt)
{
    TMsgBuff m;
    const QString type = QString::fromLatin1(r.type);
    m.SetIsExtended(r.extended);
    m.SetID(r.id);
    m.m_bReserved = r.reserved;
    m.SetIsRTR(type == QLatin1String("R"));
    m.SetIsFD(type.startsWith(QLatin1Char('F')) || type.startsWith(QLatin1Char('B')));
    m.SetIsBRS(type.startsWith(QLatin1Char('B')));
    m.SetIsESI(type == QLatin1String("FE") || type == QLatin1String("BI"));
    m.SetIsJ1939(type == QLatin1String("J"));
    // An FD length such as 12 or 64 is not a DLC value, so the two kinds of frame are set through
    // different calls.
    if (m.IsFD())
        m.SetDataLength(uint16_t(r.length));
    else
        m.SetDLC(uint16_t(r.length));
    // Gives neighbouring bytes and rows different values, cut to 8 bits: row 0 has 00h 25h, and
    // byte 7 with salt 0 would be 259, stored as 03h. A remote frame keeps its length but gets no
    // data.
    for (int i = 0; i < m.DataLength() && !m.IsRTR(); ++i)
        m.SetData8(i, uint8_t(i * 37 + salt));
    m.SetIsSelfReceive(r.selfReceive);
    m.SetIsSingleShot(r.singleShot);
    return m;
}

} // namespace

// Whole saved files against golden bytes in each version, so a faster
// writer cannot change a single byte of what earlier ones wrote; a comment
// outside Windows-1252 gives the UTF-8 file. The program version and file
// name of the header stand as @VERSION@ and @FILE@ in the golden files
// (VELTRIX_UPDATE_GOLDEN=1 writes them anew).
TEST_F(XmtFileTest, SavedFilesMatchTheirGoldenBytes)
{
    struct {
        uint16_t version;
        const char *golden;
        bool utf8Comment;
    } const cases[] = {{TXmtListFile::Version40, "rows-40.xmt", false},
                       {TXmtListFile::Version51, "rows-51.xmt", false},
                       {TXmtListFile::Version60, "rows-60.xmt", false},
                       {TXmtListFile::Version60, "rows-60-utf8.xmt", true}};
    for (const auto &c : cases) {
        list.ClearAll();
        // Starts again for each version, so the four files hold the same frames.
        int salt = 0;
        for (const TGoldenRow &r : kGoldenRows) {
            TXmtMsg *row = add(r.connection == 1 ? c1 : c2, goldenMessage(r, salt++));
            row->StoreCycleTime(r.cycleMs * 1000);
            row->StorePaused(r.paused);
            row->StoreComment(QString::fromUtf16(r.comment));
        }
        // Changes only the first row, which is enough to switch the encoding of the whole file.
        if (c.utf8Comment)
            list.XmtRow(0)->StoreComment(QStringLiteral("Ω \u4E2D"));
        const QString file = path(c.golden);
        // The version is given rather than chosen, so the same rows on both buses, FD frames
        // included, are also written as 4.0 and 5.1.
        ASSERT_TRUE(TXmtListFile::Save(list, file, c.version, nullptr)) << c.golden;
        QByteArray saved = read(file);
        // The program version and the path in the temporary directory change between builds and
        // runs, so both are replaced before comparing or storing.
        saved.replace(TXmtListFile::ProgramVersion().toLatin1(), "@VERSION@");
        saved.replace(file.toUtf8(), "@FILE@");
        const QString goldenPath = QStringLiteral(VELTRIX_CONNECTIONS_TEST_DATA "/") + QString::fromLatin1(c.golden);
        if (qEnvironmentVariableIsSet("VELTRIX_UPDATE_GOLDEN")) {
            QFile out(goldenPath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(saved);
            // When the golden files are written anew, nothing is compared in that run.
            continue;
        }
        EXPECT_EQ(saved, read(goldenPath)) << c.golden;
    }
}
