// Receive rows and the receive list: reception timing, the message rate,
// the keying of rows, automation writes and the locked storage.
#include "Fakes.h"
#include "FakeSymbols.h"

#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/MessageProperties.h"

#include "common/automation/Properties.h"

#include "platform/com/SafeArray.h"
#include "platform/threads/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TMsgBuff frame(uint32_t id, uint16_t dlc = 8, bool extended = false)
{
    TMsgBuff m;
    m.SetIsExtended(extended);
    m.SetID(id);
    m.SetDLC(dlc);
    return m;
}

struct RowsTest : ::testing::Test {
    TConnections all;
    TConnection *a = all.AddConnection("a@b", "A");
    TConnection *b = all.AddConnection("a@b", "B");
    TRcvMessages &list = all.RcvMessages();
};

} // namespace

TEST_F(RowsTest, OnReceiveStateMachine)
{
    TRcvMsg row(nullptr, frame(0x10), a);
    row.SetTimeoutForTest(50000, 0);
    row.OnReceive(0x10, 1000000);
    EXPECT_EQ(row.EventCount(), 1u);
    EXPECT_EQ(row.EventCycleTime(), 0u);
    EXPECT_EQ(row.MinCycleTime(), -1) << "no cycle yet";
    EXPECT_FALSE(row.IsTimeout());
    row.OnReceive(0x10, 1010000);
    EXPECT_EQ(row.EventCycleTime(), 10000u);
    EXPECT_EQ(row.MinCycleTime(), 10000);
    EXPECT_EQ(row.MaxCycleTime(), 10000u);
    EXPECT_FALSE(row.CheckTimeout(1010000)) << "not later than the last event";
    EXPECT_TRUE(row.CheckTimeout(1070000));
    EXPECT_TRUE(row.IsTimeout());
    EXPECT_EQ(row.TimingErrorCount(), 1u);
    EXPECT_FALSE(row.CheckTimeout(1200000)) << "already in time-out";
    row.OnReceive(0x10, 1080000);
    EXPECT_TRUE(row.IsTimeout()) << "70 ms since the last frame is still beyond the time-out";
    EXPECT_EQ(row.TimingErrorCount(), 1u) << "rows without a multiplexer count no timing errors";
    row.OnReceive(0x10, 1000);  // earlier than the last event: wraps, minimum and maximum stay
    EXPECT_EQ(row.MinCycleTime(), 10000);
    EXPECT_EQ(row.MaxCycleTime(), 70000u);
    EXPECT_GT(row.EventCycleTime(), 0xFFFFFFFF00000000ull);
}

TEST_F(RowsTest, MessageRateAcrossATwoHourGap)
{
    TRcvMsg row(nullptr, frame(0x10), a);
    row.OnReceive(0x10, 1000000);
    row.OnReceive(0x10, 1010000);
    EXPECT_DOUBLE_EQ(row.MsgsPerSecond(), 100.0) << "no previous query: 1 s / cycle time";
    EXPECT_DOUBLE_EQ(row.MsgsPerSecond(), 100.0) << "no new frames: the same fallback";
    // Two hours later, ten frames 100 ms apart: 10 frames over 7200.9 s.
    const uint64_t later = 1010000 + 7200000000ull;
    for (int i = 0; i < 10; ++i)
        row.OnReceive(0x10, later + uint64_t(i) * 100000);
    const double rate = row.MsgsPerSecond();
    EXPECT_NEAR(rate, 10.0 / 7200.9, 1e-6) << "the whole 64-bit time difference counts";
}

