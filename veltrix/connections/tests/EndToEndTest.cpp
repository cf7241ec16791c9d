// The connections on the emulated driver through the Mivo4 module, as the
// program loads it: two nets, a peer sends time-stamped frames; the rows,
// counts, cycle times and the merge order come out right.
#include "Fakes.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/driver/DriverDefs.h"
#include "platform/threads/MainThread.h"
#include "platform/win/ManualClock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

namespace {

struct EndToEnd : ::testing::Test {
    EndToEnd()
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE));
    }
    ~EndToEnd() override { SetMivo4ModulePath(QString()); }
};

// Frames the driver has carried for this client: a frame counts once it
// lies in every reader's queue.
uint32_t carriedFrames(TMivoClient &client)
{
    QVariant v;
    return client.GetParam(Driver::ParamXmtMsgCnt, v) ? v.toUInt() : 0u;
}

// Waits until the driver has carried `frames` of the client's frames; the
// limit only guards against a hang.
bool waitCarried(TMivoClient &client, uint32_t frames)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (carriedFrames(client) < frames && std::chrono::steady_clock::now() < until)
        usleep(500);
    return carriedFrames(client) >= frames;
}

} // namespace

TEST_F(EndToEnd, TwoNetsMergeInTimeOrderIntoRows)
{
    TSeamsScope seams;
    TConnections all;
    all.SetUseRcvEvent(false);  // the test runs the dispatch itself
    TConnection *one = all.AddConnection("Virtual1@mivo_virtual", "One");
    TConnection *two = all.AddConnection("Virtual2@mivo_virtual", "Two");
    TConnection *bad = all.AddConnection("Nowhere@mivo_virtual", "Bad");
    TConnection *noAt = all.AddConnection("Virtual1", "NoAt");
    ASSERT_TRUE(one->IsValid() && two->IsValid());
    EXPECT_FALSE(bad->IsValid()) << "an unknown net";
    EXPECT_FALSE(noAt->IsValid()) << "a text without @";
    one->SetEnabled(true);
    two->SetEnabled(true);
    bad->SetEnabled(true);
    ASSERT_TRUE(one->Enabled() && two->Enabled());
    EXPECT_FALSE(bad->Enabled()) << "the invalid connection stays off, the others run";
    EXPECT_FALSE(one->BitRate().isEmpty());

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p1 = peer.Connections().AddConnection();
    p1->SetNetName(QStringLiteral("Virtual1"));
    TMivoClient peer2;
    peer2.SetName(QStringLiteral("peer2"));
    auto *p2 = peer2.Connections().AddConnection();
    p2->SetNetName(QStringLiteral("Virtual2"));
    TMsgBuff m;
    m.SetDLC(8);
    const uint64_t base = one->ConnectionProtocol() ? 0 : 0;
    (void)base;
    // The driver stamps a frame when it carries it, so each pair waits for
    // the one before to have been carried: then 2 ms between writes are at
    // least 2 ms between stamps, however late the driver takes a frame.
    for (uint32_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(waitCarried(peer, i) && waitCarried(peer2, i));
        usleep(2000);
        m.SetID(0x100);
        m.SetData64(uint64_t(i));
        ASSERT_EQ(p1->Write(m, 0), 0u);
        m.SetID(0x200);
        ASSERT_EQ(p2->Write(m, 0), 0u);
    }
    TRcvMessages &list = all.RcvMessages();
    auto count = [&] {
        uint64_t n = 0;
        list.ForEachStored([&](TBaseMessage *r) { n += r->EventCount(); });
        return n;
    };
    for (int i = 0; i < 2000 && count() < 20; ++i) {
        all.RcvCheck();
        usleep(1000);
    }
    ASSERT_EQ(count(), 20u);
    ASSERT_EQ(list.RowCount(), 2);
    TRcvMsg *row1 = list.GetHashedHexMsg(one->Bus(), 0x100, 0);
    TRcvMsg *row2 = list.GetHashedHexMsg(two->Bus(), 0x200, 0);
    ASSERT_TRUE(row1 && row2);
    EXPECT_EQ(row1->EventCount(), 10u);
    EXPECT_EQ(row1->MsgBuff().GetData8(0), 9);
    EXPECT_GT(row1->MinCycleTime(), 1000) << "frames were sent 2 ms apart";
    // The tracer saw the frames of both buses in time-stamp order.
    uint64_t last = 0;
    int frames = 0;
    for (const QString &line : seams.recorder.take()) {
        if (!line.startsWith("rx "))
            continue;
        const uint64_t t = line.section(' ', 3, 3).toULongLong();
        EXPECT_GE(t, last) << line.toStdString();
        last = t;
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    all.Stop();
    EXPECT_TRUE(one->Enabled()) << "Stop keeps the wish to run";
}

// A backlog in the driver (frames queued while nobody read) comes in
// MaxMsgRead frames per RcvCheck, and one wake-up of the receive thread
// takes all of it, not one MaxMsgRead per signal or time-out; only a
// wake-up whose main-thread budget is spent leaves the rest to the next.
// The budget's clock is the test's, so the figures hold however slow the
// machine is.
TEST_F(EndToEnd, OneWakeUpDrainsABacklogOfSeveralMaxMsgReads)
{
    // Moves by a fixed step at each reading: a drain that reads twice has
    // spent its budget.
    struct TSteppingClock final : platform::Clock {
        explicit TSteppingClock(int64_t stepUs) : step(stepUs) {}
        int64_t nowUs() const override { return now += step; }
        bool waitUntil(int64_t, std::stop_token) override { return true; }
        const int64_t step;
        mutable int64_t now = 0;
    };
    platform::ManualClock still;
    TSteppingClock stepping(TConnections::RcvDrainBudgetMs * 1000 * 6 / 10);
    TSeamsScope seams;
    TConnections all;
    all.SetUseRcvEvent(false);
    ASSERT_EQ(all.MaxMsgRead(), 1000);
    TConnection *one = all.AddConnection("Virtual1@mivo_virtual", "One");
    ASSERT_TRUE(one->IsValid());
    one->SetEnabled(true);
    ASSERT_TRUE(one->Enabled());
    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));
    TMsgBuff m;
    m.SetDLC(8);
    m.SetID(0x123);
    constexpr uint32_t Frames = 5500;
    for (uint32_t i = 0; i < Frames; ++i) {
        m.SetData64(i);
        while (p->Write(m, 0) != 0u)
            usleep(200);  // the net's own pace
    }
    ASSERT_TRUE(waitCarried(peer, Frames)) << "every frame crossed the emulated bus";
    ASSERT_EQ(carriedFrames(peer), Frames);
    TRcvMessages &list = all.RcvMessages();
    auto count = [&] {
        TRcvMsg *row = list.GetHashedHexMsg(one->Bus(), 0x123, 0);
        return row ? row->EventCount() : 0u;
    };

    all.RcvCheck();
    // One call dispatches MaxMsgRead records (the connection's own status
    // records among them).
    EXPECT_LE(count(), 1000u);
    EXPECT_GE(count(), 990u);
    EXPECT_TRUE(all.RcvBacklog());
    all.SetClock(&stepping);
    EXPECT_TRUE(all.RcvDrain()) << "the budget was spent with frames still waiting";
    EXPECT_GT(count(), 2000u) << "the wake-up read a second MaxMsgRead";
    EXPECT_LE(count(), 3000u) << "and stopped at its budget";
    // The rest is more than two MaxMsgRead: one wake-up reads it all.
    all.SetClock(&still);
    EXPECT_FALSE(all.RcvDrain()) << "nothing is left after the drain";
    EXPECT_EQ(count(), Frames);
    EXPECT_FALSE(all.RcvBacklog());
    all.Stop();
}

