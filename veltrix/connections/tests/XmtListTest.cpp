// Transmit rows and the transmit list: sending and its failures, scheduling
// through the scheduler's pass, answers to remote frames and J1939 requests,
// the clipboard text, and the rows other parts find or add.
#include "FakeSymbols.h"
#include "XmtFakes.h"

#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/TransmitEvent.h"
#include "veltrix/connections/XmtMessagesCallbacks.h"

#include "common/J1939.h"
#include "platform/win/TickCount.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Two connections with fake drivers and a separate list, driven by a clock the test moves by hand.
// Times are in microseconds: a cycle of 10000 is 10 ms. Member order matters, because later
// members are built from earlier ones and are destroyed before them.
struct XmtListTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnections &all = connections.all;
    TConnection *c1 = nullptr;
    TConnection *c2 = nullptr;
    // addXmtConnection hands the connection back through its last argument, so c1 must be declared
    // above p1. Declared below, its own initializer would run afterwards and set it back to null.
    TXmtProtocol *p1 = addXmtConnection(all, QStringLiteral("One"), &c1);
    TXmtProtocol *p2 = addXmtConnection(all, QStringLiteral("Two"), &c2);
    TXmtMessages list;
    uint64_t now = 1000000;

    XmtListTest()
    {
        // The scheduler reads the member `now` at the moment it asks, so a test moves time by
        // assignment and needs no waiting.
        scope.manager->SetNowSource([this] { return now; });
        // The set-up delay is static and outlives a test. Setting it to 0 here keeps the 500 or 20
        // ms of one test out of the next.
        TTransmitManager::SetTransmitSetupTimeDelay(0);
    }
    // The destructor's body runs before members are destroyed, so the rows go while the
    // connections they point to still exist.
    ~XmtListTest() override { list.ClearAll(); }
    // Moves the scheduler's clock and both drivers' clocks together. Setting `now` alone would
    // make a row's due time and the driver's send time come from different moments.
    void at(uint64_t t)
    {
        now = t;
        p1->now = t;
        p2->now = t;
    }
    // A periodic row due at `next`.
    TXmtMsg *periodic(TConnection *c, uint32_t id, uint64_t cycle, uint64_t next)
    {
        // The cycle is stored and the due time then set directly, so the test picks the exact
        // first instant. CheckRegisterSource follows once the row is periodic, because
        // TransmitCheck reaches the list through its registration with the scheduler.
        TXmtMsg *row = list.UpdateMsg(c, xmtFrame(id));
        row->StoreCycleTime(cycle);
        row->SetNextSendTime(next);
        list.CheckRegisterSource();
        return row;
    }
};

} // namespace

// Takes a row through the refusals in turn: no connection, connection not enabled, driver error.
// Then it lets one send succeed, to show that the row recovers without being reset.
TEST_F(XmtListTest, SendFailuresLeaveTheReasonAndRunNoCallback)
{
    TXmtMsg *none = list.UpdateMsg(nullptr, xmtFrame(0x10));
    // A marker for the check below: with no connection, Send returns before it takes over the
    // reason it was given, so srMacro must survive a call made with srManual.
    none->SetSendReason(srMacro);
    EXPECT_FALSE(none->Send(srManual));
    EXPECT_EQ(none->LastErrorType(), xetOther);
    EXPECT_EQ(none->LastError(), xoeNoConnection);
    EXPECT_EQ(none->SendReason(), srMacro);
    EXPECT_EQ(none->Bus(), 0);

    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x20));
    // The second flag is the enabled state. With it off the row answers xoeNotEnabled, and the
    // driver is not what refuses.
    c1->ForceStateForTest(true, false);
    EXPECT_FALSE(row->Send(srManual));
    EXPECT_EQ(row->LastError(), xoeNotEnabled);
    c1->ForceStateForTest(true, true);
    p1->failCode = 0x80;
    EXPECT_FALSE(row->Send(srManual));
    // A refusal by the driver changes the error type to xetCAN and keeps the driver's own code,
    // here 0x80. This send got as far as the driver, so its reason is recorded as well.
    EXPECT_EQ(row->LastErrorType(), xetCAN);
    EXPECT_EQ(row->LastError(), 0x80);
    EXPECT_EQ(row->SendReason(), srManual);
    p1->failCode = 0;
    EXPECT_TRUE(row->Send(srManual));
    // Two sends of this row were refused and one went out, so the count is 1: refused sends are
    // not events.
    EXPECT_EQ(row->EventCount(), 1u);
    EXPECT_EQ(row->LastEvent(), p1->now);
    ASSERT_EQ(p1->writes.size(), 1u);
    EXPECT_EQ(p1->writes[0].sendTime, p1->now);
}

