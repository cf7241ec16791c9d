// The trace manager: its stored defaults, the tracer list and the temporary file names.
#include "TraceTestSupport.h"
#include "TracerFakes.h"

#include "veltrix/trace/TraceManager.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Gives each test a manager and stored settings of its own. Cleanup also runs after tests that
// have already called it, so it must cope with there being no manager. The key is deleted last, so
// that settings written by a test cannot reach the next one.
struct TraceManager : ::testing::Test {
    void TearDown() override
    {
        TTraceManager::Cleanup();
        TRegistry reg;
        reg.DeleteKey(QLatin1String(TTraceManager::RegistryKey));
    }
    // Has to be called before Initialize, because the tests expect a new manager to start from the
    // stored values. A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
    static void Store(const char *name, int value)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QLatin1String(TTraceManager::RegistryKey), true));
        reg.WriteInteger(QLatin1String(name), value);
    }
};

TEST_F(TraceManager, StoredDefaultsAreBroughtIntoRange)
{
    // Two rules apply to bad values. A buffer size below 1 is raised to 1, so both 0 and -5 give
    // 1, while a format or type outside its range falls back to 0 instead of the nearest valid
    // number: buffer type 7 gives 0, not 2.
    struct Row {
        const char *name;
        int stored;
        int expected;
        int (*read)(TTraceManager &);
    } rows[] = {
        {"DefaultBufferSize", 0, 1, [](TTraceManager &m) { return int(m.DefaultBufferSize()); }},
        {"DefaultBufferSize", -5, 1, [](TTraceManager &m) { return int(m.DefaultBufferSize()); }},
        {"DefaultBufferSize", 5000, 5000, [](TTraceManager &m) { return int(m.DefaultBufferSize()); }},
        {"DefaultBufferType", 7, 0, [](TTraceManager &m) { return m.DefaultBufferType(); }},
        {"DefaultBufferType", 2, 2, [](TTraceManager &m) { return m.DefaultBufferType(); }},
        {"DefaultTimestampFormat", 5, 0, [](TTraceManager &m) { return m.DefaultTimestampFormat(); }},
        {"DefaultDataFormat", 2, 2, [](TTraceManager &m) { return m.DefaultDataFormat(); }},
        {"DefaultCanIdFormat", 2, 0, [](TTraceManager &m) { return m.DefaultCanIdFormat(); }},
    };
    // The manager is set up afresh for each row, since the value under test is stored before
    // Initialize. Values from earlier rows stay in the key, but a row reads only the name it has
    // just stored.
    for (const Row &r : rows) {
        Store(r.name, r.stored);
        TTraceManager *m = TTraceManager::Initialize();
        EXPECT_EQ(r.read(*m), r.expected) << r.name << " " << r.stored;
        TTraceManager::Cleanup();
    }
}

TEST_F(TraceManager, RingOfStoredSizeZeroRecords)
{
    // The stored size 0 becomes 1, which leaves a ring with a single place. Of the frames 0x10,
    // 0x11 and 0x12 each pushes out the one before, so one entry with 0x12 remains.
    Store("DefaultBufferType", 2);
    Store("DefaultBufferSize", 0);
    TTraceManager::Initialize();
    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    EXPECT_EQ(t.BufferType(), TCANLogBuffer::btRing);
    t.TraceStart();
    for (int i = 0; i < 3; ++i)
        TTraceManager::Instance()->ProcessRxMessage(1, Frame(0x10 + uint32_t(i), {}), nullptr, nullptr,
                                                    kStart + uint64_t(i));
    ASSERT_EQ(t.EntryCount(), 1u);
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(0, e));
    EXPECT_EQ(e.MsgBuff()->ID(), 0x12u);
}

// A received frame goes to each started tracer whose filter takes it, whether the list holds
// one tracer (the short road) or more, and whatever the buffer type.
TEST_F(TraceManager, ReceivedFramesReachEveryStartedTracerItsFilterPasses)
{
    struct Row {
        const char *what;
        int tracers;
        bool filterSecondBus;  // the first tracer blocks bus 2
        bool pauseFirst;
        TCANLogBuffer::TBufferType type;
        // With one tracer the second number is a filler that the loop over r.tracers never reads.
        uint32_t expected[2];  // entries per tracer after a frame on bus 1 and one on bus 2
    } rows[] = {
        {"one, no filter", 1, false, false, TCANLogBuffer::btDynamic, {2, 0}},
        {"one, filtered", 1, true, false, TCANLogBuffer::btDynamic, {1, 0}},
        {"one, paused", 1, false, true, TCANLogBuffer::btDynamic, {0, 0}},
        {"one ring, filtered", 1, true, false, TCANLogBuffer::btRing, {1, 0}},
        {"two, the first filtered", 2, true, false, TCANLogBuffer::btDynamic, {1, 2}},
        {"two, the first paused", 2, false, true, TCANLogBuffer::btLinear, {0, 2}},
    };
    for (const Row &r : rows) {
        TTraceManager *m = TTraceManager::Initialize();
        {
            // Declared ahead of the tracers so that it outlives them, as a tracer keeps the
            // pointer it is given. The enclosing block also ends the tracers before Cleanup takes
            // the manager away.
            TBusFilter filter;
            // Bit n stands for bus n, so the frame on bus 1 passes and the one on bus 2 is held
            // back. With two tracers this gives {1, 2}, because the second has no filter.
            filter.blocked = 1u << 2;
            std::vector<std::unique_ptr<TTracer>> t;
            for (int i = 0; i < r.tracers; ++i) {
                t.push_back(std::make_unique<TTracer>());
                t[i]->SetClock(FixedClock());
                t[i]->SetBufferType(r.type);
                t[i]->ClearBuffer();
                t[i]->TraceStart();
            }
            if (r.filterSecondBus)
                t[0]->SetFilter(&filter);
            // The pause comes after TraceStart and before the first frame, so this tracer must
            // record neither frame while a second one still gets both.
            if (r.pauseFirst)
                t[0]->TracePause();
            m->ProcessRxMessage(1, Frame(0x10, {1}), nullptr, nullptr, kStart + 1);
            m->ProcessRxMessage(2, Frame(0x11, {2}), nullptr, nullptr, kStart + 2);
            for (int i = 0; i < r.tracers; ++i)
                EXPECT_EQ(t[i]->EntryCount(), r.expected[i]) << r.what << ", tracer " << i;
            t[0]->SetFilter(nullptr);
        }
        TTraceManager::Cleanup();
    }
}

