// The texts of the add-in host and the callback libraries (English built
// in, German in the resource ":/ZENTLOCALIZATION/AddInHost").
#pragma once

#include "common/ZentResourceStrings.h"

// Declares the English texts of the add-in host and the callback libraries, each under a name that
// code passes to ZentGetResourceString, or to ZentFormat for the names ending in Fmt. The Fmt
// texts carry %s or %d placeholders, whose number and kind have to match the arguments at the
// call. AddInTexts.cpp adds the same names to the string table, so a new text needs an entry in
// both places.
ZENT_RESOURCESTRING(AddIns_ErrorSetAddInInfoFmt, "The add-in %s did not call SetAddInInfo while it connected, so it was disconnected.");
ZENT_RESOURCESTRING(AddIns_ErrorConnectingAddIn, "The add-in could not be connected.");
ZENT_RESOURCESTRING(AddIns_ErrorNETAddIn, "This is a .NET add-in. .NET add-ins cannot be run on this system, so it stays switched off.");
// UpdateAddIns shows this below the file name and then deletes the entry, so the second sentence
// describes what that code does next.
ZENT_RESOURCESTRING(AddIns_ErrorAddInMissing, "The add-in file was not found. The add-in is removed from the list.");
ZENT_RESOURCESTRING(AddIns_ErrorAddInAlreadyRegistered, "This add-in is registered already.");
ZENT_RESOURCESTRING(AddIns_ErrorDllRegisterServer, "The add-in could not be registered.");
ZENT_RESOURCESTRING(AddIns_ErrorRegisterAssembly, "The .NET add-in could not be registered.");
// Shown when InitializeByFileName fails for a new module, whose list entry is then taken back.
ZENT_RESOURCESTRING(AddIns_ErrorInitializingAddIn, "The add-in could not be initialized: its module carries no display name or description.");
ZENT_RESOURCESTRING(AddIns_ErrorUnregisteringAddIn, "The add-in could not be unregistered.");
// The one %s takes the complete list: InitializeAddIns joins entries of the form "Name (file)"
// with line breaks and shows a single box.
ZENT_RESOURCESTRING(AddIns_ErrorCrashedFmt, "The program ended while these add-ins were connecting at the last start, so they stay switched off:\n\n%s\n\nSwitch an add-in on again in the add-in manager to try it once more.");
ZENT_RESOURCESTRING(AddIns_CrashedReason, "The program ended while this add-in was connecting.");
// %d is in seconds: RunRegistrar divides its millisecond limit by 1000.
ZENT_RESOURCESTRING(AddIns_RegistrarTimedOutFmt, "The registrar did not finish within %d seconds and was ended.");
// Used for positive exit codes; zero is success, and a negative one gets a text about the signal
// instead.
ZENT_RESOURCESTRING(AddIns_RegistrarExitCodeFmt, "The registrar ended with the exit code %d.");
// %s is the module's display name or, without one, its file name.
ZENT_RESOURCESTRING(AddIns_RegisteringAddInFmt, "Registering add-in %s...");
ZENT_RESOURCESTRING(DlgInitAddIns_MessageLabel, "Checking for new Add-ins. Please wait...");
ZENT_RESOURCESTRING(CallbackLibrary_ErrorInFunctionFmt, "Callback library: error in function %s (%s): %s");
ZENT_RESOURCESTRING(CallbackLibrary_ErrorLoadingFmt, "Callback library %s cannot be loaded: %s");
ZENT_RESOURCESTRING(CallbackLibraryWindow_DllInformation, "Library Information:");
ZENT_RESOURCESTRING(CallbackLibraryWindow_Enabled, "Enable Callback Functions");
ZENT_RESOURCESTRING(CallbackLibraryWindow_TabGeneral, "General");
ZENT_RESOURCESTRING(CallbackLibraryWindow_TabTransmit, "Transmit");
ZENT_RESOURCESTRING(CallbackLibraryWindow_TabReceive, "Receive");
ZENT_RESOURCESTRING(CallbackLibraryWindow_Event, "Event");
ZENT_RESOURCESTRING(CallbackLibraryWindow_DllFunction, "Library Function");
ZENT_RESOURCESTRING(CallbackLibraryWindow_FunctionPrototype, "C++ function prototype for exported library functions:");
ZENT_RESOURCESTRING(CallbackLibraryWindow_Version, "Version");
ZENT_RESOURCESTRING(CallbackLibraryWindow_Description, "Description");
ZENT_RESOURCESTRING(CallbackLibraryWindow_Company, "Company");
ZENT_RESOURCESTRING(CallbackLibraryWindow_Copyright, "Copyright");
ZENT_RESOURCESTRING(CallbackLibraryWindow_FileDate, "File Date");
ZENT_RESOURCESTRING(CallbackLibraryWindow_FileSize, "File Size");
ZENT_RESOURCESTRING(CallbackLibraryWindow_Exports, "Exports");
ZENT_RESOURCESTRING(Veltrix_NotAvailableAbbrev, "n/a");

namespace AddInTexts {
// Applies the German texts (language 7) or the English ones.
void ApplyLanguage(int language);
} // namespace AddInTexts
