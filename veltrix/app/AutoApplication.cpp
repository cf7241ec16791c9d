#include "veltrix/app/AutoApplication.h"

#include "platform/com/ComRuntime.h"
#include "platform/com/OleException.h"
#include "platform/com/RunningObjectTable.h"

namespace {

// The object of a call whose application has ended.
constexpr HRESULT RPC_E_DISCONNECTED = hresult(0x80010108);

// Runs an application member; its EAppError becomes the typed interface's
// EOleSysError with the same text.
template <class F>
auto forward(F call) -> decltype(call())
{
    try {
        return call();
    } catch (const EAppError &e) {
        throw EOleSysError(E_FAIL, e.Text());
    }
}

// An object that the application gives out, as its automation interface.
template <class I>
ComPtr<I> automationOf(QObject *object)
{
    auto *auto_ = dynamic_cast<TAutoIntfObjectExBase *>(object);
    if (!auto_)
        return nullptr;
    ComPtr<I> result;
    auto_->dispatch()->QueryInterface(iidOf<I>(), result.putVoid());
    return result;
}

// The class object serves the application object of this process: the one in
// the running object table. No second application is ever made here.
TComServer &applicationServer()
{
    static TComServer server;
    static const bool added = [] {
        server.addClass({CLSID_Application, QStringLiteral("Veltrix.Application"), QStringLiteral("Veltrix Application"),
                    [](TComServer &) -> IUnknown * {
                        ComPtr<IUnknown> active;
                        if (FAILED(GetActiveObject(CLSID_Application, active.put())) || !active)
                            throw EOleSysError(RPC_E_DISCONNECTED, QStringLiteral("The application has ended"));
                        // The table keeps its reference: the raw pointer stays valid.
                        return active.get();
                    }});
        return true;
    }();
    (void)added;
    return server;
}

} // namespace

TAutoApplication::TAutoApplication(TApplication *app)
    : TAutoObjectEx<IVTApplication>(nullptr, IID_IVTApplication), m_app(app)
{
}

TAutoApplication *TAutoApplication::create(TApplication *app)
{
    auto *object = new TAutoApplication(app);
    object->setFactoryInfo(QStringLiteral("Veltrix.Application"), IID_IVTApplication, QString());
    object->Initialize();
    object->ObjAddRef();
    return object;
}

TApplication &TAutoApplication::app() const
{
    if (!m_app)
        throw EOleSysError(RPC_E_DISCONNECTED, QStringLiteral("The application has ended"));
    return *m_app;
}

HRESULT TAutoApplication::GetTypeInfo(uint32_t index, LCID, ITypeInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    if (!m_app)
        return RPC_E_DISCONNECTED;
    *info = MetaTypeInfo::create(m_app->metaObject(), IID_IVTApplication).detach();
    return S_OK;
}

HRESULT TAutoApplication::GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids)
{
    if (!m_app)
        return RPC_E_DISCONNECTED;
    return MetaTypeInfo::idsOfNames(m_app->metaObject(), names, count, ids);
}

HRESULT TAutoApplication::Invoke(DISPID dispid, const IID &, LCID, uint16_t flags, DISPPARAMS *params,
                                 Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr)
{
    if (!m_app)
        return RPC_E_DISCONNECTED;
    return MetaTypeInfo::invoke(m_app.data(), IID_IVTApplication, dispid, flags, params, result, excepInfo, argErr);
}

HRESULT TAutoApplication::GetDispID(const QString &name, uint32_t, DISPID *id)
{
    return GetIDsOfNames(GUID_NULL, &name, 1, 0, id);
}

QString TAutoApplication::Name() { return app().Name(); }
bool TAutoApplication::IsActive() { return app().IsActive(); }
void TAutoApplication::setIsActive(bool value) { app().SetIsActive(value); }
QString TAutoApplication::FullName() { return app().FullName(); }
QString TAutoApplication::Path() { return app().Path(); }
ComPtr<IVTApplication> TAutoApplication::Application()
{
    app();
    return ComPtr<IVTApplication>(this);
}
QString TAutoApplication::Version() { return app().Version(); }
QString TAutoApplication::RegistryRoot() { return app().RegistryRoot(); }
void TAutoApplication::Quit() { forward([this] { app().Quit(); }); }
QString TAutoApplication::CurrentDirectory() { return app().CurrentDirectory(); }
void TAutoApplication::setCurrentDirectory(const QString &value)
{
    forward([&] { app().SetCurrentDirectory(value); });
}
void TAutoApplication::PrintToOutputWindow(const QString &message) { app().PrintToOutputWindow(message); }
void TAutoApplication::Wait(int32_t millis) { app().Wait(millis); }
int32_t TAutoApplication::Handle() { return app().Handle(); }
void TAutoApplication::ExecuteCommand(const QString &szCommandName, const Variant &vParameter)
{
    forward([&] { app().ExecuteCommand(szCommandName, vParameter); });
}
void TAutoApplication::AddKeybinding(const QString &szKey, const QString &szCommandName)
{
    forward([&] { app().AddKeybinding(szKey, szCommandName); });
}
ComPtr<IUnknown> TAutoApplication::GetPrivateObject(const QString &szName)
{
    return automationOf<IUnknown>(app().GetPrivateObject(szName));
}
double TAutoApplication::CurrentTime() { return app().CurrentTime(); }
QString TAutoApplication::ApplicationDataDirectory() { return app().ApplicationDataDirectory(); }
int32_t TAutoApplication::GetCommandShortcut(const QString &szCommandName)
{
    return app().GetCommandShortcut(szCommandName);
}
ComPtr<IDispatch> TAutoApplication::ActiveProject() { return automationOf<IDispatch>(app().ActiveProjectObject()); }
void TAutoApplication::NewProject(const QString &szName, const QString &szPath)
{
    forward([&] { app().NewProject(szName, szPath); });
}
QString TAutoApplication::TimeFormat() { return app().TimeFormat(); }
void TAutoApplication::setTimeFormat(const QString &value)
{
    forward([&] { app().SetTimeFormat(value); });
}
QString TAutoApplication::TimeToString(double value, const Variant &vFormat)
{
    return forward([&] { return app().TimeToString(value, vFormat); });
}

QString TApplicationRegistration::Register(IUnknown *object, bool singleUse)
{
    Revoke();
    QString failure;
    if (FAILED(RegisterActiveObject(object, CLSID_Application, ACTIVEOBJECT_WEAK, &m_rotCookie))) {
        m_rotCookie = 0;
        failure = QStringLiteral("Cannot register Automation Server at ROT.");
    }
    const HRESULT hr = applicationServer().getClassObject(CLSID_Application, IID_IUnknown, m_factory.putVoid());
    if (FAILED(hr) || FAILED(CoRegisterClassObject(CLSID_Application, m_factory.get(), CLSCTX_INPROC_SERVER,
                                                   singleUse ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE,
                                                   &m_classCookie))) {
        m_classCookie = 0;
        m_factory = nullptr;
        if (failure.isEmpty())
            failure = QStringLiteral("Cannot register the class object of the application.");
    }
    return failure;
}

void TApplicationRegistration::Revoke()
{
    if (m_classCookie)
        CoRevokeClassObject(m_classCookie);
    if (m_rotCookie)
        RevokeActiveObject(m_rotCookie);
    m_classCookie = m_rotCookie = 0;
    m_factory = nullptr;
}