TEST_F(RowsTest, ReceiveListKeying)
{
    TMsgBuff rtr = frame(0x5);
    rtr.SetIsRTR(true);
    TMsgBuff error;
    error.SetIsErrorFrame(true);
    error.SetID(0x1);
    TMsgBuff error2 = error;
    error2.SetID(0x1);
    const struct { TConnection *c; TMsgBuff m; } frames[] = {
        {a, frame(0x5)}, {b, frame(0x5)},  // two buses: two rows
        {a, rtr},                          // data and remote frame: two rows
        {a, frame(2052, 8, true)},         // shares bucket 5 with 0x5
        {a, frame(0x5, 3)},                // same identity, new data: no new row
        {a, error}, {a, error2},           // error frames of a bus share one row
        {a, frame(0x5, 8, true)},          // extended: a row of its own
    };
    uint64_t t = 1;
    for (const auto &f : frames)
        list.ProcessMessage(f.c, f.m, nullptr, nullptr, t++);
    EXPECT_EQ(list.RowCount(), 6);
    ASSERT_TRUE(list.GetHashedHexMsg(1, 0x5, 0));
    ASSERT_TRUE(list.GetHashedHexMsg(1, 2052, mtExtended));
    ASSERT_TRUE(list.GetHashedHexMsg(1, 0x1, mtErrorFrame));
    EXPECT_EQ(list.GetHashedHexMsg(1, 0x5, 0)->EventCount(), 2u);
    EXPECT_EQ(list.GetHashedHexMsg(1, 0x5, 0)->MsgBuff().DLC(), 3);
    EXPECT_EQ(list.GetHashedHexMsg(1, 2052, mtExtended)->EventCount(), 1u);
    EXPECT_EQ(list.GetHashedHexMsg(1, 0x1, mtErrorFrame)->EventCount(), 2u);
    TMsgBuff status;
    status.SetIsStatus(true);
    EXPECT_FALSE(list.ProcessMessage(a, status, nullptr, nullptr, t)) << "status messages are not listed";

    list.SetClearListOnReset(true);
    list.OnReset(2);
    EXPECT_EQ(list.RowCount(), 5) << "only the rows of bus 2 go";
    list.SetClearListOnReset(false);
    list.OnReset(-1);
    EXPECT_EQ(list.GetHashedHexMsg(1, 0x5, 0)->EventCount(), 0u);
}

