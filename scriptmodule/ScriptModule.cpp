// The four exports of ScriptModule.so: the script control class.
#include "CScriptControl.h"

#include "platform/com/ServerExports.h"

namespace {

void registerClasses(TComServer &server)
{
    TComServer::ClassEntry entry{CLSID_VTScriptControl, QString::fromLatin1(kScriptControlProgId),
                                 QStringLiteral("ScriptControl Class"),
                                 automationCreator<CScriptControl>(QString::fromLatin1(kScriptControlProgId),
                                                                   IID_IVTScriptControl)};
    entry.versionIndependentProgId = QString::fromLatin1(kScriptControlVersionIndependentProgId);
    server.addClass(entry);
    server.setTypeLib(&ScriptModuleTypeLib());
}

} // namespace

VELTRIX_COM_SERVER_EXPORTS(registerClasses)
