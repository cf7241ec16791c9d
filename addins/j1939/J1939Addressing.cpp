#include "addins/j1939/J1939Addressing.h"

#include "addins/j1939/CANEngine.h"
#include "addins/j1939/J1939Core.h"

#include <cstdlib>
#include <ctime>

namespace {
// The addressing object whose claim thread this is: a stop from the claim
// thread itself must not wait for its own end.
thread_local const clsJ1939Addressing *t_claimOwner = nullptr;
} // namespace

clsJ1939Addressing::clsJ1939Addressing(clsJ1939Core &core, clsCANEngine &engine) : m_core(core), m_engine(engine)
{
    m_random = [] {
        std::srand(unsigned(std::time(nullptr)));
        return std::rand() & 0x7FFF;
    };
}

clsJ1939Addressing::~clsJ1939Addressing()
{
    StopClaimThread();
    ReapClaimThread();
}

void clsJ1939Addressing::ReapClaimThread()
{
    std::thread old;
    {
        std::lock_guard<std::mutex> serial(m_claimStart);
        old = std::move(m_claimThread);
    }
    if (!old.joinable())
        return;
    // Joined outside the lock: the ending thread's last notification may
    // reach a sink that claims again. A claim from that notification cannot
    // wait for its own thread, which ends on its own after its last step.
    if (t_claimOwner == this)
        old.detach();
    else
        old.join();
}

TClaimedStatus clsJ1939Addressing::Status() const
{
    clsCritical guard(m_engine.GetLock());
    return m_status;
}

uint8_t clsJ1939Addressing::ClaimedAddress() const
{
    clsCritical guard(m_engine.GetLock());
    return m_claimed;
}

uint8_t clsJ1939Addressing::PreferredAddress() const
{
    clsCritical guard(m_engine.GetLock());
    return m_preferred;
}

uint64_t clsJ1939Addressing::Name() const
{
    clsCritical guard(m_engine.GetLock());
    return m_name;
}

void clsJ1939Addressing::SetName(uint64_t name)
{
    clsCritical guard(m_engine.GetLock());
    m_name = name;
}

bool clsJ1939Addressing::SetPreferredAddress(uint8_t address)
{
    clsCritical guard(m_engine.GetLock());
    if (address >= 254 || m_status == tcsClaiming)
        return false;
    m_preferred = address;
    return true;
}

void clsJ1939Addressing::SetClaimStatus(TClaimedStatus status, bool notify)
{
    TClaimedStatus old;
    {
        clsCritical guard(m_engine.GetLock());
        old = m_status;
        m_status = status;
    }
    if (old == status)
        return;
    if (notify)
        m_core.NotifyClaiming(status);
    m_core.NotifyPropertyChanged(propClaimStatus);
}

bool clsJ1939Addressing::WriteFrame(uint32_t id, const uint8_t *data, uint8_t dlc)
{
    Driver::TCANMsg m {};
    m.dwID = id;
    m.bMsgType = Driver::Type2Extended;
    m.bDLC = dlc;
    std::memcpy(m.data, data, dlc);
    return m_engine.WriteNow(m, false, 0);
}

bool clsJ1939Addressing::StatusOkAfterSend()
{
    if (m_engine.GetHardwareHandle() == 0)
        return true;
    platform::Clock::system().sleepFor(1000); // the controller's settling: real time
    return m_engine.GetStatus() == 0;
}

bool clsJ1939Addressing::SendRequest()
{
    const uint8_t data[3] = {0x00, 0xEE, 0x00};
    return m_engine.IsConnected() && WriteFrame(0x18EA00FEu | uint32_t(PreferredAddress()) << 8, data, 3);
}

bool clsJ1939Addressing::SendAddressClaimed()
{
    if (!m_engine.IsConnected())
        return false;
    uint8_t address;
    uint64_t name;
    {
        clsCritical guard(m_engine.GetLock());
        address = m_status == tcsClaiming ? m_preferred : m_claimed;
        name = m_name;
    }
    uint8_t data[8];
    for (int i = 0; i < 8; ++i)
        data[i] = uint8_t(name >> (8 * i));
    if (!WriteFrame(0x18EEFF00u | address, data, 8))
        return false;
    return StatusOkAfterSend();
}

