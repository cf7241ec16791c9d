// The exports of J1939AddIn.so: the four server exports, DllInstall, and
// the type library the add-in host reads its constants from.
#include "addins/j1939/server/J1939AddInClasses.h"

#include "common/vtcore/AddInExports.h"
#include "common/vtcore/ModuleInfo.h"
#include "typelibs/J1939AddIn6.h"

// One "key=value" pair per "\n"; the keys with [1031] hold the German texts. The bytes \xc3\xbc
// are a UTF-8 u umlaut. A hex escape runs on through every hex digit, so a letter from a to f
// directly after it would need a split literal.
VELTRIX_MODULE_INFO("DisplayName=J1939 Add-in\nDisplayName[1031]=J1939-Add-in\n"
                    "Description=J1939 nodes for the connections: address claiming, transport protocol, "
                    "messages, NAMEs and receive filters\n"
                    "Description[1031]=J1939-Knoten f\xc3\xbcr die Verbindungen: Adressvergabe, Transportprotokoll, "
                    "Botschaften, NAMEs und Empfangsfilter\n"
                    "ShortName=J1939\n");

namespace {

// Stateless adapter between the export macro and the functions of J1939AddInClasses.
struct TJ1939AddInExports
{
    static void RegisterClasses(TComServer &server) { J1939AddInRegisterClasses(server); }
    static HRESULT Register(TComServer &, const QString &modulePath)
    {
        // Must name the same root as Unregister below, whereas Install leaves the choice to its
        // command line.
        return J1939AddInRegister(modulePath, TJ1939RegistryRoot::ClassesRoot);
    }
    static HRESULT Unregister(TComServer &, const QString &modulePath)
    {
        return J1939AddInUnregister(modulePath, TJ1939RegistryRoot::ClassesRoot);
    }
    static HRESULT Install(TComServer &, bool install, const QString &commandLine, const QString &modulePath)
    {
        return J1939AddInInstall(install, commandLine, modulePath);
    }
    static const TypeLib &TypeLibrary() { return J1939AddIn6TypeLib(); }
};

} // namespace

VELTRIX_ADDIN_EXPORTS(TJ1939AddInExports)
