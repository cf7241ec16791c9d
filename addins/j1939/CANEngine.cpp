/*
 * Joins a CAN net as a client of the driver, receives on a thread of its own and sends frames,
 * waiting for their echo if asked. Connect registers, joins the net, finds its hardware and starts
 * the thread; ProcessRecords sorts what the thread reads into a ring that ReadMessage empties. A
 * waiting Write leaves an entry in the echo list, and the receive thread signals it when the
 * driver hands the frame back. One lock guards the ring, the echo list and the connection state;
 * methods holding it call others that take it, so it must be re-entrant. The thread needs that
 * lock too, so no caller may hold it while disconnecting.
 */
#include "addins/j1939/CANEngine.h"

#include "addins/j1939/J1939Texts.h"

#include "platform/win/HandleTable.h"
#include "platform/win/NamedEvent.h"

#include <algorithm>
#include <cstring>
#include <pthread.h>

using namespace Driver;

namespace {
// Stands in for a driver result when no function table is bound.
constexpr uint32_t kNoDriver = 512;
// Left in m_lastError when a stop request ends a Write that waits for its echo.
constexpr uint32_t kStopped = 0x1C00;
constexpr uint32_t kIllFunction = 0x20000; // MIVO_WriteEx on a device without the record interface
// Echo waits are the driver's business and run on real time.
platform::Clock &driverClock() { return platform::Clock::system(); }
// The record's mask names the bits that do not matter (its open record, mask
// 1FFFFFFFh, lets every identifier pass); the driver compares the bits that
// are set in the mask it is given.
uint32_t driverMask(const TFilterRecord &f) { return ~f.mask & (f.extended ? 0x1FFFFFFFu : 0x7FFu); }

std::mutex g_reportLock;
// The callback is shared by all engines of the process. As a function-local static it is
// constructed at first use, whatever the order of static initialisation.
clsCANEngine::TErrorReport &errorReport()
{
    static clsCANEngine::TErrorReport report;
    return report;
}

// The callback is copied under the lock and called outside it, so a report may itself call
// SetErrorReport without blocking.
void reportError(const QString &text, const QString &caption)
{
    clsCANEngine::TErrorReport report;
    {
        std::lock_guard guard(g_reportLock);
        report = errorReport();
    }
    if (report)
        report(text, caption);
}

} // namespace

// Construction joins no net. When the receive event cannot be made this is reported, and Connect
// then returns false.
clsCANEngine::clsCANEngine(uint32_t device, const QString &netName, clsCriticalSection *lock)
    : m_clock(platform::Clock::system()), m_lock(lock)
{
    m_api.BindFunctions(QString());
    init(device, netName, {});
}

// The clock given here times the wait in ReadMessage; echo waits and the receive thread's pauses
// stay on driverClock().
clsCANEngine::clsCANEngine(uint32_t device, const QString &netName, const TMivoApiTable &table,
                           clsCriticalSection *lock, platform::Clock &clock, TEventMaker makeEvent)
    : m_clock(clock), m_lock(lock)
{
    m_api.BindTable(table);
    init(device, netName, makeEvent);
}

void clsCANEngine::SetErrorReport(TErrorReport report)
{
    std::lock_guard guard(g_reportLock);
    errorReport() = std::move(report);
}

void clsCANEngine::init(uint32_t device, const QString &netName, const TEventMaker &makeEvent)
{
    if (!m_lock) {
        m_ownLock = std::make_unique<clsCriticalSection>();
        m_lock = m_ownLock.get();
    }
    // Device 0 selects 5 here, while SetDevice stores its value as given.
    m_device = device ? device : 5;
    m_netName = netName;
    m_ring.resize(1024);
    // Room for 64 waiting writers, so that registering an echo normally allocates nothing.
    m_echoes.reserve(64);
    m_batch.resize(255 * sizeof(can_msg_t));
    if (!CreateEvents(makeEvent))
        reportError(J1939GetText(CANEngine_EventsNotAllocated), J1939GetText(CANEngine_CreateCaption));
}

