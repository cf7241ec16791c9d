/*
 * Exercises the running application from outside, as a COM client does, by comparing three roads
 * to it: the typed interface, calls by name through IDispatch, and the TApplication object itself.
 * A test typically starts an application, fetches its automation object from the running object
 * table and checks that a value written or an object returned by one road is the same by another.
 * The application must stay alive while the client works, so it is the first local in nearly every
 * test and is destroyed after the pointers declared below it. Other subsystems are replaced by
 * small fakes that are registered and taken back through static calls, as are the message handler
 * and the J1939 finder. Tests that set such static state undo it before they end, so that nothing
 * leaks into the next test.
 */
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoApplication.h"

#include "common/controls/ZentColors.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "typelibs/Mivo4.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppTypeLib.h"
#include "veltrix/app/KeyboardMapIntf.h"
#include "veltrix/app/ServerLoaders.h"

#include <gtest/gtest.h>

#include <QDir>

#include <memory>

namespace {

// The automation object as a client that attached through the running
// object table sees it.
ComPtr<IVTApplication> activeApplication()
{
    // Two steps can give null here: nothing is registered for the class, or the object does not
    // answer IVTApplication. Callers therefore assert the result before they dereference it.
    ComPtr<IUnknown> active;
    if (FAILED(GetActiveObject(CLSID_Application, active.put())))
        return nullptr;
    return active.as<IVTApplication>();
}

// The caller must keep the returned pointer for as long as clients are to find the application,
// since its destruction also ends the entry in the running object table. Dropping the result would
// leave activeApplication() with nothing to find.
std::unique_ptr<TApplication> startApplication(TStartMode mode)
{
    auto app = std::make_unique<TApplication>(mode);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns one. A failed start is reported and the test goes on with
    // the application it has.
    EXPECT_TRUE(app->Initialize());
    return app;
}

} // namespace

// Reads, writes and method calls are made on one road and checked on another. Matching values
// after a write show that no road keeps a copy of its own.
TEST(AutoApplication, TypedAndByNameCallsReachTheSameApplication)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    ComPtr<IDispatch> byName = typed.as<IDispatch>();
    ASSERT_TRUE(byName);

    EXPECT_EQ(typed->Name(), "Veltrix");
    EXPECT_EQ(dispatchGet(byName.get(), "Name").toString(), "Veltrix");
    EXPECT_EQ(dispatchGet(byName.get(), "RegistryRoot").toString(), typed->RegistryRoot());
    // The name lookup must yield the dispids declared in the type library, because early-bound
    // clients call by those numbers and never ask for the name.
    EXPECT_EQ(dispatchId(byName.get(), "Name"), DISPID_IVTApplication_Name);
    EXPECT_EQ(dispatchId(byName.get(), "ExecuteCommand"), DISPID_IVTApplication_ExecuteCommand);

    // A write through one face is read through the other.
    typed->setTimeFormat("hh:nn");
    EXPECT_EQ(dispatchGet(byName.get(), "TimeFormat").toString(), "hh:nn");
    dispatchPut(byName.get(), "TimeFormat", Variant(QStringLiteral("hh:nn:ss")));
    EXPECT_EQ(typed->TimeFormat(), "hh:nn:ss");
    // The last write came by name, so reading it from the application object itself shows that it
    // got through the automation layer and was not merely stored there.
    EXPECT_EQ(app->TimeFormat(), "hh:nn:ss");

    // A time is a fraction of a day, so 0.5 is noon. The empty Variant selects the application's
    // own format, which the write above left at hh:nn:ss, and the result is 12:00:00.
    EXPECT_EQ(typed->TimeToString(0.5, Variant()), "12:00:00");
    EXPECT_EQ(dispatchCall(byName.get(), "TimeToString", {Variant(0.5)}).toString(), "12:00:00");
    // An explicit format wins over the application's: the same 0.5 with hh gives just the hour,
    // 12. The call before it leaves the argument out altogether, which must act like the empty
    // Variant of the typed call.
    EXPECT_EQ(dispatchCall(byName.get(), "TimeToString", {Variant(0.5), Variant(QStringLiteral("hh"))}).toString(), "12");
    // Zero stands for no shortcut, and an unknown command gives it too instead of raising a
    // failure.
    EXPECT_EQ(dispatchCall(byName.get(), "GetCommandShortcut", {Variant(QStringLiteral("NoSuch"))}).toInt(), 0);
    EXPECT_EQ(typed->Application().get(), typed.get());
}

// Separates two kinds of miss. An unknown command name passed as an argument is tolerated, while
// an unknown member name fails in the dispatch call itself and surfaces as EOleException.
TEST(AutoApplication, FailuresReachTheClientWithTheirText)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    // Names that match nothing run nothing and are no failure.
    EXPECT_NO_THROW(typed->ExecuteCommand("NoSuchCommand", Variant()));
    ComPtr<IDispatch> byName = typed.as<IDispatch>();
    EXPECT_NO_THROW(dispatchCall(byName.get(), "ExecuteCommand", {Variant(QStringLiteral("NoSuchCommand"))}));
    EXPECT_NO_THROW(dispatchCall(byName.get(), "AddKeybinding",
                                 {Variant(QStringLiteral("Ctrl+K")), Variant(QStringLiteral("NoSuchCommand"))}));
    EXPECT_THROW(dispatchGet(byName.get(), "NoSuchMember"), EOleException);
}

