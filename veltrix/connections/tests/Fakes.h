// Recording fakes of the receive path's neighbours and a protocol that
// hands out queued frames, for tests of the dispatch without a driver.
#pragma once

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

// A protocol whose queue the test fills: (frame, time, echo).
class TQueueProtocol : public TConnectionProtocol
{
public:
    struct TEntry {
        TMsgBuff msg;
        uint64_t time;
        bool tx;
    };
    explicit TQueueProtocol(TConnection *owner) : TConnectionProtocol(owner) { m_strName = QStringLiteral("CAN"); }
    std::deque<TEntry> queue;
    int reads = 0;
    QList<bool> resets;  // the hardware flag of each reset

    void push(uint32_t id, uint64_t time, bool tx = false, uint64_t data = 0)
    {
        TMsgBuff m;
        m.SetID(id);
        m.SetDLC(8);
        m.SetData64(data);
        queue.push_back({m, time, tx});
    }
    void pushStatus(uint32_t status, uint64_t time)
    {
        TMsgBuff m;
        m.SetIsStatus(true);
        m.SetDLC(4);
        for (int i = 0; i < 4; ++i)
            m.SetData8(i, uint8_t(status >> (24 - 8 * i)));
        queue.push_back({m, time, false});
    }
    bool OnStart(const QString &, const QString &) override { return true; }
    void ReadNextMessageFromQueue() override
    {
        ++reads;
        m_llLastRcvTime = 0;
        if (queue.empty())
            return;
        m_LastRcvMsg = queue.front().msg;
        m_llLastRcvTime = queue.front().time;
        m_fLastRcvMsgTx = queue.front().tx;
        queue.pop_front();
    }
    void Reset(bool hardware) override
    {
        TConnectionProtocol::Reset(hardware);
        resets << hardware;
    }
};

// Records what the tracer, the macros and the answers are handed.
class TRecorder : public ITraceManager, public IStandardMacros, public ITransmitAnswers
{
public:
    QStringList log;
    std::function<void(const TMsgBuff &)> onRx;  // may raise

    void ProcessTxMessage(TConnection *c, const TMsgBuff &m, uint64_t t) override
    {
        log << QStringLiteral("tx %1 %2 %3").arg(c->Bus()).arg(m.ID(), 0, 16).arg(t);
    }
    void ProcessErrorWarning(int bus, uint32_t s, uint64_t t) override
    {
        log << QStringLiteral("status %1 %2 %3").arg(bus).arg(s, 0, 16).arg(t);
    }
    void ProcessRxMessage(int bus, const TMsgBuff &m, TMultiplexer *, TSymbol *, uint64_t t) override
    {
        if (onRx)
            onRx(m);
        log << QStringLiteral("rx %1 %2 %3 %4").arg(bus).arg(m.ID(), 0, 16).arg(t).arg(m.GetData8(0), 0, 16);
    }
    void ProcessEventPnP(int, uint8_t, uint32_t, uint64_t) override {}
    void ProcessHardwareEventParam(int, uint8_t, const QString &, uint16_t, uint64_t) override {}
    bool StartedTracerUsesBus(int) override { return false; }
    bool recording = true;
    bool AnyTracerRecording() override { return recording; }
    void ProcessMessage(uint8_t bus, const TMsgBuff &m) override
    {
        log << QStringLiteral("macro %1 %2 %3").arg(bus).arg(m.ID(), 0, 16).arg(m.GetData8(0), 0, 16);
    }
    void AnswerRTR(int bus, uint32_t id, uint16_t dlc, bool ext) override
    {
        log << QStringLiteral("rtr %1 %2 %3 %4").arg(bus).arg(id, 0, 16).arg(dlc).arg(ext);
    }
    void AnswerJ1939Request(int bus, uint32_t pgn, uint8_t sa, uint8_t da) override
    {
        log << QStringLiteral("request %1 %2 %3 %4").arg(bus).arg(pgn, 0, 16).arg(sa).arg(da);
    }
    QStringList take() { return std::exchange(log, {}); }
};

// Installs the recorder as tracer, macros and answers for one test.
struct TSeamsScope {
    TRecorder recorder;
    TSeamsScope()
    {
        ReceiveSeams().tracer = &recorder;
        ReceiveSeams().macros = &recorder;
        ReceiveSeams().answers = &recorder;
    }
    ~TSeamsScope() { ReceiveSeams() = TReceiveSeams(); }
};

// A connection of the collection over a queue protocol, started.
inline TQueueProtocol *addQueueConnection(TConnections &all, const QString &name)
{
    TConnection *c = all.AddConnection(name + QStringLiteral("@mivo_virtual"), name);
    auto protocol = std::make_unique<TQueueProtocol>(c);
    TQueueProtocol *p = protocol.get();
    c->SetProtocolObjectForTest(std::move(protocol));
    c->ForceStateForTest(true, true);
    return p;
}
