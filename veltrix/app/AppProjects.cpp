// The application's projects: the active project object, creating, opening,
// saving and closing a project, and the project's events as the application
// handles them on the main thread (the items that come, go and are renamed).
#include "veltrix/app/App.h"
#include "veltrix/app/AppProjectSink.h"

#include "common/AfxMessageBox.h"
#include "platform/threads/MainThread.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ProjectItem.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/DocumentTypesIntf.h"
#include "veltrix/app/ProjectBinding.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/app/ProjectDocTemplate.h"
#include "veltrix/app/SaveModifiedQuestion.h"

#include <QDir>
#include <QFileInfo>

// ---------------------------------------------------------------------------
// Projects

QObject *TApplication::ActiveProjectObject() const
{
    // Null while no project is active, so events fired with this object outside a project carry a
    // null pointer.
    return m_pActiveProject ? m_pActiveProject->automationObject() : nullptr;
}

// The returned reference keeps the project alive, and project receives the raw pointer to the same
// project. The two travel as a pair into SetActiveProject, which stores both.
ComPtr<IUnknown> TApplication::NewProjectObject(TProject *&project)
{
    return ProjectBinding::NewProject(project);
}

void TApplication::CreateProjectPackage()
{
    if (m_pActiveProject)
        ProjectBinding::CreatePackage(m_projectObject.get());
}

// Swaps the active project in a fixed order: detach the old one, store the new pair, set its host,
// advise the sink, then tell the managers and the main window. OpenProject and projectAfterClosing
// pass two nulls to leave no project active.
void TApplication::SetActiveProject(ComPtr<IUnknown> object, TProject *project)
{
    if (m_pActiveProject) {
        // The old project is cut off from the sink first, so that none of its later events reach
        // the application and are taken for events of the new project.
        m_pActiveProject->unadvise(m_ProjectEventSink.get());
        m_pActiveProject->setApplication(nullptr);
        // The old project may be the caller (its closing events end here):
        // it is let go once the current work has returned.
        platform::MainThread::post([old = std::move(m_projectObject)] {});
    }
    m_projectObject = std::move(object);
    // m_pActiveProject is a raw pointer that is valid only as long as m_projectObject holds the
    // object. Without an object it becomes null, whatever project says, and m_bIsProjectOpen
    // follows it.
    m_pActiveProject = m_projectObject ? project : nullptr;
    m_bIsProjectOpen = m_pActiveProject != nullptr;
    if (m_pActiveProject) {
        // The host is set before the sink is advised, so a handler that runs on the first event
        // already finds a project that knows its application.
        ProjectBinding::SetHost(m_projectObject.get(), AutomationObject());
        if (m_ProjectEventSink)
            m_pActiveProject->advise(m_ProjectEventSink.get());
    }
    // While a project file loads, its Opened event brings the managers in step.
    if (!AppStateHas(asProjectLoading)) {
        // On closing, m_pActiveProject is null here and these two roles get a null project. The
        // symbols are not in this list: projectOpened and projectAfterClosing tell them.
        for (TProjectRole r : {prMessageFilters, prConnections})
            forParticipant(r, [this](IProjectParticipant *p) { p->UpdateFromProject(m_pActiveProject); });
    }
    if (m_pMainWnd) {
        m_pMainWnd->OnSetActiveProject(m_pActiveProject);
        m_pMainWnd->UpdateTitle();
    }
}

// Returns true when no project is left in the way, which includes the case that none was open.
// False means that the user, a failed save or the project itself stopped the close, and the caller
// must not go on to replace the project.
bool TApplication::CloseProject(int saveChanges)
{
    if (!m_pActiveProject)
        return true;
    // A saved project closes without asking, but the documents close with it
    // unsaved: modified ones are asked about first.
    if (saveChanges == 3 /* vtSaveChangesPrompt */ && m_pActiveProject->isSaved() && !SaveModified())
        return false;
    bool closed = false;
    // Closing raises the sink's events during this call, and projectAfterClosing sets
    // m_pActiveProject to null. The pointer must therefore be tested again afterwards, and not
    // used from a copy taken before.
    m_pActiveProject->close(saveChanges, &closed);
    return closed || !m_pActiveProject;
}