// Follows the object across the whole life of the application: while it runs, lookup and creation
// lead to one object; after it ends, both fail and an old reference only raises errors.
TEST(AutoApplication, RegisteredWhileRunningAndGoneAfterShutdown)
{
    // Declared outside the inner block so that this reference outlives the application, which is
    // destroyed at the closing brace.
    ComPtr<IVTApplication> held;
    {
        auto app = startApplication(TStartMode::Standalone);
        held = activeApplication();
        ASSERT_TRUE(held);
        EXPECT_EQ(held.get(), app->AutomationObject());
        // Creating the class in this process attaches to the running object.
        ComPtr<IVTApplication> created = createInstance<IVTApplication>(CLSID_Application);
        EXPECT_EQ(created.get(), held.get());
        // A second creation succeeds as well: in standalone mode the class goes on serving
        // requests. An application started for automation behaves differently and gives its object
        // to one creation request.
        EXPECT_EQ(createInstance<IVTApplication>(CLSID_Application).get(), held.get());
    }
    ComPtr<IUnknown> active;
    // MK_E_UNAVAILABLE is the specific answer for a class with no active object, so this tells a
    // removed entry apart from some other failure of the lookup.
    EXPECT_EQ(GetActiveObject(CLSID_Application, active.put()), MK_E_UNAVAILABLE);
    ComPtr<IClassFactory> factory;
    // The class factory has to go along with the table entry. Were it left behind, a client could
    // still create the class and be handed an object with no application behind it.
    EXPECT_TRUE(FAILED(CoGetClassObject(CLSID_Application, CLSCTX_INPROC_SERVER, IID_IClassFactory, factory.putVoid())));
    // A reference kept past the end answers, but reaches no freed application.
    EXPECT_THROW(held->Name(), EOleSysError);
    // The error type depends on the road: the typed call throws EOleSysError directly, while the
    // by-name call reports the failure through dispatch and it arrives as EOleException.
    EXPECT_THROW(dispatchGet(held.as<IDispatch>().get(), "Name"), EOleException);
}

// In automation mode the first creation uses up the class, so a second client cannot share the
// instance by creating it. Looking it up in the running object table is not limited in this way.
TEST(AutoApplication, StartedForAutomationServesOneClientRequest)
{
    auto app = startApplication(TStartMode::Automation);
    ComPtr<IVTApplication> first = createInstance<IVTApplication>(CLSID_Application);
    EXPECT_EQ(first.get(), app->AutomationObject());
    ComPtr<IVTApplication> second;
    // Called directly and not through createInstance, so that the plain HRESULT can be tested.
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IVTApplication,
                                        second.putVoid())));
    // The running object table still leads clients to it.
    EXPECT_EQ(activeApplication().get(), app->AutomationObject());
}

namespace {

// An object of another subsystem as the application sees it: it answers its
// interface (iid) and is only handed on, never called beyond IDispatch.
class TFakeObject final : public ComObject<IDispatch>
{
public:
    // The interface to claim is chosen for each object, so one class can stand in for windows,
    // documents, connections and the rest, and can also play an object of the wrong kind.
    explicit TFakeObject(const IID &iid) : m_iid(iid) {}
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        // Requests other than the claimed one go to the base class, which keeps IUnknown and
        // IDispatch working. For the claimed iid the caller gets the IDispatch pointer under
        // another interface's name, which holds only as long as nobody calls a member beyond
        // IDispatch.
        if (iid != m_iid)
            return ComObject<IDispatch>::QueryInterface(iid, object);
        *object = static_cast<IDispatch *>(this);
        // The pointer handed out carries a reference of its own that the caller will release.
        // Without this the count would fall too low and the object would be freed while still in
        // use.
        AddRef();
        return S_OK;
    }
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    // No name resolves, so a by-name call that went on into the fake would fail visibly. The tests
    // check only which object comes back.
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    IID m_iid;
};

// Only the identity of this map matters: the test compares its pointer with the one the
// application gives out. The members exist to make the class concrete and answer with empty
// values.
class TFakeKeyboardMap final : public ComObject<IKeyboardMap>
{
public:
    ComPtr<IKeyboardMapItem> Item(const Variant &) override { return {}; }
    int32_t GetCount() override { return 0; }
    ComPtr<IKeyboardMapItem> FindByShortCut(TShortCut) override { return {}; }
    ComPtr<IKeyboardMapItem> FindByCommandID(int32_t) override { return {}; }
    ComPtr<IKeyboardMap> Clone() override { return {}; }
    void Assign(IKeyboardMap *) override {}
    void ResetFromActions() override {}
    bool SaveToFile(QString *) override { return false; }
    ComPtr<IKeyboardMapItem> AddCommand(const QString &) override { return {}; }
    void UpdateFromAction(QAction *) override {}
};

const TypeLib &addInTypeLib()
{
    // Built once and kept until the program ends, because TAddInCommandTarget passes its address
    // to the base class and a local would be gone by the time it is used.
    static const TypeLib lib("{3E7A51C2-0B8D-4F6A-9C21-7D5E4A3B2C10}"_guid, QStringLiteral("TestAddIn"), 1, 0,
                             {{IID_IDispatch, QStringLiteral("IDispatch")}});
    return lib;
}

// The command dispatch of an add-in: its commands are methods by name.
class TAddInCommandTarget final : public TAutoIntfObjectEx<>
{
    Q_OBJECT
public:
    TAddInCommandTarget() : TAutoIntfObjectEx(&addInTypeLib(), IID_IDispatch) { setCountedObject(true); }
    // Q_INVOKABLE puts the method into Qt's meta-object, where it can be found by its name at run
    // time. A plain method could not be found that way. The counter lets a test tell one run from
    // two.
    Q_INVOKABLE void Run() { ++runs; }
    // Throws with a distinctive text so that the test can recognise it after it has passed through
    // the command call and back to the client.
    Q_INVOKABLE void Fail() { throw EOleSysError(E_FAIL, QStringLiteral("the add-in refused")); }
    int runs = 0;
};