#include "veltrix/connections/MessageFilters.h"

TEST_F(EndToEnd, OnlyFramesThatPassTheConnectionsFilterReachTheList)
{
    TSeamsScope seams;
    TMessageFilters filters;
    ReceiveSeams().filters = &filters;
    TMessageFilter *filter = filters.AddFilter("Low");
    TMessageFilterItem *range = filter->AddFilterItem();
    range->SetIDfrom(0x100);
    range->SetIDto(0x1FF);
    TConnections all;
    all.SetUseRcvEvent(false);
    TConnection *one = all.AddConnection("Virtual1@mivo_virtual", "One");
    ASSERT_TRUE(one->IsValid());
    one->SetFilterName("low");
    ASSERT_EQ(one->Filter(), filter);
    one->SetEnabled(true);

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));
    TMsgBuff m;
    m.SetDLC(2);
    for (uint32_t id : {0x100u, 0x250u, 0x1FFu, 0x300u, 0x150u}) {
        m.SetID(id);
        ASSERT_EQ(p->Write(m, 0), 0u);
    }
    m.SetID(0x1F0);
    ASSERT_EQ(p->Write(m, 0), 0u);  // passes and comes last: once it is there, all were read
    TRcvMessages &list = all.RcvMessages();
    for (int i = 0; i < 2000 && !list.GetHashedHexMsg(one->Bus(), 0x1F0, 0); ++i) {
        all.RcvCheck();
        usleep(1000);
    }
    ASSERT_TRUE(list.GetHashedHexMsg(one->Bus(), 0x1F0, 0));
    EXPECT_EQ(list.RowCount(), 4) << "the list takes only the frames in 100h..1FFh";
    EXPECT_TRUE(list.GetHashedHexMsg(one->Bus(), 0x150, 0));
    EXPECT_FALSE(list.GetHashedHexMsg(one->Bus(), 0x250, 0));
    EXPECT_FALSE(list.GetHashedHexMsg(one->Bus(), 0x300, 0));
    all.Stop();
    one->ForgetFilter(filter);
    ReceiveSeams().filters = nullptr;
}

