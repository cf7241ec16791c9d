// A symbol file on the emulated driver: a connection loads the fixture
// file, a peer on the same net sends frames of its symbols (both byte
// orders, multiplexed, an identifier range, a value table), and the receive
// path decodes them into the values that automation reads.
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/MultiplexerSend.h"
#include "veltrix/symbols/MultiplexerTransmitRows.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/tests/ManagerFixture.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/com/DispatchCall.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/TransmitManager.h"
#include "veltrix/connections/XmtMessages.h"
#include "platform/threads/MainThread.h"

#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace {

class EndToEnd : public testfiles::ManagerFixture
{
protected:
    void SetUp() override
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE));
        ManagerFixture::SetUp();
        ReceiveSeams().busSymbols = [this](int bus) -> IConnectionSymbols * { return manager->BusSymbols(bus); };
        ReceiveSeams().anySymbolsLoaded = [this] { return manager->Count() > 0; };
        ReceiveSeams().unregisterAllReceivedSymbols = [this] { manager->UnregisterAllReceivedSymbols(); };
    }
    void TearDown() override
    {
        ReceiveSeams().busSymbols = nullptr;
        ReceiveSeams().anySymbolsLoaded = nullptr;
        ReceiveSeams().unregisterAllReceivedSymbols = nullptr;
        ManagerFixture::TearDown();
        SetMivo4ModulePath(QString());
    }
    // The value of file.symbol.multiplexer.variable as a script reads it.
    double value(const char *symbol, int mux, const char *variable)
    {
        ComPtr<IDispatch> file(AutoObjectOf(manager->ItemAt(0)));
        ComPtr<IDispatch> s = dispatchGet(file.get(), QStringLiteral("Item"), {Variant(QString::fromLatin1(symbol))}).toDispatch();
        ComPtr<IDispatch> muxes = dispatchGet(s.get(), QStringLiteral("Multiplexers")).toDispatch();
        ComPtr<IDispatch> m = dispatchGet(muxes.get(), QStringLiteral("Item"), {Variant(int32_t(mux))}).toDispatch();
        ComPtr<IDispatch> vars = dispatchGet(m.get(), QStringLiteral("Variables")).toDispatch();
        ComPtr<IDispatch> v = dispatchGet(vars.get(), QStringLiteral("Item"), {Variant(QString::fromLatin1(variable))}).toDispatch();
        return dispatchGet(v.get(), QStringLiteral("Value")).toDouble();
    }
};

TMsgBuff frame(uint32_t id, std::initializer_list<uint8_t> bytes)
{
    TMsgBuff m;
    m.SetID(id);
    m.SetDLC(uint16_t(bytes.size()));
    int i = 0;
    for (uint8_t b : bytes)
        m.SetData8(i++, b);
    return m;
}

} // namespace

TEST_F(EndToEnd, AReceivedFrameBecomesItsSymbolsValues)
{
    connections->SetUseRcvEvent(false); // the test runs the dispatch itself
    TConnection *c = add("Engine");
    c->SetSymbolsFileName(engine);
    c->SetEnabled(true);
    ASSERT_TRUE(c->Enabled());
    ASSERT_TRUE(c->Symbols());

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));
    const TMsgBuff frames[] = {
        frame(0x100, {0x10, 0x27, 0x1E, 0x12, 0x30, 0x02, 0, 0}), // Motor
        frame(0x200, {0x01, 0x01, 0x12, 0x34, 0, 0, 0, 0}),      // Body, Doors
        frame(0x200, {0x02, 100, 0, 0, 0, 0, 0, 0}),             // Body, Lights
        frame(0x310, {7, 0, 0, 0, 0, 0, 0, 0}),                  // Range
    };
    for (const TMsgBuff &m : frames)
        ASSERT_EQ(p->Write(m, 0), 0u);
    TRcvMessages &list = connections->RcvMessages();
    auto count = [&] {
        uint64_t n = 0;
        list.ForEachStored([&](TBaseMessage *r) { n += r->EventCount(); });
        return n;
    };
    for (int i = 0; i < 5000 && count() < 4; ++i) {
        connections->RcvCheck();
        usleep(1000);
    }
    ASSERT_EQ(count(), 4u);

    EXPECT_DOUBLE_EQ(value("Motor", 1, "Rpm"), 2500.0);     // 10000 × 0.25
    EXPECT_DOUBLE_EQ(value("Motor", 1, "Temp"), -10.0);     // 30 − 40
    EXPECT_DOUBLE_EQ(value("Motor", 1, "Pressure"), 145.5); // Motorola 0x123 × 0.5
    EXPECT_DOUBLE_EQ(value("Motor", 1, "Gear"), 2.0);
    EXPECT_DOUBLE_EQ(value("Body", 1, "FrontLeft"), 1.0);
    EXPECT_DOUBLE_EQ(value("Body", 1, "Speed"), 4660.0);    // Motorola 0x1234
    EXPECT_DOUBLE_EQ(value("Body", 2, "Level"), 50.0);
    EXPECT_DOUBLE_EQ(value("Range", 1, "Counter"), 7.0);

    // The value table names the gear, and both multiplexers of Body got a record.
    TSymbols *s = manager->ItemAt(0);
    TVariable *gear = s->Item(0)->DefaultMultiplexer()->Variables().Item(3);
    EXPECT_EQ(gear->GetStringValueFromData(s->Item(0)->DefaultMultiplexer()->Data(), TFormatSettings(), false),
              QStringLiteral("High"));
    EXPECT_EQ(s->Item(1)->ReceivedMultiplexerCount(), 2);
    connections->Stop();
}

