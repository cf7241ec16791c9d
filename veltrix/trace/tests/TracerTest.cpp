// The tracer: its states, recording per buffer type, time-out marks, file-type recording
// and the operations on the worker.
#include "TraceTestSupport.h"
#include "TracerFakes.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TraceTexts.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "tests/support/WaitFor.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Gives each test a fresh trace manager whose output and event ports write into lists the test can
// inspect. Tests create their own tracers, prepare them with Make and send frames through the
// manager, so recording takes the same way as for received messages. The tracers are locals of the
// test body and are therefore gone before TearDown cleans up the manager they worked with.
struct Tracer : ::testing::Test {
    TTraceManager *manager = nullptr;
    // Each output line is kept as "type|text", so one comparison covers the kind of message and
    // its wording.
    QStringList lines;
    std::vector<TTracerEvent> events;
    void SetUp() override
    {
        manager = TTraceManager::Initialize(false);
        manager->SetDefaultBufferType(TCANLogBuffer::btDynamic);
        manager->DefaultPorts().output = [this](const QString &t, int type) {
            lines << QStringLiteral("%1|%2").arg(type).arg(t);
        };
        manager->DefaultPorts().fire = [this](TTracer *, TTracerEvent e) { events.push_back(e); };
    }
    void TearDown() override { TTraceManager::Cleanup(); }
    // The clear comes last, once clock, type and size are in place; the start time tests count
    // from this clear.
    static void Make(TTracer &t, TCANLogBuffer::TBufferType type, uint32_t size = 100)
    {
        t.SetClock(FixedClock());
        t.SetBufferType(type);
        t.SetBufferSize(size);
        t.ClearBuffer();
    }
    // Passes neither multiplexer nor symbol, so the frame arrives undecoded. Times are in
    // microseconds: kStart + 2500000 is 2.5 s after kStart.
    void Feed(int bus, uint32_t id, uint64_t at) { manager->ProcessRxMessage(bus, Frame(id, {1, 2}), nullptr, nullptr, at); }
    // In a child process: caps the address space a little above what is in use and records
    // until the tracer is full; 0 when it stopped and reported the error as it should.
    int RecordUntilMemoryRunsOut()
    {
        TTracer t;
        Make(t, TCANLogBuffer::btDynamic);
        // Started before the memory is measured, so that what the start itself takes is already
        // counted in the pages in use.
        t.TraceStart();
        long pages = 0;
        // The first number in statm is the size of the whole address space in pages, which is the
        // quantity RLIMIT_AS limits.
        if (FILE *f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        // Pages become bytes and 64 MiB of room is added: 50000 pages of 4096 bytes are 204800000
        // bytes, which gives a cap of 271908864.
        const rlim_t cap = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
        const rlimit limit{cap, cap};
        setrlimit(RLIMIT_AS, &limit);
        uint64_t fed = 0;
        // The upper limit on fed ends the loop even if the tracer does not become full; the check
        // at the end then returns 1.
        while (!t.IsFull() && fed < 100000000)
            Feed(1, 0x60, kStart + ++fed);
        // Exactly one line may have come out, of type otError and ending in the out of memory
        // text. A second report for the same failure would make this false.
        const bool reported = lines.size() == 1 && lines[0].startsWith(QStringLiteral("%1|").arg(otError)) &&
                              lines[0].endsWith(ZentGetResourceString(Tracer_OutOfMemory));
        // Count() below fed shows that at least one frame was offered and not stored, so the
        // tracer filled up for lack of memory.
        return t.IsFull() && t.State() == vtTraceStopped && reported && t.Count() < fed ? 0 : 1;
    }
};

TEST_F(Tracer, StateTable)
{
    struct Row {
        const char *steps;  // s start, p pause, x stop, y play
        VtTraceState end;
        bool cleared;  // the buffer lost the entry recorded after the first step
    };
    const Row rows[] = {
        {"s", vtTraceStarted, false},    {"ss", vtTraceStarted, false},  {"sp", vtTracePaused, false},
        {"spp", vtTraceStarted, false},  {"sps", vtTraceStarted, false}, {"sx", vtTraceStopped, false},
        {"sxs", vtTraceStarted, true},   {"x", vtTraceStopped, false},   {"p", vtTraceStopped, false},
        {"sxy", vtTraceStopped, false},  // no buses for playback: it does not start
    };
    // A new tracer for every row, so no state or entry carries over from the steps before.
    for (const Row &r : rows) {
        TTracer t;
        Make(t, TCANLogBuffer::btDynamic);
        for (const char *c = r.steps; *c; ++c) {
            switch (*c) {
            case 's': t.TraceStart(); break;
            case 'p': t.TracePause(); break;
            case 'x': t.TraceStop(); break;
            case 'y': t.TracePlay(); break;
            }
            // One frame is fed, right after the first step. It is stored only if that step was a
            // start. In "sxs" it is stored, kept by the stop and lost by the second start, which
            // begins anew; in "sps" the second start only resumes and the entry stays.
            if (c == r.steps)
                Feed(1, 0x10, kStart + 5);
        }
        EXPECT_EQ(t.State(), r.end) << r.steps;
        // Rows that begin with x or p expect no entry although cleared is false, because the
        // tracer was not recording when the frame came.
        EXPECT_EQ(t.EntryCount(), r.cleared || r.steps[0] != 's' ? 0u : 1u) << r.steps;
    }
}

TEST_F(Tracer, OnlyStartedTracersRecordAndFiltersChoose)
{
    TTracer all, filtered, paused;
    TBusFilter blocks2;
    // One bit per bus: bit 2 set blocks bus 2 and lets bus 1 through.
    blocks2.blocked = 1u << 2;
    for (TTracer *t : {&all, &filtered, &paused}) {
        Make(*t, TCANLogBuffer::btDynamic);
        t->TraceStart();
    }
    filtered.SetFilter(&blocks2);
    paused.TracePause();
    Feed(1, 0x100, kStart + 1);
    Feed(2, 0x200, kStart + 2);
    manager->ProcessErrorWarning(2, 0x10, kStart + 3);
    manager->ProcessEventPnP(1, 0, 1, kStart + 4);
    manager->ProcessJ1939Error(1, 5, kStart + 5);
    // Five calls were made but four entries are expected. The filtered tracer lets bus 1 through
    // and still holds just the frame and the event of that bus, so the J1939 error is the one
    // these tracers do not store.
    EXPECT_EQ(all.EntryCount(), 4u);
    EXPECT_EQ(filtered.EntryCount(), 2u);  // bus 1 frame and the bus 1 event
    EXPECT_EQ(paused.EntryCount(), 0u);
    // The answer takes the filters into account: bus 2 is in use as long as the unfiltered tracer
    // records, and no longer once only the one blocking bus 2 is left. The paused tracer does not
    // count.
    EXPECT_TRUE(manager->StartedTracerUsesBus(2));
    all.TraceStop();
    EXPECT_FALSE(manager->StartedTracerUsesBus(2));  // only the filtered one records
    EXPECT_TRUE(manager->StartedTracerUsesBus(1));
    TLogEntry e;
    ASSERT_TRUE(filtered.GetEntry(1, e));
    EXPECT_TRUE(e.IsEvent());
    EXPECT_EQ(e.Text(), QStringLiteral("Hardware plugged in"));
}

// Hardware events name the plugged hardware of the bus's connection; a parameter event
// carries the value alone.
TEST_F(Tracer, HardwareEventTexts)
{
    TConnections *all = TConnections::Initialize();
    TConnection *c = all->AddConnection(QStringLiteral("One@mivo_virtual"), QStringLiteral("One"));
    ASSERT_TRUE(c);
    // The events below address bus 1 and find the hardware name through this connection, so its
    // bus number has to be certain first.
    ASSERT_EQ(c->Bus(), 1);
    c->SetHardwareName(QStringLiteral("VX-USB 2"));
    TTracer t;
    Make(t, TCANLogBuffer::btDynamic);
    t.TraceStart();
    manager->ProcessEventPnP(1, 0, 1, kStart + 1);
    manager->ProcessEventPnP(2, 0, 1, kStart + 2);  // no connection on bus 2: no name
    manager->ProcessEventPnP(1, 0, 0, kStart + 3);
    manager->ProcessEventPnP(1, 0, 7, kStart + 4);  // no plug type the event can name
    manager->ProcessHardwareEventParam(1, 0, QStringLiteral("250 kBit/s"), 12, kStart + 5);
    // An unknown plug type still makes an entry, only with an empty text; the count below
    // therefore includes it. The unplug text carries no name although bus 1 has a connection.
    const char *expected[] = {"Hardware plugged in: VX-USB 2", "Hardware plugged in", "Hardware unplugged", "",
                              "Parameter changed: 250 kBit/s"};
    ASSERT_EQ(t.EntryCount(), std::size(expected));
    for (uint32_t i = 0; i < std::size(expected); ++i) {
        TLogEntry e;
        ASSERT_TRUE(t.GetEntry(i, e));
        EXPECT_TRUE(e.IsEvent());
        EXPECT_EQ(e.Text(), QString::fromUtf8(expected[i])) << i;
    }
    TConnections::Cleanup();
}

TEST_F(Tracer, LinearBufferStopsItselfOnceFull)
{
    TTracer t;
    Make(t, TCANLogBuffer::btLinear, 2);
    t.TraceStart();
    // Four frames go to a buffer for two. The later ones still arrive at the tracer, yet the event
    // and the output line must each come only once.
    for (int i = 0; i < 4; ++i)
        Feed(1, 0x10 + uint32_t(i), kStart + uint64_t(i));
    EXPECT_EQ(t.EntryCount(), 2u);
    EXPECT_EQ(t.State(), vtTraceStopped);
    EXPECT_EQ(std::count(events.begin(), events.end(), TTracerEvent::Full), 1);
    ASSERT_EQ(lines.size(), 1);
    // The leading 2 is the output type the fixture puts in front; then come date and time and the
    // text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^2\|\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d: The trace buffer is full)"))
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
}

TEST_F(Tracer, FirstEntrySetsTheStartForEveryType)
{
    QTemporaryDir dir;
    for (auto type : {TCANLogBuffer::btDynamic, TCANLogBuffer::btLinear, TCANLogBuffer::btRing, TCANLogBuffer::btFile}) {
        TTracer t;
        Make(t, type);
        // Set before the start, so that the first frame moves the start time from the clear to its
        // own time.
        t.SetFirstEntrySetsStartTime(true);
        if (type == TCANLogBuffer::btFile)
            t.SetFileName(dir.filePath(QStringLiteral("first.trc")));
        t.TraceStart();
        Feed(1, 0x10, kStart + 2500000);  // 2.5 s after the clear
        Feed(1, 0x11, kStart + 2600000);
        t.TraceStop();
        EXPECT_EQ(t.StartTime(), kStart + 2500000) << type;
        // Dates count in days, so 2.5 s are 2.5 / 86400. The tolerance of 1e-9 days is about 86
        // microseconds.
        EXPECT_NEAR(t.StartDateTime(), kStartDate + 2.5 / 86400.0, 1e-9) << type;
        // For a file the shifted start must also have reached the disk. A second tracer reads it
        // back and finds the entries at 0 and at 2600000 - 2500000 = 100000 microseconds.
        if (type == TCANLogBuffer::btFile) {
            TTracer back;
            back.SetClock(FixedClock());
            ASSERT_TRUE(back.LoadFromFile(t.FileName()));
            ASSERT_TRUE(WaitIdle(back));
            TLogEntry e;
            ASSERT_TRUE(back.GetEntry(0, e));
            EXPECT_EQ(e.Time() - back.StartTime(), 0u);
            ASSERT_TRUE(back.GetEntry(1, e));
            EXPECT_EQ(e.Time() - back.StartTime(), 100000u);
        } else {
            TLogEntry e;
            ASSERT_TRUE(t.GetEntry(0, e));
            EXPECT_EQ(e.Time() - t.StartTime(), 0u) << type;
        }
    }
}

// Symbols and multiplexers are only compared by address here.
TSymbol *const kSymbol = reinterpret_cast<TSymbol *>(0x1000);
TMultiplexer *const kMuxTimeout = reinterpret_cast<TMultiplexer *>(0x2000);
TMultiplexer *const kMuxMinInterval = reinterpret_cast<TMultiplexer *>(0x3000);

TEST_F(Tracer, TimingMarksSurviveRingReuse)
{
    TTracer t;
    Make(t, TCANLogBuffer::btRing, 2);
    // Limits are in milliseconds, and 0 switches a check off, so each multiplexer is tested for
    // one kind of mark only.
    t.Ports().muxTiming = [](int, TMultiplexer *mux, uint32_t &timeout, uint32_t &minInterval) {
        timeout = mux == kMuxTimeout ? 100 : 0;
        minInterval = mux == kMuxMinInterval ? 100 : 0;
    };
    t.TraceStart();
    // gapMs is the time since the last frame of the same multiplexer. Both limits are 100 and
    // exactly 100 breaks neither: 150 is late, 50 is too early, 100 gets no mark.
    struct Row {
        TMultiplexer *mux;
        uint64_t gapMs;
        bool timeout, minInterval;
    } rows[] = {
        {kMuxTimeout, 150, true, false},     {kMuxTimeout, 100, false, false},
        {kMuxMinInterval, 50, false, true},  {kMuxMinInterval, 100, false, false},
        {kMuxTimeout, 100, false, false},
    };
    uint64_t at = kStart + 1000;
    // One last time per multiplexer, since the rows alternate between them. The recorded times
    // thus run backwards in places: the second row lies 250 ms after the beginning, the third only
    // 50 ms. Only the distance within one multiplexer matters.
    uint64_t last[2] = {at, at};
    // One frame of each multiplexer first, then many unrelated frames: the ring reuses
    // every slot before the rows come.
    manager->ProcessRxMessage(1, Frame(0x50, {1}), kMuxTimeout, kSymbol, last[0]);
    manager->ProcessRxMessage(1, Frame(0x50, {1}), kMuxMinInterval, kSymbol, last[1]);
    // With room for two entries, ten unrelated frames push out both first frames. The marks that
    // follow can only be right if the last times are kept apart from the stored entries.
    for (int i = 0; i < 10; ++i)
        Feed(1, 0x60, at + uint64_t(i));
    for (const Row &r : rows) {
        uint64_t &prev = last[r.mux == kMuxTimeout ? 0 : 1];
        prev += r.gapMs * 1000;
        manager->ProcessRxMessage(1, Frame(0x50, {1}), r.mux, kSymbol, prev);
        TLogEntry e;
        ASSERT_TRUE(t.GetEntry(t.Count() - 1, e));
        EXPECT_EQ(e.IsTimeout(), r.timeout) << r.gapMs;
        EXPECT_EQ(e.IsMinIntervalError(), r.minInterval) << r.gapMs;
    }
}

// Symbols change: the table is built again from what is stored, decoded with the symbols
// in use now, and the stored marks follow; while recording, only the next frame clears it.
TEST_F(Tracer, TimingTableRebuiltFromStoredEntries)
{
    TFakeSymbols symbols;
    symbols.Install();
    TTracer t;
    Make(t, TCANLogBuffer::btDynamic);
    t.Ports().muxTiming = [&](int, TMultiplexer *mux, uint32_t &timeout, uint32_t &minInterval) {
        timeout = mux == symbols.run ? 100 : 0;
        minInterval = 0;
    };
    auto feed = [&](uint64_t ms) {
        manager->ProcessRxMessage(1, Frame(0x100, {1}), symbols.run, symbols.engine, kStart + ms * 1000);
    };
    auto timeoutMark = [&](uint64_t i) {
        TLogEntry e;
        return t.GetEntry(i, e) && e.IsTimeout();
    };
    t.TraceStart();
    feed(10);
    feed(160);
    t.TracePause();
    ASSERT_TRUE(timeoutMark(1));
    // Wipes the stored mark by hand, so that finding it again below proves the rebuild worked it
    // out anew.
    ASSERT_TRUE(t.SetTimingMarks(1, false, false));
    t.RebuildTimingTable();
    // The first frame has nothing before it to be measured against; the second came 160 - 10 = 150
    // ms later, over the limit of 100.
    EXPECT_FALSE(timeoutMark(0));
    EXPECT_TRUE(timeoutMark(1));  // the mark comes back from the rebuilt check
    EXPECT_EQ(t.TimingTable().Size(), 1u);
    t.TraceStart();  // resumes without clearing
    // 310 - 160 = 150 ms. With an empty table this frame would count as the first of its
    // multiplexer and get no mark.
    feed(310);
    EXPECT_TRUE(timeoutMark(2));  // measured against the rebuilt table's last time
    t.RebuildTimingTable();       // recording: left to the next frame
    // Again 150 ms after the frame before, but the request made while recording empties the table
    // when this frame comes. It has no predecessor then and stays unmarked.
    feed(460);
    EXPECT_FALSE(timeoutMark(3));
    EXPECT_EQ(t.TimingTable().Size(), 1u);
    TFakeSymbols::Uninstall();
}

// An entry stored through LogEntry (a script's TraceMessages.Add) is checked as a recorded
// frame is: 150 ms after the last frame of its multiplexer with a time-out of 100 ms it
// is late, 100 ms after it is not; a frame nothing decodes keeps the marks it came with.
TEST_F(Tracer, EntriesLoggedDirectlyGetTimingMarks)
{
    TFakeSymbols symbols;
    symbols.Install();
    TTracer t;
    Make(t, TCANLogBuffer::btDynamic);
    t.Ports().muxTiming = [&](int, TMultiplexer *mux, uint32_t &timeout, uint32_t &minInterval) {
        timeout = mux == symbols.run ? 100 : 0;
        minInterval = 0;
    };
    t.TraceStart();
    // late is the mark the entry brings along. The calls pass the opposite of the expected result
    // wherever the check must decide, so a mark that was merely kept would fail the test.
    auto log = [&](uint32_t id, uint64_t ms, bool late) {
        TLogEntry e;
        e.InitializeMessage(0, kStart + ms * 1000, 1, Frame(id, {1}), true);
        e.SetIsTimeout(late);
        EXPECT_TRUE(t.LogEntry(e));
        TLogEntry back;
        EXPECT_TRUE(t.GetEntry(t.Count() - 1, back));
        return back.IsTimeout();
    };
    EXPECT_FALSE(log(0x100, 10, true)) << "the first of its multiplexer";
    EXPECT_TRUE(log(0x100, 160, false));
    // 260 - 160 = 100 ms: a time-out needs more than the limit, and the mark that came with the
    // entry is taken off.
    EXPECT_FALSE(log(0x100, 260, true)) << "exactly the time-out";
    EXPECT_TRUE(log(0x200, 270, true)) << "no symbol: its own mark stays";
    t.TraceStop();
    TFakeSymbols::Uninstall();
}

// The names the debug log gets for a file-type start that cannot create its file.
TEST_F(Tracer, FileStartFailureGoesToTheDebugLog)
{
    QStringList debug;
    // Refers to the local list, which is why the hook is emptied at the end of the test, while the
    // list still exists.
    manager->Host().debugOut = [&](const QString &tag, const QString &text) { debug << tag + u'|' + text; };
    TTracer t;
    Make(t, TCANLogBuffer::btFile);
    t.SetFileName(QStringLiteral("/nonexistent-folder/x/rec.trc"));
    t.TraceStart(false);
    EXPECT_EQ(t.State(), vtTraceStopped);
    // Two lines in a fixed order: first the buffer that could not open the file, then the tracer
    // that gave up its start because of it.
    ASSERT_EQ(debug.size(), 2);
    EXPECT_TRUE(debug[0].startsWith(u"CANLogBuffer.OpenFileWriterStream|"));
    EXPECT_TRUE(debug[1].startsWith(u"Tracer.TraceStartFile|Error while creating file /nonexistent-folder/x/rec.trc: "));
    manager->Host().debugOut = {};
}

#if !defined(__has_feature)
// Without this stand-by, a compiler that lacks __has_feature could not parse the condition in the
// test below, even behind a check with defined in the same line.
#define VELTRIX_HAS_FEATURE(x) 0
#else
#define VELTRIX_HAS_FEATURE(x) __has_feature(x)
#endif

// Memory running out while recording: the tracer is full at once, stops and reports the
// error, and the receive path goes on. Run in a child whose address space is capped.
TEST_F(Tracer, OutOfMemoryStopsAndReports)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || VELTRIX_HAS_FEATURE(address_sanitizer) \
    || VELTRIX_HAS_FEATURE(thread_sanitizer)
    // The sanitizers reserve shadow memory far beyond any cap of the address space.
    GTEST_SKIP() << "address space cannot be capped under a sanitizer";
#endif
    // In this style the child runs the test program again up to the statement below instead of
    // going on from a fork, so it comes with its own fixture and no threads inherited half-way.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit leaves at once, without destructors of static objects or exit handlers, which might
    // need memory under the cap. The code 0 or 1 is the verdict of the recording function.
    EXPECT_EXIT(std::_Exit(RecordUntilMemoryRunsOut()), ::testing::ExitedWithCode(0), "");
}