// Two different lead times are at work: a fixed 100 ms for a row that starts with nothing queued,
// and the set-up delay when frames may still be waiting in the driver. The delay is set in
// milliseconds, so 500 appears as 500000 in the due times.
TEST_F(XmtListTest, CycleTimeAndPauseScheduleTheNextSend)
{
    TTransmitManager::SetTransmitSetupTimeDelay(500);
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x100));
    row->SetCycleTimeMillis(20);
    EXPECT_EQ(row->NextSendTime(), p1->now + 100000) << "a manual row that turns periodic starts 100 ms ahead";
    EXPECT_TRUE(list.SourceRegistered());
    row->SetCycleTimeMillis(50);
    EXPECT_EQ(row->NextSendTime(), p1->now + 500000) << "a change of cycle starts one set-up delay ahead";
    row->SetIsPaused(true);
    EXPECT_FALSE(list.SourceRegistered()) << "no actively periodic row left";
    // A busy queue means frames handed over earlier may still go out, so the resumed row waits the
    // longer set-up delay. With the queue empty again, the same pause and resume gives 100000.
    p1->queueEmpty = false;
    row->SetIsPaused(false);
    EXPECT_EQ(row->NextSendTime(), p1->now + 500000) << "resuming with a busy queue: one set-up delay";
    p1->queueEmpty = true;
    row->SetIsPaused(true);
    row->SetIsPaused(false);
    EXPECT_EQ(row->NextSendTime(), p1->now + 100000);
    EXPECT_EQ(row->LastEvent(), row->NextSendTime());
    c1->SetListenOnly(true);
    // The connection may not take on listen-only mode, so its getter decides whether this block
    // applies. The mode is taken off again at the end, so that the steps below run on a normal
    // connection.
    if (c1->ListenOnly()) {
        row->SetIsPaused(false);
        EXPECT_TRUE(row->IsPaused()) << "a listen-only connection keeps its rows paused";
        c1->SetListenOnly(false);
    }
    // A cycle of 0 makes the row manual. It was the list's one periodic row, so the list has
    // nothing left to schedule and leaves the scheduler.
    row->SetCycleTime(0);
    EXPECT_FALSE(list.SourceRegistered());

    // 5000 characters go in, and exactly MaxCommentLength must come back: a long comment is cut,
    // not refused.
    std::string comment(5000, 'x');
    row->SetComment(QString::fromStdString(comment));
    EXPECT_EQ(row->Comment().size(), TXmtMsg::MaxCommentLength);
}

// Covers both sides of the schedule: a row served on time keeps its exact grid without drift, and
// a row served late does not catch up on the cycles it missed.
TEST_F(XmtListTest, TenMillisecondRowSendsOnItsGridAndLateRowsSkip)
{
    const uint64_t t0 = 5000000;
    TXmtMsg *row = periodic(c1, 0x123, 10000, t0);
    // 10 s in steps of 10 ms are 1000 passes, from 5000000 to 14990000. Each pass finds the row
    // exactly due, so write i must carry 5000000 + i * 10000.
    for (uint64_t t = t0; t < t0 + 10000000; t += 10000) {
        at(t);
        scope.manager->TransmitCheck();
    }
    ASSERT_EQ(p1->writes.size(), 1000u);
    for (size_t i = 0; i < p1->writes.size(); ++i)
        ASSERT_EQ(p1->writes[i].sendTime, t0 + i * 10000) << i;
    EXPECT_EQ(row->EventCount(), 1000u);

    // 3 s behind: sent once, then one cycle from now.
    p1->writes.clear();
    // The clock stands at 14990000, so the row is due at 11990000 and 300 cycles behind. One frame
    // goes out and the next is due at 15000000; sending all the missed ones would flood the bus.
    row->SetNextSendTime(now - 3000000);
    scope.manager->TransmitCheck();
    EXPECT_EQ(p1->writes.size(), 1u);
    EXPECT_EQ(row->NextSendTime(), now + 10000);

    // A failed scheduled send still advances the schedule.
    p1->failCode = 0x1;
    // The refused send happens at 15000000 and the next due time must be 15010000. If the due time
    // stayed where it was, the row would be due again in every following pass.
    const uint64_t next = row->NextSendTime();
    at(next);
    scope.manager->TransmitCheck();
    EXPECT_EQ(row->NextSendTime(), next + 10000);
}