// The stop, queued and bus-off events and each writer's echo event live in
// the process and cannot fail; the receive event is the one the driver is
// handed, and without it the engine never connects.
bool clsCANEngine::CreateEvents(const TEventMaker &makeEvent)
{
    // An exception while making or registering the event counts as having no handle.
    try {
        m_rcvEvent = makeEvent ? makeEvent() : std::make_shared<platform::NamedEvent>(QString(), false);
        if (m_rcvEvent && m_rcvEvent->isValid())
            m_rcvEventHandle = platform::HandleTable::registerEvent(m_rcvEvent);
    } catch (...) {
        m_rcvEventHandle = 0;
    }
    // Event and handle exist together or not at all. Connect refuses a zero handle, which is why
    // the receive thread can use m_rcvEvent without a null check.
    if (!m_rcvEventHandle)
        m_rcvEvent.reset();
    return m_rcvEventHandle != 0;
}

clsCANEngine::~clsCANEngine()
{
    // The guard ends before Disconnect, which joins the receive thread; that thread may be waiting
    // for this very lock.
    if (m_connected) {
        clsCritical guard(*m_lock);
        // The driver is told to let go of the event first; the handle itself is closed further
        // down, after the thread has ended.
        if (bound())
            Call(fn().MIVO_SetClientParam(m_device, m_hClient, ParamOnRcvEventHandle, 0));
        m_receiving = false;
        applyClosedFilter();
        ClearQueue();
    }
    Disconnect();
    {
        clsCritical guard(*m_lock);
        ClearQueue();
    }
    if (m_rcvEventHandle)
        platform::HandleTable::close(m_rcvEventHandle);
    // Last, because the steps above still call through the function table.
    m_api.Unload();
}

// ------------------------------------------------------------ connection

bool clsCANEngine::Connect(uint32_t *error)
{
    {
        clsCritical guard(*m_lock);
        if (!m_rcvEventHandle) {
            if (error)
                *error = m_lastError;
            return false;
        }
        // A repeated call succeeds at once and leaves *error untouched.
        if (m_connected)
            return true;
        auto fail = [&](uint32_t r) {
            if (error)
                *error = r;
            return false;
        };
        if (!bound())
            return fail(Call(kNoDriver));
        const QByteArray client = m_clientName.toLocal8Bit(), net = m_netName.toLocal8Bit();
        uint32_t r = Call(fn().MIVO_RegisterClient(m_device, client.constData(), m_hWnd, &m_hClient));
        if (r)
            return fail(r);
        r = Call(fn().MIVO_ConnectToNet(m_device, m_hClient, net.constData(), &m_hNet));
        if (r) {
            // A failed step undoes the earlier ones in reverse order, and the error returned is
            // that of the failed step, not of the clean-up.
            RemoveClientHandle();
            m_lastError = r;
            return fail(r);
        }
        m_hHw = 0;
        r = Call(fn().MIVO_GetNetParam(m_device, m_hNet, ParamNetHw, &m_hHw, 1));
        if (r) {
            fn().MIVO_DisconnectFromNet(m_device, m_hClient, m_hNet);
            m_hNet = 0;
            RemoveClientHandle();
            m_lastError = r;
            return fail(r);
        }
        // Set before CheckBusOff, which resets the hardware only for a connected engine; a bus off
        // already present is thus handled here when m_resetOnBusOff is set.
        m_connected = true;
        CheckBusOff(true);
        m_filterOpen = false;
    }
    // Outside the lock: when the start fails it calls Disconnect, which clears m_connected, so the
    // return value below reports that failure too.
    StartReadThread();
    if (error)
        *error = m_lastError;
    return m_connected;
}

// The handle is zeroed even without a driver, so a second call does nothing.
void clsCANEngine::RemoveClientHandle()
{
    if (m_hClient && bound())
        fn().MIVO_RemoveClient(m_device, m_hClient);
    m_hClient = 0;
}

// Self-receive makes the driver return our own frames, and a waiting Write depends on it. Both
// parameters are set even if the first call fails, and success needs both.
bool clsCANEngine::SetSelfReceive(bool on)
{
    clsCritical guard(*m_lock);
    if (!bound())
        return false;
    const uint32_t a = Call(fn().MIVO_SetNetParam(m_device, m_hNet, ParamDelayedMessageDistribution, on ? 1 : 0));
    const uint32_t b = Call(fn().MIVO_SetClientParam(m_device, m_hClient, ParamSelfReceive, on ? 1 : 0));
    return a == 0 && b == 0;
}

