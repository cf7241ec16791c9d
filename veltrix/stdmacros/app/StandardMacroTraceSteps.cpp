#include "veltrix/stdmacros/app/StandardMacroTraceSteps.h"

#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/stdmacros/MacroProgram.h"
#include "veltrix/stdmacros/StdMacroTexts.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"

#include <QDir>
#include <QFileInfo>

using StdMacro::TTraceStepResult;

namespace {

TTraceStepResult line(const QString &text, bool error = false)
{
    TTraceStepResult r;
    r.line = text;
    r.error = error;
    return r;
}

QString documentName(TTracer *t)
{
    return t && t->Document() ? t->Document()->DisplayName() : QString();
}

// The tracer of the open trace document of that full name.
TTracer *tracerOfDocument(const QString &fullName)
{
    TTraceManager *manager = TTraceManager::Instance();
    if (!manager || fullName.isEmpty())
        return nullptr;
    for (int i = 0; i < manager->Count(); ++i) {
        TTracer *t = manager->Tracer(i);
        if (t && t->Document() && t->Document()->FullName().compare(fullName, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

// The full name of the open project's file item of that name, else empty.
QString projectFile(const QString &name)
{
    TApplication *app = TApplication::Instance();
    if (!app || !app->IsProjectOpen() || !app->ActiveProject())
        return QString();
    if (TProjectItem *item = app->ActiveProject()->findFileItem(name))
        if (const TVTFile *file = item->objectAs<TVTFile>())
            return file->fullName();
    return QString();
}

TTracer *findTracer(const QString &name)
{
    if (TTracer *t = tracerOfDocument(name))
        return t;
    return tracerOfDocument(projectFile(name));
}

QString projectFolder()
{
    TApplication *app = TApplication::Instance();
    if (!app || !app->IsProjectOpen() || !app->ActiveProject() || app->ActiveProject()->fullName().isEmpty())
        return QString();
    return app->ActiveProject()->path();
}

QString expand(const QString &text, const TPathVariables::TSet &excluded = TPathVariables::TSet())
{
    TPathVariables *variables = TPathVariables::Instance();
    return variables ? variables->ExpandArgumentVariables(text, excluded) : text;
}

} // namespace

TTracer *TStandardMacroTraceSteps::remembered()
{
    TTracer *t = tracerOfDocument(m_strStartedTraceFile);
    if (!t)
        m_strStartedTraceFile.clear();
    return t;
}

bool TStandardMacroTraceSteps::Busy() const
{
    TTracer *t = tracerOfDocument(m_strStartedTraceFile);
    return t && (t->State() == vtTraceLoading || t->State() == vtTraceSaving);
}

TTraceStepResult TStandardMacroTraceSteps::Step(uint8_t opcode, const QString &name, bool repeat, int32_t count,
                                                uint32_t pause)
{
    switch (opcode) {
    case StdMacro::opStartTrace: return start(name);
    case StdMacro::opPauseTrace: return pauseOrStop(false);
    case StdMacro::opStopTrace: return pauseOrStop(true);
    case StdMacro::opPlayTrace: return play(repeat, count, pause);
    case StdMacro::opOpenTrace: return open(name);
    case StdMacro::opSaveTrace: return save(name);
    default: return {};
    }
}

TTraceStepResult TStandardMacroTraceSteps::start(const QString &name)
{
    TTracer *t = name.isEmpty() ? tracerOfDocument(m_strStartedTraceFile) : findTracer(name);
    if (t) {
        const VtTraceState s = t->State();
        if (s == vtTraceLoading || s == vtTraceSaving || s == vtTraceSorting || s == vtTraceFiltering
            || s == vtTraceExporting)
            t->OnProgressAbort();
        if (t->State() != vtTraceStopped && t->State() != vtTracePaused)
            return {};
        t->TraceStart(false);
        m_strStartedTraceFile = t->Document()->FullName();
        return line(ZentFormat(Macro_TracerStartedFmt, {documentName(t)}));
    }
    m_strStartedTraceFile.clear();
    TTraceManager *manager = TTraceManager::Instance();
    t = manager ? manager->StartNewTracer() : nullptr;
    if (!t || !t->Document())
        return {};
    m_strStartedTraceFile = t->Document()->FullName();
    return line(ZentFormat(Macro_TracerStartedFmt, {documentName(t)}));
}

TTraceStepResult TStandardMacroTraceSteps::pauseOrStop(bool stop)
{
    TTracer *t = remembered();
    if (!t)
        return {};
    const VtTraceState s = t->State();
    if (stop) {
        if (s != vtTracePaused && s != vtTraceStarted && s != vtTracePlaying && s != vtTracePlaybackPaused)
            return {};
        t->TraceStop();
        return line(ZentFormat(Macro_TracerStoppedFmt, {documentName(t)}));
    }
    if (s != vtTraceStopped && s != vtTracePaused && s != vtTraceStarted && s != vtTracePlaying
        && s != vtTracePlaybackPaused)
        return {};
    t->TracePause();
    const bool running = t->State() == vtTraceStarted || t->State() == vtTracePlaying;
    return line(ZentFormat(running ? Macro_TracerContinuedFmt : Macro_TracerPausedFmt, {documentName(t)}));
}

TTraceStepResult TStandardMacroTraceSteps::play(bool repeat, int32_t count, uint32_t pause)
{
    TTracer *t = remembered();
    if (!t || (t->State() != vtTraceStopped && t->State() != vtTracePlaybackPaused))
        return {};
    t->SetPlaybackRepeat(repeat);
    // The count a macro plays with is no change the user made to the tracer.
    t->SetPlaybackRepeatCountInternal(count);
    t->SetPlaybackRepeatPause(pause);
    t->TracePlay();
    if (!repeat)
        return line(ZentFormat(Macro_TracerPlayedOnceFmt, {documentName(t)}));
    if (count > 0)
        return line(ZentFormat(Macro_TracerPlayedRepeatedlyWithCountFmt, {documentName(t), count}));
    return line(ZentFormat(Macro_TracerPlayedRepeatedlyFmt, {documentName(t)}));
}

TTraceStepResult TStandardMacroTraceSteps::open(const QString &name)
{
    const QString expanded = expand(name);
    TTracer *t = findTracer(expanded);
    if (!t && m_openFile) {
        const QString item = projectFile(expanded);
        t = m_openFile(item.isEmpty() ? expanded : item);
    }
    if (!t || !t->Document())
        return line(ZentFormat(Macro_TraceFileNotFoundFmt, {name}), true);
    m_strStartedTraceFile = t->Document()->FullName();
    TTraceStepResult r = line(ZentFormat(Macro_TraceFileOpenedFmt, {documentName(t)}));
    r.waitWhileBusy = true;
    return r;
}

QString TStandardMacroTraceSteps::SaveTarget(const QString &written, const QString &documentName,
                                             const QString &projectFolder, QString *invalidFolder)
{
    const QFileInfo info(written);
    QString folder = written.contains(u'/') || written.contains(u'\\') ? info.path() : QString();
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        if (invalidFolder)
            *invalidFolder = folder;
        folder.clear();
    }
    if (folder.isEmpty())
        folder = projectFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    QString file = info.fileName().isEmpty() ? QFileInfo(documentName).fileName() : info.fileName();
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".trc");
    const QDir dir(folder);
    QString target = dir.filePath(file);
    if (!QFileInfo::exists(target))
        return target;
    const QFileInfo parts(file);
    const QString base = parts.completeBaseName();
    const QString ext = parts.suffix().isEmpty() ? QString() : QStringLiteral(".") + parts.suffix();
    for (int n = 1; n <= 1000; ++n) {
        target = dir.filePath(QStringLiteral("%1-%2%3").arg(base).arg(n).arg(ext));
        if (!QFileInfo::exists(target))
            return target;
    }
    return QString();
}

TTraceStepResult TStandardMacroTraceSteps::save(const QString &name)
{
    TTracer *t = remembered();
    if (!t)
        return {};
    if (!t->IsStopped())
        t->TraceStop();
    // The file's own parts stay as written: they name the target, not the
    // active document.
    using V = TPathVariables;
    const QString written =
        name.isEmpty() ? QString()
                       : expand(name, V::Of({V::FileExt, V::FileName, V::FilePath, V::PrjFile, V::MainHWnd}));
    QString invalidFolder;
    const QString target = SaveTarget(written, documentName(t), projectFolder(), &invalidFolder);
    const QString folderError =
        invalidFolder.isEmpty() ? QString() : ZentFormat(Macro_SaveTraceInvalidPathFmt, {invalidFolder});
    TTraceStepResult r;
    QString error;
    if (target.isEmpty()) {
        r = line(ZentFormat(Macro_CannotSaveTraceFmt, {documentName(t)}), true);
    } else if (!t->Document()->SaveAs(target, error)) {
        r = line(ZentFormat(Macro_ErrorSavingTraceFmt, {target}), true);
    } else {
        m_strStartedTraceFile = t->Document()->FullName();
        r = line(ZentFormat(Macro_SavingTraceFmt, {target}));
        r.waitWhileBusy = true;
    }
    r.errorBefore = folderError;
    return r;
}
