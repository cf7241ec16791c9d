// TMultiplexerTransmitRows: the multiplexers' transmit seam over the
// connections' transmit list. Multiplexer sends and signal writes add or
// update rows there, make them periodic or send them once; before a row of a
// multiplexer goes out the multiplexer fills in its J1939 counters and
// checksums and takes the row's data as its current data.
#pragma once

#include "veltrix/symbols/MultiplexerTransmit.h"

class TXmtMessages;
class TXmtMsg;

class TMultiplexerTransmitRows final : public IMultiplexerTransmit
{
public:
    // Sets this object as the program's seam and the list's before-send step.
    static void Install();
    static void Uninstall();

    TRow UpdateMsg(TConnection *connection, const TMsgBuff &frame, TMultiplexer *mux, uint32_t match,
                   uint32_t reasons, int source, int destination) override;
    void SetPeriodic(TRow row, uint64_t cycleMicros) override;
    bool Send(TRow row) override;
    void ProcessLastError(TRow row) override;
    TRow FindFirstPeriodicMultiplexer(TConnection *connection, TMultiplexer *mux, int source,
                                      int destination) override;
    uint16_t RowMsgType(TRow row) override;
    void UpdateRow(TRow row, const TMsgBuff &frame) override;
    bool IsSentOnDemand(TRow row) override;
    ComPtr<IVTTransmitMessage> AutoObject(TRow row) override;
    bool IsJ1939Connection(TConnection *connection) override;
    int ClaimedAddress(TConnection *connection) override;
    int PreferredAddress(TConnection *connection) override;
    bool J1939AutoValueEnabled(int spn) override;

    // The multiplexer's part of a row's send (the list calls it with the send time).
    static void BeforeSend(TXmtMsg *row, uint64_t now);

private:
    static TXmtMessages *list();
};
