#pragma once
// The signal export: the values of chosen signals at every occurrence of their
// multiplexers, as CSV, either with a time column per signal (each multiplexer steps on
// its own, row by row) or with one common time column (one row per occurrence of any of
// the multiplexers, in trace order). UTF-8, with the export's decimal and column separators.

#include "veltrix/trace/ExportMuxData.h"
#include "veltrix/trace/TraceDataExport.h"

// Steps the multiplexers in `muxes` to their ends.
TTraceExportResult ExportDataSignalsCSV(const TTraceExportJob &job, TExportMuxDataList &muxes);
