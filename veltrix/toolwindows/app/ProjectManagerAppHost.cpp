/*
 * Connects the project manager's tool window to the running application. Sources() fills a table
 * of callbacks that read connections, filters, symbols, signals and macros, and Commands() fills
 * one that acts on them. The callbacks look up the application's singletons at the time of the
 * call, so the tables can be built before those exist, and a missing singleton mostly yields an
 * empty or default answer. Both tables share the map in editorTargets(): listing a symbol set
 * through Sources() writes it, and symbolFileAndElement in Commands() reads it, so a set must be
 * listed before its elements can be opened in the editor.
 */
#include "veltrix/toolwindows/app/ProjectManagerAppHost.h"

#include "common/AfxMessageBox.h"
#include "common/vtcore/WatchTool.h"
#include "packages/toolwindows/ProjectManagerModel.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "typelibs/Veltrix6/Filters.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/macros/VBSMacroEditing.h"
#include "veltrix/macros/VBSMacroFile.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Variable.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsManager.h"

#include <QDesktopServices>
#include "common/controls/OpenSaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace ProjectManagerAppHost {

namespace {

// Cross-casts from the automation interface to the QObject side of the same object. The result is
// null for a null pointer and for an automation object that is not a QObject, so callers must
// accept null.
QObject *qobjectOf(IDispatch *automation)
{
    return dynamic_cast<QObject *>(automation);
}

// An empty name matches nothing, not even another empty name; testing one side is enough, because
// equal strings are both empty or both filled. The comparison ignores case but does not normalise,
// so different spellings of a path, such as relative and absolute, count as different files.
bool sameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The program's signals as the project manager lists them; a node's object is
// the signal's automation face, which shows the signal's properties.
QList<TPrjMngrSignal> signalList()
{
    QList<TPrjMngrSignal> list;
    const TSignals *all = TSignals::Instance();
    if (!all)
        return list;
    list.reserve(all->Count());
    for (const auto &s : *all)
        list.append({s->ShortName(), s->Name(), s->LongName(), s->IsBound(), qobjectOf(AutoObjectOf(s.get()))});
    return list;
}

QList<TPrjMngrActiveSymbols> activeSymbols()
{
    QList<TPrjMngrActiveSymbols> list;
    TSymbolsManager *manager = TSymbolsManager::Instance();
    // The manager is tested in the loop condition, so without one the loop ends before Count() is
    // called and the list stays empty.
    for (int i = 0; manager && i < manager->Count(); ++i)
        if (TSymbols *s = manager->ItemAt(i))
            list.append({s->Title(), s->DocumentFullName(), s->Comment(), s->Count(), qobjectOf(AutoObjectOf(s))});
    return list;
}

// Finds the set behind a node by comparing object identity with the automation objects that
// activeSymbols() handed out. This works as long as AutoObjectOf gives the same object for the
// same set on each call. A null object is refused up front, so it cannot match a set whose
// automation face is no QObject.
TSymbols *symbolsOfObject(QObject *object)
{
    TSymbolsManager *manager = TSymbolsManager::Instance();
    for (int i = 0; object && manager && i < manager->Count(); ++i)
        if (TSymbols *s = manager->ItemAt(i); s && qobjectOf(AutoObjectOf(s)) == object)
            return s;
    return nullptr;
}

// The symbol editor's file and element of the listed symbols and
// multiplexers, by their automation objects.
using TEditorTargets = QHash<QObject *, QStringList>;

TEditorTargets &editorTargets()
{
    // One map for the whole process, created at the first call. Its keys serve as identities for
    // lookup and are not dereferenced here.
    static TEditorTargets targets;
    return targets;
}

// Builds the tree below one symbol set: symbols, their multiplexers, and the variables of each. On
// the way it records in targets, for each automation object, the file and the element name the
// symbol editor needs. An object that belongs to no current set gives an empty list and leaves
// targets untouched.
QList<TPrjMngrSymbolEntry> symbolsOf(QObject *object, TEditorTargets &targets)
{
    QList<TPrjMngrSymbolEntry> list;
    TSymbols *symbols = symbolsOfObject(object);
    if (!symbols)
        return list;
    const QString file = symbols->DocumentFullName();
    const QString document = symbols->BaseName();
    for (int i = 0; i < symbols->Count(); ++i) {
        TSymbol *s = symbols->Item(i);
        TPrjMngrSymbolEntry entry;
        entry.name = s->Name();
        entry.direction = s->XferDirection();
        entry.muxLength = s->MuxLength();
        entry.document = document;
        entry.canId = s->CanId();
        entry.canIdHi = s->CanIdHi();
        entry.extended = s->IsExtended();
        entry.object = qobjectOf(AutoObjectOf(s));
        // Inserting under an existing key replaces the value, so listing a set again refreshes the
        // file and name of objects already known.
        targets.insert(entry.object, {file, s->Name()});
        for (const auto &m : s->Multiplexers()) {
            TPrjMngrSymbolEntry::TMux mux;
            mux.name = m->Name();
            // The length is held by the symbol, so each of its multiplexers gets the same value.
            mux.muxLength = s->MuxLength();
            mux.object = qobjectOf(AutoObjectOf(m.get()));
            // A multiplexer is addressed through its symbol: multiplexer "M1" of symbol "Engine"
            // becomes "Engine.M1".
            targets.insert(mux.object, {file, s->Name() + QLatin1Char('.') + m->Name()});
            for (const auto &v : m->Variables()) {
                // variables, variableObjects and variableSignals run in parallel, one entry per
                // variable in each. A variable without a connected signal therefore adds an empty
                // string; skipping it would shift the signals of those that follow.
                mux.variables << v->Name();
                QObject *variable = qobjectOf(AutoObjectOf(v.get()));
                mux.variableObjects << variable;
                const QString qualified = v->GetQualifiedName();
                const TSignal *signal = TSignals::Find(qualified);
                mux.variableSignals << (signal ? signal->Name() : QString());
                // The symbol editor's element: the qualified name behind the file's.
                targets.insert(variable, {file, qualified.mid(qualified.indexOf(QLatin1Char('.')) + 1)});
            }
            entry.multiplexers.append(mux);
        }
        list.append(entry);
    }
    return list;
}

// The order of the tests sets the priority: invalid hides disabled, and disabled hides filtered. A
// connection that is disabled and also has an active filter thus shows the disabled image. A name
// the application does not know gets the plain usable image.
int connectionImage(const QString &name)
{
    TConnections *all = TConnections::Instance();
    const TConnection *c = all ? all->Find(name) : nullptr;
    if (!c)
        return PrjMngrImage::ConnectionUsable;
    if (!c->IsValid())
        return PrjMngrImage::ConnectionInvalid;
    if (!c->Enabled())
        return PrjMngrImage::ConnectionDisabled;
    return c->Filter() && c->Filter()->Enabled() ? PrjMngrImage::ConnectionFiltered : PrjMngrImage::ConnectionUsable;
}

int messageFilterImage(const QString &name)
{
    TMessageFilters *all = TMessageFilters::Instance();
    const TMessageFilter *f = all ? all->FindFilter(name) : nullptr;
    // Only a filter that is found and switched off gets the disabled image; an unknown name is
    // shown as enabled.
    return f && !f->Enabled() ? PrjMngrImage::MessageFilterDisabled : PrjMngrImage::MessageFilterEnabled;
}


// Connections and message filters in the project are only names there: the
// set to show is that of the application's object of that name (the project
// item's own object offers none).
ComPtr<ISelectableItem> programObjectOf(const TProjectItem &item)
{
    // For these four kinds a missing application object ends in null, without falling back to the
    // project item's own object. selectObject() then clears the properties window instead of
    // leaving the previous selection's properties there.
    switch (item.kind()) {
    case TProjectItemKind::Connections:
        if (TConnections *all = TConnections::Instance())
            return ComPtr<IVTConnections>(all->AutoObject()).as<ISelectableItem>();
        return nullptr;
    case TProjectItemKind::Connection: {
        TConnections *all = TConnections::Instance();
        TConnection *c = all ? all->Find(item.name()) : nullptr;
        return c ? ComPtr<IVTConnection>(c->AutoObject()).as<ISelectableItem>() : nullptr;
    }
    case TProjectItemKind::MessageFilters:
        if (TMessageFilters *all = TMessageFilters::Instance())
            return ComPtr<IVTMessageFilters>(AutoObjectOf(all)).as<ISelectableItem>();
        return nullptr;
    case TProjectItemKind::MessageFilter: {
        TMessageFilters *all = TMessageFilters::Instance();
        TMessageFilter *f = all ? all->FindFilter(item.name()) : nullptr;
        return f ? ComPtr<IVTMessageFilter>(AutoObjectOf(f)).as<ISelectableItem>() : nullptr;
    }
    default:
        break;
    }
    // Other kinds are reached through the item's automation wrapper. The const_cast is needed
    // because itemAutomation takes a non-const pointer.
    ComPtr<IVTProjectItem> automation = itemAutomation(const_cast<TProjectItem *>(&item));
    ComPtr<IDispatch> object = automation ? automation->Object() : nullptr;
    return object ? object.as<ISelectableItem>() : nullptr;
}

// A selected node shows the set of what it stands for; a node whose object
// offers none empties the properties window.
void selectObject(QObject *node, TProjectItem *item)
{
    ComPtr<ISelectableItem> selectable;
    // The project item takes precedence; the node itself is asked only when there is no item, as
    // for symbol sets and signals. A null node fails the cast and so also leads to the cleared
    // window.
    if (item) {
        selectable = programObjectOf(*item);
    } else if (auto *own = dynamic_cast<ISelectableItem *>(node)) {
        selectable = ComPtr<ISelectableItem>(own);
    }
    if (selectable)
        selectable->Select();
    else if (IPropertiesWindowOps *window = PropertiesWindowHost::Get())
        window->Clear();
}

void newProject()
{
    if (TApplication *a = TApplication::Instance())
        a->NewProject(QString(), QString());
}

// Commands of the project manager end with a message, never with an
// exception through the event loop.
template <class F> void guarded(F f)
{
    // Handles exceptions derived from std::exception. The rest of f is skipped after a throw, and
    // steps already done are not rolled back.
    try {
        f();
    } catch (const std::exception &e) {
        AfxMessageBox(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}));
    }
}

} // namespace

