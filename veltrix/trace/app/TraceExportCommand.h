#pragma once
// A trace document's Export command: proposes a file (the last export of this trace, else the
// most recent export of the same name, else the document's own file), lets the export dialog
// change it or cancel, asks for the signals of a signal export, and runs the export (on the
// tracer's worker above 10000 entries). A finished export joins the recent exports of the
// trace type; a failed one is reported with its reason and leaves any older file in place.

#include "veltrix/trace/ExportMuxData.h"
#include "veltrix/trace/ExportSettings.h"

#include <QStringList>

#include <functional>
#include <memory>

class TTraceDocument;
class TTracer;
struct TTraceExportResult;

namespace TraceExportCommand {
// The export dialog; true with the chosen file. Null: the program's export dialog.
using TDialog = std::function<bool(IExportSettings &settings, QString &fileName, const QStringList &recentFiles)>;
// The signals of a signal export; null or empty: nothing is exported.
using TChooseSignals = std::function<std::shared_ptr<TExportMuxDataList>(TTracer &tracer)>;
void SetDialog(TDialog dialog);
void SetChooseSignals(TChooseSignals choose);
// Told when an export the command started has ended (after the recent list and the report).
void SetFinished(std::function<void(const TTraceExportResult &)> finished);

// False when nothing was started (cancelled, no signals, tracer busy or empty).
bool Run(TTraceDocument &document);
} // namespace TraceExportCommand
