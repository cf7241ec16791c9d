// The registrar's work: "AddInRegistrar file type command". Type 0 is a
// native server module, whose DllRegisterServer or DllUnregisterServer
// export it calls; types 1 and 2 are .NET assemblies, which cannot exist on
// this platform (there is no runtime to register them with), so they fail.
#pragma once

#include <QString>
#include <QStringList>

namespace AddInRegistrar {

enum TExitCode : int { ecDone = 0, ecFailed = 1, ecFileMissing = 2, ecTooFewArguments = 13 };

// The arguments after the program name.
int Run(const QStringList &arguments);

// Loads the module, calls the export, unloads it; true when the module
// loaded, has the export and the export returned a success code.
bool RegisterServer(const QString &fileName);
bool UnregisterServer(const QString &fileName);

} // namespace AddInRegistrar