// With a set-up delay of 20 ms, a row due at 2000000 is handed over from 1980000 on. The pass at
// 1979999 is one microsecond too early and must write nothing, which pins the comparison to
// include the exact boundary.
TEST_F(XmtListTest, SetupDelayHandsRowsOverEarlyWithTheirDueTime)
{
    TTransmitManager::SetTransmitSetupTimeDelay(20);
    TXmtMsg *row = periodic(c1, 0x100, 100000, 2000000);
    at(2000000 - 20001);
    scope.manager->TransmitCheck();
    EXPECT_TRUE(p1->writes.empty());
    at(2000000 - 20000);
    scope.manager->TransmitCheck();
    ASSERT_EQ(p1->writes.size(), 1u);
    EXPECT_EQ(p1->writes[0].sendTime, 2000000u) << "the driver gets the due time";
    // Early in a time base the due time lies closer to 0 than the delay.
    row->SetNextSendTime(5000);
    // 5000 minus 20000 would wrap around in unsigned arithmetic to a time in the far future, and
    // the row would wait practically for ever. The result is held at 1 instead.
    EXPECT_EQ(row->NextQueueSendTime(), 1u);
}

// The list finds the next due row in two ways, by walking all rows and by an index per bus. The
// scan is the plain reference here: the index must name the same row and the same due time, ties
// included.
TEST_F(XmtListTest, PerBusIndexAnswersAsTheScan)
{
    // A fixed seed and plain remainders give the same rows on every run and platform, so a
    // mismatch can be reproduced.
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        // About a third of the rows have no connection, and the others are split between the two.
        // Cycle, pause and due time change after the row was added, so the index has to follow
        // changes and not just insertions.
        TConnection *c = rng() % 3 == 0 ? nullptr : (rng() % 2 ? c1 : c2);
        TXmtMsg *row = list.UpdateMsg(c, xmtFrame(rng() % 2048));
        row->StoreCycleTime(rng() % 4 ? 1000 * (1 + rng() % 10) : 0);
        row->StorePaused(rng() % 5 == 0);
        row->SetNextSendTime(rng() % 3 == 0 ? 0 : 1000000 + rng() % 50000);
    }
    // Due times lie between 1000000 and 1049999, so the loop starts before the first and ends
    // after the last. The step of 777 keeps the checks off the round thousands.
    for (uint64_t t = 990000; t < 1060000; t += 777) {
        // Rows without a connection report bus 0. With two connections, at least one of the four
        // numbers has no rows, so the empty answer is compared too.
        for (int bus : {0, 1, 2, 3}) {
            uint64_t dueScan = 0, dueIndex = 0;
            TXmtMsg *scan = list.ScanNextDueMessage(bus, dueScan, t);
            const void *index = list.GetNextDueMessage(bus, dueIndex, t);
            ASSERT_EQ(index, scan) << t << " bus " << bus;
            if (scan)
                ASSERT_EQ(dueIndex, dueScan);
        }
    }
}

// Of the four rows two fit the request; the third differs in length and the fourth in bus. The
// data values 1 to 4 tell which row has answered.
TEST_F(XmtListTest, RemoteFramesAreAnsweredByTheFirstRowThatSends)
{
    TXmtMsg *first = list.UpdateMsg(c1, xmtFrame(0x100, 8, false, 1));
    TXmtMsg *second = list.UpdateMsg(c1, xmtFrame(0x100, 8, false, 2));
    list.UpdateMsg(c1, xmtFrame(0x100, 4, false, 3));
    list.UpdateMsg(c2, xmtFrame(0x100, 8, false, 4));
    EXPECT_TRUE(list.AnswerRTRSent(1, 0x100, 8, false));
    // Exactly one write: the search stops at the first row that sends, although the second would
    // fit as well.
    ASSERT_EQ(p1->writes.size(), 1u);
    EXPECT_EQ(p1->writes[0].data, 1u);
    EXPECT_EQ(first->SendReason(), srRtr);
    EXPECT_FALSE(list.AnswerRTRSent(1, 0x100, 8, true)) << "extended flag must match";
    EXPECT_FALSE(list.AnswerRTRSent(1, 0x100, 2, false)) << "length must match";
    // The first one fails: the second answers.
    p1->writes.clear();
    // The row keeps bus number 1 without a connection, so the search still finds it but its send
    // fails. The search has to go on to the next fitting row instead of giving up.
    first->AssignConnection(nullptr, 1);  // its send fails (no connection)
    EXPECT_TRUE(list.AnswerRTRSent(1, 0x100, 8, false));
    ASSERT_EQ(p1->writes.size(), 1u);
    EXPECT_EQ(p1->writes[0].data, 2u);
    EXPECT_EQ(second->SendReason(), srRtr);
}

