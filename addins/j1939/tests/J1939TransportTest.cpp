// Transport sessions between nodes and against a peer played by the test.

#include "J1939NetTest.h"

#include <mutex>

namespace {

// The PGN goes low byte first, so 0xEF00 becomes 00 EF 00. With five control bytes before it,
// cat() makes the full 8 bytes of a transport control frame.
std::vector<uint8_t> pgnBytes(uint32_t pgn) { return {uint8_t(pgn), uint8_t(pgn >> 8), uint8_t(pgn >> 16)}; }
std::vector<uint8_t> cat(std::vector<uint8_t> a, const std::vector<uint8_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

clsJ1939Msg message(uint32_t id, int length, uint8_t responder)
{
    clsJ1939Msg m;
    m.SetID(id);
    m.SetLength(length);
    for (int i = 0; i < length; ++i)
        m.Data()[i] = uint8_t(i + 1);
    // Set after SetID, which derives m_responder from the identifier and would overwrite it.
    m.m_responder = responder;
    return m;
}

// Session ids that a node's notifications report from its own threads.
class TSessionIds {
public:
    std::function<void(uint16_t, uint64_t)> recorder()
    {
        return [this](uint16_t id, uint64_t) {
            // The recorder runs on a node's thread while the test polls ids(), so both take the
            // lock.
            std::lock_guard guard(m_lock);
            m_ids.push_back(id);
        };
    }
    // Returns a copy, which the caller can go through without holding the lock.
    std::vector<uint16_t> ids()
    {
        std::lock_guard guard(m_lock);
        return m_ids;
    }

private:
    std::mutex m_lock;
    std::vector<uint16_t> m_ids;
};

size_t countId(const std::vector<TFrame> &frames, uint32_t id)
{
    return size_t(std::count_if(frames.begin(), frames.end(), [&](const TFrame &f) { return f.id == id; }));
}

} // namespace

class TransportTest : public J1939NetTest {
protected:
    // Two claimed nodes: A at 0x20, B at 0x21 (immediate claims).
    void twoNodes()
    {
        a = &addNode(0x1000, 0x20);
        b = &addNode(0x2000, 0x21);
        // Each claim waits for its own frame and then clears the list, so a test that starts with
        // twoNodes() begins with an empty one.
        claim(*a);
        claim(*b);
    }
    clsJ1939Core *a = nullptr;
    clsJ1939Core *b = nullptr;
};

TEST_F(TransportTest, RtsCts20BytesGoldenFrames)
{
    twoNodes();
    TSessionIds ended;
    a->SetNotifySessionEvents(true);
    a->Notifications().writeSessionEnd = ended.recorder();
    const clsJ1939Msg m = message(0x18EF2120, 20, 0x21);
    ASSERT_TRUE(a->Write(&m, nullptr, false, 0)) << a->LastError() << " " << a->Engine().GetLastCANError();
    const uint32_t pgn = 0xEF00;
    // Six frames make the whole session: request to send, clear to send, three data packets and
    // the acknowledgement. The clock stands still throughout, so each step answers a frame and not
    // a tick.
    ASSERT_TRUE(waitForFrames(6)) << ::testing::PrintToString(frames());
    // The request (0x10) announces 20 bytes, low byte first, in 3 packets. The receiver clears 3
    // packets from number 1 (0x11) and at the end acknowledges 20 bytes in 3 packets (0x13). The
    // third packet holds bytes 15 to 20 and one 0xFF as filler.
    const std::vector<TFrame> expected = {
        F(0x18EC2120, cat({0x10, 20, 0, 3, 0xFF}, pgnBytes(pgn))),
        F(0x1CEC2021, cat({0x11, 3, 1, 0xFF, 0xFF}, pgnBytes(pgn))),
        F(0x18EB2120, {1, 1, 2, 3, 4, 5, 6, 7}),
        F(0x18EB2120, {2, 8, 9, 10, 11, 12, 13, 14}),
        F(0x18EB2120, {3, 15, 16, 17, 18, 19, 20, 0xFF}),
        F(0x1CEC2021, cat({0x13, 20, 0, 3, 0xFF}, pgnBytes(pgn))),
    };
    EXPECT_EQ(frames(), expected);
    // Complete at the receiver; its next tick hands the message over.
    ASSERT_TRUE(waitFor([&] { return b->GetProgress(0x2021) == 100; }));
    clsJ1939RcvMsg got;
    ASSERT_TRUE(tickUntil([&] {
        while (b->Read(got, false, 0) == 1)
            if (got.Length() == 20)
                return true;
        return false;
    }));
    EXPECT_EQ(got.GetPGN(), pgn);
    EXPECT_EQ(got.m_originator, 0x20);
    EXPECT_EQ(got.m_responder, 0x21);
    EXPECT_EQ(got.GetID(), 0x18EF2120u);
    EXPECT_EQ(got.Data()[19], 20);
    ASSERT_TRUE(waitFor([&] { return !ended.ids().empty(); })) << "at the acknowledgement";
    // A session id has the peer's address in the high byte and the node's own in the low one. The
    // sender at 0x20 therefore reports 0x2120, while the receiver at 0x21 knows the same session
    // as 0x2021.
    EXPECT_EQ(ended.ids()[0], 0x2120);
}

TEST_F(TransportTest, RtsCts1785Bytes)
{
    twoNodes();
    // 1785 bytes is the longest message: 255 packets of 7, which uses the sequence number's full
    // range.
    const clsJ1939Msg m = message(0x18EF2120, 1785, 0x21);
    ASSERT_TRUE(a->Write(&m, nullptr, false, 0)) << a->LastError() << " " << a->Engine().GetLastCANError();
    // Windows of packets answer clear-to-send frames: no tick is needed until
    // the receiver hands the message over.
    ASSERT_TRUE(waitFor([&] { return b->GetProgress(0x2021) == 100; }));
    clsJ1939RcvMsg got;
    ASSERT_TRUE(tickUntil([&] {
        while (b->Read(got, false, 0) == 1)
            if (got.Length() == 1785)
                return true;
        return false;
    }));
    EXPECT_TRUE(std::equal(m.Data(), m.Data() + 1785, got.Data()));
    // Exactly 255 data frames means that no packet was lost or sent twice.
    EXPECT_EQ(countId(frames(), 0x18EB2120), 255u);
}

TEST_F(TransportTest, BamThreePacketsAtTheInterpacketTime)
{
    twoNodes();
    // Responder 255 makes this a broadcast: the announcement (0x20) goes to address 0xFF, no
    // receiver answers it, and time alone paces the packets.
    const clsJ1939Msg m = message(0x18FEF120, 20, 255);
    ASSERT_TRUE(a->Write(&m, nullptr, false, 0)) << a->LastError() << " " << a->Engine().GetLastCANError();
    ASSERT_TRUE(waitForFrames(1));
    EXPECT_EQ(frames()[0], F(0x18ECFF20, cat({0x20, 20, 0, 3, 0xFF}, pgnBytes(0xFEF1))));
    // The first interval starts with the announcement, each later one with
    // the packet before it.
    for (int packet = 1; packet <= 3; ++packet) {
        // Each interval is split into 49 ms and 1 ms, which pins the packet to exactly 50 ms.
        // After 49 ms the list still holds the announcement and the earlier packets.
        advanceMs(49);
        ASSERT_EQ(frames().size(), size_t(packet)) << "packet " << packet << " not before 50 ms";
        advanceMs(1);
        ASSERT_EQ(frames().size(), size_t(packet) + 1) << "packet " << packet << " at 50 ms";
        EXPECT_EQ(frames()[size_t(packet)].id, 0x18EBFF20u);
        EXPECT_EQ(frames()[size_t(packet)].data[0], packet);
    }
    // The receiver completes the message once it has taken the last packet;
    // a tick after that (maybe still the one that sent the packet) hands the
    // message over.
    clsJ1939RcvMsg got;
    bool received = false;
    // May be called again after a success: received stops further reads, so got keeps the 20-byte
    // message. Both waits below use it, as the message can be handed over during either.
    const auto take = [&] {
        while (!received && b->Read(got, false, 0) == 1)
            received = got.Length() == 20;
        return received;
    };
    // Progress of 100 means the message is complete but perhaps not yet handed over. The id 0x20FF
    // joins the sender's address with the global destination.
    ASSERT_TRUE(waitFor([&] { return take() || b->GetProgress(0x20FF) == 100; })) << "all packets at the receiver";
    ASSERT_TRUE(tickUntil(take));
    EXPECT_EQ(got.GetPGN(), 0xFEF1u);
    EXPECT_EQ(got.m_responder, 255);
}

TEST_F(TransportTest, LostPacketIsRequestedAgain)
{
    b = &addNode(0x2000, 0x21);
    claim(*b);
    const std::vector<uint8_t> pgn = pgnBytes(0xEF00);
    // 28 bytes are exactly 4 packets of 7. The last control byte allows up to 4 packets for each
    // clear to send.
    send(0x18EC2130, cat({0x10, 28, 0, 4, 4}, pgn)); // 4 packets of a peer at 0x30
    ASSERT_TRUE(waitForFrames(2));
    EXPECT_EQ(frames()[1], F(0x1CEC3021, cat({0x11, 4, 1, 0xFF, 0xFF}, pgn)));
    sendTo(*b, 0x18EB2130, {1, 1, 2, 3, 4, 5, 6, 7});
    sendTo(*b, 0x18EB2130, {2, 1, 2, 3, 4, 5, 6, 7});
    // Packet 3 is left out. sendTo returns once the node has handled the packet, so the receiver's
    // wait has started before the clock moves.
    sendTo(*b, 0x18EB2130, {4, 1, 2, 3, 4, 5, 6, 7});
    advanceMs(750);
    // The five are the request, the clear to send and the three data packets.
    ASSERT_EQ(frames().size(), 5u) << "not before 750 ms";
    advanceMs(1);
    ASSERT_EQ(frames().size(), 6u);
    // The node asks for 2 packets from number 3, so packet 4 is sent again although it had already
    // arrived.
    EXPECT_EQ(frames()[5], F(0x1CEC3021, cat({0x11, 2, 3, 0xFF, 0xFF}, pgn))) << "from the first gap";
    send(0x18EB2130, {3, 1, 2, 3, 4, 5, 6, 7});
    send(0x18EB2130, {4, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_TRUE(waitForFrames(9));
    EXPECT_EQ(frames()[8], F(0x1CEC3021, cat({0x13, 28, 0, 4, 0xFF}, pgn)));
}

TEST_F(TransportTest, TimeOutsAndTheirAbortReasons)
{
    a = &addNode(0x1000, 0x20);
    claim(*a);
    TSessionIds aborted;
    a->SetNotifySessionEvents(true);
    a->Notifications().sessionAbort = aborted.recorder();
    const clsJ1939Msg m = message(0x18EF4420, 20, 0x44); // nobody at 0x44
    ASSERT_TRUE(a->Write(&m, nullptr, false, 0)) << a->LastError() << " " << a->Engine().GetLastCANError();
    const std::vector<uint8_t> pgn = pgnBytes(0xEF00);
    const TFrame rts = F(0x18EC4420, cat({0x10, 20, 0, 3, 0xFF}, pgn));
    const TFrame abort3 = F(0x18EC4420, cat({0xFF, 3, 0xFF, 0xFF, 0xFF}, pgn));
    ASSERT_TRUE(waitForFrames(1));
    // Four RTS in all (three retries), each ending after 1250 ms with reason 3.
    for (int round = 1; round <= 4; ++round) {
        advanceMs(1250);
        // Round 1 starts with the request alone, 1 frame, and ends with 3: request, abort, new
        // request. Round 4 goes from 7 to 8, because the last abort is followed by no further
        // request.
        ASSERT_EQ(frames().size(), size_t(round * 2 - 1)) << "round " << round << " not before 1250 ms";
        advanceMs(1);
        ASSERT_EQ(frames().size(), size_t(round * 2 + (round < 4 ? 1 : 0))) << "round " << round;
    }
    std::vector<TFrame> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back(rts);
        expected.push_back(abort3);
    }
    EXPECT_EQ(frames(), expected);
    ASSERT_EQ(aborted.ids().size(), 1u) << "reported in the tick that gave up";
    EXPECT_EQ(aborted.ids()[0], 0x4420);
    // Once the session has been given up, its progress reads 255 and not a percentage.
    EXPECT_EQ(a->GetProgress(0x4420), 255);

    // Held by the receiver: 1050 ms, then reason 3 and a new RTS.
    clearFrames();
    ASSERT_TRUE(a->Write(&m, nullptr, false, 0)) << a->LastError() << " " << a->Engine().GetLastCANError();
    ASSERT_TRUE(waitForFrames(1));
    // A clear to send for 0 packets asks the sender to hold. It must be handled before the clock
    // moves, since the 1050 ms run from it.
    sendTo(*a, 0x1CEC2044, cat({0x11, 0, 255, 0xFF, 0xFF}, pgn));
    advanceMs(1050);
    ASSERT_EQ(frames().size(), 2u) << "not before 1050 ms";
    advanceMs(1);
    // The four are the request, the hold, the abort and the new request.
    ASSERT_EQ(frames().size(), 4u) << ::testing::PrintToString(frames());
    EXPECT_EQ(frames()[2], abort3);
    EXPECT_EQ(frames()[3], rts);
}

TEST_F(TransportTest, HostileAnnouncementsAndFrames)
{
    b = &addNode(0x2000, 0x21);
    claim(*b);
    const std::vector<uint8_t> pgn = pgnBytes(0xEF00);
    const TFrame abort9 = F(0x1CEC3021, cat({0xFF, 9, 0xFF, 0xFF, 0xFF}, pgn));
    // 8 bytes fit a single frame, so a session starts at 9. A size outside 9 to 1785 is answered
    // with an abort, reason 9.
    send(0x18EC2130, cat({0x10, 8, 0, 2, 4}, pgn)); // size 8
    ASSERT_TRUE(waitForFrames(2));
    EXPECT_EQ(frames()[1], abort9);
    // 0xFA, 0x06 is 0x06FA = 1786, one byte over the limit.
    send(0x18EC2130, cat({0x10, 0xFA, 0x06, 255, 255}, pgn)); // size 1786
    ASSERT_TRUE(waitForFrames(4));
    EXPECT_EQ(frames()[3], abort9);
    send(0x18EC2130, cat({0x10, 0, 0, 2, 4}, pgn)); // size 0
    ASSERT_TRUE(waitForFrames(6));
    EXPECT_EQ(frames()[5], abort9);
    clearFrames();
    // 20 bytes need 3 packets, so neither 1 nor 9 is a count that fits. sendTo is used for these
    // four because no answer comes that could be waited for.
    sendTo(*b, 0x18EC2130, cat({0x10, 20, 0, 1, 4}, pgn)); // one packet: ends quietly
    sendTo(*b, 0x18EC2130, cat({0x10, 20, 0, 9, 4}, pgn)); // counts that do not match the size
    sendTo(*b, 0x18EB2131, {1, 1, 2, 3, 4, 5, 6, 7});       // sessionless packet
    sendTo(*b, 0x18EB2130, {200, 1, 2, 3, 4, 5, 6, 7});     // out of any window
    advanceMs(20);
    // The four are the test's own frames, so the node added nothing.
    EXPECT_EQ(frames().size(), 4u) << "none answered";
    // A normal session still works afterwards.
    send(0x18EC2130, cat({0x10, 9, 0, 2, 2}, pgn));
    ASSERT_TRUE(waitForFrames(6));
    EXPECT_EQ(frames()[5], F(0x1CEC3021, cat({0x11, 2, 1, 0xFF, 0xFF}, pgn)));
    // 9 bytes make 2 packets, so number 3 does not exist. It is ignored, and the session still
    // completes with packets 1 and 2.
    send(0x18EB2130, {3, 1, 2, 3, 4, 5, 6, 7}); // beyond the message
    send(0x18EB2130, {1, 1, 2, 3, 4, 5, 6, 7});
    send(0x18EB2130, {2, 8, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // Six frames up to the clear to send, three packets from the peer, then the acknowledgement.
    ASSERT_TRUE(waitForFrames(10));
    EXPECT_EQ(frames()[9], F(0x1CEC3021, cat({0x13, 9, 0, 2, 0xFF}, pgn)));
}

TEST_F(TransportTest, CtsBeyondTheMessageEndsTheSession)
{
    a = &addNode(0x1000, 0x20);
    claim(*a);
    TSessionIds aborted;
    a->SetNotifySessionEvents(true);
    a->Notifications().sessionAbort = aborted.recorder();
    const clsJ1939Msg m = message(0x18EF4420, 28, 0x44); // 4 packets
    ASSERT_TRUE(a->Write(&m, nullptr, false, 0)) << a->LastError() << " " << a->Engine().GetLastCANError();
    ASSERT_TRUE(waitForFrames(1));
    // Asks for 5 packets from number 3, that is 3 to 7, while the message ends at 4. The sender
    // sends 3 and 4, then drops the session.
    sendTo(*a, 0x1CEC2044, cat({0x11, 5, 3, 0xFF, 0xFF}, pgnBytes(0xEF00)));
    // The abort is reported from a tick, so the clock has to move before the id appears.
    ASSERT_TRUE(tickUntil([&] { return !aborted.ids().empty(); }));
    const auto f = frames();
    EXPECT_EQ(countId(f, 0x18EB4420), 2u) << "packets 3 and 4, then nothing beyond";
    // The one control frame from this node is its request to send: the session ends on the
    // sender's side without telling the peer.
    EXPECT_EQ(countId(f, 0x18EC4420), 1u) << "no abort frame";
}
