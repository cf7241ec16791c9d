/*
 * Ties the add-in's class ids to the code that creates their objects. DbcAddInRegisterClasses
 * loads the table and the type library into a server; registering and unregistering then work on
 * the server they are given and add no classes themselves.
 */
#include "addins/dbc/server/DbcAddInClasses.h"

#include "addins/dbc/server/CANdbFile.h"
#include "addins/dbc/server/CANdbImport.h"
#include "addins/dbc/server/CANdbTranslate.h"
#include "addins/dbc/server/VTAddIn.h"
#include "common/automation/AddInClasses.h"

namespace {

using addinclasses::creator;
using addinclasses::TClassRow;

// A row holds class id, ProgID, description and creator; the creator's two arguments are the
// implementing class and its interface id, which must match the row's class id.
const TClassRow kClasses[] = {
    {CLSID_CANdbTranslate, "DbcAddIn6.CANdbTranslate", "CANdbTranslate Object", &creator<TCANdbTranslate, IID_ICANdbTranslate>},
    {CLSID_CANdbImport, "DbcAddIn6.CANdbImport", "Veltrix 6 CANdb-Import Control", &creator<TCANdbImport, IID_ICANdbImport>},
    {CLSID_CANdbFile, "DbcAddIn6.CANdbFile", "Veltrix 6 CANdb-File Import Object", &creator<TCANdbFile, IID_ICANdbFile>},
    {CLSID_DbcVTAddIn, "DbcAddIn6.VTAddIn", "Veltrix CANdb-Import Add-in", &creator<TVTAddIn, IID_IVTExtensibility>},
};

} // namespace

void DbcAddInRegisterClasses(TComServer &server)
{
    addinclasses::AddClasses(server, kClasses);
    server.setTypeLib(&DbcAddIn6TypeLib());
}

HRESULT DbcAddInRegister(TComServer &server, const QString &modulePath)
{
    return addinclasses::RegisterWithControl(server, modulePath, CLSID_CANdbImport);
}

HRESULT DbcAddInUnregister(TComServer &server) { return server.unregisterServer(); }