// Runs requests from address `sa` to address `da` against four rows and checks exactly which of
// them answer. In a J1939 identifier the lowest byte is the source. The byte above it is the
// destination for PDU1 and part of the group number for PDU2.
TEST_F(XmtListTest, J1939RequestsAnswerByTheAddressTable)
{
    // PGN FEF1 (PDU2), source 0x20; PGN EF00 (PDU1) to 0x30 from 0x20; one PDU2 row of 20 bytes for 0x40.
    auto row = [&](uint32_t id, uint16_t len, uint8_t reserved = 0) {
        TMsgBuff m = xmtFrame(id, 8, true);
        m.SetIsJ1939(true);
        m.SetDataLength(len);
        // A PDU2 identifier has no room for a destination, so a row longer than 8 bytes keeps it
        // in this field. The long row below holds 0x40 there.
        m.m_bReserved = reserved;
        TXmtMsg *r = list.UpdateMsg(c1, m);
        // These values are set again on the row's own buffer, so the cases do not depend on which
        // of them UpdateMsg carries over.
        r->MsgBuffRef().SetIsJ1939(true);
        r->MsgBuffRef().SetDataLength(len);
        r->MsgBuffRef().m_bReserved = reserved;
        return r;
    };
    TXmtMsg *pdu2 = row(0x18FEF120, 8);
    TXmtMsg *pdu1 = row(0x18EF3020, 8);
    // Destination byte 0xFF makes this the global variant of the same group, sent from 0x21. It
    // must answer the request to 255 and stay silent when 0x20 is asked directly.
    TXmtMsg *pdu1Global = row(0x18EFFF21, 8);
    TXmtMsg *longPdu2 = row(0x18FEE020, 20, 0x40);
    struct {
        uint32_t pgn;
        uint8_t sa, da;
        std::vector<TXmtMsg *> answered;
    } const cases[] = {
        {0xFEF1, 0x05, 0x20, {pdu2}},       // PDU2 short, addressed to its source
        {0xFEF1, 0x05, 0x21, {}},           // addressed elsewhere
        {0xFEF1, 0x05, 254, {pdu2}},        // short PDU2 always for 254/255
        {0xFEF1, 0x05, 255, {pdu2}},
        {0xEF00, 0x30, 0x20, {pdu1}},       // PDU1: destination = requester, source = asked
        {0xEF00, 0x31, 0x20, {}},
        {0xEF00, 0x30, 255, {pdu1Global}},  // global: rows to 255
        {0xEF00, 0x30, 254, {}},            // never
        {0xFEE0, 0x40, 0x20, {longPdu2}},   // long PDU2: destination kept in the row
        {0xFEE0, 0x41, 0x20, {}},
        {0xFEE0, 0x41, 255, {longPdu2}},
        {0xFEE0, 0x40, 254, {}},
    };
    for (const auto &c : cases) {
        // The send reason serves as the mark of an answer. Clearing it on every row before each
        // case keeps an answer of the previous case from counting again.
        for (int i = 0; i < list.RowCount(); ++i)
            list.XmtRow(i)->SetSendReason(srNone);
        const bool sent = list.AnswerJ1939RequestSent(1, c.pgn, c.sa, c.da);
        EXPECT_EQ(sent, !c.answered.empty()) << std::hex << c.pgn << " " << int(c.sa) << " " << int(c.da);
        // All rows are checked, not just the expected ones, so a row that answers when it should
        // not is caught as well.
        for (int i = 0; i < list.RowCount(); ++i) {
            TXmtMsg *r = list.XmtRow(i);
            const bool expected = std::find(c.answered.begin(), c.answered.end(), r) != c.answered.end();
            EXPECT_EQ(r->SendReason() == srJ1939Request, expected) << std::hex << c.pgn << " " << int(c.da) << " row "
                                                                   << r->CanId();
        }
    }
}

