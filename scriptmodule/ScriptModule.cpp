// The four exports of ScriptModule.so: the script control class.
#include "CScriptControl.h"

#include "platform/com/ServerExports.h"

namespace {

// One entry covers both ways of creation: the plain creator for an object of its own, and
// createAggregated for one inside an outer object. The type library is the one the control hands
// to its base class.
void registerClasses(TComServer &server)
{
    const QString progId = QString::fromLatin1(kScriptControlProgId);
    TComServer::ClassEntry entry{CLSID_VTScriptControl, progId, QStringLiteral("ScriptControl Class"),
                                 automationCreator<CScriptControl>(progId, IID_IVTScriptControl)};
    entry.versionIndependentProgId = QString::fromLatin1(kScriptControlVersionIndependentProgId);
    entry.createAggregated = aggregatedAutomationCreator<CScriptControl>(progId, IID_IVTScriptControl);
    server.addClass(entry);
    server.setTypeLib(&ScriptModuleTypeLib());
}

} // namespace

VELTRIX_COM_SERVER_EXPORTS(registerClasses)
