#pragma once

// A transport session that sends one long message: RTS and the windows of
// packets that the receiver's CTS frames ask for, or BAM and its packets at
// the interpacket time. A CTS is outside input: a window beyond the message
// ends the session, never a read past the frames.

#include "addins/j1939/J1939Event.h"
#include "addins/j1939/J1939Msg.h"

#include "platform/driver/DriverDefs.h"

#include <cstdint>

class clsCANEngine;

class clsJ1939WriteSession {
public:
    static constexpr int WaitLimitMs = 1250;
    static constexpr int HoldLimitMs = 1050;

    clsJ1939WriteSession(clsCANEngine &engine, uint8_t retries, uint8_t packsPerCts, uint8_t interpacketMs);
    // Makes an ended session new again (its frame list keeps its room), so
    // that sessions come from a pool.
    void Reuse(uint8_t retries, uint8_t packsPerCts, uint8_t interpacketMs);

    bool Start(const clsJ1939Msg &msg);
    void OnCTS(const clsJ1939RcvMsg &frame);
    void OnEoMA(const clsJ1939RcvMsg &frame);
    void Abort(uint8_t reason);
    void Tick(int64_t nowUs);
    int Progress() const;
    bool IsRunning() const { return !m_finished && !m_aborted; }
    uint16_t Id() const { return uint16_t(m_responder << 8 | m_originator); }
    const TFrameQueue &Frames() const { return m_frames; }

    uint8_t m_originator = 0, m_responder = 0, m_priority = 7;
    uint32_t m_pgn = 0;
    uint16_t m_totalSize = 0;
    uint8_t m_totalPackets = 0;
    bool m_bam = false;
    bool m_started = false, m_lastSent = false, m_finished = false, m_aborted = false;
    Driver::TCANTimestamp m_lastTime {};
    clsJ1939Event m_completedEvent {false}, m_abortedEvent {false};

private:
    bool SendRTS();
    bool SendPacket(int n);
    // Packets first to first + count - 1 in one batch: the number sent.
    int SendPackets(int first, int count);
    bool WriteCM(const uint8_t data[8], bool waitEcho);
    void ResetTimer() { m_timerStartUs = nowUs(); }
    int64_t nowUs() const;
    void AbortInternal();

    clsCANEngine &m_engine;
    TFrameQueue m_frames;
    uint8_t m_retries, m_maxPerCts, m_interpacketMs;
    int m_rtsCount = 0;
    int m_next = 1;
    int m_windowLeft = 0;
    int64_t m_timerStartUs = 0;
    bool m_waiting = false;
};