// The add-in's answer to the host's status query: notes which command was
// asked about and how often the command had run by then.
class TStatusQueries final : public IVTExtensibility
{
public:
    // Keeps a reference and no count, so the target must outlive this object. Reading the live
    // counter at query time is what dates each query.
    explicit TStatusQueries(const TAddInCommandTarget &target) : m_target(target) {}
    QList<QPair<int32_t, int>> asked;
    bool OnConnection(IDispatch *, bool, int32_t) override { return true; }
    void OnDisconnection(bool) override {}
    // Stores the command id with the number of runs so far. A query made before the first run of
    // command 3 is recorded as (3, 0), one made between its first and second run as (3, 1).
    void QueryCommandStatus(int32_t id, VtCommandStatus &) override { asked << qMakePair(id, m_target.runs); }
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constant because the test keeps this object on the stack. Releasing it must
    // never delete it, and whoever registers it has to unregister it before it goes out of scope.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

private:
    const TAddInCommandTarget &m_target;
};

// Turns a failure into its message so that tests can search the text. A call that does not throw
// yields a fixed marker without any of the expected words, so a missing failure fails the check as
// well.
template <class F>
QString failureText(F call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}

} // namespace

// Goes through the interfaces one object answers and checks that they lead back to the same
// application, including those with a dispatch of their own.
TEST(AutoApplication, EveryInterfaceIsFoundAndItsMembersCallableByName)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);

    ComPtr<IApplication> host = typed.as<IApplication>();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetDecimalPlaces(), app->DecimalPlaces());
    EXPECT_EQ(host->Translate("Circle"), app->Translate("Circle"));
    EXPECT_EQ(host->GetTypeLib()->libid(), LIBID_Veltrix6);
    // Without a properties window the property operations change nothing.
    EXPECT_EQ(host->AddAndShowProperties(nullptr), 0);
    EXPECT_FALSE(host->ContainsProperties(0));

    ComPtr<IConnectionPointContainer> events = typed.as<IConnectionPointContainer>();
    ASSERT_TRUE(events);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(events->FindConnectionPoint(IID_IVTApplicationEvents, point.put()), S_OK);

    // The keyboard map answers once the main window's subsystem registers it.
    EXPECT_FALSE(typed.as<IKeyboardMap>());
    ComPtr<TFakeKeyboardMap> map = makeComObject<TFakeKeyboardMap>();
    // The lambda holds its own counted reference to the map, so the registration keeps the object
    // alive independently of the local pointer.
    TAppObjects::Register(TAppObjectKind::KeyboardMap, [map] { return ComPtr<IUnknown>(map.get()); });
    EXPECT_EQ(typed.as<IKeyboardMap>().get(), static_cast<IKeyboardMap *>(map.get()));
    // Registration is static and not tied to this application object, so it is taken back here.
    // The checks that follow, and later tests, then start without a keyboard map.
    TAppObjects::Unregister(TAppObjectKind::KeyboardMap);

    // Add-ins ask the application for the main-thread runner.
    ComPtr<IThreadSyncHelper> sync = typed.as<IThreadSyncHelper>();
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync.get(), app->ThreadSyncHelper());
    bool ran = false;
    // The flag is a local captured by reference and is read on the next line, which works because
    // Synchronize has run the function by the time it returns.
    sync->Synchronize([&ran] { ran = true; });
    EXPECT_TRUE(ran);

    // The provider is a dual interface of its own: by name through its own
    // dispatch, and every other interface leads back to the application.
    ComPtr<IVTPropertiesProvider> provider = typed.as<IVTPropertiesProvider>();
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider.as<IVTApplication>().get(), typed.get());
    ComPtr<IDispatch> providerByName = provider.as<IDispatch>();
    // The provider numbers its own members, so its dispid 1 is Properties, while the application's
    // dispatch uses 1 for IsActive. The two dispatch pointers must not be mixed up.
    EXPECT_EQ(dispatchId(providerByName.get(), "Properties"), 1);
    ComPtr<IDispatch> set = dispatchGet(providerByName.get(), "Properties").toDispatch();
    ASSERT_TRUE(set);
    EXPECT_EQ(dispatchGet(set.get(), "ObjectName").toString(), "Application");
    dispatchCall(providerByName.get(), "BeginUpdateProperties");
    dispatchCall(providerByName.get(), "EndUpdateProperties");

    // The members published by the automation object and those of the
    // application do not shadow each other.
    ComPtr<IDispatch> byName = typed.as<IDispatch>();
    app->SetDecimalPlaces(4);
    EXPECT_EQ(dispatchGet(byName.get(), "DecimalPlaces").toInt(), 4);
    // Name, Windows and AddCommand come from the automation object's table while DecimalPlaces is
    // a member of the application. Checking both kinds on one dispatch pointer shows that neither
    // set hides the other.
    EXPECT_EQ(dispatchId(byName.get(), "Windows"), 5);
    EXPECT_EQ(dispatchId(byName.get(), "AddCommand"), 25);
    EXPECT_EQ(dispatchGet(byName.get(), "Name").toString(), "Veltrix");
    // Application.Application is this object again, with all its members.
    ComPtr<IDispatch> again = dispatchGet(byName.get(), "Application").toDispatch();
    EXPECT_EQ(again.as<IVTApplication>().get(), typed.get());
}