TEST_F(Tracer, FileTypeRecordsEveryKindAndReadsBack)
{
    QTemporaryDir dir;
    TTracer t;
    TFakeDocument doc;
    t.SetDocument(&doc);
    Make(t, TCANLogBuffer::btFile);
    t.SetFileName(dir.filePath(QStringLiteral("rec.trc")));
    t.TraceStart();
    ASSERT_EQ(t.State(), vtTraceStarted);
    const int n = 20000;  // several writer blocks
    // Buses 1 and 2 alternate, identifiers start over after 0x700 = 1792 frames, and frames are 10
    // microseconds apart. Any entry can so be checked from its index alone.
    for (int i = 0; i < n; ++i)
        Feed(1 + i % 2, uint32_t(i % 0x700), kStart + uint64_t(i) * 10);
    manager->ProcessRxMessage(1, Frame(0x123, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, mtFD), nullptr, nullptr,
                              kStart + uint64_t(n) * 10);
    manager->ProcessEventPnP(2, 0, 0, kStart + uint64_t(n) * 10 + 5);
    EXPECT_EQ(t.Count(), uint64_t(n) + 2);
    t.UpdateTraceStatus();  // the display timer hands recent lines to the disk
    // The last entry becomes readable only after the recent lines are written, which takes its
    // time, so this waits instead of asking once.
    EXPECT_TRUE(TestWait::until([&] {
        TLogEntry e;
        return t.GetEntry(uint64_t(n) + 1, e);
    }));
    t.TraceStop();
    EXPECT_EQ(doc.modified, 0);  // the file is the document
    // A second tracer reads the file, so the checks see what is on the disk and nothing the
    // recording tracer still holds.
    TTracer back;
    back.SetClock(FixedClock());
    ASSERT_TRUE(back.LoadFromFile(t.FileName()));
    ASSERT_TRUE(WaitIdle(back));
    ASSERT_EQ(back.Count(), uint64_t(n) + 2);
    TLogEntry e;
    ASSERT_TRUE(back.GetEntry(uint64_t(n), e));
    EXPECT_TRUE(e.IsFD());
    EXPECT_EQ(e.MsgBuff()->DataLength(), 12);
    ASSERT_TRUE(back.GetEntry(uint64_t(n) + 1, e));
    EXPECT_TRUE(e.IsEvent());
    // An entry in the middle of the file: 777 is below 1792, so the identifier equals the index,
    // and the time is 777 * 10 = 7770 microseconds.
    ASSERT_TRUE(back.GetEntry(777, e));
    EXPECT_EQ(e.MsgBuff()->ID(), 777u);
    EXPECT_EQ(e.Time() - back.StartTime(), 7770u);
}