TEST_F(TraceManager, SettingsRoundTripAndJ1939ValuesStayWithoutTheAddIn)
{
    Store("DefaultShowHexPGNs", 1);
    TTraceManager *m = TTraceManager::Initialize();
    // The stored J1939 value is readable even though the add-in is absent; its absence matters to
    // WriteSettings alone.
    EXPECT_TRUE(m->DefaultShowHexPGNs());
    m->SetTempDir(QStringLiteral("/somewhere"));
    m->SetDefaultBufferType(1);
    m->WriteSettings();  // no J1939 add-in: the J1939 values are not written
    // Ends the first manager so that the folder and the buffer type seen by the next one can only
    // come from what WriteSettings stored.
    TTraceManager::Cleanup();
    Store("DefaultShowHexPGNs", 1);
    m = TTraceManager::Initialize();
    EXPECT_EQ(m->TempDir(), QStringLiteral("/somewhere"));
    EXPECT_EQ(m->DefaultBufferType(), 1);
    EXPECT_TRUE(m->DefaultShowHexPGNs());
}

TEST_F(TraceManager, TracerListAndFind)
{
    TTraceManager *m = TTraceManager::Initialize(false);
    EXPECT_TRUE(TraceManagerExists());
    {
        // Tracers enter the manager's list when constructed, in that order, and leave it when
        // destroyed, which is why the count is 0 after this block.
        TTracer a, b;
        a.SetFileName(QStringLiteral("/t/Run.trc"));
        EXPECT_EQ(GetTracerCount(), 2);
        EXPECT_EQ(GetTracer(0), &a);
        EXPECT_EQ(GetTracer(1), &b);
        EXPECT_EQ(GetTracer(-1), nullptr);
        EXPECT_EQ(GetTracer(2), nullptr);
        // Find ignores case in the folder as well as in the file name.
        EXPECT_EQ(m->Find(QStringLiteral("/T/run.TRC")), &a);
        EXPECT_EQ(m->Find(QStringLiteral("/t/other.trc")), nullptr);
    }
    EXPECT_EQ(GetTracerCount(), 0);
    TTraceManager::Cleanup();
    // The free functions must also answer without a manager, giving nullptr and 0.
    EXPECT_EQ(GetTracer(0), nullptr);
    EXPECT_EQ(GetTracerCount(), 0);
}

TEST_F(TraceManager, RemovedFilterIsForgottenWithoutSaving)
{
    TTraceManager *m = TTraceManager::Initialize(false);
    bool j1939Connection = false;
    m->Host().anyJ1939Connection = [&] { return j1939Connection; };
    TBusFilter filter, other;
    TTracer t;
    int saves = 0;
    // Set before the first SetFilter so that this call is counted too. The count then rises only
    // for a change to the filter the tracer uses: FilterChanged(&other) leaves it at 1 and
    // FilterChanged(&filter) makes it 2.
    t.m_onSettingsChanged = [&] { ++saves; };
    t.SetFilter(&filter);
    EXPECT_EQ(saves, 1);
    m->FilterChanged(&other);
    EXPECT_EQ(saves, 1);
    m->FilterChanged(&filter);
    EXPECT_EQ(saves, 2);
    // The tracer has to let go of the pointer, since the filter is going away, but the settings
    // callback must stay silent.
    m->FilterRemoved(&filter);
    EXPECT_EQ(t.Filter(), nullptr);
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(t.J1939());
    j1939Connection = true;
    // The tracer's J1939 state follows the host's answer when ConnectionsChanged is called; the
    // callback reads the variable by reference and now returns true.
    m->ConnectionsChanged(false);
    EXPECT_TRUE(t.J1939());
}

TEST_F(TraceManager, TemporaryFileNames)
{
    QTemporaryDir project;
    TTraceManager *m = TTraceManager::Initialize(false);
    // The name must end in date, time and three more digits, followed by .trc, directly after a
    // slash.
    const QRegularExpression form(QStringLiteral(R"(/\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_\d{3}\.trc$)"));
    // Without a project: the system's temporary folder.
    QString name = m->GetTempTraceFileName();
    EXPECT_TRUE(form.match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // With one: the expanded folder, created when missing.
    m->Host().projectFolder = [&] { return project.path(); };
    // Plays the host's part in replacing the $(PrjDir) placeholder; the manager's folder setting
    // is still untouched here and leads to _temp inside the project.
    m->Host().expandPath = [&](const QString &s) {
        return QString(s).replace(QStringLiteral("$(PrjDir)"), project.path());
    };
    name = m->GetTempTraceFileName();
    EXPECT_EQ(QFileInfo(name).absolutePath(), project.filePath(QStringLiteral("_temp")));
    EXPECT_TRUE(QFileInfo(project.filePath(QStringLiteral("_temp"))).isDir());
    // A folder that cannot be made falls back to the temporary folder.
    m->SetTempDir(project.path() + QStringLiteral("/no/such/levels"));
    name = m->GetTempTraceFileName();
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
}

}  // namespace
