// A server module for the tests: one coclass with events, served through the
// four exports.
#include "TestServerLib.h"

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h"
#include "platform/com/ServerExports.h"

namespace {

class TTestServer final : public TAutoObjectEx<ITestServer, IConnectionPointContainer>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ITestServer")

public:
    TTestServer() : TAutoObjectEx(&TestServerTypeLib(), IID_ITestServer)
    {
        m_events = m_points.add(this, IID_ITestServerEvents);
    }

    Q_INVOKABLE QString Greet(const QString &name) override { return QStringLiteral("Hello, %1").arg(name); }
    Q_INVOKABLE void Tick(int32_t count) override
    {
        const QString text = QStringLiteral("tick %1").arg(count);
        m_events->fire<ITestServerEvents>(DISPID_ITestServerEvents_OnTick, {Variant(count), Variant(text)},
                                          [&](ITestServerEvents *sink) { sink->OnTick(count, text); });
    }
    Q_INVOKABLE int32_t Divide(int32_t a, int32_t b) override
    {
        if (b == 0)
            throw EOleSysError(DISP_E_DIVBYZERO, QStringLiteral("Cannot divide %1 by zero").arg(a));
        return a / b;
    }

    HRESULT FindConnectionPoint(const IID &iid, IConnectionPoint **point) override
    {
        return m_points.find(iid, point);
    }

private:
    TConnectionPoints m_points;
    TConnectionPoint *m_events = nullptr;
};

void registerClasses(TComServer &server)
{
    server.addClass({CLSID_TestServer, QStringLiteral("VeltrixTest.Server"), QStringLiteral("Veltrix test server"),
                     automationCreator<TTestServer>(QStringLiteral("VeltrixTest.Server"), IID_ITestServer)});
}

} // namespace

VELTRIX_COM_SERVER_EXPORTS(registerClasses)

#include "TestServer.moc"
