// The time-out check after each batch and the message sinks of a connection.
#include "Fakes.h"
#include "FakeSymbols.h"

#include "veltrix/connections/ConnectionAuto.h"

#include "platform/com/ComObject.h"
#include "projectsystem/Project_Impl.h"

#include <gtest/gtest.h>

namespace {

// A clock the test sets by hand: GetSystemTime reports the field now in microseconds, so time
// stands still until the test assigns a new value. ActiveProject is const but must hand out a
// mutable pointer, hence the const_cast on the member.
class TClockHost final : public IConnectionsHost
{
public:
    uint64_t now = 0;
    TProject project;
    bool HasApplication() const override { return true; }
    TProject *ActiveProject() const override { return const_cast<TProject *>(&project); }
    bool GetSystemTime(uint64_t *micros) const override
    {
        *micros = now;
        return true;
    }
};

// Records nothing but the number of Add calls. Enabled and ChecksPermanently both answer true, so
// the monitor itself never switches the check off.
class TMonitor final : public ITimingErrors
{
public:
    int added = 0;
    bool Enabled() const override { return true; }
    bool ChecksPermanently() const override { return true; }
    bool CompletePreviousTimeout(int, TMultiplexer *, uint64_t) override { return true; }
    void Add(int, const TMsgBuff &, uint64_t, uint64_t, TMultiplexer *) override { ++added; }
    void Clear() override {}
    int Count() const override { return added; }
};

// Forwards row and multiplexer handling to the shared fake and answers the timing questions with
// constants: a time-out of 50 ms and no minimum interval. Only a frame for which the inner fake
// finds a symbol can therefore get a time-out.
class TTimeoutSymbols final : public IConnectionSymbols
{
public:
    TFakeSymbols inner;
    TSymbol *GetRcvSymbolById(uint32_t id, bool e, bool j, bool f) override { return inner.GetRcvSymbolById(id, e, j, f); }
    TReceivedMultiplexer *RegisterReceivedMultiplexer(TSymbol *s, int b, const TMsgBuff &m) override
    {
        return inner.RegisterReceivedMultiplexer(s, b, m);
    }
    void UnregisterReceivedMultiplexer(TReceivedMultiplexer *m) override { inner.UnregisterReceivedMultiplexer(m); }
    TMultiplexer *MultiplexerOf(TReceivedMultiplexer *m) override { return inner.MultiplexerOf(m); }
    bool SetRcvData(TReceivedMultiplexer *m, const TMsgBuff &b, uint64_t t) override { return inner.SetRcvData(m, b, t); }
    TRcvMsg *LinkedRow(TReceivedMultiplexer *m) override { return inner.LinkedRow(m); }
    void LinkRow(TReceivedMultiplexer *m, TRcvMsg *r) override { inner.LinkRow(m, r); }
    bool IsJ1939Symbol(TSymbol *) override { return false; }
    uint32_t SymbolPGN(TSymbol *) override { return 0; }
    QString SymbolText(TSymbol *, TMultiplexer *) override { return {}; }
    int VisibleVariableCount(TMultiplexer *) override { return 1; }
    int DataLength(TMultiplexer *) override { return 8; }
    uint32_t TimeoutMs(TMultiplexer *) override { return 50; }
    uint32_t MinIntervalMs(TMultiplexer *) override { return 0; }
    bool VariableValue(TMultiplexer *, const QString &, const TMsgBuff &, double &) override { return false; }
    bool VariableText(TMultiplexer *, const QString &, const TMsgBuff &, QString &) override { return false; }
};

class TSink final : public ComObject<IVTMessageSink>
{
public:
    QStringList log;
    // The identifier is logged in hexadecimal without a prefix, so a frame with 0x10 appears as
    // "message 10".
    void ProcessMessage(IVTReceiveMessage *m) override { log << QStringLiteral("message %1").arg(m->ID(), 0, 16); }
    void OnConnectionRemove(IVTConnection *c) override { log << QStringLiteral("remove %1").arg(c->Name()); }
};

} // namespace

TEST(Timeouts, TheCheckWalksOnlyRowsThatMonitorATimeout)
{
    TClockHost host;
    SetConnectionsHost(&host);
    TMonitor monitor;
    TTimeoutSymbols symbols;
    ReceiveSeams().timingErrors = &monitor;
    ReceiveSeams().anySymbolsLoaded = [] { return true; };
    {
        // The connections live in an inner scope, so they are destroyed while the monitor, the
        // symbols and the receive seams they use are still in place.
        TConnections all;
        TQueueProtocol *q = addQueueConnection(all, "A");
        all.GetItem(0)->SetSymbols(&symbols);
        // 0x100 to 0x163 are 100 identifiers; with the one decoded identifier pushed below that
        // makes 101 rows, all stamped 1000 µs.
        for (uint32_t id = 0x100; id < 0x164; ++id)
            q->push(id, 1000);
        q->push(symbols.inner.symbolId, 1000);
        // 20000 - 1000 is 19 ms since the frame, still within the 50 ms.
        host.now = 20000;
        all.RcvCheck();
        EXPECT_EQ(all.RcvMessages().RowCount(), 101);
        EXPECT_EQ(all.RcvMessages().TimeoutRowCount(), 1) << "only the decoded row monitors a time-out";
        EXPECT_EQ(monitor.added, 0);
        host.now = 1000 + 60000;
        // No frame was queued since the first call, so this shows that the time-out check also
        // runs when there is nothing to receive.
        all.RcvCheck();
        EXPECT_EQ(monitor.added, 1) << "60 ms after the last frame, beyond its 50 ms";
    }
    // The seams are global and hold a pointer to the local monitor; resetting them keeps later
    // tests from reaching a dead object.
    ReceiveSeams() = TReceiveSeams();
    SetConnectionsHost(nullptr);
}

TEST(MessageSinks, HearEveryFrameWithARowAndTheRemoval)
{
    TConnections all;
    TQueueProtocol *q = addQueueConnection(all, "A");
    TConnection *c = all.GetItem(0);
    auto sink = makeComObject<TSink>();
    c->AutoObject()->AddMessageSink(sink.get());
    q->push(0x10, 1);
    q->push(0x11, 2);
    all.RcvCheck();
    // The sink logs the connection's name from inside the removal, so the connection must still
    // answer Name() when its sinks are told.
    all.RemoveConnection(c);
    EXPECT_EQ(sink->log, (QStringList{"message 10", "message 11", "remove A"}));
}
