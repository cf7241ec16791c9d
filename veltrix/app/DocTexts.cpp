/*
 * Holds the German wording of the document layer and switches between it and the built-in English.
 * ApplyLanguage is the only entry: its first call registers the table with the resource string
 * repository, and each call then applies or drops the German texts according to the locale. Code
 * that looks a text up by its record, as ZentGetResourceString(Document_Untitled) does, needs no
 * knowledge of the language.
 */
#include "veltrix/app/DocTexts.h"

#include "common/GermanTexts.h"

namespace {

// Rows are tied to their English text by the record's address, so their order is free, but a new
// text needs a row here to appear in German. A format must keep the placeholders of the English
// one in number, kind and order, since the callers pass one argument list for both:
// Document_LineTooLongFmt takes %s, then %d. In the document strings only fields 1, 2, 3, 5 and 7
// are translated; the GUID, extensions, file-type id and name, icon number, subkey and sub-kind
// are the same in both languages, so settings and file matching do not depend on the language.
const TGermanText kGermanDocTexts[] = {
    {&Document_Untitled, "Unbenannt"},
    {&Document_CategoryMisc, "Verschiedenes"},
    {&Document_CategoryGeneral, "Allgemein"},
    {&Document_PropertyFullName, "Vollständiger Name"},
    {&Document_PropertyFullNameHelp, "Der vollständige Pfad der Datei des Dokuments."},
    {&Document_PropertyName, "Name"},
    {&Document_PropertyNameHelp, "Der Name, unter dem das Dokument angezeigt wird."},
    {&Document_PropertyFileDate, "Dateidatum"},
    {&Document_PropertyFileDateHelp, "Wann die Datei zuletzt geschrieben wurde, wie zuletzt gelesen oder gespeichert."},
    {&Document_FileNotFound, "Datei nicht gefunden"},
    {&Main_OutputFileNotFoundFmt, "Datei nicht gefunden: %s"},
    {&Document_FileNameAlreadyInUse, "Dateiname wird bereits verwendet"},
    {&Document_FileNameAlreadyInUseMessage, "Ein anderes geöffnetes Dokument hat bereits diesen Dateinamen. Schließen Sie es oder wählen Sie einen anderen Namen."},
    {&Document_ReadOnlyFile, "Schreibgeschützte Datei"},
    {&Document_ReadOnlyFileFmt, "Die Datei %s kann nicht geschrieben werden: Sie ist für Sie schreibgeschützt. Speichern Sie das Dokument unter einem anderen Namen."},
    {&Document_SaveModifiedDocumentFmt, "Änderungen an %s speichern?"},
    {&Document_ErrorCreateDir, "Der Sicherungsordner konnte nicht erstellt werden:"},
    {&Document_ErrorRenameFile, "Die Sicherungskopie konnte nicht erstellt werden:"},
    {&Document_ErrorCopyFile, "Die Sicherungskopie konnte nicht erstellt werden:"},
    {&Document_SaveNeedsFileName, "Das Dokument wurde nicht gespeichert: Es braucht einen Dateinamen, und niemand kann einen wählen. Geben Sie Save den Dateinamen mit."},
    {&Document_SaveFailedFmt, "Die Datei %s konnte nicht geschrieben werden: %s"},
    {&Document_ReadFailedFmt, "Die Datei %s konnte nicht gelesen werden: %s"},
    {&Document_NotAFileFmt, "%s ist ein Ordner, keine Datei."},
    {&Document_LineTooLongFmt, "%s, Zeile %d: Die Zeile ist länger als 64 KiB; die Datei wurde nicht geöffnet."},
    {&Document_BinaryFileFmt, "%s enthält Binärdaten und kann nicht als Text geöffnet werden."},
    {&Documents_FileModifiedFmt, "Die Datei %s wurde außerhalb von %s geändert.\r\n\r\nMöchten Sie sie neu laden?"},
    {&Documents_VTFilterVistaFmt, "%s-Dateien|%s"},
    {&Documents_AllFilesFilter, "Alle Dateien (*.*)|*"},
    {&TextDoc_LanguageName, "Sprache"},
    {&TextDoc_EncodingName, "Kodierung"},
    {&DocTemplate_Project, "{396418BD-5B27-43D6-B07C-266FBCDD8376}\nNeues Projekt\nProjektdatei\nProjektdateien (*.vtproj)\n.vtproj\nProjektdatei (*.vtproj)\n.vtproj\nErzeugt ein neues Projekt.\nVeltrix.Project\nVeltrix Project\n7\nProjects\n"},
    {&DocTemplate_Symbols, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nSymboldatei\nSymboldatei\nSymboldateien (*.sym)\n.sym\nSymboldatei (*.sym)\n.sym\nErzeugt eine Symboldatei.\nVeltrix.Symbols\nVeltrix Symbols\n1\nSymbols\nCAN Symbols"},
    {&DocTemplate_EncryptedSymbols, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nSymboldatei\n\nVerschlüsselte Symboldateien (*.csym)\n.csym\nVerschlüsselte Symboldatei (*.csym)\n\n\nVeltrix.EncryptedSymbols\nVeltrix Encrypted Symbols\n8\n\nCAN Symbols (Encrypted)"},
    {&DocTemplate_TransmitList, "{9B06D6BC-2C36-41CC-8633-E7CFDE493D4F}\nSendeliste\nSendeliste\nSendelisten-Dateien (*.xmt)\n.xmt\nSendelisten-Datei (*.xmt)\n.xmt\nErzeugt eine Sendeliste.\nVeltrix.Transmitlist\nVeltrix Transmit list\n3\nRcvXmt\n"},
    {&DocTemplate_VBSMacro, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nMakro\nVBS-Makrodatei\nVBS-Makrodateien (*.vtm)\n.vtm\nVBS-Makrodatei (*.vtm)\n.vtm\nErzeugt eine VBS-Makrodatei.\nVeltrix.VBSMacro\nVeltrix VBS Macro\n6\nVBS Macro\nVBS Macro"},
    {&DocTemplate_Trace, "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}\nTrace\nTrace-Datei\nTrace-Dateien (*.trc)|MivoCord-Dateien (*.crd)|ASCII-CAN-Logging-Dateien (*.asc)\n.trc|.crd|.asc\nTrace-Datei (*.trc)\n.trc\nErzeugt eine Trace-Datei.\n\n\n5\nTrace\n"},
    {&DocTemplate_StandardMacro, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nMakro\nStandardmakro\nMakrodateien (*.mcr)\n.mcr\nMakrodatei (*.mcr)\n.mcr\nErzeugt eine Standardmakro-Datei.\nVeltrix.Macros\nVeltrix Macro\n2\nMacro\nMacro"},
    {&DocTemplate_Text, "{80FDDCF6-A897-4A13-8893-1450FCB1754F}\nUnbenannt\nTextdatei\nTextdateien (*.txt)\n.txt\nTextdatei (*.txt)\n.txt\nErzeugt eine einfache Textdatei.\n\n\n4\nText\n"},
    {&DocTemplate_Html, "{E76D8F30-5131-43C7-91E8-41CAC563CD90}\nUnbenannt\n\nWeb-Dateien (*.html,*.htm)\n.html|.htm\n\n\n\n\n\n\n\n"},
    {&DocTemplate_CallbackLibrary, "{87684723-0EE3-46E4-A1EA-6573F90DCC4D}\nUnbenannt\nCallback-Bibliothek\nCallback-Bibliotheken (*.so)\n.so\n\n\n\n\n\n\nCallbackLibraries\n"},
};

// Has the plain function form that RegisterStrings takes, and hands the same table over that
// ApplyLanguage applies, so both work from one list.
void AddStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGermanDocTexts);
}

} // namespace

void DocTexts::ApplyLanguage(const QString &locale)
{
    // The initializer of a function-local static runs once, however often the language is
    // switched, so the callback is registered a single time.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(AddStrings);
        return true;
    }();
    (void)registered;
    // The comparison ignores case: "deu" and "DEU" both pass true and select German, while "enu"
    // passes false. It runs on every call, which is what allows switching back to English later.
    ZentApplyGermanTexts(kGermanDocTexts, locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0);
}
