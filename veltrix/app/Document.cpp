/*
 * Carries a document through its life: opening a file, tracking its name, saved and read-only
 * state, saving, closing, and its window, properties and automation object. Opening and saving
 * check the path first, then let LoadDocument or OnSaveDocument do the work, and record the new
 * name and file date only after success. Questions about unsaved changes go through SaveModified,
 * whose result has to be read together with m_fIsSaved. Close normally ends in deleting the
 * document, so nothing may use it after that.
 */
#include "veltrix/app/Document.h"

#include "common/AfxMessageBox.h"
#include "common/Debug.h"
#include "common/automation/Properties.h"
#include "common/ZentResourceStrings.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/app/Window.h"
#include "typelibs/VTCommands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool onMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

void errorBox(const QString &instruction, const QString &text)
{
    AfxMessageBox(instruction, text, mtError, MsgButtons({mbOK}));
}

// Gives "/data" for "/data/run.trc" and an empty string for "run.trc". A file in the root folder
// gives an empty string too, which still works where the callers add a slash before the next name.
QString folderOf(const QString &fullName)
{
    const int slash = int(fullName.lastIndexOf(u'/'));
    return slash < 0 ? QString() : fullName.left(slash);
}

} // namespace

TDocument::TDocument(TDocuments *collection) : m_collection(collection) {}

TDocument::~TDocument()
{
    // The properties window would go on showing (and offering to edit) a
    // document that is gone.
    if (IPropertiesWindowOps *properties = PropertiesWindowHost::Get();
        properties && m_nPropsCookie && properties->ContainsProperties(m_nPropsCookie))
        properties->RemoveProperties(m_nPropsCookie);
    // The automation object is detached before it is released because clients may still hold
    // references to it; it can outlive the document and must not reach back into it.
    if (m_AutoObject) {
        m_AutoObject->Detach();
        m_AutoObject->ObjRelease();
        m_AutoObject = nullptr;
    }
    // When the user closes the window, the window is already on its way out, and deleting it here
    // would destroy it a second time.
    if (m_activeWnd && !m_fUserClosesWindow)
        delete m_activeWnd.data();
    if (m_collection)
        m_collection->RemoveDocument(this);
}

// Copies the type's kind, name and flags into the document. A null type only clears the pointer
// and leaves the copied values as they were.
void TDocument::AttachTemplate(TDocTemplate *docTemplate)
{
    m_template = docTemplate;
    if (!docTemplate)
        return;
    m_fHasDocument = docTemplate->HasDocument();
    m_fHasWindow = docTemplate->HasWindow();
    m_strKind = docTemplate->Kind();
    m_strType = docTemplate->Type();
}

// Sets the fields directly and so emits no captionChanged; the caption follows when a name is set
// next. The recorded file date is left alone.
void TDocument::DeleteContents()
{
    m_strFullName.clear();
    m_strName.clear();
    m_fReadOnly = false;
    m_fFileReadOnly = false;
    m_fIsSaved = true;
}

void TDocument::SetName(const QString &name)
{
    m_strName = name.isEmpty() ? ZentGetResourceString(Document_Untitled) : name;
    emit captionChanged();
}

void TDocument::_SetFullName(const QString &fullName)
{
    m_strFullName = fullName;
    m_strName = QFileInfo(fullName).fileName();
    emit captionChanged();
}

// Drops the last extension only: "run.1.trc" gives "run.1".
QString TDocument::CleanName() const { return QFileInfo(m_strName).completeBaseName(); }

void TDocument::SetIsSaved(bool value)
{
    if (value == m_fIsSaved)
        return;
    m_fIsSaved = value;
    emit captionChanged();
}

void TDocument::SetIsReadOnly(bool value)
{
    // A document whose file is write-protected cannot be made writable by a caller; the flag from
    // the file wins until a save under a writable name clears it.
    if (!value && m_fFileReadOnly)
        return;
    m_fReadOnly = value;
    emit captionChanged();
}

