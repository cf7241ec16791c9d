// The server module: its eight classes by class id, ProgID and file, its
// registration roots, the add-in object's connection, and the lock guard.
#include "addins/j1939/clsCritical.h"
#include "addins/j1939/server/J1939AddInClasses.h"
#include "addins/j1939/server/MivoJ1939AddIn.h"
#include "common/AfxMessageBox.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/OleException.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "typelibs/J1939AddIn6.h"

#include <QFile>

#include <dlfcn.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The path of the built module, passed in by the build as a macro.
const QString kModule = QStringLiteral(J1939ADDIN_MODULE);

// Gives null if the module or the export is missing, so callers assert before they call. The
// handle is not closed, which keeps the module loaded and the returned function pointer valid.
template <class F> F moduleExport(const char *name)
{
    void *module = dlopen(J1939ADDIN_MODULE, RTLD_NOW);
    return module ? reinterpret_cast<F>(dlsym(module, name)) : nullptr;
}

// Asks with read access alone, so the check itself cannot create the key that it looks for.
bool keyExists(HKEY root, const QString &key)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(root);
    return reg.KeyExists(key);
}

} // namespace

TEST(J1939AddInServer, EveryClassByClassIdFromTheFile)
{
    // Gets objects from the module file itself, so this test needs no earlier registration.
    TCOMObjectLoader loader(kModule);
    for (const J1939AddIn6CoClass &c : J1939AddIn6CoClasses) {
        ComPtr<IUnknown> object;
        EXPECT_TRUE(loader.GetObjectInterface(c.clsid, IID_IUnknown, object.putVoid())) << c.name << loader.lastError().toStdString();
        EXPECT_TRUE(object) << c.name;
    }
    ComPtr<IMivoJ1939Msg> msg;
    ASSERT_TRUE(loader.GetObjectInterface(CLSID_MivoJ1939Msg, msg));
    // Setting and reading a property shows that the typed interface works, beyond the mere
    // IUnknown of the loop above.
    msg->setLength(3);
    EXPECT_EQ(msg->Length(), 3);
    auto getClassObject = moduleExport<DllGetClassObjectFunc>("DllGetClassObject");
    ASSERT_TRUE(getClassObject);
    void *factory = nullptr;
    // A well-formed id that belongs to none of the module's classes.
    EXPECT_EQ(getClassObject(GUID::parse("{00000000-1111-2222-3333-444444444444}"), IID_IClassFactory, &factory),
              CLASS_E_CLASSNOTAVAILABLE);
    // The class is known this time, so the error can come just from the missing place for the
    // result.
    EXPECT_EQ(getClassObject(CLSID_MivoJ1939Msg, IID_IClassFactory, nullptr), E_POINTER);
}

TEST(J1939AddInServer, RegistrationByProgIdAndRoots)
{
    auto registerServer = moduleExport<DllRegisterServerFunc>("DllRegisterServer");
    auto unregisterServer = moduleExport<DllRegisterServerFunc>("DllUnregisterServer");
    // The command line is UTF-16. On Linux wchar_t has 32 bits, so the type has to be char16_t.
    auto install = moduleExport<HRESULT (*)(bool, const char16_t *)>("DllInstall");
    auto canUnload = moduleExport<DllCanUnloadNowFunc>("DllCanUnloadNow");
    ASSERT_TRUE(registerServer && unregisterServer && install && canUnload);

    ASSERT_EQ(registerServer(), S_OK);
    for (const J1939AddIn6CoClass &c : J1939AddIn6CoClasses) {
        // Each class has two names, one plain and one with the version ".1" at the end, and both
        // must lead to the same class id.
        for (const QString &progId : {QString::fromLatin1(c.progId), QString::fromLatin1(c.progId) + ".1"}) {
            CLSID clsid {};
            ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << qPrintable(progId);
            EXPECT_EQ(clsid, c.clsid);
        }
        ComPtr<IUnknown> object;
        // This goes through the registry, unlike the loader in the test above, so it proves that
        // the entries just written lead to a working class.
        EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid()), S_OK)
            << c.name;
    }
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\CLSID\\") + CLSID_MivoJ1939AddIn.toString()));
    EXPECT_EQ(reg.ReadString(QString()), QStringLiteral("Veltrix J1939 Add-in"));
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\CLSID\\") + CLSID_MivoJ1939Node.toString() + "\\InprocServer32"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("ThreadingModel")), QStringLiteral("Apartment"));
    reg.CloseKey();
    EXPECT_TRUE(keyExists(HKEY_CLASSES_ROOT, QStringLiteral("\\AppID\\") + J1939AddInAppID.toString()));
    ASSERT_EQ(unregisterServer(), S_OK);
    // Unregistering takes away the module's own keys but must leave the shared CLSID root, which
    // other servers use too.
    EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, QStringLiteral("\\J1939AddIn6.MivoJ1939Node")));
    EXPECT_TRUE(keyExists(HKEY_CLASSES_ROOT, QStringLiteral("\\CLSID")));

    // "user" (any case, the whole text) is the current user; anything else the machine.
    const QString nodeKey = QStringLiteral("\\Software\\Classes\\CLSID\\") + CLSID_MivoJ1939Node.toString();
    struct Case {
        const char16_t *line;
        bool user;
    } cases[] = {{u"User", true}, {u"users", false}, {u"/user", false}};
    // The text picks the root for removing as well as for installing, so both calls get the same
    // line. In between, the class must be under exactly one of the two roots.
    for (const Case &c : cases) {
        ASSERT_EQ(install(true, c.line), S_OK);
        EXPECT_EQ(keyExists(HKEY_CURRENT_USER, nodeKey), c.user) << QString::fromUtf16(c.line).toStdString();
        EXPECT_EQ(keyExists(HKEY_LOCAL_MACHINE, nodeKey), !c.user) << QString::fromUtf16(c.line).toStdString();
        ASSERT_EQ(install(false, c.line), S_OK);
        // Both roots are checked, since a key left behind would make the next case pass or fail
        // for the wrong reason.
        EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, nodeKey) || keyExists(HKEY_LOCAL_MACHINE, nodeKey));
    }
}

