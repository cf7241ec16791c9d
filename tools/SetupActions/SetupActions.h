#pragma once

#include "tools/SetupActions/ISetupSession.h"

#include <QString>

// The installation package's custom actions. Each takes the running
// installation and answers 0 for success or 1 for a failure it has already
// told the installer about. Parameters come from "CustomActionData".
namespace SetupActions {

// Hidden and system attributes do not exist on the file systems here, and a
// leading dot would rename the installed file: nothing is changed.
int ChangeFileAttributes(ISetupSession &session);
// Data "<Windows version>*<language>": makes sure the .NET runtime 2 family
// is present, enabling it with the feature tool when it is missing.
int InstallFramework2(ISetupSession &session);
// Data "<key path>\<value>" deletes the value and its "_Text" companion;
// "<key path>\" deletes the key when it has no sub-keys of its own. Keys are
// never made; what is there but cannot be changed goes to the installer's
// log (kSetupMessageInfo), and the result is still 0.
int ClearInstallDriverRegistryValues(ISetupSession &session);
// Data "<key path>\": sets "REBOOT" to "Force" when the key holds a DWORD 3.
// The key is only read.
int CheckAndSetRebootStatus(ISetupSession &session);
int UninstallPreviousVersion(ISetupSession &session);
int CheckPreviousVersion(ISetupSession &session);

using TAction = int (*)(ISetupSession &);

// The action of an export name (exact case), or nullptr.
TAction FindAction(const QString &name);
// The export names, in the order the package lists them.
QStringList ActionNames();

// The program InstallFramework2 starts and its argument.
inline constexpr const char *kFeatureTool = "fondue.exe";
inline constexpr const char *kFeatureToolArgument = "/enable-feature:NetFx3";

} // namespace SetupActions
