// The loaders of the servers that the program creates objects of by file
// name from its own folder, without registration: the outside symbols
// library MivoSym, the CAN access server Mivo4, and the J1939 add-in. (The
// project system is linked into the program: its projects come from the
// same class factory that its module serves, with the server's dialogs.)
#pragma once

#include "platform/com/COMObjectLoader.h"
#include "platform/com/Dispatch.h"

#include <functional>
#include <optional>

namespace ServerLoaders {

TCOMObjectLoader &MivoSym();
TCOMObjectLoader &Mivo4();

// Where the add-in list finds the J1939 add-in: its registered full path,
// or nothing when the list does not hold it. The add-in list sets this once
// it exists.
using TJ1939AddInFinder = std::function<std::optional<QString>()>;
void SetJ1939AddInFinder(TJ1939AddInFinder finder);

// The J1939 add-in's loader, made on the first call: without the add-in list
// from "AddIns/J1939AddIn.so" below the program folder, else from the path
// the list gives. Null (and no loader kept) when the list does not hold the
// add-in.
TCOMObjectLoader *J1939AddIn();

// Forgets the J1939 add-in's loader (the add-in list changed).
void ResetJ1939AddIn();

// A new project object of the project system (class Project, IVTProject)
// through the server's class factory, with its dialogs and its message
// boxes switched on. The project system is part of this program: it needs
// no loader.
ComPtr<IDispatch> CreateProject();

} // namespace ServerLoaders
