/*
 * Holds the German texts of the signals export dialog and switches its resource strings between
 * German and English.
 */
#include "veltrix/symbols/ui/SignalsExportTexts.h"

#include "common/GermanTexts.h"

namespace {

// A translation keeps the placeholders of its English text in number and order: the selected count
// comes first, then the total.
const TGermanText kGermanSignalsExportTexts[] = {
    {&DlgSignalsExport_Caption, "Zu exportierende Signale wählen"},
    {&DlgSignalsExport_CaptionLabel, "&Signale in der Aufzeichnung:"},
    {&DlgSignalsExport_NameColumn, "Name"},
    {&DlgSignalsExport_Searching, "Suche läuft..."},
    {&DlgSignalsExport_AbortSearchHint, "Suche beenden"},
    {&DlgSignalsExport_SelectAll, "&Alle wählen"},
    {&DlgSignalsExport_DeselectAll, "&Keine wählen"},
    {&DlgSignalsExport_SelectedSignalsFmt, "%d von %d Signalen gewählt"},
    {&DlgSignalsExport_NoSignalsFound, "Die Aufzeichnung enthält keine Signale."},
    {&DlgSignalsExport_SearchHint, "Suchen (Strg+F)"},
};

void addSignalsExportTextsStrings(TzentResourceStrings &s) { ZentAddGermanTexts(s, kGermanSignalsExportTexts); }

} // namespace

namespace SignalsExportTexts {

void ApplyLanguage(int language)
{
    // The static initializer runs on the first call only, so later language changes switch the
    // texts without registering them again.
    static const bool registered = [] {
        ResourceStringsRepository().RegisterStrings(addSignalsExportTextsStrings);
        return true;
    }();
    (void)registered;
    ZentApplyGermanTexts(kGermanSignalsExportTexts, language == 7);
}

} // namespace SignalsExportTexts
