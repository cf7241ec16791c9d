#include "projectsystem/ProjectTexts.h"

#include <QHash>

namespace {

struct TText {
    const char *id;
    const char *english;
    const char *german; // null: the English text is used in German too
};

const TText kTexts[] = {
    {"AfxTools_AfxMsgBoxConfirmation", "Confirm", "Bestätigen"},
    {"AfxTools_AfxMsgBoxError", "Error", "Fehler"},
    {"AfxTools_AfxMsgBoxInformation", "Information", nullptr},
    {"AfxTools_AfxMsgBoxWarning", "Warning", "Warnung"},
    {"Project_AllFilesFilter", "All files (*.*)|*.*", "Alle Dateien (*.*)|*.*"},
    {"Project_CannotOpenFile", "Cannot open file", "Datei kann nicht geöffnet werden"},
    {"Project_CannotOpenFileFmt", "%s\r\n\r\nCannot open file.\r\nFile not found.",
     "%s\r\n\r\nDatei kann nicht geöffnet werden.\r\nDatei nicht gefunden."},
    {"Project_ErrorFileNotFound", "The specified file was not found.", "Die angegebene Datei wurde nicht gefunden."},
    {"Project_ErrorWhileCopyingFmt", "Error while copying file %s", "Fehler beim Kopieren der Datei %s"},
    {"Project_ErrorWhileCopyingFromToFmt", "Error while copying %s to %s", "Fehler beim Kopieren von %s nach %s"},
    {"Project_FileNotFoundFmt", "File not found:\r\n%s", "Datei nicht gefunden:\r\n%s"},
    {"Project_IncompatibleProjectFile", "Incompatible project file format", "Inkompatibles Projektdateiformat"},
    {"Project_ProjectFilesFilter", "Project files (*.vtproj)|*.vtproj", "Projektdateien (*.vtproj)|*.vtproj"},
    {"Project_ProjectSettings", "Project Settings", "Projekteinstellungen"},
    {"Project_SaveModifiedProjectFmt", "Save changed project as '%s' ?", "Geändertes Projekt als '%s' speichern?"},
    {"Project_Untitled", "Untitled", "Unbenannt"},
    {"Project_UpgradeFailed", "Failed to upgrade the project to the current version",
     "Das Projekt konnte nicht auf die aktuelle Version aktualisiert werden"},
    {"Project_InvalidProjectFile", "The file is not a valid project file", "Die Datei ist keine gültige Projektdatei"},
    {"Project_FileLineFmt", "%s, line %d: %s", "%s, Zeile %d: %s"},
    {"Project_WrongTopElementFmt", "The top element is \"%s\", expected \"VeltrixProject\"",
     "Das oberste Element ist \"%s\", erwartet wird \"VeltrixProject\""},
    {"Project_InvalidVersionFmt", "Invalid project file version \"%s\"", "Ungültige Projektdateiversion \"%s\""},
    {"Project_MissingFilesElement", "The element \"Files\" is missing", "Das Element \"Files\" fehlt"},
    {"Project_UnknownItemFmt", "Unknown project item \"%s\"", "Unbekanntes Projektelement \"%s\""},
    {"Project_CannotReadFileFmt", "The file cannot be read: %s", "Die Datei kann nicht gelesen werden: %s"},
    {"Project_NoProjectFolder", "The project has no folder to save into", "Das Projekt hat keinen Ordner zum Speichern"},
    {"VTUtils_BytesFmt", "%u bytes", "%u Bytes"},
    {"Packager_CANdb", "CANdb", nullptr},
    {"Packager_ChannelFmt", ", Channel %d", ", Kanal %d"},
    {"Packager_CreateDirectoryError", "The directory could not be created:", "Das Verzeichnis konnte nicht erstellt werden:"},
    {"Packager_DeviceFmt", ", Device %Xh", ", Gerät %Xh"},
    {"Packager_ErrorCreatingPackage", "Error while creating package", "Fehler beim Erstellen des Pakets"},
    {"Packager_ErrorCreatingDirectory", "Error while creating directory", "Fehler beim Erstellen des Verzeichnisses"},
    {"Packager_InstrumentsPanel", "Instruments Panel", nullptr},
    {"Packager_InternalNet", "Internal", "Intern"},
    {"Packager_Invalid", "invalid", "ungültig"},
    {"Packager_J1939", "J1939", nullptr},
    {"Packager_LineWriter", "Line Writer", nullptr},
    {"Packager_NetFmt", "Bus %d: %s (%s)", nullptr},
    {"Packager_OnHardware", "on", "auf"},
    {"Packager_PackageCreated", "Package successfully created", "Paket erfolgreich erstellt"},
    {"Packager_PackageCreatedFmt", "%d files copied \n%d directories created", "%d Dateien kopiert \n%d Verzeichnisse erstellt"},
    {"Packager_PackageDirectoryExists", "Directory already exists", "Verzeichnis existiert bereits"},
    {"Packager_PackageDirectoryExistsPrompt", "Directory already exists. Overwrite?",
     "Verzeichnis existiert bereits. Überschreiben?"},
    {"Packager_Plotter", "Plotter", nullptr},
    {"Packager_ZipError", "The ZIP file could not be created:", "Die ZIP-Datei konnte nicht erstellt werden:"},
    {"Packager_ZipFilesFilter", "ZIP files (*.zip)|*.zip", "ZIP-Dateien (*.zip)|*.zip"},
    {"Packager_ZipPackageCreatedFmt", "The created ZIP file contains %d files in %d directories.",
     "Die erstellte ZIP-Datei enthält %d Dateien in %d Verzeichnissen."},
    {"Packager_CopyFailedFmt", "These files could not be copied:\r\n%s", "Diese Dateien konnten nicht kopiert werden:\r\n%s"},
    {"DlgPackage_Address", "&Address:", "&Adresse:"},
    {"DlgPackage_CancelButton", "Cancel", "Abbrechen"},
    {"DlgPackage_Caption", "Create Package", "Paket erstellen"},
    {"DlgPackage_Company", "C&ompany:", "&Firma:"},
    {"DlgPackage_ConnectionsDevicesFmt", "Mivo devices used: %s", "Verwendete Mivo-Geräte: %s"},
    {"DlgPackage_ConnectionsFmt", "<b>Connections:</b>  %d Total, %d Enabled, %d Invalid",
     "<b>Verbindungen:</b>  %d gesamt, %d aktiviert, %d ungültig"},
    {"DlgPackage_Contact", "&Contact:", "&Kontakt:"},
    {"DlgPackage_CreateDefaultFolderStructure", "Create &default folder structure", "&Standard-Ordnerstruktur erstellen"},
    {"DlgPackage_CreateZipFile", "Create &ZIP file", "&ZIP-Datei erstellen"},
    {"DlgPackage_EMail", "&E-Mail:", nullptr},
    {"DlgPackage_Fax", "Fa&x:", nullptr},
    {"DlgPackage_FileName", "&File name:", "&Dateiname:"},
    {"DlgPackage_FilesFmt", "<b>Files:</b>  %d", "<b>Dateien:</b>  %d"},
    {"DlgPackage_FiltersFmt", "<b>Filters:</b>  %d Total, %d Unused", "<b>Filter:</b>  %d gesamt, %d unbenutzt"},
    {"DlgPackage_Instructions", "&Instructions:", "&Anweisungen:"},
    {"DlgPackage_J1939PluralFmt", ", %d use J1939 protocol", ", %d verwenden das J1939-Protokoll"},
    {"DlgPackage_J1939SingularFmt", ", %d uses J1939 protocol", ", %d verwendet das J1939-Protokoll"},
    {"DlgPackage_MissingFilesFmt", "<b>Missing files:</b>  %d", "<b>Fehlende Dateien:</b>  %d"},
    {"DlgPackage_NextButton", "&Next >", "&Weiter >"},
    {"DlgPackage_Options", "Options", "Optionen"},
    {"DlgPackage_Phone", "&Phone:", "&Telefon:"},
    {"DlgPackage_PreviousButton", "< &Back", "< &Zurück"},
    {"DlgPackage_ProjectInstructions", "Project instructions", "Projektanweisungen"},
    {"DlgPackage_ResetButton", "&Reset", "&Zurücksetzen"},
    {"DlgPackage_ShowFolder", "&Show folder when done", "&Ordner danach anzeigen"},
    {"DlgPackage_Summary", "Summary", "Zusammenfassung"},
    {"DlgPackage_UsedAddInsFmt", "<b>Add-ins used:</b>  %d", "<b>Verwendete Add-ins:</b>  %d"},
    {"DlgPackage_UsedNetsFmt", "<b>Mivo nets used:</b>  %d", "<b>Verwendete Mivo-Netze:</b>  %d"},
};

bool g_german = false;

const TText *find(const char *id)
{
    static const QHash<QString, const TText *> index = [] {
        QHash<QString, const TText *> h;
        for (const TText &t : kTexts)
            h.insert(QString::fromLatin1(t.id), &t);
        return h;
    }();
    return index.value(QString::fromLatin1(id), nullptr);
}

} // namespace

void ProjectTexts::setLanguage(const QString &language)
{
    g_german = language.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0;
}

bool ProjectTexts::isGerman()
{
    return g_german;
}

QString ProjectTexts::text(const char *id)
{
    const TText *t = find(id);
    if (!t)
        return QString::fromLatin1(id);
    return QString::fromUtf8(g_german && t->german ? t->german : t->english);
}

QString ProjectTexts::format(const char *id, const TFormatArgs &args)
{
    return Format(text(id), args);
}
