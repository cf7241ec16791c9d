// Loading and saving trace files on the workers: damaged input, empty files, aborts, the
// index of a file-type buffer and saves that must keep the old file.
#include "TraceTestSupport.h"

#include "veltrix/trace/TraceFields.h"
#include "veltrix/trace/TraceTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

const QByteArray kHeader13 = ";$FILEVERSION=1.3\r\n;$STARTTIME=46000.5\r\n;\r\n";

QByteArray lines13(int n)
{
    QByteArray out = kHeader13;
    for (int i = 1; i <= n; ++i)
        out += QByteArray::number(i) + ") " + QByteArray::number(i) + ".000 1 Rx 0100 - 1 " +
               QByteArray::number(i % 256, 16) + "\r\n";
    return out;
}

// Enough frames that a save hands several blocks to the writer thread.
void recordFramesForALongSave(TTracer &t)
{
    t.SetClock(FixedClock());
    t.ClearBuffer();
    for (int i = 0; i < 300000; ++i)
        t.LogMsg(1, Frame(0x100, {1, 2, 3, 4, 5, 6, 7, 8}), true, kStart + uint64_t(i));
}

struct Loaded {
    bool started;
    uint32_t count;
    bool success;
    QString error, warning;
};

Loaded load(const QString &path, TCANLogBuffer::TBufferType type = TCANLogBuffer::btDynamic)
{
    TTracer t;
    t.SetClock(FixedClock());
    t.SetBufferType(type);
    Loaded l{};
    l.started = t.LoadFromFile(path);
    EXPECT_TRUE(WaitIdle(t));
    l.count = t.EntryCount();
    l.success = t.LoadSaveSuccess();
    l.error = t.LoadSaveErrorText();
    l.warning = t.LoadWarningText();
    return l;
}

TEST(TraceFileLoad, DamagedFilesKeepWhatWasReadAndNameWhere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.trc");
    QByteArray bytes = lines13(3);
    bytes += "4) 4.000 1 Rx 01";          // truncated: no line feed, too few fields
    bytes.insert(bytes.indexOf("2) 2.000"), QByteArray("\x01\x02\xff junk\r\n", 10));
    WriteFile(path, bytes);
    const Loaded l = load(path);
    EXPECT_TRUE(l.started);
    EXPECT_TRUE(l.success);
    EXPECT_EQ(l.count, 3u);
    EXPECT_TRUE(l.warning.contains(QStringLiteral("2 lines"))) << l.warning.toStdString();
    EXPECT_TRUE(l.warning.contains(path)) << l.warning.toStdString();
    // The first skipped line is the junk, line 5, right after three header lines and one entry.
    const int offset = bytes.indexOf("\x01\x02");
    EXPECT_TRUE(l.warning.contains(QStringLiteral("line 5, byte offset %1").arg(offset))) << l.warning.toStdString();
}

TEST(TraceFileLoad, EmptyMissingAndOverlongFiles)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.trc");
    WriteFile(empty, {});
    TTracer t;
    t.SetClock(FixedClock());
    ASSERT_TRUE(t.LoadFromFile(empty));
    ASSERT_TRUE(WaitIdle(t));
    EXPECT_EQ(t.EntryCount(), 0u);
    EXPECT_TRUE(t.LoadSaveSuccess());

    const Loaded missing = load(dir.filePath("missing.trc"));
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(missing.error.contains(dir.filePath("missing.trc")));

    const QString longLine = dir.filePath("long.trc");
    WriteFile(longLine, kHeader13 + QByteArray(70000, 'A') + "\r\n" + "1) 1.000 1 Rx 0100 - 0\r\n");
    const Loaded l = load(longLine);
    EXPECT_EQ(l.count, 1u);
    EXPECT_TRUE(l.warning.contains(QStringLiteral("64 KiB"))) << l.warning.toStdString();

    const QString binary = dir.filePath("binary.trc");
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 131 + 7) & 0xFF);
    WriteFile(binary, junk);
    const Loaded b = load(binary);
    EXPECT_EQ(b.count, 0u);
}

