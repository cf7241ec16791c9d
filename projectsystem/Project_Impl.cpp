/*
 * Takes a project from opening through editing and saving to closing, and reports to the
 * registered sinks on the way. Files and folders live in one item tree, while connections,
 * filters, macros and similar groups hang in container items beside it. The flag m_fIsSaved links
 * the flows: edits clear it, and close and querySave read it to decide whether anything needs
 * saving. Saving takes on the new name first, because relative paths depend on it, and puts the
 * old one back if writing fails.
 */
#include "projectsystem/Project_Impl.h"

#include "common/Debug.h"
#include "platform/registry/Registry.h"
#include "platform/win/ShellFolders.h"
#include "projectsystem/ProjectFile.h"
#include "projectsystem/ProjectHost.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/ProjectUi.h"
#include "typelibs/VT6ProjectSystem/Constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

using K = TProjectItemKind;

namespace {
// The item has no collection and is not part of m_items, so walks over the item tree do not meet
// it and removeItem ignores it.
std::unique_ptr<TProjectItem> container(K kind, TProject *project)
{
    return std::make_unique<TProjectItem>(nullptr, QString(), kind, project);
}

QString exceptionText(const std::exception &e)
{
    return QString::fromStdString(e.what());
}
} // namespace

TProject::TProject()
    : m_connections(container(K::Connections, this)),
      m_filters(container(K::MessageFilters, this)),
      m_RcvList(container(K::ReceiveList, this)),
      m_XmtList(container(K::TransmitList, this)),
      m_macros(container(K::Macros, this)),
      m_shortcuts(container(K::Shortcuts, this)),
      m_signals(container(K::Signals, this)),
      m_timings(container(K::Timings, this)),
      m_items(std::make_unique<TProjectItems>(nullptr, this))
{
    ProjectTexts::applyHostLanguage();
}

TProject::~TProject()
{
    // Nobody listens any more; the item tree is freed before the containers.
    m_fClosing = true;
    m_fFireEvents = false;
    m_items.reset();
}

// The first host stays: null and later hosts are ignored until doClose sets m_pApp back to null.
void TProject::setApplication(IProjectHost *host)
{
    if (!host || m_pApp)
        return;
    m_pApp = host;
}

bool TProject::debugLogEnabled() const
{
    return m_pApp && m_pApp->debugLogEnabled();
}

void TProject::writeDebugLog(const QString &section, const QString &text) const
{
    if (debugLogEnabled())
        DebugOut(section, text);
}

