/*
 * Turns the opening of a project file into a change of the application's current project. The
 * steps run in a fixed order: the current project closes first, then the listed documents, then
 * the new project opens, and a refusal at either close ends the attempt.
 */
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

} // namespace

bool TProjectDocTemplate::ShiftPressed()
{
    // A replacement query wins; setting an empty one restores the keyboard check.
    if (g_shiftPressed)
        return g_shiftPressed();
    // Without a QGuiApplication, as in a console run, there is no keyboard to ask and the answer
    // is false.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
           (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

namespace {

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
        // Opening the project that is already open does nothing, so no close prompt appears.
        if (sameFile(app->ActiveProject()->fullName(), fileName))
            return nullptr;
        if (!app->CloseProject(3 /* prompt */))
            return nullptr;
    }
    if (collection && collection->CloseAll(3) != 1)
        return nullptr;   // the documents the user kept stay open
    // The project's recent entry, layout, events and post-load command come
    // with every road that opens a project (TApplication::OpenProject).
    if (!app->OpenProject(fileName) && app->DebugLogEnabled())
        DebugOut(QStringLiteral("TProjectDocTemplate"), QStringLiteral("OpenDocumentFile"),
                 QStringLiteral("Error while opening project: ") + fileName);
    return nullptr;
}