bool clsCANEngine::StartReadThread()
{
    try {
        if (!SetSelfReceive(true)) {
            Disconnect();
            return false;
        }
        if (m_readBuffer.empty())
            m_readBuffer.resize(MaxReadMulti);
        // The stop flag and event may be left over from the previous connection; the new thread
        // would end at once if they were cleared after its start.
        m_stop = false;
        m_stopEvent.reset();
        m_thread = std::thread([this] { ReadThreadProc(); });
        m_threadRunning = true;
        return true;
    } catch (...) {
        Disconnect();
        return false;
    }
}

void clsCANEngine::StopReadThread()
{
    try {
        if (m_thread.joinable()) {
            // The flag goes up before the events, so that the woken thread finds it set.
            // m_stopEvent releases waiting readers and writers, m_rcvEvent the receive thread
            // itself.
            m_stop = true;
            m_stopEvent.set();
            if (m_rcvEvent)
                m_rcvEvent->set();
            // Joined without the lock, since the thread may need it once more before it sees the
            // flag.
            m_thread.join();
        }
        {
            clsCritical guard(*m_lock);
            m_threadRunning = false;
        }
        SetSelfReceive(false);
    } catch (...) {
    }
}

void clsCANEngine::Disconnect()
{
    // The net handle tells whether there is anything to undo, so repeated calls are harmless.
    if (!m_hNet)
        return;
    StopReadThread();
    clsCritical guard(*m_lock);
    // The old bit rate goes back while the engine is still on the net, because WriteBitrate looks
    // up the hardware handle through the connection.
    if (m_connected && m_restore) {
        WriteBitrate(m_prevBitrate);
        m_bitrate = m_prevBitrate;
        m_restore = false;
        m_prevBitrate = 0;
    }
    if (bound())
        fn().MIVO_DisconnectFromNet(m_device, m_hClient, m_hNet);
    m_hNet = m_hHw = 0;
    m_driverNo = 0;
    m_connected = false;
    m_receiving = false;
    RemoveClientHandle();
}

// --------------------------------------------------------------- settings

bool clsCANEngine::SetClientName(const QString &name)
{
    clsCritical guard(*m_lock);
    // Names and device are handed to the driver in Connect, so they cannot change while connected.
    // This setter refuses with 7168, the other two with 1024.
    if (m_connected) {
        m_lastError = 7168;
        return false;
    }
    m_clientName = name;
    return true;
}

QString clsCANEngine::GetClientName() const
{
    clsCritical guard(*m_lock);
    return m_clientName;
}

bool clsCANEngine::SetNetName(const QString &name)
{
    clsCritical guard(*m_lock);
    if (m_connected) {
        m_lastError = 1024;
        return false;
    }
    m_netName = name;
    return true;
}

QString clsCANEngine::GetNetName() const
{
    clsCritical guard(*m_lock);
    return m_netName;
}

bool clsCANEngine::SetDevice(uint32_t device)
{
    clsCritical guard(*m_lock);
    if (m_connected) {
        m_lastError = 1024;
        return false;
    }
    m_device = device;
    return true;
}

void clsCANEngine::SetIncludeEchoes(bool on)
{
    clsCritical guard(*m_lock);
    // Queued frames were chosen under the old setting, so a real change drops them; setting the
    // same value again keeps them.
    if (on != m_includeEchoes) {
        m_includeEchoes = on;
        ClearQueue();
    }
}

// ---------------------------------------------------- acceptance, receiving

bool clsCANEngine::SetFilter(const TFilterRecord &f)
{
    clsCritical guard(*m_lock);
    if (!m_connected || !bound())
        return false;
    // A closed record with code FFFFFFFFh takes the driver's remove-all call, anything else sets a
    // filter. For the open record driverMask gives ~1FFFFFFFh & 1FFFFFFFh = 0: no bit is compared,
    // so every identifier passes.
    const uint32_t r = f.closed && f.code == 0xFFFFFFFFu
                           ? Call(fn().MIVO_RemoveAllMsgs(m_device, m_hClient, m_hNet))
                           : Call(fn().MIVO_SetClientFilter(m_device, m_hClient, m_hNet, f.extended != 0, f.code,
                                                            driverMask(f)));
    if (r)
        return false;
    // Remembered only once the driver has accepted it, so m_filter is not replaced by a refused
    // filter.
    m_filter = f;
    m_filterOpen = f.mask == 0x1FFFFFFF && f.code == 0;
    return true;
}

