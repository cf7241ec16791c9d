// The trace manager inside the application: made with the managers, handed out as the
// application's trace manager, and fed by the connections' receive dispatch.
#include "veltrix/trace/app/TraceManagerRegistration.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/ConnectionProtocolCAN.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/trace/tests/TraceTestSupport.h"
#include "veltrix/connections/Connections.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Frames from memory in place of a driver.
class TMemoryProtocol final : public TConnectionProtocol
{
public:
    explicit TMemoryProtocol(TConnection *owner) : TConnectionProtocol(owner)
    {
        m_strName = QStringLiteral("CAN");
        // One message object serves for every frame, so the length set here holds for all of them;
        // only the ID and the time change.
        m_LastRcvMsg.SetDLC(2);
    }
    // The test sets base first and then left, the number of frames still to hand out; with left at
    // 0 the queue is empty.
    uint64_t left = 0, base = 0;
    // Hands out one frame per call through the inherited members. The time is cleared first, so an
    // empty queue leaves it at 0 with the previous message still in place. The first frame has ID
    // 0x101 at base + 1000, the tenth 0x10A at base + 10000.
    void ReadNextMessageFromQueue() override
    {
        m_llLastRcvTime = 0;
        if (left == 0)
            return;
        --left;
        ++m_n;
        m_LastRcvMsg.SetID(0x100 + uint32_t(m_n));
        m_llLastRcvTime = base + m_n * 1000;
    }

private:
    // Counts the frames handed out and is not reset, so IDs and times go on rising if left is
    // filled again.
    uint64_t m_n = 0;
};

// Registering alone makes no manager: it appears with Initialize and is gone after CleanUp. In
// between, ten frames travel from the memory protocol through RcvCheck into a started tracer and
// from there into a saved file.
TEST(TraceManagerRegistration, FollowsTheApplicationAndRecordsDispatchedFrames)
{
    RegisterTraceManager();
    EXPECT_FALSE(TTraceManager::Instance());
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TTraceManager *m = TTraceManager::Instance();
        ASSERT_TRUE(m) << "made with the managers";
        // The receive dispatch reaches the tracers through this pointer, so it has to be the
        // manager that the application made.
        EXPECT_EQ(ReceiveSeams().tracer, m);
        ComPtr<IUnknown> object = TAppObjects::Get(TAppObjectKind::TraceManager);
        ASSERT_TRUE(object);
        ComPtr<ITraceManagerIntf> intf = object.as<ITraceManagerIntf>();
        ASSERT_TRUE(intf);
        EXPECT_DOUBLE_EQ(intf->CalcMemoryUsage(1000), TCANLogBuffer::CalcMemoryUsage(1000));

        m->SetDefaultBufferType(TCANLogBuffer::btDynamic);
        TConnections &connections = *TConnections::Initialize();
        TConnection *c = connections.AddConnection(QStringLiteral("Memory1@memory"), QStringLiteral("M1"));
        ASSERT_TRUE(c);
        auto protocol = std::make_unique<TMemoryProtocol>(c);
        // Ownership moves to the connection below; this pointer stays only to feed frames and is
        // good as long as the connection keeps the protocol.
        TMemoryProtocol *p = protocol.get();
        c->SetProtocolObjectForTest(std::move(protocol));
        c->ForceStateForTest(true, true);
        // The second tracer is never started and shows that dispatched frames go to running
        // tracers only.
        TTracer recording, stopped;
        recording.TraceStart();
        // Taken after TraceStart, so that every frame's time lies after the start of the
        // recording.
        p->base = recording.StartTime();
        p->left = 10;
        // Ends at ten entries or after 100 rounds, so lost frames fail the checks below instead of
        // hanging the test.
        for (int i = 0; i < 100 && recording.EntryCount() < 10; ++i)
            connections.RcvCheck();
        EXPECT_EQ(recording.EntryCount(), 10u);
        EXPECT_EQ(stopped.EntryCount(), 0u);
        TLogEntry e;
        // Entries count from 0, so index 9 is the tenth frame: 0x100 + 10 = 0x10A.
        ASSERT_TRUE(recording.GetEntry(9, e));
        EXPECT_EQ(e.MsgBuff()->ID(), 0x10Au);
        EXPECT_TRUE(e.IsReceived());
        recording.TraceStop();
        // A saved trace names the connections in its header.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.trc"));
        ASSERT_TRUE(recording.SaveTraceFile(path, false));
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        EXPECT_TRUE(text.contains(";   1    M1 ")) << text.left(800).toStdString();
        app.CleanUp();
        TConnections::Cleanup();
        EXPECT_FALSE(TTraceManager::Instance()) << "cleaned up with the managers";
        EXPECT_EQ(ReceiveSeams().tracer, nullptr);
    }
    // The registration belongs to the application class and outlives app, so it is taken back here
    // for the tests that follow.
    TApplication::SetManager(mkTraceManager, {});
}