TEST_F(Tracer, OverwriteWithoutAnswerKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.trc"));
    // Without a question to ask, the start is given up just as for Cancel; the answer in that row
    // is not used. Yes records over the file. No records too, but into a dynamic buffer, which
    // leaves the file alone.
    struct Row {
        bool hasQuestion;
        TOverwriteAnswer answer;
        VtTraceState state;
        bool fileKept;
        TCANLogBuffer::TBufferType type;
    } rows[] = {
        {false, TOverwriteAnswer::Yes, vtTraceStopped, true, TCANLogBuffer::btFile},
        {true, TOverwriteAnswer::Cancel, vtTraceStopped, true, TCANLogBuffer::btFile},
        {true, TOverwriteAnswer::Yes, vtTraceStarted, false, TCANLogBuffer::btFile},
        {true, TOverwriteAnswer::No, vtTraceStarted, true, TCANLogBuffer::btDynamic},
    };
    for (const Row &r : rows) {
        // Written again for every row, because the row that answers Yes replaces it.
        WriteFile(path, "; kept\n1) 0.000 1 Rx 0010 - 1 01\n");
        TTracer t;
        TFakeDocument doc;
        doc.backupFails = true;
        t.SetDocument(&doc);
        Make(t, TCANLogBuffer::btDynamic);
        ASSERT_TRUE(t.LoadFromFile(path));
        ASSERT_TRUE(WaitIdle(t));
        // The trace is read into memory first and then turned into a file type one. The start then
        // finds a buffer that is not empty and belongs to an existing file, the case in which it
        // has to ask.
        t.SetBufferType(TCANLogBuffer::btFile);
        ASSERT_TRUE(WaitIdle(t));
        ASSERT_FALSE(t.IsEmpty());
        if (r.hasQuestion)
            t.Ports().askOverwrite = [&](const QString &) { return r.answer; };
        t.TraceStart(true);
        EXPECT_EQ(t.State(), r.state) << int(r.answer);
        EXPECT_EQ(t.BufferType(), r.type) << int(r.answer);
        // Stopped before the file is read, so that recording into it has ended.
        t.TraceStop();
        EXPECT_EQ(ReadFile(path).startsWith("; kept"), r.fileKept) << int(r.answer);
    }
}

