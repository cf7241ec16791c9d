#pragma once

// Address claiming of one node: claims a source address for the node's
// NAME, answers requests for address claims, defends the address against
// other claimants (the smaller NAME wins, an equal one loses), gives it up on
// a lost contention or on release, and reports each change of its status to
// its core. A claim with a waiting period runs on a claim thread of its own;
// its waits run on the core's clock.

#include "addins/j1939/J1939Event.h"
#include "addins/j1939/J1939Msg.h"
#include "addins/j1939/J1939Types.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class clsCANEngine;
class clsJ1939Core;

class clsJ1939Addressing {
public:
    static constexpr uint8_t NullAddress = 254;
    static constexpr uint64_t ArbitraryCapable = uint64_t(1) << 63;
    static constexpr int ClaimWaitMs = 1250;
    static constexpr int ExtraWaitMs = 250;

    clsJ1939Addressing(clsJ1939Core &core, clsCANEngine &engine);
    ~clsJ1939Addressing();

    bool Claim(bool wait, int timeoutMs);
    void LoseOrRelease(bool release);
    void SetUseAddressing(bool on);
    bool SetPreferredAddress(uint8_t address);
    void SetName(uint64_t name);
    TClaimedStatus Status() const;
    uint8_t ClaimedAddress() const;
    uint8_t PreferredAddress() const;
    uint64_t Name() const;
    void OnFrame(const clsJ1939RcvMsg &frame);
    void StopClaimThread();
    void SetClaimStatus(TClaimedStatus status, bool notify);

    // The random source of the Cannot Claim delay: 0 to 32767 as rand().
    void SetRandom(std::function<int()> random) { m_random = std::move(random); }
    // 0 to 153 ms from a draw of 0 to 32767.
    static int CannotClaimDelay(int draw) { return int(double(draw) * 256.0 / 32768.0 * 0.6); }

private:
    bool StartClaim();
    void ReapClaimThread();
    void ClaimThread();
    bool SendAddressClaimed();
    bool SendCannotClaim(int delayMs);
    bool SendRequest();
    bool StatusOkAfterSend();
    bool WriteFrame(uint32_t id, const uint8_t *data, uint8_t dlc);

    clsJ1939Core &m_core;
    clsCANEngine &m_engine;
    TClaimedStatus m_status = tcsNone;
    uint8_t m_claimed = NullAddress;
    uint8_t m_preferred = 248;
    uint64_t m_name = ArbitraryCapable;
    std::thread m_claimThread;
    // Guards m_claimThread: the caller and the protocol thread (answering a
    // request) both claim, start and reap the claim thread.
    std::mutex m_claimStart;
    bool m_claimRunning = false;
    clsJ1939Event m_contention {false};
    clsJ1939Event m_claimDone {true}; // set when the claim thread has ended its work
    std::function<int()> m_random;
};