bool TDocument::FileIsReadOnly(const QString &fileName)
{
    struct stat st {};
    // A file that does not exist counts as writable, so a new name passes the check in DoSave.
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return false;
    // The bits that apply to this user, as the read-only attribute would:
    // the superuser's power to write anyway does not make a file writable.
    const uid_t uid = ::geteuid();
    // Only one class of bits counts, as in the system's own check. With mode 0464 the owner is
    // told read-only, although the group may write.
    if (st.st_uid == uid)
        return !(st.st_mode & S_IWUSR);
    gid_t groups[256];
    const int n = ::getgroups(256, groups);
    bool inGroup = st.st_gid == ::getegid();
    for (int i = 0; i < n && !inGroup; ++i)
        inGroup = groups[i] == st.st_gid;
    return inGroup ? !(st.st_mode & S_IWGRP) : !(st.st_mode & S_IWOTH);
}

QDateTime TDocument::FileDateOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.lastModified() : QDateTime();
}

void TDocument::UpdateFileDate() { m_tmFileDate = FileDateOf(m_strFullName); }

// Without a recorded date, or with the file gone, there is nothing to compare and the answer is
// false. The test is for a different date, not a later one, so a file replaced by an older copy
// counts as changed.
bool TDocument::FileDateChanged() const
{
    if (!m_tmFileDate.isValid() || !QFileInfo::exists(m_strFullName))
        return false;
    const QDateTime now = FileDateOf(m_strFullName);
    return now.isValid() && now != m_tmFileDate;
}

QString TDocument::GetDefaultExtension() const { return m_template ? m_template->DefaultExt() : QString(); }

// Loads the file and takes over its name only when that worked, so a failed open leaves the old
// name and date in place. Message boxes are possible on the main thread only; elsewhere the same
// problems are thrown as EAppError for the caller to report.
bool TDocument::OpenDocument(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        const QString text = ZentFormat(Document_NotAFileFmt, {fileName});
        if (!onMainThread())
            throw EAppError(text);
        errorBox(ZentGetResourceString(Document_FileNotFound), text);
        return false;
    }
    if (!info.exists()) {
        const QString text = ZentGetResourceString(Document_FileNotFound) + QLatin1Char('\n') + fileName;
        if (!onMainThread())
            throw EAppError(text);
        TApplication *app = TApplication::Instance();
        if (app && app->GetMainWnd()) {
            if (app->GetMainWnd()->Widget()->isVisible())
                errorBox(ZentGetResourceString(Document_FileNotFound), fileName);
            else
                app->OutputMessageSafe(ZentFormat(Main_OutputFileNotFoundFmt, {fileName}), 3);
        }
        if (app && app->DebugLogEnabled())
            DebugOut(QStringLiteral("Document"), QStringLiteral("OpenDocument"), QStringLiteral("File not found: ") + fileName);
        return false;
    }
    QString full = info.absoluteFilePath();
    TApplication *app = TApplication::Instance();
    // A file that belongs to the active project is loaded through its project item, and the item's
    // own path replaces the given one, so document and project use the same spelling.
    TVTFile *item = app && app->ActiveProject() ? MyDekl::FindProjectFileItem(&app->ActiveProject()->items(), full) : nullptr;
    if (item)
        full = item->fullName();
    if (!(item ? LoadProjectFile(item) : LoadDocument(full)))
        return false;
    _SetFullName(full);
    m_fFileReadOnly = FileIsReadOnly(full);
    // The or keeps a read-only state that was set before or during loading; the file's permissions
    // can add to it but not remove it.
    m_fReadOnly = m_fReadOnly || m_fFileReadOnly;
    UpdateFileDate();
    return true;
}

bool TDocument::LoadProjectFile(TVTFile *item) { return LoadDocument(item->fullName()); }

