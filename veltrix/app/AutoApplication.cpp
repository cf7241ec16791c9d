/*
 * Presents one TApplication to automation clients by two routes: typed calls, for which app()
 * yields the live application, and late-bound calls, which search this class's meta-object first
 * and TApplication's second. Both routes depend on the weak pointer m_app, which turns null when
 * the application ends. Objects of other subsystems are fetched from TAppObjects by kind at the
 * time of the call, and changes to the add-in commands are carried to the main thread.
 * TApplicationRegistration enters the object in the running object table before it registers the
 * class object, because the class object finds the application through that table.
 */
#include "veltrix/app/AutoApplication.h"
#include "veltrix/app/PropertiesWindowHost.h"

#include "platform/com/ComRuntime.h"
#include "platform/com/MetaTypeInfo.h"
#include "platform/com/OleException.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Mivo4.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/ArgumentVariables.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppProperties.h"
#include "veltrix/app/PropertiesProvider.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/AppTypeLib.h"
#include "veltrix/app/KeyboardMapIntf.h"
#include "veltrix/app/ServerLoaders.h"
#include "veltrix/app/StyleColors.h"

#include <QCoreApplication>
#include <QMap>


namespace {

// Runs an application member; its EAppError becomes the typed interface's
// EOleSysError with the same text.
template <class F>
auto forward(F call) -> decltype(call())
{
    // The return type follows the callable, so one template serves void members such as Quit and
    // members with a value such as TimeToString. Exceptions that are not an EAppError pass through
    // unchanged.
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
    // The cast goes across from QObject to the automation base, so it finds only objects that
    // derive from both. A null object gives null too, which is how ActiveProject answers when
    // there is no project.
    auto *auto_ = dynamic_cast<TAutoIntfObjectExBase *>(object);
    if (!auto_)
        return nullptr;
    ComPtr<I> result;
    // The returned HRESULT is not examined: an object without the requested interface leaves the
    // result empty, so callers have to test for null.
    auto_->dispatch()->QueryInterface(iidOf<I>(), result.putVoid());
    return result;
}

// The class object serves the application object of this process: the one in
// the running object table. No second application is ever made here.
TComServer &applicationServer()
{
    // Both statics are initialised once, on first use, and the language makes that safe between
    // threads. The flag is there to run addClass a single time, although each Register call comes
    // through this function.
    static TComServer server;
    static const bool added = [] {
        server.addClass({CLSID_Application, QStringLiteral("Veltrix.Application"), QStringLiteral("Veltrix Application"),
                    [](TComServer &) -> IUnknown * {
                        // The lookup runs at each activation and not when the class is added. The
                        // class object can therefore be created early, and it stops giving out the
                        // application as soon as the table entry is gone.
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

// The type information of the application object describes both halves of
// its late binding: the members published here and those of TApplication,
// looked up in the same order as GetIDsOfNames does.
class TApplicationTypeInfo final : public ComObject<ITypeInfo>
{
public:
    // Both halves carry the same interface id, so a client sees one interface although the members
    // come from two meta-objects.
    TApplicationTypeInfo()
        : m_own(MetaTypeInfo::create(&TAutoApplication::staticMetaObject, IID_IVTApplication)),
          m_app(MetaTypeInfo::create(&TApplication::staticMetaObject, IID_IVTApplication))
    {
    }
    HRESULT GetTypeName(QString *name) override
    {
        if (!name)
            return E_POINTER;
        *name = QStringLiteral("IVTApplication");
        return S_OK;
    }
    HRESULT GetGuid(IID *iid) override
    {
        if (!iid)
            return E_POINTER;
        *iid = IID_IVTApplication;
        return S_OK;
    }
    // In dispid order, each dispid once: a member published here hides
    // TApplication's of the same dispid, as it does for calls.
    HRESULT GetMembers(QStringList *names, QList<DISPID> *dispids) override
    {
        QMap<DISPID, QString> members;
        // QMap::insert replaces an existing value, so TApplication's half goes in first and the
        // own half second. If both held dispid 7, the name from m_own would remain. With the
        // halves swapped, the listing would name a member that Invoke does not call.
        for (ITypeInfo *half : {m_app.get(), m_own.get()}) {
            QStringList n;
            QList<DISPID> d;
            half->GetMembers(&n, &d);
            for (qsizetype i = 0; i < n.size() && i < d.size(); ++i)
                members.insert(d.at(i), n.at(i));
        }
        // A QMap is walked in ascending key order, which yields the dispid order. Either list may
        // be null, and the entries are appended to whatever a list already holds.
        for (auto it = members.cbegin(); it != members.cend(); ++it) {
            if (names)
                names->append(it.value());
            if (dispids)
                dispids->append(it.key());
        }
        return S_OK;
    }
    HRESULT GetIDsOfNames(const QString *names, uint32_t count, DISPID *ids) override
    {
        // The whole array is offered to one half at a time, so a member name and its argument
        // names must resolve in the same half; a result is not pieced together from both.
        if (SUCCEEDED(m_own->GetIDsOfNames(names, count, ids)))
            return S_OK;
        return m_app->GetIDsOfNames(names, count, ids);
    }
    // instance is the application object this information came from.
    HRESULT Invoke(void *instance, DISPID dispid, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override
    {
        // The void pointer is taken as a QObject pointer, so the caller must pass the object's
        // QObject address and not one of its COM interface pointers, which can lie at a different
        // offset. Null or a QObject of another class gives E_INVALIDARG.
        auto *object = qobject_cast<TAutoApplication *>(static_cast<QObject *>(instance));
        if (!object)
            return E_INVALIDARG;
        // Calling through the object keeps the test for an ended application and the choice
        // between the two halves in one place. The interface id and locale passed here are ignored
        // there.
        return object->Invoke(dispid, GUID_NULL, 0, flags, params, result, excepInfo, argErr);
    }

private:
    ComPtr<ITypeInfo> m_own;
    ComPtr<ITypeInfo> m_app;
};

} // namespace

// The application is watched and not owned: m_app is a QPointer, so deleting the TApplication
// clears it even when disconnect() was not called.
TAutoApplication::TAutoApplication(TApplication *app)
    : TAutoObjectEx(nullptr, IID_IVTApplication), m_app(app)
{
}

TAutoApplication *TAutoApplication::create(TApplication *app)
{
    auto *object = new TAutoApplication(app);
    object->setFactoryInfo(QStringLiteral("Veltrix.Application"), IID_IVTApplication, QString());
    object->Initialize();
    // This is the caller's reference, and the caller must release it. disconnect() only clears
    // m_app and leaves the count as it is.
    object->ObjAddRef();
    return object;
}

// Many members call this and discard the result. The bare call is their check that the application
// still exists, so it must stay ahead of their other work.
TApplication &TAutoApplication::app() const
{
    if (!m_app)
        throw EOleSysError(RPC_E_DISCONNECTED, QStringLiteral("The application has ended"));
    return *m_app;
}

HRESULT TAutoApplication::QueryInterface(const IID &iid, void **object)
{
    // The out pointer is cleared before the branches, so the early failure returns below leave the
    // caller with null and not with an old value.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IConnectionPointContainer) {
        // The container belongs to the events hub, so the pointer given out is not part of this
        // object, and asking it for further interfaces need not lead back here.
        IConnectionPointContainer *events = m_app ? TAppEvents::EventsContainer() : nullptr;
        return events ? events->QueryInterface(iid, object) : E_NOINTERFACE;
    }
    if (iid == IID_IKeyboardMap) {
        if (!m_app || !TAppObjects::IsRegistered(TAppObjectKind::KeyboardMap))
            return E_NOINTERFACE;
        // Errors have to leave this method as an HRESULT. A provider that throws is therefore
        // reported as a missing interface, and no exception crosses the COM call.
        try {
            ComPtr<IUnknown> map = TAppObjects::Get(TAppObjectKind::KeyboardMap);
            return map ? map->QueryInterface(iid, object) : E_NOINTERFACE;
        } catch (...) {
            return E_NOINTERFACE;
        }
    }
    if (iid == IID_IThreadSyncHelper) {
        // Add-ins and packages ask the application for it to run work on
        // the main thread; it lives as long as the application.
        if (!m_app)
            return E_NOINTERFACE;
        *object = m_app->ThreadSyncHelper();
        return S_OK;
    }
    if (iid == IID_IVTPropertiesProvider) {
        if (!m_app)
            return E_NOINTERFACE;
        // The callback captures a QPointer and not this, because a client may still hold the
        // provider when the application is destroyed; it then throws E_UNEXPECTED. The dispatch
        // interface comes from the owner passed in at call time, and detach() hands the provider's
        // reference to the caller.
        QPointer<TApplication> app = m_app.data();
        *object = TPropertiesProvider::create(static_cast<IVTApplication *>(this), [app](IUnknown *owner) {
                      if (!app)
                          throw EOleSysError(E_UNEXPECTED, QStringLiteral("The application has ended"));
                      ComPtr<IDispatch> application;
                      owner->QueryInterface(IID_IDispatch, application.putVoid());
                      return ApplicationProperties(app.data(), application.get());
                  }).detach();
        return S_OK;
    }
    return TAutoObjectEx::QueryInterface(iid, object);
}

HRESULT TAutoApplication::GetTypeInfo(uint32_t index, LCID, ITypeInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    // There is one type description, at index 0. Each successful call builds a new object, whose
    // reference passes to the caller through detach().
    if (index != 0)
        return DISP_E_BADINDEX;
    if (!m_app)
        return RPC_E_DISCONNECTED;
    *info = makeComObject<TApplicationTypeInfo>().detach();
    return S_OK;
}

HRESULT TAutoApplication::GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids)
{
    if (!m_app)
        return RPC_E_DISCONNECTED;
    // A name published in both classes resolves to the one here. "Windows" gives 5 from this
    // class, while "CurrentTime", which this class does not publish, is looked for in
    // TApplication.
    if (SUCCEEDED(MetaTypeInfo::idsOfNames(metaObject(), names, count, ids)))
        return S_OK;
    return MetaTypeInfo::idsOfNames(m_app->metaObject(), names, count, ids);
}

HRESULT TAutoApplication::Invoke(DISPID dispid, const IID &, LCID, uint16_t flags, DISPPARAMS *params,
                                 Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr)
{
    if (!m_app)
        return RPC_E_DISCONNECTED;
    // The dispid alone picks the target: 7 is MainWindow here and runs on this object, and a
    // number without a member here goes to TApplication. This order must match GetIDsOfNames, or a
    // name could be resolved in one class and run in the other.
    if (!MetaTypeInfo::memberName(metaObject(), dispid).isEmpty())
        return MetaTypeInfo::invoke(this, IID_IVTApplication, dispid, flags, params, result, excepInfo, argErr);
    return MetaTypeInfo::invoke(m_app.data(), IID_IVTApplication, dispid, flags, params, result, excepInfo, argErr);
}

HRESULT TAutoApplication::GetDispID(const QString &name, uint32_t, DISPID *id)
{
    // The single name is passed as an array of one. The option flags are ignored, so they do not
    // change how letter case is treated.
    return GetIDsOfNames(GUID_NULL, &name, 1, 0, id);
}

QString TAutoApplication::Name() { return app().Name(); }
bool TAutoApplication::IsActive() { return app().IsActive(); }
void TAutoApplication::setIsActive(bool value) { app().SetIsActive(value); }
QString TAutoApplication::FullName() { return app().FullName(); }
QString TAutoApplication::Path() { return app().Path(); }
ComPtr<IVTApplication> TAutoApplication::Application()
{
    // The result does not need the application; the call makes this getter fail after its end, as
    // the neighbouring getters do.
    app();
    return ComPtr<IVTApplication>(this);
}
QString TAutoApplication::Version() { return app().Version(); }

namespace {
// The unnamed parameter matters for its evaluation: callers must run app() to supply it, so a
// disconnected object throws before TAppObjects is asked.
template <class I>
ComPtr<I> objectOf(TApplication &, TAppObjectKind kind)
{
    return TAppObjects::As<I>(kind);
}
} // namespace

ComPtr<IVTWindows> TAutoApplication::Windows() { return objectOf<IVTWindows>(app(), TAppObjectKind::Windows); }
ComPtr<IVTDocuments> TAutoApplication::Documents() { return objectOf<IVTDocuments>(app(), TAppObjectKind::Documents); }
ComPtr<IVTWindow> TAutoApplication::MainWindow() { return objectOf<IVTWindow>(app(), TAppObjectKind::MainWindow); }
ComPtr<IVTDocument> TAutoApplication::ActiveDocument()
{
    return objectOf<IVTDocument>(app(), TAppObjectKind::ActiveDocument);
}
ComPtr<IVTWindow> TAutoApplication::ActiveWindow() { return objectOf<IVTWindow>(app(), TAppObjectKind::ActiveWindow); }
ComPtr<IVTConnections> TAutoApplication::Connections()
{
    return objectOf<IVTConnections>(app(), TAppObjectKind::Connections);
}
ComPtr<IVTMessageFilters> TAutoApplication::MessageFilters()
{
    return objectOf<IVTMessageFilters>(app(), TAppObjectKind::MessageFilters);
}
ComPtr<IVTSymbolsManager> TAutoApplication::SymbolsManager()
{
    return objectOf<IVTSymbolsManager>(app(), TAppObjectKind::SymbolsManager);
}
ComPtr<IVTTextEditor> TAutoApplication::TextEditor()
{
    return objectOf<IVTTextEditor>(app(), TAppObjectKind::TextEditor);
}
ComPtr<IVTSignals> TAutoApplication::Signals() { return objectOf<IVTSignals>(app(), TAppObjectKind::Signals); }
ComPtr<IVTAddIns> TAutoApplication::AddIns() { return objectOf<IVTAddIns>(app(), TAppObjectKind::AddIns); }
ComPtr<IVTVBSMacroFiles> TAutoApplication::VBSMacroFiles()
{
    return objectOf<IVTVBSMacroFiles>(app(), TAppObjectKind::VBSMacroFiles);
}
ComPtr<IVTReceiveMessages> TAutoApplication::ReceiveMessages()
{
    return objectOf<IVTReceiveMessages>(app(), TAppObjectKind::ReceiveMessages);
}
ComPtr<IVTTransmitMessages> TAutoApplication::TransmitMessages()
{
    return objectOf<IVTTransmitMessages>(app(), TAppObjectKind::TransmitMessages);
}

// The add-in members change the command list, which lives on the main thread.
void TAutoApplication::SetAddInInfo(int32_t nInstanceHandle, IDispatch *pCmdDispatch, int32_t nIDGraphicsResource,
                                    int32_t nGraphicsOffset, int32_t dwCookie)
{
    // Checked on the calling thread, so an ended application is reported before any work is handed
    // to the main thread.
    app();
    platform::MainThread::run([&] {
        TAddInCommands::SetAddInInfo(nInstanceHandle, pCmdDispatch, nIDGraphicsResource, nGraphicsOffset, dwCookie);
    });
}
bool TAutoApplication::AddCommand(const QString &szCmdName, const QString &szMethodName, int32_t nGraphicsOffset,
                                  int32_t dwCookie)
{
    TApplication &a = app();
    bool added = false;
    // An exception raised in the lambda is stored here and rethrown on the calling thread, so it
    // does not unwind through MainThread::run. The lambda writes both locals by reference, which
    // requires run to return only after the lambda has finished.
    std::exception_ptr failure;
    platform::MainThread::run([&] {
        try {
            // Until the add-in list exists, the commands that add-ins give
            // through this object are the program's add-in commands.
            a.SetCommandSource(csAddIns, TAddInCommands::Source());
            added = TAddInCommands::AddCommand(szCmdName, szMethodName, nGraphicsOffset, dwCookie);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure)
        std::rethrow_exception(failure);
    return added;
}
void TAutoApplication::AddCommandBarButton(const QString &szCmdName, int32_t dwCookie)
{
    app();
    platform::MainThread::run([&] { TAddInCommands::AddCommandBarButton(szCmdName, dwCookie); });
}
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
    app();
    // A further private object needs just one more row. The names are read as Latin-1 and compared
    // without regard to case, so "WatchTool" finds "watchtool".
    static const struct {
        const char *name;
        TAppObjectKind kind;
    } kPrivate[] = {{"outputwindow", TAppObjectKind::OutputWindow},
                    {"watchwindow", TAppObjectKind::WatchWindow},
                    {"connectionswindow", TAppObjectKind::ConnectionsWindow},
                    {"watchtool", TAppObjectKind::WatchTool}};
    for (const auto &p : kPrivate)
        if (szName.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return TAppObjects::Get(p.kind);
    return nullptr;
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

// --- IApplication -------------------------------------------------------------

void TAutoApplication::ResetAdvancedOptions()
{
    TApplication &a = app();
    // The lambda uses a reference obtained on the calling thread, so the application has to stay
    // alive until the main thread has run it.
    platform::MainThread::run([&a] { a.Settings().ResetAdvancedOptions(); });
}
void TAutoApplication::WriteAdvancedSettings() { app().Settings().WriteAdvancedSettings(); }
ComPtr<IUnknown> TAutoApplication::GetCommands()
{
    app();
    return TAppObjects::Get(TAppObjectKind::Commands);
}
ComPtr<IUnknown> TAutoApplication::GetFontsAndColors()
{
    app();
    return TAppObjects::Get(TAppObjectKind::FontsAndColors);
}
bool TAutoApplication::GetUserHasAdminRights() { return app().UserHasAdminRights(); }
int64_t TAutoApplication::GetInstanceHandle()
{
    app();
    // This platform has no module handles; the process is the one module.
    return int64_t(QCoreApplication::applicationPid());
}
ComPtr<IUnknown> TAutoApplication::GetStandardMacroFiles()
{
    app();
    return TAppObjects::Get(TAppObjectKind::StandardMacroFiles);
}
ComPtr<IUnknown> TAutoApplication::GetTraceManager()
{
    app();
    return TAppObjects::Get(TAppObjectKind::TraceManager);
}
ComPtr<IUnknown> TAutoApplication::GetUserTools()
{
    app();
    return TAppObjects::Get(TAppObjectKind::UserTools);
}
QString TAutoApplication::GetArgumentVariableName(int32_t index)
{
    // The name table does not need the application, but the check keeps this member failing after
    // its end. A number outside the table gives an empty string and no error.
    app();
    return ArgumentVariables::Name(index);
}
uint32_t TAutoApplication::GetStyleColor(int32_t index)
{
    // The style flag is read on each call, so a change of style affects the next colour asked for.
    // Clients that keep a colour must ask again.
    return StyleColors::GetStyleColor(index, app().Settings().m_bDarkStyle);
}
void TAutoApplication::ClearProperties()
{
    // The window is fetched anew for each property operation and not stored, so a window that
    // appears or goes away between two calls is noticed.
    if (IPropertiesWindowOps *w = PropertiesWindowHost::Get())
        w->Clear();
}

int32_t TAutoApplication::AddProperties(IVTProperties *properties)
{
    IPropertiesWindowOps *w = PropertiesWindowHost::Get();
    return w ? w->AddProperties(properties) : 0;
}

void TAutoApplication::RemoveProperties(int32_t cookie)
{
    if (IPropertiesWindowOps *w = PropertiesWindowHost::Get())
        w->RemoveProperties(cookie);
}

void TAutoApplication::ShowProperties(int32_t cookie)
{
    if (IPropertiesWindowOps *w = PropertiesWindowHost::Get())
        w->ShowProperties(cookie);
}

int32_t TAutoApplication::AddAndShowProperties(IVTProperties *properties)
{
    IPropertiesWindowOps *w = PropertiesWindowHost::Get();
    if (!w)
        return 0;
    // Clearing comes before adding, since the other order would remove the new properties as well.
    // Without a window the method has already returned 0, with nothing changed.
    w->Clear();
    const int32_t cookie = w->AddProperties(properties);
    w->ShowProperties(0);
    return cookie;
}

bool TAutoApplication::ContainsProperties(int32_t cookie)
{
    IPropertiesWindowOps *w = PropertiesWindowHost::Get();
    // The null test comes first and stops the evaluation, so a missing window answers false.
    return w && w->ContainsProperties(cookie);
}

void TAutoApplication::UpdateProperties()
{
    if (IPropertiesWindowOps *w = PropertiesWindowHost::Get())
        w->UpdateValues();
}

int32_t TAutoApplication::GetSignalNameDisplayMode() { return app().Settings().m_nSignalNameDisplayMode; }
const TypeLib *TAutoApplication::GetTypeLib()
{
    app();
    // The pointer refers to an object that ApplicationTypeLib() gives by reference; the caller
    // gets no ownership and must not delete it.
    return &ApplicationTypeLib();
}
int32_t TAutoApplication::GetDecimalPlaces() { return app().DecimalPlaces(); }
void TAutoApplication::OutputMessage(const QString &text, int32_t type) { app().OutputMessageSafe(text, type); }
bool TAutoApplication::GetJ1939Enabled()
{
    // J1939 is allowed only with the J1939 add-in connected, which the add-in
    // list brings.
    return app().J1939Allowed();
}
QString TAutoApplication::GetHelpFile()
{
    // The parts are joined without a separator, so GetProgramDir() must deliver its path with a
    // trailing slash.
    return app().GetProgramDir() + QStringLiteral("Help/") + ZentGetResourceString(App_HelpFileName);
}
QString TAutoApplication::GetStyleName()
{
    // The same flag selects the palette in GetStyleColor, so the name and the colours agree.
    return app().Settings().m_bDarkStyle ? QStringLiteral("Dark") : QStringLiteral("Windows");
}
QString TAutoApplication::GetDarkSkinFileName()
{
    app();
    return QString();
}
int32_t TAutoApplication::GetLanguage() { return app().Settings().m_bLanguage; }
namespace {
// Shared by the whole process and not tied to one automation object. While it is empty,
// AddSymbolsToProject throws E_NOTIMPL; storing an empty function brings that state back. It has
// no lock, so it should be set before other threads can call.
std::function<int32_t()> g_addSymbolsToProject;
} // namespace

void TAutoApplication::SetAddSymbolsToProject(std::function<int32_t()> run) { g_addSymbolsToProject = std::move(run); }

int32_t TAutoApplication::AddSymbolsToProject()
{
    app();
    if (g_addSymbolsToProject)
        return g_addSymbolsToProject();
    throw EOleSysError(E_NOTIMPL, QStringLiteral("IApplication.AddSymbolsToProject: the symbols manager is not part "
                                                 "of this program yet"));
}
QString TAutoApplication::Translate(const QString &text) { return app().Translate(text); }
void TAutoApplication::OpenProjectAsync(const QString &fileName) { app().AsyncOpenProject(fileName); }
ComPtr<IDispatch> TAutoApplication::CreateProject()
{
    app();
    return ServerLoaders::CreateProject();
}
ComPtr<IDispatch> TAutoApplication::CreateCANAccessClient()
{
    // Read before the client is created, so an ended application throws here and no client has to
    // be discarded.
    const int32_t language = app().Settings().m_bLanguage;
    ComPtr<IMivoClient> client;
    if (!ServerLoaders::Mivo4().GetObjectInterface(CLSID_MivoClient, client))
        return nullptr;
    // A client is given out only with its language set. If the setter throws, the local ComPtr
    // releases the new client and the caller gets null, just as when the server could not supply
    // one.
    try {
        client->setLanguage(language);
    } catch (const Exception &) {
        return nullptr;
    }
    return client.as<IDispatch>();
}
bool TAutoApplication::GetAutoSaveOnApply() { return app().AutoSaveOnApply(); }
bool TAutoApplication::GetDebugLogEnabled() { return app().DebugLogEnabled(); }
void TAutoApplication::ExecuteCommandAsync(const QString &command) { app().AsyncExecuteCommand(command); }

QString TApplicationRegistration::Register(IUnknown *object, bool singleUse)
{
    // Earlier registrations are withdrawn first; otherwise a second call would overwrite their
    // cookies and they could no longer be revoked.
    Revoke();
    QString failure;
    // A weak entry does not keep the object alive, so the owner must hold its own reference until
    // Revoke(). A cookie of 0 means not registered, which is what Registered() tests.
    if (FAILED(RegisterActiveObject(object, CLSID_Application, ACTIVEOBJECT_WEAK, &m_rotCookie))) {
        m_rotCookie = 0;
        failure = QStringLiteral("Cannot register Automation Server at ROT.");
    }
    // This step runs even if the table entry failed. Activation through the class object still
    // depends on that entry: when none is found, the callback in applicationServer() throws
    // RPC_E_DISCONNECTED.
    const HRESULT hr = applicationServer().getClassObject(CLSID_Application, IID_IUnknown, m_factory.putVoid());
    if (FAILED(hr) || FAILED(CoRegisterClassObject(CLSID_Application, m_factory.get(), CLSCTX_INPROC_SERVER,
                                                   singleUse ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE,
                                                   &m_classCookie))) {
        m_classCookie = 0;
        m_factory = nullptr;
        // The first failure is the one reported: if both steps fail, the caller sees only the text
        // about the running object table.
        if (failure.isEmpty())
            failure = QStringLiteral("Cannot register the class object of the application.");
    }
    return failure;
}

void TApplicationRegistration::Revoke()
{
    // The class object goes first because its callback looks the application up in the running
    // object table; in the other order a request arriving in between would find no entry. Cookies
    // of 0 are skipped and both are reset afterwards, so calling this twice, or before Register(),
    // does nothing.
    if (m_classCookie)
        CoRevokeClassObject(m_classCookie);
    if (m_rotCookie)
        RevokeActiveObject(m_rotCookie);
    m_classCookie = m_rotCookie = 0;
    m_factory = nullptr;
}