TEST_F(Tracer, SortAndFilterRunAtOnceUpTo10000EntriesElseOnTheWorker)
{
    TTracer t, target;
    Make(t, TCANLogBuffer::btDynamic);
    Make(target, TCANLogBuffer::btDynamic);
    t.TraceStart();
    // Recorded in the order 30, 10, 20, so after sorting by time the frame with identifier 0x10
    // comes first.
    Feed(1, 0x30, kStart + 30);
    Feed(2, 0x10, kStart + 10);
    Feed(1, 0x20, kStart + 20);
    t.TracePause();
    // Drops the events of recording and pausing; what is compared below comes from the sort alone.
    events.clear();
    ASSERT_TRUE(t.SortTrace());
    EXPECT_EQ(t.State(), vtTraceStopped);  // done before the call returns
    EXPECT_EQ(events, std::vector<TTracerEvent>{TTracerEvent::Stop});
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(0, e));
    EXPECT_EQ(e.MsgBuff()->ID(), 0x10u);

    TBusFilter blocks2;
    blocks2.blocked = 1u << 2;
    // One count on each side of the limit: 10000 is still done within the call, 10001 goes to the
    // worker.
    for (int n : {10000, 10001}) {
        t.TraceStart();  // stopped: starts anew
        // Even numbers go to bus 1 as 0x40, odd ones to bus 2 as 0x41. With bus 2 blocked (n + 1)
        // / 2 frames remain: 5000 of 10000 and 5001 of 10001.
        for (int i = 0; i < n; ++i)
            Feed(1 + (i & 1), 0x40 + (i & 1), kStart + 40 + uint64_t(i));
        t.TracePause();
        ASSERT_TRUE(t.ApplyMessageFilter(&blocks2, &target));
        if (n > 10000) {
            EXPECT_EQ(t.State(), vtTraceFiltering);
            EXPECT_FALSE(t.SortTrace());  // one operation at a time
            ASSERT_TRUE(TestWait::until([&] { return t.State() != vtTraceFiltering; }));
        }
        EXPECT_EQ(t.State(), vtTracePaused);  // a filter begun paused returns there
        // The target is not cleared between the two rounds, so this also shows that filtering
        // replaces what it held before.
        ASSERT_EQ(target.EntryCount(), uint32_t((n + 1) / 2));
        ASSERT_TRUE(target.GetEntry(0, e));
        EXPECT_EQ(e.MsgBuff()->ID(), 0x40u);
        // Ends the pause, since a start from there would resume and add to the old entries instead
        // of beginning anew.
        t.TraceStop();
    }
}

