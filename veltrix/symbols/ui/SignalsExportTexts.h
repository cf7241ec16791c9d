// The localized texts of the signals export dialog.
#pragma once

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(DlgSignalsExport_Caption, "Select Signals to Export");
ZENT_RESOURCESTRING(DlgSignalsExport_CaptionLabel, "&Signals in Trace file:");
ZENT_RESOURCESTRING(DlgSignalsExport_NameColumn, "Name");
ZENT_RESOURCESTRING(DlgSignalsExport_Searching, "Searching...");
ZENT_RESOURCESTRING(DlgSignalsExport_AbortSearchHint, "Stop searching");
ZENT_RESOURCESTRING(DlgSignalsExport_SelectAll, "Select &All");
ZENT_RESOURCESTRING(DlgSignalsExport_DeselectAll, "&Deselect All");
ZENT_RESOURCESTRING(DlgSignalsExport_SelectedSignalsFmt, "%d of %d signals selected");
ZENT_RESOURCESTRING(DlgSignalsExport_NoSignalsFound, "The trace holds no signals.");
ZENT_RESOURCESTRING(DlgSignalsExport_SearchHint, "Search (Ctrl+F)");

namespace SignalsExportTexts {
// Registers the texts and switches them to the language (7 German, else English).
void ApplyLanguage(int language);
} // namespace SignalsExportTexts
