/*
 * Holds the German wording of the trace window and progress texts and switches between it and the
 * English defaults. One table serves both uses: addStrings hands it to the resource repository,
 * and ApplyLanguage applies it or goes back to English. Table and callback sit in an unnamed
 * namespace, so ApplyLanguage is the only way in from outside. Its first call registers the
 * callback; later calls only apply the language again.
 */
#include "veltrix/trace/TraceWndTexts.h"

#include "common/GermanTexts.h"

namespace {

// Each row pairs the address of a resource string with its German text, so a row can only name a
// string that is declared. Placeholders have to agree with the English text in number, type and
// order: "Durchlauf %d von %d" takes the same two integers as "Cycle %d of %d".
const TGermanText kGerman[] = {
    {&TraceWnd_Caption, "Trace"},
    {&TraceWnd_CaptionBus, "Bus"},
    {&TraceWnd_CaptionSymbol, "Symbol"},
    {&TraceWnd_CaptionRxTx, "Rx/Tx"},
    {&TraceWnd_CaptionType, "Typ"},
    {&TraceWnd_CaptionPriority, "Prio"},
    {&TraceWnd_CaptionPGN, "PGN"},
    {&TraceWnd_CaptionSA, "SA"},
    {&TraceWnd_CaptionDA, "DA"},
    {&TraceWnd_CaptionDLC, "DLC"},
    {&TraceWnd_CaptionLength, "Länge"},
    {&TraceWnd_CaptionTimeRel, "Zeit [s]"},
    {&TraceWnd_CaptionTimeAbs, "Zeit"},
    {&TraceWnd_CaptionTimeDiff, "Diff. [s]"},
    {&TraceWnd_CaptionIDHex, "ID (hex)"},
    {&TraceWnd_CaptionIDDec, "ID (dez)"},
    {&TraceWnd_CaptionDataHex, "Daten (hex)"},
    {&TraceWnd_CaptionDataDec, "Daten (dez)"},
    {&TraceWnd_CaptionDataASCII, "Daten (ASCII)"},
    {&TraceWnd_TypeError, "Fehler"},
    {&TraceWnd_TypeErrorCounter, "Fehlerzähl."},
    {&TraceWnd_TypeEvent, "Ereignis"},
    {&TraceWnd_TypeStatus, "Status"},
    {&TraceWnd_TypeRTR, "RTR"},
    {&TraceWnd_TypeWarning, "Warnung"},
    {&TraceWnd_CommandPrint, "Ausgabe"},
    {&TraceWnd_CommandExecute, "Ausführen"},
    {&TraceWnd_Total, "Gesamt: %u"},
    {&TraceWnd_ErrorsFmt, "Fehler: %u"},
    {&TraceWnd_HexCaptionFmt, "Bus %d, %s %s, DLC %d, %d Bytes"},
    {&TraceWnd_PlaybackRepeatCycle, "Durchlauf %d von %d"},
    {&TraceWnd_Stopped, "Gestoppt"},
    {&TraceWnd_Paused, "Angehalten"},
    {&TraceWnd_Started, "Aufzeichnung"},
    {&TraceWnd_Loading, "Laden"},
    {&TraceWnd_Saving, "Speichern"},
    {&TraceWnd_Playing, "Wiedergabe"},
    {&TraceWnd_PlaybackPaused, "Wiedergabe angehalten"},
    {&TraceWnd_Filtering, "Filtern"},
    {&TraceWnd_Sorting, "Sortieren"},
    {&TraceWnd_Exporting, "Exportieren"},
    {&TraceWnd_TraceDynamic, "Dynamisch"},
    {&TraceWnd_TraceLinear, "Linear"},
    {&TraceWnd_TraceRing, "Ring"},
    {&TraceWnd_TraceFile, "Datei"},
    {&TraceWnd_BufferTypeHint, "Puffertyp"},
    {&TraceWnd_InvalidData, "Der Trace kann nicht angezeigt werden: das Dokument hat keinen Tracer."},
    {&TraceWnd_SearchTextNotFound, "Der Suchtext wurde nicht gefunden."},
    {&TraceWnd_HexView, "Hex-Ansicht"},
    {&TraceWnd_FilterNone, "(kein Filter)"},
    {&TraceWnd_IDFormat, "ID-Format"},
    {&TraceWnd_LengthValue, "Längenangabe"},
    {&TraceWnd_PGNFormat, "PGN-Format"},
    {&TraceWnd_AddressFormat, "Adressformat"},
    {&TraceWnd_Start, "Start"},
    {&TraceWnd_Pause, "Pause"},
    {&TraceWnd_Stop, "Stopp"},
    {&TraceWnd_Play, "Abspielen"},
    {&TraceWnd_Repeat, "Wiederholen"},
    {&TraceWnd_Sort, "Sortieren"},
    {&TraceWnd_AutoScroll, "Automatisch rollen"},
    {&TraceWnd_DescriptionLabel, "Beschreibung:"},
    {&TraceWnd_WarningText,
     "<b>Achtung:</b> Dieser Tracer verwendet den Puffertyp Datei. Start überschreibt den Inhalt der Datei."},
    {&TraceWnd_WarningHide, "Ausblenden"},
    {&TraceWnd_WarningHidePermanently, "Nicht mehr anzeigen"},
    {&TraceWnd_FindCaption, "Suchen"},
    {&TraceWnd_FindWhat, "Suchen nach:"},
    {&TraceWnd_FindMatchCase, "Groß-/Kleinschreibung beachten"},
    {&TraceWnd_FindNext, "Weitersuchen"},
    {&TraceWnd_FindClose, "Schließen"},
    {&TraceWnd_HexSaveToFile, "In Datei speichern..."},
    {&TraceWnd_HexBytesPerRow, "Bytes pro Zeile"},
    {&TraceWnd_HexBytesPerColumn, "Bytes pro Spalte"},
    {&TraceWnd_HexAllFiles, "Alle Dateien (*)"},
    {&TraceWnd_FindInPlotter, "Zeitstempel im Plotter suchen"},
    {&TraceWnd_InspectVariables, "Variablen anzeigen"},
    {&TraceWnd_Copy, "Kopieren"},
    {&TraceWnd_ClearAll, "Alles löschen"},
    {&TraceWnd_ShowHexData, "Hex-Daten im Pause- und Stopp-Modus zeigen"},
    {&TraceWnd_EditDescription, "Beschreibung bearbeiten"},
    {&Progress_Caption, "Fortschritt"},
    {&Progress_Abort, "Vorgang abbrechen"},
    {&Progress_Loading, "Laden"},
    {&Progress_Saving, "Speichern"},
    {&Progress_Filtering, "Filtern"},
    {&Progress_Sorting, "Sortieren"},
    {&Progress_Exporting, "Exportieren"},
};

// Callback for the repository, which passes in the collection to fill; the rows come from the same
// table that ApplyLanguage uses, so the two cannot drift apart.
void addStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGerman); }

} // namespace

namespace TraceWndTexts {
void ApplyLanguage(int language)
{
    // A function-local static is initialized once, on the first call and even with several threads
    // calling, so changing the language repeatedly does not register the callback again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addStrings);
        // The value carries no information; it only gives the static something to be initialized
        // with.
        return true;
    }();
    (void)registered;
    // Runs on every call, outside the one-time part, so the language can change at run time: 7
    // passes true and gives German, 9 passes false and gives English.
    ZentApplyGermanTexts(kGerman, language == 7);
}
} // namespace TraceWndTexts
