#pragma once
// Localized texts of the data exports (English here, German in TraceExportTexts.cpp).

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(DlgTraceExport_ExportFilterText, "Text files (*.log;*.txt)|*.log;*.txt|All files (*.*)|*.*");
ZENT_RESOURCESTRING(DlgTraceExport_ExportFilterCSV, "CSV files (*.csv)|*.csv|All files (*.*)|*.*");
ZENT_RESOURCESTRING(Tracer_ExportErrorFmt, "The export failed: %s");
ZENT_RESOURCESTRING(Tracer_ExportFileErrorFmt, "The export file %s could not be written: %s");
ZENT_RESOURCESTRING(Tracer_ExportFolderMissingFmt, "The folder of the export file %s does not exist.");
ZENT_RESOURCESTRING(Tracer_ExportStoppedFmt, "The export to %s was stopped; the part written so far was kept.");
ZENT_RESOURCESTRING(Tracer_Filtered, "filtered");

namespace TraceExportTexts {
// Registers the texts (once) and applies German (7) or English (any other).
void ApplyLanguage(int language);
}
