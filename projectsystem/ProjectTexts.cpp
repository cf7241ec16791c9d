/*
 * Hands out the project server's display texts by name and switches them between English and
 * German. A static object registers the callback that adds the English table to the shared
 * resource strings. setLanguage applies a language through one process-wide localizer, and text
 * finds the row for a name in a hash over the same table and asks ZentGetResourceString for its
 * wording. Two globals keep the language shown and the one last requested, which lets
 * applyHostLanguage leave out repeated switches.
 */
#include "projectsystem/ProjectTexts.h"

#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"
#include "common/ZentResourceStrings.h"

#include <QHash>

namespace {

// The built-in English texts; the German ones are in the server's
// localization resource (localization/ProjectSystem).
const TResStringRec kTexts[] = {
    {"AfxTools_AfxMsgBoxConfirmation", "Confirm"},
    {"AfxTools_AfxMsgBoxError", "Error"},
    {"AfxTools_AfxMsgBoxInformation", "Information"},
    {"AfxTools_AfxMsgBoxWarning", "Warning"},
    {"Project_AllFilesFilter", "All files (*.*)|*.*"},
    {"Project_CannotOpenFile", "Cannot open file"},
    {"Project_CannotOpenFileFmt", "%s\r\n\r\nCannot open file.\r\nFile not found."},
    {"Project_ErrorFileNotFound", "The specified file was not found."},
    {"Project_ErrorWhileCopyingFmt", "Error while copying file %s"},
    {"Project_ErrorWhileCopyingFromToFmt", "Error while copying %s to %s"},
    {"Project_FileNotFoundFmt", "File not found:\r\n%s"},
    {"Project_IncompatibleProjectFile", "Incompatible project file format"},
    {"Project_ProjectFilesFilter", "Project files (*.vtproj)|*.vtproj"},
    {"Project_ProjectSettings", "Project Settings"},
    {"Project_SaveModifiedProjectFmt", "Save changed project as '%s' ?"},
    {"Project_Untitled", "Untitled"},
    {"Project_UpgradeFailed", "Failed to upgrade the project to the current version"},
    {"Project_InvalidProjectFile", "The file is not a valid project file"},
    {"Project_FileLineFmt", "%s, line %d: %s"},
    {"Project_WrongTopElementFmt", "The top element is \"%s\", expected \"VeltrixProject\""},
    {"Project_InvalidVersionFmt", "Invalid project file version \"%s\""},
    {"Project_MissingFilesElement", "The element \"Files\" is missing"},
    {"Project_UnknownItemFmt", "Unknown project item \"%s\""},
    {"Project_CannotReadFileFmt", "The file cannot be read: %s"},
    {"Project_FileTooLargeFmt", "The file (%d bytes) is larger than the %d MiB a project file may have"},
    {"Project_NoProjectFolder", "The project has no folder to save into"},
    {"VTUtils_BytesFmt", "%u bytes"},
    {"Packager_CANdb", "CANdb"},
    {"Packager_ChannelFmt", ", Channel %d"},
    {"Packager_CreateDirectoryError", "The directory could not be created:"},
    {"Packager_DeviceFmt", ", Device %Xh"},
    {"Packager_ErrorCreatingPackage", "Error while creating package"},
    {"Packager_ErrorCreatingDirectory", "Error while creating directory"},
    {"Packager_InstrumentsPanel", "Instruments Panel"},
    {"Packager_InternalNet", "Internal"},
    {"Packager_Invalid", "invalid"},
    {"Packager_J1939", "J1939"},
    {"Packager_LineWriter", "Line Writer"},
    {"Packager_NetFmt", "Bus %d: %s (%s)"},
    {"Packager_OnHardware", "on"},
    {"Packager_PackageCreated", "Package successfully created"},
    {"Packager_PackageCreatedFmt", "%d files copied \n%d directories created"},
    {"Packager_PackageDirectoryExists", "Directory already exists"},
    {"Packager_PackageDirectoryExistsPrompt", "Directory already exists. Overwrite?"},
    {"Packager_Plotter", "Plotter"},
    {"Packager_ZipError", "The ZIP file could not be created:"},
    {"Packager_ZipFilesFilter", "ZIP files (*.zip)|*.zip"},
    {"Packager_ZipPackageCreatedFmt", "The created ZIP file contains %d files in %d directories."},
    {"Packager_CopyFailedFmt", "These files could not be copied:\r\n%s"},
    {"DlgPackage_Address", "&Address:"},
    {"DlgPackage_CancelButton", "Cancel"},
    {"DlgPackage_Caption", "Create Package"},
    {"DlgPackage_Company", "C&ompany:"},
    {"DlgPackage_ConnectionsDevicesFmt", "Mivo devices used: %s"},
    {"DlgPackage_ConnectionsFmt", "<b>Connections:</b>  %d Total, %d Enabled, %d Invalid"},
    {"DlgPackage_Contact", "&Contact:"},
    {"DlgPackage_CreateDefaultFolderStructure", "Create &default folder structure"},
    {"DlgPackage_CreateZipFile", "Create &ZIP file"},
    {"DlgPackage_EMail", "&E-Mail:"},
    {"DlgPackage_Fax", "Fa&x:"},
    {"DlgPackage_FileName", "&File name:"},
    {"DlgPackage_FilesFmt", "<b>Files:</b>  %d"},
    {"DlgPackage_FiltersFmt", "<b>Filters:</b>  %d Total, %d Unused"},
    {"DlgPackage_Instructions", "&Instructions:"},
    {"DlgPackage_J1939PluralFmt", ", %d use J1939 protocol"},
    {"DlgPackage_J1939SingularFmt", ", %d uses J1939 protocol"},
    {"DlgPackage_MissingFilesFmt", "<b>Missing files:</b>  %d"},
    {"DlgPackage_NextButton", "&Next >"},
    {"DlgPackage_Options", "Options"},
    {"DlgPackage_Phone", "&Phone:"},
    {"DlgPackage_PreviousButton", "< &Back"},
    {"DlgPackage_ProjectInstructions", "Project instructions"},
    {"DlgPackage_ResetButton", "&Reset"},
    {"DlgPackage_ShowFolder", "&Show folder when done"},
    {"DlgPackage_Summary", "Summary"},
    {"DlgPackage_UsedAddInsFmt", "<b>Add-ins used:</b>  %d"},
    {"DlgPackage_UsedNetsFmt", "<b>Mivo nets used:</b>  %d"},
    {"Properties_CategoryGeneral", "General"},
    {"Properties_CategoryMisc", "Misc"},
    {"Properties_Description_Display", "Description"},
    {"Properties_Description_Help", "A description of the project."},
    {"Properties_FileDate_Display", "File Date"},
    {"Properties_FileDate_Help", "The date and time the file was last written."},
    {"Properties_FileFullName_Help", "The full path of the file."},
    {"Properties_FileName_Help", "The name of the file. Changing it renames the file on disk."},
    {"Properties_FileSize_Display", "File Size"},
    {"Properties_FileSize_Help", "The size of the file."},
    {"Properties_FileType", "File Properties"},
    {"Properties_Filter_Display", "Filter"},
    {"Properties_Filter_Help", "The file extensions (without dot, separated by ';') of the files this folder takes."},
    {"Properties_FolderName_Help", "The name of the folder."},
    {"Properties_FolderType", "Folder Properties"},
    {"Properties_FullName_Display", "Full Path"},
    {"Properties_Name_Display", "Name"},
    {"Properties_PostLoadCommand_Display", "Post Load Command"},
    {"Properties_PostLoadCommand_Help", "Determines the command that will be executed after the project was loaded (can be skipped by pressing the SHIFT key)."},
    {"Properties_ProjectFullName_Help", "The full path of the project file."},
    {"Properties_ProjectName_Help", "The name of the project."},
    {"Properties_ProjectType", "Project Properties"},
    {"Properties_RelativePath_Display", "Relative Path"},
    {"Properties_RelativePath_Help", "The path of the file relative to the project folder."},
    {"Properties_StandardMacroName_Help", "The name of the standard macro."},
    {"Properties_StandardMacroType", "Standard Macro Properties"},
    {"Properties_VBSMacroName_Help", "The name of the VBS macro."},
    {"Properties_VBSMacroType", "VBS Macro Properties"},
};

// Passes on the whole table, so a row added to kTexts is registered without a further step; its
// German wording belongs in the localization resource.
void addProjectTextsStrings(TzentResourceStrings &strings)
{
    for (const TResStringRec &t : kTexts)
        strings.Add(t);
}

// Exists for the effect of its constructor, which runs during static initialisation. It has to
// stay below kTexts: within one source file objects are initialised in order, so the table is
// ready by then.
const TzentResourceStringsRegistration g_registration(addProjectTextsStrings);

// True only when German was asked for and ZentApplyLanguage reported success.
bool g_german = false;
QString g_requested;   // the language last asked for, whether it could be shown or not

const TResStringRec *find(const char *id)
{
    // Built on the first call and kept; concurrent first calls still build it just once. The
    // values point into kTexts and stay valid as long as that table does.
    static const QHash<QString, const TResStringRec *> index = [] {
        QHash<QString, const TResStringRec *> h;
        // The reference is essential: with a copy, the stored address would be that of the loop
        // variable and dangle after each step. If a name occurred twice, the later row would win,
        // because insert replaces the value of an existing key.
        for (const TResStringRec &t : kTexts)
            h.insert(QString::fromLatin1(t.Name), &t);
        return h;
    }();
    return index.value(QString::fromLatin1(id), nullptr);
}

// Created by the first setLanguage, the one function that calls it.
TzentLocalizer &localizer()
{
    // One localizer for the whole server: every project shows the same
    // language. Never destroyed: its destructor resets the texts in the
    // shared table, which static destruction may already have freed.
    static TzentLocalizer *instance = new TzentLocalizer(QStringLiteral("ProjectSystem"));
    return *instance;
}

} // namespace