// The receive list emptied by Clear All or by a reset: the symbol's record of
// the received multiplexer must not keep the freed row, so the next frame of
// the symbol makes its row again (the sanitizer build sees a write into the
// freed one).
TEST_F(EndToEnd, AfterTheReceiveListWasEmptiedTheNextFrameMakesItsRowAgain)
{
    connections->SetUseRcvEvent(false);
    TConnection *c = add("Engine");
    c->SetSymbolsFileName(engine);
    c->SetEnabled(true);
    ASSERT_TRUE(c->Symbols());
    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));
    TRcvMessages &list = connections->RcvMessages();
    TSymbol *motor = manager->ItemAt(0)->Item(0);
    auto motorRows = [&] {
        int n = 0;
        list.ForEachStored([&](TBaseMessage *r) { n += r->CanId() == 0x100 && static_cast<TRcvMsg *>(r)->Symbol() == motor; });
        return n;
    };
    auto receiveMotor = [&] {
        ASSERT_EQ(p->Write(frame(0x100, {0x10, 0x27, 0x1E, 0x12, 0x30, 0x02, 0, 0}), 0), 0u);
        for (int i = 0; i < 5000 && motorRows() == 0; ++i) {
            connections->RcvCheck();
            usleep(1000);
        }
    };
    const struct
    {
        const char *road;
        std::function<void()> empty;
    } roads[] = {
        {"Clear All", [&] { list.ClearAll(); }},
        {"reset", [&] { connections->Reset(false); }},
        {"automation Clear", [&] { list.AutoObject()->Clear(); }},
    };
    receiveMotor();
    ASSERT_EQ(motorRows(), 1);
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        road.empty();
        platform::MainThread::processQueued();
        EXPECT_EQ(motorRows(), 0);
        receiveMotor();
        EXPECT_EQ(motorRows(), 1);
        EXPECT_EQ(motor->ReceivedMultiplexerCount(), 1) << "one record for the one row";
    }
    connections->Stop();
}