// Separates "no such macro file" (nullopt) from "a file without commands" (an empty list). The
// macroCommands callback in Sources() merges the two into an empty list.
std::optional<QList<TPrjMngrCommand>> MacroCommands(const QString &macroFile)
{
    TVBSMacroFiles *files = TVBSMacroFiles::Instance();
    const TVBSMacroFile *file = files ? files->FindMacroFile(macroFile) : nullptr;
    if (!file)
        return std::nullopt;
    QList<TPrjMngrCommand> list;
    for (const TVBSMacroCommand &c : file->Commands()) {
        QString description = c.hint;
        // Only one leading bar is dropped: "|Start engine" is listed as "Start engine", while a
        // bar further in stays.
        if (description.startsWith(QLatin1Char('|')))
            description.remove(0, 1);
        list.append({c.name, description});
    }
    return list;
}

bool RunMacro(const QString &macroFile, const QString &sub)
{
    // Without a sub the file is run as a standard macro, known by its name without folder and last
    // suffix: "tools/My.Test.vbs" is started as "My.Test".
    if (sub.isEmpty()) {
        TApplication *a = TApplication::Instance();
        IMainWindow *main = a ? a->GetMainWnd() : nullptr;
        return main && main->StartStandardMacro(QFileInfo(macroFile).completeBaseName());
    }
    TVBSMacroFiles *files = TVBSMacroFiles::Instance();
    TVBSMacroFile *file = files ? files->FindMacroFile(macroFile) : nullptr;
    // The chain stops at the first failure, so its order matters: a disabled file is not saved,
    // and the procedure is looked up only after the save step has agreed. The result is true only
    // if Run itself succeeds.
    return file && file->IsEnabled() && VBSMacroEditing::SaveBeforeRun(file) && file->ContainsProc(sub, 0)
           && file->Run(sub, QString(), true);
}

