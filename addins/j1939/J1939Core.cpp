#include "addins/j1939/J1939Core.h"

#include "platform/win/HandleTable.h"
#include "platform/win/NamedEvent.h"

#include <algorithm>
#include <pthread.h>

namespace {

uint64_t micros(const Driver::TCANTimestamp &t) { return TimestampToMicroseconds(t); }

// Session ends found during a walk, reported once the lock is gone.
struct TSessionEvent {
    int kind; // 0 write end, 1 abort
    uint16_t id;
    Driver::TCANTimestamp time;
};

} // namespace

clsJ1939Core::clsJ1939Core(uint32_t device, const QString &clientName, const TJ1939Environment &env)
    : m_ticker(env.ticker ? *env.ticker : clsJ1939Ticker::shared()),
      m_clock(env.clock ? *env.clock : platform::Clock::system())
{
    const uint32_t dev = device ? device : 5;
    if (env.table)
        m_engine = std::make_unique<clsCANEngine>(dev, QString(), *env.table, &m_lock, m_clock);
    else
        m_engine = std::make_unique<clsCANEngine>(dev, QString(), &m_lock);
    if (!clientName.isEmpty())
        m_engine->SetClientName(clientName);
    m_engine->SetOwner(this);
    m_addressing = std::make_unique<clsJ1939Addressing>(*this, *m_engine);
    m_readSessions.reserve(16);
    m_writeSessions.reserve(16);
    m_readPool.reserve(16);
    m_writePool.reserve(16);
    if (env.random)
        m_addressing->SetRandom(env.random);
    // The pool starts as large as the queue's ring, so that a queue that
    // never grew never allocates a message either.
    m_queue.resize(256);
    GrowPool(m_queue.size());
}

clsJ1939Core::~clsJ1939Core()
{
    if (m_connected)
        Disconnect();
    m_addressing->StopClaimThread();
    m_addressing.reset();
    {
        clsCritical guard(m_lock);
        DestroySessions();
        ClearReceiveQueue();
    }
    if (m_userEventHandle)
        platform::HandleTable::close(m_userEventHandle);
    m_engine.reset();
}

// ------------------------------------------------------------ notifications

void clsJ1939Core::NotifyClaiming(TClaimedStatus status)
{
    if (status == tcsReleased)
        CloseAllSessions(false);
    if (m_notifyClaiming && m_notify.addressClaiming)
        m_notify.addressClaiming(status);
}

void clsJ1939Core::NotifyAddressLost(uint8_t address)
{
    if (m_notifyLost && m_notify.addressLost)
        m_notify.addressLost(address);
}

void clsJ1939Core::NotifyPropertyChanged(TJ1939Property property)
{
    if (m_notifyProperty && m_notify.propertyChanged)
        m_notify.propertyChanged(property);
}

void clsJ1939Core::SessionEvent(const std::function<void(uint16_t, uint64_t)> &cb, uint16_t id,
                                const Driver::TCANTimestamp &t)
{
    if (m_notifySessions && cb)
        cb(id, micros(t));
}

// ---------------------------------------------------------- connect, stop

bool clsJ1939Core::Connect(int32_t *error)
{
    if (m_connected) {
        m_lastError = errAlreadyConnected;
        return true;
    }
    if (!m_engine->Connect()) {
        m_lastError = errCANObject;
        if (error)
            *error = m_lastError;
        return false;
    }
    try {
        Start();
    } catch (...) {
        Disconnect();
        m_lastError = errUnknownError;
        return false;
    }
    m_lastError = m_connected ? errOK : errResource;
    if (error)
        *error = m_lastError;
    return m_connected;
}

void clsJ1939Core::Start()
{
    m_stopEvent.reset();
    m_thread = std::thread([this] { ProtocolThread(); });
    const bool active = m_engine->SetReceiving(true);
    m_connected = active;
    m_engine->OpenFilter();
    if (m_connected) {
        m_receiving = true;
        m_ticker.Subscribe(this);
        m_subscribed = true;
    } else {
        Disconnect();
    }
}

