#include "veltrix/app/ProjectDocTemplate.h"

#include "common/Debug.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/Documents.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

TProjectDocTemplate::TShiftPressed g_shiftPressed;

bool shiftPressed()
{
    if (g_shiftPressed)
        return g_shiftPressed();
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
           (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

bool sameFile(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace

TProjectDocTemplate::TProjectDocTemplate(const QString &docString) : TDocTemplate(docString, TDocumentClass(), 10)
{
    SetHasWindow(false);
    SetHasDocument(true);
}

void TProjectDocTemplate::SetShiftPressed(TShiftPressed query) { g_shiftPressed = std::move(query); }

TDocument *TProjectDocTemplate::OpenDocumentFile(TDocuments *collection, const QString &fileName)
{
    TApplication *app = TApplication::Instance();
    if (!app)
        return nullptr;
    if (app->ActiveProject()) {
        if (sameFile(app->ActiveProject()->fullName(), fileName))
            return nullptr;
        if (!app->CloseProject(3 /* prompt */))
            return nullptr;
    }
    if (collection && collection->CloseAll(3) != 1)
        return nullptr;   // the documents the user kept stay open
    if (!app->OpenProject(fileName)) {
        if (app->DebugLogEnabled())
            DebugOut(QStringLiteral("TProjectDocTemplate"), QStringLiteral("OpenDocumentFile"),
                     QStringLiteral("Error while opening project: ") + fileName);
        return nullptr;
    }
    TProject *project = app->ActiveProject();
    if (!project)
        return nullptr;
    if (RecentFileList())
        RecentFileList()->Add(project->fullName());
    if (IMainWindow *main = app->GetMainWnd()) {
        main->UpdateRecentProjects();
        main->LoadLayout();
    }
    if (app->ProjectContainsInvalidItems())
        project->setIsSaved(false);
    TAppEvents::FireInternalEvent(evOnProjectOpened, app->ActiveProjectObject());
    if (!shiftPressed() && !project->postLoadCommand().isEmpty())
        app->AsyncExecuteCommand(project->postLoadCommand());
    return nullptr;
}
