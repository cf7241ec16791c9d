// One connection: the connection string, the bus rule, the error texts.
#include "FakeSymbols.h"
#include "Fakes.h"

#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/J1939Protocol.h"

#include <gtest/gtest.h>

// Checks connections made through a connection list: how their address string is split, which bus
// numbers they accept, how error codes turn into text, and what their automation objects answer.
// Error texts come in a short form of flag names and a long form that follows a language setting
// shared by the whole program. The automation tests hold an interface pointer while the connection
// behind it changes protocol or is removed, and expect the answers to follow its present state.
// The last test covers the searches by symbols object and by automation interface.
TEST(Connection, ParseNetConnectionString)
{
    // The split is at the last at sign, so the net name may contain more of them. Either part may
    // be empty; only a text without any at sign is refused.
    const struct { const char *text; bool ok; const char *net, *device; } cases[] = {
        {"Virtual1@mivo_virtual", true, "Virtual1", "mivo_virtual"},
        {"Net@With@At@dev", true, "Net@With@At", "dev"},
        {"@dev", true, "", "dev"},
        {"net@", true, "net", ""},
        {"no at sign", false, "", ""},
        {"", false, "", ""}};
    for (const auto &c : cases) {
        // Both start out filled, so the refused cases also show that the outputs are cleared and
        // not left as they were.
        QString net = "x", device = "y";
        EXPECT_EQ(TConnection::ParseNetConnectionString(QString::fromLatin1(c.text), net, device), c.ok) << c.text;
        EXPECT_EQ(net, QString::fromLatin1(c.net)) << c.text;
        EXPECT_EQ(device, QString::fromLatin1(c.device)) << c.text;
    }
}

TEST(Connection, SetBusKeepsBusesUniqueAndInRange)
{
    TConnections all;
    TConnection *a = all.AddConnection("a@b", "A");
    all.AddConnection("a@b", "B");
    // The connection starts on bus 1 and its neighbour on 2. Values outside 1 to 16 and the
    // neighbour's number are ignored without an error.
    for (int bus : {0, -1, 17, 1, 2})
        a->SetBus(bus);
    EXPECT_EQ(a->Bus(), 1) << "0, 17, its own and a used bus change nothing";
    a->SetBus(16);
    EXPECT_EQ(a->Bus(), 16);
    EXPECT_EQ(all.FindBus(16), a);
}

TEST(Connection, ShortErrorTexts)
{
    TConnections all;
    TConnection *c = all.AddConnection("a@b", "A");
    // Low bits are separate flags and are listed together: 0x12 is 0x02 plus 0x10. The bits under
    // 0x1C00 form one number instead, so 0x1C00 gives ILLCLIENT alone and not a list with ILLHW
    // and ILLNET. A code without a known part gives Unknown.
    const struct { uint32_t err; const char *text; } api2[] = {
        {0, "OK"},
        {0x12, "OVERRUN, BUSOFF"},
        {0x0C, "BUSLIGHT, BUSHEAVY"},
        {0x1C00, "ILLCLIENT"},
        {0x1800, "ILLNET"},
        {0x1400 | 0x8000, "ILLHW, ILLPARAMVAL"},
        {0x10000, "Unknown"}};
    for (const auto &e : api2)
        EXPECT_EQ(TConnections::GetCANErrorText(c, e.err, false), QLatin1String(e.text)) << e.err;
    EXPECT_EQ(all.GetCANErrorText(9, 0x12, false), QString()) << "no connection on the bus";
    // 0x40018 is 0x40000, 0x10 and 0x8. The texts do not follow the bit values: bus-off leads,
    // then error passive, then the warning.
    EXPECT_EQ(ConnectionTexts::ErrorFlagsTextBusApi4(0x40018, false), "Bus-Off, Error passive, Warning");
}

