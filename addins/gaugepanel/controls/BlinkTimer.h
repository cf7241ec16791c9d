#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {
class Clock;
}

// Something that blinks or ticks in step with the other instruments.
class IFlashTarget
{
public:
    virtual ~IFlashTarget() = default;
    // Hidden targets are skipped and pick up the shared phase when shown again.
    virtual bool FlashVisible() const = 0;
    // counter: milliseconds / 20; value: the phase (blink rates), the
    // deviation in milliseconds (interval rates) or 0 (second rate).
    virtual void Flash(std::int64_t counter, std::int64_t value) = 0;
};

// The one timer of the instruments. Blink rates 2..6 let the phase follow
// bit r of a shared counter (milliseconds / 20), so all instruments of a rate
// blink together; rate 32 reports each full second; any other rate is an
// interval in milliseconds whose late ticks are caught up. A main-thread
// QTimer ticks every 16 ms while entries exist; time comes from a
// platform::Clock in 64-bit milliseconds, so nothing wraps.
class TBlinkTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 16;
    static constexpr std::int64_t RateSecond = 32;

    using TCallback = std::function<void(std::int64_t counter, std::int64_t value)>;

    explicit TBlinkTimer(platform::Clock &clock, QObject *parent = nullptr);
    ~TBlinkTimer() override;

    // The process-wide timer on the system clock (main thread).
    static TBlinkTimer &Instance();

    // A second registration of a target keeps one entry with the new rate.
    void RegisterFlash(IFlashTarget *target, std::int64_t rate);
    // A callback entry under a key of the caller's (used to unregister).
    void RegisterFlash(const void *key, TCallback callback, std::int64_t rate);
    void UnregisterFlash(const void *key);

    int Count() const { return int(m_entries.size()); }
    bool IsRunning() const { return m_timer.isActive(); }

    // One tick; the QTimer calls it, tests call it after moving the clock.
    void Tick();

private:
    struct TEntry
    {
        const void *Key = nullptr;
        IFlashTarget *Target = nullptr;
        TCallback Callback;
        std::int64_t Rate = 0;
        std::int64_t NextTick = 0;
        bool Phase = false;
    };

    TEntry *Find(const void *key);
    void Add(TEntry entry);
    void Handle(TEntry &entry, std::int64_t tick, std::int64_t counter, bool second);

    platform::Clock &m_clock;
    QTimer m_timer;
    std::vector<TEntry> m_entries;
    std::int64_t m_nextSecond = 0;
    // Index of the entry being handled, moved when handlers unregister
    // entries before it, so the tick neither skips nor repeats one.
    std::ptrdiff_t m_current = -1;
};
