/*
 * Builds the library browser, the project manager and the properties window for the main program
 * and ties each to the application. A factory sets the text language, constructs the window,
 * creates its binding and then announces the window as created. The binding is a QObject child of
 * the window, so the two end together. It gives the window callbacks for reaching the application,
 * and listens to internal events to pass changes back. The bindings also meet through shared
 * hosts: the browser finds the properties window through PropertiesWindowHost, where that window's
 * binding enters itself.
 */
#include "veltrix/toolwindows/app/ToolWindowsRegistration.h"

#include "common/AfxMessageBox.h"
#include "packages/toolwindows/LibraryBrowser.h"
#include "packages/toolwindows/ProjectManager.h"
#include "packages/toolwindows/PropertiesWindow.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "veltrix/toolwindows/app/ProjectManagerAppHost.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "veltrix/app/AddIn.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/macros/VBSMacroEditing.h"
#include "veltrix/macros/VBSMacroFile.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/AppWindows.h"
#include "common/controls/ZentColors.h"
#include "veltrix/app/ProjectManagerHost.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "veltrix/app/Window.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace {

// Shared by the properties window, which reads its settings under this root, and the library
// browser, which is given it as its registry root.
const QString kRegistryRoot = QStringLiteral("Software\\Zent\\Veltrix\\6.0");

// Keeps the project manager bound to the active project and passes the
// application events that change its trees.
class TProjectManagerBinding : public QObject, public IInternalEvents
{
public:
    explicit TProjectManagerBinding(TProjectManager *window) : QObject(window), m_window(window)
    {
        // Paired with the unregistering in the destructor: the event source holds a plain pointer
        // to this object, which must not stay there after its end.
        TAppEvents::RegisterInternalEvents(this);
        TApplication *app = TApplication::Instance();
        window->Model().SetSources(ProjectManagerAppHost::Sources());
        window->Commands().SetHost(ProjectManagerAppHost::Commands(window));
        // A project that was opened before this window existed sends no further open event, so the
        // active one is handed over here. Without an application or a project the window starts
        // with null.
        window->SetProject(app ? app->ActiveProject() : nullptr);
        window->styleChanged();
        // The callback captures this binding, so it must be taken back in the destructor. It
        // answers false once the window is gone.
        ProjectManagerHost::Set([this](const TProjectItem *item) { return m_window && m_window->ShowProjectFile(item); });
        ProjectManagerHost::SetUserAction([this](bool userAction) {
            if (m_window)
                m_window->Model().m_fUserAction = userAction;
        });
    }
    ~TProjectManagerBinding() override
    {
        // Both callbacks hold this object's address; left in place, the next call would go through
        // a dangling pointer.
        ProjectManagerHost::Set(nullptr);
        ProjectManagerHost::SetUserAction(nullptr);
        TAppEvents::UnregisterInternalEvents(this);
    }

    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        // The QPointer turns null when the window is destroyed, so an event arriving during
        // teardown ends here.
        if (!m_window)
            return;
        TApplication *app = TApplication::Instance();
        TProjectManagerModel &model = m_window->Model();
        switch (kind) {
        // New and opened projects are treated alike: the project is read from the application, not
        // from the event's subject, so ActiveProject() must already return it when the event is
        // sent.
        case evOnProjectNew:
        case evOnProjectOpen:
            model.SetProject(app ? app->ActiveProject() : nullptr);
            break;
        case evOnProjectClose:
            // Null is passed outright, so the model lets go of the project whatever
            // ActiveProject() still returns during closing.
            model.SetProject(nullptr);
            break;
        case evOnSymbolsActivate:
            model.OnSymbolsActivate();
            break;
        case evOnSymbolsDeactivated:
            // Here the subject matters, as it tells the model which object was deactivated;
            // activation passes none.
            model.OnSymbolsDeactivated(subject);
            break;
        case evOnConnectionChanged:
            model.UpdateConnections();
            break;
        case evOnMessageFilterChanged:
            model.UpdateMessageFilters();
            break;
        default:
            break;
        }
    }

private:
    QPointer<TProjectManager> m_window;
};

