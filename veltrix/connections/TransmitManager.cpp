#include "veltrix/connections/TransmitManager.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"

#include "platform/registry/Registry.h"
#include "platform/threads/MainThread.h"
#include "platform/win/Clock.h"
#include "platform/win/PeriodicTimer.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stop_token>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString kGeneralKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General");

TTransmitManager *g_instance = nullptr;
int g_setupDelayMs = 500;
uint64_t g_setupDelayMicros = 500000;
bool g_useTimer = false;
int g_threadPriority = 3;

// The seven thread priorities (idle .. time-critical) as nice values.
int niceOf(int priority)
{
    static const int kNice[] = {19, 10, 5, 0, -5, -10, -20};
    return kNice[std::clamp(priority, 0, 6)];
}

bool debugEnabled() { return ConnectionsHost().DebugLogEnabled(); }

void debugLine(const QString &tag, const QString &text)
{
    if (debugEnabled())
        ConnectionsHost().DebugOut(tag, text);
}

const bool g_defaults = [] {
    TTransmitManager::ResetAdvancedOptions();
    return true;
}();

} // namespace

// What triggers the passes: a periodic timer or a thread that waits one
// period after each pass. Either hands the pass to the main thread and
// waits for it there; a stop cancels a pass the main thread has not begun.
class TTransmitManager::TTrigger
{
public:
    TTrigger(TTransmitManager &manager, platform::Clock &clock, bool timer) : m_manager(manager), m_clock(clock)
    {
        if (timer) {
            m_timer = std::make_unique<platform::PeriodicTimer>(clock);
            m_timer->start(PeriodMs, [this] { onePass(); });
        } else {
            const int priority = g_threadPriority;
            m_thread = std::jthread([this, priority](std::stop_token stop) { run(stop, priority); });
        }
    }
    ~TTrigger()
    {
        requestStop();
        if (m_timer)
            m_timer->stop();
    }

    bool isTimer() const { return m_timer != nullptr; }

    void requestStop()
    {
        m_cancel.request_stop();
        if (m_timer)
            m_timer->requestStop();
        else
            m_thread.request_stop();
    }
    bool hasEnded() const { return m_timer ? m_timer->hasEnded() : m_ended.load(); }
    bool isSynchronizing() const { return m_synchronizing.load(); }

private:
    void onePass()
    {
        m_synchronizing = true;
        try {
            TTransmitManager *manager = &m_manager;
            platform::MainThread::run([manager] { manager->TransmitCheck(); }, m_cancel.get_token());
        } catch (...) {
            // A source that raises ends this pass only; the next one comes on time.
        }
        m_synchronizing = false;
    }

    void run(std::stop_token stop, int priority)
    {
        applyPriority(priority);
        debugLine(QStringLiteral("TransmitCheckThread.Create"), QStringLiteral("Thread created"));
        // The passes keep to a grid of periods from the start: a wait of one
        // period after each pass would add the pass and the main thread's
        // answer to every period, so under load the passes drift apart and
        // rows fall behind their set-up delay. A pass that came too late
        // drops the ticks it missed instead of running them in a burst.
        constexpr int64_t period = int64_t(PeriodMs) * 1000;
        int64_t next = m_clock.nowUs() + period;
        while (m_clock.waitUntil(next, stop) && !m_cancel.stop_requested()) {
            onePass();
            next += period;
            const int64_t now = m_clock.nowUs();
            if (next <= now)
                next += ((now - next) / period + 1) * period;
        }
        debugLine(QStringLiteral("TransmitCheckThread.Execute"), QStringLiteral("Thread terminating"));
        m_ended = true;
        platform::MainThread::notify();
    }

    static void applyPriority(int priority)
    {
        // The kernel may defer a sleeper's wake-up by its timer slack (50 µs
        // by default) to coalesce timers; the passes want their time.
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        // On a busy machine a sleeper of the normal class wakes up to tens of
        // milliseconds late, longer than a set-up delay covers. The thread
        // only waits and hands the pass over, so where the system allows it
        // it takes the lowest real-time round-robin priority; elsewhere it
        // stays in the normal class.
        if (priority >= 3) {
            sched_param param{};
            param.sched_priority = 1;
            if (::pthread_setschedparam(::pthread_self(), SCHED_RR, &param) == 0)
                return;
        }
        if (priority == 3)
            return;
        const int tid = int(::syscall(SYS_gettid));
        if (::setpriority(PRIO_PROCESS, id_t(tid), niceOf(priority)) != 0)
            debugLine(QStringLiteral("TransmitCheckThread.Create"), QString::fromLocal8Bit(std::strerror(errno)));
    }

    TTransmitManager &m_manager;
    platform::Clock &m_clock;
    std::unique_ptr<platform::PeriodicTimer> m_timer;
    std::stop_source m_cancel;
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_synchronizing{false};
    std::jthread m_thread;  // last: it ends before the fields it uses go
};