// Compares a fixed table of names and dispids with the object's dispatch and with its type
// information, then calls the members that work alone and compares their answers with the typed
// ones.
TEST(AutoApplication, EveryApplicationMemberIsReachableByNameAtItsDispid)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    ComPtr<IDispatch> byName = typed.as<IDispatch>();

    // Scripts compiled against the library call by these dispids.
    static const struct {
        const char *name;
        DISPID id;
    } kMembers[] = {
        {"Name", 0}, {"IsActive", 1}, {"FullName", 2}, {"Path", 3}, {"Application", 4}, {"Windows", 5},
        {"Documents", 6}, {"MainWindow", 7}, {"Version", 8}, {"RegistryRoot", 9}, {"ActiveDocument", 10},
        {"ActiveWindow", 11}, {"Connections", 12}, {"MessageFilters", 13}, {"SymbolsManager", 14},
        {"TextEditor", 15}, {"Quit", 16}, {"CurrentDirectory", 17}, {"Signals", 19}, {"PrintToOutputWindow", 20},
        {"Wait", 21}, {"Handle", 22}, {"ExecuteCommand", 23}, {"SetAddInInfo", 24}, {"AddCommand", 25},
        {"AddCommandBarButton", 26}, {"AddKeybinding", 27}, {"GetPrivateObject", 28}, {"AddIns", 30},
        {"CurrentTime", 32}, {"ApplicationDataDirectory", 33}, {"GetCommandShortcut", 34}, {"ActiveProject", 35},
        {"NewProject", 36}, {"TimeFormat", 37}, {"TimeToString", 38}, {"VBSMacroFiles", 39},
        {"ReceiveMessages", 40}, {"TransmitMessages", 41}};
    // The type information tells the same names and dispids as the object.
    ComPtr<ITypeInfo> info;
    // ASSERT, because the pointer filled here is dereferenced in the lines that follow.
    ASSERT_EQ(byName->GetTypeInfo(0, 0, info.put()), S_OK);
    QStringList infoNames;
    QList<DISPID> infoIds;
    // Fills two parallel lists: the id at a position belongs to the name at the same position. The
    // loop relies on this when it finds a name and reads the id at its index.
    info->GetMembers(&infoNames, &infoIds);
    for (const auto &m : kMembers) {
        // Script engines give names in any letter case.
        EXPECT_EQ(dispatchId(byName.get(), QString::fromLatin1(m.name).toLower()), m.id) << m.name;
        EXPECT_EQ(dispatchId(byName.get(), m.name), m.id) << m.name;
        // The index is -1 for a name that is missing, so it is tested before it is used. A missing
        // member then shows as a failed check and not as an access outside the list.
        const qsizetype at = infoNames.indexOf(QString::fromLatin1(m.name));
        EXPECT_TRUE(at >= 0 && infoIds.at(at) == m.id) << m.name;
        const QString name = QString::fromLatin1(m.name);
        // Starts from a value that no row of the table uses, so a lookup that leaves the id
        // untouched cannot pass the comparison below.
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(info->GetIDsOfNames(&name, 1, &id), S_OK) << m.name;
        EXPECT_EQ(id, m.id) << m.name;
    }
    DISPPARAMS none{};
    Variant viaInfo;
    // The interface pointer is cast to the implementing class first and to QObject after that,
    // because the base classes may lie at different addresses and Invoke is given the QObject.
    // Member 0 is the default property, hence the expected Name.
    EXPECT_EQ(info->Invoke(static_cast<QObject *>(dynamic_cast<TAutoApplication *>(typed.get())), 0,
                           DISPATCH_PROPERTYGET, &none, &viaInfo, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(viaInfo.toString(), "Veltrix");

    // The members that need no other subsystem answer by name as they do typed.
    const struct {
        const char *name;
        QList<Variant> args;
        Variant expected;
    } kCalls[] = {
        {"Name", {}, typed->Name()},
        {"FullName", {}, typed->FullName()},
        {"Path", {}, typed->Path()},
        {"Version", {}, typed->Version()},
        {"RegistryRoot", {}, QStringLiteral("Software\\Zent\\Veltrix\\6.0")},
        {"CurrentDirectory", {}, typed->CurrentDirectory()},
        {"ApplicationDataDirectory", {}, typed->ApplicationDataDirectory()},
        {"TimeFormat", {}, typed->TimeFormat()},
        {"Handle", {}, typed->Handle()},
        // A format that is no text falls back to the application's format.
        {"TimeToString", {Variant(0.5), Variant(int32_t(3))}, typed->TimeToString(0.5, Variant())},
        {"TimeToString", {Variant(0.5), Variant(QStringLiteral("hh:nn"))}, QStringLiteral("12:00")},
        {"GetCommandShortcut", {Variant(QStringLiteral("NoSuchCommand"))}, int32_t(0)},
    };
    for (const auto &c : kCalls) {
        // Each row catches its own exception, so one failing member is reported by name and the
        // remaining rows still run.
        try {
            const Variant got = dispatchCall(byName.get(), c.name, c.args);
            // Both sides are compared as text, which lets one table hold strings and numbers
            // alike. It checks the value but not the variant type.
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.name;
        } catch (const Exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
    EXPECT_FALSE(typed->Path().endsWith(u'/'));
    EXPECT_GT(dispatchGet(byName.get(), "CurrentTime").toDouble(), 0.0);
    // Objects that do not exist are Nothing to a script, not a failure.
    EXPECT_FALSE(dispatchGet(byName.get(), "ActiveProject").toDispatch());
    EXPECT_FALSE(dispatchCall(byName.get(), "GetPrivateObject", {Variant(QStringLiteral("NoSuchObject"))}).toUnknown());

    // Property writes and plain methods by name.
    dispatchPut(byName.get(), "TimeFormat", Variant(QStringLiteral("hh:nn:ss")));
    EXPECT_EQ(typed->TimeFormat(), "hh:nn:ss");
    const QString folder = QDir::tempPath();
    dispatchPut(byName.get(), "CurrentDirectory", Variant(folder));
    // Compared as QDir and not as strings, so that two spellings of the same folder, such as one
    // with a trailing slash, still count as equal.
    EXPECT_EQ(QDir(typed->CurrentDirectory()), QDir(folder));
    // These calls check only that the members can be written and run by name; an exception would
    // fail the test. Their effects are not looked at.
    dispatchPut(byName.get(), "IsActive", Variant(false));
    dispatchCall(byName.get(), "Wait", {Variant(int32_t(1))});
    dispatchCall(byName.get(), "PrintToOutputWindow", {Variant(QStringLiteral("from a script"))});

    dispatchCall(byName.get(), "NewProject", {Variant(QStringLiteral("Probe")), Variant(folder + "/probe")});
    // With a project, by name and typed hand out the same object.
    ComPtr<IDispatch> project = dispatchGet(byName.get(), "ActiveProject").toDispatch();
    ASSERT_TRUE(project) << "the active project is the project system's automation object";
    // Pointer equality and not just equal content: a second wrapper around the same project would
    // fail here.
    EXPECT_EQ(project.get(), typed->ActiveProject().get());
    EXPECT_EQ(dispatchGet(project.get(), "Name").toString(), "Probe");
    dispatchPut(project.get(), "Description", Variant(QStringLiteral("set by a script")));
    // Read from the project object behind the automation layer, which shows that the script's
    // write reached the real project.
    EXPECT_EQ(app->ActiveProject()->description(), "set by a script");
}

TEST(AutoApplication, StyleColorsFollowTheDarkStyleInTheDockPalette)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IApplication> host = activeApplication().as<IApplication>();
    ASSERT_TRUE(host);
    // Colours are 00BBGGRR.
    const struct {
        int index;
        TColor light;
        TColor dark;
    } kColors[] = {
        {0, 0xFDFAFA, 0x302D2D},                   // RGB(250, 250, 253) / the dark window body
        {3, ZentColors::clHighlight, 0xFF9933},    // system colour / the dark selection
        {6, 0xFCF7F4, 0x583B2B},                   // RGB(244, 247, 252) / RGB(43, 59, 88)
        {9, ZentColors::clBtnShadow, 0xA6E8FF},    // system colour / RGB(255, 232, 166)
        {13, ZentColors::clBlack, ZentColors::clBlack},
        {14, ZentColors::clBlack, ZentColors::clWhite},
        {15, 0, 0},
        {-1, 0, 0},
    };
    for (bool dark : {false, true}) {
        // The switch is set in the settings while the application runs, and the colour must follow
        // on the next call. A palette remembered from the first pass would fail the second.
        app->Settings().m_bDarkStyle = dark;
        for (const auto &c : kColors)
            EXPECT_EQ(host->GetStyleColor(c.index), dark ? c.dark : c.light) << c.index << (dark ? " dark" : " light");
    }
}

TEST(AutoApplication, ArgumentVariablesByNumber)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IApplication> host = activeApplication().as<IApplication>();
    ASSERT_TRUE(host);
    const struct {
        int index;
        const char *name;
    } kNames[] = {{0, "CurDir"}, {4, "FilePath"}, {10, "DefPrjDir"}, {11, "LibDir"}, {16, "LibTraceDir"},
                  {18, "MyDocsDir"}, {19, "CommonDocsDir"}, {25, "Copyright"}, {29, ""}, {-1, ""}};
    for (const auto &n : kNames)
        EXPECT_EQ(host->GetArgumentVariableName(n.index), n.name) << n.index;
}

// Runs the same sequence for several object getters: missing, registered, unregistered. After that
// come an object of the wrong interface and the lookup of private objects by name.
TEST(AutoApplication, ObjectGettersGiveTheRegisteredObjectOrNameWhatIsMissing)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    ComPtr<IDispatch> byName = typed.as<IDispatch>();

    struct Case {
        TAppObjectKind kind;
        const char *member;
        // The getters are kept as functions and not as results, because the same call has to fail
        // before registration and succeed after it, and the failing call must happen inside
        // failureText.
        std::function<ComPtr<IUnknown>()> typedGet;
        std::function<ComPtr<IUnknown>()> fake;
    };
    // The inner lambda captures a bare pointer and creates the counted one when it is called. The
    // capture holds no reference, so the loop calls it once per row and works with the result from
    // then on.
    const auto fake = [](auto *object) { return [object] { return ComPtr<IUnknown>(static_cast<IUnknown *>(object)); }; };
    const Case cases[] = {
        {TAppObjectKind::Windows, "Windows", [&] { return typed->Windows().template as<IUnknown>(); },
         fake(new TFakeObject(IID_IVTWindows))},
        {TAppObjectKind::Documents, "Documents", [&] { return typed->Documents().template as<IUnknown>(); },
         fake(new TFakeObject(IID_IVTDocuments))},
        {TAppObjectKind::Connections, "Connections", [&] { return typed->Connections().template as<IUnknown>(); },
         fake(new TFakeObject(IID_IVTConnections))},
        {TAppObjectKind::AddIns, "AddIns", [&] { return typed->AddIns().template as<IUnknown>(); },
         fake(new TFakeObject(IID_IVTAddIns))},
        {TAppObjectKind::TextEditor, "TextEditor", [&] { return typed->TextEditor().template as<IUnknown>(); },
         fake(new TFakeObject(IID_IVTTextEditor))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        // Not built: a failure that names the member, typed and by name.
        EXPECT_TRUE(failureText(c.typedGet).contains(QLatin1String(c.member)));
        EXPECT_TRUE(failureText([&] { dispatchGet(byName.get(), c.member); }).contains(QLatin1String(c.member)));
        // Registered: that object, both ways.
        ComPtr<IUnknown> object = c.fake();
        TAppObjects::Register(c.kind, [object] { return object; });
        // Both sides are IUnknown pointers, because COM promises a stable address for that
        // interface only. Pointers to other interfaces of one object may differ.
        EXPECT_EQ(c.typedGet().get(), object.get());
        EXPECT_EQ(dispatchGet(byName.get(), c.member).toDispatch().template as<IUnknown>().get(), object.get());
        // Taken back within the loop, so that a fake does not outlast its row and the Windows
        // checks below start from an empty slot.
        TAppObjects::Unregister(c.kind);
    }
    // An object that lacks the member's interface is refused, not handed out.
    ComPtr<IUnknown> wrong(static_cast<IUnknown *>(new TFakeObject(IID_IVTDocuments)));
    TAppObjects::Register(TAppObjectKind::Windows, [wrong] { return wrong; });
    EXPECT_TRUE(failureText([&] { typed->Windows(); }).contains("Windows"));
    TAppObjects::Unregister(TAppObjectKind::Windows);

    // Private objects by name in any letter case; other names give nothing.
    ComPtr<IUnknown> tool(static_cast<IUnknown *>(new TFakeObject(IID_IVTWindow)));
    TAppObjects::Register(TAppObjectKind::WatchTool, [tool] { return tool; });
    EXPECT_EQ(typed->GetPrivateObject("WatchTool").get(), tool.get());
    EXPECT_EQ(typed->GetPrivateObject("watchtool").get(), tool.get());
    EXPECT_FALSE(typed->GetPrivateObject("NoSuchObject"));
    // Even an empty answer keeps the object type in the variant, so a script sees an object
    // reference that is Nothing and not an empty value.
    EXPECT_EQ(dispatchCall(byName.get(), "GetPrivateObject", {Variant(QStringLiteral("NoSuchObject"))}).vt(), VT_UNKNOWN);
    // A known name whose object is not registered is a failure that says what is missing, unlike
    // an unknown name, which just gives null.
    EXPECT_TRUE(failureText([&] { typed->GetPrivateObject("OutputWindow"); }).contains("output window"));
    TAppObjects::Unregister(TAppObjectKind::WatchTool);
}

// Takes one add-in through its life: unknown cookie, registration, command dispatch, commands,
// runs, toolbar and disconnection. The steps build on one another, so their order matters.
TEST(AutoApplication, AddInCommandRunsTheAddInsMethodByName)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    ComPtr<IDispatch> byName = typed.as<IDispatch>();
    QStringList messages;
    // The handler writes into a local list and is set through a static call, so it must be removed
    // before the list goes out of scope. The last line of the test does that.
    TApplication::SetShowMessage([&](TMsgKind, const QString &, const QString &text) { messages << text; });
    ComPtr<TAddInCommandTarget> target = makeComObject<TAddInCommandTarget>();

    // Only a connecting add-in holds a cookie.
    EXPECT_TRUE(failureText([&] { typed->AddCommand("Plot.Show", "Run", 0, 41); }).contains("41"));
    TStatusQueries status(*target);
    // Only the address of a stack object is passed, so the add-in has to be unregistered before
    // the test returns.
    TAddInCommands::RegisterAddIn(41, "Plot", &status);
    // Without a command dispatch nothing can be added; the add-in is told why.
    EXPECT_FALSE(typed->AddCommand("Plot.Show", "Run", 0, 41));
    EXPECT_TRUE(!messages.isEmpty() && messages.last().contains("Plot"));

    // Hands over the object whose methods the commands will call. From here on AddCommand can look
    // up a method name, which is why the same call that was refused above now succeeds.
    typed->SetAddInInfo(0, static_cast<IDispatch *>(target.get()), -1, -1, 41);
    EXPECT_TRUE(TAddInCommands::InfoGiven(41));
    // The first argument packs four parts divided by bars: name, caption, tooltip and status text.
    // Run is the method to call, and 3 is the id the add-in later receives in its status query.
    EXPECT_TRUE(typed->AddCommand("Plot.Show|Show plot|Shows the plot|Opens a new plot window", "Run", 3, 41));
    EXPECT_TRUE(dispatchCall(byName.get(), "AddCommand",
                             {Variant(QStringLiteral("Plot.Fail")), Variant(QStringLiteral("Fail")), Variant(int32_t(4)),
                              Variant(int32_t(41))}).toBool());
    // Taken names (any case), a missing name and an unknown method are refused.
    EXPECT_FALSE(typed->AddCommand("plot.show", "Run", 0, 41));
    EXPECT_FALSE(typed->AddCommand("|caption", "Run", 0, 41));
    // The method is looked up when the command is added, so a wrong name is refused at once and
    // not when a user first runs the command.
    EXPECT_FALSE(typed->AddCommand("Plot.Other", "NoSuchMethod", 0, 41));

    TAddInAction *show = TAddInCommands::Find("PLOT.SHOW");
    ASSERT_TRUE(show);
    EXPECT_EQ(show->text(), "Show plot");
    EXPECT_EQ(show->toolTip(), "Shows the plot");
    EXPECT_EQ(show->statusTip(), "Opens a new plot window");

    // Drops queries made while the commands were being added, so that the pairs checked below come
    // from the two runs.
    status.asked.clear();
    typed->ExecuteCommand("plot.show", Variant());
    dispatchCall(byName.get(), "ExecuteCommand", {Variant(QStringLiteral("Plot.Show"))});
    // Two runs by two roads, both with a spelling of the name that may differ in case, must reach
    // the same method. The queries then carry 0 and 1, the number of runs finished before each.
    EXPECT_EQ(target->runs, 2);
    // The add-in is asked for the command's state before each run.
    EXPECT_TRUE(status.asked.contains(qMakePair(int32_t(3), 0)));
    EXPECT_TRUE(status.asked.contains(qMakePair(int32_t(3), 1)));
    // The add-in's failure reaches the caller with its text.
    EXPECT_TRUE(failureText([&] { typed->ExecuteCommand("Plot.Fail", Variant()); }).contains("the add-in refused"));
    typed->AddKeybinding("Ctrl+Shift+P", "Plot.Show");
    EXPECT_NE(typed->GetCommandShortcut("Plot.Show"), 0);

    // Toolbar buttons in order; an empty name makes the next one begin a group.
    typed->AddCommandBarButton("Plot.Show", 41);
    typed->AddCommandBarButton("", 41);
    dispatchCall(byName.get(), "AddCommandBarButton", {Variant(QStringLiteral("plot.fail")), Variant(int32_t(41))});
    // Four calls leave two buttons. Plot.Show is added, the empty name only sets a group start for
    // what follows, plot.fail takes that start, and the unknown command is skipped without a
    // failure.
    typed->AddCommandBarButton("NoSuchCommand", 41);
    const QList<TAddInAction *> bar = TAddInCommands::ToolbarActions(41);
    // ASSERT, because the two entries are indexed directly below.
    ASSERT_EQ(bar.size(), 2);
    EXPECT_FALSE(bar[0]->beginsGroup());
    EXPECT_TRUE(bar[1]->beginsGroup());

    // Disconnected: its commands are gone, and the name runs nothing.
    TAddInCommands::UnregisterAddIn(41);
    EXPECT_FALSE(TAddInCommands::Find("Plot.Show"));
    EXPECT_NO_THROW(typed->ExecuteCommand("Plot.Show", Variant()));
    EXPECT_EQ(target->runs, 2);
    // Removes the handler that refers to the local message list before that list is destroyed.
    TApplication::SetShowMessage(nullptr);
}