void EditMacro(const QString &macroFile, const QString &sub)
{
    if (sub.isEmpty())
        VBSMacroEditing::Open(macroFile);
    else
        VBSMacroEditing::EditSubBody(macroFile, sub);
}

TPrjMngrItemState ItemState(bool messageFilter, const QString &name)
{
    // The three values are: found, enabled, and has a message filter. The last is always false for
    // a message filter itself, and an unknown name leaves the defaults of TPrjMngrItemState.
    TPrjMngrItemState state;
    if (messageFilter) {
        TMessageFilters *all = TMessageFilters::Instance();
        if (const TMessageFilter *f = all ? all->FindFilter(name) : nullptr)
            state = {true, f->Enabled(), false};
    } else {
        TConnections *all = TConnections::Instance();
        if (const TConnection *c = all ? all->Find(name) : nullptr)
            state = {true, c->Enabled(), c->Filter() != nullptr};
    }
    return state;
}

void ItemCommand(const QString &command, const QString &name)
{
    guarded([&] {
        // The ending "Connection" covers ChangeConnection, EnableConnection and DisableConnection.
        // EditConnectionMessageFilter acts on a connection but ends in "Filter", so it must be
        // named here; otherwise its name would be looked up among the message filters.
        if (command.endsWith(QLatin1String("Connection")) || command == QLatin1String("EditConnectionMessageFilter")) {
            TConnections *all = TConnections::Instance();
            TConnection *c = all ? all->Find(name) : nullptr;
            if (!c)
                return;
            TAutoConnection *automation = c->AutoObject();
            if (command == QLatin1String("ChangeConnection"))
                static_cast<IConnection *>(automation)->ShowChangeDialog();
            else if (command == QLatin1String("EnableConnection") || command == QLatin1String("DisableConnection"))
                automation->setIsEnabled(command.startsWith(QLatin1String("Enable")));
            else if (ComPtr<IVTMessageFilter> filter = automation->Filter())
                filter->ShowFilterDialog();
            // Leaves the lambda, so a connection command never reaches the message filter part
            // below.
            return;
        }
        TMessageFilters *all = TMessageFilters::Instance();
        TMessageFilter *f = all ? all->FindFilter(name) : nullptr;
        IVTMessageFilter *automation = f ? AutoObjectOf(f) : nullptr;
        // Past this point all is not null either, since the filter was found through it; the
        // Duplicate call relies on that.
        if (!automation)
            return;
        if (command == QLatin1String("EditMessageFilter"))
            automation->ShowFilterDialog();
        else if (command == QLatin1String("EnableMessageFilter") || command == QLatin1String("DisableMessageFilter"))
            automation->setIsEnabled(command.startsWith(QLatin1String("Enable")));
        else if (command == QLatin1String("DuplicateMessageFilter"))
            AutoObjectOf(all)->Duplicate(automation);
    });
}