TEST(Connection, LongErrorTexts)
{
    // The texts compared below are the English ones, so the language is set here and not taken
    // from whatever ran before.
    ConnectionTexts::ApplyLanguage(9);
    // With the fourth argument true the bus number is put before every text, not once before the
    // whole list.
    EXPECT_EQ(ConnectionTexts::LongErrorText(0x12, false, 3, true, false),
              "Bus 3: Receive buffer overrun in the CAN controller, Bus 3: CAN controller is bus-off");
    EXPECT_EQ(ConnectionTexts::LongErrorText(0, false, 3, true, false), "Bus 3: No error");
    EXPECT_EQ(ConnectionTexts::LongErrorText(0x1000, false, 1, false, false), QString()) << "field 0x1000 has no text";
    EXPECT_EQ(ConnectionTexts::LongErrorText(0xC00, false, 1, false, false), QString());
    EXPECT_EQ(ConnectionTexts::LongErrorText(0x8, true, 1, false, true),
              "Error counter of the CAN controller reached the warning limit (not error passive)");
    // With 0x40000 also set, the warning text loses its remark about not being error passive. The
    // last argument true joins the texts with a carriage return in place of comma and space.
    EXPECT_EQ(ConnectionTexts::LongErrorText(0x40008, true, 1, false, true),
              "CAN controller is error passive\rError counter of the CAN controller reached the warning limit");
    EXPECT_EQ(ConnectionTexts::LongErrorText(0x40000, false, 1, false, false), QString())
        << "bus passive has a text with driver API 4 only";
    ConnectionTexts::ApplyLanguage(7);
    EXPECT_EQ(ConnectionTexts::LongErrorText(0x10, false, 1, false, false), "CAN-Controller ist im Zustand Bus-Off");
    // The language outlives this test, so English is put back for the tests that follow.
    ConnectionTexts::ApplyLanguage(9);
}

TEST(Connection, CompatibleMessagesAndWriteWithoutProtocolObject)
{
    TConnections all;
    TConnection *c = all.AddConnection("a@b", "A");
    TMsgBuff classic, fd;
    classic.SetDLC(8);
    fd.SetIsFD(true);
    fd.SetDataLength(12);
    EXPECT_TRUE(c->IsCompatibleMessage(&classic));
    EXPECT_TRUE(c->IsCompatibleMessage(&fd));
    EXPECT_FALSE(c->IsCompatibleMessage(nullptr));
    // From here on the connection has no protocol object: a write must fail with an error code
    // kept on the connection, and the queue text must cope with the missing object too.
    c->SetProtocolObjectForTest(nullptr);
    EXPECT_FALSE(c->Write(classic, 0));
    EXPECT_EQ(c->LastError(), 512u);
    EXPECT_EQ(c->LastErrorType(), 0u);
    EXPECT_EQ(c->QXmtFullsText(), QString());
}

namespace {

// Joins the protocol base and the J1939 interface in one object, so the connection can hold it as
// its protocol while the address calls reach it. The starting address 0x80 differs from 0, the
// answer of a CAN connection.
class TFakeJ1939Protocol final : public TConnectionProtocol, public IJ1939Protocol
{
public:
    using TConnectionProtocol::TConnectionProtocol;
    uint8_t address = 0x80;
    uint8_t GetPreferredAddress() override { return address; }
    void SetPreferredAddress(uint8_t a) override { address = a; }
};

} // namespace

TEST(Connection, PreferredAddressOnlyOfAJ1939Connection)
{
    TSeamsScope seams;
    // Has to be in place before SetProtocol below, which makes its J1939 protocol through this
    // factory.
    ReceiveSeams().createJ1939Protocol = [](TConnection *c) { return new TFakeJ1939Protocol(c); };
    TConnections all;
    TConnection *c = all.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("A"));
    // Fetched once, while the connection still runs CAN. The same pointer is used after each
    // protocol switch, so the object must look up the current protocol at every call.
    ComPtr<IJ1939Connection> j = ComPtr<IVTConnection>(c->AutoObject()).as<IJ1939Connection>();
    ASSERT_TRUE(j);
    // A CAN connection: 0, and a write changes nothing.
    EXPECT_EQ(j->GetPreferredAddress(), 0);
    j->SetPreferredAddress(0x21);
    EXPECT_EQ(j->GetPreferredAddress(), 0);

    c->SetProtocol(vtProtocolJ1939);
    ASSERT_EQ(c->Protocol(), vtProtocolJ1939);
    EXPECT_EQ(j->GetPreferredAddress(), 0x80);
    j->SetPreferredAddress(0x21);
    EXPECT_EQ(j->GetPreferredAddress(), 0x21);
    EXPECT_EQ(dynamic_cast<TFakeJ1939Protocol *>(c->ConnectionProtocol())->address, 0x21);

    // Back to CAN: the J1939 protocol is kept aside, its address not shown.
    c->SetProtocol(vtProtocolCAN);
    EXPECT_EQ(j->GetPreferredAddress(), 0);
}