bool clsCANEngine::OpenFilter() { return SetFilter(TFilterRecord {0, 1, 0x1FFFFFFF, 0}); }
bool clsCANEngine::CloseFilter() { return SetFilter(TFilterRecord {}); }

// Closes the filter at the driver but keeps the wanted one in m_filter, from where
// SetReceiving(true) sets it again. If closing fails, the open flag keeps its old value too.
bool clsCANEngine::applyClosedFilter()
{
    const TFilterRecord kept = m_filter;
    const bool open = m_filterOpen;
    const bool ok = SetFilter(TFilterRecord {});
    m_filter = kept;
    m_filterOpen = ok ? false : open;
    return ok;
}

bool clsCANEngine::SetReceiving(bool on)
{
    clsCritical guard(*m_lock);
    if (!m_connected || !bound())
        return false;
    if (on) {
        SetFilter(m_filter);
        m_receiving = Call(fn().MIVO_SetClientParam(m_device, m_hClient, ParamOnRcvEventHandle, m_rcvEventHandle)) == 0;
        // Frames from before the switch are dropped, so the reader starts with new ones.
        if (m_receiving)
            ClearQueue();
        return m_receiving;
    }
    // If the driver refuses to give up the event, the engine still counts as receiving and the
    // call returns false.
    m_receiving = Call(fn().MIVO_SetClientParam(m_device, m_hClient, ParamOnRcvEventHandle, 0)) != 0;
    applyClosedFilter();
    ClearQueue();
    return !m_receiving;
}

// Called with the lock held. While connected it also resets the client at the driver, not just the
// ring.
void clsCANEngine::ClearQueue()
{
    m_head = m_tail = 0;
    m_queued.store(0, std::memory_order_release);
    if (m_connected && bound())
        fn().MIVO_ResetClient(m_device, m_hClient);
}

// Called with the lock held. Head and tail are running counters: their difference is the fill, and
// a counter modulo the ring size is the slot.
void clsCANEngine::Enqueue(const TMultiReadEntry &e)
{
    if (m_tail - m_head == m_ring.size()) {
        // Full: double the ring, keeping the order.
        std::vector<TMultiReadEntry> bigger(m_ring.size() * 2);
        // With 1024 slots, head 1000 and tail 2024, entry 1000 moves from slot 1000 to 0 and entry
        // 1024 from slot 0 to 24; head becomes 0 and tail 1024.
        for (size_t i = m_head; i < m_tail; ++i)
            bigger[i - m_head] = m_ring[i % m_ring.size()];
        m_tail -= m_head;
        m_head = 0;
        m_ring.swap(bigger);
    }
    m_ring[m_tail % m_ring.size()] = e;
    ++m_tail;
    // Raised after the slot is written, since ReadMessage looks at this count before it takes the
    // lock.
    m_queued.fetch_add(1, std::memory_order_release);
}

// ------------------------------------------------------- receive thread

void clsCANEngine::ReadThreadProc()
{
    // Named, so that a debugger, top and the benchmark can tell it apart.
    pthread_setname_np(pthread_self(), "J1939 receive");
    while (!m_stop) {
        // The status is looked at every 50 ms also while the receive event
        // is set on the client: a status record lost to a full queue must
        // not leave a bus off unnoticed for longer.
        const platform::WaitResult w = m_rcvEvent->wait(50);
        if (m_stop)
            break;
        if (w != platform::WaitResult::Signaled) {
            // Readers and writers each reset their own bus-off event, so both are set; with a
            // shared one, one side could clear the signal before the other saw it.
            if (CheckBusOff(true)) {
                m_busOffWrite.set();
                m_busOffRead.set();
            }
            continue;
        }
        // Read until the driver reports its queue empty; a read that keeps
        // failing otherwise still ends with the stop request.
        while (!m_stop) {
            uint32_t count = 0, r;
            {
                // Held for the driver call alone, so writers and readers get their turn between
                // two blocks.
                clsCritical guard(*m_lock);
                r = bound() ? fn().MIVO_Read_Multi(m_device, m_hClient, reinterpret_cast<tagMivoMsg *>(m_readBuffer.data()),
                                                  MaxReadMulti, &count)
                            : kNoDriver;
            }
            // Records are processed whatever the result says, because a read may return some
            // together with a status. The count is capped at the size of the buffer.
            ProcessRecords(m_readBuffer.data(), std::min<uint32_t>(count, MaxReadMulti));
            if (r & QRcvEmpty)
                break;
            if (r == 0 && count < uint32_t(MaxReadMulti))
                continue; // the queue may hold more that came meanwhile
            driverClock().sleepFor(1000);
        }
    }
}

