#include "addins/dbc/server/DbcAddInClasses.h"

#include "addins/dbc/server/CANdbFile.h"
#include "addins/dbc/server/CANdbImport.h"
#include "addins/dbc/server/CANdbTranslate.h"
#include "addins/dbc/server/VTAddIn.h"
#include "platform/registry/Registry.h"

namespace {

struct TClassRow {
    CLSID clsid;
    const char *progId;
    const char *description;
    TComServer::Creator (*creator)(const QString &progId);
};

template <class T, const IID &Iid> TComServer::Creator creator(const QString &progId)
{
    return automationCreator<T>(progId, Iid);
}

const TClassRow kClasses[] = {
    {CLSID_CANdbTranslate, "DbcAddIn6.CANdbTranslate", "CANdbTranslate Object", &creator<TCANdbTranslate, IID_ICANdbTranslate>},
    {CLSID_CANdbImport, "DbcAddIn6.CANdbImport", "Veltrix 6 CANdb-Import Control", &creator<TCANdbImport, IID_ICANdbImport>},
    {CLSID_CANdbFile, "DbcAddIn6.CANdbFile", "Veltrix 6 CANdb-File Import Object", &creator<TCANdbFile, IID_ICANdbFile>},
    {CLSID_DbcVTAddIn, "DbcAddIn6.VTAddIn", "Veltrix CANdb-Import Add-in", &creator<TVTAddIn, IID_IVTExtensibility>},
};

} // namespace

void DbcAddInRegisterClasses(TComServer &server)
{
    for (const TClassRow &c : kClasses) {
        const QString progId = QString::fromLatin1(c.progId);
        TComServer::ClassEntry entry {c.clsid, progId + QStringLiteral(".1"), QString::fromLatin1(c.description),
                                      c.creator(progId + QStringLiteral(".1"))};
        entry.versionIndependentProgId = progId;
        server.addClass(entry);
    }
    server.setTypeLib(&DbcAddIn6TypeLib());
}

HRESULT DbcAddInRegister(TComServer &server, const QString &modulePath)
{
    const HRESULT hr = server.registerServer(modulePath);
    if (FAILED(hr))
        return hr;
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKey(QStringLiteral("\\CLSID\\") + CLSID_CANdbImport.toString() + QStringLiteral("\\Control"), true))
        return SELFREG_E_CLASS;
    reg.CloseKey();
    return S_OK;
}

HRESULT DbcAddInUnregister(TComServer &server) { return server.unregisterServer(); }
