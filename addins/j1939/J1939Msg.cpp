#include "addins/j1939/J1939Msg.h"

#include <algorithm>
#include <cstring>

void clsJ1939ID::SetID(uint32_t id)
{
    m_control = uint8_t(id >> 24);
    m_pf = uint8_t(id >> 16);
    m_ps = uint8_t(id >> 8);
    m_sa = uint8_t(id);
}

uint32_t clsJ1939ID::GetPGN() const
{
    uint32_t pgn = uint32_t(m_control & 3) << 16 | uint32_t(m_pf) << 8;
    if (m_pf >= 240)
        pgn |= m_ps;
    return pgn;
}

void clsJ1939ID::SetPGN(uint32_t pgn)
{
    m_control = uint8_t((m_control & 0x1C) | ((pgn >> 16) & 3));
    m_pf = uint8_t(pgn >> 8);
    if (m_pf >= 240)
        m_ps = uint8_t(pgn);
}

void clsJ1939Msg::SetID(uint32_t id)
{
    clsJ1939ID::SetID(id);
    m_responder = m_pf < 240 ? m_ps : 255;
}

void clsJ1939Msg::SetLength(int32_t n)
{
    if (n == m_length || uint32_t(n) > uint32_t(J1939MaxLength))
        return;
    if (n > m_length)
        std::memset(m_data + m_length, 0xFF, size_t(n - m_length));
    m_length = n;
}

void clsJ1939Msg::CopyFrom(const clsJ1939Msg &o)
{
    m_pf = o.m_pf;
    m_ps = o.m_ps;
    m_control = o.m_control;
    m_sa = o.m_sa;
    m_originator = o.m_originator;
    m_responder = o.m_responder;
    m_length = o.m_length;
    std::memcpy(m_data, o.m_data, size_t(m_length));
}

uint64_t clsJ1939RcvMsg::TimeMicros() const
{
    Driver::TCANTimestamp t {m_millis, uint16_t(m_overflowMicros), uint16_t(m_overflowMicros >> 16)};
    return TimestampToMicroseconds(t);
}

void clsJ1939RcvMsg::CopyFrom(const clsJ1939RcvMsg &o)
{
    clsJ1939Msg::CopyFrom(o);
    m_millis = o.m_millis;
    m_overflowMicros = o.m_overflowMicros;
    m_echo = o.m_echo;
    m_msgType = o.m_msgType;
}

bool J1939FrameToMessage(const tagMivoFrame &frame, clsJ1939Msg *msg)
{
    if (!msg)
        return false;
    msg->SetID(frame.dwID);
    const int n = std::min<int>(frame.bDLC, 8);
    msg->SetLength(n);
    std::memcpy(msg->Data(), frame.data, size_t(n));
    return true;
}

void J1939RecordToMessage(const tagMivoRcvRecord &r, clsJ1939RcvMsg &msg)
{
    J1939FrameToMessage(r.msg, &msg);
    msg.m_echo = r.hNet == 0 ? 1 : 0;
    msg.m_msgType = r.msg.bMsgType;
    msg.m_millis = r.time.millis;
    msg.m_overflowMicros = uint32_t(r.time.millis_overflow) | uint32_t(r.time.micros) << 16;
    msg.m_originator = msg.m_sa;
}

bool J1939SegmentMessage(const clsJ1939Msg &msg, TFrameQueue &frames, int64_t id)
{
    frames.clear();
    tagMivoFrame f {};
    f.dwID = id == -1 ? msg.GetID() : uint32_t(id);
    f.bMsgType = Driver::Type2Extended;
    const int len = msg.Length();
    if (len <= 8) {
        f.bDLC = uint8_t(len);
        std::memcpy(f.data, msg.Data(), size_t(len));
        frames.push_back(f);
        return true;
    }
    const int n = (len + 6) / 7;
    f.bDLC = 8;
    for (int i = 1; i <= n; ++i) {
        std::memset(f.data, 0xFF, 8);
        f.data[0] = uint8_t(i);
        const int at = 7 * (i - 1);
        std::memcpy(f.data + 1, msg.Data() + at, size_t(std::min(7, len - at)));
        frames.push_back(f);
    }
    return true;
}

bool J1939ReassembleMessage(const tagMivoFrame *frames, size_t count, clsJ1939Msg &msg, int totalSize)
{
    if (!frames || count == 0 || totalSize < 0 || totalSize > J1939MaxLength)
        return false;
    msg.SetID(frames[0].dwID);
    msg.SetLength(0);
    msg.SetLength(totalSize);
    for (size_t j = 1; j <= count; ++j) {
        const tagMivoFrame &f = frames[j - 1];
        if (f.data[0] != uint8_t(j))
            return false;
        const int at = 7 * int(j - 1);
        if (at < totalSize)
            std::memcpy(msg.Data() + at, f.data + 1, size_t(std::min(7, totalSize - at)));
    }
    return true;
}
