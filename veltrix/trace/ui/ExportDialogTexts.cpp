/*
 * Pairs the export dialog's resource strings with German texts and tells the shared helper which
 * language is wanted. Callers reach it through ApplyLanguage: the first call registers a function
 * that hands the table to the string repository, and every call then applies that same table with
 * a flag for German. Entries refer to a string by the address of its record, so the link does not
 * depend on the English wording.
 */
#include "veltrix/trace/ui/ExportDialogTexts.h"

#include "common/GermanTexts.h"

namespace {

// Holds an entry for every string the header declares, even where both languages agree, as with
// "CSV" and "OK". A string added to the header needs an entry here to get its German text.
// Mnemonics are chosen per language: the header option uses K here and U in English.
const TGermanText kGermanExportDialogTexts[] = {
    {&DlgExportData_Caption, "Daten exportieren"},
    {&DlgExportData_PathLabel, "&Pfad:"},
    {&DlgExportData_TimeFormatLabel, "Zeitstempel:"},
    {&DlgExportData_DecimalSeparatorLabel, "Dezimaltrennzeichen:"},
    {&DlgExportData_SeparatorAuto, "Automatisch"},
    {&DlgExportData_SeparatorPoint, "Punkt"},
    {&DlgExportData_SeparatorComma, "Komma"},
    {&DlgExportData_SeparatorSemicolon, "Semikolon"},
    {&DlgExportData_MessagesText, "Text"},
    {&DlgExportData_MessagesCSV, "CSV"},
    {&DlgExportData_SignalsCSV, "Signale CSV"},
    {&DlgExportData_OutputGroupBox, "Ausgabe"},
    {&DlgExportData_MessagesDataFrames, "Daten-Frames"},
    {&DlgExportData_MessagesRTRFrames, "RTR-Frames"},
    {&DlgExportData_MessagesErrorFrames, "Fehler-Frames"},
    {&DlgExportData_MessagesStatusChanges, "Statusänderungen"},
    {&DlgExportData_MessagesErrorCounters, "Änderungen der Fehlerzähler"},
    {&DlgExportData_MessagesEvents, "Ereignisse"},
    {&DlgExportData_ColumnsGroupBox, "Spalten"},
    {&DlgExportData_ColumnsButton, "Auswählen..."},
    {&DlgExportData_OptionsGroupBox, "Optionen"},
    {&DlgExportData_OptionTraceHeader, "&Kopf einfügen"},
    {&DlgExportData_OptionOutputVariables, "Variablenwerte ausgeben"},
    {&DlgExportData_VariablesAlignment, "Ausrichtung:"},
    {&DlgExportData_VariablesAlignmentInlineBehindData, "In der Zeile hinter den Daten"},
    {&DlgExportData_VariablesAlignmentInlineEndOfLine, "Am Zeilenende"},
    {&DlgExportData_VariablesAlignmentSeparateRow, "Eigene Zeilen"},
    {&DlgExportData_VariablesAlignmentSeparateRowDataAligned, "Eigene Zeilen, an den Daten ausgerichtet"},
    {&DlgExportData_OptionMarkedVariables, "Nur markierte Variablen"},
    {&DlgExportData_OptionQualifiedNames, "Qualifizierte Namen"},
    {&DlgExportData_OptionColumnHeadings, "Spaltenüberschriften"},
    {&DlgExportData_OptionQualifiedSignalNames, "Qualifizierte Signalnamen"},
    {&DlgExportData_ColumnSeparatorLabel, "Spaltentrennzeichen:"},
    {&DlgExportData_TimeColumnLabel, "Zeitspalte:"},
    {&DlgExportData_TimeColumnIndividual, "Je Signal"},
    {&DlgExportData_TimeColumnCommon, "Gemeinsam"},
    {&DlgExportData_TimeRelativeMilliseconds, "Relativ [ms]"},
    {&DlgExportData_TimeRelativeSeconds, "Relativ [s]"},
    {&DlgExportData_TimeAbsoluteFormatted, "Absolut (formatiert)"},
    {&DlgExportData_TimeAbsoluteRaw, "Absolut (Rohwert)"},
    {&DlgExportData_TimeDifferentialMilliseconds, "Differenz [ms]"},
    {&DlgExportData_TimeDifferentialSeconds, "Differenz [s]"},
    {&DlgExportData_DataColumnNotAvailable, "Die Variablenwerte folgen den Daten, die Datenspalte wird aber nicht exportiert."},
    {&DlgExportData_DataColumnNotLastInLine, "Die Variablenwerte folgen den Daten, die Datenspalte ist aber nicht die letzte Spalte:"},
    {&DlgExportData_DataColumnNotLastInLine2, "die Spalten dahinter bleiben nicht ausgerichtet."},
    {&DlgExportData_OK, "OK"},
    {&DlgExportData_Cancel, "Abbrechen"},
    {&DlgExportData_NotAvailable, "n. v."},
};

// Has the shape RegisterStrings takes as a callback and forwards the table used by ApplyLanguage,
// so both work on the same entries.
void addExportDialogTextsStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGermanExportDialogTexts); }

} // namespace

namespace ExportDialogTexts {
void ApplyLanguage(int language)
{
    // The initializer of a local static runs on the first call only, so repeated language changes
    // do not register the callback again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addExportDialogTextsStrings);
        return true;
    }();
    (void)registered;
    // Runs on every call, not just the first. Language 7 passes true and asks for German; any
    // other number passes false.
    ZentApplyGermanTexts(kGermanExportDialogTexts, language == 7);
}
} // namespace ExportDialogTexts