void clsJ1939Core::Disconnect()
{
    if (!m_connected && !m_thread.joinable()) {
        m_lastError = errNotConnected;
        m_lastError = errOK;
        m_engine->Disconnect();
        return;
    }
    if (m_addressing->Status() == tcsClaimed)
        m_addressing->LoseOrRelease(true);
    else
        m_lastError = errAddrNotClaimed;
    if (m_addressing->Status() == tcsClaiming)
        m_addressing->StopClaimThread();
    Stop();
    m_engine->Disconnect();
    m_lastError = errOK;
}

void clsJ1939Core::Stop()
{
    const bool was = m_connected;
    try {
        if (m_subscribed) {
            m_ticker.Unsubscribe(this); // waits for a running tick
            m_subscribed = false;
        }
        if (m_thread.joinable()) {
            m_engine->SetReceiving(false);
            m_stopEvent.set();
            m_thread.join();
        }
        m_receiving = false;
        m_connected = false;
        m_lastError = errOK;
    } catch (...) {
        m_connected = false;
        m_lastError = errUnknownError;
    }
    if (was)
        NotifyPropertyChanged(propConnected);
}

// ------------------------------------------------------------ protocol

void clsJ1939Core::ProtocolThread()
{
    pthread_setname_np(pthread_self(), "J1939 protocol");
    for (;;) {
        // Both events wake it: no need to look in between.
        const int w = clsJ1939Event::waitAny({&m_engine->GetQueuedEvent(), &m_stopEvent}, -1);
        if (w == 1)
            return;
        if (w != 0)
            continue;
        Driver::TMultiReadEntry record;
        while (!m_stopEvent.isSet() && m_engine->ReadMessage(record, false, 0) == 1)
            Dispatch(record);
    }
}

bool clsJ1939Core::Accepts(const clsJ1939RcvMsg &f, bool dataTransfer) const
{
    const TClaimedStatus s = m_addressing->Status();
    if (m_monitoring || s == tcsNotClaim)
        return true;
    const uint8_t dest = f.m_ps;
    const bool mine = s == tcsClaimed && dest == m_addressing->ClaimedAddress();
    if (dataTransfer)
        return dest == 255 || mine;
    return (f.Length() > 0 && f.Data()[0] == 32) || mine;
}

void clsJ1939Core::Dispatch(const Driver::TMultiReadEntry &record)
{
    // Only extended frames are J1939: standard data and remote frames go.
    if (!(record.msg.bMsgType & Driver::Type2Extended))
        return;
    clsJ1939RcvMsg &f = m_scratch;
    J1939RecordToMessage(record, f);
    int queued = -1; // the queue's count once the frame is in it; -1 not delivered yet
    if (!f.m_echo && f.m_ps != 254) {
        const uint32_t pgn = f.GetPGN();
        if (pgn == kPgnRequest || pgn == kPgnClaimed || pgn == kPgnCommanded) {
            m_addressing->OnFrame(f);
        } else if (pgn == kPgnTPDT) {
            if (Accepts(f, true)) {
                // The tick hands an assembled message over once the packet
                // that completed it was handled: that packet goes into the
                // queue within the same hold of the lock, so the queue keeps
                // the order of arrival.
                clsCritical guard(m_lock);
                OnDataTransfer(f);
                queued = Deliver(f);
            }
        } else if (pgn == kPgnTPCM && f.Length() >= 8) {
            if (Accepts(f, false)) {
                switch (f.Data()[0]) {
                case 16:
                case 32: OnConnectionRequest(f); break;
                case 17:
                case 19: OnWriteSessionFrame(f); break;
                case 255: OnAbort(f); break;
                default: break;
                }
            }
        }
    }
    if (queued < 0)
        queued = Deliver(f);
    if (queued > 0)
        Announce(queued);
}

int clsJ1939Core::Deliver(const clsJ1939RcvMsg &f)
{
    if (!m_receiving)
        return 0;
    clsJ1939RcvMsg *m = NewMessage();
    m->CopyFrom(f);
    return Append(m);
}

