// Events of the test server reach a typed sink and a by-name sink.
#include "server/TestServerLib.h"

#include "common/automation/ComObjEx.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Implements the event interface directly, so events arrive as calls to OnTick. The IDispatch
// methods are stubs that find nothing; an event sent by number would be lost here.
class TTickSink final : public TInterfacedObjectEx<ITestServerEvents>
{
public:
    // Counting is switched on in the constructor, so the ComPtr that takes the new sink also owns
    // it.
    TTickSink() { setCountedObject(true); }
    void OnTick(int32_t count, const QString &text) override
    {
        // The text is recorded before the optional throw, so a failing sink still shows that the
        // event reached it.
        ticks << QStringLiteral("%1:%2").arg(count).arg(text);
        if (throwOnTick)
            throw EOleSysError(E_FAIL, "sink failed");
    }
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
    QStringList ticks;
    bool throwOnTick = false;
};

// Supports IUnknown and nothing more, which makes it a sink that the connection point has to
// refuse.
class TPlainUnknown final : public TInterfacedObjectEx<IUnknown>
{
public:
    TPlainUnknown() { setCountedObject(true); }
};

class TConnectionPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCOMObjectLoader loader(QStringLiteral(VELTRIX_TEST_SERVER_MODULE));
        // The assertion stops the set-up when the server cannot be created, since the tests call
        // through server without checking it. The loader itself is gone when SetUp returns.
        ASSERT_TRUE(loader.GetObjectInterface(CLSID_TestServer, server)) << loader.lastError().toStdString();
        typedSink = ComPtr<TTickSink>(new TTickSink);
        // args.value gives an empty Variant for a position that is not there, so an event with
        // fewer than two arguments is still recorded instead of failing in the handler.
        namedSink = makeComObject<NamedEventSink>(TestServerEventsInfo(), [this](const QString &event, QList<Variant> &args) {
            named << QStringLiteral("%1(%2,%3)").arg(event, args.value(0).toString(), args.value(1).toString());
        });
    }
    ComPtr<ITestServer> server;
    ComPtr<TTickSink> typedSink;
    ComPtr<NamedEventSink> namedSink;
    QStringList named;
};

} // namespace

TEST_F(TConnectionPointTest, EventReachesTypedAndByNameSinksUntilUnadvised)
{
    // The cookie identifies this one connection and is needed later to end it.
    const uint32_t typedCookie = adviseSink(server.get(), IID_ITestServerEvents, static_cast<ITestServerEvents *>(typedSink.get()));
    const uint32_t namedCookie = adviseSink(server.get(), IID_ITestServerEvents, namedSink.get());
    server->Tick(1);
    // The text "2" is converted to the integer parameter, so both sinks see the same event as
    // after a typed Tick(2).
    dispatchCall(server.as<IDispatch>().get(), "Tick", {Variant("2")});
    EXPECT_EQ(typedSink->ticks, QStringList({"1:tick 1", "2:tick 2"}));
    EXPECT_EQ(named, QStringList({"OnTick(1,tick 1)", "OnTick(2,tick 2)"}));

    unadviseSink(server.get(), IID_ITestServerEvents, typedCookie);
    // After the typed sink has left, tick 3 reaches the other one alone: the lists hold 2 and 3
    // entries.
    server->Tick(3);
    EXPECT_EQ(typedSink->ticks.size(), 2);
    EXPECT_EQ(named.size(), 3);
    unadviseSink(server.get(), IID_ITestServerEvents, namedCookie);
    // The cookie was used up by the call above, so a second use raises an error instead of being
    // ignored.
    EXPECT_THROW(unadviseSink(server.get(), IID_ITestServerEvents, namedCookie), EOleSysError);
}

TEST_F(TConnectionPointTest, AFailingSinkDoesNotStopTheOthers)
{
    typedSink->throwOnTick = true;
    // The failing sink is advised before the other one, so its error would get in the way if the
    // server stopped at the first failure.
    adviseSink(server.get(), IID_ITestServerEvents, static_cast<ITestServerEvents *>(typedSink.get()));
    adviseSink(server.get(), IID_ITestServerEvents, namedSink.get());
    server->Tick(5);
    EXPECT_EQ(typedSink->ticks.size(), 1);
    EXPECT_EQ(named, QStringList({"OnTick(5,tick 5)"}));
}

TEST_F(TConnectionPointTest, SinksAndInterfacesThatDoNotFitAreRefused)
{
    ComPtr<IConnectionPointContainer> container = server.as<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    // ITestServer is an interface that clients call, not one whose events they receive, so there
    // is no connection point for it.
    EXPECT_EQ(container->FindConnectionPoint(IID_ITestServer, point.put()), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(IID_ITestServerEvents, point.put()), S_OK);
    ComPtr<TPlainUnknown> plain(new TPlainUnknown);
    uint32_t cookie = 7;
    EXPECT_EQ(point->Advise(plain.get(), &cookie), CONNECT_E_CANNOTCONNECT);
    // The cookie started at 7; a refused Advise sets it to 0, so no stale value can be mistaken
    // for a connection.
    EXPECT_EQ(cookie, 0u);
    // A missing sink has its own code, distinct from that of a sink lacking the event interface.
    EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
    // the point keeps its source alive
    server.reset();
    IID iid;
    EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, IID_ITestServerEvents);
    // a by-name sink asked for a name it does not know
    DISPID id = 0;
    const QString name = "OnNothing";
    EXPECT_EQ(namedSink->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(namedSink->Invoke(99, GUID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}