// The properties window as the application's property operations see it.
class TPropertiesWindowBinding : public QObject, public IPropertiesWindowOps, public IInternalEvents
{
public:
    explicit TPropertiesWindowBinding(TPropertiesWindow *window) : QObject(window), m_window(window)
    {
        window->SetSources(PropertiesWindowSources());
        window->ReadSettings(kRegistryRoot);
        // From here on, code that asks PropertiesWindowHost for the property operations reaches
        // this window, for example showProperties of the library browser below.
        PropertiesWindowHost::Set(this);
        TAppEvents::RegisterInternalEvents(this);
    }
    ~TPropertiesWindowBinding() override
    {
        TAppEvents::UnregisterInternalEvents(this);
        // Cleared only while it still names this object, so that the end of an older window does
        // not remove the entry of a newer one.
        if (PropertiesWindowHost::Get() == this)
            PropertiesWindowHost::Set(nullptr);
        // The window writes its settings back itself (ReadSettings named
        // where): this object goes only after the window's own part is gone.
    }

    void Clear() override { m_window->Clear(); }
    // The returned number is the set's handle in the three calls below; it is passed through
    // unchanged in both directions.
    int32_t AddProperties(IVTProperties *props) override { return m_window->AddProperties(props); }
    void RemoveProperties(int32_t cookie) override { m_window->RemoveProperties(cookie); }
    void ShowProperties(int32_t cookie) override { m_window->ShowProperties(cookie); }
    bool ContainsProperties(int32_t cookie) override { return m_window->ContainsProperties(cookie); }
    void UpdateValues() override { m_window->UpdateValues(); }

    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        switch (kind) {
        // Each of these can change what a shown value reads as without an edit in the window. The
        // options belong here because they choose the form in which signal names are displayed.
        case evOnSymbolsActivate:
        case evOnSymbolsDeactivate:
        case evOnConnectionConnect:
        case evOnConnectionDisconnect:
        case evOnOptionsChanged:
            if (m_window)
                m_window->UpdateValues();
            break;
        default:
            break;
        }
    }

private:
    QPointer<TPropertiesWindow> m_window;
};

