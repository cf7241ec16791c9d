#pragma once
// TTracer: the recording trace buffer. Beyond the base it records messages (what the
// receive dispatch hands it) and, for a file-type buffer loaded from a file, keeps lines
// that cannot be parsed as parse-error entries.
//
// The seam towards the connections: a dispatched frame calls ProcessMsg with the bus, the
// message, its direction and its time stamp; a connection asks UsesBus before it hands
// frames of a bus over.

#include "veltrix/trace/CANLogBuffer.h"

class TTracer : public TCANLogBuffer
{
public:
    bool LogEntry(const TLogEntry &entry) override;

    // The receive path: no allocation, no lock.
    bool ProcessMsg(uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros)
    {
        return m_recording && StoreMessage(bus, msg, received, micros, 0);
    }
    bool UsesBus(uint8_t bus) const { return bus >= 1 && bus <= 16 && (m_busMask & (1u << bus)); }
    void SetBusMask(uint32_t mask) { m_busMask = mask; }
    void SetRecording(bool on) { m_recording = on; }
    bool Recording() const { return m_recording; }

private:
    uint32_t m_busMask = 0x1FFFE;  // buses 1..16
    bool m_recording = true;
};