// ---- instance ----

TTransmitManager *TTransmitManager::Initialize()
{
    if (!g_instance)
        g_instance = new TTransmitManager;
    return g_instance;
}

void TTransmitManager::Cleanup()
{
    delete g_instance;
    g_instance = nullptr;
}

TTransmitManager *TTransmitManager::Instance() { return g_instance; }

TTransmitManager::TTransmitManager() : m_clock(&platform::Clock::system()) {}

TTransmitManager::~TTransmitManager()
{
    Stop();
    reapRetired(true);
}

void TTransmitManager::SetClock(platform::Clock *clock) { m_clock = clock ? clock : &platform::Clock::system(); }

// ---- settings ----

int TTransmitManager::TransmitSetupTimeDelay() { return g_setupDelayMs; }
uint64_t TTransmitManager::TransmitSetupTimeDelayMicros() { return g_setupDelayMicros; }

void TTransmitManager::SetTransmitSetupTimeDelay(int64_t ms)
{
    g_setupDelayMs = int(std::clamp<int64_t>(ms, 0, MaxSetupDelayMs));
    g_setupDelayMicros = uint64_t(g_setupDelayMs) * 1000;
}

bool TTransmitManager::UseTransmitMMTimer() { return g_useTimer; }
void TTransmitManager::SetUseTransmitMMTimer(bool v) { g_useTimer = v; }
int TTransmitManager::SendThreadPriority() { return g_threadPriority; }

void TTransmitManager::SetSendThreadPriority(int v)
{
    if (v >= 0 && v <= 6)
        g_threadPriority = v;
}

void TTransmitManager::ReadSettingsFromRegistry()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(kGeneralKey))
        return;
    if (reg.ValueExists(QStringLiteral("TransmitSetupTimeDelay")))
        SetTransmitSetupTimeDelay(reg.ReadIntegerDef(QStringLiteral("TransmitSetupTimeDelay"), g_setupDelayMs));
    if (reg.ValueExists(QStringLiteral("UseTransmitMMTimer")))
        g_useTimer = reg.ReadBoolDef(QStringLiteral("UseTransmitMMTimer"), g_useTimer);
    if (reg.ValueExists(QStringLiteral("SendThreadPriority")))
        SetSendThreadPriority(reg.ReadIntegerDef(QStringLiteral("SendThreadPriority"), g_threadPriority));
}

void TTransmitManager::WriteAdvancedSettingsToRegistry(TRegistry &reg)
{
    reg.WriteInteger(QStringLiteral("TransmitSetupTimeDelay"), g_setupDelayMs);
    reg.WriteBool(QStringLiteral("UseTransmitMMTimer"), g_useTimer);
    reg.WriteInteger(QStringLiteral("SendThreadPriority"), g_threadPriority);
}

void TTransmitManager::ResetAdvancedOptions()
{
    SetTransmitSetupTimeDelay(500);
    g_useTimer = false;
    g_threadPriority = 3;
}

// ---- sources ----

bool TTransmitManager::RegisterSource(ITransmitSource *source)
{
    return g_instance && source && g_instance->registerSource(source);
}

bool TTransmitManager::RemoveSource(ITransmitSource *source)
{
    return g_instance && source && g_instance->removeSource(source);
}

bool TTransmitManager::registerSource(ITransmitSource *source)
{
    std::lock_guard lock(m_cs);
    if (std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end())
        return false;
    m_sources.push_back(source);
    Start();
    return true;
}

bool TTransmitManager::removeSource(ITransmitSource *source)
{
    std::lock_guard lock(m_cs);
    const auto it = std::find(m_sources.begin(), m_sources.end(), source);
    if (it == m_sources.end())
        return false;
    if (int(it - m_sources.begin()) <= m_queryIndex)
        --m_queryIndex;
    m_sources.erase(it);
    if (m_sources.empty())
        Stop();
    return true;
}

int TTransmitManager::SourceCount() const
{
    std::lock_guard lock(m_cs);
    return int(m_sources.size());
}

// ---- running ----

bool TTransmitManager::IsStarted() const { return m_trigger != nullptr; }
bool TTransmitManager::IsSynchronizing() const { return m_trigger && m_trigger->isSynchronizing(); }

void TTransmitManager::Start()
{
    if (m_trigger)
        return;
    reapRetired(false);
    const bool timer = g_useTimer;
    debugOut("TransmitManager.Start", timer ? "Creating timer" : "Creating thread");
    m_trigger = std::make_unique<TTrigger>(*this, *m_clock, timer);
    if (timer)
        debugOut("TransmitManager.CreateTimer", "TransmitCheck timer created");
}