// Covers the settings as a list of named properties: order and naming of the rows, writes that
// pass through the application's setters, and integers outside the permitted range.
TEST(AutoApplication, SettingsPropertyListReadsWritesAndRefusesOutOfRange)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    ComPtr<IVTProperties> set = typed.as<IVTPropertiesProvider>()->Properties();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->ObjectName(), "Application");
    EXPECT_EQ(set->ObjectType(), "Veltrix");
    QStringList rows;
    // Rows are numbered from 1 up to and including Count. Item takes either such a number or a
    // name, so the Variant's type decides how a row is found.
    for (int32_t i = 1; i <= set->Count(); ++i)
        rows << set->Item(Variant(i))->Category() + u'.' + set->Item(Variant(i))->Name();
    EXPECT_EQ(rows, QStringList({"General.FloatFormat", "General.DecimalPlaces", "General.DecSep",
                                 "General.DefaultMuxChar", "General.LibraryDirectory", "General.StartAction",
                                 "Documents.DetectFileChange", "Documents.FileReload", "Documents.AutoApply",
                                 "Documents.AutoSaveOnApply", "Advanced.GridUpdateInterval"}));
    ComPtr<IVTProperty> floatFormat = set->Item(Variant(QStringLiteral("FloatFormat")));
    EXPECT_EQ(floatFormat->Type(), vtPropertyTypeEnum);
    EXPECT_EQ(floatFormat->EnumCount(), 3);
    // Positions start at 1 but the enum's values start at 0, so the second entry is the one for
    // value 1 and its text begins with 1=.
    EXPECT_TRUE(floatFormat->Enum(2).startsWith("1="));
    EXPECT_EQ(set->Item(Variant(QStringLiteral("DecSep")))->DisplayName(), "Decimal separator");

    // Writes go through the application's setters with their side effects.
    floatFormat->setAsInteger(vtFloatFormatScientific);
    set->Item(Variant(QStringLiteral("DecimalPlaces")))->setAsInteger(3);
    EXPECT_EQ(app->FloatFormat(), vtFloatFormatScientific);
    // The format string is derived from two settings: scientific notation gives the e and three
    // decimal places the .3, together %.3e. A write that bypassed the setters would leave it
    // unchanged.
    EXPECT_EQ(app->Settings().m_strFloatFmtStr, "%.3e");
    set->Item(Variant(QStringLiteral("DefaultMuxChar")))->setAsString("7x");   // a digit is refused by the setter
    // The refused text raises nothing here and the old character stays. The integer rows below act
    // differently: a value out of range is reported as a failure.
    EXPECT_EQ(app->DefaultMuxChar(), "*");
    ComPtr<IDispatch> gridByName = set->Item(Variant(QStringLiteral("GridUpdateInterval"))).as<IDispatch>();
    dispatchPut(gridByName.get(), "AsInteger", Variant(int32_t(250)));
    EXPECT_EQ(app->GridUpdateInterval(), 250);
    EXPECT_EQ(dispatchGet(gridByName.get(), "Max").toInt(), 1000);

    struct Refused {
        const char *row;
        int32_t value;
    };
    // The values lie outside what each row accepts. GridUpdateInterval reports 1000 as its
    // maximum, so 1001 is the first value above it, and FloatFormat has three entries counted from
    // 0, so 3 is one too many.
    const Refused refused[] = {{"DecimalPlaces", 16}, {"DecimalPlaces", -1}, {"GridUpdateInterval", 9},
                               {"GridUpdateInterval", 1001}, {"FloatFormat", 3}, {"DecSep", 3}, {"StartAction", 6}};
    for (const Refused &r : refused) {
        SCOPED_TRACE(std::string(r.row) + " " + std::to_string(r.value));
        ComPtr<IVTProperty> p = set->Item(Variant(QString::fromLatin1(r.row)));
        // Remembers the value before two refused writes, one typed and one by name. The comparison
        // at the end shows that a refusal changes nothing and does not clamp to the nearest limit.
        const int32_t before = p->AsInteger();
        const QString text = failureText([&] { p->setAsInteger(r.value); });
        // The message has to hold both the row's name and the refused number, so that a script's
        // author can tell which write was turned down.
        EXPECT_TRUE(text.contains(QLatin1String(r.row)) && text.contains(QString::number(r.value))) << text.toStdString();
        EXPECT_THROW(dispatchPut(p.as<IDispatch>().get(), "AsInteger", Variant(r.value)), EOleException);
        EXPECT_EQ(p->AsInteger(), before);
    }
}

