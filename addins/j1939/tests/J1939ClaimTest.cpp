// Address claiming between nodes on one net, on a ManualClock.

#include "J1939NetTest.h"

#include "mivoapi/MivoApi.h"

#include <algorithm>
#include <cstring>

#include <future>

namespace {
constexpr uint64_t kArbitrary = uint64_t(1) << 63;
std::vector<uint8_t> nameBytes(uint64_t name)
{
    std::vector<uint8_t> b(8);
    for (int i = 0; i < 8; ++i)
        b[size_t(i)] = uint8_t(name >> (8 * i));
    return b;
}

// A claim without a time limit ends only as the clock moves on. When a check
// fails and the test returns early, this moves the clock far enough for every
// claim to end, so the claim's future can finish instead of hanging the test.
struct TEndClaims
{
    platform::ManualClock &clock;
    ~TEndClaims() { clock.advanceMs(60000); }
};
} // namespace

using ClaimTest = J1939NetTest;

TEST_F(ClaimTest, DefaultNodeClaimsAfterTheWait)
{
    clsJ1939Core &n = addNode(kArbitrary, 248);
    clearFrames();
    auto claim = std::async(std::launch::async, [&] { return n.ClaimAddress(true, -1); });
    const TEndClaims endClaims{m_clock};
    ASSERT_TRUE(waitForFrames(1));
    EXPECT_EQ(frames()[0], F(0x18EAF8FE, {0x00, 0xEE, 0x00}));
    ASSERT_TRUE(waitForClockWaiters(1));
    advanceMs(1249);
    EXPECT_EQ(frames().size(), 1u) << "not before 1250 ms";
    advanceMs(1);
    ASSERT_TRUE(waitForFrames(2));
    EXPECT_EQ(frames()[1], F(0x18EEFFF8, nameBytes(kArbitrary)));
    ASSERT_EQ(claim.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(claim.get());
    EXPECT_EQ(n.Addressing().Status(), tcsClaimed);
    EXPECT_EQ(n.Addressing().ClaimedAddress(), 248);
}

TEST_F(ClaimTest, AddressesInTheMiddleWaitLonger)
{
    clsJ1939Core &n = addNode(kArbitrary, 200);
    auto claim = std::async(std::launch::async, [&] { return n.ClaimAddress(true, -1); });
    const TEndClaims endClaims{m_clock};
    ASSERT_TRUE(waitForClockWaiters(1));
    advanceMs(1250);
    ASSERT_TRUE(waitFor([&] {
        for (const TFrame &f : m_frames)
            if (f.id == 0x18EEFFC8)
                return true;
        return false;
    }));
    EXPECT_EQ(n.Addressing().Status(), tcsClaiming) << "250 ms more for 129 to 246";
    ASSERT_TRUE(waitForClockWaiters(1));
    advanceMs(250);
    ASSERT_EQ(claim.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(claim.get());
}

TEST_F(ClaimTest, ImmediateClaimWithoutRequest)
{
    clsJ1939Core &n = addNode(0x1234, 100);
    clearFrames();
    EXPECT_TRUE(n.ClaimAddress(true, -1));
    EXPECT_EQ(n.Addressing().Status(), tcsClaimed);
    ASSERT_TRUE(waitForFrames(1));
    EXPECT_EQ(frames()[0], F(0x18EEFF64, nameBytes(0x1234)));
}

TEST_F(ClaimTest, LowerNameWinsAndTheLoserAnnouncesCannotClaim)
{
    clsJ1939Core &low = addNode(0x0000000000001000ull, 128);
    clsJ1939Core &high = addNode(0x0000000000002000ull, 128); // bit 63 clear: announces its loss
    m_draw = 0;
    // Only the low NAME is told to claim. Its request for address claims
    // reaches the other node before that has claimed, so it starts a claim of
    // its own at the same clock time. Telling it to claim as well would end
    // that claim as failed and start another one whenever the request came
    // first: a race between the two callers, not part of the contention.
    auto a = std::async(std::launch::async, [&] { return low.ClaimAddress(true, -1); });
    const TEndClaims endClaims{m_clock};
    ASSERT_TRUE(waitFor([&] { return high.Addressing().Status() == tcsClaiming; })) << "claim on request";
    ASSERT_TRUE(waitForClockWaiters(2));
    advanceMs(1250);
    ASSERT_EQ(a.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(a.get());
    ASSERT_TRUE(waitFor([&] { return high.Addressing().Status() == tcsCannotClaim; }));
    EXPECT_EQ(low.Addressing().Status(), tcsClaimed);
    EXPECT_EQ(high.Addressing().ClaimedAddress(), 254);
    EXPECT_TRUE(waitFor([&] {
        for (const TFrame &f : m_frames)
            if (f == F(0x18EEFFFE, nameBytes(0x2000)))
                return true;
        return false;
    })) << "Cannot Claim Address";
}

TEST_F(ClaimTest, ThreeNodesEachClaimOnTheirOwnTime)
{
    // NAMEs and addresses of this test alone: tests in other processes share the net.
    constexpr uint64_t kLow = 0x71000, kHigh = 0x72000, kMiddle = 0x73000;
    clsJ1939Core &low = addNode(kLow, 247);
    clsJ1939Core &high = addNode(kHigh, 247);
    clsJ1939Core &middle = addNode(kMiddle, 210); // 129 to 246: 250 ms more
    m_draw = 0;
    // The middle node claims first: the others' requests go to 247, which
    // it does not hold. The low NAME's request then starts the high NAME's
    // claim (see LowerNameWinsAndTheLoserAnnouncesCannotClaim).
    auto c = std::async(std::launch::async, [&] { return middle.ClaimAddress(true, -1); });
    const TEndClaims endClaims{m_clock};
    ASSERT_TRUE(waitForClockWaiters(1));
    auto a = std::async(std::launch::async, [&] { return low.ClaimAddress(true, -1); });
    ASSERT_TRUE(waitFor([&] { return high.Addressing().Status() == tcsClaiming; })) << "claim on request";
    ASSERT_TRUE(waitForClockWaiters(3));
    const TFrame lowClaim = F(0x18EEFFF7, nameBytes(kLow)), highClaim = F(0x18EEFFF7, nameBytes(kHigh)),
                 middleClaim = F(0x18EEFFD2, nameBytes(kMiddle));
    auto seen = [&](const TFrame &f) {
        frames();
        return std::find(m_frames.begin(), m_frames.end(), f) != m_frames.end();
    };
    advanceMs(1249);
    EXPECT_FALSE(seen(lowClaim) || seen(highClaim) || seen(middleClaim)) << "no claim before 1250 ms";
    advanceMs(1);
    ASSERT_EQ(a.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(a.get());
    ASSERT_TRUE(waitFor([&] { return high.Addressing().Status() == tcsCannotClaim; }));
    EXPECT_EQ(low.Addressing().ClaimedAddress(), 247);
    // The high NAME's own claim goes out only when its claim time ends
    // before the low NAME's claim reaches it; both happen at 1250 ms, so
    // either order is right and only the two winners' claims are certain.
    ASSERT_TRUE(waitFor([&] { return seen(lowClaim) && seen(middleClaim); })) << "claims at 1250 ms";
    ASSERT_TRUE(waitForClockWaiters(1));
    advanceMs(249);
    EXPECT_EQ(middle.Addressing().Status(), tcsClaiming) << "not before 1500 ms";
    advanceMs(1);
    ASSERT_EQ(c.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(c.get());
    EXPECT_EQ(middle.Addressing().ClaimedAddress(), 210);
    EXPECT_EQ(low.Addressing().Status(), tcsClaimed);
}

TEST_F(ClaimTest, CannotClaimGoesOutAfterTheRandomDelay)
{
    clsJ1939Core &n = addNode(0x5A00, 0x3A); // bit 63 clear: announces its loss
    claim(n);
    // Draw 21334 of 32767: 21334 * 256 / 32768 * 0.6 = 100 ms.
    m_draw = 21334;
    MIVO_TIMESTAMP sent {};
    ASSERT_EQ(MIVO_GetSystemTime(Device, &sent), 0u);
    Driver::TCANTimestamp t {};
    std::memcpy(&t, &sent, sizeof t);
    const uint64_t before = Driver::timestampToMicros(t);
    send(0x18EEFF3A, nameBytes(0x4A00)); // a lower NAME takes the address
    const TFrame cannotClaim = F(0x18EEFFFE, nameBytes(0x5A00));
    ASSERT_TRUE(waitFor([&] {
        return std::find(m_frames.begin(), m_frames.end(), cannotClaim) != m_frames.end();
    })) << "Cannot Claim Address";
    const auto it = std::find(m_frames.begin(), m_frames.end(), cannotClaim);
    EXPECT_GE(it->us, before + 100000) << "sent by the driver 100 ms after the loss";
    EXPECT_EQ(n.Addressing().Status(), tcsCannotClaim);
}

TEST_F(ClaimTest, ClaimedNodeDefendsAndLosesToEqualName)
{
    clsJ1939Core &n = addNode(0x5000, 0x30);
    std::vector<uint8_t> lost;
    n.SetNotifyAddressLost(true);
    n.Notifications().addressLost = [&](uint8_t a) { lost.push_back(a); };
    claim(n);
    send(0x18EEFF30, nameBytes(0x6000)); // a greater NAME: we answer
    ASSERT_TRUE(waitForFrames(2));
    EXPECT_EQ(frames()[1], F(0x18EEFF30, nameBytes(0x5000)));
    send(0x18EAFF31, {0x00, 0xEE, 0x00}); // global request for claims
    ASSERT_TRUE(waitForFrames(4));
    EXPECT_EQ(frames()[3], F(0x18EEFF30, nameBytes(0x5000)));
    send(0x18EAFF31, {0x00, 0xEF, 0x00}); // another PGN: ignored
    send(0x18EAFF31, {0x00, 0xEE});       // too short: ignored
    send(0x18EEFF30, nameBytes(0x5000));  // an equal NAME: we lose
    ASSERT_TRUE(waitFor([&] { return n.Addressing().Status() == tcsCannotClaim; }));
    EXPECT_EQ(lost, std::vector<uint8_t>{0x30});
    EXPECT_EQ(n.Addressing().ClaimedAddress(), 254);
}

TEST_F(ClaimTest, ClaimErrorsAndAddressingOff)
{
    clsJ1939Core &n = addNode(0x5000, 0x30);
    EXPECT_FALSE(n.SetPreferredAddress(255));
    EXPECT_EQ(n.LastError(), errWrongParamValue);
    ASSERT_TRUE(n.ClaimAddress(true, -1));
    n.SetUseAddressing(false);
    EXPECT_EQ(n.Addressing().Status(), tcsNotClaim);
    EXPECT_FALSE(n.ClaimAddress(true, -1));
    EXPECT_EQ(n.LastError(), errAddrClaimFailed);
    n.SetUseAddressing(true);
    EXPECT_EQ(n.Addressing().Status(), tcsNone);
    ASSERT_TRUE(n.ClaimAddress(true, -1));
    n.Disconnect();
    EXPECT_EQ(n.Addressing().Status(), tcsReleased);
    EXPECT_FALSE(n.IsConnected());
}

TEST_F(ClaimTest, ContentionDuringTheClaimEndsIt)
{
    clsJ1939Core &n = addNode(0x0000000000002000ull, 128);
    m_draw = 32767; // the longest delay: 153 ms
    EXPECT_EQ(clsJ1939Addressing::CannotClaimDelay(32767), 153);
    EXPECT_EQ(clsJ1939Addressing::CannotClaimDelay(0), 0);
    auto claim = std::async(std::launch::async, [&] { return n.ClaimAddress(true, -1); });
    const TEndClaims endClaims{m_clock};
    ASSERT_TRUE(waitForClockWaiters(1));
    send(0x18EEFF80, nameBytes(0x1000)); // a smaller NAME for the same address
    ASSERT_EQ(claim.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(claim.get());
    EXPECT_EQ(n.Addressing().Status(), tcsCannotClaim);
    EXPECT_TRUE(waitFor([&] {
        for (const TFrame &f : m_frames)
            if (f == F(0x18EEFFFE, nameBytes(0x2000)))
                return true;
        return false;
    })) << "Cannot Claim Address after the delay";
}
