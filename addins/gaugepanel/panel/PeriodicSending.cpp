/*
 * Resolves a signal to its multiplexer and symbol once, in the constructor, then searches a
 * transmit list for the message that carries it. Address works out the J1939 addresses for one
 * connection, and its result goes into FindPeriodicMessage or FindPanelMessage, which share one
 * search and differ in the last test. FindTransmitMessage takes no connection and compares the
 * binding's own addresses instead. A target that lacks the multiplexer or the symbol finds
 * nothing.
 */
#include "addins/gaugepanel/panel/PeriodicSending.h"

#include "platform/com/DispatchCall.h"

namespace {
const QLatin1String kVariableSourceKind("{D06316E7-0150-4C37-AB49-0ED2E3EB03C1}");
} // namespace

TSendTarget::TSendTarget(IVTSignal *signal)
{
    // Any other source kind leaves both pointers null, so HasMessage is false and the searches
    // come back empty.
    if (!signal || signal->SourceKind().compare(kVariableSourceKind, Qt::CaseInsensitive) != 0)
        return;
    // Each step tests the one before, so a break in the chain leaves the rest null. A multiplexer
    // whose parent is no symbol is still kept, which is why HasMessage tests both.
    ComPtr<IDispatch> source = signal->Source();
    ComPtr<IVTVariable> variable = source ? source.as<IVTVariable>() : ComPtr<IVTVariable>();
    ComPtr<IDispatch> parent = variable ? variable->Parent() : ComPtr<IDispatch>();
    m_pMux = parent ? parent.as<IVTMultiplexer>() : ComPtr<IVTMultiplexer>();
    ComPtr<IDispatch> symbol = m_pMux ? m_pMux->Parent() : ComPtr<IDispatch>();
    m_pSymbol = symbol ? symbol.as<IVTSymbol>() : ComPtr<IVTSymbol>();
}

bool TSendTarget::IsSendable() const
{
    if (!m_pSymbol)
        return false;
    const int direction = int(m_pSymbol->XferDirection());
    return direction == 1 || direction == 3;
}

int TSendTarget::NodeAddress(IVTConnection *connection)
{
    // 254 is the J1939 null address: a disabled connection, or one without a node, has no address
    // of its own.
    if (!connection->IsEnabled())
        return 254;
    ComPtr<IDispatch> node = connection->CommunicationObject();
    if (!node)
        return 254;
    const int claimed = dispatchGet(node.get(), QStringLiteral("ClaimedAddress")).toInt();
    // A claimed value above 253 is no node address, so the preferred one stands in: claimed 254
    // and preferred 128 give 128, claimed 37 gives 37.
    return claimed > 253 ? dispatchGet(node.get(), QStringLiteral("PreferredAddress")).toInt() : claimed;
}

TSendTarget::TAddress TSendTarget::Address(IVTConnection *connection, int source, int destination) const
{
    TAddress a;
    // Without J1939 the default addresses go back, and Find does not compare them.
    a.J1939 = m_pSymbol && int(connection->Protocol()) == 1 && int(m_pSymbol->Type()) == 2;
    if (!a.J1939)
        return a;
    const int node = NodeAddress(connection);
    const int mask = int(m_pSymbol->J1939Mask());
    if (source < 0) {
        a.Source = (mask & 8) ? m_pSymbol->SourceAddress() : node;
    } else {
        // With the node at 37, a binding source of 40 can send 8 bytes but not 9; a source of 37
        // can send both.
        a.Source = source;
        // A multi-packet message only goes out from the node's own address.
        a.CanSend = !(m_pMux && m_pMux->DataLength() > 8 && source != node);
    }
    // Below 240 the PDU format means that the identifier carries a destination; from 240 up that
    // byte extends the group number and the binding's destination is ignored. CAN id 0x18EA00FE
    // gives 0xEA = 234 and takes it, 0x18FEF100 gives 254 and does not. 255 addresses all nodes.
    const int pduFormat = (m_pSymbol->CanId() >> 16) & 0xFF;
    if (destination >= 0 && pduFormat < 240)
        a.Destination = destination;
    else
        a.Destination = (mask & 4) ? m_pSymbol->DestinationAddress() : 255;
    return a;
}

template <class F>
ComPtr<IVTTransmitMessage> TSendTarget::Find(IVTTransmitMessages *list, IVTConnection *connection, const TAddress &a,
                                             F accept) const
{
    if (!list || !HasMessage())
        return {};
    const int bus = connection->Bus();
    const int count = list->Count();
    // The host's list counts from 1.
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTMessage> item = list->Item(i);
        ComPtr<IVTTransmitMessage> m = item ? item.as<IVTTransmitMessage>() : ComPtr<IVTTransmitMessage>();
        if (!m || m->Symbol().get() != m_pSymbol.get() || m->Multiplexer().get() != m_pMux.get())
            continue;
        // Buses are compared, not connections, so a message of another connection on the same bus
        // matches too. One without a connection is passed over.
        ComPtr<IVTConnection> own = m->Connection();
        if (!own || own->Bus() != bus)
            continue;
        if (a.J1939 && (m->SourceAddress() != a.Source || m->DestinationAddress() != a.Destination))
            continue;
        // The caller's test comes last and sees only messages that match in everything else.
        if (accept(m.get()))
            return m;
    }
    return {};
}

ComPtr<IVTTransmitMessage> TSendTarget::FindPeriodicMessage(IVTTransmitMessages *list, IVTConnection *connection,
                                                            const TAddress &a) const
{
    // A J1939 message repeats by its cycle time, others by their send period; zero in the one that
    // applies means not periodic.
    return Find(list, connection, a, [&](IVTTransmitMessage *m) {
        return !m->IsPaused() && (a.J1939 ? m->CycleTime() : m->SendPeriod()) > 0;
    });
}

ComPtr<IVTTransmitMessage> TSendTarget::FindPanelMessage(IVTTransmitMessages *list, IVTConnection *connection,
                                                         const TAddress &a) const
{
    return Find(list, connection, a,
                [](IVTTransmitMessage *m) { return m->Creator() == QLatin1String(PanelCreator); });
}

ComPtr<IVTTransmitMessage> TSendTarget::FindTransmitMessage(IVTTransmitMessages *list, int source,
                                                            int destination) const
{
    if (!list || !HasMessage())
        return {};
    // With no connection to ask for its protocol, the symbol's type alone decides here.
    const bool j1939 = int(m_pSymbol->Type()) == 2;
    const int count = list->Count();
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTMessage> item = list->Item(i);
        ComPtr<IVTTransmitMessage> m = item ? item.as<IVTTransmitMessage>() : ComPtr<IVTTransmitMessage>();
        if (!m || m->Symbol().get() != m_pSymbol.get() || m->Multiplexer().get() != m_pMux.get())
            continue;
        // A negative address matches any: source -1 with destination 5 accepts each sender to 5.
        if (j1939 && ((source >= 0 && m->SourceAddress() != source)
                      || (destination >= 0 && m->DestinationAddress() != destination)))
            continue;
        const bool running = !m->IsPaused() && (j1939 ? m->CycleTime() : m->SendPeriod()) > 0;
        if (running || m->Creator() == QLatin1String(PanelCreator))
            return m;
    }
    return {};
}