// The library browser's reach into the application: documents, the active
// project, add-ins, the VBS macro files and the properties window.
class TLibraryBrowserBinding : public QObject, public IInternalEvents
{
public:
    explicit TLibraryBrowserBinding(TLibraryBrowser *window) : QObject(window), m_window(window)
    {
        // The callbacks capture nothing and look up the application's objects at each call. They
        // therefore hold no pointer that could go stale, and each lookup is tested for null.
        TLibraryBrowserHost host;
        host.translateFileName = [](const QString &path) {
            TDocuments *docs = TDocuments::Instance();
            // Without the documents object the path comes back as it was, variables unexpanded.
            return docs ? docs->ExpandVariables(path) : path;
        };
        host.addInConnected = [](const QString &progId) {
            TAddIns *addIns = TAddIns::Instance();
            TAddIn *addIn = addIns ? addIns->GetItem(addIns->FindAddInIndex(progId)) : nullptr;
            // The ProgID is compared again, ignoring case, so an item that does not carry the
            // requested name counts as not connected, just as a missing one does.
            return addIn && addIn->ProgID().compare(progId, Qt::CaseInsensitive) == 0 && addIn->IsConnected();
        };
        host.openFile = [](const QString &fileName) {
            if (TDocuments *docs = TDocuments::Instance())
                docs->OpenFileByName(fileName);
        };
        host.openProject = [](const QString &fileName) {
            if (TApplication *a = TApplication::Instance())
                a->AsyncOpenProject(fileName);
        };
        host.hasActiveProject = [] {
            TApplication *a = TApplication::Instance();
            return a && a->ActiveProject();
        };
        host.projectFolder = [] {
            TApplication *a = TApplication::Instance();
            // An empty string stands for no project; the application is tested first because
            // ActiveProject() needs it.
            return a && a->ActiveProject() ? a->ActiveProject()->path() : QString();
        };
        host.saveProject = [] {
            if (TApplication *a = TApplication::Instance(); a && a->ActiveProject())
                a->ActiveProject()->doSave(QString());
        };
        host.addToProject = [](const QString &fileName) {
            TApplication *a = TApplication::Instance();
            TProject *project = a ? a->ActiveProject() : nullptr;
            if (!project)
                return;
            // An existing item is reused, so adding the same file a second time makes no second
            // entry. Found or new, the item is then shown.
            TProjectItem *item = project->findFileItem(fileName);
            if (!item)
                item = project->addItem(fileName, TProjectItemKind::File);
            ProjectManagerHost::ShowFile(item);
        };
        host.macroCommands = [](const QString &macroFile) -> std::optional<QList<TLibraryMacroCommand>> {
            const std::optional<QList<TPrjMngrCommand>> commands = ProjectManagerAppHost::MacroCommands(macroFile);
            // An unknown macro file stays distinct from a known file without commands: the first
            // gives nullopt, the second an empty list.
            if (!commands)
                return std::nullopt;
            QList<TLibraryMacroCommand> list;
            for (const TPrjMngrCommand &c : *commands)
                list.append({c.caption, c.description});
            return list;
        };
        host.runMacro = ProjectManagerAppHost::RunMacro;
        host.editMacro = ProjectManagerAppHost::EditMacro;
        host.editAtError = [](const QString &fileName, qsizetype index, qsizetype length) {
            // The file's index counts its own line ends; the editor's text has
            // its own: place by line and column, then select from there.
            QFile file(fileName);
            const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            // Line and column both count from 1. With the text "ab", a line feed, "cd" and index
            // 4, the part before holds one line feed, so the line is 2; its size 4 less the line
            // feed's position 2 gives column 2. On the first line lastIndexOf returns -1, which
            // makes the column index + 1.
            const QString before = text.left(index);
            const int line = int(before.count(QLatin1Char('\n'))) + 1;
            const int column = int(before.size() - before.lastIndexOf(QLatin1Char('\n')));
            TTextDocument *doc = VBSMacroEditing::OpenAt(fileName, line, column);
            TPlusMemo *memo = doc ? doc->Editor() : nullptr;
            // Without a length there is nothing to select, and the caret stays where OpenAt put
            // it.
            if (!memo || length <= 0)
                return;
            const QString shown = memo->toPlainText();
            qsizetype start = 0;
            for (int l = 1; l < line && start >= 0; ++l)
                start = shown.indexOf(QLatin1Char('\n'), start) + 1;
            if (start >= 0)
                memo->SetSelection(int(start + column - 1), int(length));
        };
        host.showProperties = [](IVTProperties *set) {
            IPropertiesWindowOps *props = PropertiesWindowHost::Get();
            if (!props)
                return;
            // The earlier content goes first, also for a null set, which so serves to empty the
            // window.
            props->Clear();
            if (set) {
                props->AddProperties(set);
                props->ShowProperties(0);   // the only set
            }
        };
        host.language = [] {
            TApplication *a = TApplication::Instance();
            return a ? a->GetLanguage() : 0;
        };
        host.programFolder = [] {
            TApplication *a = TApplication::Instance();
            return a ? a->Path() : QString();
        };
        host.confirm = [](const QString &instruction, const QString &content) {
            // Only Yes confirms; any other result of the box counts as a refusal.
            return AfxMessageBox(instruction, content, mtConfirmation, MsgButtons({mbYes, mbNo})) == mrYes;
        };
        host.showError = [](const QString &instruction, const QString &content) {
            AfxMessageBox(instruction, content, mtError, MsgButtons({mbOK}));
        };
        // The host is moved away here, so every callback has to be assigned before this line.
        window->SetHost(std::move(host));
        window->SetRegistryRoot(kRegistryRoot);
        TAppEvents::RegisterInternalEvents(this);
    }
    ~TLibraryBrowserBinding() override { TAppEvents::UnregisterInternalEvents(this); }

    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        if (!m_window)
            return;
        if (kind == evOnOptionsChanged) {
            // Changed options only need a repaint of the visible tree; its content is not
            // reloaded.
            m_window->Tree()->viewport()->update();
        } else if (kind == evOnDocumentSave) {
            // A subject that is no document is ignored. The language is known for text documents
            // only, so other kinds are reported with an empty one.
            auto *doc = qobject_cast<TDocument *>(subject);
            auto *text = qobject_cast<TTextDocument *>(subject);
            if (doc)
                m_window->OnDocumentSaved(doc->Kind(), text ? text->GetLanguage() : QString());
        }
    }

private:
    QPointer<TLibraryBrowser> m_window;
};

