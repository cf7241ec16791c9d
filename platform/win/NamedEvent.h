#pragma once

#include "platform/win/WaitResult.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

// An event that every process of the user shares by name, with the two kinds
// of Windows events: an auto-reset event lets exactly one waiter through per
// set() and clears itself; a manual-reset event stays set, releasing every
// waiter, until reset(). The kind and the initial state are fixed by the
// process that creates the event; later openers get it as it is.
//
// The state is two words in a SharedSegment and the waits are futex waits on
// it, so a waiter that dies mid-wait takes nothing with it. An event with an
// empty name is private to the process (an unnamed Windows event).
class NamedEvent
{
public:
    NamedEvent(const QString &name, bool manualReset, bool initiallySet = false);
    NamedEvent(const NamedEvent &) = delete;
    NamedEvent &operator=(const NamedEvent &) = delete;

    bool isValid() const { return m_pState != nullptr; }
    QString name() const { return m_strName; }
    QString errorString() const { return m_strError; }
    // The kind of the event as its creator made it.
    bool isManualReset() const;

    void set();
    void reset();
    // Signaled when the event was (or became) set within timeoutMs
    // (kInfinite: no limit, 0: only look); an auto-reset event is then clear.
    WaitResult wait(int timeoutMs = kInfinite);

    struct State {
        std::atomic<std::uint32_t> sequence; // changes on every set(); the futex word
        std::atomic<std::uint32_t> signaled;
        std::uint32_t manualReset;
    };

private:
    QString m_strName;
    QString m_strError;
    State *m_pState = nullptr;
    std::unique_ptr<State> m_pPrivate;
};

} // namespace platform
