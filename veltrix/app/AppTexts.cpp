#include "veltrix/app/AppTexts.h"

#include "common/GermanTexts.h"
#include "common/ZentLanguage.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/WindowTexts.h"

#include <QHash>

namespace {

const TGermanText kGermanAppTexts[] = {
    {&App_HelpFileName, "Veltrix_deu.html"},
    {&App_HelpFileMissingFmt, "Die Hilfedatei '%s' wurde nicht gefunden."},
    {&App_HelpTopicFileFmt, "Topics/%d_deu.html"},
    {&App_NotWindows7, "Dieses Programm benötigt ein neueres Betriebssystem."},
    {&App_ErrorInstanceAlreadyRunning, "Veltrix läuft bereits."},
    {&App_InstallationDamagedFmt, "Veltrix-Installation|Die Installation ist beschädigt, Veltrix kann nicht starten.\r\n\r\n%s\r\n\r\nBitte installieren Sie Veltrix erneut."},
    {&App_InstallationFileMissingFmt, "Die Datei %s fehlt."},
    {&App_DebugLogNotEnabled, "Das Debug-Protokoll ist nicht eingeschaltet."},
    {&App_NewProject, "Neues Projekt"},
    {&App_ProjectFileNotFound, "Projektdatei nicht gefunden"},
    {&App_RemoveRecentProjectFmt, "Die Projektdatei %s existiert nicht.\r\n\r\nAus der Liste der zuletzt geöffneten Projekte entfernen?"},
    {&App_ProjectUpgraded, "Das Projekt wurde aus einer älteren Version umgewandelt."},
    {&App_LoadingProject, "Projekt wird geladen"},
    {&App_ErrorCreatingDirectory, "Fehler beim Erstellen des Verzeichnisses"},
    {&App_64Bit, "64 Bit"},
    {&App_32Bit, "32 Bit"},
    {&App_MivoSymEditDisplayName, "Mivo Symbol-Editor"},
    {&App_MivoStatDisplayName, "Mivo Treiberstatus"},
    {&App_MivoNetConfigDisplayName, "Mivo Netzkonfiguration"},
    {&App_CommandLineErrorFmt, "Ungültige Befehlszeile: %s"},
    {&App_CommandLineExWithoutCommand, "auf den Schalter \"-ex\" folgt kein Befehl"},
    {&App_CommandLineUsage, "Aufruf: Veltrix [Optionen] [Datei ...]\n\n"
        "Öffnet die genannten Dateien (Projekte, Symboldateien, Makros, Sendelisten, Traces) und zeigt das Hauptfenster.\n\n"
        "Optionen:\n"
        "  -ex BEFEHL, /ex BEFEHL     führt nach dem Start den Befehl dieses Namens aus (zum Beispiel ApplicationExit)\n"
        "  /automation                Start für einen Automatisierungs-Client; das Programm endet, wenn der Client es freigibt\n"
        "  /regserver                 registriert die Automatisierungsklassen und die Typbibliothek des Programms und endet\n"
        "  /unregserver               entfernt diese Registrierung und endet\n"
        "  /debuglog                  schreibt das Debug-Protokoll\n"
        "  --help, -h, /?             zeigt diesen Text und endet\n"
        "  --version                  zeigt die Version des Programms und endet\n"},
    {&App_CommandLineVersionFmt, "Veltrix %s\n"},
    {&App_SettingIgnoredFmt, "Die Einstellung \"%s\" in %s hat einen Wert falschen Typs oder Bereichs und wurde ignoriert."},
    {&App_ProgramNotAvailableFmt, "Das Programm %s ist nicht Teil dieser Installation."},
    {&Splash_SubTitle, "Die Werkzeugsammlung für CAN-Bus-Ingenieure"},
    {&Splash_VersionFmt, "Version %s"},
    {&Splash_Rights, "Alle Rechte vorbehalten."},
    {&UserTool_HintFmt, "Startet das Benutzerwerkzeug %s"},
    {&UserTool_ErrorExecuteToolFmt, "Das Benutzerwerkzeug %s konnte nicht gestartet werden: %s"},
    {&UserTool_ArgumentsPrompt, "&Argumente:"},
    {&UserTool_NewToolFmt, "Werkzeug %d"},
    {&App_NoDocumentTypeFmt, "Kein Dokumenttyp dieser Installation öffnet die Datei %s."},
    {&App_ProjectFileMissingFmt, "Die Projektdatei %s existiert nicht."},
    {&App_SaveModifiedCaption, "Änderungen speichern?"},
    {&App_SaveModifiedText, "Das Projekt oder geöffnete Dokumente enthalten ungespeicherte Änderungen. Vor dem Schließen speichern?"},
    {&App_SettingsNotSavedFmt, "Die Einstellungen können nicht gespeichert werden; Änderungen gelten nur bis zum Ende des Programms. %s"},
    {&App_QuitRefused, "Das Programm wurde nicht beendet: Es gibt ungespeicherte Änderungen."},
    {&App_SaveModifiedNobodyAsked, "Es gibt ungespeicherte Änderungen, und niemand kann gefragt werden, ob sie gespeichert werden sollen: Das Schließen wurde abgebrochen, nichts wurde gespeichert oder verworfen."},
    {&App_FeatureNotAvailableFmt, "%s ist in dieser Installation nicht verfügbar."},
    {&Veltrix_ErrorCreatingApplicationObject, "Das Anwendungsobjekt konnte nicht erstellt werden."},
    {&Veltrix_ErrorStartingApplicationServer, "Der Automatisierungsserver konnte nicht gestartet werden."},
    {&Updater_UpdateAvailable, "Update verfügbar"},
    {&Updater_VersionCheckError, "Die Suche nach einer neueren Version ist fehlgeschlagen."},
    {&AppEvents_MacroEventErrorFmt, "Fehler im Ereignis %s der Makrodatei %s: %s"},
    {&AppEvents_MacroEventWithLineErrorFmt, "Fehler im Ereignis %s der Makrodatei %s, Zeile %d: %s"},
    {&Main_FileApply, "Übernehmen"},
    {&Main_FileApplyHint, "Die Änderungen des Dokuments übernehmen"},
    {&Main_FileApplyAutoSave, "Übernehmen und speichern"},
    {&Main_FileApplyAutoSaveHint, "Die Änderungen des Dokuments übernehmen und es speichern"},
    {&Main_FileExit, "&Beenden"},
    {&Main_NoProject, "Kein Projekt geöffnet."},
    {&Main_MenuFile, "&Datei"},
    {&Main_MenuHelp, "&Hilfe"},
    {&Main_MenuLanguage, "&Sprache"},
    {&Main_FileOpen, "Ö&ffnen..."},
    {&Main_ProjectOpen, "&Projekt öffnen..."},
    {&Main_ProjectNewAssistant, "Neues Projekt mit &Assistent..."},
    {&Main_ProjectSave, "Projekt &speichern"},
    {&Main_ProjectClose, "Projekt s&chließen"},
    {&Main_HelpCheckForUpdates, "Nach &Updates suchen"},
    {&Main_ProjectFilter, "Projekte (*.vtproj)"},
    {&Updater_Checking, "Suche nach einer neueren Version..."},
    {&App_TranslationCircle, "Kreis"},
    {&App_TranslationClear, "Leer"},
    {&App_TranslationCross, "Kreuz"},
    {&App_TranslationDiagCross, "Diagonalkreuz"},
    {&App_TranslationDynamic, "Dynamisch"},
    {&App_TranslationFile, "Datei"},
    {&App_TranslationAbsolute, "Absolut"},
    {&App_TranslationDifferential, "Differenziell"},
    {&App_TranslationRectangle, "Rechteck"},
    {&App_TranslationRelative, "Relativ"},
    {&App_TranslationRoundRect, "Abgerundetes Rechteck"},
    {&App_TranslationRoundSquare, "Abgerundetes Quadrat"},
    {&App_TranslationSolid, "Durchgehend"},
    {&App_TranslationSquare, "Quadrat"},
    {&App_TranslationVertical, "Vertikal"},
    {&App_TranslationAll, "Alle"},
    {&App_TranslationValue, "Wert"},
    {&App_TranslationOff, "Aus"},
    {&App_TranslationBinary, "Binär"},
    {&App_TranslationDecimal, "Dezimal"},
    {&App_TranslationHexadecimal, "Hexadezimal"},
};

const TResStringRec *const kTranslationKeys[] = {
    &App_TranslationCircle, &App_TranslationClear, &App_TranslationCross, &App_TranslationDiagCross,
    &App_TranslationDynamic, &App_TranslationFile, &App_TranslationAbsolute, &App_TranslationDifferential,
    &App_TranslationRectangle, &App_TranslationRelative, &App_TranslationRoundRect, &App_TranslationRoundSquare,
    &App_TranslationSolid, &App_TranslationSquare, &App_TranslationVertical, &App_TranslationAll,
    &App_TranslationValue, &App_TranslationOff, &App_TranslationBinary, &App_TranslationDecimal,
    &App_TranslationHexadecimal,
};

void AddStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGermanAppTexts);
    s.Add(Main_Caption);
}

} // namespace

void AppTexts::ApplyLanguage(const QString &locale)
{
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(AddStrings);
        return true;
    }();
    (void)registered;
    const bool german = locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0;
    ZentApplyGermanTexts(kGermanAppTexts, german);
    DocTexts::ApplyLanguage(locale);
    WindowTexts::ApplyLanguage(locale);
    // The common library's own texts (message-box captions, button words)
    // follow the program's language too.
    ZentApplyCommonLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
    ResourceStringsRepository().NotifyListeners();
}

const TResStringRec *const *AppTexts::TranslationKeys(int *count)
{
    *count = int(std::size(kTranslationKeys));
    return kTranslationKeys;
}