bool ApplyFile(const QString &fullName)
{
    TDocuments *docs = TDocuments::Instance();
    TApplication *app = TApplication::Instance();
    if (!docs || fullName.isEmpty())
        return false;
    TDocument *doc = docs->Find(fullName);
    // Saves only a document that was already open and has changes, and only if the setting asks
    // for it. With the setting off, the open document is applied with its unsaved changes still
    // pending.
    if (doc && !doc->IsSaved() && app && app->Settings().m_fAutoSaveOnApply)
        doc->SaveDocument();
    if (!doc)
        // Opened as its extension says (an empty type opens nothing).
        doc = docs->Open(fullName, QStringLiteral("auto"), false);
    if (!doc)
        return false;
    // Text documents apply themselves and report their own result. Any other type is treated as a
    // symbol document, whose symbols the manager updates.
    if (auto *text = qobject_cast<TTextDocument *>(doc))
        return text->Apply();
    TSymbolsManager *manager = TSymbolsManager::Instance();
    if (!manager)
        return false;
    // A document without a full name is identified by its plain name instead.
    manager->UpdateSymbolsOfDocument(doc->FullName().isEmpty() ? doc->Name() : doc->FullName());
    return true;
}

bool WatchSignal(const QString &name)
{
    ComPtr<IWatchTool> watch = TAppObjects::As<IWatchTool>(TAppObjectKind::WatchTool);
    if (!watch || name.isEmpty())
        return false;
    watch->AddSignal(name, Variant());
    watch->setIsVisible(true);
    return true;
}

// Uses the same test as ReleaseSymbols(), so the names listed here are those of the connections
// that call would change. Keep the two conditions alike.
QStringList SymbolsUsers(const QString &fullName)
{
    QStringList names;
    if (TConnections *all = TConnections::Instance())
        for (const TConnection *c : all->Items())
            if (c->Symbols() && sameFile(c->SymbolsFullName(), fullName))
                names << c->Name();
    return names;
}

void ReleaseSymbols(const QString &fullName)
{
    // The guard surrounds the whole loop: if one connection throws, the message appears and the
    // connections after it keep their symbol file.
    guarded([&] {
        if (TConnections *all = TConnections::Instance())
            for (TConnection *c : all->Items())
                if (c->Symbols() && sameFile(c->SymbolsFullName(), fullName))
                    c->AutoObject()->setSymbolsFileName(QString());
    });
}

