/*
 * Holds the German side of the window layer's texts and switches between the languages. The
 * constants and their English wording come from the header; the table here pairs them with German
 * wording. ApplyLanguage is the way in: its first call enters AddStrings with the resource string
 * repository, and each call then hands the same table to ZentApplyGermanTexts with a flag for
 * German or not. Registration comes before the switch, and both work from the one table, so a text
 * is translated in a single place.
 */
#include "veltrix/app/WindowTexts.h"

#include "common/GermanTexts.h"

#include <iterator>

namespace {

// Each row names its constant by address, so a constant renamed or removed in the header stops the
// build here. The reverse goes unnoticed: a new constant without a row still compiles. Rows follow
// the header's order, which makes a gap easy to spot. Texts that are alike in both languages, such
// as "CAN" or "OK", have their row too. Placeholders must match the English text in kind, number
// and order, as in "%d von %d ausgewählt". Umlauts stand directly in the literals, so the file has
// to keep its encoding when it is edited.
const TGermanText kGermanWindowTexts[] = {
    {&AddInDoc_InvalidFileFormat, "Die Datei hat ein ungültiges Format und kann nicht geöffnet werden."},
    {&Window_ErrorLoadingFile, "Das Add-In konnte die Datei nicht laden."},
    {&Window_ErrorLoadingDocument, "Das Add-In konnte das geänderte Dokument nicht erneut laden."},
    {&Window_CategoryGeneral, "Allgemein"},
    {&Window_ErrorReadingData, "Fehler beim Lesen der Daten der Datei."},
    {&Main_AboutWindowCaption, "Über Veltrix"},
    {&App_AboutHtml, "About_deu.html"},
    {&DlgProjectSettings_Caption, "Projekteinstellungen"},
    {&DlgProjectSettings_Settings, "Einstellungen"},
    {&DlgProjectSettings_PageGeneral, "Allgemein"},
    {&DlgProjectSettings_PageCAN, "CAN"},
    {&DlgProjectSettings_PageConnections, "Verbindungen"},
    {&DlgProjectSettings_PageTracers, "Tracer"},
    {&DlgProjectSettings_ProjectNameLabel, "Name:"},
    {&DlgProjectSettings_DescriptionLabel, "Beschreibung:"},
    {&DlgProjectSettings_PostLoadCommandLabel, "Befehl nach dem Laden des Projekts ausführen:"},
    {&DlgProjectSettings_HintLabel, "Wird beim Laden des Projekts [Umschalt] gedrückt, wird der Befehl nicht ausgeführt."},
    {&DlgProjectSettings_RTR, "Remote Transmit Requests"},
    {&DlgProjectSettings_ProcessRTR, "Remote-Request-Frames verarbeiten"},
    {&DlgProjectSettings_IgnoreRTRLength, "Data Length Code ignorieren"},
    {&DlgProjectSettings_ErrorWarnings, "Fehlerwarnungen"},
    {&DlgProjectSettings_AutoReset, "Automatischer Reset bei BUSOFF"},
    {&DlgProjectSettings_SelectConnectionLabel, "Bitte wählen Sie eine Verbindung unter dem Knoten Verbindungen in der Kategorienliste."},
    {&DlgProjectSettings_SelectTracerLabel, "Bitte wählen Sie einen Tracer unter dem Knoten Tracer in der Kategorienliste."},
    {&DlgProjectSettings_ConnectionNameLabel, "Name:"},
    {&DlgProjectSettings_ConnectionEnabled, "Aktiviert"},
    {&DlgProjectSettings_ProtocolLabel, "Protokoll:"},
    {&DlgProjectSettings_ListenOnly, "Nur zuhören"},
    {&DlgProjectSettings_ErrorFrames, "Fehlerrahmen"},
    {&DlgProjectSettings_TraceFilterLabel, "Filter:"},
    {&DlgProjectSettings_FilterNone, "(Kein)"},
    {&DlgProjectSettings_BufferTypeLabel, "Puffertyp:"},
    {&DlgProjectSettings_BufferDynamic, "Dynamisch"},
    {&DlgProjectSettings_BufferLinear, "Linear"},
    {&DlgProjectSettings_BufferRing, "Ring"},
    {&DlgProjectSettings_BufferFile, "Datei"},
    {&DlgProjectSettings_BufferSizeLabel, "Puffergröße:"},
    {&DlgProjectSettings_MessagesLabel, "Nachrichten"},
    {&DlgProjectSettings_TraceTimestamps, "Zeitstempel:"},
    {&DlgProjectSettings_TraceTimestampsRelative, "Relativ"},
    {&DlgProjectSettings_TraceTimestampsAbsolute, "Absolut"},
    {&DlgProjectSettings_TraceTimestampsDifferential, "Differenziell"},
    {&DlgProjectSettings_TraceFirstEntrySetsStartTime, "Erster Eintrag setzt die Startzeit"},
    {&DlgProjectSettings_TracePlaybackRepeat, "Wiedergabe wiederholen"},
    {&DlgProjectSettings_TracePlaybackRepeatCount, "Anzahl Wiederholungen:"},
    {&DlgProjectSettings_TracePlaybackRepeatPause, "Pause vor dem Wiederholen:"},
    {&DlgProjectSettings_MillisecondsLabel, "ms"},
    {&DlgProjectSettings_MemoryMBFmt, "(%s MB)"},
    {&DlgProjectSettings_MemoryKBFmt, "(%s kB)"},
    {&DlgProjectSettings_TimingCheckEnabled, "Timing-Fehler protokollieren"},
    {&DlgProjectSettings_TimingErrorsLogfile, "Timing-Fehler in Datei protokollieren"},
    {&DlgProjectSettings_TimingErrorsLogfilePathLabel, "&Pfad:"},
    {&DlgProjectSettings_BrowseLogfileButtonHint, "Durchsuchen"},
    {&DlgProjectSettings_CheckPermanently, "Ständig auf Zeitüberschreitungen prüfen"},
    {&DlgProjectSettings_PageTiming, "Timing"},
    {&DlgProjectSettings_J1939, "J1939"},
    {&DlgProjectSettings_ProcessRequests, "Anfragen (RQST) bearbeiten"},
    {&DlgProjectSettings_ReadSessions, "Lesesitzungen"},
    {&DlgProjectSettings_CTSPacksCountLabel, "CTS: Anzahl angenommener Pakete:"},
    {&DlgProjectSettings_ReCTSCountLabel, "Anzahl Re-CTS:"},
    {&DlgProjectSettings_WriteSessions, "Schreibsitzungen"},
    {&DlgProjectSettings_RTSPacksCountLabel, "RTS: Höchstzahl der Pakete:"},
    {&DlgProjectSettings_RetriesCountLabel, "Anzahl Wiederholungen:"},
    {&DlgProjectSettings_InterpacketTimeLabel, "Zeitabstand der Broadcast-Datenpakete:"},
    {&DlgProjectSettings_InterpacketTimeUnit, "[ms]"},
    {&DlgProjectSettings_J1939NotAvailable, "Die J1939-Einstellungen sind nicht verfügbar: diese Installation hat kein J1939-Verbindungsprotokoll."},
    {&DlgProjectSettings_J1939AutoValues, "Auto-Werte"},
    {&DlgProjectSettings_J1939AutoValuesLabel, "Beim Senden diese J1939-Signalwerte automatisch berechnen:"},
    {&DlgProjectSettings_J1939AutoValuesSelectAll, "Alle auswählen"},
    {&DlgProjectSettings_J1939AutoValuesUnselectAll, "Auswahl aufheben"},
    {&DlgProjectSettings_J1939AutoValuesSort, "Sortieren"},
    {&DlgProjectSettings_J1939AutoValuesSortAcronym, "PG-Kürzel"},
    {&DlgProjectSettings_J1939AutoValuesSortLongName, "PG-Langname"},
    {&DlgProjectSettings_J1939AutoValuesSortPGN, "PGN"},
    {&DlgProjectSettings_J1939AutoValuesSortSPN, "SPN"},
    {&DlgProjectSettings_J1939AutoValuesShowDecPGNs, "PGNs dezimal anzeigen"},
    {&DlgProjectSettings_J1939AutoValuesShowHexPGNs, "PGNs hexadezimal anzeigen"},
    {&DlgProjectSettings_J1939AutoValuesSelectedFmt, "%d von %d ausgewählt"},
    {&DlgProjectSettings_J1939AutoValuesSignal, "Signal"},
    {&DlgProjectSettings_J1939AutoValuesDescription, "Beschreibung"},
    {&DlgProjectSettings_OKButton, "OK"},
    {&DlgProjectSettings_CancelButton, "Abbrechen"},
    {&DlgProjectSettings_HelpButton, "Hilfe"},
};

// Callback for the repository, which passes in the collection to fill. It has to stay a plain
// function of this form, as RegisterStrings is given its name and not a call.
void AddStrings(TzentResourceStrings &s)
{
    ZentAddGermanTexts(s, kGermanWindowTexts);
}

} // namespace

// May be called again whenever the language changes: the registration is done once, the switch on
// each call.
void WindowTexts::ApplyLanguage(const QString &locale)
{
    // The initialiser of a local static runs once, on the first call, and the language guarantees
    // this even when threads meet here. A plain call in its place would register AddStrings again
    // with each language change.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(AddStrings);
        return true;
    }();
    (void)registered;
    // The call is made for other languages too, with false, and not skipped, so that a change from
    // German back to English gets through. Case does not matter, but the whole code must match:
    // "DEU" gives true, while "de" and an empty locale give false.
    ZentApplyGermanTexts(kGermanWindowTexts, locale.compare(QLatin1String("deu"), Qt::CaseInsensitive) == 0);
}