// Registering writes hundreds of values; the registry file is replaced at
// most once for the classes and once for the type library (each replacement
// is a write and a sync of the file), not once per value.
TEST(J1939AddInServer, RegistrationReplacesTheRegistryFileOnceForClassesAndOnceForTheTypeLibrary)
{
    auto registerServer = moduleExport<DllRegisterServerFunc>("DllRegisterServer");
    auto unregisterServer = moduleExport<DllRegisterServerFunc>("DllUnregisterServer");
    ASSERT_TRUE(registerServer && unregisterServer);
    ASSERT_EQ(registerServer(), S_OK);   // the folder and file exist from here on
    // Non-blocking, so the reading loop below ends when no events are left and does not wait for
    // more.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The folder is watched and not the file. A file replaced by renaming is a new file, and a
    // watch on the old one would not see it; IN_MOVED_TO reports each rename into the folder.
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(RegistryStore::folder(RegHive::CurrentUser)).constData(),
                                IN_MOVED_TO),
              0);
    // Counts the replacements since the last call and empties the queue as it goes, so each step
    // below is counted on its own.
    auto replacements = [watch] {
        int count = 0;
        // The bytes are read as inotify_event records, so the buffer needs the alignment of that
        // type.
        alignas(inotify_event) char buffer[8192];
        // One read can bring several records. With nothing left it returns -1, which ends the
        // loop.
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
            for (char *p = buffer; p < buffer + n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(p);
                // Other files renamed in the same folder don't count. The length is checked first,
                // because a record without a name has no text to compare.
                count += e->len > 0 && QByteArray(e->name) == "registry.ini";
                // Records vary in size: the fixed part is followed by a name field of len bytes,
                // padding included.
                p += sizeof(inotify_event) + e->len;
            }
        return count;
    };
    // The server is registered at this point, so it is removed first and then registered again;
    // both steps have real changes to write.
    for (auto step : {unregisterServer, registerServer}) {
        ASSERT_EQ(step(), S_OK);
        const int count = replacements();
        // The lower limit guards the test itself. A watch on the wrong folder would count 0 and so
        // meet the upper limit without proving anything.
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 2);
    }
    ::close(watch);
}

TEST(J1939AddInServer, UnloadsOnlyWithoutObjects)
{
    auto canUnload = moduleExport<DllCanUnloadNowFunc>("DllCanUnloadNow");
    ASSERT_TRUE(canUnload);
    TCOMObjectLoader loader(kModule);
    {
        // The inner block sets the object's lifetime: while it exists the module must refuse to
        // unload.
        ComPtr<IMivoJ1939MsgID> id;
        ASSERT_TRUE(loader.GetObjectInterface(CLSID_MivoJ1939MsgID, id));
        EXPECT_EQ(canUnload(), S_FALSE);
    }
    // The loader still exists here, so its hold on the module does not count as an object. An
    // object left over from elsewhere in the process would make this fail.
    EXPECT_EQ(canUnload(), S_OK);
}

