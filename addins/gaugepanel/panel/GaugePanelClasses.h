#pragma once
// The two classes the panel add-in serves and the module's registration
// below the suite's classes root: the classes, the type library, and the
// "Control" key that tells the host an InstrumentsPanel is a window's content.

#include "platform/com/ClassFactory.h"

void GaugePanelRegisterClasses(TComServer &server);
HRESULT GaugePanelRegister(TComServer &server, const QString &modulePath);
HRESULT GaugePanelUnregister(TComServer &server);
