/*
 * Keeps the program's one list of open documents and its one list of document types, and brings
 * them together: a file name picks a type by extension, the type makes the document, and the
 * document then joins the list and is announced by an event. Initialize builds the object with its
 * types and registers it with the application; Cleanup takes the registrations back before freeing
 * it. Other subsystems plug in through static setters whose values live outside the object, so
 * they can be called before it exists. Closing and saving work on a copy of the document list,
 * because a document that closes can leave the real one while the loop runs.
 */
#include "veltrix/app/Documents.h"

#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"
#include "platform/win/ShellFolders.h"
#include "veltrix/app/AddInDocTemplate.h"
#include "veltrix/app/AddInDocument.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/AutoDocuments.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/FirstStart.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/ProjectDocTemplate.h"
#include "veltrix/app/ShellFileTypes.h"
#include "veltrix/app/TextDocTemplate.h"

#include <QApplication>
#include <QHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

TDocuments *g_documents = nullptr;
// The window factory, the symbol file check and the expanders are read at each use and may be set
// at any time. The template factories are read only in AddBuiltInTypes, so one set after
// Initialize does not change the types already made.
TDocuments::TWindowFactory g_windowFactory;
TDocuments::TSymbolFileInUse g_symbolFileInUse;
TDocuments::TDocTemplateFactory g_symbolsDocTemplateFactory;
TDocuments::TDocTemplateFactory g_vbsMacroDocTemplateFactory;
TDocuments::TExpander g_expand;
TDocuments::TExpander g_collapse;

// The types whose classes belong to other subsystems (transmit lists,
// traces, HTML pages, callback libraries): their filters, icons and recent
// lists work here; they open documents once their subsystem gives a class.
QHash<QString, TDocTemplate::TDocumentClass> &builtInClasses()
{
    // A static inside the function is built on the first call, so a subsystem can register its
    // class before Initialize and even during static initialisation.
    static QHash<QString, TDocTemplate::TDocumentClass> classes;
    return classes;
}

QHash<QString, TDocuments::TDocTemplateFactory> &builtInTemplateFactories()
{
    static QHash<QString, TDocuments::TDocTemplateFactory> factories;
    return factories;
}

class TBuiltInDocTemplate : public TDocTemplate
{
public:
    // The class is looked up once, here. A class registered under this type after the template was
    // made does not reach it, so SetBuiltInDocumentClass has to run before Initialize.
    TBuiltInDocTemplate(const QString &docString, const QString &type, bool clearModule)
        : TDocTemplate(docString, builtInClasses().value(type))
    {
        SetType(type);
        if (clearModule)
            ClearModuleName();
    }
};

} // namespace

TDocuments::TDocuments() = default;

void TDocuments::SetBuiltInDocumentClass(const QString &type, TDocTemplate::TDocumentClass documentClass)
{
    builtInClasses().insert(type, std::move(documentClass));
}

// The automation object is detached before its reference is given up, since others may still hold
// it. The loop takes the first entry anew each time and ends only because each deleted document
// leaves the list. The types are members and are destroyed after this body, so documents go before
// the types they point to.
TDocuments::~TDocuments()
{
    if (m_AutoObject) {
        m_AutoObject->Detach();
        m_AutoObject->ObjRelease();
    }
    // Documents remove themselves from the list as they go.
    while (!m_documents.isEmpty())
        delete m_documents.first();
}

TDocuments *TDocuments::Instance() { return g_documents; }

// A second call does nothing. The types are added before the application and the shell
// registration are given the object, so both meet a full type list. Without an application the
// object still works, but is not registered there.
void TDocuments::Initialize()
{
    if (g_documents)
        return;
    g_documents = new TDocuments;
    g_documents->AddBuiltInTypes();
    if (TApplication *app = TApplication::Instance()) {
        app->SetDocumentTypes(g_documents);
        app->SetProjectParticipant(prDocuments, g_documents);
        ShellFileTypes::Register(g_documents->Templates(), TApplication::GetExeLongName());
    }
    // The global is tested when the object is asked for, not when this is registered, so a request
    // while no instance exists gets null.
    TAppObjects::Register(TAppObjectKind::Documents, [] {
        return g_documents ? ComPtr<IUnknown>(static_cast<IVTDocuments *>(g_documents->AutoObject())) : nullptr;
    });
    TAddIns::SetDocumentTypeRemover([](int32_t cookie) {
        if (g_documents)
            g_documents->OnDisconnectAddIn(quint32(cookie));
    });
}

