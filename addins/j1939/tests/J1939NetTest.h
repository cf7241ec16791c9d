#pragma once

// J1939 nodes on one net of the emulated driver's virtual device, on a
// ManualClock, with a capture client of the test's own that sees every
// frame on the net and can play a peer.

#include "addins/j1939/J1939Core.h"

#include "platform/win/ManualClock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TFrame {
    uint32_t id;
    std::vector<uint8_t> data;
    uint64_t us = 0; // the driver's time stamp of a captured frame; not compared
    bool operator==(const TFrame &o) const { return id == o.id && data == o.data; }
};
std::ostream &operator<<(std::ostream &os, const TFrame &f);

TMivoApiTable realMivoTable();

// Sees the ticks of the test's ticker. Subscribed after the nodes, so a tick
// it has seen has run every node's tick.
class TTickProbe : public IJ1939TickTarget {
public:
    explicit TTickProbe(platform::Clock &clock) : m_clock(clock) {}
    bool OnTick() override; // always busy: the test's clock ticks every 1 ms
    // Waits (real time, generous) for a tick at the clock time us or later.
    bool waitForTickAt(int64_t us, int ms = 30000);
    // The ticker's thread, once it has ticked.
    std::thread::id tickerThread();

private:
    platform::Clock &m_clock;
    std::mutex m_lock;
    std::condition_variable m_ticked;
    int64_t m_lastUs = -1;
    std::thread::id m_thread;
};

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
    // For what the nodes' own threads do in answer to a frame, not for time.
    bool waitFor(const std::function<bool()> &pred, int ms = 30000);
    bool waitForFrames(size_t count, int ms = 30000);
    // Moves the ManualClock on and returns once its effects are all seen:
    // the ticker has ticked at the new time, every thread whose time came
    // has left its wait (those still waiting are due later), and each frame
    // written so far is in frames(). So "nothing before X" is a plain check
    // after advanceMs, with no real time involved.
    void advanceMs(int ms);
    // Checks pred, then moves the clock in 1 ms steps (as advanceMs) until
    // pred holds, at most maxMs. Only for what the ticks bring about: what
    // the nodes do in answer to frames is awaited first (waitFor, sendTo).
    bool tickUntil(const std::function<bool()> &pred, int maxMs = 200);
    // Returns once every frame that this process wrote before the call is in
    // frames(): the process's frames leave through one queue, in order, so a
    // marker frame written now (by a second client, a standard frame that
    // the nodes do not take) reaches the capture client after them.
    void sync();

    platform::ManualClock m_clock {1000000000};
    TTickProbe m_probe {m_clock};
    std::unique_ptr<clsJ1939Ticker> m_ticker;
    TMivoApiTable m_table;
    std::vector<std::unique_ptr<clsJ1939Core>> m_nodes;
    uint8_t m_hClient = 0, m_hNet = 0;
    uint8_t m_hMarker = 0, m_hMarkerNet = 0; // a second client of the test's: writes sync()'s markers
    std::vector<TFrame> m_frames;
    int m_draw = 0; // the random draw of the nodes' claim delay
    uint32_t m_marker = 0; // the last marker frame sync() wrote
    bool m_markerSeen = false;
};

// Helpers for frame lists.
TFrame F(uint32_t id, std::vector<uint8_t> data);
