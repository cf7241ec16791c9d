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

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace {

// QStringLiteral works on a string literal, so the build has to define the macro as a quoted path.
QString modulePath() { return QStringLiteral(VELTRIX_MIVO4_MODULE); }

// A failure is recorded with EXPECT_TRUE because the ASSERT macros need a function returning void,
// so the result may be null and the caller has to check it. The tests declare their loader before
// the client, which means the client pointer is released before the loader is destroyed.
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
    // Entries stand in the order of the calls, so comparing the whole list checks the sequence as
    // well as the arguments.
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
    // Calls by DISPID are refused and leave no entry. Whatever appears in log therefore came
    // through the typed methods, which keeps this sink distinct from the one bound by name.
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
    // Set before the module is loaded, so that code and processes started from here on see the
    // value. The final 1 replaces a value already present in the environment.
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TCOMObjectLoader loader(modulePath());
    ComPtr<IMivoClient> client = createClient(loader);
    ASSERT_TRUE(client);
    auto typed = makeComObject<TTypedEvents>();
    QStringList named;
    // The sink gets only the event's name and a list of variants, so the ending of the name
    // decides which property identifies the argument. OnFilterChanged ends in "Changed" and
    // carries a client, read through Name; OnHardwareReset matches none of the endings and carries
    // a connection, read through NetName. An event added with a client argument needs its ending
    // here. The entries have the same form as those of TTypedEvents, so one expected list serves
    // both.
    auto byName = makeComObject<NamedEventSink>(MivoClientEventsInfo(), [&](const QString &event, QList<Variant> &args) {
        IDispatch *arg = args.value(0).toDispatch().get();
        const bool ofClient = event.endsWith("Register") || event.endsWith("Remove") || event.endsWith("Changed");
        named << event + "(" + dispatchGet(arg, ofClient ? QStringLiteral("Name") : QStringLiteral("NetName")).toString() + ")";
    });
    // The cast picks the interface that belongs to the IID passed with it. The cookie is kept
    // because this sink is detached later, whereas the one bound by name stays attached.
    const uint32_t typedCookie =
        adviseSink(client.get(), IID_IMivoClientEvents, static_cast<IMivoClientEvents *>(typed.get()));
    adviseSink(client.get(), IID_IMivoClientEvents, byName.get());

    // Both sinks must be attached by now: naming the client registers it, and that is the first
    // event expected.
    client->setName(QStringLiteral("event source"));
    ComPtr<IMivoClientConnection> c = client->Connections()->Add(QStringLiteral("Virtual3"));
    ASSERT_TRUE(c && c->IsConnected());
    client->ResetFilters();
    c->ResetHardware();
    c->setIsConnected(false);
    client->Remove();
    // One entry for each step above, from setName to Remove. ResetFilters contributes just its
    // OnFilterChanged entry; a register or remove event leaking out of it would lengthen both
    // lists and fail the comparison.
    const QStringList expected = {"OnClientRegister(event source)", "OnClientConnect(Virtual3)",
                                  "OnFilterChanged(event source)",  "OnHardwareReset(Virtual3)",
                                  "OnClientDisconnect(Virtual3)",   "OnClientRemove(event source)"};
    EXPECT_EQ(typed->log, expected);
    EXPECT_EQ(named, expected);

    unadviseSink(client.get(), IID_IMivoClientEvents, typedCookie);
    // Registering again raises one more event. The typed log stays at 6 entries while the named
    // one grows to 7, which shows that detaching one sink leaves the other connected.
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

    // The value is written by name and read through the typed interface, so both routes have to
    // reach the same property.
    dispatchPut(d, QStringLiteral("Name"), Variant(QStringLiteral("script client")));
    EXPECT_EQ(client->Name(), QStringLiteral("script client"));
    EXPECT_TRUE(dispatchGet(d, QStringLiteral("IsRegistered")).toBool()) << "AutoRegister";
    // The numbers are part of the interface: a caller that stored a DISPID instead of looking it
    // up would reach another member if they were renumbered.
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
    // Positions start at 1, and the same object has to come back, not a second wrapper for the
    // same connection. Names are matched without regard to case.
    EXPECT_EQ(cons->Item(Variant(int32_t(1))).get(), a.get());
    EXPECT_EQ(cons->Item(Variant(QStringLiteral("virtual2"))).get(), a.get());
    EXPECT_FALSE(cons->Item(Variant(int32_t(2))));
    // Text passed directly is taken as a net name, and no net is called "2".
    EXPECT_FALSE(cons->Item(Variant(QStringLiteral("2"))));
    Variant inner(int32_t(1));
    Variant outer = Variant::byRef(&inner);
    EXPECT_EQ(cons->Item(outer).get(), a.get()) << "the by-reference flag is ignored";
    // A script's variable holding text reaches Item as a variant in a
    // variant: text that reads as a number is a position there.
    for (const auto &[held, found] : {std::pair{QStringLiteral("1"), true}, {QStringLiteral("VIRTUAL2"), true},
                                      {QStringLiteral("2"), false}, {QStringLiteral("0"), false}}) {
        // A named local, because the variant made by byRef refers to it during the call.
        Variant variable(held);
        const Variant byName = dispatchCall(cons.get(), QStringLiteral("Item"), {Variant::byRef(&variable)});
        EXPECT_EQ(byName.toDispatch().get(), found ? static_cast<IDispatch *>(a.get()) : nullptr)
            << held.toStdString();
    }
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
    // The low 16 bits of 0x10003 are 3, the parameter that returns the client's name below.
    // Cutting the number down to 16 bits would make this call succeed with that name instead of
    // being refused.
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
    // Nine bytes are one more than a classic message holds. This line proves that the call throws;
    // the try block below repeats it to look at the text, and on its own would pass silently if
    // nothing were thrown.
    EXPECT_THROW(m->setDataArray(Variant::fromBytes(QByteArray(9, 1))), EOleSysError);
    try {
        m->setDataArray(Variant::fromBytes(QByteArray(9, 1)));
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Too many data bytes in array (max=8)"));
    }
    // The lower bound only numbers the elements of the array. The message still counts its bytes
    // from 0, so the three values are Data(0) to Data(2), and Data(3) lies past the end and gives
    // -1.
    SafeArray one(VT_UI1, 3, 1);  // lower bound 1 is taken
    // The length is given explicitly, so the bytes are taken by count and not up to a terminating
    // zero.
    one.bytes() = QByteArray("\x01\x02\x03", 3);
    m->setDataArray(Variant(one));
    EXPECT_EQ(m->DataLength(), 3);
    EXPECT_EQ(m->Data(3), -1);
    EXPECT_TRUE(m->Write(a.get(), 5000));
    ComPtr<IMivoMessage> r = reader->Messages()->Add();
    // Delivery takes time, so Read is tried up to 300 times with a pause of 1 ms after each miss.
    // The assignment inside the condition ends the loop at the first success and leaves got
    // telling whether there was one.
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
    // Both clients join the same net before anything is sent, so the reader is already listening
    // when the frame goes out.
    ComPtr<IMivoClientConnection> w = writer->Connections()->Add(QStringLiteral("Virtual4"));
    reader->Connections()->Add(QStringLiteral("Virtual4"));

    ComPtr<_IMivoClientConnection> write;
    // QueryInterface stores a pointer that already carries a reference, and putVoid hands it the
    // ComPtr's own slot, so the reference is released along with write.
    ASSERT_EQ(w->QueryInterface(IID__IMivoClientConnection, write.putVoid()), S_OK);
    TMsgBuff m;
    m.SetID(0x42);
    m.SetDLC(2);
    // 0xBEEF fills exactly the two bytes announced by the DLC, so the whole value can be compared
    // on arrival.
    m.SetData64(0xBEEF);
    EXPECT_EQ(write->Write(m, 0), 0u);

    ComPtr<_IMivoClient> read;
    ASSERT_EQ(reader->QueryInterface(IID__IMivoClient, read.putVoid()), S_OK);
    TMsgBuff got;
    uint8_t client = 0, net = 0;
    uint64_t time = 0;
    // Starts with the bit for an empty receive queue, so the loop body runs at least once. The
    // loop tests that bit alone, but the check after it wants exactly 0: another status bit ends
    // the wait and still fails the test, and so does a timeout, which leaves 0x20 in place.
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
    // A connection string has the form net@device; without the at sign it is refused. The second
    // call names the net the reader is already connected to.
    EXPECT_FALSE(read->SetConnectionString(QStringLiteral("no at sign"), exists));
    EXPECT_TRUE(read->SetConnectionString(QStringLiteral("Virtual4@mivo_virtual"), exists));
    EXPECT_TRUE(exists);

    ComPtr<_IMivoBusLoad> load;
    ASSERT_EQ(reader->QueryInterface(IID__IMivoBusLoad, load.putVoid()), S_OK);
    load->SetEnabled(true);
    EXPECT_TRUE(load->GetEnabled());
    // A load is worked out from the difference between two samples, so one sample alone has
    // nothing to compare with and the value stays 0.
    load->Sample();
    EXPECT_EQ(load->GetValue(), 0) << "the first sample only sets the time base";
    ComPtr<IMivoClient> back;
    // COM requires that an interface reached through QueryInterface leads back to the others of
    // the same object. The comparison with reader shows that the bus load interface belongs to the
    // client itself.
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
    // An unsupported number leaves the current language in place, here the initial 9. The same
    // number is tried again once German is set, to show that it does not fall back to English
    // either.
    client->setLanguage(8);
    EXPECT_EQ(client->Language(), 9);
    client->setLanguage(7);
    EXPECT_EQ(client->Language(), 7);
    EXPECT_EQ(client->GetLongErrorText(0), QStringLiteral("Kein Fehler"));
    // 0x21 combines the bits 0x01 and 0x20. The text names both conditions, joined by a comma, so
    // this also checks that each part is translated.
    EXPECT_EQ(client->GetLongErrorText(0x21),
              QStringLiteral("Sendepuffer des CAN-Controllers ist voll, Empfangswarteschlange ist leer"));
    client->setLanguage(8);
    EXPECT_EQ(client->GetLongErrorText(0), QStringLiteral("Kein Fehler")) << "8 is ignored";
    dispatchPut(client.get(), QStringLiteral("Language"), Variant(int32_t(9)));
    EXPECT_EQ(client->Language(), 9);
    EXPECT_EQ(client->GetLongErrorText(0x21), QStringLiteral("Transmit Buffer of CAN controller is full, Receive queue is empty"));

    // The texts are the module's: a second client that asks for English
    // gets it back even though it never asked for anything else.
    ComPtr<IMivoClient> second = createClient(loader);
    // The order matters: the first client switches the shared texts to German, then the second
    // asks for English, which is what it started with. Skipping the request because the client's
    // own setting has not changed would leave the German texts in place.
    client->setLanguage(7);
    second->setLanguage(9);
    EXPECT_EQ(second->GetLongErrorText(0), QStringLiteral("No error"));
}