#include "veltrix/connections/TransmitManager.h"
#include "veltrix/connections/XmtMessages.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

// What a peer on the net read, by identifier: the driver's time stamps and
// the frames.
struct TPeerFrames {
    std::map<uint32_t, std::vector<uint64_t>> times;
    std::vector<TMsgBuff> frames;
};

// Reads until done() holds, running the main thread's queue (the
// scheduler's passes and the receive dispatch) between reads; false when
// the limit, which only guards against a hang, passed first.
bool readUntil(TMivoClient &peer, TConnections &all, TPeerFrames &out, const std::function<bool()> &done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        platform::MainThread::processQueued();
        all.RcvCheck();
        TMsgBuff m;
        uint8_t client = 0, net = 0;
        uint64_t time = 0;
        uint32_t result = 1;
        peer.ReadMessage(m, client, net, time, result);
        if (result != 0) {
            usleep(500);
            continue;
        }
        out.times[m.ID()].push_back(time);
        out.frames.push_back(m);
    }
    return true;
}

uint64_t medianInterval(const std::vector<uint64_t> &times)
{
    std::vector<uint64_t> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    if (gaps.empty())
        return 0;
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
}

} // namespace

// The transmit list on the emulated driver with the real scheduler (thread
// mode): a peer sees the 10 ms and 20 ms rows at their cycles (driver time
// stamps), a paused row stops and a resumed one comes back, and a remote
// frame from the peer is answered by the row of its identifier. The rows
// are handed over a set-up delay ahead and the driver sends and stamps each
// at its time, so the cycles are the rows' own however late a pass comes
// on a loaded machine; the checks go by the stamps, not by wall time.
TEST_F(EndToEnd, PeriodicRowsPauseResumeAndRemoteFrameAnswersReachAPeer)
{
    constexpr int SetupDelayMs = 200;
    constexpr uint64_t Lead = SetupDelayMs * 1000;
    TSeamsScope seams;
    TTransmitManager::Initialize();
    TTransmitManager::SetUseTransmitMMTimer(false);
    TTransmitManager::SetTransmitSetupTimeDelay(SetupDelayMs);
    // The scheduler asks the program's connections for their buses.
    TConnections &all = *TConnections::Initialize();
    all.SetUseRcvEvent(false);
    ReceiveSeams().answers = &all.XmtMessages();
    TConnection *one = all.AddConnection("Virtual1@mivo_virtual", "One");
    ASSERT_TRUE(one->IsValid());
    one->SetEnabled(true);
    ASSERT_TRUE(one->Enabled());
    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));

    TXmtMessages &list = all.XmtMessages();
    TMsgBuff m;
    m.SetDLC(8);
    m.SetID(0x10A);
    TXmtMsg *fast = list.UpdateMsg(one, m);
    m.SetID(0x214);
    TXmtMsg *slow = list.UpdateMsg(one, m);
    m.SetID(0x300);
    m.SetDLC(2);
    m.SetData8(0, 0xA5);
    TXmtMsg *answer = list.UpdateMsg(one, m);
    ASSERT_TRUE(fast && slow && answer && fast != slow);
    fast->SetCycleTimeMillis(10);
    slow->SetCycleTimeMillis(20);
    ASSERT_TRUE(fast->IsActivelyPeriodic() && slow->IsActivelyPeriodic());

    TPeerFrames seen;
    const auto &fastTimes = seen.times[0x10A];
    const auto &slowTimes = seen.times[0x214];
    // A first pass that comes later than the lead (a cold start on a loaded
    // machine) sends the cycles it missed at once, which the driver stamps
    // with their late time; from then on each frame is handed over a lead
    // ahead. The cycles are measured on the frames stamped after that.
    auto settled = [&](const std::vector<uint64_t> &times) {
        std::vector<uint64_t> late;
        for (uint64_t t : times)
            if (t > times.front() + Lead)
                late.push_back(t);
        return late;
    };
    ASSERT_TRUE(readUntil(peer, all, seen, [&] {
        return !fastTimes.empty() && !slowTimes.empty() && settled(fastTimes).size() >= 20
               && settled(slowTimes).size() >= 10;
    })) << "the rows reached the peer";
    EXPECT_NEAR(double(medianInterval(settled(fastTimes))), 10000.0, 3000.0);
    EXPECT_NEAR(double(medianInterval(settled(slowTimes))), 20000.0, 5000.0);
    EXPECT_NEAR(double(fastTimes.size()) / double(slowTimes.size()), 2.0, 0.5);
    EXPECT_TRUE(seen.times[0x300].empty()) << "the row without a cycle is not sent by itself";

    // Paused: the frames handed over ahead of time still come, stamped
    // within the lead; none after. The driver sends in the order of the
    // stamps, so once a frame of the other row stamped well past the lead
    // is in, every frame of the paused row stamped before it is in too.
    uint64_t pausedAt = 0;
    ASSERT_TRUE(one->GetSystemTime(pausedAt));
    fast->SetIsPaused(true);
    const uint64_t lastDue = pausedAt + Lead + 10000;
    ASSERT_TRUE(readUntil(peer, all, seen, [&] { return !slowTimes.empty() && slowTimes.back() > lastDue + 50000; }))
        << "the other row goes on";
    EXPECT_LE(fastTimes.back(), lastDue) << "a paused row sends nothing";
    // A resumed row starts again after the first-send lead (100 ms).
    const size_t pausedCount = fastTimes.size();
    fast->SetIsPaused(false);
    ASSERT_TRUE(readUntil(peer, all, seen, [&] { return fastTimes.size() > pausedCount + 5; })) << "resumed";
    EXPECT_GT(fastTimes.back(), lastDue);

    // A remote frame for 300h with its length is answered with the row's data.
    TMsgBuff rtr;
    rtr.SetID(0x300);
    rtr.SetDLC(2);
    rtr.SetIsRTR(true);
    ASSERT_EQ(p->Write(rtr, 0), 0u);
    seen.frames.clear();
    ASSERT_TRUE(readUntil(peer, all, seen, [&] { return !seen.times[0x300].empty(); }));
    ASSERT_EQ(seen.times[0x300].size(), 1u) << "answered once";
    const auto it = std::find_if(seen.frames.begin(), seen.frames.end(),
                                 [](const TMsgBuff &f) { return f.ID() == 0x300; });
    ASSERT_NE(it, seen.frames.end());
    EXPECT_FALSE(it->IsRTR());
    EXPECT_EQ(it->GetData8(0), 0xA5);
    EXPECT_EQ(answer->EventCount(), 1u);

    list.PauseAll();
    all.Stop();
    list.ClearAll();
    TTransmitManager::SetTransmitSetupTimeDelay(0);
    TTransmitManager::Cleanup();
    TConnections::Cleanup();
}