TEST_F(Tracer, FilteringCopiesStatusEntriesUnchanged)
{
    TTracer t, target;
    Make(t, TCANLogBuffer::btDynamic);
    Make(target, TCANLogBuffer::btDynamic);
    t.TraceStart();
    // Four different bytes, so a swapped or shortened status value would show.
    t.LogStatus(1, 0x12345678, kStart + 5);
    t.TracePause();
    struct StatusSeen final : ITraceFilter {
        uint32_t seen = 0;
        QString Name() const override { return QStringLiteral("status"); }
        bool UsesBus(int) const override { return true; }
        bool FilterRxMessage(int, const TMsgBuff &, TMultiplexer *, TSymbol *) override { return true; }
        bool FilterTxMessage(int, const TMsgBuff &, TMultiplexer *, TSymbol *) override { return true; }
        bool FilterErrorWarning(int, uint32_t status) override
        {
            seen = status;
            return true;
        }
        bool FilterEvent(int) override { return true; }
    } filter;
    ASSERT_TRUE(t.ApplyMessageFilter(&filter, &target));
    EXPECT_EQ(filter.seen, 0x12345678u);
    TLogEntry a, b;
    ASSERT_TRUE(t.GetEntry(0, a));
    ASSERT_TRUE(target.GetEntry(0, b));
    ASSERT_TRUE(b.IsStatus());
    // Compares the stored bytes themselves: the copy has to match the source entry, not just give
    // the same status to the filter.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b.MsgBuff()->GetDataPointer()), 4),
              QByteArray(reinterpret_cast<const char *>(a.MsgBuff()->GetDataPointer()), 4));
}