// Closes the current project, builds the new one completely and only then makes it active. The
// work runs on the main thread and the caller gets no result: when the user refuses the close, the
// old project simply stays active.
void TApplication::NewProject(const QString &szName, const QString &szPath)
{
    platform::MainThread::run([&] {
        // Asked like Close: the project and the documents would otherwise be
        // saved, or the documents discarded, unasked.
        if (m_pActiveProject && !CloseProject(3 /* vtSaveChangesPrompt */))
            return;
        // CloseProject can return true from its closed flag while m_pActiveProject is still set.
        // The new project must not be put over one that has not been let go.
        if (m_pActiveProject)
            return;
        TProject *project = nullptr;
        ComPtr<IUnknown> object = NewProjectObject(project);
        project->setName(szName.isEmpty() ? ZentGetResourceString(App_NewProject) : szName);
        // The host is known before the first save (default folder, file names).
        ProjectBinding::SetHost(object.get(), AutomationObject());
        // With the name "Demo" and the existing folder "C:/Work" the file becomes
        // "C:/Work/Demo.vtproj". A path that is empty or no existing folder writes nothing. The
        // sink is advised only in SetActiveProject below, so this first save does not run
        // projectBeforeSaving or projectAfterSaving.
        if (!szPath.isEmpty() && QFileInfo(szPath).isDir())
            project->saveAs(QDir(szPath).filePath(project->name() + QStringLiteral(".vtproj")));
        else
            project->setIsSaved(true);   // an untouched new project does not ask to be saved
        SetActiveProject(std::move(object), project);
        // Fired after SetActiveProject, so that a handler that asks for the active project gets
        // the new one. The connections take their defaults only after this event.
        TAppEvents::FireOn(evOnProjectNew, ActiveProjectObject());
        forParticipant(prConnections, [](IProjectParticipant *p) { p->TakeNewProjectDefaults(); });
        forParticipant(prWindows, [](IProjectParticipant *p) { p->ReleaseProject(); });
        if (m_pMainWnd) {
            if (m_settings.m_bCloseStartPageOnNewProject)
                m_pMainWnd->CloseStartPage();
            m_pMainWnd->CloseAboutWindow();
        }
    });
}

// Opens a project file in place of the current one. The order matters: test the file, keep the
// desktop, close the old project, load, then restore the project's desktop in afterProjectOpen. It
// returns false if the file is missing, the close is refused or loading fails; in the last case
// the old project is already closed and none is active.
bool TApplication::OpenProject(const QString &strFileName)
{
    if (!QFileInfo::exists(strFileName)) {
        // The document types may not exist yet, or may have no project type or no recent list.
        // Each step then yields null and the missing file is reported as one that is not in the
        // list.
        IDocumentType *type = m_pDocumentTypes ? m_pDocumentTypes->ProjectType() : nullptr;
        IRecentFileList *recent = type ? type->RecentFiles() : nullptr;
        if (recent && recent->Contains(strFileName)) {
            // A project the user picked from the recent list: offer to drop it.
            if (AfxMessageBox(ZentGetResourceString(App_ProjectFileNotFound),
                              ZentFormat(App_RemoveRecentProjectFmt, {strFileName}), mtError,
                              MsgButtons({mbYes, mbNo})) == mrYes) {
                recent->Remove(strFileName);
                if (m_pMainWnd) {
                    m_pMainWnd->UpdateRecentProjects();
                    m_pMainWnd->RedrawStartPage();
                }
            }
            return false;
        }
        // Not in the list: reported, so that a typing error on the command
        // line does not pass unseen.
        OutputMessageSafe(ZentFormat(App_ProjectFileMissingFmt, {strFileName}), 3);
        return false;
    }
    // The user's own desktop is kept before the project's replaces it, so
    // that closing the project brings it back.
    if (!m_pActiveProject && m_pMainWnd)
        m_pMainWnd->AutoSaveLayout();
    if (m_pActiveProject && !CloseProject(3 /* vtSaveChangesPrompt */))
        return false;
    {
        // The flag covers the block only. While it is set, SetActiveProject leaves the filters and
        // connections alone, because they would otherwise be filled from a project that has no
        // content yet; projectOpened fills them.
        TAppStateScope loading(asProjectLoading);
        TProject *p = nullptr;
        ComPtr<IUnknown> object = NewProjectObject(p);
        // Made active before open(), since the sink has to be advised by then to receive the
        // Opened event that runs projectOpened.
        SetActiveProject(std::move(object), p);
        if (!p->open(strFileName)) {
            // The error text is read before the next line lets the project go.
            OutputMessageSafe(p->lastError(), 3);
            SetActiveProject(nullptr, nullptr);
            return false;
        }
        m_settings.m_strLastProject = p->fullName();
    }
    // The title waits while a project loads: now it names the project.
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
    afterProjectOpen();
    return true;
}

