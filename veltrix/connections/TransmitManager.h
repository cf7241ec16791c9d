// TTransmitManager: the transmit scheduler of the main program. Every 10 ms
// it runs one transmit pass on the main thread: for every enabled connection
// it asks the registered sources for their earliest due message, sends it and
// repeats until nothing is due any more. It runs only while a source is
// registered, triggered either by a periodic timer or by a thread of its own
// that waits 10 ms after each pass. It also keeps the process-wide transmit
// settings (set-up delay, trigger kind, thread priority).
#pragma once

#include "veltrix/connections/TransmitSource.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TRegistry;
namespace platform { class Clock; }

class TTransmitManager
{
public:
    static constexpr int PeriodMs = 10;
    static constexpr int MaxBus = 16;
    static constexpr int64_t MaxSetupDelayMs = 60000;
    // Main-thread time one pass may take; half a period leaves the other
    // half to the receive road, windows and automation calls.
    static constexpr int64_t PassBudgetMicros = 5000;

    // The enabled connections' buses in collection order; answers their count.
    using TBusList = int[MaxBus];
    using TBusesSource = std::function<int(TBusList &buses)>;
    using TNowSource = std::function<uint64_t()>;

    static TTransmitManager *Initialize();
    static void Cleanup();
    static TTransmitManager *Instance();

    // ---- process-wide settings ----
    static int TransmitSetupTimeDelay();
    static uint64_t TransmitSetupTimeDelayMicros();
    // Kept within 0..60000 ms: a negative or huge value would otherwise wrap
    // into a delay of ages.
    static void SetTransmitSetupTimeDelay(int64_t ms);
    static bool UseTransmitMMTimer();
    static void SetUseTransmitMMTimer(bool v);
    static int SendThreadPriority();
    static void SetSendThreadPriority(int v);  // 0..6, others ignored
    static void ReadSettingsFromRegistry();
    static void WriteAdvancedSettingsToRegistry(TRegistry &reg);
    static void ResetAdvancedOptions();

    // False without an instance or for a source already registered.
    static bool RegisterSource(ITransmitSource *source);
    // False without an instance or for a source that is not registered.
    static bool RemoveSource(ITransmitSource *source);

    TTransmitManager();
    ~TTransmitManager();
    TTransmitManager(const TTransmitManager &) = delete;
    TTransmitManager &operator=(const TTransmitManager &) = delete;

    void Start();
    // Never waits for a trigger thread that waits for the main thread: the
    // thread is asked to end and the main thread serves it until it has.
    void Stop();
    bool IsStarted() const;
    bool IsSynchronizing() const;
    int SourceCount() const;
    // One transmit pass (main thread); answers the number of messages sent.
    int TransmitCheck();

    // The clock the trigger waits on, the time of a pass and the buses (tests).
    void SetClock(platform::Clock *clock);
    void SetNowSource(TNowSource now) { m_now = std::move(now); }
    void SetBusesSource(TBusesSource buses) { m_buses = std::move(buses); }
    // Passes run so far (tests wait for them).
    uint64_t PassCount() const { return m_passes.load(); }

private:
    class TTrigger;

    bool registerSource(ITransmitSource *source);
    bool removeSource(ITransmitSource *source);
    uint64_t now() const;
    int buses(TBusList &list) const;
    // The best due message of the bus over all sources (under m_cs).
    ITransmitSource *bestSource(int bus, uint64_t now, const void *&token);
    void reapRetired(bool wait);
    void debugOut(const char *tag, const char *text) const;

    mutable std::recursive_mutex m_cs;
    std::vector<ITransmitSource *> m_sources;
    // Position of the query loop, moved back when a source leaves meanwhile.
    int m_queryIndex = -1;
    std::unique_ptr<TTrigger> m_trigger;
    std::vector<std::unique_ptr<TTrigger>> m_retired;
    std::atomic<uint64_t> m_passes{0};
    int m_passDepth = 0;
    platform::Clock *m_clock;
    TNowSource m_now;
    TBusesSource m_buses;
};