// The symbols a receive row and a transmit row point at go away by each road
// a user takes (the file taken off the connection, another file given, the
// connection removed); the rows then neither keep nor use the freed symbols:
// the next frame, the next send, a Clear All (the sanitizer build sees a use
// of the freed ones).
TEST_F(EndToEnd, RowsWhoseSymbolsGoKeepNoPointerToThem)
{
    TMultiplexerTransmitRows::Install();
    TTransmitManager::Initialize();
    TTransmitManager::SetUseTransmitMMTimer(false);
    const QString other = write("Other.sym", "FormatVersion=6.0\n{SENDRECEIVE}\n[Other]\nID=300h\nLen=1\nVar=X unsigned 0,8\n");
    const struct
    {
        const char *road;
        std::function<void(TConnection *)> take;
    } roads[] = {
        {"file taken off", [](TConnection *c) { c->SetSymbolsFileName(QString()); }},
        {"another file", [&](TConnection *c) { c->SetSymbolsFileName(other); }},
        {"connection removed", [&](TConnection *c) { connections->RemoveConnection(c); }},
    };
    connections->SetUseRcvEvent(false);
    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));
    TRcvMessages &rcv = connections->RcvMessages();
    TXmtMessages &xmt = connections->XmtMessages();
    auto motorArrives = [&] {
        ASSERT_EQ(p->Write(frame(0x100, {0x10, 0x27, 0x1E, 0x12, 0x30, 0x02, 0, 0}), 0), 0u);
        uint64_t n = 0;
        for (int i = 0; i < 2000 && n == 0; ++i) {
            connections->RcvCheck();
            n = 0;
            rcv.ForEachStored([&](TBaseMessage *r) { n += r->CanId() == 0x100 ? r->EventCount() : 0; });
            usleep(1000);
        }
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        TConnection *c = add("Engine");
        c->SetSymbolsFileName(engine);
        c->SetEnabled(true);
        ASSERT_TRUE(c->Symbols());
        motorArrives();
        TMultiplexer *motor = manager->ItemAt(0)->Item(0)->DefaultMultiplexer();
        MultiplexerSend::SendEx(*motor, 0, -1, -1, MultiplexerSend::soPeriodic, 20);
        ASSERT_GE(xmt.RowCount(), 1);
        road.take(c);
        platform::MainThread::processQueued();
        rcv.ForEachStored([&](TBaseMessage *r) { EXPECT_EQ(r->Symbol(), nullptr) << std::hex << r->CanId(); });
        for (int i = 0; i < xmt.RowCount(); ++i)
            EXPECT_EQ(xmt.XmtRow(i)->Multiplexer(), nullptr);
        if (connections->Find(QStringLiteral("Engine")))
            motorArrives();
        for (int i = 0; i < 60; ++i) { // the periodic row's next sends
            platform::MainThread::processQueued();
            usleep(1000);
        }
        rcv.UpdateRows(true);
        xmt.UpdateRows(true);
        xmt.PauseAll();
        rcv.ClearAll();
        xmt.ClearAll();
        if (TConnection *still = connections->Find(QStringLiteral("Engine")))
            connections->RemoveConnection(still);
    }
    connections->Stop();
    TTransmitManager::Cleanup();
    TMultiplexerTransmitRows::Uninstall();
}

// A multiplexer sent from a script leaves through the connections' transmit
// list: once at once, then periodically through the scheduler; a peer on the
// same net receives the frames with the multiplexer's selector and data.
TEST_F(EndToEnd, AMultiplexerSendGoesOutThroughTheTransmitList)
{
    TMultiplexerTransmitRows::Install();
    TTransmitManager::Initialize();
    TTransmitManager::SetUseTransmitMMTimer(false);
    const QString file = write("Lamp.sym", "FormatVersion=6.0\n{SENDRECEIVE}\n"
                                           "[Lamp]\nID=123h\nMux=On 0,8 05h\nLen=4\nVar=Level unsigned 8,8\n");
    TConnection *c = add("Lamp");
    c->SetSymbolsFileName(file);
    c->SetEnabled(true);
    ASSERT_TRUE(c->Enabled());
    ASSERT_EQ(manager->Count(), 1);
    TMultiplexer *lamp = manager->ItemAt(0)->Item(0)->Multiplexers().Item(0);
    const uint8_t level[] = {0, 0x42, 0, 0};
    lamp->SetData(level, 4, 0);

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    peer.Connections().AddConnection()->SetNetName(QStringLiteral("Virtual1"));
    // Frames of the lamp the peer read until `count` arrived (or the limit passed).
    std::vector<TMsgBuff> seen;
    auto receive = [&](size_t count) {
        for (int i = 0; i < 5000 && seen.size() < count; ++i) {
            platform::MainThread::processQueued();
            TMsgBuff m;
            uint8_t client = 0, net = 0;
            uint64_t time = 0;
            uint32_t result = 1;
            peer.ReadMessage(m, client, net, time, result);
            if (result == 0 && m.ID() == 0x123)
                seen.push_back(m);
            else
                usleep(1000);
        }
    };

    MultiplexerSend::SendEx(*lamp, 0, -1, -1, MultiplexerSend::soOnce, 0);
    receive(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].DLC(), 4);
    EXPECT_EQ(seen[0].GetData8(0), 0x05);
    EXPECT_EQ(seen[0].GetData8(1), 0x42);
    TXmtMessages &list = connections->XmtMessages();
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.XmtRow(0)->Multiplexer(), lamp);

    // A periodic send looks for a periodic row of the multiplexer; the
    // single-shot row is none, so a second row is made.
    MultiplexerSend::SendEx(*lamp, 0, -1, -1, MultiplexerSend::soPeriodic, 20);
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.XmtRow(1)->CycleTime(), 20000u);
    EXPECT_TRUE(list.XmtRow(1)->IsActivelyPeriodic());
    receive(4);
    EXPECT_EQ(seen.size(), 4u);

    // A changed value rides on the next cycle of the periodic row.
    const uint8_t brighter[] = {0, 0x43, 0, 0};
    lamp->SetData(brighter, 4, 0);
    MultiplexerSend::SendOnce(*lamp, -1, -1);
    EXPECT_EQ(list.RowCount(), 2);
    // Frames sent before the change may still wait at the peer.
    seen.clear();
    for (size_t n = 1; n <= 50 && (seen.empty() || seen.back().GetData8(1) != 0x43); ++n)
        receive(n);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().GetData8(1), 0x43);
    receive(seen.size() + 1);
    EXPECT_EQ(seen.back().GetData8(1), 0x43) << "later cycles keep the new data";

    list.PauseAll();
    connections->Stop();
    TTransmitManager::Cleanup();
    TMultiplexerTransmitRows::Uninstall();
}

