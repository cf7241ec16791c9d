// The main program's own texts. Each is a resource string of the suite's
// localization service with its built-in English text; the German texts are
// set as overrides when the user interface language is German.
#pragma once

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(App_NotWindows7, "This program needs a newer operating system.");
ZENT_RESOURCESTRING(App_ErrorInstanceAlreadyRunning, "Veltrix is already running.");
ZENT_RESOURCESTRING(App_InstallationDamagedFmt, "Veltrix Installation|The installation is damaged and Veltrix cannot start.\r\n\r\n%s\r\n\r\nPlease install Veltrix again.");
ZENT_RESOURCESTRING(App_InstallationFileMissingFmt, "The file %s is missing.");
ZENT_RESOURCESTRING(App_DebugLogNotEnabled, "The debug log is not enabled.");
ZENT_RESOURCESTRING(App_NewProject, "New Project");
ZENT_RESOURCESTRING(App_ProjectFileNotFound, "Project file not found");
ZENT_RESOURCESTRING(App_RemoveRecentProjectFmt, "The project file %s does not exist.\r\n\r\nRemove it from the list of recent projects?");
ZENT_RESOURCESTRING(App_ProjectUpgraded, "The project was converted from an older version.");
ZENT_RESOURCESTRING(App_LoadingProject, "Loading project");
ZENT_RESOURCESTRING(App_ErrorCreatingDirectory, "Error creating directory");
ZENT_RESOURCESTRING(App_64Bit, "64-bit");
ZENT_RESOURCESTRING(App_32Bit, "32-bit");
ZENT_RESOURCESTRING(App_HelpFileName, "Veltrix_enu.html");
ZENT_RESOURCESTRING(App_HelpFileMissingFmt, "The help file '%s' was not found.");
ZENT_RESOURCESTRING(App_HelpTopicFileFmt, "Topics/%d_enu.html");
ZENT_RESOURCESTRING(App_MivoSymEditDisplayName, "Mivo Symbol Editor");
ZENT_RESOURCESTRING(App_MivoStatDisplayName, "Mivo Driver Status");
ZENT_RESOURCESTRING(App_MivoNetConfigDisplayName, "Mivo Nets Configuration");
ZENT_RESOURCESTRING(App_CommandLineErrorFmt, "Invalid command line: %s");
ZENT_RESOURCESTRING(App_CommandLineExWithoutCommand, "the switch \"-ex\" is not followed by a command");
ZENT_RESOURCESTRING(App_CommandLineUsage, "Usage: Veltrix [options] [file ...]\n\n"
    "Opens the files named (projects, symbol files, macros, transmit lists, traces) and shows the main window.\n\n"
    "Options:\n"
    "  -ex COMMAND, /ex COMMAND   run the command of that name (for example ApplicationExit) after the start\n"
    "  /automation                start for an automation client; the program ends when the client lets go\n"
    "  /regserver                 register the program's automation classes and type library, then end\n"
    "  /unregserver               remove that registration, then end\n"
    "  /debuglog                  write the debug log\n"
    "  --help, -h, /?             show this text and end\n"
    "  --version                  show the program's version and end\n");
