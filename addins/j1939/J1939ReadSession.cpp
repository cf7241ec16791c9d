#include "addins/j1939/J1939ReadSession.h"

#include "addins/j1939/CANEngine.h"

#include <algorithm>
#include <cstring>

clsJ1939ReadSession::clsJ1939ReadSession(clsCANEngine &engine, uint8_t packsPerCts, uint8_t reCtsLimit,
                                         bool monitoringOnly)
    : m_monitoringOnly(monitoringOnly), m_engine(engine), m_settingPacks(packsPerCts), m_reCtsLimit(reCtsLimit)
{
}

void clsJ1939ReadSession::Reuse(uint8_t packsPerCts, uint8_t reCtsLimit, bool monitoringOnly)
{
    m_originator = m_destination = 0;
    m_pgn = 0;
    m_totalSize = 0;
    m_totalPackets = m_packsPerCts = 0;
    m_bam = false;
    m_monitoringOnly = monitoringOnly;
    m_started = m_closed = m_finished = false;
    m_lastTime = {};
    m_priority = 7;
    m_source = 0;
    m_settingPacks = packsPerCts;
    m_reCtsLimit = reCtsLimit;
    std::memset(m_present, 0, sizeof m_present);
    m_distinct = m_windowCount = m_windowFirst = m_windowLast = 0;
    m_timerStartUs = 0;
    m_afterCts = true;
    m_reCtsSent = 0;
    m_replyId = m_packetId = 0;
}

void clsJ1939ReadSession::ResetTimer(bool afterCts)
{
    m_timerStartUs = m_engine.GetClock().nowUs();
    m_afterCts = afterCts;
}

bool clsJ1939ReadSession::WriteReply(const uint8_t data[8], bool waitEcho)
{
    if (!m_engine.IsConnected())
        return false;
    Driver::TCANMsg m {};
    m.dwID = m_replyId;
    m.bMsgType = Driver::Type2Extended;
    m.bDLC = 8;
    std::memcpy(m.data, data, 8);
    (void)waitEcho; // the echo would need the lock this thread holds
    return m_engine.WriteNow(m, false, 0);
}

void clsJ1939ReadSession::DropPackets(int from, int to)
{
    for (int q = std::max(from, 0); q <= std::min(to, 255); ++q)
        if (m_present[q]) {
            m_present[q] = false;
            --m_distinct;
        }
}

bool clsJ1939ReadSession::OnConnectionManagement(const clsJ1939RcvMsg &f)
{
    const uint8_t *d = f.Data();
    m_started = m_closed = m_finished = false;
    std::fill(std::begin(m_present), std::end(m_present), false);
    m_distinct = m_windowCount = m_reCtsSent = 0;
    m_originator = f.m_sa;
    m_destination = f.m_ps;
    m_totalSize = uint16_t(d[1] | d[2] << 8);
    m_totalPackets = d[3];
    m_packsPerCts = std::max<uint8_t>(1, std::min(d[4], m_settingPacks));
    m_pgn = uint32_t(d[5]) | uint32_t(d[6]) << 8 | uint32_t(d[7] & 3) << 16;
    m_bam = d[0] == 32;
    m_replyId = 0x1CEC0000u | uint32_t(m_originator) << 8 | m_destination;
    m_lastTime = Driver::TCANTimestamp {f.m_millis, uint16_t(f.m_overflowMicros), uint16_t(f.m_overflowMicros >> 16)};
    // Validation: a size or count the announcement cannot carry ends here.
    if (m_totalPackets < 2) {
        Abort(0);
        return false;
    }
    if (m_totalSize < 9 || m_totalSize > J1939MaxLength) {
        Abort(m_bam ? 0 : 9);
        return false;
    }
    if (int(m_totalPackets) * 7 < m_totalSize || int(m_totalPackets) > (m_totalSize + 6) / 7) {
        Abort(0);
        return false;
    }
    m_started = true;
    if (m_bam) {
        m_windowFirst = 1;
        m_windowLast = m_totalPackets;
        ResetTimer(false);
        return true;
    }
    if (m_monitoringOnly) {
        m_windowFirst = 1;
        m_windowLast = m_totalPackets;
        ResetTimer(true);
        return true;
    }
    if (!SendCTS(1, false)) {
        Abort(0);
        return false;
    }
    return true;
}

bool clsJ1939ReadSession::SendCTS(uint8_t next, bool reCts)
{
    if (!m_engine.IsConnected() || !m_started || m_closed || m_finished)
        return false;
    ResetTimer(true);
    if (m_monitoringOnly)
        return true;
    int n;
    if (!reCts) {
        n = std::min(int(m_totalPackets) - m_distinct, int(m_packsPerCts));
        m_windowFirst = next;
        m_windowLast = next + n - 1;
        m_windowCount = 0;
    } else {
        m_windowCount = next - m_windowFirst;
        m_windowFirst = next;
        n = m_windowLast - next + 1;
        DropPackets(next, m_windowLast);
    }
    const uint8_t data[8] = {0x11, uint8_t(n), next, 0xFF, 0xFF, uint8_t(m_pgn), uint8_t(m_pgn >> 8),
                             uint8_t(m_pgn >> 16)};
    if (!WriteReply(data, false))
        return false;
    if (reCts)
        ++m_reCtsSent; // only repeats count against the re-CTS limit
    return true;
}