QString TProject::lastPackageDir() const
{
    TRegistry reg(KEY_READ);
    QString dir;
    if (reg.OpenKeyReadOnly(QString::fromLatin1(kPackageKey)))
        dir = reg.ReadString(QStringLiteral("LastDir"));
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = platform::ShellFolders::path(platform::ShellFolders::Desktop);
    // Cuts trailing slashes but keeps a lone "/", which would otherwise become an empty path:
    // "/tmp/out//" gives "/tmp/out".
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

void TProject::setLastPackageDir(const QString &dir)
{
    TRegistry reg;
    if (reg.OpenKey(QString::fromLatin1(kPackageKey), true))
        reg.WriteString(QStringLiteral("LastDir"), dir);
}

int TProject::showMessage(const QString &mainInstruction, const QString &text, TMsgDlgType type,
                          TMsgDlgButtons buttons, bool always) const
{
    // The always flag overrides switched-off prompts but not a missing user interface. Either
    // refusal looks to the caller like a cancelled dialog.
    if ((!m_bMessagePromptsAllowed && !always) || !m_ui)
        return mrCancel;
    return m_ui->messageBox(mainInstruction, text, type, buttons);
}

// --- state -------------------------------------------------------------------

void TProject::setName(const QString &name)
{
    if (name == m_strName)
        return;
    const QString oldName = m_strName;
    m_strName = name;
    m_fIsSaved = false;
    // A project with a path keeps its folder and takes the new file name: "/p/Old.vtproj" renamed
    // to "New" gives "/p/New.vtproj". The extension is added only when the name has none. The file
    // on disk is not touched here.
    if (!m_strFullName.isEmpty()) {
        const QString folder = QFileInfo(m_strFullName).path();
        if (!folder.isEmpty())
            m_strFullName = folder + QLatin1Char('/') + name;
        if (QFileInfo(m_strFullName).suffix().isEmpty())
            m_strFullName += QStringLiteral(".vtproj");
    }
    fireRenamed(oldName);
}

void TProject::setFullName(const QString &fileName)
{
    if (fileName == m_strFullName)
        return;
    const QString oldName = m_strName;
    const QFileInfo info(fileName);
    m_strFullName = fileName;
    // Removes just the last suffix: "/p/a.b.vtproj" gives the name "a.b" and the directory "/p/".
    m_strName = info.completeBaseName();
    m_strDirectory = info.absolutePath() + QLatin1Char('/');
    // A new path counts as unsaved, so doSave and open have to set m_fIsSaved after this call, not
    // before it.
    m_fIsSaved = false;
    fireRenamed(oldName);
}

QString TProject::path() const
{
    return m_strFullName.isEmpty() ? QString() : QFileInfo(m_strFullName).absolutePath();
}

void TProject::setDescription(const QString &text)
{
    // Setting the same text again must neither mark the project modified nor raise an event.
    if (text == m_strDescription)
        return;
    m_strDescription = text;
    changed();
}

void TProject::setPostLoadCommand(const QString &text)
{
    if (text == m_strPostLoadCommand)
        return;
    m_strPostLoadCommand = text;
    changed();
}

void TProject::setInstructions(const QString &text)
{
    if (text == m_strInstructions)
        return;
    m_strInstructions = text;
    changed();
}

// The low byte holds the minor number and the bits above it the major one: 0x0203 gives 2 and 3.
// Both pointers are written unchecked and must be valid.
void TProject::getVersion(int *major, int *minor) const
{
    *major = m_uVersion >> 8;
    *minor = m_uVersion & 0xFF;
}

void TProject::changed()
{
    // Inside an update bracket both the flag and the event wait; endUpdateProperties makes up for
    // them when the outermost bracket closes.
    if (m_nUpdateCount != 0)
        return;
    m_fIsSaved = false;
    firePropertyChanged();
}

void TProject::beginUpdateProperties()
{
    ++m_nUpdateCount;
}

void TProject::endUpdateProperties()
{
    // Brackets nest: after two begins the first end lowers the count to 1 and does nothing, the
    // second reaches 0 and calls changed, even if no property was altered. A surplus end goes to
    // -1 and is set back to 0, so the next begin counts correctly.
    if (--m_nUpdateCount <= 0) {
        m_nUpdateCount = 0;
        changed();
    }
}

void TProject::clear()
{
    m_items->clearSilently();
    m_strDirectory.clear();
    m_strName.clear();
    m_strDescription.clear();
    m_strPostLoadCommand.clear();
    m_strInstructions.clear();
    m_strLastError.clear();
    m_keptAttributes.clear();
    m_keptElements.clear();
    m_fIsSaved = true;
}

// Empties the containers but keeps the container items, so pointers to them stay valid. Each must
// have an object, which is used unchecked; a collection is optional.
void TProject::resetContainers()
{
    for (TProjectItem *c : {m_connections.get(), m_filters.get(), m_RcvList.get(), m_XmtList.get(),
                            m_macros.get(), m_shortcuts.get(), m_signals.get(), m_timings.get()}) {
        c->object()->attributes().assign(TVTAttributes(nullptr));
        c->object()->keptElements().clear();
        if (c->projectItems())
            c->projectItems()->clearSilently();
    }
}

// --- items -------------------------------------------------------------------

bool TProject::canAddItem(const QString &, TProjectItemKind kind) const
{
    return kind == K::File || kind == K::Connection || kind == K::MessageFilter || kind == K::VirtualFolder;
}

TProjectItem *TProject::addItem(const QString &name, const QString &kindText)
{
    return addItem(name, ProjectItemKinds::fromText(kindText));
}

TProjectItem *TProject::addItem(const QString &name, TProjectItemKind kind)
{
    if (!canAddItem(name, kind))
        return nullptr;
    switch (kind) {
    case K::Connection:
        return m_connections->projectItems()->doAddItem(name, kind);
    case K::MessageFilter:
        return m_filters->projectItems()->doAddItem(name, kind);
    case K::VirtualFolder:
        return m_items->addFolder(name);
    case K::File: {
        // Made absolute first because containsFile compares full paths as text: a relative "a.asc"
        // would not match the "/p/a.asc" already in the project.
        const QString full = QFileInfo(name).absoluteFilePath();
        if (containsFile(full))
            return nullptr;
        const QString extension = QFileInfo(full).suffix();
        // Looks at the top level only, in order. If two folders both take "asc", the first one
        // gets the file; without a match it goes to the top level itself.
        for (int i = 0; i < m_items->count(); ++i) {
            TProjectItem *item = m_items->at(i);
            const TVTFolder *folder = item->objectAs<TVTFolder>();
            if (folder && folder->matchesExtension(extension))
                return item->projectItemsRequired().addFile(full);
        }
        return m_items->addFile(full);
    }
    // Not reached while canAddItem admits just the kinds handled above; a kind added there needs
    // its own case here.
    default:
        return nullptr;
    }
}

void TProject::removeItem(TProjectItem *item)
{
    if (item && item->collection())
        item->collection()->removeItem(item);
}

TProjectItem *TProject::findFileItem(const QString &fileName) const
{
    // A name with a slash is compared with the full path, one without with the file name alone.
    // Several folders may hold the same file name; the first in the depth-first walk is returned.
    const bool withFolder = fileName.contains(QLatin1Char('/'));
    TProjectItem *found = nullptr;
    m_items->forEach([&](TProjectItem *item) {
        const TVTFile *file = item->objectAs<TVTFile>();
        if (found || !file)
            return;
        // Paths compare exactly: two names that differ in case are two files here.
        if (withFolder ? file->fullName() == fileName : file->name() == fileName)
            found = item;
    });
    return found;
}

// Searches all levels of the item tree and expects a full path. Macros are not seen, as they hang
// in m_macros.
bool TProject::containsFile(const QString &fileName) const
{
    bool found = false;
    m_items->forEach([&](TProjectItem *item) {
        const TVTFile *file = item->objectAs<TVTFile>();
        if (file && file->fullName() == fileName)
            found = true;
    });
    return found;
}

bool TProject::containsFolder(const QString &name) const
{
    bool found = false;
    m_items->forEach([&](TProjectItem *item) {
        const K kind = item->kind();
        if ((kind == K::VirtualFolder || kind == K::PhysicalFolder) && item->object()->name() == name)
            found = true;
    });
    return found;
}

TProjectItem *TProject::addMacro(const QString &fileName)
{
    return m_macros->projectItems()->addMacro(fileName);
}

void TProject::removeMacro(const QString &fileName, bool doEvent)
{
    if (m_macros && m_macros->projectItems())
        m_macros->projectItems()->removeMacro(fileName, doEvent);
}

// --- events ------------------------------------------------------------------

void TProject::advise(IVTProjectEventSink *sink)
{
    // A repeated advise does not double a sink's events. The list holds plain pointers and owns
    // nothing, so a sink must call unadvise before it is destroyed.
    if (sink && std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void TProject::unadvise(IVTProjectEventSink *sink)
{
    m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), sink), m_sinks.end());
}