// The manager's stored folders (the temporary trace folder) expand every path
// variable of the program, through the program's one expansion.
TEST(TraceManagerRegistration, StoredFoldersExpandEveryPathVariable)
{
    RegisterTraceManager();
    TApplication app;
    ASSERT_TRUE(app.Initialize());
    TTraceManager *m = TTraceManager::Instance();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->Host().expandPath);
    TPathVariables variables([](TPathVariables::Variable v, const QString &) {
        switch (v) {
        // This value ends in a slash and the stored text goes on with one, yet the first row
        // expects a single slash: "/work/bench/" and "/_temp" give "/work/bench/_temp".
        case TPathVariables::PrjDir: return QStringLiteral("/work/bench/");
        case TPathVariables::LibTraceDir: return QStringLiteral("/home/eng/Veltrix 6/Traces");
        case TPathVariables::MyDocsDir: return QStringLiteral("/home/eng/Documents");
        case TPathVariables::AppDataDir: return QStringLiteral("/home/eng/.local/share/Zent");
        // The answer itself holds a variable, so one pass is not enough: $(LibDir)/tmp becomes
        // $(MyDocsDir)/Veltrix 6/tmp and then /home/eng/Documents/Veltrix 6/tmp.
        case TPathVariables::LibDir: return QStringLiteral("$(MyDocsDir)/Veltrix 6");
        default: return QString();
        }
    });
    TPathVariables *programs = TPathVariables::Instance();
    // Puts the fixed values in place of the program's own for the rows below. The object is a
    // local, so the program's instance has to be back before the test returns.
    TPathVariables::SetInstance(&variables);
    const struct {
        const char *stored, *expanded;
    } rows[] = {
        {"$(PrjDir)/_temp", "/work/bench/_temp"},
        {"$(LibTraceDir)/temp", "/home/eng/Veltrix 6/Traces/temp"},
        {"$(MyDocsDir)/traces", "/home/eng/Documents/traces"},
        {"$(AppDataDir)/t", "/home/eng/.local/share/Zent/t"},
        {"$(LibDir)/tmp", "/home/eng/Documents/Veltrix 6/tmp"},   // a value naming another variable
        {"/var/tmp/traces", "/var/tmp/traces"},
        {"$(NoSuchVariable)/x", "$(NoSuchVariable)/x"},
    };
    // Text without a variable and a name that nobody knows both come back unchanged.
    for (const auto &r : rows)
        EXPECT_EQ(m->Host().expandPath(QLatin1String(r.stored)), QLatin1String(r.expanded)) << r.stored;
    TPathVariables::SetInstance(programs);
    app.CleanUp();
    TApplication::SetManager(mkTraceManager, {});
}