TEST_F(RowsTest, DataArrayAndDataVariantPuts)
{
    TRcvMsg *row = list.ProcessMessage(a, frame(0x10), nullptr, nullptr, 1);
    IVTReceiveMessage *m = row->ReceiveInterface();
    auto failure = [&](const std::function<void()> &call) -> QString {
        try {
            call();
        } catch (const EOleSysError &e) {
            return e.message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(failure([&] { m->setDataArray(QByteArray(9, '\1')); }), "Too many data bytes in array (max=8)");
    EXPECT_EQ(row->MsgBuff().DataLength(), 8) << "the row is left as it was";
    EXPECT_EQ(failure([&] { m->setDataVariant(Variant("ABCDEFGHI")); }), "Too many characters in string.");
    m->setDataVariant(Variant("AB"));
    EXPECT_EQ(row->MsgBuff().DataLength(), 2);
    EXPECT_EQ(row->MsgBuff().GetData8(0), 0x41);
    EXPECT_EQ(row->MsgBuff().GetData8(1), 0x42);
    SafeArray bounded(VT_VARIANT, QList<SafeArray::Bound>{{2, 3}});
    EXPECT_EQ(failure([&] { m->setDataVariant(Variant(bounded)); }), "Invalid lower array bound.");
    m->setDataVariant(Variant(SafeArray::fromList({Variant(int32_t(7)), Variant("x"), Variant(int32_t(300))})));
    EXPECT_EQ(row->MsgBuff().DataLength(), 3);
    EXPECT_EQ(row->MsgBuff().GetData8(0), 7);
    EXPECT_EQ(row->MsgBuff().GetData8(1), 'x');
    m->setDataVariant(Variant(int16_t(0x1234)));
    EXPECT_EQ(row->MsgBuff().DataLength(), 2);
    m->setData64(int64_t(0x0102));
    EXPECT_EQ(m->Data(0), 2);
    EXPECT_EQ(m->Data(5), -1) << "outside the data";
    m->setID(-1);
    m->setID(0x20000000);
    EXPECT_EQ(m->ID(), 0x10) << "identifiers out of range are ignored";
}

TEST_F(RowsTest, StorageWalksFromAnotherThreadWhileRowsComeAndGo)
{
    list.SetClearListOnReset(true);
    std::atomic<bool> done{false};
    std::atomic<long> seen{0}, walks{0};
    std::thread walker([&] {
        while (!done.load()) {
            list.ForEachStored([&](TBaseMessage *row) { seen += row->CanId() >= 0x100 ? 1 : 0; });
            ++walks;
        }
    });
    // Rows come and go until the walker has walked a good many times and has
    // met rows at least once; a loaded machine may schedule it late, so the
    // bound is a generous time rather than a round count.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int round = 0;
         round < 200 || ((walks.load() < 200 || seen.load() == 0) && std::chrono::steady_clock::now() < deadline);
         ++round) {
        for (uint32_t id = 0x100; id < 0x140; ++id)
            list.ProcessMessage(a, frame(id), nullptr, nullptr, uint64_t(round * 100 + 1));
        list.OnReset(-1);
    }
    done = true;
    walker.join();
    EXPECT_GT(seen.load(), 0);
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(RowsTest, SortingByIdentifierPlacesEqualRowsAfterAndStandardBeforeExtended)
{
    list.SetSortColumn(ctCount);
    EXPECT_EQ(list.SortColumn(), ctNone) << "not a sort column";
    list.SetSortColumn(ctHexID);
    list.ProcessMessage(a, frame(0x20), nullptr, nullptr, 1);
    list.ProcessMessage(a, frame(0x10, 8, true), nullptr, nullptr, 2);
    list.ProcessMessage(a, frame(0x10), nullptr, nullptr, 3);
    list.ProcessMessage(b, frame(0x10), nullptr, nullptr, 4);
    ASSERT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.Row(0)->CanId(), 0x10u);
    EXPECT_FALSE(list.Row(0)->MsgBuff().IsExtended());
    EXPECT_EQ(list.Row(1)->Bus(), 2) << "equal to the first: placed after it";
    EXPECT_TRUE(list.Row(2)->MsgBuff().IsExtended());
    EXPECT_EQ(list.Row(3)->CanId(), 0x20u);
}

TEST_F(RowsTest, WritesFromAnotherThreadRunOnTheMainThread)
{
    TRcvMsg *row = list.ProcessMessage(a, frame(0x10), nullptr, nullptr, 1);
    IVTReceiveMessage *m = row->ReceiveInterface();
    std::atomic<bool> done{false};
    std::thread client([&] {
        m->setData64(int64_t(0x1122334455667788));
        m->setDataArray(QByteArray("\x01\x02\x03", 3));
        m->setID(0x20);
        done = true;
    });
    // The writes wait for the main thread, which serves them here.
    ASSERT_TRUE(platform::MainThread::waitServing([&] { return done.load(); }, 10000));
    client.join();
    EXPECT_EQ(row->MsgBuff().DataLength(), 3);
    EXPECT_EQ(row->MsgBuff().GetData8(2), 3);
    EXPECT_EQ(row->CanId(), 0x20u);
    EXPECT_EQ(list.GetHashedHexMsg(1, 0x20, 0), row) << "the row was filed again under its new identifier";
}

// What the properties window shows of a received row (read-only) and of the
// receive list (written through the list); a row's set outlives its row.
TEST_F(RowsTest, PropertySetsOfARowAndOfTheReceiveList)
{
    list.ProcessMessage(b, frame(0x1ABC, 5, true), nullptr, nullptr, 1);
    ASSERT_EQ(list.RowCount(), 1);
    ComPtr<TProperties> row = ReceiveMessagePropertySet(*list.Row(0), nullptr);
    const struct {
        const char *name, *value;
    } expected[] = {{"Bus", "2"},        {"CanId", "6844"}, {"CanIdHex", "00001ABCh"}, {"DataLength", "5"},
                    {"DLC", "5"},        {"IsExtended", nullptr}, {"IsRTR", nullptr}};
    ASSERT_EQ(row->Count(), int(std::size(expected)));
    for (int i = 0; i < row->Count(); ++i) {
        ComPtr<IVTProperty> p = row->Item(Variant(int32_t(i + 1)));
        EXPECT_EQ(p->Name(), expected[i].name);
        EXPECT_TRUE(p->IsReadOnly()) << expected[i].name;
        if (expected[i].value)
            EXPECT_EQ(p->Value().toString(), expected[i].value) << expected[i].name;
    }
    EXPECT_TRUE(row->Item(Variant(QStringLiteral("IsExtended")))->AsBoolean());
    EXPECT_FALSE(row->Item(Variant(QStringLiteral("IsRTR")))->AsBoolean());

    ComPtr<TProperties> rcv = ReceiveListPropertySet(list, nullptr);
    ASSERT_EQ(rcv->Count(), 3);
    rcv->Item(Variant(QStringLiteral("AutoExpandSymbols")))->setValue(Variant(true));
    EXPECT_TRUE(list.AutoExpandSymbols());
    rcv->Item(Variant(QStringLiteral("ShowSymbolComments")))->setValue(Variant(true));
    EXPECT_TRUE(list.ShowSymbolComments());

    list.ClearAll();
    EXPECT_EQ(row->Item(Variant(QStringLiteral("CanIdHex")))->Value().toString(), "") << "the row is gone";
}

// The receive list's face offers the list's set to automation clients,
// built on the main thread for a caller on another; a search result is no
// list and offers none.
TEST_F(RowsTest, TheReceiveListsFaceProvidesItsSetToOtherThreads)
{
    list.ProcessMessage(a, frame(0x10), nullptr, nullptr, 1);
    ComPtr<IVTReceiveMessages> face(list.AutoObject());
    ComPtr<IVTPropertiesProvider> provider = face.as<IVTPropertiesProvider>();
    ASSERT_TRUE(provider);
    ComPtr<IVTProperties> set;
    std::atomic<bool> done{false};
    std::thread client([&] {
        set = provider->Properties();
        provider->BeginUpdateProperties();
        provider->EndUpdateProperties();
        done = true;
    });
    ASSERT_TRUE(platform::MainThread::waitServing([&] { return done.load(); }, 10000));
    client.join();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Count(), 3);
    EXPECT_TRUE(set->Item(Variant(QStringLiteral("AutoExpandSymbols"))));

    ComPtr<IVTMessages> found = face->FindID(0x10);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Count(), 1);
    EXPECT_FALSE(found.as<IVTPropertiesProvider>());
}

