/*
 * Decides how the file of a macro document joins the open project. Apply saves a document without
 * a path first, accepts a file already in the project or directly in its folder without a
 * question, and leaves any other to the callback stored through SetChooseAction. The answer leads
 * either to copyIntoProject, which saves the document under a path in the project folder before
 * adding it, or to addFile on the existing path.
 */
#include "veltrix/stdmacros/StdMacroApply.h"

#include "common/AfxMessageBox.h"
#include "common/Debug.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProjectManagerHost.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/MacroTexts.h"

#include <QDir>
#include <QFileInfo>

namespace StdMacroApply {

namespace {

// The static is built at the first call, so a callback can be installed even while other static
// objects are still being constructed.
std::function<int()> &chooseAction()
{
    static std::function<int()> choose;
    return choose;
}

bool checkingFileDates()
{
    const TDocuments *docs = TDocuments::Instance();
    return docs && docs->CheckingFileDates();
}

void log(const QString &text)
{
    DebugOut(QStringLiteral("Macro.Apply"), text);
}

bool addFile(TProject *project, const QString &fullName)
{
    try {
        TProjectItem *item = project->addItem(fullName, TProjectItemKind::File);
        ProjectManagerHost::ShowFile(item);
        return item != nullptr;
    } catch (const std::exception &) {
        return false;
    }
}

void copyIntoProject(TProject *project, TTextDocument *doc)
{
    if (project->path().isEmpty()
        && AfxMessageBox(ZentGetResourceString(Macro_ProjectHasNoPath), mtConfirmation, MsgButtons({mbYes, mbNo}))
               == mrYes)
        project->save();
    // The save may have been declined or may have failed, so the path is read again.
    if (project->path().isEmpty())
        return;
    const QString target = QDir(project->path()).filePath(QFileInfo(doc->FullName()).fileName());
    if (QFileInfo::exists(target)
        && AfxMessageBox(ZentGetResourceString(Macro_FileAlreadyExists), target, mtWarning, MsgButtons({mbYes, mbNo}))
               != mrYes)
        return;
    if (doc->SaveDocumentAs(target))
        addFile(project, target);
}

} // namespace

void SetChooseAction(std::function<int()> choose)
{
    chooseAction() = std::move(choose);
}

bool Apply(TTextDocument *doc)
{
    TApplication *app = TApplication::Instance();
    TProject *project = app && app->IsProjectOpen() ? app->ActiveProject() : nullptr;
    if (!doc || !project)
        return false;
    // The checks below compare paths, so the document needs one first.
    if (doc->FullName().isEmpty() && !doc->SaveDocument())
        return false;
    const QString fullName = doc->FullName();
    if (project->containsFile(fullName))
        return true;
    // Only the folder itself matches, not its subfolders: with the project in C:/p, C:/P/a.mcr is
    // added at once, while C:/p/sub/a.mcr goes to the choice.
    if (!project->path().isEmpty()
        && QDir::cleanPath(QFileInfo(fullName).absolutePath())
                   .compare(QDir::cleanPath(project->path()), Qt::CaseInsensitive)
               == 0)
        return addFile(project, fullName);
    // No question comes up while file dates are being checked.
    if (checkingFileDates() || !chooseAction())
        return false;
    switch (chooseAction()()) {
    case maCopyToProject:
        log(QStringLiteral("Copying and adding file to project"));
        copyIntoProject(project, doc);
        break;
    case maAddToProject:
        log(QStringLiteral("Adding file to project"));
        addFile(project, fullName);
        break;
    default:
        break;
    }
    return false;
}

} // namespace StdMacroApply
