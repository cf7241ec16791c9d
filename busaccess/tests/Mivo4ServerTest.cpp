// The Mivo4 server module loaded by file name as the main program loads it,
// called typed and by name, with the driver service behind it.

#include "busaccess/Mivo4Private.h"
#include "typelibs/Mivo4.h"

#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString modulePath() { return QStringLiteral(VELTRIX_MIVO4_MODULE); }

ComPtr<IMivoClient> createClient(TCOMObjectLoader &loader)
{
    ComPtr<IMivoClient> client;
    EXPECT_TRUE(loader.GetObjectInterface(CLSID_MivoClient, client)) << loader.lastError().toStdString();
    return client;
}

// Writes each event as name(net name of the connection, or the client's name).
class TTypedEvents final : public ComObject<IMivoClientEvents>
{
public:
    QStringList log;
    void OnClientRegister(IMivoClient *c) override { log << "OnClientRegister(" + c->Name() + ")"; }
    void OnClientRemove(IMivoClient *c) override { log << "OnClientRemove(" + c->Name() + ")"; }
    void OnClientConnect(IMivoClientConnection *c) override { log << "OnClientConnect(" + c->NetName() + ")"; }
    void OnClientDisconnect(IMivoClientConnection *c) override { log << "OnClientDisconnect(" + c->NetName() + ")"; }
    void OnHardwareReset(IMivoClientConnection *c) override { log << "OnHardwareReset(" + c->NetName() + ")"; }
    void OnFilterChanged(IMivoClient *c) override { log << "OnFilterChanged(" + c->Name() + ")"; }
    void OnMessageReceived(IMivoClientConnection *) override { log << "OnMessageReceived"; }
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
};

} // namespace

// A typed sink and a sink bound by name see the same events, in order, with
// the client or the connection as argument; the register and remove inside
// ResetFilters stay silent.
TEST(Mivo4Server, EventsReachTypedAndByNameSinks)
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TCOMObjectLoader loader(modulePath());
    ComPtr<IMivoClient> client = createClient(loader);
    ASSERT_TRUE(client);
    auto typed = makeComObject<TTypedEvents>();
    QStringList named;
    auto byName = makeComObject<NamedEventSink>(MivoClientEventsInfo(), [&](const QString &event, QList<Variant> &args) {
        IDispatch *arg = args.value(0).toDispatch().get();
        const bool ofClient = event.endsWith("Register") || event.endsWith("Remove") || event.endsWith("Changed");
        named << event + "(" + dispatchGet(arg, ofClient ? QStringLiteral("Name") : QStringLiteral("NetName")).toString() + ")";
    });
    const uint32_t typedCookie =
        adviseSink(client.get(), IID_IMivoClientEvents, static_cast<IMivoClientEvents *>(typed.get()));
    adviseSink(client.get(), IID_IMivoClientEvents, byName.get());

    client->setName(QStringLiteral("event source"));
    ComPtr<IMivoClientConnection> c = client->Connections()->Add(QStringLiteral("Virtual3"));
    ASSERT_TRUE(c && c->IsConnected());
    client->ResetFilters();
    c->ResetHardware();
    c->setIsConnected(false);
    client->Remove();
    const QStringList expected = {"OnClientRegister(event source)", "OnClientConnect(Virtual3)",
                                  "OnFilterChanged(event source)",  "OnHardwareReset(Virtual3)",
                                  "OnClientDisconnect(Virtual3)",   "OnClientRemove(event source)"};
    EXPECT_EQ(typed->log, expected);
    EXPECT_EQ(named, expected);

    unadviseSink(client.get(), IID_IMivoClientEvents, typedCookie);
    client->Register();
    EXPECT_EQ(typed->log.size(), expected.size()) << "an unadvised sink hears nothing";
    EXPECT_EQ(named.size(), expected.size() + 1);
}