bool clsJ1939Addressing::SendCannotClaim(int delayMs)
{
    if (!m_engine.IsConnected())
        return false;
    const uint64_t name = Name();
    Driver::TCANMsg m {};
    m.dwID = 0x18EEFFFEu;
    m.bMsgType = Driver::Type2Extended;
    m.bDLC = 8;
    for (int i = 0; i < 8; ++i)
        m.data[i] = uint8_t(name >> (8 * i));
    return m_engine.WriteDelayed(m, uint16_t(delayMs), false, 0);
}

bool clsJ1939Addressing::Claim(bool wait, int timeoutMs)
{
    uint8_t preferred;
    uint64_t name;
    {
        clsCritical guard(m_engine.GetLock());
        preferred = m_preferred;
        name = m_name;
    }
    if (!m_engine.IsConnected())
        return false;
    // The stop waits outside the lock: the claim thread's notifications may
    // reach a sink that claims again.
    if (Status() == tcsClaiming)
        StopClaimThread();
    ReapClaimThread();
    if (!(name & ArbitraryCapable) && (preferred < 128 || preferred >= 248)) {
        SetClaimStatus(tcsClaiming, true);
        if (SendAddressClaimed()) {
            {
                clsCritical guard(m_engine.GetLock());
                m_claimed = preferred;
            }
            SetClaimStatus(tcsClaimed, true);
            return true;
        }
        SetClaimStatus(tcsCannotClaim, true);
        return false;
    }
    if (!StartClaim()) {
        SetClaimStatus(tcsCannotClaim, true);
        return false;
    }
    if (!wait)
        return true;
    // The claim runs on the protocol clock; the caller's limit is real time.
    clsJ1939Event::waitAny({&m_claimDone}, timeoutMs);
    return Status() == tcsClaimed;
}

bool clsJ1939Addressing::StartClaim()
{
    {
        std::lock_guard<std::mutex> serial(m_claimStart);
        // Another claim (the caller's or the protocol thread's) started in
        // the meantime: this one waits for its outcome.
        if (m_claimThread.joinable())
            return true;
        m_contention.reset();
        m_claimDone.reset();
        {
            clsCritical guard(m_engine.GetLock());
            m_status = tcsClaiming; // set before the thread runs, so a stop finds it
            m_claimRunning = true;
        }
        try {
            m_claimThread = std::thread([this] { ClaimThread(); });
        } catch (...) {
            clsCritical guard(m_engine.GetLock());
            m_claimRunning = false;
            m_claimDone.set();
            return false;
        }
    }
    // The thread first waits out the claim time, so the notifications that
    // a sink may answer by claiming again run after it started, unlocked.
    m_core.NotifyClaiming(tcsClaiming);
    m_core.NotifyPropertyChanged(propClaimStatus);
    if (!m_engine.IsConnected() || !SendRequest() || !StatusOkAfterSend()) {
        StopClaimThread();
        return false;
    }
    return true;
}

void clsJ1939Addressing::ClaimThread()
{
    t_claimOwner = this;
    platform::Clock &clock = m_engine.GetClock();
    bool ok = clsJ1939Event::waitAny({&m_contention}, ClaimWaitMs, clock) == -1;
    if (ok)
        ok = SendAddressClaimed();
    const uint8_t preferred = PreferredAddress();
    if (ok && preferred >= 129 && preferred <= 246)
        ok = clsJ1939Event::waitAny({&m_contention}, ExtraWaitMs, clock) == -1;
    if (ok) {
        {
            // A contention that came after the last wait still ends the claim.
            clsCritical guard(m_engine.GetLock());
            // The status changes in the same hold as the running flag: a
            // contention that comes now finds the node claimed (and takes
            // the address back) rather than a claim that is neither running
            // nor ended.
            ok = !m_contention.isSet();
            if (ok) {
                m_claimed = m_preferred;
                m_claimRunning = false;
                m_status = tcsClaimed;
            }
        }
        if (ok) {
            m_core.NotifyClaiming(tcsClaimed);
            m_core.NotifyPropertyChanged(propClaimStatus);
            m_claimDone.set();
            return;
        }
    }
    {
        clsCritical guard(m_engine.GetLock());
        m_claimRunning = false;
    }
    LoseOrRelease(false);
    m_claimDone.set();
}

