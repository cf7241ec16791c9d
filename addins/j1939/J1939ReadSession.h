#pragma once

// A transport session that receives one long message: announced by RTS
// (paced by our CTS, confirmed by our EoMA) or by BAM (no handshake). Every
// field of the announcement and every packet is outside input: sizes,
// counts, windows and sequence numbers are checked before they are used.

#include "addins/j1939/J1939Msg.h"

#include "platform/driver/DriverDefs.h"

#include <cstdint>

class clsCANEngine;

class clsJ1939ReadSession {
public:
    static constexpr int AfterCtsLimitMs = 1250;
    static constexpr int BetweenPacketsLimitMs = 750;

    clsJ1939ReadSession(clsCANEngine &engine, uint8_t packsPerCts, uint8_t reCtsLimit, bool monitoringOnly);
    // Makes a finished session new again, so that sessions come from a pool.
    void Reuse(uint8_t packsPerCts, uint8_t reCtsLimit, bool monitoringOnly);

    // Start (or restart) from an RTS or BAM; true when accepted.
    bool OnConnectionManagement(const clsJ1939RcvMsg &frame);
    void OnDataTransfer(const clsJ1939RcvMsg &frame);
    bool SendCTS(uint8_t next, bool reCts);
    void Abort(uint8_t reason);
    // One tick: false when the session timed out and was ended.
    void Tick(int64_t nowUs);
    // The completed packets as one message (false when they do not join).
    bool Reassemble(clsJ1939RcvMsg &msg) const;
    int Progress() const;

    uint16_t Id() const { return uint16_t(m_originator << 8 | m_destination); }
    bool Matches(uint8_t source, uint8_t destination) const
    {
        return !m_finished && !m_closed && m_originator == source && m_destination == destination;
    }

    uint8_t m_originator = 0, m_destination = 0;
    uint32_t m_pgn = 0;
    uint16_t m_totalSize = 0;
    uint8_t m_totalPackets = 0;
    uint8_t m_packsPerCts = 0;
    bool m_bam = false, m_monitoringOnly = false;
    bool m_started = false, m_closed = false, m_finished = false;
    Driver::TCANTimestamp m_lastTime {};
    uint8_t m_priority = 7;
    uint8_t m_source = 0;

private:
    void Complete();
    void ResetTimer(bool afterCts);
    bool WriteReply(const uint8_t data[8], bool waitEcho);
    void DropPackets(int from, int to);

    clsCANEngine &m_engine;
    uint8_t m_settingPacks, m_reCtsLimit;
    bool m_present[256] = {};
    Driver::TCANMsg m_slots[256] = {};
    int m_distinct = 0, m_windowCount = 0, m_windowFirst = 0, m_windowLast = 0;
    int64_t m_timerStartUs = 0;
    bool m_afterCts = true;
    int m_reCtsSent = 0;
    uint32_t m_replyId = 0;
    uint32_t m_packetId = 0;
};
