#include "common/ChunkPreparer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace ChunkPreparer {

namespace {

// A bounded queue for many posters and one taker: each cell's sequence number
// says whether it is free for the poster of that turn or full for the taker.
class TQueue
{
public:
    TQueue()
    {
        for (size_t i = 0; i < Size; ++i)
            m_cells[i].Seq.store(i, std::memory_order_relaxed);
    }
    bool Push(TJob job, void *context)
    {
        size_t pos = m_tail.load(std::memory_order_relaxed);
        for (;;) {
            TCell &cell = m_cells[pos & (Size - 1)];
            const size_t seq = cell.Seq.load(std::memory_order_acquire);
            const intptr_t diff = intptr_t(seq) - intptr_t(pos);
            if (diff == 0) {
                if (m_tail.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
                    cell.Job = job;
                    cell.Context = context;
                    cell.Seq.store(pos + 1, std::memory_order_release);
                    return true;
                }
            } else if (diff < 0) {
                return false;  // full
            } else {
                pos = m_tail.load(std::memory_order_relaxed);
            }
        }
    }
    // The one taker.
    bool Pop(TJob &job, void *&context)
    {
        TCell &cell = m_cells[m_head & (Size - 1)];
        if (cell.Seq.load(std::memory_order_acquire) != m_head + 1)
            return false;
        job = cell.Job;
        context = cell.Context;
        cell.Seq.store(m_head + Size, std::memory_order_release);
        ++m_head;
        return true;
    }

private:
    static constexpr size_t Size = 1024;
    struct TCell
    {
        std::atomic<size_t> Seq;
        TJob Job = nullptr;
        void *Context = nullptr;
    };
    TCell m_cells[Size];
    alignas(64) std::atomic<size_t> m_tail{0};
    alignas(64) size_t m_head = 0;
};

class THelper
{
public:
    THelper() : m_thread([this] { run(); }) {}
    ~THelper()
    {
        m_stopped.store(true, std::memory_order_release);
        wake();
        m_thread.join();
    }
    bool Post(TJob job, void *context)
    {
        if (m_stopped.load(std::memory_order_acquire) || !m_queue.Push(job, context))
            return false;
        wake();
        return true;
    }

private:
    void wake()
    {
        m_signal.fetch_add(1, std::memory_order_release);
        m_signal.notify_one();
    }
    void run()
    {
        for (;;) {
            const uint32_t seen = m_signal.load(std::memory_order_acquire);
            TJob job;
            void *context;
            while (m_queue.Pop(job, context))
                job(context);
            // Jobs posted before the stop ran above: their posters wait for them.
            if (m_stopped.load(std::memory_order_acquire)) {
                while (m_queue.Pop(job, context))
                    job(context);
                return;
            }
            m_signal.wait(seen, std::memory_order_acquire);
        }
    }

    TQueue m_queue;
    std::atomic<uint32_t> m_signal{0};
    std::atomic<bool> m_stopped{false};
    std::thread m_thread;
};

} // namespace

bool Post(TJob job, void *context)
{
    static THelper helper;
    return helper.Post(job, context);
}

} // namespace ChunkPreparer
