#include "veltrix/stdmacros/MacroReceiveQueue.h"

namespace StdMacro {

bool TMacroReceiveQueue::Push(uint8_t bus, const TMacroMessage &msg)
{
    const uint32_t w = m_write.load(std::memory_order_relaxed);
    if (w - m_readSeen >= Capacity) {
        m_readSeen = m_read.load(std::memory_order_acquire);
        if (w - m_readSeen >= Capacity)
            return false;
    }
    TRcvFrame &slot = m_slots[w % Capacity];
    slot.msg = msg;
    slot.bus = bus;
    // Sequentially consistent with the worker's Arm and Empty: either this push
    // sees the wait armed, or the worker sees the frame before it blocks.
    m_write.store(w + 1, std::memory_order_seq_cst);
    const int armed = m_armedBus.load(std::memory_order_seq_cst);
    if (armed < 0)
        return true;
    const uint32_t key = m_armedId.load(std::memory_order_relaxed);
    bool wake = (armed == 0 || armed == bus) && (key == AnyId || key == IdKey(msg.id, msg.IsExtended()));
    if (!wake && w + 1 - m_readSeen >= Capacity / 2) {
        m_readSeen = m_read.load(std::memory_order_acquire);
        wake = w + 1 - m_readSeen >= Capacity / 2;
    }
    if (wake)
        m_put.Set();
    return true;
}

void TMacroReceiveQueue::Arm(uint8_t bus, uint32_t idKey)
{
    m_armedId.store(idKey, std::memory_order_relaxed);
    m_armedBus.store(bus, std::memory_order_seq_cst);
}

bool TMacroReceiveQueue::Pop(TRcvFrame &frame)
{
    const uint32_t r = m_read.load(std::memory_order_relaxed);
    if (r == m_writeSeen) {
        m_writeSeen = m_write.load(std::memory_order_acquire);
        if (r == m_writeSeen)
            return false;
    }
    frame = m_slots[r % Capacity];
    m_read.store(r + 1, std::memory_order_release);
    return true;
}

void TMacroReceiveQueue::Clear()
{
    m_writeSeen = m_write.load(std::memory_order_acquire);
    m_read.store(m_writeSeen, std::memory_order_release);
}

uint32_t TMacroReceiveQueue::Count() const
{
    return m_write.load(std::memory_order_acquire) - m_read.load(std::memory_order_acquire);
}

} // namespace StdMacro