TEST(AutoApplication, AdvancedOptionsResetAndWrite)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IApplication> host = activeApplication().as<IApplication>();
    ASSERT_TRUE(host);
    QStringList steps;
    // Other subsystems take part through lists of callbacks in the settings: one list runs on
    // reset and the other on writing. Both callbacks log to the same list, which makes their order
    // visible.
    app->Settings().AdvancedOptionResets.push_back([&] { steps << "connections reset"; });
    // The writer receives the registry object already opened at the General key, so it gives only
    // a value name. The read further down finds ReceiveTimeout next to the application's own
    // values.
    app->Settings().AdvancedSettingsWriters.push_back([&](TRegistry &general) {
        general.WriteInteger("ReceiveTimeout", 20);
        steps << "connections written";
    });
    // Set to 700, which differs from the 100 that the reset restores, so reading it back proves
    // the write and the later 100 proves the reset.
    app->SetGridUpdateInterval(700);
    app->SetDebugLogEnabled(true);
    host->WriteAdvancedSettings();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\General")));
    EXPECT_EQ(reg.ReadInteger("GridUpdateInterval"), 700);
    EXPECT_EQ(reg.ReadInteger("ReceiveTimeout"), 20);
    EXPECT_TRUE(reg.ReadBool("DebugLog"));
    host->ResetAdvancedOptions();
    EXPECT_EQ(app->GridUpdateInterval(), 100);
    // One entry per callback, in calling order: writing does not trigger the reset callbacks, and
    // resetting does not write again.
    EXPECT_EQ(steps, QStringList({"connections written", "connections reset"}));
    app->SetDebugLogEnabled(false);
}

