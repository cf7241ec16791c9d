// What sending a multiplexer needs of the transmit list: a row per
// connection and multiplexer that is added or updated, sent at once or kept
// periodic, and the J1939 address of a connection. The transmit list fills
// this seam when it exists; until then nothing is sent.
#pragma once

#include "platform/com/ComPtr.h"

#include <cstdint>

class TConnection;
class TMsgBuff;
class TMultiplexer;
struct IVTTransmitMessage;

class IMultiplexerTransmit
{
public:
    // An opaque row of the transmit list.
    using TRow = void *;

    // Which parts of a row must equal the frame's for the row to be updated
    // instead of a new row being added.
    enum TMatch : uint32_t {
        matchType = 0x01,
        matchSendReason = 0x02,
        matchMultiplexer = 0x04,
        matchPeriodic = 0x08,
        matchSource = 0x10,
        matchDestination = 0x20,
    };
    // Why a row is sent (set of bits).
    enum TReason : uint32_t {
        reasonTime = 0x01,
        reasonAutomation = 0x02,
    };

    virtual ~IMultiplexerTransmit() = default;

    // Adds the frame as the row of (connection, multiplexer), or updates the
    // first row that matches it by the match flags. source and destination
    // are the J1939 addresses (-1 for CAN frames). Null when no row was made.
    virtual TRow UpdateMsg(TConnection *connection, const TMsgBuff &frame, TMultiplexer *mux, uint32_t match,
                           uint32_t reasons, int source, int destination) = 0;
    // Makes the row periodic: cycle time in microseconds, unpaused, sent for time.
    virtual void SetPeriodic(TRow row, uint64_t cycleMicros) = 0;
    // Sends the row now for automation; false when the send failed.
    virtual bool Send(TRow row) = 0;
    // Reports the row's last send error where the transmit list reports them.
    virtual void ProcessLastError(TRow row) = 0;
    // The periodic row of the multiplexer on the connection (for J1939 with
    // these addresses; -1 and -1 for CAN), or null.
    virtual TRow FindFirstPeriodicMultiplexer(TConnection *connection, TMultiplexer *mux, int source,
                                              int destination) = 0;
    // The row's message type (a periodic row keeps its own) and its update with new data.
    virtual uint16_t RowMsgType(TRow row) = 0;
    virtual void UpdateRow(TRow row, const TMsgBuff &frame) = 0;
    // A row that is sent only when asked: cycle time 0 or paused.
    virtual bool IsSentOnDemand(TRow row) = 0;
    virtual ComPtr<IVTTransmitMessage> AutoObject(TRow row) = 0;

    // The J1939 side of a connection: whether it speaks J1939 through its
    // protocol object, and its address (claimed when 253 or below, else the
    // preferred one) with whether it has claimed one.
    virtual bool IsJ1939Connection(TConnection *connection) = 0;
    virtual int ClaimedAddress(TConnection *connection) = 0;  // above 253: none claimed
    virtual int PreferredAddress(TConnection *connection) = 0;

    // Whether the connections enable the automatic counter or checksum of
    // this SPN before a row goes out.
    virtual bool J1939AutoValueEnabled(int spn) = 0;
};

// The one transmit seam of the program; null until the transmit list sets it.
IMultiplexerTransmit *MultiplexerTransmit();
void SetMultiplexerTransmit(IMultiplexerTransmit *transmit);