void clsCANEngine::ProcessRecords(const TMultiReadEntry *records, uint32_t count)
{
    if (!count)
        return;
    bool busOff = false, queued = false;
    {
        clsCritical guard(*m_lock);
        for (uint32_t i = 0; i < count; ++i) {
            const TMultiReadEntry &e = records[i];
            const uint8_t type = e.msg.bMsgType;
            // Status records are not queued: byte 3 becomes the last error, and a bus-off bit
            // there is confirmed with CheckBusOff before anyone is woken.
            if (type & Type2Status) {
                m_lastError = e.msg.data[3];
                if ((e.msg.data[3] & BusOff) && CheckBusOff(true))
                    busOff = true;
                continue;
            }
            // An echo of our own frame: net handle 0, or the driver's
            // self-receive mark on the frame's own net.
            const bool echo = e.hNet == 0 || (type & Type2SelfReceive);
            bool take;
            if (echo) {
                take = m_includeEchoes;
            } else {
                // The later tests override the earlier ones: an extended remote frame passes here,
                // but m_includeRemote then decides, and for an error frame m_includeErrorFrames
                // has the last word.
                take = type == 0 || (type & Type2Extended);
                if (type & Type2Remote)
                    take = m_includeRemote;
                if (type & Type2ErrorFrame)
                    take = m_includeErrorFrames;
            }
            // Without the self-receive mark the type equals the one the writer put into its key.
            const uint8_t frameType = uint8_t(type & ~Type2SelfReceive);
            if (take) {
                TMultiReadEntry copy = e;
                // A frame holds 8 data bytes; the cap lets readers use the length as it is.
                copy.msg.bDLC = std::min<uint8_t>(copy.msg.bDLC, 8);
                if (echo) {
                    // Both forms of echo leave here alike, so a reader recognises one by net
                    // handle 0.
                    copy.hNet = 0;
                    copy.msg.bMsgType = frameType;
                }
                Enqueue(copy);
                queued = true;
            }
            // Done even when echoes are not queued, since a writer may be waiting. The list is in
            // sending order and one echo releases one entry, so two writers of the same frame are
            // served in turn.
            if (echo) {
                for (auto it = m_echoes.begin(); it != m_echoes.end(); ++it)
                    if (it->id == e.msg.dwID && (it->key & 0xFFFF) == frameType) {
                        // Set under the lock while the entry is still listed: the event belongs to
                        // the writer's thread, and Write removes its entry under the same lock
                        // before it returns.
                        it->echoed->set();
                        m_echoes.erase(it);
                        break;
                    }
            }
        }
    }
    // Signalled after the lock is released, so that the woken threads do not run straight into it.
    if (busOff) {
        m_busOffWrite.set();
        m_busOffRead.set();
    }
    if (queued)
        m_queuedEvent.set();
}

bool clsCANEngine::CheckBusOff(bool reset)
{
    clsCritical guard(*m_lock);
    if (!bound())
        return false;
    if (m_connected)
        fn().MIVO_GetNetParam(m_device, m_hNet, ParamNetHw, &m_hHw, 1);
    m_hwStatus = fn().MIVO_Status(m_device, m_hHw);
    if (!(m_hwStatus & BusOff))
        return false;
    // A reset does not change the result: the caller still gets true and wakes the waiting
    // threads.
    if (reset && m_resetOnBusOff && m_connected) {
        fn().MIVO_GetNetParam(m_device, m_hNet, ParamNetHw, &m_hHw, 1);
        m_lastError = fn().MIVO_ResetHardware(m_device, m_hHw);
    }
    return true;
}

// ----------------------------------------------------------------- frames

