#pragma once

#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Connections.h"
#include "typelibs/Veltrix6/Messages.h"
#include "typelibs/Veltrix6/Symbols.h"

// The periodic transmit message of an actor's signal in the host's transmit
// list: which message of one connection carries the signal (by bus, symbol,
// multiplexer and, for a J1939 parameter group on a J1939 connection, the
// binding's addresses), and the J1939 addressing rules. Searched only on
// binding, send-property and mode changes, never per value.
class TSendTarget
{
public:
    // The signal's multiplexer and symbol; a signal without a symbol
    // variable behind it (virtual, computed) has none.
    explicit TSendTarget(IVTSignal *signal);
    bool HasMessage() const { return bool(m_pMux) && bool(m_pSymbol); }
    IVTMultiplexer *Mux() const { return m_pMux.get(); }
    IVTSymbol *Symbol() const { return m_pSymbol.get(); }
    // The symbol is sent (direction send or both).
    bool IsSendable() const;

    struct TAddress
    {
        bool J1939 = false;
        int Source = 0;
        int Destination = 0;
        bool CanSend = true;
    };
    // source, destination: the binding's (-1 for the symbol's default).
    TAddress Address(IVTConnection *connection, int source, int destination) const;
    static int NodeAddress(IVTConnection *connection);

    // The first message of the connection's bus that is running periodically.
    ComPtr<IVTTransmitMessage> FindPeriodicMessage(IVTTransmitMessages *list, IVTConnection *connection,
                                                   const TAddress &a) const;
    // The first such message made by the panel, paused or not.
    ComPtr<IVTTransmitMessage> FindPanelMessage(IVTTransmitMessages *list, IVTConnection *connection,
                                                const TAddress &a) const;

    // Over the whole list, any bus: the first message of the signal that runs
    // periodically or that the panel made; a J1939 parameter group's also by
    // the binding's addresses where they are set (>= 0).
    ComPtr<IVTTransmitMessage> FindTransmitMessage(IVTTransmitMessages *list, int source, int destination) const;

    static constexpr const char *PanelCreator = "Panel";

private:
    template <class F> ComPtr<IVTTransmitMessage> Find(IVTTransmitMessages *list, IVTConnection *connection,
                                                       const TAddress &a, F accept) const;
    ComPtr<IVTMultiplexer> m_pMux;
    ComPtr<IVTSymbol> m_pSymbol;
};