// A sink removed during the walk is still called from the snapshot, and one added waits for the
// next event. An exception from a sink ends the walk, so the sinks after it miss the event.
template <class F> void TProject::forEachSink(F f)
{
    if (!eventsOn())
        return;
    // A sink may disconnect while it is called: walk a snapshot.
    const std::vector<IVTProjectEventSink *> sinks = m_sinks;
    for (IVTProjectEventSink *sink : sinks)
        if (sink)
            f(sink);
}

void TProject::fireOpened() { forEachSink([](IVTProjectEventSink *s) { s->Opened(); }); }
void TProject::fireBeforeSaving() { forEachSink([](IVTProjectEventSink *s) { s->BeforeSaving(); }); }
void TProject::fireAfterSaving() { forEachSink([](IVTProjectEventSink *s) { s->AfterSaving(); }); }
void TProject::fireBeforeClosing() { forEachSink([](IVTProjectEventSink *s) { s->BeforeClosing(); }); }
void TProject::fireAfterClosing() { forEachSink([](IVTProjectEventSink *s) { s->AfterClosing(); }); }
void TProject::firePropertyChanged() { forEachSink([](IVTProjectEventSink *s) { s->PropertyChanged(); }); }

bool TProject::fireQueryCloseProject()
{
    bool cancel = false;
    forEachSink([&](IVTProjectEventSink *s) {
        // The first veto decides: later sinks are not asked and cannot overwrite it with false.
        // With no sinks or with events off the answer is false, and closing goes on.
        if (!cancel)
            cancel = s->QueryCloseProject();
    });
    return cancel;
}

void TProject::fireRenamed(const QString &oldName)
{
    forEachSink([&](IVTProjectEventSink *s) { s->Renamed(oldName); });
}

void TProject::fireItemAdded(TProjectItem *item)
{
    if (m_fLoading)
        return;
    forEachSink([&](IVTProjectEventSink *s) { s->ItemAdded(item); });
}

void TProject::fireItemRemoved(TProjectItem *item)
{
    forEachSink([&](IVTProjectEventSink *s) { s->ItemRemoved(item); });
}