void clsJ1939Addressing::StopClaimThread()
{
    bool running;
    {
        clsCritical guard(m_engine.GetLock());
        running = m_status == tcsClaiming && m_claimRunning;
    }
    if (!running)
        return;
    {
        clsCritical guard(m_engine.GetLock());
        m_contention.set();
    }
    // Several threads may wait for the end (the claiming caller, the
    // protocol thread): they wait for the event, only Claim joins.
    if (t_claimOwner != this)
        clsJ1939Event::waitAny({&m_claimDone}, -1);
}

void clsJ1939Addressing::LoseOrRelease(bool release)
{
    uint8_t old;
    bool wasClaimed;
    uint64_t name;
    {
        clsCritical guard(m_engine.GetLock());
        old = m_claimed;
        wasClaimed = m_status == tcsClaimed;
        m_claimed = NullAddress;
        name = m_name;
    }
    if (!release && !(name & ArbitraryCapable))
        SendCannotClaim(CannotClaimDelay(m_random() & 0x7FFF));
    if (wasClaimed) {
        m_core.NotifyAddressLost(old);
        m_core.CloseAllSessions(true);
    }
    SetClaimStatus(release ? tcsReleased : tcsCannotClaim, true);
}

void clsJ1939Addressing::SetUseAddressing(bool on)
{
    const TClaimedStatus s = Status();
    if ((s != tcsNotClaim) == on)
        return;
    if (!on) {
        if (s == tcsClaiming)
            StopClaimThread();
        else if (s == tcsClaimed)
            LoseOrRelease(true);
        SetClaimStatus(tcsNotClaim, false);
    } else {
        SetClaimStatus(tcsNone, false);
    }
}

void clsJ1939Addressing::OnFrame(const clsJ1939RcvMsg &f)
{
    TClaimedStatus s;
    uint8_t claimed, preferred;
    uint64_t name;
    {
        clsCritical guard(m_engine.GetLock());
        s = m_status;
        claimed = m_claimed;
        preferred = m_preferred;
        name = m_name;
    }
    if (s == tcsNotClaim)
        return;
    const uint32_t pgn = f.GetPGN();
    if (pgn == kPgnRequest) {
        const uint8_t dest = f.m_ps;
        bool counts = dest == 255;
        if (!counts) {
            if (s == tcsClaiming)
                counts = true;
            else if (s == tcsClaimed)
                counts = dest == claimed && dest == preferred;
            else
                counts = dest == preferred;
        }
        if (!counts || f.Length() <= 2)
            return;
        const uint8_t *d = f.Data();
        if (d[0] != 0x00 || d[1] != 0xEE || d[2] != 0x00)
            return;
        switch (s) {
        case tcsNone:
        case tcsReleased: Claim(false, 0); break;
        case tcsClaimed: SendAddressClaimed(); break;
        case tcsCannotClaim: SendCannotClaim(0); break;
        default: break;
        }
        return;
    }
    if (pgn == kPgnClaimed) {
        const uint8_t source = f.m_sa;
        const bool contention = (s == tcsClaimed && source == claimed) || (s == tcsClaiming && source == preferred);
        if (!contention || f.Length() < 8)
            return;
        uint64_t other = 0;
        for (int i = 0; i < 8; ++i)
            other |= uint64_t(f.Data()[i]) << (8 * i);
        other &= ~(uint64_t(1) << 48);
        if (name >= other) {
            if (s == tcsClaiming)
                StopClaimThread();
            // The claim may have ended just before the stop reached it.
            if (Status() == tcsClaimed)
                LoseOrRelease(false);
        } else if (s == tcsClaimed) {
            SendAddressClaimed();
        }
        return;
    }
    (void)kPgnCommanded; // Commanded Address: no effect
}
