// The exports of DbcAddIn.so: the four server exports, DllInstall, the type
// library the add-in host reads, and the one hook through which tests (and
// hosts without a screen) answer the add-in's message boxes.
#include "addins/dbc/server/CANdbTranslate.h"
#include "addins/dbc/server/DbcAddInClasses.h"
#include "addins/dbc/ui/CANdbDialog.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "addins/dbc/server/SymbolsSource.h"

#include "common/vtcore/ModuleInfo.h"
#include "typelibs/DbcAddIn6.h"

#include <dlfcn.h>

VELTRIX_MODULE_INFO("DisplayName=CANdb Import-Export Add-in\nDisplayName[1031]=CANdb-Import-Export-Add-in\n"
                    "Description=DBC files as documents: tick the messages the project uses and apply them "
                    "to the connections\n"
                    "Description[1031]=DBC-Dateien als Dokumente: die Botschaften des Projekts ausw\xc3\xa4hlen "
                    "und den Verbindungen zuweisen\n"
                    "ShortName=CANdb\n");

namespace {

TComServer &server()
{
    static TComServer *s = [] {
        auto *created = new TComServer;
        DbcAddInRegisterClasses(*created);
        TCANdbTranslate::SetDialogRunner([](dbc::TDBCFile &file, TCANdbDialogKind kind, int32_t owner) {
            return RunCANdbDialog(file, kind == TCANdbDialogKind::Import, owner);
        });
        return created;
    }();
    return *s;
}

QString modulePath()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void *>(&modulePath), &info) || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

#define DBC_EXPORT extern "C" __attribute__((visibility("default")))

DBC_EXPORT HRESULT DllGetClassObject(const CLSID &clsid, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    return server().getClassObject(clsid, iid, object);
}

DBC_EXPORT HRESULT DllCanUnloadNow() { return server().canUnloadNow(); }

DBC_EXPORT HRESULT DllRegisterServer()
{
    const QString path = modulePath();
    return path.isEmpty() ? SELFREG_E_CLASS : DbcAddInRegister(server(), path);
}

DBC_EXPORT HRESULT DllUnregisterServer() { return DbcAddInUnregister(server()); }

// The suite has one classes root; "user" and machine installs both write it.
DBC_EXPORT HRESULT DllInstall(bool install, const char16_t *)
{
    if (!install)
        return DllUnregisterServer();
    const HRESULT hr = DllRegisterServer();
    if (FAILED(hr))
        DllUnregisterServer();
    return hr;
}

DBC_EXPORT const TypeLib *VeltrixAddInTypeLib() { return &DbcAddIn6TypeLib(); }

// The test hook: a presenter for the message boxes and the symbols library's path.
DBC_EXPORT void DbcAddInSetTestHooks(const dbcaddin::TMessagePresenter *presenter, const char16_t *symbolsLibrary)
{
    dbcaddin::SetMessagePresenter(presenter ? *presenter : dbcaddin::TMessagePresenter());
    dbcaddin::SetSymbolsLibraryPath(symbolsLibrary ? QString::fromUtf16(symbolsLibrary) : QString());
}
