#include "veltrix/stdmacros/MacroReceiveQueue.h"

namespace StdMacro {

bool TMacroReceiveQueue::Push(uint8_t bus, const TMacroMessage &msg)
{
    const uint32_t w = m_write.load(std::memory_order_relaxed);
    // A frame the blocked wait cannot take, into an empty queue: the worker's
    // next look pops it first and drops it, so it is dropped here, without the
    // copy and without a half-full wake. The flag is loaded again after the
    // read index: a worker that has woken clears it before it pops, so a read
    // index taken from a pop is never seen together with the flag still set.
    // (The first load keeps the read index's line out of every other push.)
    if (m_blocked.load(std::memory_order_relaxed) && m_read.load(std::memory_order_acquire) == w &&
        m_blocked.load(std::memory_order_seq_cst) && !Wanted(bus, msg))
        return true;
    if (w - m_readSeen >= Capacity) {
        lookAtReader();
        if (w - m_readSeen >= Capacity)
            return false;
    }
    TRcvFrame &slot = m_slots[w % Capacity];
    slot.msg = msg;
    slot.bus = bus;
    // Sequentially consistent with the worker's Arm and Empty: either this push
    // sees the wait armed, or the worker sees the frame before it blocks.
    m_write.store(w + 1, std::memory_order_seq_cst);
    if (m_armedBus.load(std::memory_order_seq_cst) < 0)
        return true;
    bool wake = Wanted(bus, msg);
    // One wake per filling. Until the worker is seen past the frame of the last
    // half-full wake, that wake is still ahead of it, and it drains past the
    // frame before it blocks again; so meanwhile neither its read index (a line
    // it writes with every frame) nor the event is touched. The full check
    // above looks at the read index again: a worker that has drained is then
    // seen past that frame with the queue at most half full.
    if (!wake && !m_halfWakePending && w + 1 - m_readSeen >= Capacity / 2) {
        lookAtReader();
        if (w + 1 - m_readSeen >= Capacity / 2) {
            wake = true;
            m_halfWakePending = true;
            m_halfWake = w + 1;
        }
    }
    if (wake)
        m_put.Set();
    return true;
}

bool TMacroReceiveQueue::Wanted(uint8_t bus, const TMacroMessage &msg) const
{
    const int armed = m_armedBus.load(std::memory_order_relaxed);
    const uint32_t key = m_armedId.load(std::memory_order_relaxed);
    return armed >= 0 && (armed == 0 || armed == bus) && (key == AnyId || key == IdKey(msg.id, msg.IsExtended()));
}

void TMacroReceiveQueue::lookAtReader()
{
    m_readSeen = m_read.load(std::memory_order_acquire);
    if (m_halfWakePending && int32_t(m_readSeen - m_halfWake) >= 0)
        m_halfWakePending = false;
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
