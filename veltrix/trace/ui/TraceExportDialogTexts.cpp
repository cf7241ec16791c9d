/*
 * Holds the German counterparts of the dialog's English resource strings and switches between the
 * two languages. ApplyLanguage first makes sure the table is registered with the resource string
 * repository, then passes the same table on with a flag that says whether German is wanted. The
 * dialog itself sees none of this, as it looks its texts up by resource string.
 */
#include "veltrix/trace/ui/TraceExportDialogTexts.h"

#include "common/GermanTexts.h"

namespace {

// Entries are tied to their resource string by address, so their order is free. Each string
// declared in the header has an entry, even where both languages agree, as with "Bus"; a new
// string there needs a line here too. The ampersand marks the mnemonic letter, chosen separately
// for German: "Pfad" and "Path" share P, but the header option uses Z here and U in English.
const TGermanText kGermanTraceExportDialogTexts[] = {
    {&DlgTraceExport_Caption, "Trace-Daten exportieren"},
    {&DlgTraceExport_PathLabel, "&Pfad:"},
    {&DlgTraceExport_TextPage, "Text"},
    {&DlgTraceExport_CSVPage, "CSV"},
    {&DlgTraceExport_WriteAsGroupBox, "Schreiben als"},
    {&DlgTraceExport_WriteAsHex, "&Hexadezimal"},
    {&DlgTraceExport_WriteAsSym, "&Symbolisch"},
    {&DlgTraceExport_WriteAsHexSym, "He&xadezimal + symbolisch"},
    {&DlgTraceExport_OptionsGroupBox, "Optionen"},
    {&DlgTraceExport_OptionTraceHeader, "Kopf&zeilen schreiben"},
    {&DlgTraceExport_OptionSameRow, "Alle &Variablen in einer Zeile"},
    {&DlgTraceExport_OptionNewLine, "Neue Zeile nach &Multiplexer"},
    {&DlgTraceExport_OptionSameCol, "Alle Variablen in einer &Spalte"},
    {&DlgTraceExport_OptionMarkedVars, "Nur mar&kierte Variablen"},
    {&DlgTraceExport_TimestampsLabel, "Zeitstempel:"},
    {&DlgTraceExport_TimeRelativeMilliseconds, "Relativ [ms]"},
    {&DlgTraceExport_TimeRelativeSeconds, "Relativ [s]"},
    {&DlgTraceExport_TimeAbsoluteFormatted, "Absolut (formatiert)"},
    {&DlgTraceExport_TimeAbsoluteRaw, "Absolut (roh)"},
    {&DlgTraceExport_TimeDifferentialMilliseconds, "Differenz [ms]"},
    {&DlgTraceExport_TimeDifferentialSeconds, "Differenz [s]"},
    {&DlgTraceExport_ColumnsGroupBox, "Spalten"},
    {&DlgTraceExport_ColumnNumber, "Nummer der Botschaft"},
    {&DlgTraceExport_ColumnTime, "Zeit / Zeitversatz"},
    {&DlgTraceExport_ColumnBus, "Bus"},
    {&DlgTraceExport_ColumnEvent, "Art des Ereignisses"},
    {&DlgTraceExport_ColumnHexId, "Botschafts-ID"},
    {&DlgTraceExport_ColumnHexLength, "Datenlängencode"},
    {&DlgTraceExport_ColumnHexData, "Botschaftsdaten"},
    {&DlgTraceExport_ColumnSymMsgName, "Symbol / ID"},
    {&DlgTraceExport_ColumnSymMux, "Multiplexer / DLC"},
    {&DlgTraceExport_ColumnSymVar, "Variablen / Daten"},
    {&DlgTraceExport_DecimalSeparatorLabel, "Dezimaltrennzeichen:"},
    {&DlgTraceExport_SeparatorAuto, "Automatisch"},
    {&DlgTraceExport_SeparatorPoint, "Punkt"},
    {&DlgTraceExport_SeparatorComma, "Komma"},
    {&DlgTraceExport_ColumnSeparatorLabel, "Spaltentrennzeichen:"},
    {&DlgTraceExport_SeparatorSemicolon, "Semikolon"},
    {&DlgTraceExport_TimeColumnLabel, "Zeitspalte:"},
    {&DlgTraceExport_TimeColumnIndividual, "Einzeln"},
    {&DlgTraceExport_TimeColumnCommon, "Gemeinsam"},
};

// Callback handed to RegisterStrings; it adds the table to the string collection it is given.
void addTraceExportDialogTextsStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGermanTraceExportDialogTexts); }

} // namespace

namespace TraceExportDialogTexts {
void ApplyLanguage(int language)
{
    // The initializer of a function-local static runs once, so repeated language changes do not
    // register the callback again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addTraceExportDialogTextsStrings);
        return true;
    }();
    (void)registered;
    // Runs on every call, so the language can be switched back and forth; any value other than 7
    // passes false.
    ZentApplyGermanTexts(kGermanTraceExportDialogTexts, language == 7);
}
} // namespace TraceExportDialogTexts