// A reload that fails (the file went missing, or its header is refused) keeps the trace that
// was loaded: its entries, its name and its header.
TEST(TraceFileLoad, AFailedReloadKeepsTheTrace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.trc");
    WriteFile(path, kHeader13 + "1) 1.000 1 Rx 0100 - 0\r\n2) 2.000 1 Rx 0101 - 0\r\n");
    TTracer t;
    t.SetClock(FixedClock());
    ASSERT_TRUE(t.LoadFromFile(path));
    ASSERT_TRUE(WaitIdle(t));
    ASSERT_EQ(t.EntryCount(), 2u);
    const uint16_t version = t.FileFormat().m_version;
    const QString refused = dir.filePath("refused.trc");
    WriteFile(refused, ";$FILEVERSION=2.2\r\n1 1.000 DT 1 0100 Rx - 0\r\n");
    for (const QString &other : {dir.filePath("gone.trc"), refused}) {
        EXPECT_FALSE(t.LoadFromFile(other)) << other.toStdString();
        EXPECT_TRUE(t.LoadSaveErrorText().contains(other)) << t.LoadSaveErrorText().toStdString();
        EXPECT_EQ(t.EntryCount(), 2u);
        EXPECT_EQ(t.FileName(), path);
        EXPECT_EQ(t.FileFormat().m_version, version);
    }
}

// Control bytes are looked for in blocks of a line: one anywhere inside it makes the line
// binary, at every place a block starts, ends or runs out; tabs and bytes above 0x7F do not.
TEST(TraceFileLoad, ControlBytesAnywhereInALineMarkItBinary)
{
    const QByteArray good = "9) 9.000 1 Rx 0100 - 8 01 02 03 04 05 06 07 08";  // 46 bytes
    const int positions[] = {3, 7, 8, 9, 15, 16, 17, 23, 24, 31, 32, 33, 40, 44};
    QByteArray bytes = kHeader13;
    for (int k : positions) {
        QByteArray line = good;
        line[k] = '\x1F';
        bytes += line + "\r\n";
    }
    bytes += ";comment with a\ttab and \xE9\xFF high bytes, long enough for two blocks\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("control.trc");
    WriteFile(path, bytes);

    const Loaded l = load(path);
    EXPECT_EQ(l.count, 1u);
    EXPECT_TRUE(l.warning.contains(QStringLiteral("%1 lines").arg(std::size(positions)))) << l.warning.toStdString();
    EXPECT_TRUE(l.warning.contains(ZentGetResourceString(CanLog_BinaryData))) << l.warning.toStdString();

    TTracer t;
    t.SetClock(FixedClock());
    t.SetBufferType(TCANLogBuffer::btFile);
    ASSERT_TRUE(t.LoadFromFile(path));
    ASSERT_TRUE(WaitIdle(t));
    ASSERT_EQ(t.EntryCount(), std::size(positions) + 1);
    TLogEntry e;
    for (size_t i = 0; i < std::size(positions); ++i) {
        ASSERT_TRUE(t.GetEntry(i, e));
        EXPECT_TRUE(e.IsParseError() && e.Text().contains(ZentGetResourceString(CanLog_BinaryData)))
            << "control byte at " << positions[i];
    }
    ASSERT_TRUE(t.GetEntry(std::size(positions), e));
    EXPECT_TRUE(e.IsComment());
}

TEST(TraceFileLoad, FileTypeIndexesEntryLinesAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("indexed.trc");
    QByteArray bytes = lines13(3);
    bytes.insert(bytes.indexOf("3) 3.000"), QByteArray(" \t \r\nbad line here\r\n"));
    bytes += "4) 4.000 1 Rx 0100 - 0";  // no line feed: not indexed
    WriteFile(path, bytes);
    TTracer t;
    t.SetClock(FixedClock());
    t.SetBufferType(TCANLogBuffer::btFile);
    ASSERT_TRUE(t.LoadFromFile(path));
    ASSERT_TRUE(WaitIdle(t));
    EXPECT_EQ(t.EntryCount(), 4u);
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(1, e));
    EXPECT_EQ(e.Time(), kStart + 2000);
    ASSERT_TRUE(t.GetEntry(2, e));
    EXPECT_TRUE(e.IsParseError());
    uint64_t time = 0;
    EXPECT_TRUE(t.FindPreviousTimestamp(3, time));
    EXPECT_EQ(time, kStart + 2000);
    EXPECT_FALSE(t.GetEntry(4, e));
    EXPECT_EQ(t.MinEntryTime(), kStart + 1000);
    EXPECT_EQ(t.MaxEntryTime(), kStart + 3000);
}

