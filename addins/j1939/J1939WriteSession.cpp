#include "addins/j1939/J1939WriteSession.h"

#include "addins/j1939/CANEngine.h"

#include <algorithm>
#include <cstring>

clsJ1939WriteSession::clsJ1939WriteSession(clsCANEngine &engine, uint8_t retries, uint8_t packsPerCts,
                                           uint8_t interpacketMs)
    : m_engine(engine), m_retries(retries), m_maxPerCts(packsPerCts), m_interpacketMs(interpacketMs)
{
    m_frames.reserve(255);
}

void clsJ1939WriteSession::Reuse(uint8_t retries, uint8_t packsPerCts, uint8_t interpacketMs)
{
    m_originator = m_responder = 0;
    m_priority = 7;
    m_pgn = 0;
    m_totalSize = 0;
    m_totalPackets = 0;
    m_bam = false;
    m_started = m_lastSent = m_finished = m_aborted = false;
    m_lastTime = {};
    m_completedEvent.reset();
    m_abortedEvent.reset();
    m_frames.clear();
    m_retries = retries;
    m_maxPerCts = packsPerCts;
    m_interpacketMs = interpacketMs;
    m_rtsCount = 0;
    m_next = 1;
    m_windowLeft = 0;
    m_timerStartUs = 0;
    m_waiting = false;
}

int64_t clsJ1939WriteSession::nowUs() const { return m_engine.GetClock().nowUs(); }

bool clsJ1939WriteSession::WriteCM(const uint8_t data[8], bool waitEcho)
{
    if (!m_engine.IsConnected())
        return false;
    Driver::TCANMsg m {};
    m.dwID = uint32_t(m_priority) << 26 | 0xECu << 16 | uint32_t(m_responder) << 8 | m_originator;
    m.bMsgType = Driver::Type2Extended;
    m.bDLC = 8;
    std::memcpy(m.data, data, 8);
    (void)waitEcho; // the echo would need the lock this thread holds
    return m_engine.WriteNow(m, false, 0);
}

void clsJ1939WriteSession::AbortInternal()
{
    m_engine.GetSystemTime(&m_lastTime);
    m_aborted = true;
}

bool clsJ1939WriteSession::Start(const clsJ1939Msg &msg)
{
    if (m_started || m_finished || m_aborted)
        return false;
    m_bam = msg.m_responder == 255;
    m_originator = msg.m_sa;
    m_responder = msg.m_responder;
    m_priority = msg.Priority();
    m_pgn = msg.GetPGN();
    m_totalSize = uint16_t(msg.Length());
    m_totalPackets = uint8_t(msg.GetPacksCount());
    if (msg.Length() <= 8 || msg.Length() > J1939MaxLength) {
        AbortInternal();
        return false;
    }
    const uint32_t dtId = uint32_t(m_priority) << 26 | 0xEBu << 16 | uint32_t(m_responder) << 8 | m_originator;
    J1939SegmentMessage(msg, m_frames, dtId);
    bool written;
    if (m_bam) {
        const uint8_t data[8] = {0x20, uint8_t(m_totalSize), uint8_t(m_totalSize >> 8), m_totalPackets, 0xFF,
                                 uint8_t(m_pgn), uint8_t(m_pgn >> 8), uint8_t(m_pgn >> 16)};
        written = WriteCM(data, false);
        m_started = written;
        ResetTimer();
    } else {
        written = SendRTS();
    }
    if (!written) {
        AbortInternal();
        return false;
    }
    m_next = 1;
    if (m_bam && m_interpacketMs == 0) {
        m_next += SendPackets(1, m_totalPackets);
        if (m_next <= m_totalPackets) {
            AbortInternal();
            return true;
        }
        m_finished = true;
    }
    return true;
}

bool clsJ1939WriteSession::SendRTS()
{
    const uint8_t data[8] = {0x10,           uint8_t(m_totalSize),      uint8_t(m_totalSize >> 8), m_totalPackets,
                             m_maxPerCts,    uint8_t(m_pgn),            uint8_t(m_pgn >> 8),       uint8_t(m_pgn >> 16)};
    if (!WriteCM(data, false))
        return false;
    ++m_rtsCount;
    ResetTimer();
    m_waiting = true;
    m_started = true;
    return true;
}