// A collection that comes after its frames: the rows of its bus decode and
// move to the symbol table; when it goes they give their records back and
// become plain rows again, which the next frames find.
TEST_F(RowsTest, RowsFollowSymbolsThatComeAndGo)
{
    TFakeSymbols symbols;
    IConnectionSymbols *busA = nullptr;
    ReceiveSeams().busSymbols = [&](int bus) { return bus == a->Bus() ? busA : nullptr; };
    const TMsgBuff known = frame(symbols.symbolId), other = frame(0x7);
    list.ProcessMessage(a, known, nullptr, nullptr, 1);
    list.ProcessMessage(a, other, nullptr, nullptr, 2);
    list.ProcessMessage(b, known, nullptr, nullptr, 3);
    ASSERT_EQ(list.RowCount(), 3);
    TRcvMsg *row = list.GetHashedHexMsg(a->Bus(), symbols.symbolId, 0);
    ASSERT_TRUE(row);

    list.ReleaseSymbols(&symbols);
    EXPECT_FALSE(row->Symbol()) << "no bus uses the collection yet";

    busA = &symbols;
    a->SetSymbols(&symbols);
    list.AssignSymbols(&symbols);
    EXPECT_TRUE(row->Symbol());
    EXPECT_TRUE(row->RcvMux());
    EXPECT_FALSE(list.GetHashedHexMsg(a->Bus(), symbols.symbolId, 0)) << "left the plain table";
    EXPECT_EQ(list.GetHashedSymbolMsg(a->Bus(), row->Symbol(), symbols.symbolId), row);
    EXPECT_FALSE(list.GetHashedHexMsg(a->Bus(), 0x7, 0)->Symbol()) << "an unknown identifier stays plain";
    EXPECT_FALSE(list.GetHashedHexMsg(b->Bus(), symbols.symbolId, 0)->Symbol()) << "another bus is untouched";
    // A decoded frame reaches the same row.
    TSymbol *s = symbols.GetRcvSymbolById(known.ID(), false, false, false);
    EXPECT_EQ(list.ProcessMessage(a, known, symbols.RegisterReceivedMultiplexer(s, 1, known), s, 4), row);
    EXPECT_EQ(list.RowCount(), 3);

    // Assigned again (another file for the bus): the old record goes first.
    list.AssignBusSymbols(a->Bus());
    EXPECT_EQ(symbols.unregistered, 1);
    EXPECT_TRUE(row->Symbol());

    // The connection lets go first; its bus still names the collection.
    a->SetSymbols(nullptr);
    list.ReleaseSymbols(&symbols);
    EXPECT_EQ(symbols.unregistered, 2) << "the record is given back while the collection lives";
    EXPECT_FALSE(row->Symbol());
    EXPECT_FALSE(row->Multiplexer());
    EXPECT_FALSE(row->RcvMux());
    busA = nullptr;
    EXPECT_EQ(list.ProcessMessage(a, known, nullptr, nullptr, 5), row) << "plain again: the plain frame finds it";
    EXPECT_EQ(list.RowCount(), 3);
    ReceiveSeams().busSymbols = nullptr;
}

