#pragma once

// The add-in's lock guard: a short-lived object on the stack of the code
// that locks one critical section. By default it enters the section once
// however often it is locked; a recursive guard enters once per Lock. On
// destruction it leaves the section as often as it entered it. A guard
// belongs to the thread that made it: used from another thread it throws
// and leaves the section alone, because a recursive mutex left by a thread
// that does not own it is undefined behaviour.

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>

using clsCriticalSection = std::recursive_mutex;

class EThreadCrossOver : public std::runtime_error {
public:
    EThreadCrossOver() : std::runtime_error("class clsCritical: Thread cross-over error. ") {}
};

class clsCritical {
public:
    explicit clsCritical(clsCriticalSection &section, bool defer = false, bool recursive = false)
        : m_section(section), m_thread(std::this_thread::get_id()), m_recursive(recursive)
    {
        if (!defer)
            Lock();
    }
    ~clsCritical()
    {
        try {
            while (m_count >= 0)
                Unlock();
        } catch (const EThreadCrossOver &) {
            // Destroyed on a foreign thread: the owner's entries cannot be
            // left from here.
        }
    }
    clsCritical(const clsCritical &) = delete;
    clsCritical &operator=(const clsCritical &) = delete;

    int32_t Lock()
    {
        checkThread();
        if (m_recursive || m_count == -1) {
            m_section.lock();
            ++m_count;
        }
        return m_count;
    }
    int32_t Unlock()
    {
        checkThread();
        if (m_count < 0)
            return -1;
        m_section.unlock();
        return --m_count;
    }
    int32_t Count() const { return m_count; }

private:
    void checkThread() const
    {
        if (std::this_thread::get_id() != m_thread)
            throw EThreadCrossOver();
    }

    clsCriticalSection &m_section;
    std::thread::id m_thread;
    int32_t m_count = -1;
    bool m_recursive;
};