void clsJ1939Core::OnConnectionRequest(const clsJ1939RcvMsg &f)
{
    const uint8_t s = f.m_sa, d = f.m_ps;
    const uint32_t pgn = uint32_t(f.Data()[5]) | uint32_t(f.Data()[6]) << 8 | uint32_t(f.Data()[7] & 3) << 16;
    uint16_t beginId = 0;
    bool begin = false;
    {
        clsCritical guard(m_lock);
        for (auto &rs : m_readSessions) {
            if (!rs->Matches(s, d))
                continue;
            if (rs->m_pgn == pgn) {
                if (rs->OnConnectionManagement(f)) {
                    begin = true;
                    beginId = rs->Id();
                }
            } else if (f.Data()[0] == 16) {
                const bool answer = !m_monitoring || (m_addressing->Status() == tcsClaimed && d == m_addressing->ClaimedAddress());
                if (answer && m_engine->IsConnected()) {
                    Driver::TCANMsg m {};
                    m.dwID = 0x1CEC0000u | uint32_t(s) << 8 | d;
                    m.bMsgType = Driver::Type2Extended;
                    m.bDLC = 8;
                    const uint8_t data[8] = {0xFF, 0x01, 0xFF, 0xFF, 0xFF, uint8_t(pgn), uint8_t(pgn >> 8), uint8_t(pgn >> 16)};
                    std::memcpy(m.data, data, 8);
                    m_engine->WriteNow(m, false, 0);
                }
            }
            goto done;
        }
        {
            const bool monitoringOnly = !(m_addressing->Status() == tcsClaimed && m_addressing->ClaimedAddress() == d);
            std::unique_ptr<clsJ1939ReadSession> rs;
            if (m_readPool.empty()) {
                rs = std::make_unique<clsJ1939ReadSession>(*m_engine, m_packsRead, m_reCts, monitoringOnly);
            } else {
                rs = std::move(m_readPool.back());
                m_readPool.pop_back();
                rs->Reuse(m_packsRead, m_reCts, monitoringOnly);
            }
            rs->OnConnectionManagement(f);
            begin = true;
            beginId = uint16_t(s << 8 | d);
            m_readSessions.push_back(std::move(rs));
            m_ticker.Wake();
        }
    done:;
    }
    if (begin) {
        Driver::TCANTimestamp t {f.m_millis, uint16_t(f.m_overflowMicros), uint16_t(f.m_overflowMicros >> 16)};
        SessionEvent(m_notify.readSessionBegin, beginId, t);
    }
}

void clsJ1939Core::OnWriteSessionFrame(const clsJ1939RcvMsg &f)
{
    const uint32_t pgn = uint32_t(f.Data()[5]) | uint32_t(f.Data()[6]) << 8 | uint32_t(f.Data()[7] & 3) << 16;
    bool eoma = false;
    {
        clsCritical guard(m_lock);
        for (auto &ws : m_writeSessions) {
            if (ws->m_bam || !ws->IsRunning() || ws->m_originator != f.m_ps || ws->m_responder != f.m_sa
                || ws->m_pgn != pgn)
                continue;
            if (f.Data()[0] == 17)
                ws->OnCTS(f);
            else {
                ws->OnEoMA(f);
                eoma = true;
            }
            break;
        }
    }
    if (eoma)
        CheckWriteSessions();
}

void clsJ1939Core::OnAbort(const clsJ1939RcvMsg &f)
{
    {
        clsCritical guard(m_lock);
        bool found = false;
        for (auto &ws : m_writeSessions)
            if (ws->m_started && !ws->m_bam && ws->IsRunning() && ws->m_originator == f.m_ps && ws->m_responder == f.m_sa) {
                m_engine->GetSystemTime(&ws->m_lastTime);
                ws->m_aborted = true;
                found = true;
                break;
            }
        if (!found)
            for (auto &rs : m_readSessions)
                if (rs->m_started && !rs->m_bam && rs->Matches(f.m_sa, f.m_ps)) {
                    rs->Abort(0);
                    break;
                }
    }
    m_lastError = errOK;
}

