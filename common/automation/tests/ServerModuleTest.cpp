// The test server module created by class id through the emulated registry
// and by file name through the loader.
#include "server/TestServerLib.h"

#include "SampleAutomation.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <gtest/gtest.h>

namespace {

QString serverPath()
{
    // The macro has to be defined by the build, so the path is fixed at compile time.
    return QStringLiteral(VELTRIX_TEST_SERVER_MODULE);
}

// A module without the exports.
QString plainLibraryPath()
{
    return QStringLiteral(VELTRIX_COM_LIBRARY);
}

// A class id that the test module does not serve.
const CLSID CLSID_Nowhere = "{7C51A2E0-5E0B-4E8B-A1E4-3F2B6C9D0EFF}"_guid;

// Creates the key when it is absent and writes the path as its default value, so a later call for
// the same class replaces the earlier path. A failed ASSERT_TRUE leaves this helper but not the
// calling test.
void registerClassAt(const CLSID &clsid, const QString &path)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKey("\\CLSID\\" + clsid.toString() + "\\InprocServer32", true));
    reg.WriteString(QString(), path);
}

// Loads the module and resolves its exports for direct calls. A failed assertion in SetUp keeps
// the test body from running, so the tests can call the three pointers without checking them
// again. Destroying a QLibrary does not unload it, so code from the module stays mapped after a
// test.
class TComServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module.setFileName(serverPath());
        ASSERT_TRUE(module.load()) << module.errorString().toStdString();
        // resolve gives an untyped function pointer, so the cast has to match the export's real
        // signature; the compiler cannot check it.
        registerServer = reinterpret_cast<DllRegisterServerFunc>(module.resolve("DllRegisterServer"));
        unregisterServer = reinterpret_cast<DllRegisterServerFunc>(module.resolve("DllUnregisterServer"));
        canUnloadNow = reinterpret_cast<DllCanUnloadNowFunc>(module.resolve("DllCanUnloadNow"));
        ASSERT_TRUE(registerServer && unregisterServer && canUnloadNow);
    }
    QLibrary module;
    DllRegisterServerFunc registerServer = nullptr;
    DllRegisterServerFunc unregisterServer = nullptr;
    DllCanUnloadNowFunc canUnloadNow = nullptr;
};

} // namespace

TEST_F(TComServerTest, RegisteredServerIsCreatedByClassIdAndProgId)
{
    ASSERT_EQ(registerServer(), S_OK);
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\CLSID\\" + CLSID_TestServer.toString() + "\\InprocServer32"));
    // Both sides are made canonical, so links or dots in a path do not make two spellings of one
    // file differ.
    EXPECT_EQ(QDir(reg.ReadString(QString())).canonicalPath(), QDir(serverPath()).canonicalPath());
    EXPECT_EQ(reg.ReadString("ThreadingModel"), "Apartment");

    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("VeltrixTest.Server", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestServer);
    {
        // The inner block matters: server has to be released before canUnloadNow can answer S_OK
        // below.
        ComPtr<ITestServer> server = createInstance<ITestServer>(clsid);
        EXPECT_EQ(server->Greet("typed"), "Hello, typed");
        // The name is in lower case on purpose of the check: late binding has to find Greet
        // whatever the case.
        EXPECT_EQ(dispatchCall(server.as<IDispatch>().get(), "greet", {Variant("by name")}),
                  Variant("Hello, by name"));
        EXPECT_EQ(canUnloadNow(), S_FALSE) << "a live object keeps its module";
    }
    EXPECT_EQ(canUnloadNow(), S_OK);

    // Unregistering has to close both routes, and they fail with different codes: the class id
    // with REGDB_E_CLASSNOTREG and the ProgID with CO_E_CLASSSTRING.
    ASSERT_EQ(unregisterServer(), S_OK);
    ComPtr<ITestServer> none;
    EXPECT_EQ(CoCreateInstance(CLSID_TestServer, nullptr, CLSCTX_INPROC_SERVER, IID_ITestServer, none.putVoid()),
              REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(none);
    EXPECT_EQ(CLSIDFromProgID("VeltrixTest.Server", &clsid), CO_E_CLASSSTRING);
}

TEST_F(TComServerTest, ExceptionsCrossTheModuleBoundaryBothWays)
{
    TCOMObjectLoader loader(serverPath());
    ComPtr<ITestServer> server;
    ASSERT_TRUE(loader.GetObjectInterface(CLSID_TestServer, server));
    // The typed call lets the server's own exception reach the caller directly, so code and text
    // have to survive the module boundary.
    try {
        server->Divide(7, 0);
        FAIL();
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), DISP_E_DIVBYZERO);
        EXPECT_EQ(e.message(), "Cannot divide 7 by zero");
    }
    try {
        // By name, the same failure arrives as an EOleException, which also carries a source. The
        // explicit int32_t fixes the type each Variant holds.
        dispatchCall(server.as<IDispatch>().get(), "Divide", {Variant(int32_t(7)), Variant(int32_t(0))});
        FAIL();
    } catch (const EOleException &e) {
        EXPECT_EQ(e.errorCode(), DISP_E_DIVBYZERO);
        EXPECT_EQ(e.message(), "Cannot divide 7 by zero");
        EXPECT_EQ(e.source(), "VeltrixTest.Server") << "a coclass names its ProgID";
    }
    // The object has to stay usable after both failures.
    EXPECT_EQ(server->Divide(9, 3), 3);
}