// Frame lines in the writer's form go from the line straight into a slot; every other line
// through the general parser. Both must store what the general parser reads, in order:
// each line is loaded and compared with the general parser's entry for the same text.
TEST(TraceFileLoad, FrameLinesLoadAsTheGeneralParserReadsThem)
{
    const QByteArray header21 = ";$FILEVERSION=2.1\r\n;$STARTTIME=46000.5\r\n;$COLUMNS=N,O,T,B,I,d,R,L,D\r\n;\r\n";
    const struct Case {
        QByteArray header;
        std::vector<QByteArray> lines;
    } cases[] = {
        {kHeader13,
         {"     1)         0.100 1  Rx        0123 -  8    00 11 22 33 44 55 66 77",
          "     2)         0.200 16 Tx    1ABCDEF0 -  3    AA BB CC",
          "     3)         0.300 1  Rx        0900 -  2    RTR",
          "     4)         0.400 1  Rx        0900 -  2    01 02",
          "5) 0.500 1 Rx 0100 - 8 01 02",
          "6) 0.600 1 Rx 0100 - 4 1 02 003 04",
          "7) 0.700 1 Rx 0100 FF 1 0a",
          "8) 0.800 1 Rx 0100 - 2 01\t02",
          "9) 0.900 1 Rx 0100 - 2 01 02 ; a note",
          "10) 1.000 2 Rx 18FEF100 - 8 01 02 03 04 05 06 07 08",
          "11 1.100 1 Tx 07FF - 0   ",
          "12) 1.200 1 rx 0100 - 0",
          "13) 1.300 1 Rx 0100 - 9 01",
          "14) 1.400 1 Rx 0100 - 1 ZZ",
          "   ",
          "15) 1.500 1 Rx 0100 - 2 01 02 03 04"}},
        {header21,
         {"       1         0.100 DT 1       0123 Rx -  8    00 11 22 33 44 55 66 77",
          "       2         0.200 FD 2   18FEF100 Tx -  13   " + QByteArray("01 ").repeated(32).trimmed(),
          "       3         0.300 BI 16      0123 Rx -  15   " + QByteArray("FE ").repeated(64).trimmed(),
          "       4         0.400 RR 1       0123 Tx -  3",
          "       5         0.500 DT 1       0123 Rx -  12   01 02 03 04 05 06 07 08",
          "       6         0.600 FB 1       0123 Rx -  9    01 02",
          "7 0.700 FE 1 0123 Rx 2A 1 7f",
          "8 0.800 DT 1 0123 rx - 1 7f",
          "9 0.900 DT 1 0123 Rx - 2 01 02 ;tail",
          "10 1.000 DT 1 0123 Rx - 2 01 2",
          ";$PRINT=x=5",
          "11 1.100 EV 1 a text  with blanks",
          "12 1.200 ST 1 - Rx - 4 00 00 00 02",
          "13 1.300 DT 1 0123 Rx - 16",
          "14 1.400 DT 1\t0123 Rx - 1 01",
          "15 1.500 XX 1 0123 Rx - 1 01"}},
    };
    for (const Case &c : cases) {
        QByteArray bytes = c.header;
        for (const QByteArray &line : c.lines)
            bytes += line + (line.startsWith("11") ? "\n" : "\r\n");  // a line end without CR too
        QTemporaryDir dir;
        const QString path = dir.filePath("frames.trc");
        WriteFile(path, bytes);
        TTracer t;
        t.SetClock(FixedClock());
        ASSERT_TRUE(t.LoadFromFile(path));
        ASSERT_TRUE(WaitIdle(t));
        ASSERT_TRUE(t.LoadSaveSuccess());

        // What the loader does before the general parser: trim and cut at a ';' that does
        // not start the line.
        const TTraceFileFormat &f = t.FileFormat();
        uint64_t k = 0, skipped = 0;
        for (const QByteArray &line : c.lines) {
            std::string_view text = TrimBlanks(std::string_view(line.constData(), size_t(line.size())));
            if (!text.empty() && text[0] != ';' && text.find(';') != std::string_view::npos)
                text = TrimBlanks(text.substr(0, text.find(';')));
            if (text.empty())
                continue;
            TLogEntry expected;
            QString error;
            const bool ok = f.m_version >= TTraceFileFormat::Version20 ? f.ParseLine2x(1, text, expected, &error)
                                                                      : f.ParseLine1x(1, text, expected, &error);
            if (!ok) {
                ++skipped;
                continue;
            }
            TLogEntry loaded;
            ASSERT_TRUE(t.GetEntry(k++, loaded)) << line.constData();
            ASSERT_EQ(loaded.Type(), expected.Type()) << line.constData();
            EXPECT_EQ(loaded.Time(), expected.Time()) << line.constData();
            EXPECT_EQ(loaded.Index(), expected.Index()) << line.constData();
            EXPECT_EQ(loaded.Bus(), expected.Bus()) << line.constData();
            EXPECT_EQ(loaded.Flags(), expected.Flags()) << line.constData();
            EXPECT_EQ(loaded.Text(), expected.Text()) << line.constData();
            if (!expected.IsMessage())
                continue;
            const TMsgBuff &a = *loaded.MsgBuff(), &b = *expected.MsgBuff();
            EXPECT_EQ(a.MsgType(), b.MsgType()) << line.constData();
            EXPECT_EQ(a.ID(), b.ID()) << line.constData();
            EXPECT_EQ(a.DLC(), b.DLC()) << line.constData();
            EXPECT_EQ(a.m_bReserved, b.m_bReserved) << line.constData();
            EXPECT_EQ(a.GetHexDataAsString().toStdString(), b.GetHexDataAsString().toStdString()) << line.constData();
        }
        EXPECT_EQ(t.Count(), k);
        EXPECT_EQ(t.SkippedLines(), skipped);
        EXPECT_GE(k, 10u);  // the table's lines are mostly frames

        // A plain buffer stores no messages, whichever road a line took.
        TCANLogBuffer base;
        base.SetClock(FixedClock());
        ASSERT_TRUE(base.LoadFromFile(path));
        ASSERT_TRUE(WaitIdle(base));
        TLogEntry e;
        for (uint64_t i = 0; i < base.Count(); ++i)
            EXPECT_TRUE(base.GetEntry(i, e) && !e.IsMessage());
    }
}

