// A connection protocol that records what is written and whose time and
// results the test sets, for the transmit rows, lists and scheduler.
#pragma once

#include "Fakes.h"

#include "veltrix/connections/TransmitManager.h"
#include "veltrix/connections/XmtMessages.h"

#include <vector>

class TXmtProtocol : public TQueueProtocol
{
public:
    struct TWrite {
        uint32_t id;
        uint64_t sendTime;
        uint64_t data;
    };
    explicit TXmtProtocol(TConnection *owner) : TQueueProtocol(owner) {}
    uint64_t now = 1000000;
    uint32_t failCode = 0;  // a driver error for every write when not 0
    bool queueEmpty = true;
    std::vector<TWrite> writes;
    int timeReads = 0;  // each one a round trip to the driver service

    bool GetSystemTime(uint64_t &micros) override
    {
        ++timeReads;
        micros = now;
        return true;
    }
    bool GetIsXmtQueueEmpty() override { return queueEmpty; }
    bool Write(const TMsgBuff &msg, uint64_t sendTime) override
    {
        m_dwLastError = failCode;
        m_LastErrorType = 0;
        if (failCode)
            return false;
        writes.push_back({msg.ID(), sendTime, msg.GetData64()});
        return true;
    }
};

// A started connection of the collection over a recording protocol.
inline TXmtProtocol *addXmtConnection(TConnections &all, const QString &name, TConnection **connection = nullptr)
{
    TConnection *c = all.AddConnection(name + QStringLiteral("@mivo_virtual"), name);
    auto protocol = std::make_unique<TXmtProtocol>(c);
    TXmtProtocol *p = protocol.get();
    c->SetProtocolObjectForTest(std::move(protocol));
    c->ForceStateForTest(true, true);
    if (connection)
        *connection = c;
    return p;
}

inline TMsgBuff xmtFrame(uint32_t id, uint16_t dlc = 8, bool extended = false, uint64_t data = 0)
{
    TMsgBuff m;
    m.SetIsExtended(extended);
    m.SetID(id);
    m.SetDLC(dlc);
    m.SetData64(data);
    return m;
}

// The program's connections for one test (the transmit list finds buses there).
struct TConnectionsScope {
    TConnections &all = *TConnections::Initialize();
    ~TConnectionsScope() { TConnections::Cleanup(); }
};

// The transmit scheduler for one test: the instance, settings back to their defaults at the end.
struct TManagerScope {
    TTransmitManager *manager = TTransmitManager::Initialize();
    ~TManagerScope()
    {
        TTransmitManager::Cleanup();
        TTransmitManager::ResetAdvancedOptions();
    }
};