void ProjectTexts::setLanguage(const QString &language)
{
    // Stored before the switch is tried, so applyHostLanguage does not repeat a failed attempt for
    // the same host language. Lower case makes a request such as "DEU" equal to the "deu" compared
    // there.
    g_requested = language.toLower();
    g_german = language.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0;
    // During the call g_german already holds the requested value, so code that asks isGerman while
    // the switch is under way sees the new language. Afterwards "deu" with success gives true,
    // "deu" with failure gives false, and "enu" gives false even on success.
    g_german = ZentApplyLanguage(localizer(), g_german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH) && g_german;
}

void ProjectTexts::applyHostLanguage()
{
    // Every new project asks; the texts are switched (and every listener of
    // the process told) only when the host's language is not the one shown.
    const QString host = ZentReadHostLanguage() == ZENT_LANGUAGE_GERMAN ? QStringLiteral("deu") : QStringLiteral("enu");
    // Compares with the request, not with the language shown. After setLanguage("fra") English is
    // shown but g_requested is "fra", so an English host causes one more switch, which records
    // "enu". The initial empty value matches neither code, so a first call switches.
    if (host != g_requested)
        setLanguage(host);
}

bool ProjectTexts::isGerman()
{
    return g_german;
}

// Fetches the wording on every call, so a language switch shows at the next request; strings
// handed out earlier keep their old wording.
QString ProjectTexts::text(const char *id)
{
    const TResStringRec *t = find(id);
    return t ? ZentGetResourceString(*t) : QString::fromLatin1(id);
}

// The arguments must fit the placeholders in number, order and type, in either language:
// Project_FileLineFmt takes a text, a number and a text. An unknown id becomes the pattern itself,
// so the result is then the bare name.
QString ProjectTexts::format(const char *id, const TFormatArgs &args)
{
    return Format(text(id), args);
}