namespace {

// An application object without IVTApplication.
class TPlainDispatch final : public ComObject<IDispatch>
{
public:
    // Answers each question with nothing or E_NOTIMPL, so all that a caller can learn is that this
    // is an IDispatch.
    HRESULT GetTypeInfoCount(uint32_t *c) override { *c = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return E_NOTIMPL;
    }
};

} // namespace

TEST(J1939AddInObject, ConnectsOnlyToAHost)
{
    // The raw pointer is kept for Cookie(), which is read from the class itself; the interface
    // pointer below keeps the object alive.
    auto *addIn = new CMivoJ1939AddIn;
    addIn->Initialize();
    ComPtr<IVTExtensibility> ext = ComPtr<IMivoJ1939AddIn>(addIn).as<IVTExtensibility>();
    ASSERT_TRUE(ext);
    // A null application is an error and throws, while an object that is not a host gives a quiet
    // false.
    EXPECT_THROW(ext->OnConnection(nullptr, true, 3), EOleSysError);
    ComPtr<IDispatch> plain(new TPlainDispatch);
    EXPECT_FALSE(ext->OnConnection(plain.get(), true, 7));
    // The cookie is from the second call, so it is stored even though that connection was refused.
    EXPECT_EQ(addIn->Cookie(), 7);
    for (int offset : {0, 5, -1}) {
        // Starts as disabled, so the enabled status must have been written by the call. This holds
        // for offsets outside any command list too, such as -1.
        VtCommandStatus status = vtCommandStatusDisabled;
        ext->QueryCommandStatus(offset, status);
        EXPECT_EQ(status, vtCommandStatusEnabled);
    }
}

// The engine's error reaches the user as the suite's error box, titled with
// the engine's caption.
TEST(J1939AddInObject, EngineErrorIsAnErrorBoxWithItsCaption)
{
    std::vector<TMessageBoxRequest> shown;
    // The replacement records the request and answers OK at once, so no box waits for a user.
    TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        shown.push_back(r);
        return int(mrOk);
    });
    ShowJ1939ErrorBox(QStringLiteral("Event handlers could not be allocated."), QStringLiteral("clsCANEngine - Create"));
    // The replacement refers to the local list, so it must be gone before the test returns. It is
    // put back ahead of the ASSERT, which can leave the function early.
    SetMessageBoxPresenter(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, QStringLiteral("clsCANEngine - Create"));
    // Looks for the text within the content, so the box may add wording of its own around it.
    EXPECT_TRUE(shown[0].Content.contains(QStringLiteral("Event handlers could not be allocated.")));
    EXPECT_EQ(shown[0].Type, mtError);
    EXPECT_EQ(shown[0].Buttons, MsgButtons({mbOK}));
}

TEST(J1939Critical, EntersOnceOrPerLockAndStaysOnItsThread)
{
    struct Case {
        bool recursive;
        int entries;
    } cases[] = {{false, 1}, {true, 3}};
    for (const Case &c : cases) {
        clsCriticalSection section;
        {
            clsCritical guard(section, true, c.recursive);
            // Three calls in both cases: without recursion they enter the section once, with
            // recursion three times.
            for (int i = 0; i < 3; ++i)
                guard.Lock();
            // The count is one less than the number of entries, so 0 means entered once and 2
            // means entered three times.
            EXPECT_EQ(guard.Count(), c.entries - 1);
        }
        // Left as often as entered: another thread can take it now.
        bool taken = false;
        // The try has to come from another thread, since the owner of a recursive lock could take
        // it again and prove nothing. The join comes before the result is read.
        std::thread([&] {
            taken = section.try_lock();
            if (taken)
                section.unlock();
        }).join();
        EXPECT_TRUE(taken) << c.recursive;
    }
    clsCriticalSection section;
    clsCritical guard(section);
    std::string text;
    // The exception is caught inside the thread, because one that leaves a thread function ends
    // the whole program.
    std::thread([&] {
        try {
            guard.Unlock();
        } catch (const EThreadCrossOver &e) {
            text = e.what();
        }
    }).join();
    // The whole text is compared, including the space at its end.
    EXPECT_EQ(text, "class clsCritical: Thread cross-over error. ");
    // By the counting above, 0 means that the section is still entered once, so the refused Unlock
    // changed nothing.
    EXPECT_EQ(guard.Count(), 0) << "the foreign thread left the section alone";
}
