/*
 * Takes one export from the proposed file name to its result. Run collects the defaults,
 * showDialog lets the user change them, and the request goes to StartTracerExport, whose done
 * callback updates the recent list, reports an error and calls the finished hook. The three hooks
 * below are shared by the whole program. File names keep their path variables in the document and
 * are expanded for the request.
 */
#include "veltrix/trace/app/TraceExportCommand.h"

#include "veltrix/trace/app/TraceAppHosts.h"
#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TracerExport.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/ui/TraceExportDialog.h"

#include "veltrix/connections/ReceiveSeams.h"

#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/RecentFileList.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

namespace {

TraceExportCommand::TDialog g_dialog;
TraceExportCommand::TChooseSignals g_chooseSignals;
std::function<void(const TTraceExportResult &)> g_finished;

bool showDialog(TTraceExportSettings &settings, QString &fileName, const QStringList &recent)
{
    // A hook set with SetDialog replaces the built-in dialog completely; its return value decides
    // whether Run goes on.
    if (g_dialog)
        return g_dialog(settings, fileName, recent);
    // The seam may be empty, which counts as no symbols loaded.
    const auto &loaded = ReceiveSeams().anySymbolsLoaded;
    return TTraceExportDialog::ShowExportDialog(QApplication::activeWindow(), settings, fileName, recent,
                                                loaded && loaded());
}

QString expanded(const QString &path)
{
    TDocuments *d = TDocuments::Instance();
    return d ? d->ExpandVariables(path) : path;
}

QString collapsed(const QString &path)
{
    TDocuments *d = TDocuments::Instance();
    return d ? d->CollapseToVariables(path) : path;
}

QString projectFolder()
{
    TTraceManager *m = TTraceManager::Instance();
    return m && m->Host().projectFolder ? m->Host().projectFolder() : QString();
}

} // namespace

namespace TraceExportCommand {

void SetDialog(TDialog dialog) { g_dialog = std::move(dialog); }
void SetChooseSignals(TChooseSignals choose) { g_chooseSignals = std::move(choose); }
void SetFinished(std::function<void(const TTraceExportResult &)> finished) { g_finished = std::move(finished); }

bool Run(TTraceDocument &document)
{
    TTracer *tracer = document.Tracer();
    TTraceExportSettings *settings = TTraceExportSettings::Instance();
    if (!tracer || !settings || tracer->IsEmpty())
        return false;
    auto *type = dynamic_cast<TTraceDocTemplate *>(document.Template());
    TRecentFileList *recent = type ? type->RecentExportFiles() : nullptr;
    const QStringList recentFiles = recent ? recent->Files() : QStringList();
    // The project's folder comes first; the document type's default folder is used when no project
    // folder is known.
    QString folder = projectFolder();
    if (folder.isEmpty() && type)
        folder = type->DefaultFolder();
    QString fileName = GetExportFileName(document.LastExportFile(), recent ? expanded(recent->MostRecent()) : QString(),
                                         document.Name(), document.FullName(), folder);
    if (!showDialog(*settings, fileName, recentFiles))
        return false;
    // Stored before the export starts, so the name is proposed again even if choosing signals is
    // cancelled or the export fails.
    document.SetLastExportFile(fileName);

    TTracerExportRequest request;
    // Signal export is the one mode that needs muxes; without a chooser hook it ends here.
    if (settings->ExportMode() == emSignalsCSV) {
        request.muxes = g_chooseSignals ? g_chooseSignals(*tracer) : nullptr;
        if (!request.muxes || request.muxes->empty())
            return false;
    }
    request.settings = settings;
    request.host = TraceAppHosts::ExportHost();
    request.fileName = expanded(fileName);
    // The export can end after the document has been closed; the recent list is then left alone,
    // but an error is still shown.
    QPointer<TTraceDocument> doc(&document);
    request.done = [doc, fileName](const TTraceExportResult &result) {
        if (result.ok && result.written && doc)
            if (auto *t = dynamic_cast<TTraceDocTemplate *>(doc->Template()); t && t->RecentExportFiles())
                t->RecentExportFiles()->Add(collapsed(fileName));
        if (!result.ok && !result.error.isEmpty())
            TApplication::ShowMessage(TMsgKind::Error, QString(), result.error);
        if (g_finished)
            g_finished(result);
    };
    return StartTracerExport(*tracer, std::move(request));
}

} // namespace TraceExportCommand