// A variable sent automatically: a script writes its signal, and the frame
// with the new value reaches a peer on the same net.
TEST_F(EndToEnd, WritingAnAutomaticallySentSignalSendsItsFrame)
{
    TMultiplexerTransmitRows::Install();
    TTransmitManager::Initialize();
    TTransmitManager::SetUseTransmitMMTimer(false);
    TSignals::Initialize();
    const QString file = write("Lamp.sym", "FormatVersion=6.0\n{SENDRECEIVE}\n"
                                           "[Lamp]\nID=124h\nLen=2\nVar=Low unsigned 0,8\nVar=Level unsigned 8,8\n");
    TConnection *c = add("Lamp");
    c->SetSymbolsFileName(file);
    c->SetEnabled(true);
    ASSERT_TRUE(c->Enabled());
    TSignal *level = TSignals::Find(QStringLiteral("Lamp.Lamp.Level"));
    ASSERT_TRUE(level && level->IsBound());

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    peer.Connections().AddConnection()->SetNetName(QStringLiteral("Virtual1"));
    auto received = [&](TMsgBuff &out) {
        for (int i = 0; i < 5000; ++i) {
            platform::MainThread::processQueued();
            uint8_t client = 0, net = 0;
            uint64_t time = 0;
            uint32_t result = 1;
            peer.ReadMessage(out, client, net, time, result);
            if (result == 0 && out.ID() == 0x124)
                return true;
            usleep(1000);
        }
        return false;
    };

    ComPtr<IDispatch> signal(AutoObjectOf(level));
    dispatchPut(signal.get(), QStringLiteral("AutoTransmit"), Variant(true));
    EXPECT_TRUE(dispatchGet(signal.get(), QStringLiteral("AutoTransmit")).toBool());
    dispatchPut(signal.get(), QStringLiteral("Value"), Variant(double(0x42)));
    TMsgBuff m;
    ASSERT_TRUE(received(m)) << "the write sends the frame";
    EXPECT_EQ(m.DLC(), 2);
    EXPECT_EQ(m.GetData8(1), 0x42);
    EXPECT_EQ(m.GetData8(0), 0) << "the other variable keeps its bits";

    // Without the setting a write only changes the value.
    dispatchPut(signal.get(), QStringLiteral("AutoTransmit"), Variant(false));
    dispatchPut(signal.get(), QStringLiteral("Value"), Variant(double(0x43)));
    EXPECT_EQ(level->Value(), 0x43);
    connections->XmtMessages().PauseAll();
    connections->Stop();
    c->SetSymbolsFileName(QString());
    TSignals::Cleanup();
    TTransmitManager::Cleanup();
    TMultiplexerTransmitRows::Uninstall();
}