void TProject::fireItemRenamed(TProjectItem *item, const QString &oldName)
{
    forEachSink([&](IVTProjectEventSink *s) { s->ItemRenamed(item, oldName); });
}

void TProject::fireItemChanged(TProjectItem *item)
{
    forEachSink([&](IVTProjectEventSink *s) { s->ItemChanged(item); });
}

// Keeps an exception from a sink from aborting the save or close around it. With alwaysShow the
// message appears even when prompts are off, but is not stored; otherwise it goes into
// m_strLastError and is shown if prompts are allowed. Exceptions not derived from std::exception
// pass through.
template <class F> void TProject::fireGuarded(F f, bool alwaysShow)
{
    try {
        f();
    } catch (const std::exception &e) {
        if (!alwaysShow)
            m_strLastError = exceptionText(e);
        showMessage(QString(), exceptionText(e), mtError, MsgButtons({mbOK}), alwaysShow);
    }
}

// --- flows -------------------------------------------------------------------

QString TProject::proposedFileName() const
{
    if (!m_strFullName.isEmpty())
        return m_strFullName;
    QString name = m_strName;
    // Cuts at the first of these characters: "Test#2" is proposed as "Test", while "#2" leaves
    // nothing and becomes the untitled text.
    const int cut = name.indexOf(QRegularExpression(QStringLiteral("[#%/;\\\\]")));
    if (cut >= 0)
        name.truncate(cut);
    return name.isEmpty() ? ProjectTexts::text("Project_Untitled") : name;
}

QString TProject::defaultFolder() const
{
    return m_pApp ? m_pApp->defaultProjectFolder() : QString();
}

bool TProject::doSave(const QString &givenName)
{
    m_strLastError.clear();
    QString fileName = givenName;
    if (fileName.isEmpty()) {
        const QString proposal = proposedFileName();
        QString folder = QFileInfo(proposal).path();
        // QFileInfo gives "." as the path of a bare name, so without this a project that has no
        // file yet would start in the working directory.
        if (!proposal.contains(QLatin1Char('/')))
            folder = defaultFolder();
        const QString file = QFileInfo(proposal).completeBaseName();
        const QString filter = ProjectTexts::text("Project_ProjectFilesFilter") + QLatin1Char('|')
            + ProjectTexts::text("Project_AllFilesFilter");
        if (m_ui)
            fileName = m_ui->askSaveFileName(folder, file, filter, QStringLiteral("vtproj"));
        // Covers a cancelled dialog and a project without user interface. No name has changed and
        // no event was raised, so nothing needs undoing.
        if (fileName.isEmpty())
            return false;
    }
    // Raised before the old state is remembered, so what a sink changes here is written to the
    // file and survives a rollback. If a sink throws, the save still goes on.
    fireGuarded([this] { fireBeforeSaving(); }, false);
    const QString oldName = m_strName;
    const QString oldFullName = m_strFullName;
    const QString oldDirectory = m_strDirectory;
    const bool wasSaved = m_fIsSaved;
    // The items' relative paths are written from the new folder.
    setFullName(fileName);
    if (m_strName != oldName)
        fireRenamed(oldName);
    // The file is written to a temporary file beside it and renamed over it
    // only when complete, so a failed save never removes or damages what was
    // there before, whether the name came from the dialog or not.
    if (!saveToFile(fileName, true)) {
        // A file that could not be written is not the project's: it keeps
        // its name, its file and whether that file holds it.
        const QString failedName = m_strName;
        const bool renamed = m_strFullName != oldFullName || failedName != oldName;
        m_strFullName = oldFullName;
        m_strName = oldName;
        m_strDirectory = oldDirectory;
        m_fIsSaved = wasSaved;
        // The sinks have already heard of the new name, so they are told of the way back: when
        // saving P as Q fails, the name is P again and Renamed carries Q.
        if (renamed)
            fireRenamed(failedName);
        return false;
    }
    m_fIsSaved = true;
    m_bIsProjectUpgraded = false;
    fireGuarded([this] { fireAfterSaving(); }, false);
    return true;
}

bool TProject::save(const QString *fileName, const bool *prompt)
{
    const QString name = fileName ? *fileName : m_strFullName;
    // A write that failed is a failure, whether or not the project had changes.
    if (!(prompt && *prompt))
        return doSave(name);
    if (!name.isEmpty())
        m_strFullName = name;
    // Answering No also gives true although nothing is written.
    return querySave() || m_fIsSaved;
}

bool TProject::saveAs(const QString &fileName)
{
    return doSave(fileName);
}

