// The class Project as the project server serves it: a project with the
// server's own dialogs (save dialog, message boxes, package wizard) when the
// process runs a widget application. The server module's class factory and
// a host that links the server in make their projects through this one
// entry, so both get the same object.
#pragma once

#include "platform/com/ClassFactory.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"

namespace ProjectClass {

// Adds the class Project (ProgID "VT6ProjectSystem.Project") to a server.
void Register(TComServer &server);

// A new project through the class factory of the linked-in server (the same
// factory DllGetClassObject hands out). Throws EOleSysError when the factory
// fails.
ComPtr<IVTProject> CreateLinked();

} // namespace ProjectClass