TEST_F(XmtListTest, UpdateMsgMatchesOrAddsAndSendOnceReusesTheRow)
{
    // The flags name what must agree for a row to be reused: type, length and data. The bus counts
    // in addition without a flag, as the call with c2 shows.
    TXmtMsg *a = list.UpdateMsg(c1, xmtFrame(0x50, 8, false, 7), mtType | mtLen | mtData);
    EXPECT_EQ(list.UpdateMsg(c1, xmtFrame(0x50, 8, false, 7), mtType | mtLen | mtData), a);
    EXPECT_NE(list.UpdateMsg(c1, xmtFrame(0x50, 8, false, 8), mtType | mtLen | mtData), a) << "data differs";
    EXPECT_NE(list.UpdateMsg(c2, xmtFrame(0x50, 8, false, 7), mtType | mtLen | mtData), a) << "bus differs";
    // Without mtData two rows of c1 fit, those with data 7 and 8. The first is taken, and its data
    // becomes 9.
    EXPECT_EQ(list.UpdateMsg(c1, xmtFrame(0x50, 8, false, 9), mtType | mtLen), a) << "data not tested: updated";
    EXPECT_EQ(a->MsgBuff().GetData64(), 9u);
    TXmtMsg *added = list.UpdateMsg(c1, xmtFrame(0x50, 8, false, 7));
    EXPECT_NE(added, a) << "without match tests always a new row";
    TMsgBuff status;
    status.SetIsStatus(true);
    // A status message is not something to send, so the list makes no row for it and returns null.
    // Callers have to check the result.
    EXPECT_EQ(list.UpdateMsg(c1, status), nullptr);
    const int rows = list.RowCount();
    ITransmitRows &rowsApi = list;
    EXPECT_TRUE(rowsApi.SendOnce(c1, xmtFrame(0x60, 2, false, 1), srMacro));
    EXPECT_TRUE(rowsApi.SendOnce(c1, xmtFrame(0x60, 2, false, 1), srMacro));
    EXPECT_EQ(list.RowCount(), rows + 1);
    // Row indexes start at 0, so `rows`, the count before the two sends, is the index of the one
    // row they added.
    EXPECT_EQ(list.XmtRow(rows)->EventCount(), 2u);
}

// The comment holds the three characters that also structure the text, so quoting has to protect
// them: the line break inside it must not end the row when the text is pasted.
TEST_F(XmtListTest, ClipboardTextRoundTripsQuotesCommasAndLineBreaks)
{
    // 0x123 is 291, the decimal form the text uses. Data is little-endian, so 0xAB11 puts 0x11 in
    // byte 0 and 0xAB in byte 1.
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x123, 2, false, 0xAB11));
    row->StoreCycleTime(100000);
    row->StorePaused(true);
    row->SetComment(QStringLiteral("say \"hi\", then\nleave"));
    row->MsgBuffRef().SetIsSelfReceive(true);
    const QString text = row->AsString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bus=1,ID=291,"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(",CycleTime=100,Paused=1,Comment=\""))) << qPrintable(text);

    const int before = list.RowCount();
    // Three rows of text go in and two come out. A bad row is skipped alone and does not stop the
    // rows after it.
    EXPECT_EQ(list.PasteText(text + QStringLiteral("\nBus=x,ID=5\n") + text), 2) << "the line with a bad bus is skipped";
    ASSERT_EQ(list.RowCount(), before + 2);
    TXmtMsg *back = list.XmtRow(before);
    EXPECT_EQ(back->Comment(), row->Comment());
    EXPECT_EQ(back->CycleTimeMillis(), 100u);
    EXPECT_TRUE(back->IsPaused());
    EXPECT_TRUE(back->MsgBuff().IsSelfReceive());
    EXPECT_EQ(back->MsgBuff().GetData8(0), 0x11);
    EXPECT_EQ(back->MsgBuff().GetData8(1), 0xAB);
    EXPECT_EQ(back->Connection(), c1);
    EXPECT_TRUE(back->IsUserCreated());

    // A known field with an unreadable or out-of-range value rejects the whole row: 300 does not
    // fit a byte, and a bus cannot be negative. A missing bus or a word without a value does not.
    struct {
        const char *text;
        bool accepted;
    } const cases[] = {{"ID=5", true},          {"ID=x", false},          {"Bus=-1,ID=5", false},
                       {"ID=5,CycleTime=a", false}, {"ID=5,Length=2,Data=1 300", false}, {"ID=5,DA=q", false},
                       {"ID=5,Junk", true},     {"ID=5,SingleShot=z", false}};
    for (const auto &c : cases) {
        TMsgBuff m;
        TXmtMessages::TTextMsg out;
        EXPECT_EQ(TXmtMessages::TextToMsg(QString::fromLatin1(c.text), m, out), c.accepted) << c.text;
    }
}

