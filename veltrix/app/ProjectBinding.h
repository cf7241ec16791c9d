// How the program binds the projects of the project system: each project
// comes from the server's class factory with its dialogs and its message
// boxes on, and learns its host through its private interface IProject, as
// any host of the server does. The model object behind it (TProject) is
// what the managers of the program work on.
#pragma once

#include "platform/com/ComPtr.h"

class TProject;
struct IVTApplication;

namespace ProjectBinding {

// A new project (message boxes on); `project` receives its model object.
// Throws EOleSysError when the project system cannot make one.
ComPtr<IUnknown> NewProject(TProject *&project);

// Makes `app` the project's host (IProject.SetApplication): the project's
// Application and Parent, its properties, Select and CreatePackage reach
// the host through it. A project that already has a host keeps it.
void SetHost(IUnknown *project, IVTApplication *app);

// The project's package wizard (IProject.CreatePackage), which the project
// shows over its host's main window.
void CreatePackage(IUnknown *project);

} // namespace ProjectBinding