int clsCANEngine::ReadMessage(TMultiReadEntry &record, bool wait, int timeoutMs)
{
    // Returns 1 with a record, 0 when nothing is queued and wait is false, -2 on bus off and -3 on
    // a stop; a -1 from waitAny is passed on.
    for (;;) {
        if (m_queued.load(std::memory_order_acquire) > 0) {
            clsCritical guard(*m_lock);
            // Looked at again under the lock, as another reader may have taken the frame since the
            // count was read.
            if (m_tail != m_head) {
                record = m_ring[m_head % m_ring.size()];
                ++m_head;
                m_queued.fetch_sub(1, std::memory_order_release);
                return 1;
            }
        }
        if (!wait)
            return 0;
        // Reset first, then look at the count again: a frame queued just before the reset would
        // otherwise lie in the ring while this thread sleeps.
        m_queuedEvent.reset();
        m_busOffRead.reset();
        if (m_queued.load(std::memory_order_acquire) > 0)
            continue;
        switch (clsJ1939Event::waitAny({&m_queuedEvent, &m_busOffRead, &m_stopEvent}, timeoutMs, m_clock)) {
        case 0: timeoutMs = -1; continue;
        case 1: return -2;
        case 2: return -3;
        case -1: return -1;
        default: return 0;
        }
    }
}

bool clsCANEngine::Write(const TCANMsg &msg, const TCANTimestamp *sendTime, bool wait, int timeoutMs)
{
    // Cleared before sending, so a bus off from an earlier write does not end this one.
    m_busOffWrite.reset();
    // Each writer waits on an event of its own thread, made once: a write
    // allocates nothing. Its entry is gone before the call returns, so no
    // late echo can reach the next call's wait.
    static thread_local clsJ1939Event t_echoed {true};
    clsJ1939Event &echoed = t_echoed;
    if (wait)
        echoed.reset();
    uint32_t key = 0;
    uint32_t r;
    {
        clsCritical guard(*m_lock);
        if (wait) {
            // A counter that only moves on tells this call's entry from an
            // earlier one for the same frame.
            key = msg.bMsgType | (++m_echoCounter & 0xFFFF) << 16;
            m_echoes.push_back(TTEcho {msg.dwID, key, &echoed});
        }
        // Without a send time the driver is given a zero time stamp.
        const TCANTimestamp now {};
        r = Call(bound() ? fn().MIVO_Write(m_device, m_hClient, m_hNet, reinterpret_cast<const MIVO_CANMSG *>(&msg),
                                           reinterpret_cast<const MIVO_TIMESTAMP *>(sendTime ? sendTime : &now))
                         : kNoDriver);
        // The lock has been held since the entry was added, so the last entry is still this
        // call's.
        if (r && wait) {
            // A frame that was not sent has no echo to wait for.
            m_echoes.pop_back();
        }
    }
    if (r)
        return false;
    if (!wait)
        return true;
    const int woken = clsJ1939Event::waitAny({&echoed, &m_busOffWrite, &m_stopEvent}, timeoutMs, driverClock());
    if (woken == 0)
        return true;
    clsCritical guard(*m_lock);
    // Only this writer's entry goes: another writer still waiting must not
    // find its own gone and take that for its echo. The entry is already
    // gone when the echo came just as the time ran out.
    const auto it = std::remove_if(m_echoes.begin(), m_echoes.end(), [&](const TTEcho &e) { return e.echoed == &echoed; });
    const bool pending = it != m_echoes.end();
    m_echoes.erase(it, m_echoes.end());
    if (woken == 1) {
        m_lastError = 16;
        return false;
    }
    if (woken == 2) {
        m_lastError = kStopped;
        return false;
    }
    // On a timeout a missing entry means that the echo did arrive at the last moment, which counts
    // as sent.
    return !pending;
}

