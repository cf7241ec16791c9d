// A symbol file on the emulated driver: a connection loads the fixture
// file, a peer on the same net sends frames of its symbols (both byte
// orders, multiplexed, an identifier range, a value table), and the receive
// path decodes them into the values that automation reads.
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/tests/ManagerFixture.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/com/DispatchCall.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/RcvMessages.h"

#include <cstdlib>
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
    }
    void TearDown() override
    {
        ReceiveSeams().busSymbols = nullptr;
        ReceiveSeams().anySymbolsLoaded = nullptr;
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