// A filter item that chooses symbols sees the symbol and multiplexer of every stored frame,
// as it does while recording; frames nothing decodes pass no symbol.
TEST_F(Tracer, FilteringATraceDecodesItsFrames)
{
    TFakeSymbols symbols;
    symbols.Install();
    // Notes what it is handed for each received frame and lets through only those with a symbol.
    // Everything else is refused, so the count in the target comes from decoded frames alone.
    struct SymbolsOnly final : ITraceFilter {
        std::vector<std::pair<TSymbol *, TMultiplexer *>> seen;
        QString Name() const override { return QStringLiteral("symbols"); }
        bool UsesBus(int) const override { return true; }
        bool FilterRxMessage(int, const TMsgBuff &, TMultiplexer *mux, TSymbol *symbol) override
        {
            seen.emplace_back(symbol, mux);
            return symbol != nullptr;
        }
        bool FilterTxMessage(int, const TMsgBuff &, TMultiplexer *, TSymbol *) override { return false; }
        bool FilterErrorWarning(int, uint32_t) override { return false; }
        bool FilterEvent(int) override { return false; }
    } filter;
    QTemporaryDir dir;
    TTracer t, back, target;
    Make(t, TCANLogBuffer::btDynamic);
    Make(target, TCANLogBuffer::btDynamic);
    t.TraceStart();
    Feed(1, 0x100, kStart + 10);  // decoded on bus 1
    Feed(1, 0x200, kStart + 20);  // no symbol for it
    Feed(3, 0x100, kStart + 30);  // bus 3 has no symbols
    // Handed over without a symbol although 0x100 has one on bus 1. The filter sees the symbol
    // nevertheless, as frames are decoded when the trace is filtered.
    manager->ProcessRxMessage(1, Frame(0x100, {}, mtRemote), nullptr, nullptr, kStart + 40);
    t.TraceStop();
    const QString path = dir.filePath(QStringLiteral("symbols.trc"));
    ASSERT_TRUE(t.SaveTraceFile(path, false));
    back.SetClock(FixedClock());
    ASSERT_TRUE(back.LoadFromFile(path));  // a recorded trace, opened again
    ASSERT_TRUE(WaitIdle(back));
    ASSERT_TRUE(back.ApplyMessageFilter(&filter, &target));
    using Seen = std::pair<TSymbol *, TMultiplexer *>;
    // Can be read right after the call: four entries are far below the limit above which the
    // worker filters. The list follows the order of recording.
    EXPECT_EQ(filter.seen, (std::vector<Seen>{{symbols.engine, symbols.run},
                                              {nullptr, nullptr},
                                              {nullptr, nullptr},
                                              {symbols.engine, symbols.run}}));
    // The first frame and the remote one pass, so the remote frame, recorded fourth, is entry 1 in
    // the target.
    ASSERT_EQ(target.EntryCount(), 2u);
    TLogEntry e;
    ASSERT_TRUE(target.GetEntry(1, e));
    EXPECT_TRUE(e.IsRTR());
    TFakeSymbols::Uninstall();
}