// Returns how many leading frames were handed to the driver; it waits for no echo.
int clsCANEngine::WriteBatch(const TCANMsg *msgs, int count)
{
    clsCritical guard(*m_lock);
    if (!bound()) {
        Call(kNoDriver);
        return 0;
    }
    int done = 0;
    if (count > 1 && fn().MIVO_WriteEx && !m_batchRefused) {
        // Driver API 4 frame records: one request and one wake-up of the
        // driver for the whole window instead of one per frame.
        const size_t need = size_t(count) * sizeof(can_msg_t);
        if (m_batch.size() < need)
            m_batch.resize(need);
        for (int i = 0; i < count; ++i) {
            can_msg_t rec {};
            rec.h.size = sizeof rec;
            rec.h.type = RecMsg;
            rec.h.client = m_hClient;
            rec.h.net = m_hNet;
            // Of the type bits, extended and single shot are carried over into the record's own
            // flags.
            rec.msgtype = uint16_t(((msgs[i].bMsgType & Type2Extended) ? Type4Extended : 0)
                                   | ((msgs[i].bMsgType & Type2SingleShot) ? Type4SingleShot : 0));
            rec.id = msgs[i].dwID;
            rec.dlc = msgs[i].bDLC;
            std::memcpy(rec.data, msgs[i].data, 8);
            std::memcpy(m_batch.data() + size_t(i) * sizeof rec, &rec, sizeof rec);
        }
        uint32_t written = 0;
        const uint32_t r = Call(fn().MIVO_WriteEx(m_device, m_batch.data(), uint32_t(need), &written));
        // The driver counts in bytes: three records written give 3 * sizeof(can_msg_t), returned
        // as 3.
        if (r == 0)
            return int(written / sizeof(can_msg_t));
        // Without the record road nothing went: frame by frame from now on.
        // Any other refusal leaves unknown how many went, so none is sent
        // twice: the caller treats it as a failed write.
        if (r != kIllFunction)
            return 0;
        m_batchRefused = true;
    }
    const TCANTimestamp now {};
    // Stops at the first refused frame, so the frames sent are those before index done.
    for (; done < count; ++done)
        if (Call(fn().MIVO_Write(m_device, m_hClient, m_hNet, reinterpret_cast<const MIVO_CANMSG *>(&msgs[done]),
                                 reinterpret_cast<const MIVO_TIMESTAMP *>(&now))))
            break;
    return done;
}

bool clsCANEngine::WriteDelayed(const TCANMsg &msg, uint16_t delayMs, bool wait, int timeoutMs)
{
    // Without a delay the driver's clock need not be asked.
    if (delayMs == 0)
        return Write(msg, nullptr, wait, timeoutMs);
    TCANTimestamp now {};
    if (!GetSystemTime(&now))
        return false;
    // The send time is on the driver's clock in microseconds: 250 ms adds 250000. With wait, the
    // timeout runs from now and not from the send time, so it has to be longer than the delay.
    const TCANTimestamp at = microsToTimestamp(timestampToMicros(now) + uint64_t(delayMs) * 1000);
    return Write(msg, &at, wait, timeoutMs);
}

bool clsCANEngine::GetSystemTime(TCANTimestamp *time)
{
    if (!time)
        return false;
    clsCritical guard(*m_lock);
    if (!bound())
        return false;
    return fn().MIVO_GetSystemTime(m_device, reinterpret_cast<MIVO_TIMESTAMP *>(time)) == 0;
}

// ------------------------------------------------------- hardware queries

uint8_t clsCANEngine::GetHardwareHandle()
{
    clsCritical guard(*m_lock);
    // Asked anew on each call while connected; if the query fails, the last known handle is kept.
    if (m_connected && bound()) {
        uint8_t hw = 0;
        if (Call(fn().MIVO_GetNetParam(m_device, m_hNet, ParamNetHw, &hw, 1)) == 0)
            m_hHw = hw;
    }
    return m_hHw;
}

uint32_t clsCANEngine::GetStatus()
{
    clsCritical guard(*m_lock);
    if (!bound())
        return m_hwStatus = kNoDriver;
    GetHardwareHandle();
    return m_hwStatus = fn().MIVO_Status(m_device, m_hHw);
}

bool clsCANEngine::ResetHardware()
{
    clsCritical guard(*m_lock);
    if (!m_connected || !bound())
        return false;
    GetHardwareHandle();
    return Call(fn().MIVO_ResetHardware(m_device, m_hHw)) == 0;
}

QString clsCANEngine::GetHardwareName()
{
    clsCritical guard(*m_lock);
    if (!m_hHw || !bound())
        return QString();
    // Zeroed and one byte longer than the driver is told, so the name is terminated even at full
    // length.
    char name[33] = {};
    if (Call(fn().MIVO_GetHwParam(m_device, m_hHw, ParamName, name, 32)))
        return QString();
    return QString::fromLocal8Bit(name);
}