namespace {

// Where the save dialog of a document without a file starts: the folder of
// its type (made at the first start below the user's documents), while it
// exists; else the current folder.
QString newDocumentFolder(const TDocTemplate *type)
{
    // Variables are expanded before the backslashes are turned, so backslashes that come in with a
    // variable's value are converted as well.
    const TDocuments *docs = TDocuments::Instance();
    QString folder = type ? type->DefaultFolder() : QString();
    if (docs)
        folder = docs->ExpandVariables(folder);
    // The stored folders are written with backslashes; here they separate
    // folders too.
    folder.replace(u'\\', u'/');
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

} // namespace

// Proposes a name and folder, runs the save dialog and puts the chosen path into name. On cancel
// it returns false and leaves name untouched.
bool TDocument::promptSaveName(QString *name)
{
    QString proposed = m_strFullName;
    if (proposed.isEmpty()) {
        proposed = m_strName;
        // A shown name may hold characters that do not belong in a file name, so it is cut at the
        // first of them: "Trace#2" proposes "Trace", while "#2" leaves nothing and falls back to
        // the untitled text.
        const int cut = int(proposed.indexOf(QRegularExpression(QStringLiteral("[#%/;\\\\]"))));
        if (cut >= 0)
            proposed = proposed.left(cut);
        if (proposed.isEmpty())
            proposed = ZentGetResourceString(Document_Untitled);
    }
    const QFileInfo proposedInfo(proposed);
    TFileDialogRequest r;
    r.save = true;
    r.filter = (m_template ? m_template->SaveFilter() : QString());
    r.filter += (r.filter.isEmpty() ? QString() : QStringLiteral("|")) + ZentGetResourceString(Documents_AllFilesFilter);
    r.initialDir = proposed.contains(u'/') ? proposedInfo.absolutePath() : newDocumentFolder(m_template);
    r.defaultExt = GetDefaultExtension();
    r.fileName = proposedInfo.completeBaseName();
    if (!FileDialogs::Execute(r))
        return false;
    QString chosen = r.fileName;
    const QStringList parts = r.filter.split(u'|');
    // Names and patterns alternate in the filter and filterIndex counts from 1, so index 1 reads
    // part 1 and index 2 reads part 3. For "Trace file (*.trc)|*.trc|All files (*.*)|*" the first
    // gives "trc" after the loop, and "run1" becomes "run1.trc"; the second is stripped to nothing
    // and adds no extension.
    QString ext = parts.value((r.filterIndex - 1) * 2 + 1);
    while (ext.startsWith(u'*') || ext.startsWith(u'.'))
        ext.remove(0, 1);
    if (!ext.isEmpty() && ext != QLatin1String("*") && chosen.size() > ext.size() &&
        !chosen.endsWith(ext, Qt::CaseInsensitive))
        chosen += u'.' + ext;
    *name = chosen;
    return true;
}

bool TDocument::writeFile(const QString &name)
{
    // A background save gets the real target at once, because the steps below need a file that is
    // complete when OnSaveDocument returns.
    if (m_fAsyncSave)
        return OnSaveDocument(name);
    // A temporary file beside the target, renamed over it only when the
    // subclass wrote it all: a failing write never touches an existing file.
    const QFileInfo info(name);
    // The temporary file must be in the target's folder, since a rename works only within one file
    // system. For run.trc and process 4711 it is called .run.trc.4711.tmp: hidden by the dot and
    // distinct for each running program.
    const QString temp = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                         QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(temp);
    bool ok = false;
    try {
        ok = OnSaveDocument(temp);
    } catch (const std::exception &e) {
        QFile::remove(temp);
        // The user knows the file by its own name, not by the temporary one.
        throw EAppError(QString::fromUtf8(e.what()).replace(temp, info.absoluteFilePath()));
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // False without an exception means the subclass gave up by itself; DoSave passes it on without
    // a message.
    if (!ok) {
        QFile::remove(temp);
        return false;
    }
    // The rename puts a new file in the old one's place, so the old permissions have to be copied
    // first or a save would reset them.
    if (info.exists())
        QFile::setPermissions(temp, QFile::permissions(name));
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        // The reason is read before the clean-up, because removing the file may overwrite errno.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        throw EAppError(ZentFormat(Document_SaveFailedFmt, {name, why}));
    }
    return true;
}

// Works in a fixed order: settle the full target path, refuse a target that is open elsewhere or
// write-protected, write, then record name, date and saved state. An empty target asks the user.
// False means that nothing was saved.
bool TDocument::DoSave(const QString &target, bool recent)
{
    QString name = target;
    if (name.isEmpty() && !promptSaveName(&name))
        return false;
    if (m_collection)
        name = m_collection->ExpandVariables(name);
    // A bare name belongs beside the document's present file: with /data/a.trc open, "b.trc"
    // becomes /data/b.trc. This has to come before absoluteFilePath, which would put it in the
    // program's current folder.
    if (!name.contains(u'/') && !m_strFullName.isEmpty())
        name = folderOf(m_strFullName) + u'/' + name;
    name = QFileInfo(name).absoluteFilePath();
    if (m_collection) {
        TDocument *other = m_collection->Find(name);
        if (other && other != this) {
            errorBox(ZentGetResourceString(Document_FileNameAlreadyInUse),
                     ZentGetResourceString(Document_FileNameAlreadyInUseMessage));
            // The refusal marks the document as unsaved even if it had no changes, so that callers
            // who look at m_fIsSaved do not take it for stored.
            SetIsSaved(false);
            return false;
        }
    }
    // The check is needed because the rename in writeFile depends on the folder's permissions, not
    // on the file's, and would replace a write-protected file.
    if (QFileInfo::exists(name) && FileIsReadOnly(name)) {
        errorBox(ZentGetResourceString(Document_ReadOnlyFile), ZentFormat(Document_ReadOnlyFileFmt, {name}));
        SetIsSaved(false);
        return false;
    }
    // OnSaveDocument is usually given the temporary name, so the real target is kept here, before
    // PrepareSave and the write can need it.
    m_strSaveTarget = name;
    PrepareSave();
    try {
        if (!writeFile(name))
            return false;
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        DebugOut(QStringLiteral("Document"), QStringLiteral("DoSave"), text);
        AfxMessageBox(text, mtError, MsgButtons({mbOK}));
        return false;
    }
    // A background save may still be running at this point, so only the name is taken over; saved
    // state, file date and the save event are left out here.
    if (m_fAsyncSave) {
        _SetFullName(name);
    } else {
        _SetFullName(name);
        m_fFileReadOnly = false;
        UpdateFileDate();
        SetIsSaved(true);
        if (TApplication *app = TApplication::Instance())
            app->OnDocumentSave(AutoObject());
    }
    if (recent && m_template && m_template->RecentFileList())
        m_template->RecentFileList()->Add(name);
    // The properties window shows the new name and file date.
    if (IPropertiesWindowOps *properties = PropertiesWindowHost::Get())
        properties->UpdateValues();
    return true;
}

// Returns true when there was nothing to save or the save worked. "No" returns false but marks the
// document as saved, while Cancel or a failed save returns false and leaves it unsaved. Callers
// therefore test m_fIsSaved as well to tell "No" from Cancel.
bool TDocument::SaveModified()
{
    if (m_fIsSaved)
        return true;
    QString shown = QFileInfo(m_strFullName).fileName();
    if (shown.isEmpty())
        shown = m_strName;
    if (shown.isEmpty())
        shown = ZentGetResourceString(Document_Untitled);
    TApplication *app = TApplication::Instance();
    // Under automation the question has no Cancel button, so it can be answered only with yes or
    // no.
    const bool automation = app && app->StartMode() == TStartMode::Automation;
    const int answer = AfxMessageBox(ZentFormat(Document_SaveModifiedDocumentFmt, {shown}), mtConfirmation,
                                     automation ? MsgButtons({mbYes, mbNo}) : MsgButtons({mbYes, mbNo, mbCancel}));
    if (answer == mrYes)
        return DoSave(m_strFullName);
    if (answer == mrNo)
        SetIsSaved(true);
    return false;
}

// Without a prompt the document is written in any case. With one, a document without changes
// succeeds without being written, and a given file name becomes the document's name first, so that
// SaveModified saves to it.
TSaveStatus TDocument::Save(const QString &fileName, bool prompt)
{
    // A write that failed is a failure, whether or not the document had changes.
    if (!prompt)
        return DoSave(fileName) ? ssSucceeded : ssCanceled;
    if (!fileName.isEmpty())
        m_strFullName = fileName;
    return SaveModified() || m_fIsSaved ? ssSucceeded : ssCanceled;
}

// Settles unsaved changes first, then either keeps the document and drops only its window, or
// deletes the document. A caller must not touch the document after this call unless it knows that
// it was kept.
TSaveStatus TDocument::Close(int saveChanges)
{
    if (PostponeClose())
        return ssCanceled;
    TSaveStatus result = ssSucceeded;
    if (!m_fIsSaved) {
        switch (saveChanges) {
        case scYes:
            result = DoSave(m_strFullName) ? ssSucceeded : ssCanceled;
            break;
        case scPrompt: {
            const bool saved = SaveModified();
            // An answer of "No" has set m_fIsSaved and goes on to close.
            if (!saved && !m_fIsSaved)
                return ssCanceled;   // Cancel: the document stays open
            result = ssSucceeded;
            break;
        }
        default:
            result = ssCanceled;
            break;
        }
        // Only scNo passes with unsaved changes and discards them; a failed save keeps the
        // document open.
        if (result != ssSucceeded && saveChanges != scNo)
            return result;
        if (PostponeClose())
            return ssCanceled;  // the answer started a background save
    }
    // Set before OnClose so that closing the window later does not ask about the changes again.
    m_fIsSaved = true;
    OnClose();
    if (m_fKeepDocumentAlive) {
        m_fKeepDocumentAlive = false;
        // A window the user is closing goes away by itself and is only forgotten here; otherwise
        // it has to be deleted. The flags are reset because this document lives on and may be
        // closed again.
        if (m_fUserClosesWindow) {
            m_activeWnd.clear();
            m_fUserClosesWindow = false;
        } else {
            FreeActiveWindow();
        }
        return result;
    }
    m_fClosing = true;
    // Has to be sent before the delete, while the automation object it passes still has its
    // document.
    TAppEvents::FireOnDocumentClose(AutoObject());
    if (m_fUserClosesWindow)
        m_activeWnd.clear();
    delete this;
    return result;
}

// Close may delete the document, so code running inside one of its methods or its window uses this
// to let the current call finish first.
void TDocument::DelayedCloseDocument(int saveChanges)
{
    // Queued on the document itself: a document gone meanwhile closes nothing.
    QMetaObject::invokeMethod(this, [this, saveChanges] { Close(saveChanges); }, Qt::QueuedConnection);
}

// A symbol file still in use stays loaded without a window. While the project is closing this
// exception does not apply, so the document is deleted as usual.
void TDocument::OnClose()
{
    if (AppStateHas(asProjectClosing) || !m_collection)
        return;
    if (m_collection->IsSymbolFileInUse(m_strFullName))
        m_fKeepDocumentAlive = true;
}

// Reads the file again through OpenDocument; only after success are the views told and, with
// automatic apply on, the content applied.
bool TDocument::Reload()
{
    if (!OpenDocument(m_strFullName))
        return false;
    emit reloaded();
    TApplication *app = TApplication::Instance();
    if (app && app->AutoApply() && CanApply())
        Apply();
    return true;
}

// A window that is not the document's active one may close without a question. The second test
// lets the window close after "No", where SaveModified returns false.
bool TDocument::CanCloseWindow(QWidget *window)
{
    if (window != m_activeWnd)
        return true;
    return SaveModified() || m_fIsSaved;
}

// Creates a window only if there is none, so repeated calls return the same one. Without a
// collection the result can be null.
QWidget *TDocument::CreateNewWindow()
{
    if (!m_activeWnd && m_collection)
        m_activeWnd = m_collection->CreateWindowFor(this);
    return m_activeWnd;
}

void TDocument::SetActiveWindow(QWidget *window) { m_activeWnd = window; }

namespace {
// One fallback serves all documents. Being a local static, it is built at first use and can be set
// before anything else here has run.
TDocument::TPrintFallback &printFallback()
{
    static TDocument::TPrintFallback fallback;
    return fallback;
}
} // namespace

void TDocument::SetPrintFallback(TPrintFallback fallback) { printFallback() = std::move(fallback); }

ComPtr<IVTProperties> TDocument::GetProperties()
{
    TApplication *app = TApplication::Instance();
    if (!app)
        return nullptr;
    // Owned as the window's set is: by the automation object; the rows read
    // the document itself.
    auto *set = new TProperties(AutoObject(), app->AutomationObject(), &VTPropertiesTypeLib(), nullptr, m_strName, m_strType);
    ComPtr<IVTProperties> result(set);
    const QString misc = ZentGetResourceString(Document_CategoryMisc);
    // The first column is the fixed property name and is not translated; the shown name and the
    // help text come from the resource strings and follow the language.
    const struct {
        const char *name;
        const TResStringRec *display, *help;
        const QString category;
        VtPropertyType type;
    } rows[] = {{"FullName", &Document_PropertyFullName, &Document_PropertyFullNameHelp, misc, vtPropertyTypeString},
                {"Name", &Document_PropertyName, &Document_PropertyNameHelp, misc, vtPropertyTypeString},
                {"FileDate", &Document_PropertyFileDate, &Document_PropertyFileDateHelp,
                 ZentGetResourceString(Document_CategoryGeneral), vtPropertyTypeDateTime}};
    for (const auto &r : rows)
        set->Add(this, r.category, QString::fromLatin1(r.name), ZentGetResourceString(*r.display), ZentGetResourceString(*r.help), r.type);
    return result;
}

void TDocument::ShowOwnProperties()
{
    IPropertiesWindowOps *properties = PropertiesWindowHost::Get();
    ComPtr<IVTProperties> set = properties ? GetProperties() : nullptr;
    if (!set)
        return;
    properties->Clear();
    // The cookie is how the destructor and RefreshOwnProperties later find out whether the window
    // still shows this document's set, as another one may have replaced it.
    m_nPropsCookie = properties->AddProperties(set.get());
    properties->ShowProperties(0);
}

void TDocument::RefreshOwnProperties()
{
    IPropertiesWindowOps *properties = PropertiesWindowHost::Get();
    if (properties && m_nPropsCookie && properties->ContainsProperties(m_nPropsCookie))
        properties->UpdateValues();
}

// An enabled print command of the window's tool comes first, and its result is final: if it fails,
// the fallback is not tried. The fallback is for windows whose tool has no such command or has it
// disabled. Without a TWindow nothing is printed.
bool TDocument::Print()
{
    auto *window = qobject_cast<TWindow *>(m_activeWnd.data());
    if (!window)
        return false;
    if (auto *commands = window->ToolInterface<IFileCommands>()) {
        bool enabled = false;
        constexpr int32_t PrintCommand = 5;
        if (SUCCEEDED(commands->QueryFileCommandEnabled(PrintCommand, enabled)) && enabled)
            return SUCCEEDED(commands->Print());
    }
    return printFallback() && printFallback()(this);
}

void TDocument::FreeActiveWindow()
{
    delete m_activeWnd.data();
    m_activeWnd.clear();
}

bool TDocument::IsWindowActive() const
{
    return m_activeWnd && m_activeWnd->window() == QApplication::activeWindow();
}

void TDocument::ActivateWindow(bool value)
{
    if (!m_activeWnd)
        return;
    if (value) {
        m_activeWnd->show();
        m_activeWnd->raise();
        m_activeWnd->activateWindow();
        m_activeWnd->setFocus();
        return;
    }
    // Not active any more: the main window's next window comes to the front.
    for (QWidget *w = m_activeWnd; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            // Moves on only if this window is the active one and there is another to go to;
            // otherwise the user's present window would lose its place.
            if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() == sub && area->subWindowList().size() > 1)
                area->activateNextSubWindow();
            break;
        }
    m_activeWnd->clearFocus();
}