// Runs once loading has succeeded and the loading flag is cleared; it relies on an active project
// and does not test for null.
void TApplication::afterProjectOpen()
{
    // Every road that opens a project (the open dialog, the recent lists, the
    // start page, the last project at start, the command line) brings back
    // its desktop: its windows, documents and watches come from its layout.
    TProject *project = m_pActiveProject;
    IDocumentType *type = m_pDocumentTypes ? m_pDocumentTypes->ProjectType() : nullptr;
    if (IRecentFileList *recent = type ? type->RecentFiles() : nullptr)
        recent->Add(project->fullName());
    if (m_pMainWnd) {
        m_pMainWnd->UpdateRecentProjects();
        m_pMainWnd->LoadLayout();
    }
    // projectOpened sets the flag when the connections' Start returns false. The project then
    // counts as modified, so that closing it asks about saving.
    if (m_bProjectContainsInvalidItems)
        project->setIsSaved(false);
    TAppEvents::FireInternalEvent(evOnProjectOpened, ActiveProjectObject());
    // Holding Shift while the project opens skips its post-load command, which gives the user a
    // way into a project whose command causes trouble.
    if (!TProjectDocTemplate::ShiftPressed() && !project->postLoadCommand().isEmpty())
        AsyncExecuteCommand(project->postLoadCommand());
}

// Asks once about the modified project and documents together and returns whether the caller may
// go on closing. ignoreDoc is left out of both the test and the saving. The sink's
// QueryCloseProject reaches this method through projectQueryClose.
bool TApplication::SaveModified(const QObject *ignoreDoc)
{
    // While this flag is set the question counts as answered, and the caller may go on without a
    // second dialog.
    if (m_fSaveModifiedAnswered)
        return true;
    const bool projectModified = m_pActiveProject && !m_pActiveProject->isSaved();
    const bool documentsModified = m_pDocumentTypes && m_pDocumentTypes->HasModifiedDocuments(ignoreDoc);
    if (!projectModified && !documentsModified)
        return true;
    // Without a question nothing is written unasked.
    const int answer = m_saveModifiedDialog ? m_saveModifiedDialog() : SaveModifiedQuestion::NobodyAsked;
    switch (answer) {
    case SaveModifiedQuestion::NobodyAsked:
        // Nothing is discarded either: the close is refused and said so.
        OutputMessageSafe(ZentGetResourceString(App_SaveModifiedNobodyAsked), 3);
        return false;
    // Answer 2 stops the close with nothing saved and nothing marked.
    case 2:
        return false;
    case 6:
        // Answer 6 saves the project first and then the documents. A project that fails to save
        // stops the close before any document is written, and a result of 2 from SaveAllDocuments
        // stops it as well.
        if (m_pActiveProject && !m_pActiveProject->isSaved() && !m_pActiveProject->save())
            return false;
        return !m_pDocumentTypes || m_pDocumentTypes->SaveAllDocuments(ignoreDoc) != 2;
    // Answer 7 goes on without saving. Only the project is marked as saved; the documents keep
    // their modified state.
    case 7:
        if (m_pActiveProject)
            m_pActiveProject->setIsSaved(true);   // closing does not ask again
        return true;
    default:
        return true;
    }
}

void TApplication::OnDocumentSave(QObject *doc)
{
    TAppEvents::FireOn(evOnDocumentSave, doc);
}

