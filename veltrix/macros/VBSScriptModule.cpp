#include "veltrix/macros/VBSScriptModule.h"

#include "platform/com/ClassFactory.h"
#include "platform/registry/Registry.h"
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
    return registerServer && SUCCEEDED(registerServer());
}