TEST_F(XmtListTest, CallbacksSeeTheSameEventAndChangesGoIntoTheFrame)
{
    struct TSink : IVTTransmitCallback {
        std::vector<IVTTransmitEvent *> events;
        QStringList calls;
        // The sink lives on the stack and never deletes itself, so its reference count is a
        // constant 1.
        HRESULT QueryInterface(const IID &, void **) override { return E_NOINTERFACE; }
        uint32_t AddRef() override { return 1; }
        uint32_t Release() override { return 1; }
        void OnBeforeTransmit(IVTTransmitEvent *e) override
        {
            calls << "before";
            events.push_back(e);
            // Writes to the event, not to the row. The value has to reach the frame of the send in
            // progress, which the write check below reads back from the driver.
            e->setData(0, 0x55);
        }
        void OnAfterTransmit(IVTTransmitEvent *e) override
        {
            calls << "after";
            events.push_back(e);
        }
        void OnResume(IVTTransmitEvent *) override { calls << "resume"; }
        void OnPause(IVTTransmitEvent *) override { calls << "pause"; }
        void OnReset(IVTTransmitEvent *) override { calls << "reset"; }
    } sink;
    // The mask picks the calls a sink gets. With 1 | 2 | 8 these are before, after and pause; the
    // resume further down is left out.
    list.Callbacks().Register(&sink, 1 | 2 | 8);
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x70, 8));
    row->StoreCycleTime(10000);
    EXPECT_TRUE(row->Send(srManual));
    ASSERT_EQ(p1->writes.size(), 1u);
    EXPECT_EQ(p1->writes[0].data & 0xFF, 0x55u) << "written in OnBeforeTransmit, sent now";
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[0], sink.events[1]);
    EXPECT_EQ(sink.events[0]->AddRef(), 1u);
    // Release still answers 1 after AddRef, so the event is not really counted. Keeping a
    // reference does not prolong its life.
    EXPECT_EQ(sink.events[0]->Release(), 1u);
    row->SetIsPaused(true);
    row->SetIsPaused(false);
    EXPECT_EQ(sink.calls, (QStringList{"before", "after", "pause"})) << "resume was not asked for";
    // The list outlives the sink, which is local to this test, so it must be unregistered before
    // the function ends. The send that follows shows that no further call arrives.
    list.Callbacks().Unregister(&sink);
    row->Send(srManual);
    EXPECT_EQ(sink.calls.size(), 3);
}

// Rows from files, the clipboard or the dialog name no multiplexer: the list
// finds their send symbol from the frame, so the symbols' preparation
// (J1939 counters and checksums) runs before each of their sends too.
TEST_F(XmtListTest, RowsWithoutMultiplexerFindTheirSendSymbolAndArePreparedBeforeSending)
{
    TFakeSymbols symbols;
    symbols.sendSymbols = true;
    // The seam is shared state and its lambda refers to locals of this test, so it has to be taken
    // out again before the test returns.
    ReceiveSeams().busSymbols = [&](int bus) -> IConnectionSymbols * { return bus == c1->Bus() ? &symbols : nullptr; };
    // Static, because the hook's lambda captures nothing. It keeps its value if the test is run
    // again in the same process, hence the separate reset to 0.
    static int prepared;
    prepared = 0;
    TXmtMessages::SetMultiplexerBeforeSend([](TXmtMsg *row, uint64_t) {
        ++prepared;
        row->MsgBuffRef().SetData8(0, 0x5A);
    });

    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x300));
    TXmtMsg *noSymbols = list.UpdateMsg(c2, xmtFrame(0x300));
    TXmtMsg *otherId = list.UpdateMsg(c1, xmtFrame(0x301));
    EXPECT_EQ(row->Symbol(), symbols.symbol());
    EXPECT_EQ(row->Multiplexer(), symbols.multiplexer());
    EXPECT_FALSE(noSymbols->Multiplexer()) << "its bus has no symbols";
    EXPECT_FALSE(otherId->Multiplexer());

    EXPECT_TRUE(row->Send(srManual));
    ASSERT_FALSE(p1->writes.empty());
    EXPECT_EQ(p1->writes.back().data & 0xFF, 0x5Au) << "prepared before it went out";
    EXPECT_TRUE(noSymbols->Send(srManual));
    EXPECT_TRUE(otherId->Send(srManual));
    // Three rows were sent but one has a multiplexer, so the hook ran once. Rows without one skip
    // the preparation and still go out.
    EXPECT_EQ(prepared, 1);

    row->SetCanId(0x301);
    EXPECT_FALSE(row->Multiplexer()) << "a new identifier looks again";
    otherId->SetCanId(0x300);
    EXPECT_EQ(otherId->Multiplexer(), symbols.multiplexer());

    TXmtMessages::SetMultiplexerBeforeSend(nullptr);
    ReceiveSeams().busSymbols = nullptr;
    // The rows hold pointers into the local `symbols`, so they are cleared before it goes out of
    // scope.
    list.ClearAll();
}

