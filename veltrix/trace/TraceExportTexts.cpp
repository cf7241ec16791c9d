/*
 * Pairs the export texts with their German wording and switches them to the chosen language, after
 * registering them with the shared string repository.
 */
#include "veltrix/trace/TraceExportTexts.h"

#include "common/GermanTexts.h"

namespace {

// The placeholders keep the order of the English texts: in the file error, the file name comes
// first, then the reason.
const TGermanText kGermanTraceExportTexts[] = {
    {&DlgTraceExport_ExportFilterText, "Textdateien (*.log;*.txt)|*.log;*.txt|Alle Dateien (*.*)|*.*"},
    {&DlgTraceExport_ExportFilterCSV, "CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*"},
    {&Tracer_ExportErrorFmt, "Der Export ist fehlgeschlagen: %s"},
    {&Tracer_ExportFileErrorFmt, "Die Exportdatei %s konnte nicht geschrieben werden: %s"},
    {&Tracer_ExportFolderMissingFmt, "Den Ordner der Exportdatei %s gibt es nicht."},
    {&Tracer_ExportStoppedFmt, "Der Export nach %s wurde abgebrochen; der geschriebene Teil blieb erhalten."},
    {&Tracer_Filtered, "gefiltert"},
};

void addTraceExportTextsStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGermanTraceExportTexts); }

} // namespace

namespace TraceExportTexts {
void ApplyLanguage(int language)
{
    // The initializer of a local static runs once, so later calls skip the registration and only
    // switch the texts.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addTraceExportTextsStrings);
        return true;
    }();
    (void)registered;
    ZentApplyGermanTexts(kGermanTraceExportTexts, language == 7);
}
} // namespace TraceExportTexts