TProjectManagerSources Sources()
{
    TProjectManagerSources sources;
    sources.connectionImage = connectionImage;
    sources.messageFilterImage = messageFilterImage;
    sources.activeSymbols = activeSymbols;
    // Binds the shared map, so each listing also prepares the answers of symbolFileAndElement.
    sources.symbolsOf = [](QObject *object) { return symbolsOf(object, editorTargets()); };
    sources.hasSymbolsFor = [](const QString &fileName) {
        TSymbolsManager *manager = TSymbolsManager::Instance();
        return manager && manager->FindSymbols(fileName) != nullptr;
    };
    sources.signalList = signalList;
    sources.signalNameDisplayMode = [] {
        TApplication *a = TApplication::Instance();
        return a ? a->Settings().m_nSignalNameDisplayMode : 0;
    };
    sources.darkStyle = [] { return TAppWindows::Instance() && TAppWindows::Instance()->DarkStyle(); };
    sources.macroCommands = [](const QString &macroFile) { return MacroCommands(macroFile).value_or(QList<TPrjMngrCommand>()); };
    sources.documentTypeIcon = [](const QString &extension) {
        TDocuments *docs = TDocuments::Instance();
        return docs ? docs->GetFileTypeIcon(extension) : QIcon();
    };
    sources.newProject = newProject;
    sources.selectObject = selectObject;
    return sources;
}

// The window is captured as a plain pointer for the file dialog's parent, so it must live as long
// as chooseFile can be called.
TProjectManagerCommandHost Commands(QWidget *window)
{
    TProjectManagerCommandHost host;
    host.confirm = [](const QString &instruction, const QString &content) {
        return AfxMessageBox(instruction, content, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
    };
    host.closeDocument = [](const QString &fullName) {
        TDocuments *docs = TDocuments::Instance();
        TDocument *doc = docs ? docs->Find(fullName) : nullptr;
        // True means the caller may go on: either the file was not open, or closing it was not
        // cancelled.
        return !doc || doc->Close(3) != ssCanceled;
    };
    host.symbolsUsers = SymbolsUsers;
    host.releaseSymbols = ReleaseSymbols;
    host.showError = [](const QString &message) { AfxMessageBox(message, mtError, MsgButtons({mbOK})); };
    host.showWarning = [](const QString &message) { AfxMessageBox(message, mtWarning, MsgButtons({mbOK})); };
    host.openFile = [](const QString &fullName) {
        if (TDocuments *docs = TDocuments::Instance())
            docs->OpenFileByName(fullName);
    };
    host.itemCommand = ItemCommand;
    host.itemState = ItemState;
    host.runMacro = [](const QString &file, const QString &sub) { RunMacro(file, sub); };
    host.editMacro = EditMacro;
    host.watchSignal = [](const QString &name) { WatchSignal(name); };
    // ApplyFile() does not catch exceptions itself, so the guard is added here; its result is
    // dropped, as with runMacro and watchSignal.
    host.applyFile = [](const QString &fullName) { guarded([&] { ApplyFile(fullName); }); };
    host.executeCommand = [](const QString &command) {
        if (TApplication *a = TApplication::Instance())
            a->ExecuteCommand(command);
    };
    host.newProject = newProject;
    host.openFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    // The program's document types without the project file, as "Open" offers them.
    host.chooseFile = [window](const QString &title, const QString &folder) {
        TDocuments *documents = TDocuments::Instance();
        TOpenSaveFileDialog dialog(window);
        dialog.Title = title;
        dialog.InitialDir = folder;
        dialog.Filter = documents ? documents->GetOpenFilter(false) : QString();
        dialog.Options |= osMustExist;
        // A cancelled dialog returns an empty string and leaves the current directory as it was.
        if (!dialog.DoFileOpen())
            return QString();
        // The folder chosen from is where the next dialog opens.
        QDir::setCurrent(QFileInfo(dialog.FileName).absolutePath());
        return dialog.FileName;
    };
    host.programFolder = [] {
        TApplication *a = TApplication::Instance();
        return a ? a->Path() : QString();
    };
    // An object that no listing has recorded gives an empty list; otherwise the first string is
    // the file and the second the element.
    host.symbolFileAndElement = [](QObject *object) { return editorTargets().value(object); };
    host.nameWriteable = [](const TProjectItem *item) {
        ComPtr<IVTProjectItem> automation = itemAutomation(const_cast<TProjectItem *>(item));
        ComPtr<IDispatch> object = automation ? automation->Object() : ComPtr<IDispatch>();
        return IsObjectNameWriteable(object.get());
    };
    return host;
}

} // namespace ProjectManagerAppHost
