#pragma once
// The four classes the DBC add-in serves and the module's registration
// below the suite's classes root: the classes, the type library, and the
// "Control" key that tells the host CANdbImport is a window's content.

#include "platform/com/ClassFactory.h"

void DbcAddInRegisterClasses(TComServer &server);
HRESULT DbcAddInRegister(TComServer &server, const QString &modulePath);
HRESULT DbcAddInUnregister(TComServer &server);