TEST(Mivo4Server, TypedAndByName)
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TCOMObjectLoader loader(modulePath());
    ComPtr<IMivoClient> client = createClient(loader);
    ASSERT_TRUE(client);
    IDispatch *d = client.get();

    dispatchPut(d, QStringLiteral("Name"), Variant(QStringLiteral("script client")));
    EXPECT_EQ(client->Name(), QStringLiteral("script client"));
    EXPECT_TRUE(dispatchGet(d, QStringLiteral("IsRegistered")).toBool()) << "AutoRegister";
    EXPECT_EQ(dispatchId(d, QStringLiteral("GetLongErrorText")), 36);
    EXPECT_EQ(dispatchId(d, QStringLiteral("Name")), 1);
    EXPECT_EQ(dispatchCall(d, QStringLiteral("GetLongErrorText"), {Variant(int32_t(0))}).toString(),
              QStringLiteral("No error"));

    // Connections by number, by name and by a variant holding text.
    ComPtr<IMivoClientConnections> cons = client->Connections();
    ComPtr<IMivoClientConnection> a = cons->Add(QStringLiteral("Virtual2"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->IsConnected());
    EXPECT_EQ(cons->Count(), 1);
    EXPECT_EQ(cons->Item(Variant(int32_t(1))).get(), a.get());
    EXPECT_EQ(cons->Item(Variant(QStringLiteral("virtual2"))).get(), a.get());
    EXPECT_FALSE(cons->Item(Variant(int32_t(2))));
    EXPECT_FALSE(cons->Item(Variant(QStringLiteral("2"))));
    Variant inner(int32_t(1));
    Variant outer = Variant::byRef(&inner);
    EXPECT_EQ(cons->Item(outer).get(), a.get()) << "the by-reference flag is ignored";
    Variant byName = dispatchCall(cons.get(), QStringLiteral("Item"), {Variant(QStringLiteral("VIRTUAL2"))});
    EXPECT_EQ(dispatchGet(byName.toDispatch().get(), QStringLiteral("NetName")).toString(), QStringLiteral("Virtual2"));
    // The service's device reads bit rates through driver API 4: a nominal
    // record, which has no BTR0BTR1 word.
    ComPtr<IMivoBitrate> rate = a->NetBitrate();
    EXPECT_EQ(rate->AsString(), QStringLiteral("500 kBit/s"));
    EXPECT_EQ(rate->NominalBitrate(), 500000);
    EXPECT_EQ(rate->BTR0BTR1(), 0);
    EXPECT_EQ(a->NetBitrate().get(), rate.get()) << "one live object per connection";

    // Parameters: a bad parameter number is refused, not truncated.
    Variant value;
    EXPECT_FALSE(client->GetParam(0x10003, value));
    EXPECT_EQ(client->LastError(), 0x8000);
    EXPECT_TRUE(client->GetParam(3, value));
    EXPECT_EQ(value.toString(), QStringLiteral("script client"));

    // A message written by one client is read by another.
    TCOMObjectLoader loader2(modulePath());
    ComPtr<IMivoClient> reader = createClient(loader2);
    reader->setName(QStringLiteral("script reader"));
    reader->Connections()->Add(QStringLiteral("Virtual2"));
    ComPtr<IMivoMessage> m = client->Messages()->Add();
    m->setID(0x123);
    EXPECT_THROW(m->setDataArray(Variant::fromBytes(QByteArray(9, 1))), EOleSysError);
    try {
        m->setDataArray(Variant::fromBytes(QByteArray(9, 1)));
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Too many data bytes in array (max=8)"));
    }
    SafeArray one(VT_UI1, 3, 1);  // lower bound 1 is taken
    one.bytes() = QByteArray("\x01\x02\x03", 3);
    m->setDataArray(Variant(one));
    EXPECT_EQ(m->DataLength(), 3);
    EXPECT_EQ(m->Data(3), -1);
    EXPECT_TRUE(m->Write(a.get(), 5000));
    ComPtr<IMivoMessage> r = reader->Messages()->Add();
    bool got = false;
    for (int i = 0; i < 300 && !(got = r->Read()); ++i)
        usleep(1000);
    ASSERT_TRUE(got);
    EXPECT_EQ(r->ID(), 0x123);
    EXPECT_EQ(r->Data(2), 3);
    EXPECT_EQ(dispatchGet(r.get(), QStringLiteral("DataLength")).toInt(), 3);

    // Removing the connection leaves the script's reference harmless.
    cons->Remove(a.get());
    EXPECT_EQ(cons->Count(), 0);
    EXPECT_EQ(a->NetName(), QString());
    EXPECT_EQ(a->HardwareStatus(), 0x10000);
    EXPECT_EQ(rate->NominalBitrate(), 0) << "the bit rate of a removed connection reads zeros";
    EXPECT_EQ(rate->AsString(), QString());
}