void clsJ1939Core::OnDataTransfer(const clsJ1939RcvMsg &f)
{
    clsCritical guard(m_lock);
    for (auto &rs : m_readSessions)
        if (rs->Matches(f.m_sa, f.m_ps)) {
            rs->OnDataTransfer(f);
            return;
        }
}

// --------------------------------------------------------------- ticks

bool clsJ1939Core::OnTick()
{
    CheckReadSessions();
    CheckWriteSessions();
    clsCritical guard(m_lock);
    return !m_readSessions.empty() || !m_writeSessions.empty();
}

void clsJ1939Core::CheckReadSessions()
{
    TSessionEvent events[32];
    int pending = 0;
    {
        clsCritical guard(m_lock);
        if (m_readSessions.empty())
            return;
        const int64_t now = m_clock.nowUs();
        for (auto it = m_readSessions.begin(); it != m_readSessions.end();) {
            clsJ1939ReadSession &rs = **it;
            rs.Tick(now);
            if (rs.m_finished && !rs.m_closed) {
                if (m_reassemble) {
                    clsJ1939RcvMsg *m = NewMessage();
                    if (rs.Reassemble(*m))
                        Enqueue(m);
                    else
                        FreeMessage(m);
                }
            } else if (rs.m_closed) {
                if (pending < 32)
                    events[pending++] = TSessionEvent {1, rs.Id(), rs.m_lastTime};
            } else {
                ++it;
                continue;
            }
            m_readPool.push_back(std::move(*it));
            it = m_readSessions.erase(it);
        }
    }
    for (int i = 0; i < pending; ++i)
        SessionEvent(m_notify.sessionAbort, events[i].id, events[i].time);
}

void clsJ1939Core::CheckWriteSessions()
{
    TSessionEvent events[32];
    int pending = 0;
    {
        clsCritical guard(m_lock);
        if (m_writeSessions.empty())
            return;
        const int64_t now = m_clock.nowUs();
        for (auto it = m_writeSessions.begin(); it != m_writeSessions.end();) {
            clsJ1939WriteSession &ws = **it;
            ws.Tick(now);
            if (ws.m_aborted) {
                ws.m_abortedEvent.set();
                if (pending < 32)
                    events[pending++] = TSessionEvent {1, ws.Id(), ws.m_lastTime};
            } else if (ws.m_finished) {
                if (m_engine->GetIncludeEchoes()) {
                    clsJ1939RcvMsg *m = NewMessage();
                    if (J1939ReassembleMessage(ws.Frames(), *m, ws.m_totalSize)) {
                        m->SetPGN(ws.m_pgn);
                        m->m_responder = ws.m_responder;
                        m->m_originator = ws.m_originator;
                        m->m_echo = 1;
                        m->m_msgType = 2;
                        m->m_millis = ws.m_lastTime.millis;
                        m->m_overflowMicros = uint32_t(ws.m_lastTime.millis_overflow) | uint32_t(ws.m_lastTime.micros) << 16;
                        Enqueue(m);
                    } else {
                        FreeMessage(m);
                    }
                }
                ws.m_completedEvent.set();
                if (pending < 32)
                    events[pending++] = TSessionEvent {0, ws.Id(), ws.m_lastTime};
            } else {
                ++it;
                continue;
            }
            m_writePool.push_back(std::move(*it));
            it = m_writeSessions.erase(it);
        }
    }
    for (int i = 0; i < pending; ++i)
        SessionEvent(events[i].kind == 0 ? m_notify.writeSessionEnd : m_notify.sessionAbort, events[i].id,
                     events[i].time);
}

// ------------------------------------------------------------ sessions