// Brings the managers in step with a project that has just loaded. Filters, connections and
// symbols take its data first, then the macro roles load, then the open event is fired, and only
// then do the connections start. A macro's open handler thus runs before the connections are
// started from here.
void TApplication::projectOpened()
{
    TProject *project = m_pActiveProject;
    for (TProjectRole r : {prMessageFilters, prConnections, prSymbols})
        forParticipant(r, [project](IProjectParticipant *p) { p->UpdateFromProject(project); });
    for (TProjectRole r : {prStandardMacros, prVBSMacros, prCallbackLibraries})
        forParticipant(r, [project](IProjectParticipant *p) { p->TakeProject(project); });
    if (m_pMainWnd)
        m_pMainWnd->UpdateMacroList();
    TAppEvents::FireOn(evOnProjectOpen, ActiveProjectObject());
    // Reset before the connections start, so that the flag tells about this project only. A single
    // Start that returns false sets it, and afterProjectOpen reads it after the load.
    m_bProjectContainsInvalidItems = false;
    forParticipant(prConnections, [this](IProjectParticipant *p) {
        if (!p->Start())
            m_bProjectContainsInvalidItems = true;
    });
    forParticipant(prTransmitList, [](IProjectParticipant *p) { p->RegisterWithScheduler(); });
    if (project && project->isProjectUpgraded()) {
        // After a successful upgrade lastError holds the notes of the upgrade and not a failure.
        // They are shown first, joined to one message, and then the general upgrade text.
        const QString notes = project->lastError();
        if (!notes.isEmpty())
            OutputMessageSafe(MyDekl::JoinLines(notes), 2);
        OutputMessageSafe(ZentGetResourceString(App_ProjectUpgraded), 1);
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

// The connections write their state into the project before the file is written; without this step
// the file would hold their old settings. Handlers of the event run after it and see the updated
// project.
void TApplication::projectBeforeSaving()
{
    forParticipant(prConnections, [this](IProjectParticipant *p) { p->WriteToProject(m_pActiveProject); });
    TAppEvents::FireOn(evOnProjectBeforeSaving, ActiveProjectObject());
}

// The full name is read again here because a save under a new name changes it; the last project,
// the recent list and the title follow the new file.
void TApplication::projectAfterSaving()
{
    if (m_pActiveProject) {
        m_settings.m_strLastProject = m_pActiveProject->fullName();
        IDocumentType *type = m_pDocumentTypes ? m_pDocumentTypes->ProjectType() : nullptr;
        if (IRecentFileList *recent = type ? type->RecentFiles() : nullptr)
            recent->Add(m_pActiveProject->fullName());
    }
    if (m_pMainWnd) {
        m_pMainWnd->UpdateTitle();
        m_pMainWnd->UpdateRecentProjects();
        m_pMainWnd->RedrawStartPage();
    }
}

// First half of the close, while the project is still active: the macro's close procedure, then
// stopping, then the layout, then releasing and clearing. Releasing before stopping would take
// macros and symbols away from connections that still run.
void TApplication::projectBeforeClosing(bool fromOtherThread)
{
    // Stays set beyond this method. projectAfterClosing clears it, so the two handlers have to run
    // as a pair.
    AppStateSet(asProjectClosing);
    // A macro's close procedure runs first, while everything is still there.
    if (TAppEvents::MacroKindSet(evOnProjectClose) && ActiveProjectObject())
        TAppEvents::FireMacroEvent(evOnProjectClose, {QVariant::fromValue(ActiveProjectObject())});
    if (m_pMainWnd) {
        m_pMainWnd->ClearProperties();
        if (!fromOtherThread)
            m_pMainWnd->StopStandardMacro();
    }
    for (TProjectRole r : {prTracers, prConnections})
        forParticipant(r, [](IProjectParticipant *p) { p->Stop(); });
    // Saved while the project's documents are still there, because the layout describes them. A
    // project that was never saved has no full name and keeps no layout.
    if (m_pMainWnd && m_pActiveProject && !m_pActiveProject->fullName().isEmpty())
        m_pMainWnd->AutoSaveLayout();
    for (TProjectRole r : {prStandardMacros, prVBSMacros, prCallbackLibraries})
        forParticipant(r, [](IProjectParticipant *p) { p->ReleaseProject(); });
    if (m_pMainWnd) {
        m_pMainWnd->UpdateMacroList();
        m_pMainWnd->HideNewEvents();
    }
    // The macros were released above and had their own call at the top, so this round reaches the
    // other receivers only.
    TAppEvents::FireOnWithoutMacros(evOnProjectClose, ActiveProjectObject());
    for (TProjectRole r : {prSymbols, prDocuments})
        forParticipant(r, [](IProjectParticipant *p) { p->Clear(); });
}

// Second half of the close. The windows are cleared before the project is let go, and the symbols
// are told separately because SetActiveProject does not update them. The closing flag is cleared
// only after that.
void TApplication::projectAfterClosing()
{
    forParticipant(prWindows, [](IProjectParticipant *p) { p->Clear(); });
    SetActiveProject(nullptr, nullptr);
    forParticipant(prSymbols, [](IProjectParticipant *p) { p->UpdateFromProject(nullptr); });
    AppStateClear(asProjectClosing);
    m_bProjectContainsInvalidItems = false;
    // By now no project is active, so the desktop loaded is the one from outside a project. When
    // the main window itself is closing there is nothing to restore it for.
    if (!AppStateHas(asMainWindowClosing) && m_pMainWnd)
        m_pMainWnd->LoadLayout();
}

// True lets the close go on. The sink turns the result round, since its own return value means
// cancel.
bool TApplication::projectQueryClose()
{
    return SaveModified();
}

// One participant is kept for each role; a second call for the same role replaces the first.
void TApplication::SetProjectParticipant(TProjectRole role, IProjectParticipant *participant)
{
    m_participants[role] = participant;
}

namespace {

// Empty when the item holds no file object, so callers need no null test of their own.
QString fileFullName(TProjectItem *item)
{
    const TVTFile *file = item->objectAs<TVTFile>();
    return file ? file->fullName() : QString();
}

// The case is ignored: "Start.VTM" and "start.vtm" both count as macro files.
bool isVBSMacroFile(const QString &name)
{
    return name.endsWith(QLatin1String(".vtm"), Qt::CaseInsensitive);
}

} // namespace

// Passes a new item on to the managers of its kind. The sink calls it on the main thread while the
// raising thread waits, so item may be used in the lambdas without a reference of its own. Kinds
// not listed only refresh the title.
void TApplication::SafeProjectItemAdded(TProjectItem *item)
{
    if (!item)
        return;
    switch (item->kind()) {
    case TProjectItemKind::Connection:
        forParticipant(prConnections, [item](IProjectParticipant *p) { p->Add(item->name()); });
        break;
    case TProjectItemKind::File: {
        const QString full = fileFullName(item);
        for (TProjectRole r : {prDocuments, prCallbackLibraries})
            forParticipant(r, [&full](IProjectParticipant *p) { p->FileAdded(full); });
        break;
    }
    case TProjectItemKind::MessageFilter:
        forParticipant(prMessageFilters, [item](IProjectParticipant *p) { p->Add(item->name()); });
        break;
    case TProjectItemKind::MessageFilterItem:
        // The filter's item is passed as the object itself and not by name, unlike the filter
        // above.
        forParticipant(prMessageFilters, [item](IProjectParticipant *p) { p->AddItem(item); });
        break;
    case TProjectItemKind::Macro:
        if (const TVTMacro *macro = item->objectAs<TVTMacro>()) {
            const QString full = macro->fullName();
            // The macro object decides which of the two macro roles gets the file, so exactly one
            // of them is told.
            forParticipant(macro->isVBSMacro() ? prVBSMacros : prStandardMacros,
                           [&full](IProjectParticipant *p) { p->FileAdded(full); });
            if (m_pMainWnd)
                m_pMainWnd->UpdateMacroList();
        }
        break;
    default:
        break;
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

// The item is still alive here although it is leaving the project, so its name and its file's full
// name can still be read to find the entry to drop.
void TApplication::SafeProjectItemRemoved(TProjectItem *item)
{
    if (!item)
        return;
    switch (item->kind()) {
    case TProjectItemKind::Connection:
        forParticipant(prConnections, [item](IProjectParticipant *p) { p->Remove(item->name()); });
        break;
    case TProjectItemKind::MessageFilter:
        forParticipant(prMessageFilters, [item](IProjectParticipant *p) { p->Remove(item->name()); });
        break;
    case TProjectItemKind::File: {
        const QString full = fileFullName(item);
        for (TProjectRole r : {prConnections, prDocuments})
            forParticipant(r, [&full](IProjectParticipant *p) { p->FileRemoved(full); });
        // On removal the file's extension decides whether the macro role is told, whereas adding a
        // macro item asks the macro object.
        if (isVBSMacroFile(full))
            forParticipant(prVBSMacros, [&full](IProjectParticipant *p) { p->FileRemoved(full); });
        forParticipant(prCallbackLibraries, [&full](IProjectParticipant *p) { p->FileRemoved(full); });
        if (m_pMainWnd)
            m_pMainWnd->UpdateMacroList();
        break;
    }
    default:
        break;
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

// The item already carries its new name; oldName is the only link to the entry that the managers
// still hold under the old one.
void TApplication::SafeProjectItemRenamed(TProjectItem *item, const QString &oldName)
{
    if (!item)
        return;
    switch (item->kind()) {
    case TProjectItemKind::File: {
        const QString full = fileFullName(item);
        forParticipant(prDocuments, [&](IProjectParticipant *p) { p->FileRenamed(oldName, full); });
        // Tested on the old name, because that is the name under which the macro role knows the
        // file.
        if (isVBSMacroFile(oldName))
            forParticipant(prVBSMacros, [&](IProjectParticipant *p) { p->FileRenamed(oldName, full); });
        break;
    }
    case TProjectItemKind::MessageFilter:
        forParticipant(prMessageFilters, [&](IProjectParticipant *p) { p->Rename(oldName, item->name()); });
        break;
    case TProjectItemKind::Connection:
        forParticipant(prConnections, [&](IProjectParticipant *p) { p->Rename(oldName, item->name()); });
        break;
    default:
        break;
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}
