// The longest J1939 message (1785 bytes) for tests that send it from one
// J1939 connection to another: a PDU2 broadcast whose bytes follow from
// their index, and one pass of reading the receiver's queue for it.
#pragma once

#include "veltrix/connections/ConnectionProtocol.h"

#include "busaccess/MsgBuff.h"

namespace J1939LongMessage {

inline constexpr int kLength = 1785;
inline uint8_t byteAt(int i) { return uint8_t(i * 3); }

inline TMsgBuff make(uint32_t id)
{
    TMsgBuff m;
    m.m_MsgType = mtJ1939 | mtExtended;
    m.m_dwID = id;
    m.m_bReserved = 255; // a long PDU2 message goes to the address the buffer names: all
    m.SetDataLength(kLength);
    m.SetDLC(kLength);
    for (int i = 0; i < kLength; ++i)
        m.SetData8(i, byteAt(i));
    return m;
}

// Reads what is queued; true once a long message of another node came.
inline bool readFrom(TConnectionProtocol &receiver, TMsgBuff &got)
{
    for (;;) {
        receiver.ReadNextMessageFromQueue();
        if (!receiver.LastRcvTime())
            return false;
        if (receiver.LastRcvMsg().DataLength() == kLength && !receiver.LastRcvMsgTx()) {
            got = receiver.LastRcvMsg();
            return true;
        }
    }
}

// Whether every byte is the one sent.
inline bool intact(const TMsgBuff &got)
{
    if (got.DataLength() != kLength)
        return false;
    for (int i = 0; i < kLength; ++i)
        if (got.GetData8(i) != byteAt(i))
            return false;
    return true;
}

} // namespace J1939LongMessage
