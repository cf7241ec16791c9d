#pragma once

// The value records of the J1939 engine: a 29-bit identifier split into its
// four bytes, a message of up to 1785 data bytes with its two addresses, and
// a received message with the driver time and the echo flag; and the three
// conversions between driver frames and messages.
//
// The data lives inside the message (1785 bytes), so that received messages
// can come from a pool and the receive path allocates nothing; only the
// first `length` bytes mean anything and only they are copied.

#include "platform/driver/DriverDefs.h"

#include <cstdint>
#include <vector>

using tagMivoFrame = Driver::TCANMsg;        // one driver frame (14 bytes)
using tagMivoRcvRecord = Driver::TMultiReadEntry; // a received frame (23 bytes)

inline constexpr int J1939MaxLength = 1785;

class clsJ1939ID {
public:
    virtual ~clsJ1939ID() = default;
    virtual void SetID(uint32_t id);
    uint32_t GetID() const { return uint32_t(m_control) << 24 | uint32_t(m_pf) << 16 | uint32_t(m_ps) << 8 | m_sa; }
    uint32_t GetPGN() const;
    void SetPGN(uint32_t pgn);
    uint8_t Priority() const { return (m_control >> 2) & 7; }
    void SetPriority(uint8_t p) { m_control = uint8_t((p & 7) << 2 | (m_control & 3)); }
    uint8_t DataPage() const { return m_control & 1; }
    void SetDataPage(uint8_t d) { m_control = uint8_t((m_control & 0x1E) | (d & 1)); }
    int PDUFormat() const { return m_pf < 240 ? 1 : 2; }

    uint8_t m_pf = 0;
    uint8_t m_ps = 0;
    uint8_t m_control = 0x1C; // priority 7
    uint8_t m_sa = 0;
};

class clsJ1939Msg : public clsJ1939ID {
public:
    // Also the responder: PS for PDU 1, else 255.
    void SetID(uint32_t id) override;
    // Keeps the first min(n, old) bytes, fills the rest with FFh; n above
    // 1785 (or negative) changes nothing.
    void SetLength(int32_t n);
    int32_t Length() const { return m_length; }
    int32_t GetPacksCount() const { return (m_length + 6) / 7; }
    uint8_t *Data() { return m_data; }
    const uint8_t *Data() const { return m_data; }
    void CopyFrom(const clsJ1939Msg &other);

    uint8_t m_originator = 0;
    uint8_t m_responder = 0;

private:
    int32_t m_length = 0;
    uint8_t m_data[J1939MaxLength];
};

class clsJ1939RcvMsg : public clsJ1939Msg {
public:
    clsJ1939RcvMsg(uint8_t echo = 0, uint8_t msgType = 2) : m_echo(echo), m_msgType(msgType) {}
    uint64_t TimeMicros() const;
    void CopyFrom(const clsJ1939RcvMsg &other);

    uint32_t m_millis = 0;
    uint32_t m_overflowMicros = 0; // overflow in bits 0-15, microseconds in 16-31
    uint8_t m_echo;
    uint8_t m_msgType;
};

// The driver's time stamp in microseconds.
inline uint64_t TimestampToMicroseconds(const Driver::TCANTimestamp &t) { return Driver::timestampToMicros(t); }

using TFrameQueue = std::vector<tagMivoFrame>;

bool J1939FrameToMessage(const tagMivoFrame &frame, clsJ1939Msg *msg);
// A received record into a received message (echo: net handle 0).
void J1939RecordToMessage(const tagMivoRcvRecord &record, clsJ1939RcvMsg &msg);
// The frames that carry msg: one for up to 8 bytes, else the TP.DT packets.
bool J1939SegmentMessage(const clsJ1939Msg &msg, TFrameQueue &frames, int64_t id = -1);
// Joins packets (in sequence order) into msg of totalSize bytes.
bool J1939ReassembleMessage(const tagMivoFrame *frames, size_t count, clsJ1939Msg &msg, int totalSize);
inline bool J1939ReassembleMessage(const TFrameQueue &frames, clsJ1939Msg &msg, int totalSize)
{
    return J1939ReassembleMessage(frames.data(), frames.size(), msg, totalSize);
}