// Every member called by name with arguments a script may get wrong: a bad
// number, type or range gives an error result or the member's refusal (false,
// Nothing, -1, LastError 8000h), never a crash, and the objects keep working.
TEST(Mivo4Server, BadArgumentsByName)
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TCOMObjectLoader loader(modulePath());
    ComPtr<IMivoClient> client = createClient(loader);
    ComPtr<IMivoClient> other = createClient(loader);
    ASSERT_TRUE(client && other);
    client->setName(QStringLiteral("bad arguments"));
    other->setName(QStringLiteral("other client"));
    ComPtr<IMivoClientConnections> cons = client->Connections();
    ComPtr<IMivoClientConnection> con = cons->Add(QStringLiteral("Virtual1"));
    // It is on the same net as con but belongs to the other client. Passing it to Remove shows
    // that the object decides, not the net name.
    ComPtr<IMivoClientConnection> foreign = other->Connections()->Add(QStringLiteral("Virtual1"));
    ComPtr<IMivoMessages> msgs = client->Messages();
    ComPtr<IMivoMessage> msg = msgs->Add();
    ASSERT_TRUE(con && con->IsConnected() && foreign && msg);
    // Known values for the rows that put -1 into ID and DLC; they are compared again after the
    // loop, to show that a bad value changes nothing.
    msg->setID(0x321);
    msg->setDLC(2);

    const Variant nothing(static_cast<IDispatch *>(nullptr));
    const Variant text(QStringLiteral("abc"));
    // Arrays of the wrong element type: four-byte numbers here and strings below, where DataArray
    // wants single bytes.
    const Variant numbers(SafeArray(VT_I4, 2));
    const Variant texts(SafeArray(VT_BSTR, 2));
    const Variant msgObj(static_cast<IDispatch *>(msg.get()));
    const Variant clientObj(static_cast<IDispatch *>(client.get()));
    const Variant foreignObj(static_cast<IDispatch *>(foreign.get()));
    // Declared outside the table because the rows with outRef refer to it as the place for a
    // returned value.
    Variant out;
    const Variant outRef = Variant::byRef(&out);
    auto i4 = [](int32_t v) { return Variant(v); };

    IDispatch *c = client.get();
    IDispatch *cs = cons.get();
    IDispatch *cn = con.get();
    IDispatch *ms = msgs.get();
    IDispatch *m = msg.get();
    // Script engines commonly ask for a value with both flags set, as they cannot tell a method
    // from a property with arguments. One setting thus serves SetParam as well as Item and Data.
    const uint16_t get = DISPATCH_PROPERTYGET | DISPATCH_METHOD, put = DISPATCH_PROPERTYPUT;
    const QString no = QStringLiteral("VT_DISPATCH 0x0"), refused = QStringLiteral("VT_BOOL False");
    const HRESULT count = DISP_E_BADPARAMCOUNT, type = DISP_E_TYPEMISMATCH;
    // One call by name and what it must lead to. Arguments are listed in the order a script writes
    // them; for a property put the new value comes last, after an index if there is one.
    struct Case {
        IDispatch *object;
        const char *member;
        uint16_t flags;
        QList<Variant> args;
        HRESULT hr;
        QString result;       // debug text the result starts with; empty: any
        int64_t lastError;    // the client's afterwards; -1: any
        QString error = {};   // the error text of a raised error
    };
    // The rows share the same objects, so an effect of one is still there for the next. The put of
    // an overlong NetName stands last because it disturbs the connection, which is set back to its
    // net after the loop. Rows with a type or count error check the HRESULT that Invoke returns,
    // while refusals by the member itself return S_OK and show in the result or in LastError.
    const Case cases[] = {
        {c, "SetParam", get, {i4(28), text}, S_OK, refused, 0x8000},
        {c, "SetParam", get, {i4(28), nothing}, S_OK, refused, 0x8000},
        {c, "SetParam", get, {i4(28), numbers}, S_OK, refused, 0x8000},
        {c, "SetParam", get, {i4(-1), i4(1)}, S_OK, refused, 0x8000},
        {c, "SetParam", get, {i4(28)}, count, {}, -1},
        {c, "GetParam", get, {i4(28)}, count, {}, -1},
        {c, "GetParam", get, {text, outRef}, type, {}, -1},
        {c, "SetNetParam", get, {i4(300), i4(49), i4(0)}, S_OK, refused, 0x8000},
        {c, "SetNetParam", get, {i4(1), i4(49), text}, S_OK, refused, 0x8000},
        {c, "SetNetParam", get, {i4(1), i4(49), numbers}, S_OK, refused, 0x8000},
        {c, "SetNetParam", get, {i4(1), i4(49), nothing}, S_OK, refused, 0x8000},
        {c, "GetNetParam", get, {i4(0), i4(3), outRef}, S_OK, refused, 0x1800},
        {c, "GetNetParam", get, {i4(-7), i4(3), outRef}, S_OK, refused, 0x8000},
        {c, "SetHardwareParam", get, {i4(-5), i4(1), i4(1)}, S_OK, refused, 0x8000},
        {c, "GetHardwareParam", get, {i4(200), i4(3), outRef}, S_OK, refused, 0x1400},
        {c, "SetDriverParam", get, {i4(0x10000), i4(1)}, S_OK, refused, 0x8000},
        {c, "SetDriverParam", get, {i4(1), numbers}, S_OK, refused, 0x8000},
        {c, "GetDriverParam", get, {i4(-1), outRef}, S_OK, refused, 0x8000},
        {c, "GetErrorText", get, {i4(-1)}, S_OK, QStringLiteral("VT_BSTR"), -1},
        {c, "GetLongErrorText", get, {i4(-1)}, S_OK, QStringLiteral("VT_BSTR Transmit Buffer"), -1},
        {c, "GetLongErrorText", get, {}, count, {}, -1},
        {c, "Register", get, {i4(1)}, count, {}, -1},
        {c, "Device", put, {QStringLiteral("no_such_device")}, S_OK, {}, 0x1000000},
        {c, "Device", put, {numbers}, type, {}, -1},
        {c, "Language", put, {text}, type, {}, -1},
        {c, "Name", put, {numbers}, type, {}, -1},
        {cs, "Item", get, {}, count, {}, -1},
        {cs, "Item", get, {Variant()}, S_OK, no, -1},
        {cs, "Item", get, {Variant::null()}, S_OK, no, -1},
        {cs, "Item", get, {Variant(true)}, S_OK, no, -1},
        {cs, "Item", get, {Variant(1.0)}, S_OK, no, -1},
        {cs, "Item", get, {i4(0)}, S_OK, no, -1},
        {cs, "Item", get, {i4(-1)}, S_OK, no, -1},
        {cs, "Item", get, {Variant(QString())}, S_OK, no, -1},
        {cs, "Item", get, {clientObj}, S_OK, no, -1},
        {cs, "Item", get, {numbers}, S_OK, no, -1},
        {cs, "Add", get, {numbers}, type, {}, -1},
        {cs, "Remove", get, {nothing}, S_OK, {}, -1},
        {cs, "Remove", get, {msgObj}, type, {}, -1},
        {cs, "Remove", get, {foreignObj}, S_OK, {}, -1},
        {cn, "RegisterMsg", get, {text, i4(1), Variant(false), Variant(false)}, type, {}, -1},
        {cn, "RegisterMsg", get, {i4(-1), i4(-1), Variant(true), Variant(true)}, S_OK, refused, 0x8000},
        {cn, "ListenOnly", put, {text}, type, {}, -1},
        {ms, "Item", get, {i4(0)}, S_OK, no, -1},
        {ms, "Item", get, {i4(-1)}, S_OK, no, -1},
        {ms, "Item", get, {i4(1000)}, S_OK, no, -1},
        {ms, "Item", get, {text}, type, {}, -1},
        {m, "Data", get, {i4(-1)}, S_OK, QStringLiteral("VT_I4 -1"), -1},
        {m, "Data", get, {i4(1000)}, S_OK, QStringLiteral("VT_I4 -1"), -1},
        {m, "Data", put, {i4(1000), i4(5)}, S_OK, {}, -1},
        {m, "Data", put, {text, i4(5)}, type, {}, -1},
        {m, "Data", put, {i4(5)}, count, {}, -1},
        {m, "SetData", get, {i4(-1), i4(5)}, S_OK, {}, -1},
        {m, "DataArray", put, {i4(5)}, DISP_E_EXCEPTION, {}, -1, QStringLiteral("Array element size must be 1 (VT_UI1).")},
        {m, "DataArray", put, {texts}, DISP_E_EXCEPTION, {}, -1, QStringLiteral("Array element size must be 1 (VT_UI1).")},
        {m, "ID", put, {i4(-1)}, S_OK, {}, -1},
        {m, "DLC", put, {i4(-1)}, S_OK, {}, -1},
        {m, "DataLength", put, {i4(100000)}, S_OK, {}, -1},
        {m, "Write", get, {nothing, i4(0)}, S_OK, refused, -1},
        {m, "Write", get, {clientObj, i4(0)}, type, {}, -1},
        {m, "Write", get, {}, count, {}, -1},
        {cn, "NetName", put, {Variant(QString(300, QLatin1Char('n')))}, S_OK, {}, 0x1800},
    };
    for (const Case &k : cases) {
        const QString name = QString::fromLatin1(k.member);
        SCOPED_TRACE(qPrintable(name + QStringLiteral(" with ") + QString::number(k.args.size()) +
                                QStringLiteral(" arguments, first ") + k.args.value(0).debugText()));
        // Without this, an 8000h left by one row could satisfy the next.
        client->GetErrorText(0);  // LastError := 0
        DISPID id = DISPID_UNKNOWN;
        // An unknown name would make the remaining checks of the row meaningless, so it ends the
        // test.
        ASSERT_EQ(k.object->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), S_OK);
        // DISPPARAMS holds arguments from last to first. The put of Data with {1000, 5} is passed
        // as {5, 1000}, which brings the new value to the front, where the named argument
        // DISPID_PROPERTYPUT has to stand; the index follows it. A method or get call has no named
        // argument.
        QList<Variant> reversed(k.args.rbegin(), k.args.rend());
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{reversed.data(), k.flags == put ? &named : nullptr, uint32_t(reversed.size()),
                          k.flags == put ? 1u : 0u};
        Variant result;
        EXCEPINFO info;
        uint32_t argErr = 0;
        EXPECT_EQ(k.object->Invoke(id, GUID_NULL, 0, k.flags, &params, &result, &info, &argErr), k.hr);
        EXPECT_TRUE(result.debugText().startsWith(k.result)) << result.debugText().toStdString();
        if (k.lastError >= 0) {
            EXPECT_EQ(client->LastError(), k.lastError);
        }
        // Compared in every row, so a row without an error text also demands that no description
        // was filled in.
        EXPECT_EQ(info.bstrDescription, k.error);
    }
    EXPECT_EQ(cons->Count(), 1) << "neither Nothing nor another client's connection was removed";
    EXPECT_EQ(msg->ID(), 0x321);
    EXPECT_EQ(msg->DLC(), 2);
    // 0x1AB is 427; its low 8 bits are 0xAB. Index 1 is the last byte of a message with DLC 2, so
    // the value can be read back.
    dispatchInvoke(m, dispatchId(m, QStringLiteral("Data")), DISPATCH_PROPERTYPUT, {i4(1), i4(0x1AB)});
    EXPECT_EQ(msg->Data(1), 0xAB) << "an indexed put takes the low 8 bits";
    // Setting the net name again has to reconnect the connection after the overlong name, and the
    // write that follows shows that connection and message still work together.
    con->setNetName(QStringLiteral("Virtual1"));
    EXPECT_TRUE(con->IsConnected());
    EXPECT_TRUE(msg->Write(con.get(), 0));
}