// Called first in each factory, so the texts are switched before the window's constructor can use
// them. Without an application the current language stays.
void applyLanguage()
{
    if (TApplication *app = TApplication::Instance())
        ToolWindowsTexts::ApplyLanguage(app->Settings().m_strLocale);
}

} // namespace

// Like the browser's host, these callbacks capture nothing and find the application's objects when
// called, so the returned value may be copied and kept freely.
TPropertiesWindowSources PropertiesWindowSources()
{
    TPropertiesWindowSources sources;
    sources.translate = [](const QString &text) {
        TApplication *a = TApplication::Instance();
        return a ? a->Translate(text) : text;
    };
    sources.showError = [](const QString &message) { AfxMessageBox(message, mtError, MsgButtons({mbOK})); };
    // The signals' own choice dialog, starting at the current signal.
    sources.selectSignal = [](const QString &current) -> QString {
        // Goes through the automation object of the signal list, as the dialog is offered there.
        // An empty name is returned when there is no list or nothing was chosen. The ComPtr keeps
        // the chosen signal alive while its name is read.
        TSignals *all = TSignals::Instance();
        IVTSignals *signalsAuto = all ? AutoObjectOf(all) : nullptr;
        ComPtr<IVTSignal> chosen = signalsAuto ? signalsAuto->SelectSignal(Variant(current)) : ComPtr<IVTSignal>();
        return chosen ? chosen->Name() : QString();
    };
    // Signals are named by any of their names, stored by their full name
    // and shown by the signal display mode of the options.
    sources.signalFullName = [](const QString &name) {
        // An empty result means that the name is unknown. For a signal "Car.Engine.Speed" the
        // typed "speed" gives the full name, which is what gets stored.
        const TSignal *signal = TSignals::Find(name);
        return signal ? signal->Name() : QString();
    };
    sources.signalDisplayText = [](const QString &name) {
        // Only the display depends on the options; the stored full name stays the same when the
        // mode changes.
        const TSignal *signal = TSignals::Find(name);
        return signal ? signal->GetNameFromAppOptions() : QString();
    };
    sources.helpFile = [] { return AppHelp::HelpFilePath(); };
    sources.openHelp = [](const QString &file, int context) { AppHelp::ShowFile(file, context); };
    // Under the dark style the chooser's panel takes the dock panels' colour,
    // as the output window's tab panel does.
    sources.topPanelColor = [] {
        TAppWindows *windows = TAppWindows::Instance();
        // Outside the dark style the result is an invalid QColor, meaning that no colour is
        // prescribed.
        return windows && windows->DarkStyle() ? ZentColors::ToQColor(windows->GetStyleColor(6)) : QColor();
    };
    return sources;
}

// The factories stored here run later, when a window of the kind is created, so registering needs
// no finished application object.
void RegisterToolWindows()
{
    TWindowKinds::Register({WindowKind::LibraryBrowser, QStringLiteral("TLibraryBrowser"),
                            [](TWindow *owner) -> QWidget * {
                                applyLanguage();
                                auto *window = new TLibraryBrowser(owner);
                                // Not leaked: the constructor makes the window its parent, which
                                // deletes it.
                                new TLibraryBrowserBinding(window);
                                window->notifyWindowCreated();
                                // Comes after the binding, so the host callbacks and the registry
                                // root are already in place when the browser initializes.
                                window->Initialize();
                                return window;
                            },
                            QStringLiteral("LibBrws"), false});
    TWindowKinds::Register({WindowKind::ProjectManager, QStringLiteral("TProjectManager"),
                            [](TWindow *owner) -> QWidget * {
                                applyLanguage();
                                auto *window = new TProjectManager(owner);
                                new TProjectManagerBinding(window);
                                window->notifyWindowCreated();
                                return window;
                            },
                            QStringLiteral("PrjMngr"), false});
    TWindowKinds::Register({WindowKind::PropertiesWindow, QStringLiteral("TPropertiesWindow"),
                            [](TWindow *owner) -> QWidget * {
                                applyLanguage();
                                auto *window = new TPropertiesWindow(owner);
                                // The binding's constructor also reads the saved settings, so they
                                // are in effect before the window is announced as created.
                                new TPropertiesWindowBinding(window);
                                window->notifyWindowCreated();
                                return window;
                            },
                            QStringLiteral("PropertiesWindow"), false});
}