void clsJ1939ReadSession::OnDataTransfer(const clsJ1939RcvMsg &f)
{
    if (!m_started || m_closed || m_finished || f.Length() < 1)
        return;
    const int q = f.Data()[0];
    if (q < 1 || q > m_totalPackets)
        return;
    if (!m_monitoringOnly && (q < m_windowFirst || q > m_windowLast))
        return;
    m_lastTime = Driver::TCANTimestamp {f.m_millis, uint16_t(f.m_overflowMicros), uint16_t(f.m_overflowMicros >> 16)};
    if (!m_present[q])
        ++m_distinct;
    else
        --m_windowCount;
    m_present[q] = true;
    Driver::TCANMsg &slot = m_slots[q];
    slot.dwID = f.GetID();
    slot.bMsgType = Driver::Type2Extended;
    slot.bDLC = 8;
    std::memset(slot.data, 0xFF, 8);
    std::memcpy(slot.data, f.Data(), size_t(std::min(8, int(f.Length()))));
    ++m_windowCount;
    m_priority = f.Priority();
    m_source = f.m_sa;
    m_packetId = f.GetID();
    if (m_distinct >= m_totalPackets) {
        Complete();
        return;
    }
    if (!m_bam && !m_monitoringOnly && m_windowCount >= m_packsPerCts) {
        if (!SendCTS(uint8_t(m_distinct + 1), false))
            Abort(0);
        return;
    }
    ResetTimer(false);
}

void clsJ1939ReadSession::Complete()
{
    if (!m_bam && !m_monitoringOnly) {
        const uint8_t data[8] = {0x13,         uint8_t(m_totalSize), uint8_t(m_totalSize >> 8), uint8_t(m_distinct), 0xFF,
                                 uint8_t(m_pgn), uint8_t(m_pgn >> 8), uint8_t(m_pgn >> 16)};
        if (!(m_engine.IsConnected() && m_started && !m_closed && WriteReply(data, false))) {
            m_closed = true;
            std::fill(std::begin(m_present), std::end(m_present), false);
            m_engine.GetSystemTime(&m_lastTime);
        }
    }
    m_finished = true;
}

void clsJ1939ReadSession::Abort(uint8_t reason)
{
    m_closed = true;
    std::fill(std::begin(m_present), std::end(m_present), false);
    m_distinct = 0;
    m_engine.GetSystemTime(&m_lastTime);
    if (!m_bam && !m_monitoringOnly && reason != 0 && m_engine.IsConnected()) {
        const uint8_t data[8] = {0xFF, reason, 0xFF, 0xFF, 0xFF, uint8_t(m_pgn), uint8_t(m_pgn >> 8),
                                 uint8_t(m_pgn >> 16)};
        WriteReply(data, true);
    }
}

void clsJ1939ReadSession::Tick(int64_t nowUs)
{
    if (!m_started || m_finished || m_closed)
        return;
    const int64_t elapsedMs = (nowUs - m_timerStartUs) / 1000;
    if (elapsedMs <= (m_afterCts ? AfterCtsLimitMs : BetweenPacketsLimitMs))
        return;
    if (!m_bam && !m_monitoringOnly && m_reCtsSent < m_reCtsLimit) {
        for (int q = m_windowFirst; q <= m_windowLast; ++q)
            if (!m_present[q]) {
                if (SendCTS(uint8_t(q), true))
                    return;
                break;
            }
    }
    Abort(3);
}

bool clsJ1939ReadSession::Reassemble(clsJ1939RcvMsg &msg) const
{
    for (int q = 1; q <= m_totalPackets; ++q)
        if (!m_present[q])
            return false;
    if (!J1939ReassembleMessage(&m_slots[1], m_totalPackets, msg, m_totalSize))
        return false;
    // The transported group, from the packets' priority and source.
    msg.SetID(m_packetId);
    msg.SetPGN(m_pgn);
    msg.SetPriority(m_priority);
    msg.m_sa = m_source;
    msg.m_responder = m_destination;
    msg.m_originator = m_originator;
    msg.m_echo = 0;
    msg.m_msgType = 2;
    msg.m_millis = m_lastTime.millis;
    msg.m_overflowMicros = uint32_t(m_lastTime.millis_overflow) | uint32_t(m_lastTime.micros) << 16;
    return true;
}

int clsJ1939ReadSession::Progress() const
{
    if (m_finished || m_closed)
        return 100;
    if (!m_started || !m_totalPackets)
        return 0;
    return (m_distinct * 100 + m_totalPackets - 1) / m_totalPackets;
}