std::shared_ptr<clsJ1939WriteSession> clsJ1939Core::CreateWriteSession(const clsJ1939Msg &m)
{
    for (auto &ws : m_writeSessions) {
        if (!ws->IsRunning())
            continue;
        if (m.m_responder == 255 ? (ws->m_bam && ws->m_originator == m.m_sa)
                                 : (ws->m_originator == m.m_sa && ws->m_responder == m.m_responder))
            return nullptr;
    }
    std::shared_ptr<clsJ1939WriteSession> ws;
    // A pooled session that a writer still waits on stays out of use.
    for (auto it = m_writePool.begin(); it != m_writePool.end(); ++it)
        if (it->use_count() == 1) {
            ws = std::move(*it);
            m_writePool.erase(it);
            ws->Reuse(m_retries, m_packsWrite, m_interpacketMs);
            break;
        }
    if (!ws)
        ws = std::make_shared<clsJ1939WriteSession>(*m_engine, m_retries, m_packsWrite, m_interpacketMs);
    m_writeSessions.push_back(ws);
    m_ticker.Wake();
    return ws->Start(m) ? ws : nullptr;
}

bool clsJ1939Core::CloseAllSessions(bool silent)
{
    clsCritical guard(m_lock);
    for (auto &rs : m_readSessions)
        if (!rs->m_closed)
            rs->Abort(silent ? 0 : 2);
    for (auto &ws : m_writeSessions)
        if (ws->IsRunning()) {
            if (silent || ws->m_bam || !m_engine->IsConnected()) {
                m_engine->GetSystemTime(&ws->m_lastTime);
                ws->m_aborted = true;
            } else {
                ws->Abort(2);
                ws->m_aborted = true;
            }
        }
    return true;
}

bool clsJ1939Core::CancelAllSessions()
{
    if (!m_connected) {
        m_lastError = errNotConnected;
        return false;
    }
    return CloseAllSessions(true);
}

void clsJ1939Core::DestroySessions()
{
    for (auto &rs : m_readSessions)
        if (rs->m_started && !rs->m_closed)
            rs->Abort(2);
    for (auto &ws : m_writeSessions)
        if (ws->m_started && ws->IsRunning())
            ws->Abort(2);
    m_readSessions.clear();
    m_writeSessions.clear();
}

int clsJ1939Core::GetProgress(uint16_t id)
{
    clsCritical guard(m_lock);
    for (auto &ws : m_writeSessions)
        if (ws->Id() == id)
            return ws->Progress();
    for (auto &rs : m_readSessions)
        if (rs->Id() == id)
            return rs->Progress();
    return 255;
}

// ------------------------------------------------------- receive queue

clsJ1939RcvMsg *clsJ1939Core::NewMessage()
{
    clsCritical guard(m_lock);
    if (m_pool.empty())
        GrowPool(m_poolSize);
    clsJ1939RcvMsg *m = m_pool.back();
    m_pool.pop_back();
    return m;
}

void clsJ1939Core::GrowPool(size_t count)
{
    // One array per block, each block as large as all before it: a backlog
    // that a reader has not fetched yet costs a handful of allocations,
    // not one per message.
    m_poolStore.push_back(std::make_unique<clsJ1939RcvMsg[]>(count));
    clsJ1939RcvMsg *block = m_poolStore.back().get();
    m_poolSize += count;
    m_pool.reserve(m_poolSize); // giving back never allocates
    for (size_t i = 0; i < count; ++i)
        m_pool.push_back(block + i);
}

void clsJ1939Core::FreeMessage(clsJ1939RcvMsg *m)
{
    clsCritical guard(m_lock);
    m_pool.push_back(m);
}

void clsJ1939Core::Enqueue(clsJ1939RcvMsg *m)
{
    if (const int count = Append(m))
        Announce(count);
}

int clsJ1939Core::Append(clsJ1939RcvMsg *m)
{
    int count;
    {
        clsCritical guard(m_lock);
        if (!m_receiving || !m_filters->Passes(*m)) {
            FreeMessage(m);
            return 0;
        }
        if (m_qTail - m_qHead == m_queue.size()) {
            std::vector<clsJ1939RcvMsg *> bigger(m_queue.size() * 2);
            for (size_t i = m_qHead; i < m_qTail; ++i)
                bigger[i - m_qHead] = m_queue[i % m_queue.size()];
            m_qTail -= m_qHead;
            m_qHead = 0;
            m_queue.swap(bigger);
        }
        m_queue[m_qTail % m_queue.size()] = m;
        ++m_qTail;
        count = m_count.fetch_add(1) + 1;
    }
    return count;
}