bool clsJ1939WriteSession::SendPacket(int n)
{
    if (!m_engine.IsConnected() || n < 1 || n > int(m_frames.size()))
        return false;
    if (!m_engine.WriteNow(m_frames[size_t(n - 1)], false, 0))
        return false;
    ResetTimer();
    if (m_windowLeft <= 0)
        m_waiting = true;
    if (n == m_totalPackets) {
        m_lastSent = true;
        if (m_bam)
            m_engine.GetSystemTime(&m_lastTime);
    }
    return true;
}

int clsJ1939WriteSession::SendPackets(int first, int count)
{
    if (!m_engine.IsConnected() || first < 1 || count < 1 || first + count - 1 > int(m_frames.size()))
        return 0;
    const int sent = m_engine.WriteBatch(&m_frames[size_t(first - 1)], count);
    if (sent <= 0)
        return 0;
    ResetTimer();
    m_waiting = true; // for the next CTS (RTS/CTS) or the next tick (BAM)
    if (first + sent - 1 == m_totalPackets) {
        m_lastSent = true;
        if (m_bam)
            m_engine.GetSystemTime(&m_lastTime);
    }
    return sent;
}

void clsJ1939WriteSession::OnCTS(const clsJ1939RcvMsg &f)
{
    if (!m_started || m_bam || m_finished || m_aborted || f.Length() < 3)
        return;
    if (m_windowLeft > 0) {
        Abort(1);
        return;
    }
    const int count = f.Data()[1], first = f.Data()[2];
    if (count == 0 && first == 255) {
        ResetTimer();
        m_waiting = false; // held by the receiver
        return;
    }
    if (first > m_totalPackets)
        return;
    if (count == 0)
        return;
    // A window beyond the message: the packets there are sent, then the
    // session ends.
    m_next = first;
    const int sent = SendPackets(first, std::min(count, int(m_frames.size()) - first + 1));
    m_next += sent;
    m_windowLeft = 0;
    if (sent < count)
        AbortInternal();
}

void clsJ1939WriteSession::OnEoMA(const clsJ1939RcvMsg &f)
{
    if (!m_lastSent || f.Length() < 4)
        return;
    ResetTimer();
    const int size = f.Data()[1] | f.Data()[2] << 8, packets = f.Data()[3];
    if (m_started && !m_bam && !m_finished && !m_aborted && size == m_totalSize && packets == m_totalPackets) {
        m_lastTime = Driver::TCANTimestamp {f.m_millis, uint16_t(f.m_overflowMicros), uint16_t(f.m_overflowMicros >> 16)};
        m_finished = true;
    }
}

void clsJ1939WriteSession::Abort(uint8_t reason)
{
    m_engine.GetSystemTime(&m_lastTime);
    if (m_bam || reason == 0) {
        m_aborted = true;
        return;
    }
    if (!m_engine.IsConnected())
        return;
    const uint8_t data[8] = {0xFF, reason, 0xFF, 0xFF, 0xFF, uint8_t(m_pgn), uint8_t(m_pgn >> 8), uint8_t(m_pgn >> 16)};
    WriteCM(data, true);
    if (reason == 3 && m_rtsCount <= m_retries) {
        m_started = m_finished = m_aborted = m_lastSent = false;
        m_windowLeft = 0;
        m_lastTime = {};
        if (SendRTS()) {
            m_next = 1;
            return;
        }
    }
    m_aborted = true;
}

void clsJ1939WriteSession::Tick(int64_t now)
{
    if (!m_started || m_finished || m_aborted)
        return;
    const int64_t elapsedMs = (now - m_timerStartUs) / 1000;
    if (m_bam) {
        if (m_interpacketMs > 0 && elapsedMs >= m_interpacketMs) {
            if (!SendPacket(m_next)) {
                AbortInternal();
                return;
            }
            if (m_next >= m_totalPackets)
                m_finished = true;
            ++m_next;
        }
        return;
    }
    if (elapsedMs > (m_waiting ? WaitLimitMs : HoldLimitMs))
        Abort(3);
}

int clsJ1939WriteSession::Progress() const
{
    if (m_finished || m_aborted)
        return 100;
    if (!m_started || !m_totalPackets)
        return 0;
    const int done = m_bam ? m_next : m_next - 1;
    return (done * 100 + m_totalPackets - 1) / m_totalPackets;
}