TEST(TraceFileLoad, AbortMidLoadKeepsTheEntriesRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.trc");
    WriteFile(path, lines13(400000));
    TTracer t;
    t.SetClock(FixedClock());
    ASSERT_TRUE(t.LoadFromFile(path));
    QDeadlineTimer deadline(60000);
    while (t.EntryCount() == 0 && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    t.DoAbortOperation();
    EXPECT_FALSE(t.IsLoadSaveRunning());
    EXPECT_EQ(t.Progress(), -1);
    EXPECT_GT(t.EntryCount(), 0u);
    EXPECT_TRUE(t.LoadSaveSuccess());
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(t.Count() - 1, e));
    EXPECT_EQ(e.Index(), t.EntryCount());
    QCoreApplication::processEvents();  // the stale notice must do nothing
    EXPECT_FALSE(t.IsLoadSaveRunning());
}

TEST(TraceFileSave, StoppedOrFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.trc");
    WriteFile(path, "old contents\r\n");
    TTracer t;
    recordFramesForALongSave(t);
    ASSERT_TRUE(t.SaveToFile(path, true));
    t.DoAbortOperation();
    EXPECT_EQ(ReadFile(path), QByteArray("old contents\r\n"));
    EXPECT_FALSE(t.LoadSaveSuccess());
    EXPECT_TRUE(t.LoadSaveErrorText().contains(path));

    const QString unwritable = dir.filePath("no/such/folder/x.trc");
    t.SaveToFile(unwritable, false);
    EXPECT_FALSE(t.LoadSaveSuccess());
    EXPECT_TRUE(t.LoadSaveErrorText().contains(unwritable));

    // An empty buffer writes the header only, as 1.3.
    TTracer empty;
    empty.SetClock(FixedClock());
    empty.ClearBuffer();
    ASSERT_TRUE(empty.SaveToFile(path, false));
    const QByteArray header = ReadFile(path);
    EXPECT_TRUE(header.startsWith(";$FILEVERSION=1.3"));
    EXPECT_TRUE(header.endsWith("-- -- -- -- -- -- --\r\n"));
}