// Every callback is withdrawn before the object is deleted, so none can reach it half destroyed.
// The global is cleared only after the delete: Instance still answers while the destructor frees
// the remaining documents.
void TDocuments::Cleanup()
{
    if (!g_documents)
        return;
    TAppObjects::Unregister(TAppObjectKind::Documents);
    TAddIns::SetDocumentTypeRemover(nullptr);
    if (TApplication *app = TApplication::Instance()) {
        if (app->DocumentTypes() == g_documents)
            app->SetDocumentTypes(nullptr);
        app->SetProjectParticipant(prDocuments, nullptr);
    }
    delete g_documents;
    g_documents = nullptr;
}

void TDocuments::Install()
{
    TManagerSlot slot;
    slot.initialize = &TDocuments::Initialize;
    slot.cleanup = &TDocuments::Cleanup;
    TApplication::SetManager(mkDocumentTypes, std::move(slot));
}

// The order of these calls matters: lookups by extension take the first type that matches, so when
// two types share an extension the one added earlier gets the file.
void TDocuments::AddBuiltInTypes()
{
    auto text = [](const TResStringRec &s) { return new TTextDocTemplate(ZentGetResourceString(s)); };
    auto plain = [](const TResStringRec &s, const char *type, bool clearModule = false) -> TDocTemplate * {
        // A registered factory wins over a registered class and builds the template alone;
        // clearModule then plays no part.
        if (const TDocTemplateFactory factory = builtInTemplateFactories().value(QLatin1String(type)))
            return factory(ZentGetResourceString(s));
        return new TBuiltInDocTemplate(ZentGetResourceString(s), QLatin1String(type), clearModule);
    };
    AddDocTemplate(new TProjectDocTemplate(ZentGetResourceString(DocTemplate_Project)));
    AddDocTemplate(g_symbolsDocTemplateFactory ? g_symbolsDocTemplateFactory(ZentGetResourceString(DocTemplate_Symbols))
                                               : text(DocTemplate_Symbols));
    AddDocTemplate(text(DocTemplate_EncryptedSymbols));
    AddDocTemplate(plain(DocTemplate_TransmitList, "XmtList"));
    AddDocTemplate(g_vbsMacroDocTemplateFactory ? g_vbsMacroDocTemplateFactory(ZentGetResourceString(DocTemplate_VBSMacro))
                                                : text(DocTemplate_VBSMacro));
    AddDocTemplate(plain(DocTemplate_Trace, "Trace"));
    // Without a factory this type falls back to a text template, not to the class lookup that the
    // types made by plain use.
    const TDocTemplateFactory macroFactory = builtInTemplateFactories().value(QStringLiteral("Macro"));
    AddDocTemplate(macroFactory ? macroFactory(ZentGetResourceString(DocTemplate_StandardMacro))
                                : text(DocTemplate_StandardMacro));
    AddDocTemplate(text(DocTemplate_Text));
    AddDocTemplate(plain(DocTemplate_Html, "HTML", true));
    AddDocTemplate(plain(DocTemplate_CallbackLibrary, "CallbackLibrary"));
}

// Takes ownership in either case: when it answers false the template has already been deleted and
// the caller must not touch it. Two types may not share a name for new files, case aside, but any
// number may have an empty one.
bool TDocuments::AddDocTemplate(TDocTemplate *docTemplate)
{
    std::unique_ptr<TDocTemplate> owned(docTemplate);
    if (!docTemplate->FileNewName().isEmpty())
        for (const auto &t : m_templates)
            if (t->FileNewName().compare(docTemplate->FileNewName(), Qt::CaseInsensitive) == 0)
                return false;
    // Extended only after the duplicate check, so a refused type leaves no extensions behind.
    // Types with extensions A, B and then C give "A;B;C".
    for (const QString &ext : docTemplate->OpenFilterExts())
        m_strVTFilter += (m_strVTFilter.isEmpty() ? QString() : QStringLiteral(";")) + ext;
    m_templates.push_back(std::move(owned));
    return true;
}

