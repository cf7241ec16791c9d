// A stand-in for the DBC add-in's translate object, registered in the test registry in place
// of the real add-in. What ImportDBEx answers is steered by FAKE_DBC_IMPORT: "cancel" (no
// symbols, as when the user closes the dialog), "raise" (the add-in fails with an error), else
// a symbols object with one symbol "FromDbc". The flags seen land in FAKE_DBC_FLAGS.
#include "common/automation/ComObjEx.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/OleException.h"
#include "platform/com/ServerExports.h"
#include "typelibs/DbcAddIn6.h"

#include <cstdlib>
#include <string>

class TFakeTranslate final : public TAutoObjectEx<ICANdbTranslate>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "ICANdbTranslate")
public:
    TFakeTranslate() : TAutoObjectEx(&DbcAddIn6TypeLib(), IID_ICANdbTranslate) {}
    bool IsWorking() override { return false; }
    Q_INVOKABLE ComPtr<IDispatch> ImportDB(int32_t handle) override { return ImportDBEx(handle, 0); }
    Q_INVOKABLE bool ExportDB(IDispatch *, int32_t) override { return true; }
    Q_INVOKABLE ComPtr<IDispatch> ImportDBEx(int32_t, int32_t lFlags) override
    {
        setenv("FAKE_DBC_FLAGS", std::to_string(lFlags).c_str(), 1);
        const char *mode = std::getenv("FAKE_DBC_IMPORT");
        const std::string m = mode ? mode : "";
        if (m == "cancel")
            return nullptr;
        if (m == "raise")
            throw EOleSysError(E_FAIL, QStringLiteral("The DBC window could not be created."));
        ComPtr<ISymbols> symbols;
        CoCreateInstance(CLSID_Symbols, nullptr, CLSCTX_INPROC_SERVER, IID_ISymbols, symbols.putVoid());
        if (!symbols)
            return nullptr;
        ComPtr<ISymbol> s = symbols->AddSymbol();
        s->SetName(QStringLiteral("FromDbc"));
        s->SetID(0x321);
        return ComPtr<IDispatch>(symbols);
    }
    Q_INVOKABLE bool ExportDBEx(IDispatch *, int32_t, int32_t) override { return true; }
};

static void registerClasses(TComServer &server)
{
    server.addClass({CLSID_CANdbTranslate, QStringLiteral("FakeDbc.CANdbTranslate"), QStringLiteral("fake"),
                     automationCreator<TFakeTranslate>(QStringLiteral("FakeDbc.CANdbTranslate"), IID_ICANdbTranslate)});
}
VELTRIX_COM_SERVER_EXPORTS(registerClasses)

#include "FakeDbcAddIn.moc"
