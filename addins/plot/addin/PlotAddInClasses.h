#pragma once
// The two classes the plotter add-in serves and the module's registration
// below the suite's classes root: the classes, the type library, and the
// "Control" key that tells the host a Plotter is a window's content.

#include "platform/com/ClassFactory.h"

void PlotAddInRegisterClasses(TComServer &server);
HRESULT PlotAddInRegister(TComServer &server, const QString &modulePath);
HRESULT PlotAddInUnregister(TComServer &server);