// True means the caller may go on: nothing to save, saved successfully, or answered No. False
// means Cancel, a failed save or no user interface to ask.
bool TProject::querySave()
{
    if (m_fIsSaved)
        return true;
    QString shown = m_strFullName.isEmpty() ? m_strName : QFileInfo(m_strFullName).fileName();
    if (shown.isEmpty())
        shown = ProjectTexts::text("Project_Untitled");
    const QStringList args = QCoreApplication::arguments();
    // A process started with a switch such as "-automation" or "/Embedding" gets no Cancel button;
    // the bare word without the leading character does not count.
    const bool automation = std::any_of(args.begin(), args.end(), [](const QString &a) {
        const QString s = a.mid(1);
        return (a.startsWith(QLatin1Char('-')) || a.startsWith(QLatin1Char('/')))
            && (s.compare(QLatin1String("automation"), Qt::CaseInsensitive) == 0
                || s.compare(QLatin1String("embedding"), Qt::CaseInsensitive) == 0);
    });
    const TMsgDlgButtons buttons = automation ? MsgButtons({mbYes, mbNo}) : MsgButtons({mbYes, mbNo, mbCancel});
    const int answer = m_ui ? m_ui->messageBox(QString(),
                                                    ProjectTexts::format("Project_SaveModifiedProjectFmt", {shown}),
                                                    mtConfirmation, buttons)
                                 : int(mrCancel);
    if (answer == mrYes)
        return doSave(m_strFullName);
    return answer == mrNo;
}

int TProject::saveChangesMode(const QString &text)
{
    using namespace VT6ProjectSystem;
    if (text.compare(QLatin1String("vtSaveChangesYes"), Qt::CaseInsensitive) == 0)
        return vtSaveChangesYes;
    if (text.compare(QLatin1String("vtSaveChangesNo"), Qt::CaseInsensitive) == 0)
        return vtSaveChangesNo;
    if (text.compare(QLatin1String("vtSaveChangesPrompt"), Qt::CaseInsensitive) == 0)
        return vtSaveChangesPrompt;
    // Unknown text counts as Yes, so a mistyped mode saves the changes rather than dropping them.
    return vtSaveChangesYes;
}

// Callers need both results: closing a modified project with vtSaveChangesNo sets closed to true
// but returns false, because nothing was saved.
bool TProject::close(int mode, bool *closed)
{
    using namespace VT6ProjectSystem;
    if (closed)
        *closed = false;
    bool saved = false;
    if (m_fIsSaved) {
        saved = true;
    } else if (mode == vtSaveChangesYes) {
        // A failed or cancelled save keeps the project open: closing would
        // throw the changes away.
        saved = doSave(m_strFullName);
        if (!saved)
            return false;
    } else if (mode == vtSaveChangesPrompt) {
        // Sinks are asked before the user, so a veto spares the question. They are not asked for
        // an unmodified project or in the other modes.
        if (fireQueryCloseProject())
            return false;
        if (!querySave() && !m_fIsSaved)
            return false;
        saved = true;
    }
    doClose();
    if (closed)
        *closed = true;
    return saved;
}

// BeforeClosing comes while the items still exist, AfterClosing when the project is empty and has
// no host.
void TProject::doClose()
{
    fireGuarded([this] { fireBeforeClosing(); }, true);
    m_fClosing = true;
    clear();
    m_pApp = nullptr;
    fireGuarded([this] { fireAfterClosing(); }, true);
}

bool TProject::open(const QString &givenName)
{
    const QString fileName = m_pApp ? m_pApp->translateFileName(givenName) : givenName;
    if (!QFileInfo::exists(fileName)) {
        m_strLastError = ProjectTexts::format("Project_CannotOpenFileFmt", {fileName});
        showMessage(ProjectTexts::text("Project_CannotOpenFile"),
                    ProjectTexts::format("Project_FileNotFoundFmt", {fileName}), mtWarning, MsgButtons({mbOK}));
        return false;
    }
    if (!loadFromFile(fileName))
        return false;
    setFullName(QFileInfo(fileName).absoluteFilePath());
    // Must follow setFullName, which clears the flag for a new path. A project upgraded while
    // loading counts as modified, so closing it leads to the save handling.
    m_fIsSaved = !m_bIsProjectUpgraded;
    fireOpened();
    m_strLastError.clear();
    return true;
}

bool TProject::saveToFile(const QString &fileName, bool createBackup)
{
    TProjectFileContext context;
    return TProjectFile::save(*this, fileName, createBackup, context);
}

bool TProject::loadFromFile(const QString &fileName)
{
    return TProjectFile::load(*this, fileName);
}