// The searches of the receive list, in grid order; the J1939 one builds the
// identifier from its four parts.
TEST_F(RowsTest, FindByIdentifierAndByJ1939Parts)
{
    const uint32_t pdu1 = 0x18EA2133;  // priority 6, PGN EA00h, to 21h, from 33h
    const uint32_t pdu2 = 0x0CFEF100;  // priority 3, PGN FEF1h, from 00h
    list.ProcessMessage(b, frame(pdu1, 3, true), nullptr, nullptr, 1);
    list.ProcessMessage(a, frame(0x10), nullptr, nullptr, 2);
    list.ProcessMessage(a, frame(pdu1, 3, true), nullptr, nullptr, 3);
    list.ProcessMessage(a, frame(pdu2, 8, true), nullptr, nullptr, 4);
    const std::vector<TBaseMessage *> both = list.FindID(pdu1);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0]->Connection(), both[1]->Connection());
    std::vector<TBaseMessage *> inGrid;  // whatever sort an earlier test left
    for (int i = 0; i < list.RowCount(); ++i)
        if (list.Row(i)->CanId() == pdu1)
            inGrid.push_back(list.Row(i));
    EXPECT_EQ(both, inGrid);
    EXPECT_EQ(list.FindJ1939(6, 0xEA00, 0x21, 0x33), both);
    EXPECT_TRUE(list.FindJ1939(6, 0xEA00, 0x22, 0x33).empty()) << "another destination";
    ASSERT_EQ(list.FindJ1939(3, 0xFEF1, 0x99, 0x00).size(), 1u) << "a PDU2 group has no destination";
    EXPECT_EQ(list.FindJ1939(3, 0xFEF1, 0x99, 0x00)[0]->CanId(), pdu2);
    EXPECT_TRUE(list.FindID(0x11).empty());
}

// A change of how variables are laid out reaches every decoded row.
TEST_F(RowsTest, VariablesLayoutChangeReachesEveryRow)
{
    TFakeSymbols symbols;
    ReceiveSeams().busSymbols = [&](int bus) { return bus == a->Bus() ? &symbols : nullptr; };
    a->SetSymbols(&symbols);
    list.ProcessMessage(a, frame(symbols.symbolId), nullptr, nullptr, 1);
    list.AssignSymbols(&symbols);
    TRcvMsg *row = static_cast<TRcvMsg *>(list.Row(0));
    ASSERT_TRUE(row && row->Symbol());
    EXPECT_TRUE(row->CanExpand());
    symbols.visible = 1;
    list.OnVariablesSameRowChanged();
    EXPECT_FALSE(row->CanExpand());
    EXPECT_EQ(row->LinesRequired(), 1);
    a->SetSymbols(nullptr);
    list.ReleaseSymbols(&symbols);
    ReceiveSeams().busSymbols = nullptr;
}

// Checking the rows' symbols again files each row in the table its symbol
// now calls for, so the next frame finds the same row.
TEST_F(RowsTest, CheckingTheSymbolsAgainMovesRowsBetweenTheTables)
{
    TFakeSymbols symbols;
    IConnectionSymbols *busA = nullptr;
    ReceiveSeams().busSymbols = [&](int bus) { return bus == a->Bus() ? busA : nullptr; };
    const TMsgBuff known = frame(symbols.symbolId);
    list.ProcessMessage(a, known, nullptr, nullptr, 1);
    TRcvMsg *row = list.GetHashedHexMsg(a->Bus(), symbols.symbolId, 0);
    ASSERT_TRUE(row);

    busA = &symbols;
    a->SetSymbols(&symbols);
    list.CheckMessageSymbols();
    ASSERT_TRUE(row->Symbol());
    EXPECT_FALSE(list.GetHashedHexMsg(a->Bus(), symbols.symbolId, 0)) << "left the plain table";
    EXPECT_EQ(list.GetHashedSymbolMsg(a->Bus(), row->Symbol(), symbols.symbolId), row);

    a->SetSymbols(nullptr);
    list.ReleaseSymbols(&symbols);
    busA = nullptr;
    list.CheckMessageSymbols();
    EXPECT_EQ(list.GetHashedHexMsg(a->Bus(), symbols.symbolId, 0), row) << "plain again";
    ReceiveSeams().busSymbols = {};
}