TEST(AutoApplication, EventsReachSinksAdvisedOnTheApplication)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IVTApplication> typed = activeApplication();
    ASSERT_TRUE(typed);
    QStringList seen;
    // Notes each event as its name and argument count, so the final comparison covers which events
    // came, in what order and with how many arguments.
    auto sink = makeComObject<NamedEventSink>(VTApplicationEventsInfo(), [&](const QString &event, QList<Variant> &args) {
        seen << QStringLiteral("%1 %2").arg(event).arg(args.size());
    });
    const uint32_t cookie = adviseSink(typed.get(), IID_IVTApplicationEvents, static_cast<IDispatch *>(sink.get()));
    TAppEvents::FireOnStyleChanged();
    // Provides the active project that the next event passes along. Creating it must add no entry
    // of its own to the list.
    typed->NewProject("Events", QString());   // OnProjectNew has no COM road
    TAppEvents::FireOnProjectOpen(app->ActiveProjectObject());
    EXPECT_EQ(seen, QStringList({"OnStyleChanged 0", "OnProjectOpen 1"}));
    // The sink writes to a local list, so it is taken off while both the list and the application
    // still exist. The cookie returned by adviseSink identifies which connection to end.
    unadviseSink(typed.get(), IID_IVTApplicationEvents, cookie);
}

