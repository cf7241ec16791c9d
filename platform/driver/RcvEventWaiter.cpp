#include "platform/driver/RcvEventWaiter.h"

#include "platform/driver/DriverDevice.h"
#include "platform/win/HandleTable.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace Driver {

bool rcvEventParamOf(uint32_t code, const void *in, uint32_t inLen, uint8_t &hClient, uint32_t &handle)
{
    if (!in)
        return false;
    const auto *b = static_cast<const uint8_t *>(in);
    if (code == recordCode(OpSetClientParam) && inLen >= 8 && load<uint16_t>(b + 2) == ParamOnRcvEventHandle) {
        hClient = b[0];
        handle = load<uint32_t>(b + 4);
        return true;
    }
    if (code == recordCode(OpSetParam4) && inLen >= 16 && load<uint16_t>(b + 2) == ParamOnRcvEventHandle
        && load<uint32_t>(b + 4) == ObjClient) {
        hClient = uint8_t(load<uint32_t>(b + 8));
        handle = load<uint32_t>(b + 12);
        return true;
    }
    if (code == pointerCode(OpSetClientParam) && inLen >= PointerListBytes) {
        void *list[3];
        std::memcpy(list, in, sizeof list);
        if (!list[0] || !list[1] || !list[2] || load<uint16_t>(list[1]) != ParamOnRcvEventHandle)
            return false;
        hClient = load<uint8_t>(list[0]);
        handle = uint32_t(load<uintptr_t>(list[2]));
        return true;
    }
    return false;
}

struct TRcvEventWaiter::Waiter {
    std::shared_ptr<platform::NamedEvent> event;
    std::shared_ptr<void> keep;
    RcvRingHeader *ring = nullptr;
    std::atomic<bool> quit {false};
    std::thread thread;

    void run()
    {
        // Counted as a waiter for the whole life of the thread, so that the
        // driver rings the ring's wake-up after every batch it queues.
        ring->waiters.fetch_add(1);
        uint64_t seen = ring->tail.load();
        while (!quit.load()) {
            const uint32_t seq = ring->wakeSeq.load();
            const uint64_t head = ring->head.load();
            if (head != seen) {
                seen = head;
                event->set();
                continue;
            }
            if (!ring->alive.load())
                break;
            // The time limit only guards against a peer that never wakes us.
            futexWait(&ring->wakeSeq, seq, 500 * 1000);
        }
        ring->waiters.fetch_sub(1);
    }

    void halt()
    {
        quit.store(true);
        // Everyone asleep on the ring wakes; the readers among them look at
        // the ring and sleep again.
        ring->wakeSeq.fetch_add(1);
        futexWake(&ring->wakeSeq);
        thread.join();
    }
};

TRcvEventWaiter::TRcvEventWaiter() = default;
TRcvEventWaiter::~TRcvEventWaiter() { stopAll(); }

void TRcvEventWaiter::watch(uint8_t hClient, RcvRingHeader *ring, uint32_t handle, std::shared_ptr<void> keep)
{
    stop(hClient);
    std::shared_ptr<platform::NamedEvent> event = platform::HandleTable::event(handle);
    if (!ring || !event)
        return;
    auto w = std::make_unique<Waiter>();
    w->event = std::move(event);
    w->keep = std::move(keep);
    w->ring = ring;
    w->thread = std::thread([p = w.get()] { p->run(); });
    std::lock_guard lock(m_lock);
    m_waiters[hClient] = std::move(w);
}

void TRcvEventWaiter::stop(uint8_t hClient)
{
    std::unique_ptr<Waiter> w;
    {
        std::lock_guard lock(m_lock);
        const auto it = m_waiters.find(hClient);
        if (it == m_waiters.end())
            return;
        w = std::move(it->second);
        m_waiters.erase(it);
    }
    w->halt();
}

void TRcvEventWaiter::stopAll()
{
    std::map<uint8_t, std::unique_ptr<Waiter>> all;
    {
        std::lock_guard lock(m_lock);
        all.swap(m_waiters);
    }
    for (auto &[h, w] : all)
        w->halt();
}

bool TRcvEventWaiter::watching(uint8_t hClient) const
{
    std::lock_guard lock(m_lock);
    return m_waiters.count(hClient) != 0;
}

} // namespace Driver
