/*
 * Brings a macro document's file into use after making sure that it has a name on disk. Apply
 * first enables a file that is already listed, then picks one route by where the file lies: reload
 * it, add it to the project, or ask the user. The routes work on the file's path, except the copy,
 * which saves the document under a new name. The open project and the macro list are looked up
 * afresh through their singletons, and either may be absent.
 */
#include "veltrix/macros/VBSMacroApply.h"

#include "common/AfxMessageBox.h"
#include "common/Debug.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/ProjectManagerHost.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/MacroTexts.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroHost.h"

#include <QDir>
#include <QFileInfo>

namespace VBSMacroApply {

namespace {

TProject *OpenProject()
{
    TApplication *app = TApplication::Instance();
    return app && app->IsProjectOpen() ? app->ActiveProject() : nullptr;
}

bool SamePath(const QString &a, const QString &b)
{
    // An empty path matches nothing, not even another empty one, so a project without a folder
    // does not claim files. Cleaning and ignoring case make "C:/Proj/sub/.." equal to "c:/proj".
    return !a.isEmpty() && QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

// Only with the debug log on: these steps are for finding faults in the field.
void LogDebug(const QString &operation, const QString &text)
{
    if (TApplication::Instance() && TApplication::Instance()->DebugLogEnabled())
        DebugOut(operation, text);
}

bool AddFileToProject(TProject *project, const QString &fullName)
{
    bool added = false;
    try {
        TProjectItem *item = project->addItem(fullName, TProjectItemKind::File);
        ProjectManagerHost::ShowFile(item);
        added = item != nullptr;
    } catch (const std::exception &) {
        // A std::exception from adding or showing the item ends here as a false result and a debug
        // log line; it does not reach Apply's caller.
        added = false;
    }
    if (!added)
        LogDebug(QStringLiteral("VBSMacro.Apply"), QStringLiteral("Adding macro file to project failed: %1").arg(fullName));
    return added;
}

void EnableIfListed(const QString &fullName)
{
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    TVBSMacroFile *file = list ? list->FindMacroFile(fullName) : nullptr;
    if (file && !file->IsEnabled()) {
        // Enabling loads the code, and the save that follows stores the state the file then has,
        // so the two calls must stay in this order.
        file->SetEnabled(true);
        file->SaveEnabledState();
    }
}

void CopyIntoProject(TProject *project, TTextDocument *doc)
{
    if (project->path().isEmpty()
        && AfxMessageBox(ZentGetResourceString(Macro_ProjectHasNoPath), mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes) {
        const QString current;
        const bool prompt = false;
        project->save(&current, &prompt);
    }
    // Tested a second time because the user may have said No, or the save may have left the
    // project without a folder. Without one there is no target for the copy.
    if (project->path().isEmpty())
        return;
    const QString target = QDir(project->path()).filePath(QFileInfo(doc->FullName()).fileName());
    if (QFileInfo::exists(target)
        && AfxMessageBox(ZentGetResourceString(Macro_FileAlreadyExists), target, mtWarning, MsgButtons({mbYes, mbNo})) != mrYes)
        return;
    // From here on the document is the copy. Its name is read again after the save, so the project
    // gets the path the document really has.
    if (doc->SaveDocumentAs(target))
        AddFileToProject(project, doc->FullName());
}

// Outside the project and the list: the user decides where the file goes.
void AddToProjectOrList(TTextDocument *doc)
{
    TProject *project = OpenProject();
    const TDocuments *docs = TDocuments::Instance();
    // No question is put while file dates are being checked or when no project is open; the file
    // then stays where it is, and Apply still returns true.
    if (!project || (docs && docs->CheckingFileDates()))
        return;
    const QString fullName = doc->FullName();
    switch (TVBSMacroHost::Instance().ChooseMacroAction()) {
    case maAddGlobal:
        if (TVBSMacroFiles *list = TVBSMacroFiles::Instance()) {
            TVBSMacroFile *file = list->AddMacro(fullName);
            file->SetEnabled(true);
            file->SaveEnabledState();
            // Runs after the file is listed and enabled, because a reload can only find a file
            // that the list holds.
            ReloadMacroFile(fullName);
        }
        return;
    case maCopyToProject:
        LogDebug(QStringLiteral("VBSMacro.ShowMacroFileActionDialog"), QStringLiteral("Copying and adding file to project"));
        CopyIntoProject(project, doc);
        return;
    case maAddToProject:
        LogDebug(QStringLiteral("VBSMacro.ShowMacroFileActionDialog"), QStringLiteral("Adding file to project"));
        AddFileToProject(project, fullName);
        return;
    default:
        return;
    }
}

} // namespace

bool ReloadMacroFile(const QString &fullName)
{
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    // The host's handler, when set, replaces the direct reload below and alone decides the result.
    if (host.reloadMacroFile)
        return host.reloadMacroFile(fullName);
    TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    return list && list->ReloadFile(fullName);
}

bool Apply(TTextDocument *doc)
{
    if (!doc)
        return false;
    if (doc->FullName().isEmpty() && !doc->SaveDocument())
        return false;
    TApplication *app = TApplication::Instance();
    // With the option off, a named document goes on with its changes unsaved. ReloadMacroFile gets
    // only a path, so those changes are not handed to it.
    if (!doc->IsSaved() && app && app->AutoSaveOnApply() && !doc->SaveDocument())
        return false;
    // Read only after the saves above, since a new document gets its name there.
    const QString fullName = doc->FullName();
    EnableIfListed(fullName);
    TProject *project = OpenProject();
    const TVBSMacroFiles *list = TVBSMacroFiles::Instance();
    // The order decides. For the project folder C:/P, an item of the project is reloaded, and
    // C:/P/a.vtm that is no item yet is added. C:/P/sub/a.vtm fails the folder test, because only
    // the file's direct parent is compared, and so goes on to the list and then to the user.
    if (project && project->containsFile(fullName)) {
        ReloadMacroFile(fullName);
    } else if (project && SamePath(QFileInfo(fullName).absolutePath(), project->path())) {
        AddFileToProject(project, fullName);
    } else if (list && list->FindMacroFile(fullName)) {
        ReloadMacroFile(fullName);
    } else {
        AddToProjectOrList(doc);
    }
    return true;
}

} // namespace VBSMacroApply