TEST(Mivo4Server, HiddenInterfacesOfTheMainProgram)
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TCOMObjectLoader loader(modulePath());
    ComPtr<IMivoClient> writer = createClient(loader);
    ComPtr<IMivoClient> reader = createClient(loader);
    ASSERT_TRUE(writer && reader);
    writer->setName(QStringLiteral("hidden writer"));
    reader->setName(QStringLiteral("hidden reader"));
    ComPtr<IMivoClientConnection> w = writer->Connections()->Add(QStringLiteral("Virtual4"));
    reader->Connections()->Add(QStringLiteral("Virtual4"));

    ComPtr<_IMivoClientConnection> write;
    ASSERT_EQ(w->QueryInterface(IID__IMivoClientConnection, write.putVoid()), S_OK);
    TMsgBuff m;
    m.SetID(0x42);
    m.SetDLC(2);
    m.SetData64(0xBEEF);
    EXPECT_EQ(write->Write(m, 0), 0u);

    ComPtr<_IMivoClient> read;
    ASSERT_EQ(reader->QueryInterface(IID__IMivoClient, read.putVoid()), S_OK);
    TMsgBuff got;
    uint8_t client = 0, net = 0;
    uint64_t time = 0;
    uint32_t result = 0x20;
    for (int i = 0; i < 300 && (result & 0x20); ++i) {
        read->ReadMessage(got, client, net, time, result);
        if (result & 0x20)
            usleep(1000);
    }
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(got.ID(), 0x42u);
    EXPECT_EQ(got.GetData64(), 0xBEEFu);
    bool exists = true;
    EXPECT_FALSE(read->SetConnectionString(QStringLiteral("no at sign"), exists));
    EXPECT_TRUE(read->SetConnectionString(QStringLiteral("Virtual4@mivo_virtual"), exists));
    EXPECT_TRUE(exists);

    ComPtr<_IMivoBusLoad> load;
    ASSERT_EQ(reader->QueryInterface(IID__IMivoBusLoad, load.putVoid()), S_OK);
    load->SetEnabled(true);
    EXPECT_TRUE(load->GetEnabled());
    load->Sample();
    EXPECT_EQ(load->GetValue(), 0) << "the first sample only sets the time base";
    ComPtr<IMivoClient> back;
    ASSERT_EQ(load->QueryInterface(IID_IMivoClient, back.putVoid()), S_OK);
    EXPECT_EQ(back.get(), reader.get());
}

// German reaches the module's texts and English brings the built-in ones back;
// numbers other than 7 and 9 change nothing.
TEST(Mivo4Server, LanguageSwitchesTheModuleTexts)
{
    TCOMObjectLoader loader(modulePath());
    ComPtr<IMivoClient> client = createClient(loader);
    ASSERT_TRUE(client);
    client->setLanguage(8);
    EXPECT_EQ(client->Language(), 9);
    client->setLanguage(7);
    EXPECT_EQ(client->Language(), 7);
    EXPECT_EQ(client->GetLongErrorText(0), QStringLiteral("Kein Fehler"));
    EXPECT_EQ(client->GetLongErrorText(0x21),
              QStringLiteral("Sendepuffer des CAN-Controllers ist voll, Empfangswarteschlange ist leer"));
    client->setLanguage(8);
    EXPECT_EQ(client->GetLongErrorText(0), QStringLiteral("Kein Fehler")) << "8 is ignored";
    dispatchPut(client.get(), QStringLiteral("Language"), Variant(int32_t(9)));
    EXPECT_EQ(client->Language(), 9);
    EXPECT_EQ(client->GetLongErrorText(0x21), QStringLiteral("Transmit Buffer of CAN controller is full, Receive queue is empty"));
}