// Every list follows symbol sets that come and go and the connections'
// symbol and bus changes; a row never keeps a symbol or multiplexer of a
// set that is going (it would be sent through it later).
TEST_F(XmtListTest, RowsFollowSymbolSetsAndConnectionChangesInEveryList)
{
    TFakeSymbols first, second;
    first.sendSymbols = second.sendSymbols = true;
    // The seam captures this pointer by reference. Assigning it later changes what the lists find
    // for the first bus, without installing a new seam.
    IConnectionSymbols *bus1 = nullptr;
    ReceiveSeams().busSymbols = [&](int bus) -> IConnectionSymbols * {
        return bus == c1->Bus() ? bus1 : bus == c2->Bus() ? &second : nullptr;
    };
    TXmtMessages document;
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x300));
    TXmtMsg *docRow = document.UpdateMsg(c1, xmtFrame(0x300));
    TXmtMsg *other = list.UpdateMsg(c2, xmtFrame(0x300));
    ASSERT_FALSE(row->Symbol());
    ASSERT_EQ(other->Multiplexer(), second.multiplexer());

    // The set has to be reachable before it is announced, because the rows look their symbols up
    // during SymbolsActivated.
    bus1 = &first;
    TXmtMessages::SymbolsActivated(&first);
    EXPECT_EQ(row->Multiplexer(), first.multiplexer());
    EXPECT_EQ(docRow->Symbol(), first.symbol()) << "a document's list follows too";

    // The seam still offers the set at this moment. The rows must drop their pointers anyway, and
    // must not fetch them back by a fresh lookup.
    TXmtMessages::SymbolsDeactivating(&first);
    EXPECT_FALSE(row->Symbol() || row->Multiplexer());
    EXPECT_FALSE(docRow->Symbol() || docRow->Multiplexer());
    EXPECT_EQ(other->Multiplexer(), second.multiplexer()) << "another set stays";

    // The connection gets its symbols, loses them, changes its bus.
    c1->SetSymbols(&first);
    TXmtMessages::ConnectionChanged(ceConnectionAssignSymbols, c1);
    EXPECT_EQ(row->Multiplexer(), first.multiplexer());
    TXmtMessages::ConnectionChanged(ceConnectionRemoveSymbols, c1);
    EXPECT_FALSE(row->Symbol() || row->Multiplexer());
    EXPECT_EQ(other->Symbol(), second.symbol());
    // Puts the row on a bus that differs from its connection's, so that the change event has
    // something to correct.
    row->SetBus(9);
    TXmtMessages::ConnectionChanged(ceConnectionChanged, c1);
    EXPECT_EQ(row->Bus(), c1->Bus()) << "rows take their connection's bus";
    EXPECT_EQ(other->Bus(), c2->Bus());

    // c1 belongs to the fixture and outlives `first`, so its pointer to the set is taken back. The
    // local list is cleared for the same reason.
    c1->SetSymbols(nullptr);
    ReceiveSeams().busSymbols = nullptr;
    document.ClearAll();
    list.ClearAll();
}

// A macro message is sent at once through a row of reason macro in the
// collection's transmit list; the next one of the same type and length
// reuses the row, a disabled connection sends nothing, and a message without
// bus goes to every enabled connection.
TEST_F(XmtListTest, MacroMessagesGoThroughOneMacroRowPerKind)
{
    // This is the collection's own list, not the fixture's `list`. The fixture's destructor does
    // not clear it, so the test does so at its end.
    TXmtMessages &macros = all.XmtMessages();
    c1->MacroSendCheck(xmtFrame(0x70, 2, false, 1));
    ASSERT_EQ(macros.RowCount(), 1);
    TXmtMsg *row = macros.XmtRow(0);
    EXPECT_EQ(row->SendReason(), srMacro);
    EXPECT_EQ(row->Creator(), "Macro");
    ASSERT_EQ(p1->writes.size(), 1u);
    EXPECT_EQ(p1->writes[0].id, 0x70u);
    c1->MacroSendCheck(xmtFrame(0x70, 2, false, 2));
    EXPECT_EQ(macros.RowCount(), 1) << "same type and length: the row is reused";
    EXPECT_EQ(p1->writes.size(), 2u);
    EXPECT_EQ(p1->writes[1].data, 2u);
    c1->MacroSendCheck(xmtFrame(0x70, 3, false, 1));
    EXPECT_EQ(macros.RowCount(), 2) << "another length is another row";

    c2->ForceStateForTest(true, false);
    all.MacroSendCheck(xmtFrame(0x71, 1, false, 1));
    // Three frames came from the calls on c1, and the fourth from the collection, which passed the
    // message to c1 and left out c2.
    EXPECT_EQ(p1->writes.size(), 4u);
    EXPECT_TRUE(p2->writes.empty()) << "a disabled connection sends nothing";
    macros.ClearAll();
}