// Objects come straight from the application's own factory methods, without a class lookup in the
// registry, and are then asked for the interface that a client would use.
TEST(AutoApplication, ServersAndProjectsAreCreatedWithoutRegistration)
{
    auto app = startApplication(TStartMode::Standalone);
    ComPtr<IApplication> host = activeApplication().as<IApplication>();
    ASSERT_TRUE(host);
    ComPtr<IVTProject> project = host->CreateProject().as<IVTProject>();
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->MessageBoxesAllowed());
    ComPtr<IMivoClient> client = host->CreateCANAccessClient().as<IMivoClient>();
    ASSERT_TRUE(client) << ServerLoaders::Mivo4().lastError().toStdString();
    // The new client must already have the application's language, so the application sets it on
    // creation and callers need not.
    EXPECT_EQ(client->Language(), app->Settings().m_bLanguage);

    // The J1939 add-in: below the program folder without the add-in list,
    // else where the list has it, and none when the list lacks it.
    ServerLoaders::SetJ1939AddInFinder(nullptr);
    ASSERT_TRUE(ServerLoaders::J1939AddIn());
    EXPECT_TRUE(ServerLoaders::J1939AddIn()->fileName().endsWith("/AddIns/J1939AddIn.so"));
    // The finder has three outcomes: no finder means the default place below the program folder, a
    // finder with a path gives that path, and a finder with an empty optional means there is no
    // add-in at all.
    ServerLoaders::SetJ1939AddInFinder([] { return std::optional<QString>(QStringLiteral("/opt/addins/J1939AddIn.so")); });
    EXPECT_EQ(ServerLoaders::J1939AddIn()->fileName(), "/opt/addins/J1939AddIn.so");
    ServerLoaders::SetJ1939AddInFinder([] { return std::optional<QString>(); });
    EXPECT_EQ(ServerLoaders::J1939AddIn(), nullptr);
    // The finder is static, so the default is restored for whatever test runs next.
    ServerLoaders::SetJ1939AddInFinder(nullptr);
}

TEST(AutoApplication, ScriptConstantsOfTheTypeLibraries)
{
    // Integers bare, texts in double quotes, negative values kept; the
    // program's own library and the CAN access server's.
    const QStringList lines = TypeLibConstantsText().split(u'\n');
    for (const char *line : {"const vtCascade=0", "const vtLastLine=-1", "const vtStartActionShowNewProject=5",
                             "const vtTraceEntryTypeParseError=255", "const mivoErrorBusOff=16", "const vtMacro=\"Macro\"",
                             "const vtDocumentKindText=\"{80FDDCF6-A897-4A13-8893-1450FCB1754F}\""})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    // The companion list holds bare names without the const keyword and value, which is why the
    // full declaration must not be found in it.
    const QStringList names = TypeLibConstantsNames();
    EXPECT_TRUE(names.contains("vtCascade") && names.contains("vtMacro") && names.contains("vtLastLine"));
    EXPECT_FALSE(names.contains("const vtCascade"));
}

#include "AutoApplicationTest.moc"
