/*
 * Puts the texts of the add-in host into the shared string table and switches their language. The
 * registration object takes addAddInTextsStrings during static initialization; ApplyLanguage later
 * works through one localizer made for the "AddInHost" resource. A text declared in AddInTexts.h
 * needs its Add line here as well.
 */
#include "veltrix/app/AddInTexts.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"

namespace {

// The list follows the order of the declarations in AddInTexts.h, which makes a forgotten text
// easy to spot.
void addAddInTextsStrings(TzentResourceStrings &s)
{
    s.Add(AddIns_ErrorSetAddInInfoFmt);
    s.Add(AddIns_ErrorConnectingAddIn);
    s.Add(AddIns_ErrorNETAddIn);
    s.Add(AddIns_ErrorAddInMissing);
    s.Add(AddIns_ErrorAddInAlreadyRegistered);
    s.Add(AddIns_ErrorDllRegisterServer);
    s.Add(AddIns_ErrorRegisterAssembly);
    s.Add(AddIns_ErrorInitializingAddIn);
    s.Add(AddIns_ErrorUnregisteringAddIn);
    s.Add(AddIns_ErrorCrashedFmt);
    s.Add(AddIns_CrashedReason);
    s.Add(AddIns_RegistrarTimedOutFmt);
    s.Add(AddIns_RegistrarExitCodeFmt);
    s.Add(AddIns_RegisteringAddInFmt);
    s.Add(DlgInitAddIns_MessageLabel);
    s.Add(CallbackLibrary_ErrorInFunctionFmt);
    s.Add(CallbackLibrary_ErrorLoadingFmt);
    s.Add(CallbackLibraryWindow_DllInformation);
    s.Add(CallbackLibraryWindow_Enabled);
    s.Add(CallbackLibraryWindow_TabGeneral);
    s.Add(CallbackLibraryWindow_TabTransmit);
    s.Add(CallbackLibraryWindow_TabReceive);
    s.Add(CallbackLibraryWindow_Event);
    s.Add(CallbackLibraryWindow_DllFunction);
    s.Add(CallbackLibraryWindow_FunctionPrototype);
    s.Add(CallbackLibraryWindow_Version);
    s.Add(CallbackLibraryWindow_Description);
    s.Add(CallbackLibraryWindow_Company);
    s.Add(CallbackLibraryWindow_Copyright);
    s.Add(CallbackLibraryWindow_FileDate);
    s.Add(CallbackLibraryWindow_FileSize);
    s.Add(CallbackLibraryWindow_Exports);
    s.Add(Veltrix_NotAvailableAbbrev);
}
// Exists for what its constructor does; no other code here refers to it by name.
const TzentResourceStringsRegistration addInTextsRegistration(addAddInTextsStrings);

TzentLocalizer &localizer()
{
    // Never destroyed: its destructor resets texts in the shared table,
    // which static destruction may already have freed.
    static TzentLocalizer *instance = new TzentLocalizer(QStringLiteral("AddInHost"));
    return *instance;
}

} // namespace

// The first call makes the localizer and later calls reuse it.
void AddInTexts::ApplyLanguage(int language) { ZentApplyLanguage(localizer(), language); }
