// The exports of DbcAddIn.so: the four server exports, DllInstall, the type
// library the add-in host reads, and the one hook through which tests (and
// hosts without a screen) answer the add-in's message boxes.
#include "addins/dbc/server/CANdbTranslate.h"
#include "addins/dbc/server/DbcAddInClasses.h"
#include "addins/dbc/ui/CANdbDialog.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "addins/dbc/server/SymbolsSource.h"

#include "common/vtcore/AddInExports.h"
#include "common/vtcore/ModuleInfo.h"
#include "typelibs/DbcAddIn6.h"

VELTRIX_MODULE_INFO("DisplayName=CANdb Import-Export Add-in\nDisplayName[1031]=CANdb-Import-Export-Add-in\n"
                    "Description=DBC files as documents: tick the messages the project uses and apply them "
                    "to the connections\n"
                    "Description[1031]=DBC-Dateien als Dokumente: die Botschaften des Projekts ausw\xc3\xa4hlen "
                    "und den Verbindungen zuweisen\n"
                    "ShortName=CANdb\n");

namespace {

struct TDbcAddInExports
{
    static void RegisterClasses(TComServer &server)
    {
        DbcAddInRegisterClasses(server);
        TCANdbTranslate::SetDialogRunner([](dbc::TDBCFile &file, TCANdbDialogKind kind, int32_t owner) {
            return RunCANdbDialog(file, kind == TCANdbDialogKind::Import, owner);
        });
    }
    static HRESULT Register(TComServer &server, const QString &modulePath)
    {
        return DbcAddInRegister(server, modulePath);
    }
    static HRESULT Unregister(TComServer &server, const QString &) { return DbcAddInUnregister(server); }
    // The suite has one classes root; "user" and machine installs both write it.
    static HRESULT Install(TComServer &server, bool install, const QString &, const QString &modulePath)
    {
        if (!install)
            return DbcAddInUnregister(server);
        if (modulePath.isEmpty())
            return SELFREG_E_CLASS;
        const HRESULT hr = DbcAddInRegister(server, modulePath);
        if (FAILED(hr))
            DbcAddInUnregister(server);
        return hr;
    }
    static const TypeLib &TypeLibrary() { return DbcAddIn6TypeLib(); }
};

} // namespace

VELTRIX_ADDIN_EXPORTS(TDbcAddInExports)

// The test hook: a presenter for the message boxes and the symbols library's path.
VELTRIX_ADDIN_EXPORT void DbcAddInSetTestHooks(const dbcaddin::TMessagePresenter *presenter, const char16_t *symbolsLibrary)
{
    dbcaddin::SetMessagePresenter(presenter ? *presenter : dbcaddin::TMessagePresenter());
    dbcaddin::SetSymbolsLibraryPath(symbolsLibrary ? QString::fromUtf16(symbolsLibrary) : QString());
}