// A transmit list that asks for far more frames than its bus carries
// (2,500 rows every 20 ms on one net) is closed while it sends: the close
// returns at once instead of waiting on the driver's full queue.
TEST_F(EndToEnd, AnOverAskingTransmitListClosesInBoundedTime)
{
    TSeamsScope seams;
    TTransmitManager::Initialize();
    TTransmitManager::SetUseTransmitMMTimer(false);
    TTransmitManager::SetTransmitSetupTimeDelay(0);
    TConnections &all = *TConnections::Initialize();
    all.SetUseRcvEvent(false);
    TConnection *one = all.AddConnection("Virtual1@mivo_virtual", "One");
    ASSERT_TRUE(one->IsValid());
    one->SetEnabled(true);
    ASSERT_TRUE(one->Enabled());

    auto document = std::make_unique<TXmtMessages>();
    document->BeginUpdate();
    TMsgBuff m;
    m.SetDLC(8);
    for (uint32_t id = 0; id < 2500; ++id) {
        m.SetID(id);
        TXmtMsg *row = document->UpdateMsg(one, m);
        ASSERT_TRUE(row);
        row->SetCycleTimeMillis(20);
    }
    document->EndUpdate();
    document->CheckRegisterSource();
    ASSERT_GE(TTransmitManager::Instance()->SourceCount(), 1);

    // Sends until the driver's queue is full and the rows fall behind.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    const uint64_t passes = TTransmitManager::Instance()->PassCount();
    std::chrono::steady_clock::duration longest{};
    while (std::chrono::steady_clock::now() < until) {
        const auto t0 = std::chrono::steady_clock::now();
        platform::MainThread::processQueued();
        longest = std::max(longest, std::chrono::steady_clock::now() - t0);
        all.RcvCheck();
        usleep(500);
    }
    EXPECT_GT(TTransmitManager::Instance()->PassCount(), passes + 20) << "passes come every 10 ms";
    // A close waits behind the pass that runs, so a pass is what it costs.
    const auto longestMs = std::chrono::duration_cast<std::chrono::milliseconds>(longest).count();
    EXPECT_LT(longestMs, 100) << "a transmit pass held the main thread for " << longestMs << " ms";

    const auto start = std::chrono::steady_clock::now();
    document.reset();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(ms.count(), 500) << "closing took " << ms.count() << " ms";
    EXPECT_EQ(TTransmitManager::Instance()->SourceCount(), 0);

    all.Stop();
    TTransmitManager::Cleanup();
    TConnections::Cleanup();
}

