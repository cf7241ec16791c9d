/*
 * Pairs constants of the views' texts with their German wording and switches them between German
 * and English at run time. ViewsTexts::ApplyLanguage is the way in: its first call hands
 * AddStrings to the resource string repository, and each call then applies the table kGerman with
 * a flag that tells whether German is wanted. Both paths read the same table, so a German text is
 * entered in one place.
 */
#include "veltrix/ui/views/ViewsTexts.h"

#include "common/GermanTexts.h"

namespace {

// An entry holds the address of a constant from ViewsTexts.h, so the pairing depends on the name
// and not on the position, and entries can be moved. A text with %s must keep the placeholders of
// its English counterpart in number and order: in OutputWnd_ErrorOnLineFmt the line comes first
// and the message second in both languages. The table has static storage, so AddStrings can read
// it whenever the repository calls.
const TGermanText kGerman[] = {
    {&OutputWnd_Caption, "Ausgabe"},
    {&OutputWnd_MessagesPane, "Meldungen"},
    {&OutputWnd_EditorPane, "Editor"},
    {&OutputWnd_MacroPane, "Makro"},
    {&OutputWnd_EventsPane, "Ereignisse"},
    {&OutputWnd_ErrorOnLineFmt, "Fehler in Zeile %s: %s"},
    {&OutputWnd_UIElement, "Ausgabefenster"},
    {&TextEditor_UIElement, "Texteditor"},
    {&TextWnd_ReadOnly, "Schreibgeschützt"},
    {&TextWnd_CapsLock, "UF"},
    {&TextWnd_NumLock, "NUM"},
    {&TextWnd_Insert, "EINF"},
    {&TextWnd_Overwrite, "ÜB"},
    {&TextWnd_NotFound, "Der Suchtext wurde nicht gefunden."},
    {&TextWnd_Info, "Info"},
    {&TextWnd_TextExportFilter, "Rich Text Format (*.rtf)|*.rtf|HTML-Dokument (*.html)|*.html|Alle Dateien (*.*)|*.*"},
    {&TimingWnd_Caption, "Zeitüberschreitungen"},
    {&TimingWnd_FilterLabel, "Filter:"},
    {&TimingWnd_ColumnTime, "Zeit"},
    {&TimingWnd_ColumnBus, "Bus"},
    {&TimingWnd_ColumnID, "ID"},
    {&TimingWnd_ColumnSymbol, "Symbol"},
    {&TimingWnd_ColumnMinInterval, "Min. Intervall"},
    {&TimingWnd_ColumnTimeout, "Timeout"},
    {&TimingWnd_ColumnPeriod, "Periode"},
    {&TimingWnd_ClearButton, "Alle löschen"},
    {&TimingWnd_ClearButtonHint, "Alle Einträge löschen"},
    {&TimingWnd_CopyButton, "Kopieren"},
    {&TimingWnd_CopyButtonHint, "Alle Einträge in die Zwischenablage kopieren"},
    {&TimingWnd_PopupClear, "Alle löschen"},
    {&TimingWnd_PopupEnable, "Überwachung einschalten"},
    {&TimingWnd_PopupCheckPermanently, "Ständig prüfen"},
    {&TimingWnd_PopupSettings, "Einstellungen"},
    {&TimingWnd_PopupHide, "Ausblenden"},
    {&TimingWnd_FilterNone, "(keiner)"},
    {&TimingWnd_LoggingDisabled, "Die Zeitüberwachung ist aus."},
    {&TimingWnd_LoggingEnabled, "Die Zeitüberwachung ist an."},
    {&TimingWnd_LoggingEnabledPermanently, "Die Zeitüberwachung ist an, Timeouts werden ständig geprüft."},
    {&TimingWnd_LoggedBy, "Aufgezeichnet von"},
    {&TimingWnd_StartTime, "Startzeit:"},
    {&TimingWnd_ErrorCreatingLogfile, "Die Protokolldatei der Zeitüberwachung kann nicht angelegt werden; das Protokoll wird ausgeschaltet."},
    {&TimingWnd_ErrorOpeningLogfile, "Die Protokolldatei der Zeitüberwachung kann nicht geöffnet werden; das Protokoll wird ausgeschaltet."},
    {&HtmlWnd_ExecuteQuestionFmt, "Die Seite %s möchte den Befehl \"%s\" ausführen. Ausführen?"},
    {&HtmlWnd_ExecuteCaption, "Befehl ausführen"},
    {&HtmlWnd_LinkRefusedFmt, "Dem Verweis %s wurde nicht gefolgt: nur Seiten, Web-Adressen und Befehle werden geöffnet."},
    {&HtmlWnd_CannotOpenFmt, "Die Datei %s kann nicht gelesen werden."},
    {&StartPage_Caption, "Startseite"},
    {&StartPage_NewProject, "Neues Projekt anlegen"},
    {&StartPage_NewFile, "Neue Datei anlegen"},
    {&StartPage_RecentProjects, "Zuletzt geöffnete Projekte"},
    {&StartPage_RecentFiles, "Zuletzt geöffnete Dateien"},
    {&StartPage_LearnMore, "Mehr erfahren"},
    {&StartPage_InternetResources, "Im Internet"},
    {&StartPage_EmptyProject, "Leeres Projekt"},
    {&StartPage_OpenProjectEntry, "Projekt öffnen..."},
    {&StartPage_OpenFileEntry, "Datei öffnen..."},
    {&StartPage_OpenProject, "Projekt öffnen"},
    {&StartPage_OpenFile, "Datei öffnen"},
    {&StartPage_OpenProjectFolder, "Enthaltenden Ordner öffnen"},
    {&StartPage_OpenFileFolder, "Enthaltenden Ordner öffnen"},
    {&StartPage_RemoveFromList, "Aus der Liste entfernen"},
    {&StartPage_ClearList, "Liste leeren"},
    {&StartPage_ProductOverview, "Produktüberblick"},
    {&StartPage_GettingStarted, "Erste Schritte"},
    {&StartPage_MivoBasics, "Grundlagen des Buszugriffs"},
    {&StartPage_NewsFeed, "Neuigkeiten"},
    {&StartPage_HomepageLabel, "Homepage"},
    {&StartPage_Tutorials, "Anleitungen"},
    {&StartPage_UnreadSingleNews, "Es gibt eine ungelesene Neuigkeit."},
    {&StartPage_UnreadNewsFmt, "Es gibt %s ungelesene Neuigkeiten."},
    {&StartPage_FileNotFound, "Datei nicht gefunden"},
    {&StartPage_RemoveRecentFileFmt, "Die Datei %s gibt es nicht. Aus der Liste entfernen?"},
    {&News_Caption, "Neuigkeiten"},
    {&News_PostedOn, "Veröffentlicht am"},
    {&News_CannotAccessNewsServer, "Der Server für Neuigkeiten ist nicht erreichbar."},
    {&News_CannotFindNewsTemplate, "Die Vorlage der Neuigkeiten-Seite wurde nicht gefunden."},
    {&News_CannotCreateNewsHTML, "Die Neuigkeiten-Seite kann nicht geschrieben werden."},
    {&News_NewsNotAvailable, "Es sind keine Neuigkeiten verfügbar."},
    {&News_UpdatingNews, "Die Neuigkeiten werden aktualisiert..."},
    {&News_RefreshButtonHint, "Die Neuigkeiten jetzt abrufen"},
    {&News_Refresh, "Aktualisieren"},
};

// The repository gets this function instead of the table itself. It keeps no state, so each call
// offers the same pairs to the collection passed in.
void AddStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGerman); }

} // namespace

// The locale is compared as a whole and without regard to case: "deu" and "DEU" select German,
// while "enu", "eng", "de" or an empty string select English.
void ViewsTexts::ApplyLanguage(const QString &locale)
{
    // The initialiser of a function-local static runs once, on the first call, so later language
    // changes do not register AddStrings again. The value itself has no use, and the cast below
    // keeps the compiler from warning about it.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(AddStrings);
        return true;
    }();
    (void)registered;
    // Runs on each call, for English too: passing false is what takes the texts back from German
    // after an earlier switch.
    ZentApplyGermanTexts(kGerman, locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0);
}
