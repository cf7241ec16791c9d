#pragma once

// J1939 nodes on one net of the emulated driver's virtual device, on a
// ManualClock, with a capture client of the test's own that sees every
// frame on the net and can play a peer.

#include "addins/j1939/J1939Core.h"

#include "platform/win/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct TFrame {
    uint32_t id;
    std::vector<uint8_t> data;
    bool operator==(const TFrame &o) const { return id == o.id && data == o.data; }
};
std::ostream &operator<<(std::ostream &os, const TFrame &f);

TMivoApiTable realMivoTable();

class J1939NetTest : public ::testing::Test {
protected:
    static constexpr uint32_t Device = 7; // mivo_virtual
    void SetUp() override;
    void TearDown() override;

    // A connected node with addressing on and every message passing.
    clsJ1939Core &addNode(uint64_t name, uint8_t preferred);
    // Claims the node's address (immediate or after the wait) and forgets
    // the frames of the claim.
    void claim(clsJ1939Core &node);
    // Waits until threads wait on the ManualClock besides the ticker's.
    bool waitForClockWaiters(int count);
    // Sends a frame from the capture client (a peer of the test's own).
    void send(uint32_t id, std::vector<uint8_t> data);
    // send(), then waits until node has dispatched the frame (it enters the
    // node's receive queue behind the protocol's handling).
    void sendTo(clsJ1939Core &node, uint32_t id, std::vector<uint8_t> data);
    // Frames on the net since the last clear, in order, with those the test sent.
    std::vector<TFrame> frames();
    void clearFrames();
    // Waits (real time, generous) until pred holds; collects frames meanwhile.
    bool waitFor(const std::function<bool()> &pred, int ms = 10000);
    bool waitForFrames(size_t count, int ms = 10000);
    // Moves the ManualClock on (the claim threads and the ticker follow).
    void advanceMs(int ms);
    // Lets the ticker run in 1 ms steps until pred holds (at most maxMs).
    bool tickUntil(const std::function<bool()> &pred, int maxMs = 200);

    platform::ManualClock m_clock {1000000000};
    std::unique_ptr<clsJ1939Ticker> m_ticker;
    TMivoApiTable m_table;
    std::vector<std::unique_ptr<clsJ1939Core>> m_nodes;
    uint8_t m_hClient = 0, m_hNet = 0;
    std::vector<TFrame> m_frames;
    int m_draw = 0; // the random draw of the nodes' claim delay
};

// Helpers for frame lists.
TFrame F(uint32_t id, std::vector<uint8_t> data);