// Closing a project stops every tracer before anything else of the project
// goes: the close event already finds them stopped.
TEST(TraceManagerRegistration, ClosingAProjectStopsTheTracersBeforeTheCloseEvent)
{
    RegisterTraceManager();
    TApplication app;
    ASSERT_TRUE(app.Initialize());
    TConnections::Initialize();
    QTemporaryDir dir;
    app.NewProject(QStringLiteral("Tracing"), dir.path());
    ASSERT_TRUE(app.IsProjectOpen());
    TTracer tracer;
    tracer.TraceStart(false);
    ASSERT_TRUE(tracer.IsStarted());
    // Notes the tracer's state at the moment of the event. Looking only after CloseProject would
    // not show the order, because the tracer is stopped by then in either case.
    struct TCloseSeen final : IInternalEvents {
        TTracer *tracer = nullptr;
        int seen = 0;
        bool stoppedThen = false;
        void OnInternalEvent(TEventKind kind, QObject *, int) override
        {
            // Other events pass through here too; leaving them out makes seen a count of project
            // closes alone.
            if (kind != evOnProjectClose)
                return;
            ++seen;
            stoppedThen = tracer->IsStopped();
        }
    } listener;
    // Set before registering, because the handler follows this pointer without a check.
    listener.tracer = &tracer;
    TAppEvents::RegisterInternalEvents(&listener);
    EXPECT_TRUE(app.CloseProject(2));
    // The listener is a local, so the event list must drop it before it goes out of scope.
    TAppEvents::UnregisterInternalEvents(&listener);
    EXPECT_EQ(listener.seen, 1);
    EXPECT_TRUE(listener.stoppedThen);
    EXPECT_TRUE(tracer.IsStopped());
    app.CleanUp();
    TConnections::Cleanup();
    TApplication::SetManager(mkTraceManager, {});
}

// A trace saved in a project reads back with its J1939 frames as J1939 (PGN
// and addresses shown, symbols found), by the protocol the program's
// connections run now: a tracer made when the project opens has saved nothing
// yet that could tell it.
TEST(TraceManagerRegistration, ASavedTraceOfAJ1939BusReadsBackAsJ1939)
{
    RegisterTraceManager();
    TApplication app;
    ASSERT_TRUE(app.Initialize());
    TTraceManager::Instance()->SetDefaultBufferType(TCANLogBuffer::btDynamic);
    TConnections &connections = *TConnections::Initialize();
    ReceiveSeams().createJ1939Protocol = [](TConnection *c) -> TConnectionProtocol * { return new TConnectionProtocolCAN(c); };
    // Both connections use the same net and differ in their protocol, so only the bus number of an
    // entry can tell which frames are J1939.
    TConnection *plain = connections.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Body"));
    TConnection *truck = connections.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Truck"));
    ASSERT_TRUE(plain && truck);
    truck->SetProtocol(vtProtocolJ1939);
    ASSERT_EQ(truck->Protocol(), vtProtocolJ1939);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trucks.trc"));
    {
        // The recording tracer is gone before the file is loaded, so the new one cannot take
        // anything from it.
        TTracer recorded;
        recorded.ClearBuffer();
        TMsgBuff m;
        // 0x18FEF100 needs more than 11 bits, so the frame must be extended. Read as J1939 it has
        // priority 6, PGN 0xFEF1 and source address 0.
        m.SetIsExtended(true);
        m.SetID(0x18FEF100);
        m.SetDLC(8);
        for (TConnection *c : {truck, plain}) {
            // The same ID and data length go to both buses; the flag is set for the truck's frame
            // only, as its protocol would have it.
            m.SetIsJ1939(c == truck);
            recorded.LogMsg(uint8_t(c->Bus()), m, true, recorded.StartTime() + 1000);
        }
        ASSERT_TRUE(recorded.SaveTraceFile(path, false));
    }
    TTracer loaded;
    ASSERT_TRUE(loaded.LoadTraceFile(path));
    // The entries are counted and read only once the loading tracer has come to rest.
    ASSERT_TRUE(WaitIdle(loaded));
    ASSERT_EQ(loaded.EntryCount(), 2u);
    for (uint64_t i = 0; i < 2; ++i) {
        TLogEntry e;
        ASSERT_TRUE(loaded.GetEntry(i, e));
        // The expected flag follows from each entry's bus, so the check does not depend on the
        // order of the two entries, which carry the same time.
        EXPECT_EQ(e.MsgBuff()->IsJ1939(), e.Bus() == truck->Bus()) << "bus " << int(e.Bus());
    }
    // The factory is shared by the whole program, so it is cleared for the tests that follow.
    ReceiveSeams().createJ1939Protocol = nullptr;
    app.CleanUp();
    TConnections::Cleanup();
    TApplication::SetManager(mkTraceManager, {});
}

}  // namespace