int clsCANEngine::GetHardwareType()
{
    clsCritical guard(*m_lock);
    GetHardwareHandle();
    if (!m_hHw || !bound()) {
        m_driverNo = 0;
        return 0;
    }
    uint32_t no = 0;
    if (Call(fn().MIVO_GetHwParam(m_device, m_hHw, ParamHwDriverNo, &no, 4)))
        no = 0;
    m_driverNo = no;
    if (no == 0)
        return 0;
    // Driver numbers fall into bands of 256. In the first the name decides between 1 and 2, with 2
    // also when it cannot be read; above that, 300 gives 2, 600 gives 3, 900 gives 0 and 1100
    // gives 4.
    if (no <= 256) {
        char name[51] = {};
        if (fn().MIVO_GetHwParam(m_device, m_hHw, ParamName, name, 50))
            return 2;
        return QString::fromLocal8Bit(name).toLower().contains(QStringLiteral("dongle")) ? 1 : 2;
    }
    if (no <= 512)
        return 2;
    if (no <= 768)
        return 3;
    if (no <= 1024)
        return 0;
    if (no <= 1280)
        return 4;
    return 0;
}

int clsCANEngine::GetControllerNumber()
{
    clsCritical guard(*m_lock);
    if (!m_hHw || !bound())
        return 0;
    uint32_t count = 0, controller = 0;
    // 0 means a single controller or a failed query. Otherwise the driver's number is raised by
    // one, so its controller 0 is returned as 1.
    if (fn().MIVO_GetHwParam(m_device, m_hHw, ParamHwControllerCount, &count, 4) || count <= 1)
        return 0;
    if (fn().MIVO_GetHwParam(m_device, m_hHw, ParamHwController, &controller, 4))
        return 0;
    return int(controller) + 1;
}

// Called with the lock held, by SetBitrate and by Disconnect when it restores the old rate.
bool clsCANEngine::WriteBitrate(uint32_t value)
{
    if (m_connected)
        GetHardwareHandle();
    return bound() && Call(fn().MIVO_SetHwParam(m_device, m_hHw, ParamBitrate, value)) == 0;
}

bool clsCANEngine::SetBitrate(uint16_t btr, bool restore)
{
    clsCritical guard(*m_lock);
    if (!m_connected || !bound())
        return false;
    GetHardwareHandle();
    uint32_t current = 0;
    if (Call(fn().MIVO_GetHwParam(m_device, m_hHw, ParamBitrate, &current, 4)))
        return false;
    m_bitrate = current;
    // The rate is already right: nothing is written and the restore settings stay as they are.
    if (current == btr)
        return true;
    if (!WriteBitrate(btr))
        return false;
    // Noted after the write succeeded, so a refused change leaves nothing for Disconnect to
    // restore.
    m_prevBitrate = current;
    m_bitrate = btr;
    m_restore = restore;
    return true;
}

bool clsCANEngine::GetRcvErrFrames()
{
    clsCritical guard(*m_lock);
    if (!m_connected || !m_hHw || !bound())
        return false;
    uint32_t v = 0;
    return Call(fn().MIVO_GetClientParam(m_device, m_hClient, ParamRcvErrFrames, &v, 4)) == 0 && v > 0;
}

bool clsCANEngine::SetRcvErrFrames(bool on)
{
    clsCritical guard(*m_lock);
    // Also true for switching off while disconnected, since the query then answers false;
    // switching on needs a client.
    if (GetRcvErrFrames() == on)
        return true;
    return m_hClient && bound() && Call(fn().MIVO_SetClientParam(m_device, m_hClient, ParamRcvErrFrames, on)) == 0;
}

bool clsCANEngine::IsXmtQueueEmpty()
{
    clsCritical guard(*m_lock);
    // Without a client, or when the query fails, the queue counts as empty, so a caller polling
    // for it to drain does not wait forever.
    if (!m_hClient || !bound())
        return true;
    uint32_t fill = 0;
    if (fn().MIVO_GetClientParam(m_device, m_hClient, ParamXmtQueueFill, &fill, 4))
        return true;
    return fill == 0;
}