TEST(TraceFileSave, NumbersRunOverMessagesAndEventsOnly)
{
    QTemporaryDir dir;
    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    t.LogMsg(1, Frame(0x1, {}), true, kStart + 1);
    TLogEntry c(ltComment);
    c.SetText(QStringLiteral("note"));
    t.LogEntry(c);
    t.LogEvent(1, QStringLiteral("plugged"), kStart + 2);
    t.LogMsg(1, Frame(0x2, {}), true, kStart + 3);
    ASSERT_TRUE(t.SaveToFile(dir.filePath("n.trc"), false));
    const QByteArray text = ReadFile(dir.filePath("n.trc"));
    EXPECT_TRUE(text.startsWith(";$FILEVERSION=2.1"));
    EXPECT_TRUE(text.contains("\r\n       1 "));
    EXPECT_TRUE(text.contains("\r\n;note\r\n       2 "));
    EXPECT_TRUE(text.contains("\r\n       3 "));
}

// A write that fails part way (here at the file size limit, after several blocks went to
// the writer thread) fails the save with the file and the reason, keeps the old file and
// leaves no temporary file behind.
TEST(TraceFileSave, WriteFailingPartWayKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.trc");
    WriteFile(path, "old contents\r\n");
    TTracer t;
    recordFramesForALongSave(t);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 3 << 20;  // beyond a MiB, so writeback has started
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = t.SaveToFile(path, false);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(saved) << "a save at once answers its failure";
    EXPECT_FALSE(t.LoadSaveSuccess());
    EXPECT_TRUE(t.LoadSaveErrorText().contains(path)) << t.LoadSaveErrorText().toStdString();
    EXPECT_TRUE(t.LoadSaveErrorText().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << t.LoadSaveErrorText().toStdString();
    EXPECT_EQ(ReadFile(path), QByteArray("old contents\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.trc"});
}

// Frames of every kind and length in turn (classic codes 0 to 15, remote, status, error
// frames and counters; with CAN FD also every FD code and flag and J1939 data beyond 8
// bytes), comments between them and, in 2.1, events and commands.
void logEveryKind(TTracer &t, int n, bool v2)
{
    for (int i = 0; i < n; ++i) {
        const uint64_t time = kStart + uint64_t(i) * 7;
        const int kind = i % (v2 ? 10 : 7);
        TMsgBuff m;
        uint8_t bus = uint8_t(1 + i % 3);
        switch (kind) {
        case 0:
            m.m_dwID = uint32_t(i % 0x800);
            m.SetDLC(uint16_t(i / 7 % 16));
            break;
        case 1:
            m.m_MsgType = mtExtended;
            m.m_dwID = 0x18000000u + uint32_t(i);
            m.SetDLC(8);
            break;
        case 2:
            m.m_MsgType = mtRemote;
            m.m_dwID = uint32_t(i % 0x800);
            m.SetDLC(uint16_t(i % 9));
            break;
        case 3:
            t.LogStatus(bus, uint32_t(i) * 2654435761u, time);
            continue;
        case 4:
            m.m_MsgType = mtErrorFrame;
            m.m_dwID = 1u << (i % 4);
            m.SetDataLength(4);
            break;
        case 5:
            m.m_MsgType = mtErrorCounter;
            m.SetDataLength(4);
            break;
        case 6: {
            TLogEntry c(ltComment);
            c.SetText(QStringLiteral("note %1").arg(i));
            t.LogEntry(c);
            continue;
        }
        case 7:
            m.m_MsgType = TMsgType(mtFD | (i & 16 ? mtBRS : 0) | (i & 32 ? mtESI : 0) | (i & 64 ? mtExtended : 0));
            m.m_dwID = uint32_t(i % 0x800) | (i & 64 ? 0x1000000u : 0u);
            m.SetDLC(uint16_t(i / 10 % 16));
            break;
        case 8:
            m.m_MsgType = TMsgType(mtJ1939 | mtExtended);
            m.m_dwID = 0x18EF0000u | uint32_t(i & 0xFFFF);
            m.m_bReserved = uint8_t(i);
            m.SetDataLength(uint16_t(i / 10 % 40));
            bus = 2;
            break;
        default:
            if (i & 1) {
                t.LogEvent(bus, QStringLiteral("event %1").arg(i), time);
            } else {
                TLogEntry cmd(ltCommand);
                cmd.SetFlags(i & 2 ? lfCommandPrint : lfCommandExecute);
                cmd.SetText(QStringLiteral("x=%1").arg(i));
                t.LogEntry(cmd);
            }
            continue;
        }
        for (int b = 0; b < m.DataLength(); ++b)
            m.SetData8(b, uint8_t(i * 31 + b * 7));
        t.LogMsg(bus, m, i % 4 != 1, time);
    }
}

// A trace file opened as a file-type trace counts its entries by kind as a loaded one
// does (the status line shows them), also for lines that run across the index's blocks.
TEST(TraceFileLoad, FileTypeCountsItsEntriesAsALoadDoes)
{
    QTemporaryDir dir;
    for (bool v2 : {false, true}) {
        TTracer t;
        t.SetClock(FixedClock());
        t.ClearBuffer();
        t.FileFormat().m_J1939Connections[2] = true;
        logEveryKind(t, 40000, v2);  // beyond one index block
        const QString path = dir.filePath(v2 ? "counts21.trc" : "counts13.trc");
        ASSERT_TRUE(t.SaveToFile(path, false));
        ASSERT_GT(QFileInfo(path).size(), 1 << 20);
        TTracer loaded, indexed;
        for (TTracer *b : {&loaded, &indexed}) {
            b->SetClock(FixedClock());
            b->SetBufferType(b == &indexed ? TCANLogBuffer::btFile : TCANLogBuffer::btDynamic);
            ASSERT_TRUE(b->LoadFromFile(path));
            ASSERT_TRUE(WaitIdle(*b));
        }
        const auto counts = [](const TTracer &b) {
            return std::vector<uint32_t>{b.RcvCount(), b.XmtCount(), b.StatusCount(), b.ErrorCount(), b.FDCount(),
                                         b.EventCount()};
        };
        SCOPED_TRACE(v2 ? "2.1" : "1.3");
        EXPECT_EQ(counts(indexed), counts(loaded));
        EXPECT_GT(indexed.RcvCount(), 0u);
        EXPECT_GT(indexed.XmtCount(), 0u);
    }
}

// Saves of many blocks, which the writer thread takes in turn and syncs along the way,
// from growing and wrapped buffers: the file is the header and every entry's line as the
// entry writer forms it, in order.
TEST(TraceFileSave, LongSavesEqualTheEntryWriterLineByLine)
{
    const struct {
        const char *name;
        TCANLogBuffer::TBufferType type;
        int logged;
        bool v2;
        int atLeast;  // bytes: beyond the first sync, or many blocks
    } cases[] = {
        {"dynamic 1.3", TCANLogBuffer::btDynamic, 300000, false, 16 << 20},
        {"dynamic 2.1", TCANLogBuffer::btDynamic, 300000, true, 16 << 20},
        {"wrapped ring 2.1", TCANLogBuffer::btRing, 250000, true, 4 << 20},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        TTracer t;
        t.SetClock(FixedClock());
        t.ClearBuffer();
        t.FileFormat().m_J1939Connections[2] = true;
        t.SetBufferType(c.type);
        t.SetBufferSize(100000);
        logEveryKind(t, c.logged, c.v2);
        const QString path = dir.filePath("long.trc");
        ASSERT_TRUE(t.SaveToFile(path, false)) << c.name;
        ASSERT_TRUE(t.LoadSaveSuccess()) << c.name << ": " << t.LoadSaveErrorText().toStdString();
        TTraceFileFormat f = t.FileFormat();
        const uint16_t version = c.v2 ? TTraceFileFormat::Version21 : TTraceFileFormat::Version13;
        QByteArray expected;
        f.WriteHeader(expected, version);
        uint32_t number = 1;
        TLogEntry e;
        for (uint64_t i = 0; i < t.Count(); ++i) {
            ASSERT_TRUE(t.GetEntry(i, e));
            f.WriteEntry(expected, version, e, number);
            if (e.HasTimestamp())
                ++number;
        }
        const QByteArray written = ReadFile(path);
        ASSERT_GT(written.size(), c.atLeast) << c.name;
        ASSERT_EQ(written.size(), expected.size()) << c.name;
        EXPECT_TRUE(written == expected) << c.name;
    }
}

}  // namespace
