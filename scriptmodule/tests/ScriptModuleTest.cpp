// The script control server: its exports and registry entries, and the
// control's procedure table, Run, errors (zero-based lines), Break and Reset.
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "platform/registry/Registry.h"
#include "typelibs/ScriptModule/ScriptControl.h"

#include <QLibrary>

#include <gtest/gtest.h>

namespace {

class ScriptControl : public testing::Test
{
protected:
    void SetUp() override
    {
        TCOMObjectLoader loader(QStringLiteral(SCRIPT_MODULE_PATH));
        ASSERT_TRUE(loader.GetObjectInterface(CLSID_VTScriptControl, control)) << qPrintable(loader.lastError());
    }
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
    EXPECT_EQ(runResult(QStringLiteral("go")), E_FAIL);
    EXPECT_EQ(runResult(QStringLiteral("WithArg")), E_FAIL);
    EXPECT_EQ(runResult(QStringLiteral("F")), S_OK);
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
    EXPECT_EQ(runResult(QStringLiteral("Bad")), hresult(0x800A000Bu));
    EXPECT_EQ(control->ErrorNumber(), 11);
    EXPECT_EQ(control->ErrorLine(), 2);
    EXPECT_EQ(control->ErrorColumn(), 0);
    EXPECT_EQ(control->ErrorDescription(), QStringLiteral("Division by zero"));
    EXPECT_EQ(control->ErrorText(), QStringLiteral("x = 1 / 0"));
}

TEST_F(ScriptControl, NamedItemsAndLateBoundUse)
{
    IDispatch *disp = control.as<IDispatch>().get();
    dispatchCall(disp, QStringLiteral("AddObject"), {Variant(QStringLiteral("Self")), Variant(static_cast<IUnknown *>(disp)), Variant(false)});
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
    auto unreg = reinterpret_cast<DllRegisterServerFunc>(module.resolve("DllUnregisterServer"));
    ASSERT_TRUE(reg && unreg && module.resolve("DllGetClassObject") && module.resolve("DllCanUnloadNow"));
    ASSERT_EQ(reg(), S_OK);
    TRegistry r(KEY_READ);
    r.SetRootKey(HKEY_CLASSES_ROOT);
    const QString cls = QStringLiteral("\\CLSID\\") + CLSID_VTScriptControl.toString();
    ASSERT_TRUE(r.OpenKeyReadOnly(cls));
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
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\ScriptModule.ScriptControl\\CurVer")));
    EXPECT_EQ(r.ReadString(QString()), QStringLiteral("ScriptModule.ScriptControl.1"));
    r.CloseKey();
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(QStringLiteral("ScriptModule.ScriptControl"), &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_VTScriptControl);
    ASSERT_EQ(unreg(), S_OK);
    EXPECT_FALSE(r.OpenKeyReadOnly(QStringLiteral("\\ScriptModule.ScriptControl")));
}

} // namespace