// Scripts learn the library's named values from its run-time description:
// each enumeration is found by its alias GUID and by name, the module
// "Constants" by name, and no name is given twice.
TEST(Mivo4Server, TypeLibraryNamesEveryValue)
{
    const TypeLib &lib = Mivo4TypeLib();
    EXPECT_EQ(lib.libid(), LIBID_Mivo4);
    EXPECT_EQ(lib.name(), QStringLiteral("Mivo4"));
    // A null guid marks the group that can be found by name only.
    struct Row {
        const char *group;
        const char *guid;
        const char *member;
        int32_t value;
    };
    // Baudrate and Bitrate both stand for 7: values may repeat within an enumeration, names may
    // not.
    const Row rows[] = {
        {"MivoError", "{D53F32F3-090A-4294-B769-9B451AF742F7}", "mivoErrorIllDevice", 0x1000000},
        {"MivoError", "{D53F32F3-090A-4294-B769-9B451AF742F7}", "mivoErrorBusWarning", 8},
        {"MivoMsgType", "{82F8C39F-F531-4186-B13A-23D224E23E92}", "mivoMsgTypeESI", 0x1000},
        {"MivoHardwareType", "{BFEC687C-DE88-4FA1-AC68-4835A98C89BA}", "mivoHardwareTypeLAN", 5},
        {"MivoParameter", "{F90C2C28-2E04-4E08-BB29-7F0B354E50E9}", "mivoParamBaudrate", 7},
        {"MivoParameter", "{F90C2C28-2E04-4E08-BB29-7F0B354E50E9}", "mivoParamBitrate", 7},
        {"MivoParameter", "{F90C2C28-2E04-4E08-BB29-7F0B354E50E9}", "mivoParamPartNo", 130},
        {"Constants", nullptr, "MIN_HCANNetFD", 33},
        {"Constants", nullptr, "MAX_Read_Multi_MsgCount", 32768},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.member);
        // The lower-case spelling is deliberate: finding a group has to ignore case. Member names
        // further down are compared exactly.
        const TypeLibEnum *e = lib.findEnum(QString::fromLatin1(r.group).toLower());
        ASSERT_TRUE(e);
        // Both lookups must lead to the same entry, so the pointers are compared and not just the
        // contents.
        if (r.guid)
            EXPECT_EQ(lib.findEnum(GUID::parse(r.guid)), e);
        else
            EXPECT_TRUE(e->guid.isNull());
        const auto m = std::find_if(e->members.begin(), e->members.end(),
                                    [&](const TypeLibEnumMember &x) { return x.name == QLatin1String(r.member); });
        // Has to stop the test, since the next line dereferences m.
        ASSERT_NE(m, e->members.end());
        EXPECT_EQ(m->value, r.value);
    }
    // One set for all groups together, so a name used in two different enumerations fails as well
    // as one repeated within a group. A script that uses the bare name could not tell the two
    // apart.
    QSet<QString> seen;
    for (const TypeLibEnum &e : lib.enums())
        for (const TypeLibEnumMember &m : e.members) {
            EXPECT_FALSE(seen.contains(m.name)) << m.name.toStdString();
            seen.insert(m.name);
        }
}
