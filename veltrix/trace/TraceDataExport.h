#pragma once
// The writers that turn the entries of a trace buffer into export files: messages as
// aligned text (with the trace header and the staircase of column headings) and messages
// as CSV. They read their choices from IExportSettings, write UTF-8 into a temporary file
// beside the target and rename it over the target at the end, so a failure leaves an older
// file as it was; a stop request ends the export after the current entry and keeps the part
// written so far.

#include "veltrix/trace/ExportSettings.h"
#include "veltrix/trace/TraceExportHost.h"

#include <QString>

#include <atomic>

class TCANLogBuffer;

struct TTraceExportResult {
    bool ok = true;       // false: nothing (new) was written, `error` says why
    bool stopped = false; // a stop request ended the export early
    bool written = false; // a file was written (an empty trace writes none)
    uint64_t lines = 0;   // exported entries
    QString error;
};

// One export's source, target and controls.
struct TTraceExportJob {
    const TCANLogBuffer *buffer = nullptr;
    const IExportSettings *settings = nullptr;
    const TTraceExportHost *host = nullptr;
    QString fileName;
    const std::atomic<bool> *stop = nullptr;  // polled after every entry
    std::atomic<int> *progress = nullptr;     // index x 100 / count
};

TTraceExportResult ExportDataMessagesText(const TTraceExportJob &job);
TTraceExportResult ExportDataMessagesCSV(const TTraceExportJob &job);

// The time text of an export (offset in µs from the trace start).
QString FormatExportTime(TExportTimeFormat format, uint64_t offset, QChar decimalSeparator, double startDateTime,
                         const QString &timeFormat);
