// The registrar's work: "AddInRegistrar file type command". Type 0 is a
// native server module, whose DllRegisterServer or DllUnregisterServer
// export it calls; types 1 and 2 are .NET assemblies, which cannot exist on
// this platform (there is no runtime to register them with), so they fail.
#pragma once

#include <QString>
#include <QStringList>

namespace AddInRegistrar {

enum TExitCode : int { ecDone = 0, ecFailed = 1, ecFileMissing = 2, ecTooFewArguments = 13 };

// The arguments after the program name. A failure leaves what went wrong in
// `message` (the exit code is all the main program reads).
int Run(const QStringList &arguments, QString *message = nullptr);

// Loads the module and calls the export; true when the module loaded, has
// the export and the export returned a success code, else why not in
// `message`.
bool RegisterServer(const QString &fileName, QString *message = nullptr);
bool UnregisterServer(const QString &fileName, QString *message = nullptr);

} // namespace AddInRegistrar
