#include "veltrix/macros/VBSScriptModule.h"

#include "platform/com/ClassFactory.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "typelibs/ScriptModule/ScriptControl.h"

#include <QFileInfo>
#include <QLibrary>

QString TVBSScriptModule::RegisteredModule()
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKeyReadOnly(QStringLiteral("\\CLSID\\") + CLSID_VTScriptControl.toString() +
                             QStringLiteral("\\InprocServer32")))
        return QString();
    return reg.ReadString(QString());
}

bool TVBSScriptModule::EnsureRegistered(const QString &modulePath)
{
    const QString registered = RegisteredModule();
    if (!registered.isEmpty() && QFileInfo::exists(registered))
        return true;
    if (modulePath.isEmpty())
        return false;
    // The module stays loaded: creating the control loads it anyway.
    QLibrary module(modulePath);
    if (!module.load())
        return false;
    const auto registerServer = reinterpret_cast<DllRegisterServerFunc>(module.resolve("DllRegisterServer"));
    if (!registerServer)
        return false;
    // Its classes, interfaces and type library: one write of the registry file.
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    if (!SUCCEEDED(registerServer()))
        return false;
    try {
        batch.Commit();
    } catch (const ERegistryException &) {
        return false;   // not in the file: the next start registers again
    }
    return true;
}