TEST(Connection, PropertySetListsTheSettingsInOrderAndWritesThroughTheConnection)
{
    TConnections all;
    TConnection *a = all.AddConnection("Virtual1@mivo_virtual", "A");
    ComPtr<IVTPropertiesProvider> provider = ComPtr<IVTConnection>(a->AutoObject()).as<IVTPropertiesProvider>();
    ASSERT_TRUE(provider) << "the connection offers its property set";
    ComPtr<IVTProperties> props = provider->Properties();
    ASSERT_TRUE(props);
    QStringList names;
    // Items are counted from 1 when asked for by number; below, the same call takes a name.
    for (int i = 1; i <= props->Count(); ++i)
        names << props->Item(Variant(int32_t(i)))->Name();
    EXPECT_EQ(names.join(' '), "Bus Name NetConnection Enabled Type FilterName SymbolsFileName BitRate CalcBusLoad "
                               "ErrorFrames ListenOnly")
        << "no Protocol entry without the J1939 add-in; the CAN protocol's rows last";
    ComPtr<IVTProperty> bus = props->Item(Variant(QStringLiteral("Bus")));
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->Min().toInt(), 1);
    EXPECT_EQ(bus->Max().toInt(), 16);
    EXPECT_EQ(bus->Value().toString(), "1");
    EXPECT_TRUE(props->Item(Variant(QStringLiteral("BitRate")))->IsReadOnly());
    props->Item(Variant(QStringLiteral("CalcBusLoad")))->setValue(Variant(true));
    EXPECT_TRUE(a->CalcBusLoad()) << "written through the connection's setter";
    // The new bus number takes the same path and arrives in the connection itself, not in a copy
    // held by the property.
    bus->setValue(Variant(int32_t(5)));
    EXPECT_EQ(a->Bus(), 5);
    all.RemoveConnection(a);
    // The provider pointer still keeps the automation object alive, so a call after the removal
    // has to raise an error and not reach for the connection.
    EXPECT_THROW(provider->Properties(), std::exception) << "the connection is gone";
}

// The look-ups the symbols and the documents ask the connections.
TEST(Connection, LookUpsBySymbolsAndByAutomationFace)
{
    TConnections all;
    TConnection *off = all.AddConnection("a@b", "Off");
    TConnection *on = all.AddConnection("a@b", "On");
    TConnection *other = all.AddConnection("a@b", "Other");
    TFakeSymbols shared, alone;
    // The first argument makes the connection valid, the second enabled: this one is valid but
    // disabled.
    off->ForceStateForTest(true, false);
    on->ForceStateForTest(true, true);
    other->ForceStateForTest(true, true);
    EXPECT_FALSE(all.HasSymbolsConnections());
    EXPECT_TRUE(all.AllEnabledConnectionsWithoutSymbols());
    off->SetSymbols(&shared);
    EXPECT_EQ(all.FindFirstSymbolsConnection(&shared), off) << "none enabled uses it: the first that does";
    on->SetSymbols(&shared);
    EXPECT_EQ(all.FindFirstSymbolsConnection(&shared), on) << "an enabled one goes first";
    EXPECT_EQ(all.FindFirstSymbolsConnection(&alone), nullptr);
    EXPECT_TRUE(all.HasSymbolsConnections());
    EXPECT_EQ(all.FindConnection(static_cast<IVTConnection *>(other->AutoObject())), other);
    EXPECT_EQ(all.FindConnection(nullptr), nullptr);
    // Only a file name is set, no symbols object; the name alone is enough to count as having
    // symbols.
    other->SetSymbolsFileName(QStringLiteral("engine.sym"));
    EXPECT_FALSE(all.AllEnabledConnectionsWithoutSymbols()) << "an enabled one names a file";
    on->ForceStateForTest(false, true);
    other->ForceStateForTest(false, true);
    EXPECT_FALSE(all.AllEnabledConnectionsWithoutSymbols()) << "no valid enabled connection";
    // The fakes were declared after the list and are destroyed before it, so the connections must
    // let go of them here or they would be left with dangling pointers.
    off->SetSymbols(nullptr);
    on->SetSymbols(nullptr);
}
