// The script control server: its exports and registry entries, the
// control's procedure table, Run, errors (zero-based lines), Break and
// Reset, and the control as a part of an outer object.
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "platform/registry/Registry.h"
#include "typelibs/ScriptModule/ScriptControl.h"

#include <QLibrary>

#include <gtest/gtest.h>

namespace {

// Each test starts with its own control in the member below, made by SetUp before the body runs.
class ScriptControl : public testing::Test
{
protected:
    void SetUp() override
    {
        // The loader is a local, so it is gone before the test body starts and the control has to
        // stay usable without it.
        TCOMObjectLoader loader(QStringLiteral(SCRIPT_MODULE_PATH));
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // control without a null check.
        ASSERT_TRUE(loader.GetObjectInterface(CLSID_VTScriptControl, control)) << qPrintable(loader.lastError());
    }
    // Turns the exception of a failed Run into its HRESULT so that success and failure compare
    // alike. Another exception type passes through and fails the test.
    HRESULT runResult(const QString &name)
    {
        try {
            control->Run(name);
            return S_OK;
        } catch (const EOleSysError &e) {
            return e.errorCode();
        }
    }
    ComPtr<IVTScriptControl> control;
};

TEST_F(ScriptControl, RunsParameterlessProceduresByExactName)
{
    control->AddCode(QStringLiteral("Dim n\nSub Go : n = n + 1 : End Sub\nFunction F : F = 1 : n = 10 : End Function\nSub WithArg(x) : End Sub"));
    EXPECT_EQ(control->ErrorNumber(), 0);
    EXPECT_EQ(runResult(QStringLiteral("Go")), S_OK);
    // VBScript itself ignores case in names, but the lookup of a procedure for Run does not: "go"
    // fails although "Go" exists.
    EXPECT_EQ(runResult(QStringLiteral("go")), E_FAIL);
    // The procedure exists, yet Run passes no arguments, so one that declares a parameter is
    // refused like an unknown name.
    EXPECT_EQ(runResult(QStringLiteral("WithArg")), E_FAIL);
    EXPECT_EQ(runResult(QStringLiteral("F")), S_OK);
    // Two calls above returned E_FAIL, yet no error is reported here: after the successful run of
    // F, the refused names have left no script error behind.
    EXPECT_FALSE(control->Error());
    EXPECT_TRUE(control->ErrorDescription().isEmpty());
}

TEST_F(ScriptControl, ErrorsAreStoredWithZeroBasedLinesAndOverwritten)
{
    control->AddCode(QStringLiteral("x = 1\n  y = (2"));
    EXPECT_EQ(control->ErrorNumber(), 1006);
    EXPECT_EQ(control->ErrorLine(), 1);
    EXPECT_EQ(control->ErrorColumn(), 8);
    EXPECT_EQ(control->ErrorText(), QStringLiteral("  y = (2"));
    EXPECT_FALSE(control->ErrorDescription().isEmpty());
    EXPECT_EQ(runResult(QStringLiteral("Anything")), E_FAIL);

    control->AddCode(QStringLiteral("Sub Bad\nx = 1\nx = 1 / 0\nEnd Sub"));
    // A runtime error both fails Run and is stored. The low word of 0x800A000B is 0x000B, the 11
    // that ErrorNumber gives next.
    EXPECT_EQ(runResult(QStringLiteral("Bad")), hresult(0x800A000Bu));
    EXPECT_EQ(control->ErrorNumber(), 11);
    EXPECT_EQ(control->ErrorLine(), 2);
    EXPECT_EQ(control->ErrorColumn(), 0);
    EXPECT_EQ(control->ErrorDescription(), QStringLiteral("Division by zero"));
    EXPECT_EQ(control->ErrorText(), QStringLiteral("x = 1 / 0"));
}

TEST_F(ScriptControl, NamedItemsAndLateBoundUse)
{
    // The temporary ComPtr releases its reference at the end of this statement; the fixture's
    // control keeps the object alive for the raw pointer.
    IDispatch *disp = control.as<IDispatch>().get();
    dispatchCall(disp, QStringLiteral("AddObject"), {Variant(QStringLiteral("Self")), Variant(static_cast<IUnknown *>(disp)), Variant(false)});
    // The script calls back into the control that runs it, through the name added above. An
    // ErrorNumber of 0 afterwards shows that the name was resolved and the call went through.
    dispatchCall(disp, QStringLiteral("AddCode"), {Variant(QStringLiteral("Sub Go : Self.AttachHostWindow 5 : End Sub"))});
    dispatchCall(disp, QStringLiteral("Run"), {Variant(QStringLiteral("Go"))});
    EXPECT_EQ(dispatchGet(disp, QStringLiteral("ErrorNumber")).toInt(), 0);
    EXPECT_THROW(control->AddObject(QStringLiteral("Nothing"), nullptr, false), EOleSysError);
    // The control holds its named items until Reset; the control added to
    // itself is a cycle that only Reset breaks.
    control->Reset();
}

TEST_F(ScriptControl, BreakAndResetLeaveNoEngine)
{
    control->AddCode(QStringLiteral("Sub Go : End Sub"));
    control->Break();
    // Code is still taken after Break, and statements outside a procedure run at once, so the
    // division fails here without a Run. Only after Reset do the calls below fail.
    control->AddCode(QStringLiteral("x = 1 / 0"));
    control->Reset();
    EXPECT_EQ(control->ErrorNumber(), 11) << "the last error stays readable after Reset";
    EXPECT_THROW(control->Break(), EOleSysError);
    EXPECT_EQ(runResult(QStringLiteral("Go")), E_FAIL);
    EXPECT_THROW(control->AddTypeLib(LIBID_ScriptModule), EOleSysError);
    EXPECT_THROW(control->AddCode(QStringLiteral("Sub Again : End Sub")), EOleSysError)
        << "a reset control takes no more code";
}

TEST(ScriptModuleServer, RegistersTheClassProgIdsAndTypeLibrary)
{
    QLibrary module(QStringLiteral(SCRIPT_MODULE_PATH));
    ASSERT_TRUE(module.load());
    auto reg = reinterpret_cast<DllRegisterServerFunc>(module.resolve("DllRegisterServer"));
    // Both exports take no arguments and return an HRESULT, so one function type serves for the
    // two.
    auto unreg = reinterpret_cast<DllRegisterServerFunc>(module.resolve("DllUnregisterServer"));
    ASSERT_TRUE(reg && unreg && module.resolve("DllGetClassObject") && module.resolve("DllCanUnloadNow"));
    ASSERT_EQ(reg(), S_OK);
    TRegistry r(KEY_READ);
    r.SetRootKey(HKEY_CLASSES_ROOT);
    const QString cls = QStringLiteral("\\CLSID\\") + CLSID_VTScriptControl.toString();
    ASSERT_TRUE(r.OpenKeyReadOnly(cls));
    // The value without a name is the default value of the key.
    EXPECT_EQ(r.ReadString(QString()), QStringLiteral("ScriptControl Class"));
    r.CloseKey();
    ASSERT_TRUE(r.OpenKeyReadOnly(cls + QStringLiteral("\\VersionIndependentProgID")));
    EXPECT_EQ(r.ReadString(QString()), QStringLiteral("ScriptModule.ScriptControl"));
    r.CloseKey();
    ASSERT_TRUE(r.OpenKeyReadOnly(cls + QStringLiteral("\\TypeLib")));
    EXPECT_EQ(r.ReadString(QString()), LIBID_ScriptModule.toString());
    r.CloseKey();
    EXPECT_TRUE(r.OpenKeyReadOnly(cls + QStringLiteral("\\Programmable")));
    r.CloseKey();
    // CurVer leads from the ProgID without a version to the one with a version.
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\ScriptModule.ScriptControl\\CurVer")));
    EXPECT_EQ(r.ReadString(QString()), QStringLiteral("ScriptModule.ScriptControl.1"));
    r.CloseKey();
    CLSID clsid;
    // Asks COM itself, so the entries must also work for a client and not merely exist.
    ASSERT_EQ(CLSIDFromProgID(QStringLiteral("ScriptModule.ScriptControl"), &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_VTScriptControl);
    ASSERT_EQ(unreg(), S_OK);
    EXPECT_FALSE(r.OpenKeyReadOnly(QStringLiteral("\\ScriptModule.ScriptControl")));
}

// A host object that takes the script control in as a part of itself and
// answers the control's interfaces through it.
class TControlHost final : public ComObject<IUnknown>
{
public:
    // IUnknown is not forwarded, so the host keeps the COM identity of the whole. Before the part
    // is created, and after it is dropped, the two control interfaces are answered by the base
    // class like any other.
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        if (m_part && (iid == IID_IVTScriptControl || iid == IID_IDispatch))
            return m_part->QueryInterface(iid, object);
        return ComObject::QueryInterface(iid, object);
    }
    // The control's own unknown, the one interface that does not delegate to the host. Releasing
    // it ends the control.
    ComPtr<IUnknown> m_part;
};

// Release returns the count left after it, so the pair yields the current count and changes
// nothing.
uint32_t refs(IUnknown *object)
{
    object->AddRef();
    return object->Release();
}

TEST(ScriptModuleServer, TheControlCanBeAggregatedByAnOuterObject)
{
    QLibrary module(QStringLiteral(SCRIPT_MODULE_PATH));
    ASSERT_TRUE(module.load());
    auto reg = reinterpret_cast<DllRegisterServerFunc>(module.resolve("DllRegisterServer"));
    auto unreg = reinterpret_cast<DllRegisterServerFunc>(module.resolve("DllUnregisterServer"));
    auto canUnload = reinterpret_cast<DllCanUnloadNowFunc>(module.resolve("DllCanUnloadNow"));
    ASSERT_TRUE(reg && unreg && canUnload);
    // CoCreateInstance finds the module through the registry, so registration has to come first.
    ASSERT_EQ(reg(), S_OK);
    ComPtr<TControlHost> host = makeComObject<TControlHost>();

    // COM lets an outer object ask only for IUnknown at creation; the refused request further down
    // asks for another interface.
    ASSERT_EQ(CoCreateInstance(CLSID_VTScriptControl, host.get(), CLSCTX_INPROC_SERVER, IID_IUnknown,
                               host->m_part.putVoid()),
              S_OK);
    EXPECT_EQ(canUnload(), S_FALSE) << "the control lives";
    // The part holds no counted reference to its host. If it did, the two would keep each other
    // alive.
    EXPECT_EQ(refs(host.get()), 1u);
    {
        ComPtr<IVTScriptControl> control = queryInterface<IVTScriptControl>(host.get());
        ASSERT_TRUE(control);
        EXPECT_EQ(refs(host.get()), 2u) << "the control's interface counts on the host";
        EXPECT_EQ(control.as<IUnknown>().get(), static_cast<IUnknown *>(host.get()));
        // The first Go makes n 1 and passes; a second makes it 2 and raises error 5. The later
        // failure therefore proves that n survived between the calls.
        control->AddCode(QStringLiteral("Dim n\nSub Go : n = n + 1 : If n = 2 Then Err.Raise 5\nEnd Sub"));
        control->Run(QStringLiteral("Go"));
    }
    EXPECT_EQ(refs(host.get()), 1u);
    // Still the same control, reached late-bound through the host: its code
    // and state lived on while the host held it.
    ComPtr<IDispatch> disp = queryInterface<IDispatch>(host.get());
    ASSERT_TRUE(disp);
    EXPECT_THROW(dispatchCall(disp.get(), QStringLiteral("Run"), {Variant(QStringLiteral("Go"))}), EOleSysError);
    EXPECT_EQ(dispatchGet(disp.get(), QStringLiteral("ErrorNumber")).toInt(), 5);
    // This interface belongs to the part, so it has to be released while the part still exists.
    disp = nullptr;

    host->m_part = nullptr;
    EXPECT_EQ(canUnload(), S_OK) << "releasing the control's own unknown frees it";
    ComPtr<IVTScriptControl> refused;
    EXPECT_EQ(CoCreateInstance(CLSID_VTScriptControl, host.get(), CLSCTX_INPROC_SERVER, IID_IVTScriptControl,
                               refused.putVoid()),
              CLASS_E_NOAGGREGATION);
    EXPECT_FALSE(refused);
    EXPECT_EQ(canUnload(), S_OK) << "a refused request makes no control";
    EXPECT_EQ(refs(host.get()), 1u);
    ASSERT_EQ(unreg(), S_OK);
}

} // namespace