#include "platform/driver/tests/ServiceKill.h"
#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "typelibs/Mivo4.h"

namespace {

// The output window and its events pane as the program shows them.
class TOutputHost final : public IConnectionsHost
{
public:
    bool HasApplication() const override { return application; }
    void OutputMessage(const QString &text, int type) override { output << QStringLiteral("%1 %2").arg(type).arg(text); }
    void PrintToEventsPane(const QString &text, int type, uint64_t) override
    {
        events << QStringLiteral("%1 %2").arg(type).arg(text);
    }
    QStringList output, events;
    bool application = false;
};

} // namespace

// The driver service is killed while a peer sends: the connection says that
// its driver is gone, and once the service has been started again it
// receives again on its own, through the same connection, with the filters
// it had (an extended range given to its client besides the standard one).
TEST_F(EndToEnd, AKilledDriverServiceIsReportedAndTheConnectionReceivesAgain)
{
    TSeamsScope seams;
    TOutputHost host;
    SetConnectionsHost(&host);
    TConnections all;
    all.SetUseRcvEvent(false);
    TConnection *one = all.AddConnection("Virtual1@mivo_virtual", "One");
    ASSERT_TRUE(one->IsValid());
    one->SetEnabled(true);
    ASSERT_TRUE(one->Enabled());
    TConnectionProtocol *protocol = one->ConnectionProtocol();
    ASSERT_TRUE(protocol);
    ComPtr<IMivoClientConnection> conn = protocol->GetCommunicationObject().as<IMivoClientConnection>();
    ASSERT_TRUE(conn);
    ASSERT_TRUE(conn->RegisterMsg(0x18FEF100, 0x18FEF1FF, true, true));
    host.application = true; // the output window exists from here on

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));
    TRcvMessages &list = all.RcvMessages();
    auto countOf = [&](uint32_t id, bool extended) {
        TMsgBuff kind;
        kind.SetIsExtended(extended);
        TRcvMsg *row = list.GetHashedHexMsg(one->Bus(), id, kind.MsgType());
        return row ? row->EventCount() : 0;
    };
    // Sends one standard and one extended frame per round, and reads, until
    // both arrived `want` times (or, with no `want`, the loss was seen);
    // the 30 s only guard against a hang.
    bool sawLost = false;
    QString lostStatus;
    auto sendUntil = [&](uint32_t std, uint32_t ext, std::optional<uint64_t> want) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto done = [&] { return want ? countOf(std, false) >= *want && countOf(ext, true) >= *want : sawLost; };
        TMsgBuff m;
        m.SetDLC(8);
        while (!done() && std::chrono::steady_clock::now() < until) {
            m.SetID(std);
            m.SetIsExtended(false);
            p->Write(m, 0);
            m.SetID(ext);
            m.SetIsExtended(true);
            p->Write(m, 0);
            all.RcvCheck();
            all.OnIdle();
            if (protocol->DriverLost()) {
                sawLost = true;
                lostStatus = one->StatusText();
            }
            usleep(2000);
        }
    };
    sendUntil(0x101, 0x18FEF101, 5);
    ASSERT_GE(countOf(0x101, false), 5u);
    ASSERT_GE(countOf(0x18FEF101, true), 5u) << "the extended range passes";
    EXPECT_FALSE(protocol->DriverLost());

    // While no service can be started the connection shows that it waits.
    const char *program = std::getenv("VELTRIX_DRIVER_SERVICE");
    const std::string saved = program ? program : "";
    setenv("VELTRIX_DRIVER_SERVICE", "/nonexistent/veltrix-driver-service", 1);
    ASSERT_TRUE(Driver::servicekill::killService());
    sendUntil(0x102, 0x18FEF102, std::nullopt);
    EXPECT_TRUE(sawLost) << "the loss was seen on the connection";
    EXPECT_TRUE(protocol->DriverLost());
    EXPECT_EQ(lostStatus, ZentGetResourceString(Connections_DriverLost));
    EXPECT_EQ(countOf(0x102, false), 0u);
    if (saved.empty())
        unsetenv("VELTRIX_DRIVER_SERVICE");
    else
        setenv("VELTRIX_DRIVER_SERVICE", saved.c_str(), 1);

    sendUntil(0x102, 0x18FEF102, 5);
    EXPECT_GE(countOf(0x102, false), 5u) << "standard frames arrive again";
    EXPECT_GE(countOf(0x18FEF102, true), 5u) << "the extended range was given again";
    EXPECT_FALSE(protocol->DriverLost());
    EXPECT_TRUE(one->StatusText().isEmpty()) << one->StatusText().toStdString();
    EXPECT_TRUE(one->IsValid() && one->Enabled());
    const QString lost = QStringLiteral("2 ") + ZentFormat(Connections_DriverLostFmt, {one->Bus()});
    const QString back = QStringLiteral("1 ") + ZentFormat(Connections_DriverBackFmt, {one->Bus()});
    // Once per loss and once per return, in the events pane; the program's
    // host shows those lines in the output window itself.
    EXPECT_EQ(host.events.count(lost), 1) << host.events.join('\n').toStdString();
    EXPECT_EQ(host.events.count(back), 1);
    EXPECT_EQ(host.output.count(lost) + host.output.count(back), 0) << host.output.join('\n').toStdString();
    all.Stop();
    SetConnectionsHost(nullptr);
}