TEST_F(TComServerTest, LoaderGivesFalseAndNoObjectForWhatIsMissing)
{
    struct Case
    {
        QString file;
        CLSID clsid;
    };
    const Case cases[] = {
        {serverPath(), CLSID_Nowhere},                                        // class missing
        {serverPath() + ".missing", CLSID_TestServer},                        // file missing
        {plainLibraryPath(), CLSID_TestServer}, // no export
    };
    // A new loader for each case means that lastError cannot be left over from the case before.
    for (const Case &c : cases) {
        TCOMObjectLoader loader(c.file);
        ComPtr<ITestServer> object;
        EXPECT_FALSE(loader.GetObjectInterface(c.clsid, object)) << c.file.toStdString();
        EXPECT_FALSE(object);
        EXPECT_FALSE(loader.lastError().isEmpty());
    }
    // an interface the object lacks
    TCOMObjectLoader loader(serverPath());
    ComPtr<ISample> wrong;
    EXPECT_FALSE(loader.GetObjectInterface(CLSID_TestServer, wrong));
    EXPECT_FALSE(wrong);
    // a bare name is looked for in the program's folder
    EXPECT_EQ(TCOMObjectLoader("MivoSym.so").fileName(),
              QDir(QCoreApplication::applicationDirPath()).filePath("MivoSym.so"));
}

TEST_F(TComServerTest, RegistryEntriesThatLeadNowhereGiveCleanErrors)
{
    struct Case
    {
        QString path;
        HRESULT expected;
    };
    // A library that exists but lacks the exports gives the same code as a file that cannot be
    // found. Only the last entry gets as far as asking the module for the class.
    const Case cases[] = {
        {"/nonexistent/folder/server.so", CO_E_DLLNOTFOUND},
        {"relative/server.so", CO_E_DLLNOTFOUND}, // never searched for
        {plainLibraryPath(), CO_E_DLLNOTFOUND},
        {serverPath(), CLASS_E_CLASSNOTAVAILABLE}, // the module does not serve the class
    };
    for (const Case &c : cases) {
        // Replaces the path of the previous case, so the cases run one after another on a single
        // class id.
        registerClassAt(CLSID_Nowhere, c.path);
        ComPtr<IUnknown> object;
        EXPECT_EQ(CoCreateInstance(CLSID_Nowhere, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid()), c.expected)
            << c.path.toStdString();
        EXPECT_FALSE(object);
    }
    // The entry of the last case is still registered. createInstance turns the failure into an
    // exception, whose text has to name the class id.
    try {
        createInstance<IDispatch>(CLSID_Nowhere);
        FAIL();
    } catch (const EOleSysError &e) {
        EXPECT_TRUE(e.message().contains(CLSID_Nowhere.toString()));
    }
}

TEST(CoRegisterClassObject, ClassesOfThisProcessComeFirstUntilRevoked)
{
    TComServer local;
    // The object has to be counted so that dropping the last pointer frees it; the final check of
    // s_live depends on this. The cast settles which base the IUnknown pointer is taken from.
    local.addClass({CLSID_TestServer, QString(), QString(), [](TComServer &) -> IUnknown * {
                        auto *s = new TSample;
                        s->setCountedObject(true);
                        return static_cast<IDispatchEx *>(s);
                    }});
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(local.getClassObject(CLSID_TestServer, IID_IClassFactory, factory.putVoid()), S_OK);
    uint32_t cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_TestServer, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    {
        // Getting an ISample proves that the local class answered, as the module's class with this
        // id does not offer that interface.
        ComPtr<ISample> sample = createInstance<ISample>(CLSID_TestServer);
        EXPECT_EQ(sample->Name(), "sample");
        ComPtr<IUnknown> aggregated;
        // A non-null outer object asks for aggregation, which the factory has to refuse.
        EXPECT_EQ(factory->CreateInstance(sample.get(), IID_IUnknown, aggregated.putVoid()), CLASS_E_NOAGGREGATION);
    }
    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    // A cookie works once; revoking it again is an error and not a silent success.
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
    EXPECT_EQ(TSample::s_live, 0);
}
