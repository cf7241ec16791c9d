#pragma once
// A tracer's export: the writer of the export mode over the tracer's entries, at once for
// buffers of up to 10000 entries and on the tracer's operation worker for larger ones (state
// exporting meanwhile, abortable from the progress window). The result reaches `done` on the
// main thread; the caller reports a failure and adds the file to the recent exports.

#include "veltrix/trace/ExportMuxData.h"
#include "veltrix/trace/TraceDataExport.h"

#include <functional>
#include <memory>

class TTracer;

struct TTracerExportRequest {
    const IExportSettings *settings = nullptr;
    TTraceExportHost host;
    QString fileName;
    std::shared_ptr<TExportMuxDataList> muxes;  // the signal export's choice
    std::function<void(const TTraceExportResult &)> done;
};

// The writer of the settings' mode; a signal export without chosen signals writes nothing.
TTraceExportResult DoTracerExport(const TCANLogBuffer &buffer, const TTracerExportRequest &request,
                                  const std::atomic<bool> *stop, std::atomic<int> *progress);
// False when the tracer cannot export now (not stopped or paused, empty, busy).
bool StartTracerExport(TTracer &tracer, TTracerExportRequest request);

// The name of a filtered copy: "<name>_filtered", with "_<filter>" when asked and possible.
QString GetFilteredTraceName(const QString &documentName, const QString &filterName, bool appendFilterName);
// The proposed export file: the last one of this tracer, else the most recent export of the
// same name, else the document's file (or folder and name).
QString GetExportFileName(const QString &remembered, const QString &mostRecentExport, const QString &documentName,
                          const QString &documentFile, const QString &defaultFolder);
