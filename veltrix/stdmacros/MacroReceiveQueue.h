// TMacroReceiveQueue: the frames handed to a running standard macro. One
// producer (the receive dispatch on the main thread) and one consumer (the
// macro's worker) share 512 slots that exist from the start; a push is a
// copy into a slot and two atomic steps, so the receive path neither locks
// nor allocates. A push into a full queue drops the frame.
#pragma once

#include "veltrix/stdmacros/MacroMessage.h"
#include "veltrix/stdmacros/MacroWakeEvent.h"

#include <atomic>
#include <cstdint>

namespace StdMacro {

struct TRcvFrame {
    TMacroMessage msg;
    uint8_t bus = 0;
};

class TMacroReceiveQueue
{
public:
    static constexpr uint32_t Capacity = 512;

    // Producer: false when the queue is full (the frame is dropped).
    bool Push(uint8_t bus, const TMacroMessage &msg);
    // Consumer.
    bool Pop(TRcvFrame &frame);
    void Clear();
    uint32_t Count() const;
    // Set for every frame queued (and by a stop).
    TMacroWakeEvent &PutEvent() { return m_put; }

private:
    TRcvFrame m_slots[Capacity];
    alignas(64) std::atomic<uint32_t> m_write{0};
    alignas(64) std::atomic<uint32_t> m_read{0};
    TMacroWakeEvent m_put;
};

} // namespace StdMacro
