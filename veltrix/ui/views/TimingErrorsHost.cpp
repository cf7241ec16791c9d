// The timing-error monitor's ties to the running program.
#include "veltrix/ui/views/TimingErrors.h"

#include "projectsystem/Project_Impl.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TimeBase.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/ui/views/ViewsTexts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTimer>

namespace {

QTimer *permanentTimer()
{
    static QPointer<QTimer> timer;
    if (!timer)
        timer = new QTimer(QCoreApplication::instance());
    return timer;
}

QString threeFields(const QString &version)
{
    return version.section(u'.', 0, 2);
}

} // namespace

TTimingErrorsHost TTimingErrorsHost::Default()
{
    TTimingErrorsHost host;
    host.project = [] {
        TTimingProject p;
        TApplication *app = TApplication::Instance();
        TProject *project = app ? app->ActiveProject() : nullptr;
        if (!project)
            return p;
        p.open = true;
        p.name = project->name();
        p.folder = project->directory();
        if (TProjectItemObject *object = project->timings().object())
            p.attributes = &object->attributes();
        return p;
    };
    host.expandPath = [](const QString &path) {
        TDocuments *docs = TDocuments::Instance();
        return docs ? docs->ExpandVariables(path) : path;
    };
    host.collapsePath = [](const QString &path) {
        TDocuments *docs = TDocuments::Instance();
        return docs ? docs->CollapseToVariables(path) : path;
    };
    // Settings read while a project event runs are the project's own: they
    // are not written back to it.
    host.processingProjectEvent = [] { return AppStateHas(asProjectEvent); };
    host.symbolsLoaded = [] {
        TSymbolsManager *manager = TSymbolsManager::Instance();
        return manager && manager->Count() > 0;
    };
    host.checkTimeouts = [] {
        if (TConnections *connections = TConnections::Instance())
            connections->RcvMessages().CheckTimeouts();
    };
    host.clearReceiveMarks = [] {
        if (TConnections *connections = TConnections::Instance())
            connections->RcvMessages().OnClearTimingErrors();
    };
    host.startTimer = [](int ms, std::function<void()> tick) {
        QTimer *timer = permanentTimer();
        QObject::disconnect(timer, nullptr, nullptr, nullptr);
        QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
        timer->start(ms);
    };
    host.stopTimer = [] { permanentTimer()->stop(); };
    host.warn = [](const QString &text) {
        TApplication::ShowMessage(TMsgKind::Warning, ZentGetResourceString(TimingWnd_Caption), text);
    };
    host.now = [] { return QDateTime::currentDateTime(); };
    host.timeText = [](uint64_t micros) {
        TApplication *app = TApplication::Instance();
        return TTimeBase::FormatMicrosTimestamp(micros, app ? app->TimeFormat() : QString());
    };
    host.startText = [](const QDateTime &start) {
        return QLocale().toString(start.date(), QLocale::ShortFormat) + u' ' +
               start.time().toString(QStringLiteral("hh:mm:ss.zzz"));
    };
    host.version = threeFields(TApplication::GetExeVersion());
    return host;
}