void clsJ1939Core::Announce(int count)
{
    m_rcvEvent.set();
    if (m_notifyReceived && m_notify.messageReceived)
        m_notify.messageReceived(count % 65536);
    if (m_userEvent)
        m_userEvent->set();
}

void clsJ1939Core::ClearReceiveQueue()
{
    clsCritical guard(m_lock);
    while (m_qHead != m_qTail) {
        m_pool.push_back(m_queue[m_qHead % m_queue.size()]);
        ++m_qHead;
    }
    m_qHead = m_qTail = 0;
    m_count = 0;
}

int clsJ1939Core::Read(clsJ1939RcvMsg &msg, bool wait, int timeoutMs)
{
    for (;;) {
        if (m_count.load() > 0) {
            clsCritical guard(m_lock);
            if (m_qHead != m_qTail) {
                clsJ1939RcvMsg *m = m_queue[m_qHead % m_queue.size()];
                ++m_qHead;
                --m_count;
                msg.CopyFrom(*m);
                m_pool.push_back(m);
                m_lastError = errOK;
                return 1;
            }
        }
        if (!wait) {
            m_lastError = errQueueEmpty;
            return 0;
        }
        m_rcvEvent.reset();
        m_engine->GetBusOffReadEvent().reset();
        if (m_count.load() > 0)
            continue;
        switch (clsJ1939Event::waitAny({&m_rcvEvent, &m_engine->GetBusOffReadEvent(), &m_stopEvent}, timeoutMs, m_clock)) {
        case 0: timeoutMs = -1; continue;
        case 1: m_lastError = errBusOff; return -2;
        case 2: m_lastError = errAborted; return -3;
        default: m_lastError = errWaitTimedOut; return -1;
        }
    }
}

// --------------------------------------------------------------- write

bool clsJ1939Core::Write(const clsJ1939Msg *m, const Driver::TCANTimestamp *time, bool wait, int timeoutMs)
{
    if (!m) {
        m_lastError = errWrongParamValue;
        return false;
    }
    if (!m_engine->IsConnected()) {
        m_lastError = errNotConnected;
        return false;
    }
    if (m->Length() > 8) {
        std::shared_ptr<clsJ1939WriteSession> ws;
        {
            clsCritical guard(m_lock);
            if (m->m_responder != 255) {
                if (m_addressing->Status() != tcsClaimed) {
                    m_lastError = errAddrNotClaimed;
                    return false;
                }
                if (m->m_sa != m_addressing->ClaimedAddress()) {
                    m_lastError = errWrongParamValue;
                    return false;
                }
            } else if (m->m_sa >= 254) {
                m_lastError = errWrongParamValue;
                return false;
            }
            ws = CreateWriteSession(*m);
            if (!ws) {
                m_lastError = m_engine->GetLastCANError() ? errCANObject : errAlreadySending;
                return false;
            }
            if (!wait) {
                m_lastError = errOK;
                return true;
            }
            m_engine->GetBusOffWriteEvent().reset();
        }
        switch (clsJ1939Event::waitAny({&ws->m_completedEvent, &ws->m_abortedEvent, &m_engine->GetBusOffWriteEvent(),
                                        &m_stopEvent},
                                       timeoutMs, m_clock)) {
        case 0: m_lastError = errOK; return true;
        case 1: m_lastError = errSessionAborted; return false;
        case 2: {
            clsCritical guard(m_lock);
            for (auto &s : m_writeSessions)
                if (s == ws)
                    s->Abort(0);
            m_lastError = errBusOff;
            return false;
        }
        case 3: m_lastError = errTimeout; return false;
        default: m_lastError = errWaitTimedOut; return false;
        }
    }
    TFrameQueue frames;
    frames.reserve(1);
    J1939SegmentMessage(*m, frames);
    if (m_engine->Write(frames.front(), time, wait, timeoutMs)) {
        m_lastError = errOK;
        return true;
    }
    if (wait)
        m_lastError = m_engine->GetLastCANError() == 7168 ? errTimeout : errWaitTimedOut;
    else
        m_lastError = errCANObject;
    return false;
}