void TTransmitManager::Stop()
{
    if (!m_trigger)
        return;
    std::unique_ptr<TTrigger> trigger = std::move(m_trigger);
    const bool timer = trigger->isTimer();
    trigger->requestStop();
    if (m_passDepth > 0 && platform::MainThread::isMainThread()) {
        // Called from inside a pass: the trigger waits for this very pass, so
        // it ends after it, and goes with a later start or stop.
        m_retired.push_back(std::move(trigger));
        return;
    }
    TTrigger *t = trigger.get();
    platform::MainThread::waitServing([t] { return t->hasEnded(); });
    trigger.reset();
    if (timer)
        debugOut("TransmitManager.Stop", "Transmit timer killed");
    else
        debugOut("TransmitManager.ThreadTerminate", "Thread terminated");
}

void TTransmitManager::reapRetired(bool wait)
{
    for (auto it = m_retired.begin(); it != m_retired.end();) {
        TTrigger *t = it->get();
        if (wait)
            platform::MainThread::waitServing([t] { return t->hasEnded(); });
        if (t->hasEnded()) {
            const bool timer = t->isTimer();
            it = m_retired.erase(it);
            debugOut(timer ? "TransmitManager.Stop" : "TransmitManager.ThreadTerminate",
                     timer ? "Transmit timer killed" : "Thread terminated");
        } else
            ++it;
    }
}

uint64_t TTransmitManager::now() const
{
    if (m_now)
        return m_now();
    uint64_t t = 0;
    if (ConnectionsHost().GetSystemTime(&t))
        return t;
    TConnections *c = TConnections::Instance();
    if (TConnection *first = c ? c->FindFirstEnabledConnection() : nullptr; first && first->GetSystemTime(t))
        return t;
    return uint64_t(m_clock->nowUs());
}

int TTransmitManager::buses(TBusList &list) const
{
    if (m_buses)
        return std::clamp(m_buses(list), 0, int(MaxBus));
    int n = 0;
    if (TConnections *c = TConnections::Instance())
        for (TConnection *con : c->Items())
            if (n < MaxBus && con->Enabled() && con->Bus() >= 0 && con->Bus() <= MaxBus)
                list[n++] = con->Bus();
    return n;
}

ITransmitSource *TTransmitManager::bestSource(int bus, uint64_t now, const void *&token)
{
    std::lock_guard lock(m_cs);
    ITransmitSource *best = nullptr;
    uint64_t bestTime = std::numeric_limits<uint64_t>::max();
    token = nullptr;
    struct TReset {
        int &index;
        ~TReset() { index = -1; }
    } reset{m_queryIndex};
    // A source may leave (or join) while it is asked; the index follows the
    // list, so no source is asked twice and none is skipped.
    for (m_queryIndex = 0; m_queryIndex < int(m_sources.size()); ++m_queryIndex) {
        ITransmitSource *s = m_sources[size_t(m_queryIndex)];
        uint64_t due = 0;
        const void *t = s->GetNextDueMessage(bus, due, now);
        if (t && (!best || due < bestTime)) {
            best = s;
            bestTime = due;
            token = t;
        }
    }
    if (best && std::find(m_sources.begin(), m_sources.end(), best) == m_sources.end()) {
        token = nullptr;  // it left after answering
        best = nullptr;
    }
    return best;
}

int TTransmitManager::TransmitCheck()
{
    // A cap on one connection's sends in a pass, so that a source that
    // answers the same message again cannot hold the main thread for ever.
    constexpr int MaxPerConnection = 100000;
    // A pass that asks more of its buses than they take (a full driver queue
    // refuses every send, and each refusal advances one cycle only) would
    // otherwise run until every row has caught up, longer with every pass;
    // a document closed or an automation call meanwhile waited for it. What
    // is still due when the budget is spent goes with the next pass.
    const int64_t deadline = m_clock->nowUs() + PassBudgetMicros;
    bool blocked[MaxBus + 1] = {};
    ++m_passDepth;
    ++m_passes;
    struct TDepth {
        int &depth;
        ~TDepth() { --depth; }
    } depth{m_passDepth};
    const uint64_t t = now();
    int sent = 0;
    for (bool idle = false; !idle && m_clock->nowUs() < deadline;) {
        idle = true;
        TBusList list;
        const int n = buses(list);
        for (int i = 0; i < n; ++i) {
            const int bus = list[i];
            if (bus < 0 || bus > MaxBus || blocked[bus])
                continue;
            for (int k = 0; k < MaxPerConnection; ++k) {
                const void *token = nullptr;
                ITransmitSource *source = bestSource(bus, t, token);
                if (!source)
                    break;
                idle = false;
                ++sent;
                if (!source->SendDueMessage(token, t))
                    blocked[bus] = true;
                if (m_clock->nowUs() >= deadline)
                    return sent;
            }
        }
    }
    return sent;
}

void TTransmitManager::debugOut(const char *tag, const char *text) const
{
    debugLine(QString::fromLatin1(tag), QString::fromLatin1(text));
}