ZENT_RESOURCESTRING(App_CommandLineVersionFmt, "Veltrix %s\n");
ZENT_RESOURCESTRING(App_SettingIgnoredFmt, "Setting \"%s\" in %s has a value of the wrong type or range and was ignored.");
ZENT_RESOURCESTRING(App_ProgramNotAvailableFmt, "The program %s is not part of this installation.");
ZENT_RESOURCESTRING(Splash_SubTitle, "The tool suite for CAN bus engineers");
ZENT_RESOURCESTRING(Splash_VersionFmt, "Version %s");
ZENT_RESOURCESTRING(Splash_Rights, "All rights reserved.");
ZENT_RESOURCESTRING(UserTool_HintFmt, "Starts user tool %s");
ZENT_RESOURCESTRING(UserTool_ErrorExecuteToolFmt, "The user tool %s could not be started: %s");
ZENT_RESOURCESTRING(UserTool_ArgumentsPrompt, "&Arguments:");
ZENT_RESOURCESTRING(UserTool_NewToolFmt, "Tool %d");
ZENT_RESOURCESTRING(App_NoDocumentTypeFmt, "No document type of this installation opens the file %s.");
ZENT_RESOURCESTRING(App_ProjectFileMissingFmt, "The project file %s does not exist.");
ZENT_RESOURCESTRING(App_SaveModifiedCaption, "Save changes?");
ZENT_RESOURCESTRING(App_SaveModifiedText, "The project or open documents have unsaved changes. Save them before closing?");
ZENT_RESOURCESTRING(App_SettingsNotSavedFmt, "The settings cannot be saved; changes last only until the program ends. %s");
ZENT_RESOURCESTRING(App_QuitRefused, "The program was not closed: there are unsaved changes.");
ZENT_RESOURCESTRING(App_SaveModifiedNobodyAsked, "There are unsaved changes and nobody can be asked whether to save them: closing was cancelled and nothing was saved or discarded.");
ZENT_RESOURCESTRING(App_FeatureNotAvailableFmt, "%s is not available in this installation.");
ZENT_RESOURCESTRING(Veltrix_ErrorCreatingApplicationObject, "The application object could not be created.");
ZENT_RESOURCESTRING(Veltrix_ErrorStartingApplicationServer, "The automation server could not be started.");
ZENT_RESOURCESTRING(Updater_UpdateAvailable, "Update available");
ZENT_RESOURCESTRING(Updater_VersionCheckError, "The check for a newer version failed.");
ZENT_RESOURCESTRING(Updater_Checking, "Checking for a newer version...");
ZENT_RESOURCESTRING(AppEvents_MacroEventErrorFmt, "Error in event %s of macro file %s: %s");
ZENT_RESOURCESTRING(AppEvents_MacroEventWithLineErrorFmt, "Error in event %s of macro file %s, line %d: %s");
ZENT_RESOURCESTRING(Main_FileApply, "Apply");
ZENT_RESOURCESTRING(Main_FileApplyHint, "Apply the changes of the document");
ZENT_RESOURCESTRING(Main_FileApplyAutoSave, "Apply and Save");
ZENT_RESOURCESTRING(Main_FileApplyAutoSaveHint, "Apply the changes of the document and save it");
ZENT_RESOURCESTRING(Main_FileExit, "E&xit");
ZENT_RESOURCESTRING(Main_Caption, "Veltrix");
ZENT_RESOURCESTRING(Main_NoProject, "No project is open.");
ZENT_RESOURCESTRING(Main_MenuFile, "&File");
ZENT_RESOURCESTRING(Main_MenuHelp, "&Help");
ZENT_RESOURCESTRING(Main_MenuLanguage, "&Language");
ZENT_RESOURCESTRING(Main_FileOpen, "&Open...");
ZENT_RESOURCESTRING(Main_ProjectOpen, "Open &Project...");
ZENT_RESOURCESTRING(Main_ProjectNewAssistant, "New Project from &Assistant...");
ZENT_RESOURCESTRING(Main_ProjectSave, "&Save Project");
ZENT_RESOURCESTRING(Main_ProjectClose, "&Close Project");
ZENT_RESOURCESTRING(Main_HelpCheckForUpdates, "Check for &Updates");
ZENT_RESOURCESTRING(Main_LanguageEnglish, "English");
ZENT_RESOURCESTRING(Main_LanguageGerman, "Deutsch");
ZENT_RESOURCESTRING(Main_ProjectFilter, "Projects (*.vtproj)");
ZENT_RESOURCESTRING(App_TranslationCircle, "Circle");
ZENT_RESOURCESTRING(App_TranslationClear, "Clear");
ZENT_RESOURCESTRING(App_TranslationCross, "Cross");
ZENT_RESOURCESTRING(App_TranslationDiagCross, "DiagCross");
ZENT_RESOURCESTRING(App_TranslationDynamic, "Dynamic");
ZENT_RESOURCESTRING(App_TranslationFile, "File");
ZENT_RESOURCESTRING(App_TranslationAbsolute, "Absolute");
ZENT_RESOURCESTRING(App_TranslationDifferential, "Differential");
ZENT_RESOURCESTRING(App_TranslationRectangle, "Rectangle");
ZENT_RESOURCESTRING(App_TranslationRelative, "Relative");
ZENT_RESOURCESTRING(App_TranslationRoundRect, "RoundRect");
ZENT_RESOURCESTRING(App_TranslationRoundSquare, "RoundSquare");
ZENT_RESOURCESTRING(App_TranslationSolid, "Solid");
ZENT_RESOURCESTRING(App_TranslationSquare, "Square");
ZENT_RESOURCESTRING(App_TranslationVertical, "Vertical");
ZENT_RESOURCESTRING(App_TranslationAll, "All");
ZENT_RESOURCESTRING(App_TranslationValue, "Value");
ZENT_RESOURCESTRING(App_TranslationOff, "Off");
ZENT_RESOURCESTRING(App_TranslationBinary, "Binary");
ZENT_RESOURCESTRING(App_TranslationDecimal, "Decimal");
ZENT_RESOURCESTRING(App_TranslationHexadecimal, "Hexadecimal");

namespace AppTexts {
// Registers the texts with the localization service (once) and sets the
// German overrides for "deu", the English built-in texts for anything else.
void ApplyLanguage(const QString &locale);
// The 21 words that add-ins translate through the host, in their fixed order.
const TResStringRec *const *TranslationKeys(int *count);
}