// ------------------------------------------------------------ settings

bool clsJ1939Core::ClaimAddress(bool wait, int timeoutMs)
{
    const uint8_t preferred = m_addressing->PreferredAddress();
    if (!m_connected) {
        m_lastError = errNotConnected;
        return false;
    }
    if (preferred >= 254) {
        m_lastError = errWrongParamValue;
        return false;
    }
    if (m_addressing->Status() == tcsNotClaim) {
        m_lastError = errAddrClaimFailed;
        NotifyClaiming(tcsNotClaim);
        return false;
    }
    const bool ok = m_addressing->Claim(wait, timeoutMs);
    m_lastError = ok ? errOK : errAddrClaimFailed;
    return ok;
}

bool clsJ1939Core::ReleaseAddress()
{
    if (!m_connected) {
        m_lastError = errNotConnected;
        return false;
    }
    if (m_addressing->Status() != tcsClaimed) {
        m_lastError = errAddrNotClaimed;
        return false;
    }
    m_addressing->LoseOrRelease(true);
    return m_engine->IsConnected();
}

bool clsJ1939Core::ResetNode(bool clearFilters)
{
    if (clearFilters && !m_filters->Clear())
        return false;
    ClearReceiveQueue();
    if (!m_engine->ResetHardware()) {
        m_lastError = errCANObject;
        return false;
    }
    return true;
}

bool clsJ1939Core::SoftResetNode(bool clearFilters)
{
    if (clearFilters && !m_filters->Clear())
        return false;
    ClearReceiveQueue();
    return true;
}

bool clsJ1939Core::SetReceiving(bool on)
{
    if (!m_connected) {
        m_lastError = errNotConnected;
        return false;
    }
    if (on != m_receiving) {
        m_receiving = on;
        ClearReceiveQueue();
    }
    return true;
}

bool clsJ1939Core::SetDevice(uint32_t device)
{
    if (device == m_engine->GetDevice())
        return true;
    if (m_connected) {
        m_lastError = errAlreadyConnected;
        return false;
    }
    if (device < 1 || device > 9) {
        m_lastError = errWrongParamValue;
        return false;
    }
    if (!m_engine->SetDevice(device)) {
        m_lastError = errCANObject;
        return false;
    }
    return true;
}

bool clsJ1939Core::SetNetName(const QString &name)
{
    if (name == m_engine->GetNetName())
        return true;
    if (!m_engine->SetNetName(name)) {
        m_lastError = errAlreadyConnected;
        return false;
    }
    return true;
}

bool clsJ1939Core::SetClientName(const QString &name)
{
    if (name == m_engine->GetClientName())
        return true;
    if (!m_engine->SetClientName(name)) {
        m_lastError = errAlreadyConnected;
        return false;
    }
    return true;
}

void clsJ1939Core::SetIncludeEchoes(bool on)
{
    if (on == m_engine->GetIncludeEchoes())
        return;
    m_engine->SetIncludeEchoes(on);
    ClearReceiveQueue();
}

bool clsJ1939Core::SetPacksCountOnReadSessions(uint8_t n)
{
    if (!n)
        return false;
    m_packsRead = n;
    return true;
}

bool clsJ1939Core::SetPacksCountOnWriteSessions(uint8_t n)
{
    if (!n)
        return false;
    m_packsWrite = n;
    return true;
}

void clsJ1939Core::SetRcvEventHandle(uint32_t handle)
{
    m_userEventHandle = 0;
    m_userEvent = handle ? platform::HandleTable::event(handle) : nullptr;
}

bool clsJ1939Core::SetPreferredAddress(uint8_t address)
{
    if (address >= 254) {
        m_lastError = errWrongParamValue;
        return false;
    }
    if (!m_addressing->SetPreferredAddress(address)) {
        m_lastError = errAddressBeingClaimed;
        return false;
    }
    return true;
}

void clsJ1939Core::SetName(uint64_t name)
{
    if (name == m_addressing->Name())
        return;
    m_addressing->SetName(name);
    NotifyPropertyChanged(propAddressName);
}
