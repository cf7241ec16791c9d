#include "veltrix/stdmacros/MacroReceiveQueue.h"

namespace StdMacro {

bool TMacroReceiveQueue::Push(uint8_t bus, const TMacroMessage &msg)
{
    const uint32_t w = m_write.load(std::memory_order_relaxed);
    if (w - m_read.load(std::memory_order_acquire) >= Capacity)
        return false;
    TRcvFrame &slot = m_slots[w % Capacity];
    slot.msg = msg;
    slot.bus = bus;
    m_write.store(w + 1, std::memory_order_release);
    m_put.Set();
    return true;
}

bool TMacroReceiveQueue::Pop(TRcvFrame &frame)
{
    const uint32_t r = m_read.load(std::memory_order_relaxed);
    if (r == m_write.load(std::memory_order_acquire))
        return false;
    frame = m_slots[r % Capacity];
    m_read.store(r + 1, std::memory_order_release);
    return true;
}

void TMacroReceiveQueue::Clear()
{
    m_read.store(m_write.load(std::memory_order_acquire), std::memory_order_release);
}

uint32_t TMacroReceiveQueue::Count() const
{
    return m_write.load(std::memory_order_acquire) - m_read.load(std::memory_order_acquire);
}

} // namespace StdMacro
