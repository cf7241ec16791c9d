#pragma once

#include "common/ZentResourceStrings.h"

class TzentLocalizer;
struct IVTApplication;

// The texts of the extended dialogs (macros, external tools, keyboard map,
// add-ins, proxy login). English is built in; German is in the package's
// localization resource "ExtDialogs". The OK, Cancel and Help texts are the
// common ones of the standard dialogs.
#define EXTDIALOGS_TEXTS(X)                                                                                     \
    X(DlgProxy_Caption, "Proxy Authentication")                                                                 \
    X(DlgProxy_Message, "Your access to Internet is protected by a proxy with authentication. Please specify "  \
                        "your user name and password. ")                                                       \
    X(DlgProxy_UserName, "User Name:")                                                                          \
    X(DlgProxy_Password, "Password:")                                                                           \
    X(DlgKeyboardMap_Caption, "Keyboard Map")                                                                   \
    X(DlgKeyboardMap_CopyButton, "Copy")                                                                        \
    X(DlgKeyboardMap_CopyButtonHint, "Copy the selected rows to the clipboard")                                \
    X(DlgKeyboardMap_HelpButton, "Help")                                                                        \
    X(DlgKeyboardMap_HelpButtonHint, "Show the help")                                                           \
    X(DlgKeyboardMap_FilterHint, "Filter")                                                                      \
    X(DlgKeyboardMap_Command, "Command")                                                                        \
    X(DlgKeyboardMap_Alias, "Alias")                                                                            \
    X(DlgKeyboardMap_Key, "Key")                                                                                \
    X(DlgKeyboardMap_Description, "Description")                                                                \
    X(DlgKeyboardMap_AllCommands, "All Commands")                                                               \
    X(DlgKeyboardMap_BoundCommands, "Bound Commands")                                                           \
    X(DlgKeyboardMap_Empty, "No commands")                                                                      \
    X(DlgTools_Caption, "External Tools")                                                                       \
    X(DlgTools_MenuContents, "&Menu contents:")                                                                 \
    X(DlgTools_AddButton, "Add")                                                                                \
    X(DlgTools_DeleteButton, "Delete")                                                                          \
    X(DlgTools_MoveUpButton, "Move Up")                                                                         \
    X(DlgTools_MoveDownButton, "Move Down")                                                                     \
    X(DlgTools_Title, "Title:")                                                                                 \
    X(DlgTools_Command, "Command:")                                                                             \
    X(DlgTools_Arguments, "Arguments:")                                                                         \
    X(DlgTools_InitialDir, "Initial directory:")                                                                \
    X(DlgTools_AskArgument, "Prompt for arguments")                                                             \
    X(DlgTools_MultipleInstances, "Allow multiple instances")                                                   \
    X(DlgTools_BrowseToolsTitle, "Select Program")                                                              \
    X(DlgTools_BrowseToolsFilter, "Programs|*|All files (*.*)|*.*")                                             \
    X(DlgTools_TitleRequired, "Please enter a title for the tool.")                                             \
    X(DlgTools_InvalidCommandFmt, "The program \"%s\" of the tool \"%s\" does not exist.\r\n\r\nDo you want to " \
                                  "correct the command?")                                                       \
    X(DlgTools_InvalidDirFmt, "The initial directory \"%s\" of the tool \"%s\" does not exist.\r\n\r\nDo you "  \
                              "want to correct it?")                                                            \
    X(DlgTools_MenuArgsFilePath, "File Path")                                                                   \
    X(DlgTools_MenuArgsFileDir, "File Directory")                                                               \
    X(DlgTools_MenuArgsFileName, "File Name")                                                                   \
    X(DlgTools_MenuArgsFileExt, "File Extension")                                                               \
    X(DlgTools_MenuArgsCurrentDir, "Current Directory")                                                         \
    X(DlgTools_MenuArgsCurDevice, "Current Device")                                                             \
    X(DlgTools_MenuArgsPrjFile, "Project File")                                                                 \
    X(DlgTools_MenuArgsPrjDir, "Project Directory")                                                             \
    X(DlgTools_MenuArgsPrjPath, "Project Path")                                                                 \
    X(DlgTools_MenuArgsDefaultDirs, "Default Directories")                                                      \
    X(DlgTools_MenuArgsDesktop, "Desktop")                                                                      \
    X(DlgTools_MenuArgsMyDocuments, "My Documents")                                                             \
    X(DlgTools_MenuArgsCommonDocuments, "Common Documents")                                                     \
    X(DlgTools_MenuArgsProjects, "Projects")                                                                    \
    X(DlgTools_MenuArgsLibrary, "Library")                                                                      \
    X(DlgTools_MenuArgsSymbolsFiles, "Symbol Files")                                                            \
    X(DlgTools_MenuArgsMacros, "Macros")                                                                        \
    X(DlgTools_MenuArgsVBSMacros, "VBS Macros")                                                                 \
    X(DlgTools_MenuArgsTransmitLists, "Transmit Lists")                                                         \
    X(DlgTools_MenuArgsTraceFiles, "Trace Files")                                                               \
    X(DlgArgs_Caption, "Tool Arguments")                                                                        \
    X(DlgArgs_Arguments, "Arguments:")                                                                          \
    X(DlgArgs_TranslateMacros, "Replace the variables by their values")                                         \
    X(DlgAddInManager_Caption, "Add-in Manager")                                                                \
    X(DlgAddInManager_AvailableAddIns, "Available Add-ins")                                                     \
    X(DlgAddInManager_Version, "Version")                                                                       \
    X(DlgAddInManager_Status, "Status")                                                                         \
    X(DlgAddInManager_AddButton, "Add")                                                                         \
    X(DlgAddInManager_RemoveButton, "Remove")                                                                   \
    X(DlgAddInManager_AddButtonHint, "Register an add-in module")                                               \
    X(DlgAddInManager_RemoveButtonHint, "Remove the selected add-in")                                           \
    X(DlgAddInManager_Description, "Description:")                                                              \
    X(DlgAddInManager_Location, "Location")                                                                     \
    X(DlgAddInManager_ApplyButton, "Apply")                                                                     \
    X(DlgAddInManager_AddInLoaded, "Loaded")                                                                    \
    X(DlgAddInManager_AddInNotLoaded, "Not loaded")                                                             \
    X(DlgAddInManager_NotHostable, "Assemblies cannot be loaded as add-ins on this system: no runtime hosts "   \
                                   "them here.")                                                                \
    X(DlgAddInManager_BrowseAddInsTitle, "Add Add-in")                                                          \
    X(DlgAddInManager_BrowseAddInsFilter, "Add-in modules (*.so)|*.so|All files (*.*)|*.*")                    \
    X(DlgAddInManager_ErrorAddInAlreadyRegistered, "This add-in is registered already.")                        \
    X(DlgNewMacro_AddMacro, "Add Macro")                                                                        \
    X(DlgNewMacro_NewMacroFile, "New Macro File")                                                               \
    X(DlgNewMacro_Name, "Name:")                                                                                \
    X(DlgNewMacro_Description, "Description:")                                                                  \
    X(DlgNewMacro_NoDescription, "No description")                                                            \
    X(DlgMacro_Caption, "Macro")                                                                                \
    X(DlgMacro_MacroName, "Macro Name:")                                                                        \
    X(DlgMacro_MacroFile, "Macro &File:")                                                                       \
    X(DlgMacro_Description, "Description:")                                                                     \
    X(DlgMacro_RunButton, "Run")                                                                                \
    X(DlgMacro_EditButton, "Edit")                                                                              \
    X(DlgMacro_NewFileButton, "New File")                                                                       \
    X(DlgMacro_CloseButton, "Close")                                                                            \
    X(DlgMacro_SelectMacro, "Please select a macro.")                                                           \
    X(DlgMacro_CannotRunFmt, "The macro \"%s\" of the file \"%s\" cannot be started: the file no longer has "  \
                             "it, is disabled or runs already.")                                              \
    X(DlgVBSMacros_Caption, "VBS Macro Manager")                                                                \
    X(DlgVBSMacros_MacroFiles, "&Macro files:")                                                                 \
    X(DlgVBSMacros_Description, "Description:")                                                                 \
    X(DlgVBSMacros_Location, "Location")                                                                        \
    X(DlgVBSMacros_AddButton, "Add")                                                                            \
    X(DlgVBSMacros_RemoveButton, "Remove")                                                                      \
    X(DlgVBSMacros_CloseButton, "Close")                                                                        \
    X(DlgVBSMacros_BrowseMacrosTitle, "Add VBS Macro File")                                                     \
    X(DlgVBSMacros_BrowseMacrosFilter, "VBS macro files (*.vtm)|*.vtm|All files (*.*)|*.*")                    \
    X(DlgVBSMacros_ErrorMacroAlreadyLoaded, "This macro file is loaded already.")                               \
    X(DlgVBSMacros_ConfirmRemoveMacro, "Do you want to remove this macro file from the list? The file itself "  \
                                       "stays on disk.")

#define EXTDIALOGS_DECLARE_TEXT(Id, Text) ZENT_RESOURCESTRING(Id, Text);
EXTDIALOGS_TEXTS(EXTDIALOGS_DECLARE_TEXT)
#undef EXTDIALOGS_DECLARE_TEXT

namespace ExtDialogsTexts {

inline constexpr const char *ModuleName = "ExtDialogs";

// Registers the texts (once) and gives the package's localizer.
void Register();
TzentLocalizer &Localizer();
// The package's forms speak the host's language whichever way they are
// opened: each export switches the texts to it before it makes its form.
void FollowHost(IVTApplication *app);

} // namespace ExtDialogsTexts