TEST_F(Tracer, LoadingAndSavingShowInTheState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("states.trc"));
    TTracer t;
    Make(t, TCANLogBuffer::btDynamic);
    t.TraceStart();
    for (int i = 0; i < 50000; ++i)
        Feed(1, 0x10, kStart + uint64_t(i));
    // With true the save goes to the worker and the call returns while the state says saving;
    // tests that pass false use the file directly after the call.
    ASSERT_TRUE(t.SaveTraceFile(path, true));
    EXPECT_EQ(t.State(), vtTraceSaving);
    ASSERT_TRUE(TestWait::until([&] { return t.State() == vtTraceStopped; }));
    ASSERT_TRUE(t.LoadSaveSuccess()) << t.LoadSaveErrorText().toStdString();
    ASSERT_TRUE(t.LoadTraceFile(path));
    EXPECT_EQ(t.State(), vtTraceLoading);
    // Neither stop nor start may disturb a load. The full count at the end shows that nothing was
    // cut off or cleared.
    t.TraceStop();  // does nothing while loading
    t.TraceStart();
    EXPECT_EQ(t.State(), vtTraceLoading);
    ASSERT_TRUE(TestWait::until([&] { return t.State() == vtTraceStopped; }));
    EXPECT_EQ(t.EntryCount(), 50000u);
}