namespace {

// The events pane as the program's host writes it.
class TEventsHost final : public IConnectionsHost
{
public:
    // The object installs itself as the host for its lifetime and removes itself at the end, so a
    // test that returns early leaves no dangling host behind.
    TEventsHost() { SetConnectionsHost(this); }
    ~TEventsHost() override { SetConnectionsHost(nullptr); }
    bool HasApplication() const override { return true; }
    void PrintToEventsPane(const QString &text, int type, uint64_t) override
    {
        events << QStringLiteral("%1 %2").arg(type).arg(text);
    }
    QStringList events;
};

} // namespace

// A list that asks more than the driver's queue takes is refused thousands
// of times a second: the events pane gets the refusal once and then its
// count, while the connection still counts every full queue.
TEST_F(XmtListTest, RefusedSendsMakeOneEventLineAndThenTheirCount)
{
    TEventsHost host;
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x20));
    p1->failCode = 0x80;
    int refused = 0;
    for (int i = 0; i < 10000; ++i)
        refused += row->Send(srManual) ? 0 : 1;
    ASSERT_EQ(refused, 10000);
    const std::string text = "3 " + c1->GetCANErrorTextLong(0x80, true, false).toStdString();
    const auto lines = [&] { return host.events.join(u'\n').toStdString(); };
    ASSERT_EQ(host.events.size(), 1) << "a line per refusal";
    EXPECT_EQ(lines(), text);
    // The events pane and the counter are separate: holding back repeated lines must not reduce
    // the number of full queues the connection reports.
    EXPECT_EQ(c1->QXmtFullsText().toStdString(), "10000") << "every refusal is still counted";

    // The hold-back runs on the system's tick count, not on the fixture's clock, so a time 1000 ms
    // ahead is passed instead of waiting. Of 10000 refusals one was written, which leaves 9999 for
    // this line.
    c1->FlushXmtFailures(platform::getTickCount64() + 1000);
    EXPECT_EQ(lines(), text + "\n" + text + " (9999 more times)");
    p1->failCode = 0x1;  // another refusal is written at once
    EXPECT_FALSE(row->Send(srManual));
    ASSERT_EQ(host.events.size(), 3);
    EXPECT_EQ(host.events[2].toStdString(), "3 " + c1->GetCANErrorTextLong(0x1, true, false).toStdString());

    // These two repeat the 0x1 refusal just written, so they are held back and become the 2 in the
    // next line.
    EXPECT_FALSE(row->Send(srManual));
    EXPECT_FALSE(row->Send(srManual));
    // The wording of the count is chosen when the line is written, not when the sends were
    // refused. The language is set back before the checks, so a failing one cannot leave German on
    // for later tests.
    ConnectionTexts::ApplyLanguage(7);
    c1->FlushXmtFailures(platform::getTickCount64() + 1000);
    ConnectionTexts::ApplyLanguage(9);
    ASSERT_EQ(host.events.size(), 4);
    EXPECT_TRUE(host.events[3].endsWith(QStringLiteral(" (2 weitere Male)"))) << host.events[3].toStdString();
}

// The report of a refused send hands the status to the tracers with the
// driver's time; without a recording tracer it asks the driver nothing.
TEST_F(XmtListTest, RefusedSendReportAsksTheTimeOnlyForARecordingTracer)
{
    TSeamsScope seams;
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x20));
    p1->failCode = 0x80;
    ASSERT_FALSE(row->Send(srManual));
    // A known driver time, set after the refusal. It has to turn up in the status line, which
    // shows that the report reads the time itself.
    at(2000000);

    seams.recorder.recording = false;
    // Taken as a starting count because the send above may have read the driver's time too; only
    // the difference belongs to the report.
    int reads = p1->timeReads;
    TXmtMessages::ReportLastError(row);
    EXPECT_EQ(p1->timeReads, reads) << "no tracer takes the time";
    EXPECT_TRUE(seams.recorder.take().filter(QStringLiteral("status")).isEmpty());

    seams.recorder.recording = true;
    reads = p1->timeReads;
    TXmtMessages::ReportLastError(row);
    EXPECT_EQ(p1->timeReads, reads + 1);
    EXPECT_EQ(seams.recorder.take().filter(QStringLiteral("status")), QStringList{QStringLiteral("status %1 80 2000000").arg(c1->Bus())});
}