bool TDocument::IsProjectFile() const
{
    TApplication *app = TApplication::Instance();
    return app && app->ActiveProject() && !m_strFullName.isEmpty() &&
           MyDekl::FindProjectFileItem(&app->ActiveProject()->items(), m_strFullName);
}

// True only for a file directly in the project's folder: with the project in /p, /p/a.sym counts
// and /p/sub/a.sym does not.
bool TDocument::GetIsLocatedInProjectDirectory() const
{
    TApplication *app = TApplication::Instance();
    if (!app || !app->ActiveProject() || m_strFullName.isEmpty())
        return false;
    const QString folder = app->ActiveProject()->path();
    if (folder.isEmpty())
        return false;
    return QDir::cleanPath(QFileInfo(m_strFullName).absolutePath()).compare(QDir::cleanPath(folder), Qt::CaseInsensitive) == 0;
}

TAutoDocument *TDocument::CreateAutoObject() { return TAutoDocument::create(this); }

// The object is made at the first request and then kept, so clients get the same one until the
// destructor releases it.
TAutoDocument *TDocument::AutoObject()
{
    if (!m_AutoObject)
        m_AutoObject = CreateAutoObject();
    return m_AutoObject;
}

// Puts a numbered copy of the file into the _backups folder beside it and deletes the oldest ones
// above the limit. False with an empty errorDescr means there was no file to back up; false with a
// text is a real failure. errorDescr must not be null.
bool TDocument::CreateBackup(int nFileBackupLimit, bool bRename, QString *errorDescr)
{
    errorDescr->clear();
    if (m_strFullName.isEmpty() || !QFileInfo::exists(m_strFullName))
        return false;
    const QString folder = folderOf(m_strFullName) + QStringLiteral("/_backups");
    QDir dir(folder);
    QMap<int, QString> copies;
    int highest = 0;
    if (dir.exists()) {
        const QString prefix = m_strName + QStringLiteral(".~");
        for (const QString &f : dir.entryList({prefix + QStringLiteral("*~")}, QDir::Files)) {
            bool ok = false;
            // Cuts the number out between the prefix and the last tilde: "run.trc.~12~" has a
            // prefix of 9 characters and a length of 12, which leaves 2 characters, "12". Names
            // without a number there are ignored and never deleted.
            const int n = f.mid(prefix.size(), f.size() - prefix.size() - 1).toInt(&ok);
            if (ok) {
                copies.insert(n, dir.filePath(f));
                highest = qMax(highest, n);
            }
        }
    } else if (!QDir().mkpath(folder)) {
        *errorDescr = ZentGetResourceString(Document_ErrorCreateDir) + QLatin1Char('\n') + folder;
        DebugOutFmt(QStringLiteral("Document.CreateBackup"), QStringLiteral("Error %u creating directory %s"),
                    {unsigned(errno), folder});
        return false;
    }
    // Counts on from the highest number instead of filling gaps, so a higher number always means a
    // newer copy: after 1 and 3 comes 4.
    const QString copy = QStringLiteral("%1/%2.~%3~").arg(folder, m_strName).arg(highest + 1);
    // Both the link and the copy fail if the target name is already there.
    QFile::remove(copy);
    // The file stays where it is in both modes: "rename" is done as a hard
    // link (a copy where links are not possible), so a write that fails after
    // the backup still finds the old file in place. The caller then writes
    // by temporary file and rename, which leaves the link's content alone.
    bool ok = false;
    if (bRename)
        ok = ::link(QFile::encodeName(m_strFullName).constData(), QFile::encodeName(copy).constData()) == 0;
    if (!ok)
        ok = QFile::copy(m_strFullName, copy);
    if (!ok) {
        *errorDescr = ZentGetResourceString(bRename ? Document_ErrorRenameFile : Document_ErrorCopyFile) +
                      QLatin1Char('\n') + copy;
        DebugOutFmt(QStringLiteral("Document.CreateBackup"),
                    bRename ? QStringLiteral("Error %u renaming file %s to %s") : QStringLiteral("Error %u copying file %s to %s"),
                    {unsigned(errno), m_strFullName, copy});
        return false;
    }
    copies.insert(highest + 1, copy);
    // The copy just made is never deleted, even with a limit of 0 or less.
    const int keep = qMax(1, nFileBackupLimit);
    // The map is sorted by number, so the first key is the oldest copy: with a limit of 3 and
    // copies 4 to 7, number 4 goes. The entry leaves the map before the file is deleted, so the
    // loop ends even if deleting fails, and such a failure is only logged.
    while (copies.size() > keep) {
        const QString oldest = copies.take(copies.firstKey());
        if (!QFile::remove(oldest))
            DebugOutFmt(QStringLiteral("Document.CleanupOldBackups"), QStringLiteral("Error deleting file %s"), {oldest});
    }
    return true;
}