// Kind and reserved word must both match, case aside. A type without a reserved word is found with
// an empty string.
TDocTemplate *TDocuments::FindDocTemplate(const QString &kind, const QString &reserved) const
{
    for (const auto &t : m_templates)
        if (t->Kind().compare(kind, Qt::CaseInsensitive) == 0 && t->Reserved().compare(reserved, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

TDocTemplate *TDocuments::FindDocTemplateByFileExt(const QString &ext) const
{
    for (const auto &t : m_templates)
        if (t->MatchOpenFilterExt(ext))
            return t.get();
    return nullptr;
}

// The entries are sorted before they are joined, so the combined entry stays first and the one for
// all files last: entries "b" and "A" give combined|A|b|all files.
QString TDocuments::GetOpenFilter(bool includeProject) const
{
    QString filter = ZentFormat(Documents_VTFilterVistaFmt, {QStringLiteral("Veltrix"), m_strVTFilter});
    QStringList entries;
    for (const auto &t : m_templates) {
        if (t->IsProjectType() && !includeProject)
            continue;
        for (int i = 0; i < t->OpenFilterCount(); ++i)
            entries << t->GetOpenFilterEntry(i);
    }
    std::sort(entries.begin(), entries.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &e : entries)
        filter += u'|' + e;
    return filter + u'|' + ZentGetResourceString(Documents_AllFilesFilter);
}

int TDocuments::GetFileTypeImageIndex(const QString &ext) const
{
    for (const auto &t : m_templates)
        if (t->MatchOpenFilterExt(ext))
            return t->FileTypeImageIndex();
    return -1;
}

// A name with a slash is made absolute and compared with the full names, case included. A bare
// name is compared with the display names, case aside, whatever folder the file lies in. Documents
// whose compared name is empty never match.
TDocument *TDocuments::Find(const QString &name) const
{
    const bool hasFolder = name.contains(u'/');
    const QString full = hasFolder ? QFileInfo(name).absoluteFilePath() : name;
    for (TDocument *d : m_documents) {
        const QString &mine = hasFolder ? d->FullName() : d->Name();
        if (!mine.isEmpty() && mine.compare(full, hasFolder ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return d;
    }
    return nullptr;
}

// Keeps each document in the list once; the signal goes out in either case.
void TDocuments::append(TDocument *doc)
{
    if (!m_documents.contains(doc))
        m_documents.append(doc);
    emit documentAdded(doc);
}

TDocument *TDocuments::Add(const QString &kind, const QString &reserved)
{
    TDocTemplate *t = FindDocTemplate(kind, reserved);
    TDocument *doc = t ? t->CreateNewDocument(this) : nullptr;
    if (!doc)
        return nullptr;
    // Listed before the event fires, so that a handler can already find the document. No window is
    // made here.
    append(doc);
    TAppEvents::FireOnNewDocument(doc->AutoObject());
    return doc;
}

TDocument *TDocuments::openWithType(const QString &fileName, bool readOnly)
{
    const QString ext = QFileInfo(fileName).suffix();
    if (ext.isEmpty())
        return nullptr;
    // An unknown extension opens as text, but a name without an extension was refused above.
    TDocTemplate *t = FindDocTemplateByFileExt(u'.' + ext);
    if (!t)
        t = FindDocTemplate(QLatin1String(kKindText), QString());
    if (!t)
        return nullptr;
    TDocument *doc = t->OpenDocumentFile(this, fileName);
    if (!doc) {
        // The recent entry goes only when the file no longer exists; a file that is there but
        // could not be read keeps its place. The project type is left out.
        if (!t->IsProjectType() && t->RecentFileList() && !QFileInfo::exists(fileName))
            t->RecentFileList()->Remove(fileName);
        return nullptr;
    }
    // Only ever switches read-only on, so a document that loading already made read-only stays so
    // when the caller did not ask for it.
    if (readOnly && !doc->IsReadOnly())
        doc->SetIsReadOnly(true);
    append(doc);
    TAppEvents::FireOnDocumentOpen(doc->AutoObject());
    return doc;
}

// Returns the document already open under the name or loads it; the caller makes the window. An
// empty name asks the user, and the dialog's read-only choice then replaces the argument. Null
// means cancelled or not opened.
TDocument *TDocuments::DoFileOpen(const QString &fileName, bool autoWindowActivate, bool readOnly)
{
    QString name = fileName;
    if (name.isEmpty()) {
        TFileDialogRequest r;
        r.filter = GetOpenFilter(true);
        r.initialDir = QDir::currentPath();
        if (!FileDialogs::Execute(r))
            return nullptr;
        name = r.fileName;
        readOnly = r.readOnly;
    }
    // Expanded before the search, because open documents are compared by their real paths.
    name = ExpandVariables(name);
    if (TDocument *open = Find(name.contains(u'/') ? QFileInfo(name).absoluteFilePath() : name)) {
        // A document with unsaved changes is not reloaded, which would drop them. Here the file
        // date is not asked, while Open reloads only when it changed.
        if (open->IsSaved() && !open->FullName().isEmpty())
            open->Reload();
        if (autoWindowActivate && open->ActiveWindow())
            open->ActivateWindow(true);
        return open;
    }
    return openWithType(name, readOnly);
}

TDocument *TDocuments::OpenFileByName(const QString &fileName)
{
    TDocument *doc = DoFileOpen(fileName, true);
    if (doc && doc->HasWindow())
        doc->CreateNewWindow();
    return doc;
}

// docType matters only when the file is not open yet: "auto" takes the extension of the name,
// "text" treats any file as ".txt", and other words give null. So "notes.log" with "text" is
// opened by the type for ".txt", and "auto" with a name lacking an extension opens nothing.
TDocument *TDocuments::Open(const QString &fileName, const QString &docType, bool readOnly)
{
    if (fileName.isEmpty())
        return nullptr;
    const QString name = ExpandVariables(fileName);
    if (TDocument *open = Find(name)) {
        // A document open without a window is handed back as it is, with no reload and nothing
        // shown.
        if (!open->ActiveWindow())
            return open;
        if (open->FileDateChanged() && open->IsSaved())
            open->Reload();
        // Brings a minimised window back to its normal size before it is activated.
        open->ActiveWindow()->showNormal();
        open->ActivateWindow(true);
        return open;
    }
    QString ext;
    if (docType.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0) {
        const QString suffix = QFileInfo(name).suffix();
        ext = suffix.isEmpty() ? QString() : u'.' + suffix;
    } else if (docType.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0) {
        ext = QStringLiteral(".txt");
    }
    if (ext.isEmpty())
        return nullptr;
    TDocTemplate *t = FindDocTemplateByFileExt(ext);
    if (!t)
        t = FindDocTemplate(QLatin1String(kKindText), QString());
    TDocument *doc = t ? t->OpenDocumentFile(this, name) : nullptr;
    if (!doc)
        return nullptr;
    // A file that may not be written keeps its document read-only even when the caller asked for
    // write access.
    doc->SetIsReadOnly(readOnly || doc->IsFileReadOnly());
    append(doc);
    TAppEvents::FireOnDocumentOpen(doc->AutoObject());
    if (doc->HasWindow())
        doc->CreateNewWindow();
    return doc;
}

// Answers 1, or 2 when at least one document was not closed because of a cancel. A cancel does not
// end the loop: the remaining documents are still closed, unlike SaveAll, which stops at the first
// one.
int TDocuments::CloseAll(int saveChanges)
{
    int result = 1;
    const QList<TDocument *> snapshot = m_documents;
    for (TDocument *d : snapshot) {
        if (!m_documents.contains(d))
            continue;   // closed by another's close
        if (d->Close(saveChanges) == ssCanceled)
            result = 2;
    }
    return result;
}

int TDocuments::SaveAll(bool prompt, const QObject *ignoreDoc)
{
    const QList<TDocument *> snapshot = m_documents;
    // The order of the tests counts: the list is asked before anything is called through the
    // pointer, since saving one document may have removed another.
    for (TDocument *d : snapshot)
        if (d != ignoreDoc && m_documents.contains(d) && !d->IsSaved() && d->Save(QString(), prompt) == ssCanceled)
            return 2;
    return 1;
}

bool TDocuments::HasUnsavedDocuments(const QObject *ignoreDoc) const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [&](TDocument *d) { return d != ignoreDoc && !d->IsSaved(); });
}

void TDocuments::CheckFileDates()
{
    // The question below can let events run, and the program becoming active again may call this
    // once more; the flag keeps a second round from starting inside the first. The guard clears it
    // on every way out.
    if (m_fCheckingFileDates)
        return;
    m_fCheckingFileDates = true;
    struct Guard {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{m_fCheckingFileDates};
    TApplication *app = TApplication::Instance();
    const QList<TDocument *> snapshot = m_documents;
    for (TDocument *d : snapshot) {
        // Unsaved documents are passed over, so a reload never replaces the user's changes.
        if (!m_documents.contains(d) || !d->IsSaved() || d->IsClosing() || !d->FileDateChanged())
            continue;
        if (app && app->FileReload()) {
            d->Reload();
            continue;
        }
        const int answer = AfxMessageBox(ZentFormat(Documents_FileModifiedFmt, {d->Name(), QStringLiteral("Veltrix")}),
                                         mtConfirmation, MsgButtons({mbYes, mbNo}));
        // On No the present file date is taken over, so the same change is not asked about at the
        // next check.
        if (answer == mrYes)
            d->Reload();
        else
            d->UpdateFileDate();
    }
}

void TDocuments::ReadSettings()
{
    for (const auto &t : m_templates)
        t->ReadSettings();
}

void TDocuments::WriteSettings()
{
    for (const auto &t : m_templates)
        t->WriteSettings();
}

void TDocuments::SettingsChanged()
{
    for (TDocument *d : m_documents)
        d->OnSettingsChanged();
}

// Names are compared without regard to case, and documents without a window are skipped, as there
// is no caption to renew.
void TDocuments::OnProjectAddRemoveFile(const QString &fileName)
{
    for (TDocument *d : m_documents)
        if (d->ActiveWindow() && d->FullName().compare(fileName, Qt::CaseInsensitive) == 0)
            emit d->captionChanged();
}

void TDocuments::OnProjectRenameFile(const QString &oldName, const QString &newName)
{
    for (TDocument *d : m_documents)
        if (d->ActiveWindow() && d->FullName().compare(oldName, Qt::CaseInsensitive) == 0)
            d->_SetFullName(newName);
}

// Made on first demand. The list keeps the reference until its destructor; the caller gets none of
// its own and must take one to hold the object longer.
TAutoDocuments *TDocuments::AutoObject()
{
    if (!m_AutoObject)
        m_AutoObject = TAutoDocuments::create(this);
    return m_AutoObject;
}

// One of the two class ids may be empty, but not both. The cookie is what OnDisconnectAddIn later
// finds the type by. A type that fails to initialise or whose name is taken is freed and the
// answer is false.
bool TDocuments::AddDocumentType(const QString &docString, const QString &documentCLSID, quint32 cookie, bool binary,
                                 const QString &windowCLSID)
{
    if (documentCLSID.isEmpty() && windowCLSID.isEmpty())
        return false;
    auto type = std::make_unique<TAddInDocTemplate>(
        docString, documentCLSID, windowCLSID, [](TDocuments *c) { return new TAddInDocument(c); }, binary, cookie);
    if (!type->Initialize())
        return false;
    return AddDocTemplate(type.release());
}

// Takes the type with this cookie away, after its documents: they point to the type, so it must
// outlive them. A cancelled close leaves the type in place and answers false, though documents
// closed before it stay closed.
bool TDocuments::OnDisconnectAddIn(quint32 cookie)
{
    auto it = std::find_if(m_templates.begin(), m_templates.end(), [cookie](const auto &t) {
        const auto *addIn = dynamic_cast<const TAddInDocTemplate *>(t.get());
        return addIn && addIn->Cookie() == cookie;
    });
    if (it == m_templates.end())
        return false;
    const QList<TDocument *> open = m_documents;
    for (TDocument *doc : open)
        if (doc->Template() == it->get() && doc->Close(scPrompt) != ssSucceeded)
            return false;
    // Close can succeed and still leave a document that is kept alive, so the list is checked
    // again before the type is freed.
    for (TDocument *doc : std::as_const(m_documents))
        if (doc->Template() == it->get())
            return false;
    m_templates.erase(it);
    // Built anew from the remaining types, since another type may list the same extension as the
    // removed one.
    m_strVTFilter.clear();
    for (const auto &t : m_templates)
        for (const QString &ext : t->OpenFilterExts())
            m_strVTFilter += (m_strVTFilter.isEmpty() ? QString() : QStringLiteral(";")) + ext;
    return true;
}

void TDocuments::SetWindowFactory(TWindowFactory factory) { g_windowFactory = std::move(factory); }

QWidget *TDocuments::CreateWindowFor(TDocument *doc)
{
    // Widgets need a QApplication; with a plain QCoreApplication or none the cast gives null and
    // the document stays without a window.
    if (!doc->HasWindow() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    return g_windowFactory ? g_windowFactory(doc) : nullptr;
}

void TDocuments::SetSymbolFileInUse(TSymbolFileInUse check) { g_symbolFileInUse = std::move(check); }
void TDocuments::SetSymbolsDocTemplateFactory(TDocTemplateFactory factory)
{
    g_symbolsDocTemplateFactory = std::move(factory);
}

void TDocuments::SetVBSMacroDocTemplateFactory(TDocTemplateFactory factory)
{
    g_vbsMacroDocTemplateFactory = std::move(factory);
}

void TDocuments::SetBuiltInDocTemplateFactory(const QString &type, TDocTemplateFactory factory)
{
    // An empty factory removes the entry, so the next AddBuiltInTypes falls back to its default
    // template for that type.
    if (factory)
        builtInTemplateFactories().insert(type, std::move(factory));
    else
        builtInTemplateFactories().remove(type);
}

// Answers false while no check is set or the document has no file name yet.
bool TDocuments::IsSymbolFileInUse(const QString &fullName) const
{
    return g_symbolFileInUse && !fullName.isEmpty() && g_symbolFileInUse(fullName);
}

// The two functions should undo each other, since paths are stored collapsed and expanded again on
// use. An empty one brings back the built-in handling of the documents folder.
void TDocuments::SetExpander(TExpander expand, TExpander collapse)
{
    g_expand = std::move(expand);
    g_collapse = std::move(collapse);
}

QString TDocuments::ExpandVariables(const QString &text) const
{
    if (g_expand)
        return g_expand(text);
    return TFirstStart::ExpandMyDocsDir(text, platform::ShellFolders::path(platform::ShellFolders::Documents));
}

QString TDocuments::CollapseToVariables(const QString &path) const
{
    if (g_collapse)
        return g_collapse(path);
    const QString docs = platform::ShellFolders::path(platform::ShellFolders::Documents);
    // The added slash keeps a sibling folder from matching. With documents in "/docs",
    // "/docs/a.sym" becomes "$(MyDocsDir)/a.sym", while "/docs2/a.sym" comes back unchanged.
    if (!docs.isEmpty() && path.startsWith(docs + u'/'))
        return QStringLiteral("$(MyDocsDir)") + path.mid(docs.size());
    return path;
}

IDocumentType *TDocuments::FindByExtension(const QString &extension) { return FindDocTemplateByFileExt(extension); }

IDocumentType *TDocuments::ProjectType() { return FindDocTemplate(QLatin1String(kKindProject), QString()); }

bool TDocuments::OpenFile(const QString &fileName, QString *error)
{
    error->clear();
    const QString ext = QFileInfo(fileName).suffix();
    TDocTemplate *t = ext.isEmpty() ? nullptr : FindDocTemplateByFileExt(u'.' + ext);
    if (t && t->IsProjectType()) {
        // The project type opens the project itself and answers no document.
        t->OpenDocumentFile(this, ExpandVariables(fileName));
        // With no document to return, success is read from the application: its active project
        // must now be the file that was asked for.
        TApplication *app = TApplication::Instance();
        return app && app->ActiveProject() &&
               QFileInfo(app->ActiveProject()->fullName()) == QFileInfo(ExpandVariables(fileName));
    }
    if (ext.isEmpty()) {
        *error = ZentFormat(App_NoDocumentTypeFmt, {fileName});
        return false;
    }
    // The command line and other programs hand files unasked: a missing one
    // is told to the caller (the output window) instead of a box that would
    // wait for a user who may not be there.
    const QString name = ExpandVariables(fileName);
    const QFileInfo info(name);
    // A document already open passes even when its file is gone from the disk, so it can still be
    // brought forward.
    if (!info.isFile() && !Find(name)) {
        *error = info.exists() ? ZentFormat(Document_NotAFileFmt, {name}) : ZentFormat(Main_OutputFileNotFoundFmt, {name});
        if (t && t->RecentFileList())
            t->RecentFileList()->Remove(name);
        return false;
    }
    return OpenFileByName(name) != nullptr;
}

// Closes without saving, so unsaved changes are dropped without a question.
void TDocuments::Clear()
{
    CloseAll(scNo);
}
