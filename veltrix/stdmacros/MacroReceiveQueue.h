// TMacroReceiveQueue: the frames handed to a running standard macro. One
// producer (the receive dispatch on the main thread) and one consumer (the
// macro's worker) share 512 slots that exist from the start; a push is a
// copy into a slot and a few atomic steps, so the receive path neither locks
// nor allocates. A push into a full queue drops the frame.
//
// The worker is woken only while it waits (Arm .. Disarm), and only for a
// frame that can end its wait (its bus and identifier) or when the queue is
// half full, so that frames the wait does not want are drained in batches
// and never crowd out the one it does. Every other push costs no wake and no
// write to a line the worker writes. The worker looks into the queue after
// arming and before it blocks, so a frame pushed just before is never missed.
// While it blocks on an empty queue, a frame it could not take is not queued
// at all: its drain after the wake would drop it unseen.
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

    static constexpr uint32_t AnyId = 0xFFFFFFFFu;
    static uint32_t IdKey(uint32_t id, bool extended) { return id | (extended ? 0x80000000u : 0u); }

    // Producer: false when the queue is full (the frame is dropped).
    bool Push(uint8_t bus, const TMacroMessage &msg);
    // Consumer: a wait begins for frames of `bus` (0: any bus) with identifier
    // key `idKey` (AnyId: any frame); check Empty() after this, then block.
    void Arm(uint8_t bus, uint32_t idKey);
    void Disarm() { m_armedBus.store(-1, std::memory_order_relaxed); }
    // Consumer, while armed: the worker blocks until the event is set and then
    // drains the queue before it does anything else. Frames it could not take
    // that come into an empty queue meanwhile are dropped by Push, as that
    // drain would drop them. Block, then check Empty() before blocking;
    // Unblock before the first Pop after it.
    void Block() { m_blocked.store(true, std::memory_order_seq_cst); }
    void Unblock() { m_blocked.store(false, std::memory_order_release); }
    bool Empty() const { return m_write.load(std::memory_order_seq_cst) == m_read.load(std::memory_order_relaxed); }
    // Consumer.
    bool Pop(TRcvFrame &frame);
    void Clear();
    uint32_t Count() const;
    // Set for every frame queued (and by a stop).
    TMacroWakeEvent &PutEvent() { return m_put; }

private:
    void lookAtReader();
    // The armed wait can end with this frame.
    bool Wanted(uint8_t bus, const TMacroMessage &msg) const;

    TRcvFrame m_slots[Capacity];
    alignas(64) std::atomic<uint32_t> m_write{0};
    uint32_t m_readSeen = 0;  // producer's last look at m_read
    uint32_t m_halfWake = 0;  // producer: write index of the last half-full wake
    bool m_halfWakePending = false;  // producer: the worker has not been seen past it
    alignas(64) std::atomic<uint32_t> m_read{0};
    uint32_t m_writeSeen = 0;  // consumer's last look at m_write
    alignas(64) std::atomic<int> m_armedBus{-1};  // -1: the worker does not wait
    std::atomic<uint32_t> m_armedId{AnyId};
    std::atomic<bool> m_blocked{false};
    alignas(64) TMacroWakeEvent m_put;
};

} // namespace StdMacro
