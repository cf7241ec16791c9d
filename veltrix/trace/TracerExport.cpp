/*
 * Runs an export by handing the tracer's entries to the writer that fits the settings, and
 * proposes names for filtered copies and export files. StartTracerExport wraps DoTracerExport in a
 * closure for the tracer, which decides whether it runs at once or on the worker. Request and
 * result are shared between that closure and the end handler.
 */
#include "veltrix/trace/TracerExport.h"

#include "veltrix/trace/OldStyleExport.h"
#include "veltrix/trace/SignalExport.h"
#include "veltrix/trace/TraceExportTexts.h"
#include "veltrix/trace/Tracer.h"

#include <QDir>

#include <algorithm>
#include <QFileInfo>
#include <QRegularExpression>

TTraceExportResult DoTracerExport(const TCANLogBuffer &buffer, const TTracerExportRequest &request,
                                  const std::atomic<bool> *stop, std::atomic<int> *progress)
{
    // The job only points into the request, so the request must live until the writer returns.
    const TTraceExportJob job{&buffer, request.settings, &request.host, request.fileName, stop, progress};
    switch (request.settings->ExportMode()) {
    case emMessagesText:
        // The program's trace settings may ask for the legacy layouts instead.
        if (const auto *trace = dynamic_cast<const TTraceExportSettings *>(request.settings);
            trace && trace->OldStyleExport()) {
            // Clamped before the cast, so a stored mode of 7 becomes 2 and -1 becomes 0.
            const auto layout = TOldStyleLayout(std::clamp(trace->WriteMode(), 0, 2));
            return ExportOldStyle(job, layout, layout == osHex ? trace->WriteHexMask() : trace->WriteSymMask());
        }
        return ExportDataMessagesText(job);
    case emMessagesCSV: return ExportDataMessagesCSV(job);
    case emSignalsCSV:
        if (request.muxes && !request.muxes->empty())
            return ExportDataSignalsCSV(job, *request.muxes);
        return {};
    }
    return {};
}

bool StartTracerExport(TTracer &tracer, TTracerExportRequest request)
{
    if (!request.settings || tracer.IsEmpty())
        return false;
    // Both closures must see the same request and result after this function has returned, hence
    // the shared pointers. The settings remain a raw pointer, which the caller must keep valid
    // until the export ends.
    auto shared = std::make_shared<TTracerExportRequest>(std::move(request));
    auto result = std::make_shared<TTraceExportResult>();
    TTracer *t = &tracer;
    auto previous = tracer.m_afterOperation;
    // Installed before RunExport, because a small export may end inside that call.
    tracer.m_afterOperation = [t, shared, result, previous](TCANLogBuffer::TOperation op, bool aborted) {
        t->m_afterOperation = previous;
        if (op != TCANLogBuffer::opExport)
            return;
        if (aborted)
            result->stopped = true;
        if (shared->done)
            shared->done(*result);
    };
    const bool started = tracer.RunExport([t, shared, result](const std::atomic<bool> &stop) {
        *result = DoTracerExport(*t, *shared, &stop, t->OperationProgressCounter());
    });
    // After a refused start the handler must go, or the end of a later operation would reach it.
    if (!started)
        tracer.m_afterOperation = previous;
    return started;
}

QString GetFilteredTraceName(const QString &documentName, const QString &filterName, bool appendFilterName)
{
    // Only the last suffix is cut: "run.1.trc" gives "run.1".
    QString name = QFileInfo(documentName).completeBaseName() + QLatin1Char('_') + ZentGetResourceString(Tracer_Filtered);
    // Only names that can stand in a file name are appended.
    static const QRegularExpression fileSafe(QStringLiteral("^[^\\\\/:*?\"<>|]+$"));
    // The pattern needs at least one character, so an empty filter name adds nothing; "a/b" is
    // left out whole rather than altered.
    if (appendFilterName && fileSafe.match(filterName).hasMatch())
        name += QLatin1Char('_') + filterName;
    return name;
}

QString GetExportFileName(const QString &remembered, const QString &mostRecentExport, const QString &documentName,
                          const QString &documentFile, const QString &defaultFolder)
{
    if (!remembered.isEmpty())
        return remembered;
    const QString base = QFileInfo(documentName).completeBaseName();
    // For "Motor.trc" a recent "motor.csv" matches, and its full path is proposed, folder
    // included.
    if (!mostRecentExport.isEmpty() && QFileInfo(mostRecentExport).completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
        return mostRecentExport;
    if (!documentFile.isEmpty())
        return documentFile;
    const QString folder = defaultFolder.isEmpty() ? QDir::currentPath() : defaultFolder;
    return folder + QLatin1Char('/') + documentName;
}
