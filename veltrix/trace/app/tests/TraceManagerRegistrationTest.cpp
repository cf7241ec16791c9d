// The trace manager inside the application: made with the managers, handed out as the
// application's trace manager, and fed by the connections' receive dispatch.
#include "veltrix/trace/app/TraceManagerRegistration.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocol.h"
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
        m_LastRcvMsg.SetDLC(2);
    }
    uint64_t left = 0, base = 0;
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
    uint64_t m_n = 0;
};

TEST(TraceManagerRegistration, FollowsTheApplicationAndRecordsDispatchedFrames)
{
    RegisterTraceManager();
    EXPECT_FALSE(TTraceManager::Instance());
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TTraceManager *m = TTraceManager::Instance();
        ASSERT_TRUE(m) << "made with the managers";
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
        TMemoryProtocol *p = protocol.get();
        c->SetProtocolObjectForTest(std::move(protocol));
        c->ForceStateForTest(true, true);
        TTracer recording, stopped;
        recording.TraceStart();
        p->base = recording.StartTime();
        p->left = 10;
        for (int i = 0; i < 100 && recording.EntryCount() < 10; ++i)
            connections.RcvCheck();
        EXPECT_EQ(recording.EntryCount(), 10u);
        EXPECT_EQ(stopped.EntryCount(), 0u);
        TLogEntry e;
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
    TApplication::SetManager(mkTraceManager, {});
}

}  // namespace