// A save asked for while the trace is still being read writes nothing and
// says why, naming the file it was to write: a reason-less failure showed an
// empty error box.
TEST_F(Tracer, ASaveWhileTheTraceIsStillBeingReadSaysWhy)
{
    QTemporaryDir dir;
    const QString trc = dir.filePath(QStringLiteral("read.trc"));
    const QString asc = dir.filePath(QStringLiteral("read.asc"));
    TTracer recorded;
    Make(recorded, TCANLogBuffer::btDynamic);
    recorded.TraceStart();
    Feed(1, 0x10, kStart);
    ASSERT_TRUE(recorded.SaveTraceFile(trc, false));
    WriteFile(asc, "base hex  timestamps absolute\r\n   0.010000 1  100             Rx   d 2 01 02\r\n");
    // Both sources put the tracer into the loading state, but a foreign format is imported and a
    // .trc file is loaded, and the reason has to say which.
    const struct {
        QString source;
        const char *reason;
    } cases[] = {{asc, "still being imported"}, {trc, "still being loaded"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        TTracer t;
        Make(t, TCANLogBuffer::btDynamic);
        ASSERT_TRUE(t.LoadTraceFile(c.source));
        ASSERT_EQ(t.State(), vtTraceLoading);
        const QString target = dir.filePath(QStringLiteral("copy.trc"));
        EXPECT_FALSE(t.SaveTraceFile(target, false));
        EXPECT_TRUE(t.SaveErrorText().contains(target)) << t.SaveErrorText().toStdString();
        EXPECT_TRUE(t.SaveErrorText().contains(QLatin1String(c.reason))) << t.SaveErrorText().toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
        // The read goes on after the refused save and must end well. Its result is kept apart from
        // SaveErrorText, so the refusal leaves LoadSaveSuccess true.
        ASSERT_TRUE(WaitIdle(t));
        EXPECT_TRUE(t.LoadSaveSuccess()) << "the refusal is no failure of the read: " << t.LoadSaveErrorText().toStdString();
    }
}

TEST_F(Tracer, StopWhileSortingAbortsIt)
{
    TTracer t;
    Make(t, TCANLogBuffer::btDynamic, 100);
    t.TraceStart();
    // Times run downwards from 300000 to 1, so the whole trace has to be reversed, and the count
    // is far over the 10000 entries that are sorted within the call.
    for (int i = 0; i < 300000; ++i)
        Feed(1, 1, kStart + uint64_t(300000 - i));
    t.TraceStop();
    ASSERT_TRUE(t.SortTrace());
    // Unlike during a load, a stop ends a sort. The checks follow without waiting, so the worker's
    // operation must be over when this call returns.
    t.TraceStop();
    EXPECT_EQ(t.State(), vtTraceStopped);
    EXPECT_FALSE(t.IsOperationRunning());
}

}  // namespace
