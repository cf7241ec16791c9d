/*
 * Connects the main window's commands to the code that carries them out. Each bind function
 * registers execute and update handlers in m_commands under the command's name, and most handlers
 * look up the window, document or project only when they run, so they follow the focus of that
 * moment. Update handlers set the enabled, visible or checked state, while execute handlers often
 * test the same condition again. Keys take another way in through RouteKey, which stops at the
 * first taker. The rest serves these handlers: file dialogs, printing, the menus of tools, add-ins
 * and recent files, and the steps after the options dialog.
 */
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormParts.h"

#include "common/AfxMessageBox.h"
#include "common/vtcore/ToolClient.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "packages/dialogs/DlgNewFile.h"
#include "packages/dialogs/DlgNewItem.h"
#include "platform/win/ChildProcess.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/Window.h"
#include "common/WindowContentIntf.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/AddInMenus.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/CommandTargets.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/views/TimingErrors.h"
#include "veltrix/stdmacros/MacroStatusTool.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/app/CommandShortCuts.h"
#include "veltrix/app/MainCommandHandlers.h"
#include "veltrix/ui/main/ExtDialogsCommands.h"
#include "veltrix/ui/main/FunctionKeys.h"
#include "veltrix/ui/main/ViewsCommands.h"
#include "veltrix/ui/main/ListCommands.h"
#include "veltrix/ui/main/MacroList.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainServices.h"
#include "veltrix/ui/main/MainTexts.h"
#include "veltrix/ui/main/MDITabSet.h"
#include "veltrix/ui/main/TextPrintView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "packages/dialogs/DlgPrint.h"
#include <QPrinter>
#include <QToolBar>

namespace {

// Marks a command of the main window that adds to the project, for as long
// as it runs (also when it throws).
class TUserActionMark
{
public:
    explicit TUserActionMark(TMainForm &form) : m_form(form) { m_form.ProjectManagerUserAction(true); }
    ~TUserActionMark() { m_form.ProjectManagerUserAction(false); }
    // A copy would send its own closing false when it is destroyed, while the command may still be
    // running.
    TUserActionMark(const TUserActionMark &) = delete;
    TUserActionMark &operator=(const TUserActionMark &) = delete;

private:
    TMainForm &m_form;
};

// The hook lives in a function-local static, so it is constructed at the first call and is shared
// by the whole process, not kept per window. A hook that tests false means that the built-in
// dialog or program start is used; the four functions below work the same way.
TMainForm::TFileChooser &fileChooser()
{
    static TMainForm::TFileChooser chooser;
    return chooser;
}

TMainForm::TFunctionKeyHandler &functionKeyHandler()
{
    static TMainForm::TFunctionKeyHandler handler;
    return handler;
}
TMainForm::TProcessStarter &processStarter()
{
    static TMainForm::TProcessStarter starter;
    return starter;
}
TMainForm::TPrinterChooser &printerChooser()
{
    static TMainForm::TPrinterChooser chooser;
    return chooser;
}
TMainForm::TTextPrintChooser &textPrintChooser()
{
    static TMainForm::TTextPrintChooser chooser;
    return chooser;
}

} // namespace

using namespace MainFormParts;

// Each setter replaces the hook for all later calls. Passing an empty one brings the built-in
// behaviour back, because the users test the hook before calling it.
void TMainForm::SetFileChooser(TFileChooser chooser) { fileChooser() = std::move(chooser); }
void TMainForm::SetFunctionKeyHandler(TFunctionKeyHandler handler) { functionKeyHandler() = std::move(handler); }
void TMainForm::SetProcessStarter(TProcessStarter starter) { processStarter() = std::move(starter); }
void TMainForm::SetPrinterChooser(TPrinterChooser chooser) { printerChooser() = std::move(chooser); }
void TMainForm::SetTextPrintChooser(TTextPrintChooser chooser) { textPrintChooser() = std::move(chooser); }

// ------------------------------------------------------------------------------------
// keys

bool TMainForm::RouteKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The active tool window sees every key first.
    TAppWindows *windows = TAppWindows::Instance();
    if (IToolClient *tool = windows ? windows->ActiveTool() : nullptr; tool && tool->IsVisible())
        if (tool->TranslateAccelerator(QKeyCombination(modifiers, Qt::Key(qtKey)).toCombined()))
            return true;
    // True means that the key is used up. False lets it go on to the shortcuts of the external
    // tools, add-ins and VBS macros.
    if (HandleFunctionKey(qtKey, modifiers))
        return true;
    return routeSourceShortcut(QKeySequence(QKeyCombination(modifiers, Qt::Key(qtKey))));
}

bool TMainForm::routeSourceShortcut(const QKeySequence &key)
{
    // The external tools, then the add-ins, then the VBS macros: the first
    // enabled command with that shortcut runs.
    for (TCommandSourceKind kind : {csExternalTools, csAddIns, csVBSMacros}) {
        // The source is asked for again with every key, and a kind without a source is skipped.
        // Only a successful Trigger ends the search, so a shortcut that finds nothing to run in
        // the external tools can still start an add-in or a macro.
        const ICommandSource *source = m_app->CommandSource(kind);
        if (source && CommandShortCuts::Trigger(source->CommandActions(), key))
            return true;
    }
    return false;
}

bool TMainForm::HandleFunctionKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    TWindow *active = ActiveWindow();
    // Without an active window the rule gets a null window and a null string as the kind. The
    // result 0 means that the key is no function key for this window, and RouteKey then tries the
    // shortcuts.
    const int fkey = MainFormRules::SymbolFunctionKey(qtKey, modifiers, active, active ? active->ObjectKind() : QString());
    if (fkey == 0)
        return false;
    // The answer of an installed handler is final: when it returns false the built-in routes are
    // not tried, and the key goes on in RouteKey.
    if (functionKeyHandler())
        return functionKeyHandler()(fkey);
    // The routes are built anew for each key and reach back into this window through two
    // callbacks: one tells whether a macro is running, the other starts a macro by its name.
    return FunctionKeys::Handle(fkey, FunctionKeys::ProgramRoutes([this] { return m_macroList->Running(); },
                                                                  [this](const QString &name) { return startMacroByName(name); }));
}

bool TMainForm::startMacroByName(const QString &name)
{
    // A standard macro of that name comes first, then a VBS macro procedure.
    if (StartStandardMacro(name))
        return true;
    // Only VBS entries are compared, without regard to case. The first match decides: if
    // StartMacro fails for it, false is returned and a later entry of the same name is not tried.
    for (const TMacroEntry &e : m_macroList->Entries())
        if (e.kind == TMacroEntry::mkVBS && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return StartMacro(e, QString());
    return false;
}

// ------------------------------------------------------------------------------------
// commands

template <class I> I *TMainForm::activeTarget() const
{
    // The target is searched in the window's Content(), while fileTarget() falls back to the
    // Object() of the front document window. Null means that there is no active window or that it
    // does not offer the interface.
    TWindow *w = ActiveWindow();
    return w ? CommandTargets::Of<I>(w->Content()) : nullptr;
}

IFileCommands *TMainForm::fileTarget() const
{
    // With the focus in a tool window that offers no file commands, they act
    // on the document in front.
    if (auto *t = activeTarget<IFileCommands>())
        return t;
    // This need not be the active window: a tool window can have the focus while a document stays
    // in front.
    TWindow *front = FrontDocumentWindow();
    return front ? CommandTargets::Of<IFileCommands>(front->Object()) : nullptr;
}

void TMainForm::bindCommands()
{
    // The bind functions only register handlers and run none of them. The locals they define are
    // therefore copied into the handlers, which run long after the function has returned.
    bindFileCommands();
    bindViewCommands();
    bindWindowCommands();
    bindTargetCommands();

    bindMacroCommands();
    bindEditorCommands();
    bindConnectionsCommands();

    // Commands whose part of the program is not there have no execute
    // handler and show disabled (TMainCommands); these rules decide only
    // whether they are shown.
    m_commands->SetExecute(QStringLiteral("ShowStartPage"), [this] { ShowStartPage(); });
    m_commands->SetUpdate(QStringLiteral("ShowStartPage"), [](QAction *a) {
        // The class pointer converts to bool, so the command is disabled as long as no start page
        // class is registered. The same pattern returns below for other window kinds.
        a->setEnabled(TWindowKinds::FindWindowKindClass(WindowKind::StartPageWindow));
    });
    // The browser commands of the start page's toolbar do nothing here.
    for (const char *name : {"WebBackward", "WebForward", "WebStop", "WebRefresh"})
        m_commands->SetExecute(QLatin1String(name), [] {});
    m_commands->SetUpdate(QStringLiteral("ToolsCustomize"), [](QAction *a) { a->setVisible(false); });
    m_commands->SetUpdate(QStringLiteral("ExternalTools"), [this](QAction *a) { a->setVisible(m_app->UserTools()); });
    m_commands->SetUpdate(QStringLiteral("AddInManager"), [](QAction *a) { a->setVisible(TAddIns::Instance()); });
    // m_nOptionsPage is read when the command runs, so the dialog gets the page that AfterOptions
    // stored last.
    m_commands->SetExecute(QStringLiteral("ToolsOptions"),
                           [this] { MainServices::ShowOptions(this, m_app, m_nOptionsPage); });
    ExtDialogsCommands::Install(m_commands, m_app);
    ViewsCommands::Install(m_commands, this, m_app);
    ListCommands::Install(m_commands);
    m_commands->SetUpdate(QStringLiteral("ProjectSettings"), [this](QAction *a) { a->setEnabled(m_app->IsProjectOpen()); });
    m_commands->SetExecute(QStringLiteral("ProjectSettings"), [this] {
        TProjectSettingsDialog::ShowProjectSettingsDialog(TProjectSettingsSources::FromApplication(), -1, this);
    });
    m_commands->SetUpdate(QStringLiteral("CreatePackage"), [this](QAction *a) { a->setEnabled(m_app->IsProjectOpen()); });
    m_commands->SetExecute(QStringLiteral("CreatePackage"), [this] { m_app->CreateProjectPackage(); });
    m_commands->SetExecute(QStringLiteral("HelpAbout"), [this] {
        // The window is fetched only after ShowAboutWindow has run, so that one created by that
        // call is found as well.
        if (TAppWindows *windows = TAppWindows::Instance()) {
            windows->ShowAboutWindow();
            showDocumentAreaWindow(windows->AboutWindow());
        }
    });
    m_commands->SetUpdate(QStringLiteral("HelpAbout"),
                          [](QAction *a) { a->setEnabled(TWindowKinds::FindWindowKindClass(WindowKind::AboutWindow)); });
    // The help is one page per language: contents, index and search all
    // open it (searching is the browser's).
    for (const char *name : {"HelpContents", "HelpIndex", "HelpSearch"})
        m_commands->SetExecute(QLatin1String(name), [] { AppHelp::ShowContext(0); });
    m_commands->SetExecute(QStringLiteral("InternetUpdate"), [this] {
        if (m_updater)
            m_updater->UserCheckNow();
    });
}

void TMainForm::bindMacroCommands()
{
    // The index of the combo box is used directly as index into Entries(), so the box must be
    // filled in the order of that list. With no box or no selection the index is -1, and the upper
    // bound catches a box that is longer than the list: index 3 with 3 entries gives null. The
    // pointer refers into the list and must not be kept once the list changes.
    auto selected = [this]() -> const TMacroEntry * {
        const int i = m_macroBox ? m_macroBox->currentIndex() : -1;
        return i >= 0 && i < m_macroList->Entries().size() ? &m_macroList->Entries()[i] : nullptr;
    };
    // selected is captured by copy because it is a local of this function. It holds nothing but
    // the window's this pointer, so each call reads the current selection.
    m_commands->SetExecute(QStringLiteral("MacroRun"), [this, selected] {
        if (const TMacroEntry *e = selected())
            StartMacro(*e, QString());
    });
    m_commands->SetUpdate(QStringLiteral("MacroRun"),
                          [this, selected](QAction *a) { a->setEnabled(selected() && !m_macroList->Running()); });
    // The macro status window's standard macro first; without one the
    // selected macro is the one it runs.
    auto statusMacro = [this, selected]() -> const TMacroEntry * {
        // A window that is missing, that has other content or that shows no macro leads to the
        // selected macro, and so does a macro whose file matches no entry. The files are compared
        // by address, not by name, and VBS entries are left out.
        TWindow *window = TWindows::Find(WindowKind::MacroStatusWindow);
        auto *tool = window ? dynamic_cast<IMacroStatusTool *>(window->Content()) : nullptr;
        if (void *file = tool ? static_cast<void *>(tool->GetMacro()) : nullptr)
            for (const TMacroEntry &e : m_macroList->Entries())
                if (e.kind != TMacroEntry::mkVBS && e.file == file)
                    return &e;
        return selected();
    };
    m_commands->SetExecute(QStringLiteral("MacroStatusMacroRun"), [this, statusMacro] {
        // The update handler disables the command while a macro runs, but that state can be older
        // than the click, so Running() is asked again before the start.
        if (const TMacroEntry *e = statusMacro(); e && !m_macroList->Running())
            StartMacro(*e, QString());
    });
    m_commands->SetUpdate(QStringLiteral("MacroStatusMacroRun"),
                          [this, statusMacro](QAction *a) { a->setEnabled(statusMacro() && !m_macroList->Running()); });
    m_commands->SetExecute(QStringLiteral("MacroStop"), [this] { m_macroList->Stop(); });
    m_commands->SetUpdate(QStringLiteral("MacroStop"), [this](QAction *a) { a->setEnabled(m_macroList->Running()); });
    m_commands->SetExecute(QStringLiteral("MacroEdit"), [this, selected] {
        const TMacroEntry *e = selected();
        // The conditional yields a temporary whose life the const reference extends to the end of
        // the handler, so c stays valid in both cases. With nothing selected c.edit is empty and
        // the handler does nothing.
        const TMacroList::TFileCommands &c = e ? TMacroList::FileCommands(e->kind) : TMacroList::TFileCommands();
        // The focus moves only when the edit call reports success. ActiveWindow() is read after
        // it, so a window that the call has just opened and activated gets the focus.
        if (c.edit && c.edit(*e))
            if (TWindow *w = ActiveWindow())
                w->setFocus();
    });
    m_commands->SetUpdate(QStringLiteral("MacroEdit"), [selected](QAction *a) { a->setEnabled(selected() != nullptr); });
    // The macro document of the active window, of a macro kind's language.
    auto macroDocument = [this](bool vbsOnly, TMacroEntry::TKind *kind) -> TTextDocument * {
        // A document of language "VBS Macro" is returned for both values of vbsOnly, one of
        // language "Macro" only when vbsOnly is false, and any other or no document gives null.
        // The names are compared without regard to case.
        TWindow *w = ActiveWindow();
        auto *doc = w ? qobject_cast<TTextDocument *>(w->Document()) : nullptr;
        const QString language = doc ? doc->GetLanguage() : QString();
        const TMacroEntry::TKind k = language.compare(QLatin1String("VBS Macro"), Qt::CaseInsensitive) == 0
                                         ? TMacroEntry::mkVBS
                                         : TMacroEntry::mkStandard;
        // The kind is written even when null is returned: without a document the language is empty
        // and the kind becomes mkStandard. Callers therefore have to test the document and not the
        // kind.
        if (kind)
            *kind = k;
        if (!doc || (k == TMacroEntry::mkStandard && (vbsOnly || language.compare(QLatin1String("Macro"), Qt::CaseInsensitive) != 0)))
            return nullptr;
        return doc;
    };
    m_commands->SetExecute(QStringLiteral("MacroReloadFile"), [this, macroDocument] {
        TMacroEntry::TKind kind = TMacroEntry::mkVBS;
        TTextDocument *doc = macroDocument(false, &kind);
        // The commands are looked up by the kind that macroDocument has just set, so this line
        // must follow the call. A kind without a reload function is passed over.
        const TMacroList::TFileCommands &c = TMacroList::FileCommands(kind);
        if (doc && c.reload)
            c.reload(doc->FullName());
        // The list is refreshed in any case, also when no file was reloaded.
        UpdateMacroList();
    });
    m_commands->SetUpdate(QStringLiteral("MacroReloadFile"),
                          [macroDocument](QAction *a) { a->setEnabled(macroDocument(false, nullptr) != nullptr); });
    m_commands->SetExecute(QStringLiteral("MacroAdd"), [macroDocument] {
        // Adding exists for VBS macros only, so the kind is fixed here and macroDocument is asked
        // with vbsOnly true.
        const TMacroList::TFileCommands &c = TMacroList::FileCommands(TMacroEntry::mkVBS);
        if (TTextDocument *doc = macroDocument(true, nullptr); doc && c.add)
            c.add(doc);
    });
    m_commands->SetUpdate(QStringLiteral("MacroAdd"),
                          [macroDocument](QAction *a) { a->setEnabled(macroDocument(true, nullptr) != nullptr); });
}

void TMainForm::bindEditorCommands()
{
    // The symbol editor takes the active symbol file; the program and its
    // one argument go to it as they are, without a shell.
    auto symbolFile = [this]() -> TTextDocument * {
        TWindow *w = ActiveWindow();
        auto *doc = w ? qobject_cast<TTextDocument *>(w->Document()) : nullptr;
        // The language decides, not the file extension. Null stands for no window, a document that
        // is no text document, or a text of another language.
        return doc && doc->GetLanguage().compare(QLatin1String("CAN Symbols"), Qt::CaseInsensitive) == 0 ? doc : nullptr;
    };
    m_commands->SetExecute(QStringLiteral("EditWithSymbolEditor"), [this, symbolFile] {
        TTextDocument *doc = symbolFile();
        // A document with an empty full name has no file that could be handed to another program.
        if (!doc || doc->FullName().isEmpty())
            return;
        // The folder without the final delimiter becomes the working directory. The program's path
        // is built from the form with the delimiter, since the name is appended to it directly.
        const QString folder = TApplication::GetProgramDirNoDelimiter();
        const QString program = TApplication::GetProgramDir() + QStringLiteral("SymEdit");
        // The switch and the path form a single list element, so a path with spaces still arrives
        // as one argument.
        const QStringList arguments{QStringLiteral("/f:") + doc->FullName()};
        QString error;
        // Only the platform call fills in error. With an installed starter that fails, the message
        // is printed with an empty reason.
        const bool started = processStarter() ? processStarter()(program, arguments, folder)
                                              : platform::ChildProcess::startDetached(program, arguments, folder, &error);
        if (!started)
            PrintOutput(ZentFormat(Main_SymbolEditorFailedFmt, {program, error}), 3);
    });
    m_commands->SetUpdate(QStringLiteral("EditWithSymbolEditor"), [this, symbolFile](QAction *a) {
        TTextDocument *doc = symbolFile();
        // The command shows only when the editor is available and a symbol file is active. A
        // symbol document without a file name keeps it visible but disabled.
        a->setVisible(m_fSymbolEditorAvailable && doc);
        a->setEnabled(doc && !doc->FullName().isEmpty());
    });
}

void TMainForm::bindFileCommands()
{
    // The active project is asked for at each call, so no handler holds a pointer to a project
    // that may have been closed since.
    auto project = [this] { return m_app->ActiveProject(); };
    m_commands->SetExecute(QStringLiteral("ApplicationExit"), [this] {
        // The queued call closes the window from the event loop, after the action that triggered
        // it has returned. A direct close() would run while the menu or toolbar is still handling
        // the click.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    });
    m_commands->SetExecute(QStringLiteral("FileOpen"), [this] { FileOpenExecute(); });
    m_commands->SetExecute(QStringLiteral("FileNew"), [this] {
        TDocuments *docs = TDocuments::Instance();
        // type can be set only when docs is, so the use of docs below needs no test of its own.
        // The ComPtr keeps the template for as long as its kind and its reserved value are read. A
        // dialog without a result leaves type null, and neither a document nor a window is made.
        const ComPtr<IDocTemplate> type = docs ? NewFileDialog(m_app->AutomationObject()) : nullptr;
        // Text, symbol and macro files share one kind: the language tells the types apart.
        if (TDocument *doc = type ? docs->Add(type->Kind().toString(), type->Reserved()) : nullptr)
            doc->CreateNewWindow();
    });
    m_commands->SetExecute(QStringLiteral("ProjectOpen"), [this] { ProjectOpenExecute(); });
    m_commands->SetExecute(QStringLiteral("ProjectNew"), [this] { ProjectNewExecute(); });
    m_commands->SetExecute(QStringLiteral("ProjectNewAssistant"), [this] { ProjectNewAssistantExecute(); });
    m_commands->SetExecute(QStringLiteral("ProjectClose"), [this] {
        if (m_app->SaveModified())
            m_app->CloseProject(2);
    });
    m_commands->SetExecute(QStringLiteral("ProjectSave"), [project] {
        if (TProject *p = project())
            p->save();
    });
    m_commands->SetExecute(QStringLiteral("ProjectSaveAs"), [this, project] {
        if (TProject *p = project()) {
            // An empty name means that the dialog was cancelled, and the project is left as it is.
            const QString file = chooseProjectSaveName(p);
            if (!file.isEmpty())
                p->saveAs(file);
        }
    });
    m_commands->SetExecute(QStringLiteral("AddNewItem"), [this] {
        // The mark is set before the dialog opens because the dialog itself does the adding.
        const TUserActionMark mark(*this);
        AddNewItemDialog(m_app->AutomationObject());
    });
    m_commands->SetExecute(QStringLiteral("AddExistingItem"), [this, project] {
        TDocuments *docs = TDocuments::Instance();
        // This pointer serves only to give the dialog its starting folder. With no project the
        // path is empty, and chooseFile then starts in the current directory.
        const TProject *open = project();
        const QString file = chooseFile(docs ? docs->GetOpenFilter(false) : QString(), open ? open->path() : QString(),
                                        ZentGetResourceString(Main_AddExistingItem2));
        // The mark is set only now, since choosing a file adds nothing yet. The project is fetched
        // again below instead of using open, because a modal dialog runs its own event loop and
        // the project may have changed in the meantime.
        const TUserActionMark mark(*this);
        if (TProject *p = project(); p && !file.isEmpty())
            p->addItem(file, QStringLiteral("{BD403830-4B7E-450f-95F5-29DBCEFC83A0}"));
    });
    // The dialogs of the connections add to the project as well: what they
    // add is selected in the project manager too.
    for (const char *name : {"AddConnection", "AddMessageFilter"}) {
        const QString command = QLatin1String(name);
        m_commands->SetExecute(command, [this, command] {
            // The handler is looked up at each run and not at binding time, so one that is
            // registered after this function has run is still found.
            const TMainCommandHandler *handler = MainCommandHandlers::Find(command);
            if (!handler || !handler->execute)
                return;
            const TUserActionMark mark(*this);
            handler->execute();
        });
        m_commands->SetUpdate(command, [command](QAction *a) {
            const TMainCommandHandler *handler = MainCommandHandlers::Find(command);
            // The basic state is set first and the handler's own update comes after it, so that
            // the handler can still disable the command. In the other order this line would undo
            // the handler's decision.
            a->setEnabled(handler && handler->execute);
            if (handler && handler->execute && handler->update)
                handler->update(a);
        });
    }
    m_commands->SetUpdate(QStringList{"ProjectClose", "ProjectSaveAs", "AddNewItem", "AddExistingItem"},
                          [project](QAction *a) { a->setEnabled(project()); });
    m_commands->SetUpdate(QStringLiteral("ProjectSave"), [project](QAction *a) { a->setEnabled(project() && !project()->isSaved()); });

    // This looks at the front document window and not at the active one, so that saving and
    // closing reach the document while a tool window has the focus.
    auto activeDoc = [this]() -> TDocument * {
        TWindow *w = FrontDocumentWindow();
        return w ? w->Document() : nullptr;
    };
    // The document in front goes first. Only when there is none does the save go to a window
    // content that offers file commands.
    m_commands->SetExecute(QStringLiteral("FileSave"), [this, activeDoc] {
        if (TDocument *d = activeDoc())
            d->SaveDocument();
        else if (auto *t = fileTarget())
            CommandTargets::Run(t, CommandTargets::fcSave);
        // The recent files menu is rebuilt because a save can give a document a new file name.
        rebuildRecentFiles();
    });
    m_commands->SetUpdate(QStringLiteral("FileSave"), [this, activeDoc](QAction *a) {
        // With a document its saved state alone decides, and the command target is not asked. This
        // is the same choice that the execute handler makes.
        if (TDocument *d = activeDoc())
            a->setEnabled(!d->IsSaved());
        else
            a->setEnabled(CommandTargets::Enabled(fileTarget(), CommandTargets::fcSave));
    });
    m_commands->SetExecute(QStringLiteral("FileSaveAs"), [this, activeDoc] {
        // The document's own save dialog: its type's filter and extension,
        // and the question before an existing file is replaced.
        if (TDocument *d = activeDoc())
            d->SaveDocumentAs(QString());
        else if (auto *t = fileTarget())
            CommandTargets::Run(t, CommandTargets::fcSave);
        rebuildRecentFiles();
    });
    m_commands->SetUpdate(QStringLiteral("FileSaveAs"), [this, activeDoc](QAction *a) {
        // A target without a document has no separate "save as": fcSave stands for both, here and
        // in the execute handler.
        a->setEnabled(activeDoc() || CommandTargets::Enabled(fileTarget(), CommandTargets::fcSave));
    });
    m_commands->SetExecute(QStringLiteral("FileClose"), [this, activeDoc] {
        if (activeDoc())
            UserCloseWindow(FrontDocumentWindow());
    });
    m_commands->SetUpdate(QStringLiteral("FileClose"), [activeDoc](QAction *a) { a->setEnabled(activeDoc()); });
    m_commands->SetExecute(QStringLiteral("FileSaveAll"), [this, project] {
        SaveLayout();
        // With no project open this stays true and the documents are saved. When the project's
        // save fails, the documents are not saved either.
        bool ok = true;
        if (TProject *p = project())
            ok = p->save();
        if (ok && m_app->DocumentTypes())
            m_app->DocumentTypes()->SaveAllDocuments(nullptr);
        rebuildRecentFiles();
    });
    m_commands->SetExecute(QStringLiteral("FileCloseAllButThis"), [this] {
        // The question about unsaved changes comes before anything is closed, so a cancelled
        // question leaves all windows open. keep is passed to CloseAll as the window to leave, and
        // the tool windows stay as well.
        TWindow *keep = ActiveWindow();
        if (keep && m_app->SaveModified(keep->Document()) && TWindows::WindowsExist())
            TWindows::Instance()->CloseAll(caaKeepToolWindows, keep);
    });
    m_commands->SetUpdate(QStringLiteral("FileCloseAllButThis"), [this](QAction *a) {
        TWindow *w = ActiveWindow();
        // With fewer than two windows in the document area there would be nothing else to close.
        a->setEnabled(m_mdi->subWindowList().size() >= 2 && w && w->WindowStyle() == wsTabbed);
    });
}

void TMainForm::bindTargetCommands()
{
    // One row ties a command name to the number that the target interface knows it by. The numbers
    // count only within one interface: 1 is ClearAll for the edit commands, Comment for the second
    // edit interface and TracePause for the trace commands.
    struct TVia {
        const char *name;
        int id;
    };
    const TVia file[] = {{"FileApply", CommandTargets::fcApply}, {"FilePrint", CommandTargets::fcPrint},
                         {"FileExport", CommandTargets::fcExport}, {"FileImport", CommandTargets::fcImport}};
    const TVia edit[] = {{"ClearAll", 1}, {"Cut", 2}, {"Copy", 3}, {"Paste", 4}, {"Delete", 5}, {"Undo", 6},
                         {"Redo", 7}, {"Find", 8}, {"FindNext", 9}, {"FindPrevious", 10}, {"SelectAll", 12}};
    const TVia edit2[] = {{"Comment", 1}, {"Uncomment", 2}, {"Indent", 3}, {"Unindent", 4}, {"MakeUppercase", 5},
                          {"MakeLowercase", 6}};
    const TVia trace[] = {{"TraceStart", 0}, {"TracePause", 1}, {"TraceStop", 2}, {"TracePlay", 3}};
    // Registers both handlers for each row of a table. target is called again at each run and each
    // update, so one registration serves whichever window is active then. A new command needs only
    // a row here, as long as its interface accepts the number.
    auto bind = [this](const auto &rows, auto target) {
        for (const TVia &v : rows) {
            // The number is copied because v refers to an element of a local table that is gone
            // when the handler runs.
            const int id = v.id;
            m_commands->SetExecute(QLatin1String(v.name), [target, id] {
                // The target is asked whether it accepts the command now, since the last update
                // may have seen another window or another selection.
                if (auto *t = target(); CommandTargets::Enabled(t, id))
                    CommandTargets::Run(t, id);
            });
            m_commands->SetUpdate(QLatin1String(v.name),
                                  [target, id](QAction *a) { a->setEnabled(CommandTargets::Enabled(target(), id)); });
        }
    };
    bind(file, [this] { return fileTarget(); });
    bind(edit, [this] { return activeTarget<IEditCommands>(); });
    bind(edit2, [this] { return activeTarget<IEditCommands2>(); });
    bind(trace, [this] { return activeTarget<ITraceCommands>(); });
    // A text document without a print of its own prints through the text
    // print view.
    m_commands->SetExecute(QStringLiteral("FilePrint"), [this] {
        // FilePrint already got handlers from the file table above. This registration has to stay
        // after that bind call, or the table's plain version would be the one in force.
        if (auto *t = fileTarget(); CommandTargets::Enabled(t, CommandTargets::fcPrint))
            CommandTargets::Run(t, CommandTargets::fcPrint);
        else
            printActiveText();
    });
    m_commands->SetUpdate(QStringLiteral("FilePrint"), [this](QAction *a) {
        TWindow *w = ActiveWindow();
        // The command is enabled for either way of printing: a target that accepts fcPrint, or an
        // active text document, which printActiveText() can print.
        a->setEnabled(CommandTargets::Enabled(fileTarget(), CommandTargets::fcPrint)
                      || (w && qobject_cast<TTextDocument *>(w->Document())));
    });
    for (const auto &[name, id] : {std::pair{"Home", 13}, std::pair{"HomeExtend", 14}}) {
        // A structured binding cannot be captured by a lambda in C++17, so the number is copied to
        // a plain constant first. The window styles further down do the same.
        const int cmd = id;
        m_commands->SetExecute(QLatin1String(name), [this, cmd] {
            CommandTargets::Run(activeTarget<IEditCommands>(), cmd);
        });
        // It is enough that the active window offers edit commands. Whether it accepts this
        // particular number is not asked.
        m_commands->SetUpdate(QLatin1String(name), [this](QAction *a) { a->setEnabled(activeTarget<IEditCommands>()); });
    }
    m_commands->SetExecute(QStringLiteral("ShowProperties"), [this] {
        // The active window's own properties command comes first. Only when it is not offered or
        // not enabled is the common properties window shown.
        if (auto *t = activeTarget<IEditCommands>(); CommandTargets::Enabled(t, CommandTargets::ecProperties)) {
            CommandTargets::Run(t, CommandTargets::ecProperties);
            return;
        }
        if (TWindow *w = FindOrCreateToolWindow(WindowKind::PropertiesWindow, dpRight)) {
            // Full screen ends only when the properties window is docked in a panel. DockedPanel()
            // returns dpPanelCount, one past the last real panel, for a window that is in none.
            if (m_wndFullScreen && DockedPanel(w) != dpPanelCount)
                CancelFullScreenWindow();
            ActivateWindow(w);
        }
    });
}

void TMainForm::bindViewCommands()
{
    // A row with a null activate name gets only the toggle command. The kind is held as a pointer
    // to the shared constant, so the static table stores addresses and no copies of the strings.
    struct TTool {
        const char *activate;
        const char *toggle;
        const QString *kind;
    };
    static const TTool tools[] = {
        {"ActivateProjectManager", "ToggleProjectManager", &WindowKind::ProjectManager},
        {"ActivateLibraryBrowser", "ToggleLibraryBrowser", &WindowKind::LibraryBrowser},
        {"ActivateWatchWindow", "ToggleWatchWindow", &WindowKind::WatchWindow},
        {"ActivateConnectionsWindow", "ToggleConnectionsWindow", &WindowKind::ConnectionsWindow},
        {"ActivateTimingWindow", "ToggleTimingWindow", &WindowKind::TimingWindow},
        {"ActivateOutputWindow", "ToggleOutputWindow", &WindowKind::OutputWindow},
        {"ActivateMacroStatusWindow", "ToggleMacroStatusWindow", &WindowKind::MacroStatusWindow},
        {"ActivateToolsWindow", "ToggleToolsWindow", &WindowKind::ToolsWindow},
        {nullptr, "TogglePropertiesWindow", &WindowKind::PropertiesWindow},
    };
    for (const TTool &t : tools) {
        // The string and the panel are copied for the handlers, which take them by value.
        const QString kind = *t.kind;
        const TDockPanel panel = DefaultPanel(kind);
        // The windows with an owner get their commands from registerOwnedToolCommands. The
        // continue keeps the general handlers below from being registered for them as well.
        if (kind == WindowKind::TimingWindow || kind == WindowKind::MacroStatusWindow) {
            registerOwnedToolCommands(QLatin1String(t.activate), QLatin1String(t.toggle), kind);
            continue;
        }
        if (t.activate) {
            m_commands->SetExecute(QLatin1String(t.activate), [this, kind, panel] {
                if (TWindow *w = FindOrCreateToolWindow(kind, panel))
                    ActivateWindow(w);
            });
            m_commands->SetUpdate(QLatin1String(t.activate), [kind](QAction *a) {
                // A registered class is enough because the window can then be created. A window
                // that already exists is enough as well.
                a->setEnabled(TWindowKinds::FindWindowKindClass(kind) || TWindows::Find(kind));
            });
        }
        m_commands->SetExecute(QLatin1String(t.toggle), [this, kind, panel] {
            // The false asks for an existing window only. Without one, the second call creates it
            // and it is activated, so the first toggle always shows the window instead of flipping
            // a new one out of sight again.
            TWindow *w = FindOrCreateToolWindow(kind, panel, false);
            if (!w) {
                if ((w = FindOrCreateToolWindow(kind, panel)))
                    ActivateWindow(w);
                return;
            }
            // An existing window is switched through its dock frame. If there is no frame to
            // switch, nothing happens.
            if (TDockFrame *f = frameOutOfFullScreen(w))
                f->setVisible(!f->isVisible());
        });
        m_commands->SetUpdate(QLatin1String(t.toggle), [this, kind](QAction *a) {
            a->setCheckable(true);
            TWindow *w = TWindows::WindowsExist() ? TWindows::Find(kind) : nullptr;
            TDockFrame *f = w ? FrameOf(w) : nullptr;
            // The check mark follows what is on the screen: a window that exists in a hidden
            // frame, or without a frame, shows as unchecked.
            a->setChecked(f && f->isVisible());
            a->setEnabled(w || TWindowKinds::FindWindowKindClass(kind));
        });
    }
    m_commands->SetExecute(QStringLiteral("ToggleFullScreen"), [this] {
        TWindow *w = ActiveWindow();
        // Leaving full screen comes first and does not depend on the active window, so the command
        // gets out even when a tool window has the focus. Only a window that is no tool window can
        // enter it.
        if (m_wndFullScreen)
            CancelFullScreenWindow();
        else if (w && !w->IsToolWindow())
            SetFullScreenWindow(w);
    });
    m_commands->SetExecute(QStringLiteral("ShowReceiveTransmit"), [this] { ShowReceiveTransmitWindow(); });
    m_commands->SetUpdate(QStringLiteral("ShowReceiveTransmit"), [this](QAction *a) {
        a->setEnabled(m_app->IsProjectOpen() && TWindowKinds::FindWindowKindClass(WindowKind::RcvXmtForm));
    });
    m_commands->SetExecute(QStringLiteral("CancelFullScreen"), [this] { CancelFullScreenWindow(); });
    m_commands->SetUpdate(QStringLiteral("CancelFullScreen"), [this](QAction *a) { a->setVisible(m_wndFullScreen); });
}

// Arranging moves every window at once: no window snaps meanwhile. (Not
// through (m_mdi->*arrange)() in a lambda: GCC 12 under -fsanitize=vptr
// reads a wrong this for a member's ->* inside a lambda.)
void TMainForm::cascadeWindows()
{
    // This is a count and not a flag, so that one suspension inside another does not end the outer
    // one early.
    ++m_snapSuspended;
    m_mdi->cascadeSubWindows();
    --m_snapSuspended;
}

void TMainForm::tileWindows(bool vertical)
{
    // The windows are collected first because the number of tiles must be known before the area is
    // divided. Hidden and minimized windows get no tile, and the rectangle with index i belongs to
    // the window with index i.
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub->isVisible() && !sub->isMinimized())
            shown << sub;
    ++m_snapSuspended;
    const QList<QRect> rects = MainFormRules::TileRects(m_mdi->viewport()->rect(), int(shown.size()), vertical);
    for (int i = 0; i < shown.size(); ++i) {
        // A maximized window goes back to its normal state first, so that the geometry set next
        // applies to it as a normal window.
        if (shown[i]->isMaximized())
            shown[i]->showNormal();
        shown[i]->setGeometry(rects[i]);
    }
    --m_snapSuspended;
}

void TMainForm::bindWindowCommands()
{
    m_commands->SetExecute(QStringLiteral("WindowCascade"), [this] { cascadeWindows(); });
    m_commands->SetExecute(QStringLiteral("WindowTileHorizontal"), [this] { tileWindows(false); });
    m_commands->SetExecute(QStringLiteral("WindowTileVertical"), [this] { tileWindows(true); });
    m_commands->SetExecute(QStringLiteral("WindowClose"), [this] {
        TWindow *w = ActiveWindow();
        // A window with a document or one in tabbed style can be closed. For tool windows in
        // another style there is WindowHide, which keeps the window and hides only its frame. The
        // update handler below tests the same condition.
        if (w && (w->Document() || w->WindowStyle() == wsTabbed))
            UserCloseWindow(w);
    });
    m_commands->SetUpdate(QStringLiteral("WindowClose"), [this](QAction *a) {
        TWindow *w = ActiveWindow();
        a->setEnabled(w && (w->Document() || w->WindowStyle() == wsTabbed));
    });
    m_commands->SetExecute(QStringLiteral("WindowCloseAllDocuments"), [] {
        if (TDocuments *d = TDocuments::Instance())
            d->CloseAll(3);
    });
    // The model changes the selection but the tab strip has to be told to repaint, hence the
    // update().
    m_commands->SetExecute(QStringLiteral("WindowNext"), [this] { m_tabs->Model().SelectNext(); m_tabs->update(); });
    m_commands->SetExecute(QStringLiteral("WindowPrevious"), [this] { m_tabs->Model().SelectPrevious(); m_tabs->update(); });
    m_commands->SetUpdate(QStringList{"WindowNext", "WindowPrevious"},
                          [this](QAction *a) { a->setEnabled(ActiveWindow() && !m_wndFullScreen); });
    m_commands->SetUpdate(QStringLiteral("WindowCloseAllDocuments"), [this](QAction *a) { a->setEnabled(ActiveWindow()); });
    m_commands->SetExecute(QStringLiteral("WindowHide"), [this] {
        TWindow *w = ActiveWindow();
        // The conditional covers the whole test: with no window or with a window that has a
        // document, f is null and nothing is hidden.
        if (TDockFrame *f = w && !w->Document() ? frameOutOfFullScreen(w) : nullptr)
            f->hide();
    });
    m_commands->SetUpdate(QStringLiteral("WindowHide"), [this](QAction *a) {
        TWindow *w = ActiveWindow();
        a->setEnabled(w && w->IsToolWindow() && !w->Document());
    });
    const std::pair<const char *, int> styles[] = {{"WindowFloating", wsFloating}, {"WindowDockable", wsDockable}, {"WindowTabbed", wsTabbed}};
    for (const auto &[name, style] : styles) {
        const int s = style;
        m_commands->SetExecute(QLatin1String(name), [this, s] {
            // The change of style is posted, so it happens after this handler has returned and not
            // in the middle of the action's click. The event must come from new because Qt's queue
            // takes ownership and deletes it. The window travels as an integer.
            if (TWindow *w = ActiveWindow())
                QCoreApplication::postEvent(this, new TAppMessageEvent(amWindowStyleChange, s, qintptr(w)));
        });
        m_commands->SetUpdate(QLatin1String(name), [this, s](QAction *a) {
            TWindow *w = ActiveWindow();
            // The three style commands are made checkable here, before the check mark is set,
            // because an action that is not checkable ignores setChecked.
            a->setCheckable(true);
            a->setEnabled(w);
            a->setChecked(w && w->WindowStyle() == s);
        });
    }
    m_commands->SetExecute(QStringLiteral("WindowMaximize"), [this] {
        if (QMdiSubWindow *s = SubWindowOf(ActiveWindow())) {
            s->showMaximized();
            // Besides the window itself the layout notes the choice. A window without an MDI sub
            // window changes neither of the two.
            m_layout.SetMaximizedWindows(true);
        }
    });
    m_commands->SetExecute(QStringLiteral("WindowRestore"), [this] {
        if (QMdiSubWindow *s = SubWindowOf(ActiveWindow())) {
            s->showNormal();
            m_layout.SetMaximizedWindows(false);
        }
    });
    m_commands->SetUpdate(QStringLiteral("WindowMaximize"), [this](QAction *a) {
        QMdiSubWindow *s = SubWindowOf(ActiveWindow());
        a->setEnabled(s && !s->isMaximized());
    });
    m_commands->SetUpdate(QStringLiteral("WindowRestore"), [this](QAction *a) {
        QMdiSubWindow *s = SubWindowOf(ActiveWindow());
        a->setEnabled(s && s->isMaximized());
    });
}

QList<QAction *> TMainForm::CommandActions() const { return m_commands->Actions(); }

void TMainForm::ResetAllActionShortcuts() { m_commands->ResetAllActionShortcuts(); }

QString TMainForm::chooseFile(const QString &filter, const QString &initialDir, const QString &title)
{
    // An installed chooser gets only the filter; the folder and the title are not passed on.
    if (fileChooser())
        return fileChooser()(filter);
    TFileDialogRequest r;
    r.filter = filter;
    // An empty starting folder means the current directory. Callers such as ProjectOpenExecute
    // rely on this when they have no folder to suggest.
    r.initialDir = initialDir.isEmpty() ? QDir::currentPath() : initialDir;
    r.title = title;
    // An empty result stands for a cancelled dialog, which the callers test with isEmpty().
    return FileDialogs::Execute(r) ? r.fileName : QString();
}

namespace {

// The result can be null, when there are no documents at all or no template for projects. The
// callers below then use their own filter and extension.
TDocTemplate *projectType()
{
    TDocuments *docs = TDocuments::Instance();
    return docs ? docs->FindDocTemplate(QLatin1String(kKindProject), QString()) : nullptr;
}

QString projectOpenFilter()
{
    const TDocTemplate *type = projectType();
    // The fallback has the usual form of description, bar and pattern, so that more entries can be
    // appended after another bar, as chooseProjectSaveName does.
    return type && type->OpenFilterCount() > 0 ? type->GetOpenFilterEntry(0)
                                               : ZentGetResourceString(Main_ProjectFilter) + QStringLiteral("|*.vtproj");
}

} // namespace

QString TMainForm::chooseProjectSaveName(const TProject *project)
{
    const TDocTemplate *type = projectType();
    TFileDialogRequest r;
    r.save = true;
    // The project filter stands first and the one for all files is added after it. The test for
    // filterIndex 1 below depends on this order, the index being counted from 1.
    r.filter = (type && !type->SaveFilter().isEmpty() ? type->SaveFilter() : projectOpenFilter()) + u'|' +
               ZentGetResourceString(Documents_AllFilesFilter);
    // The extension includes its dot, since it is appended as it is. Under the project filter
    // "Plant" becomes "Plant.vtproj", while "Plant.old" already has a suffix and stays, as does
    // any name under the filter for all files.
    r.defaultExt = type && !type->DefaultExt().isEmpty() ? type->DefaultExt() : QStringLiteral(".vtproj");
    // A project without a file yet proposes its name and the current directory, any other one its
    // own folder and file name.
    const QFileInfo proposed(project->fullName().isEmpty() ? project->name() : project->fullName());
    r.initialDir = project->fullName().isEmpty() ? QDir::currentPath() : proposed.absolutePath();
    // Only the last suffix is cut off: "Plant.v2.vtproj" is proposed as "Plant.v2".
    r.fileName = proposed.completeBaseName();
    if (!FileDialogs::Execute(r))
        return QString();
    // A name typed without an extension under the projects' filter is a project file.
    if (r.filterIndex == 1 && QFileInfo(r.fileName).suffix().isEmpty())
        r.fileName += r.defaultExt;
    return r.fileName;
}

void TMainForm::ProjectOpenExecute()
{
    // Until a project was opened here, the dialog starts in the projects' folder.
    QString folder;
    // The folder stays empty when one of the conditions fails, and chooseFile then takes the
    // current directory.
    if (const TDocTemplate *type = projectType(); type && !m_projectOpened && TDocuments::Instance())
        folder = TDocuments::Instance()->ExpandVariables(type->DefaultFolder());
    const QString file = chooseFile(projectOpenFilter(), folder);
    if (file.isEmpty())
        return;
    // Choosing a file is what counts here. The flag is set before the project is opened and does
    // not depend on whether that succeeds.
    m_projectOpened = true;
    m_app->OpenProject(file);
}

void TMainForm::FileOpenExecute()
{
    // The name is only chosen here. Finding the document type for it is left to OpenDocumentFile.
    const QString file = chooseFile(TDocuments::Instance() ? TDocuments::Instance()->GetOpenFilter(true) : QString());
    if (file.isEmpty())
        return;
    QString error;
    // A failure without an error text is passed over silently. The recent files are rebuilt after
    // success and failure alike.
    if (!m_app->OpenDocumentFile(file, &error) && !error.isEmpty())
        PrintOutput(error, 3);
    rebuildRecentFiles();
}

void TMainForm::ProjectNewExecute()
{
    // When SaveModified() returns false, no new project is made and the current one stays.
    if (m_app->SaveModified())
        m_app->NewProject(QString(), QString());
}

void TMainForm::ProjectNewAssistantExecute()
{
    // No assistant is built: only the save question runs.
    m_app->SaveModified();
}

// Returns 1 when the document was opened and its window took the apply command, and 0 otherwise.
// The 1 does not tell whether applying succeeded, and after a 0 the document may still be open,
// because a missing window or target is noticed only after opening.
int TMainForm::OpenAndApplyDocument(const QString &fileName)
{
    TDocuments *docs = TDocuments::Instance();
    TDocument *doc = docs ? docs->DoFileOpen(fileName, true) : nullptr;
    if (!doc)
        return 0;
    auto *w = qobject_cast<TWindow *>(doc->ActiveWindow());
    auto *t = w ? CommandTargets::Of<IFileCommands>(w->Object()) : nullptr;
    if (!t)
        return 0;
    CommandTargets::Run(t, CommandTargets::fcApply);
    return 1;
}

bool TMainForm::printActiveText()
{
    TWindow *w = ActiveWindow();
    // A window without a text document gives null, for which printText returns false without a
    // message.
    return printText(w ? qobject_cast<TTextDocument *>(w->Document()) : nullptr);
}

bool TMainForm::printText(TTextDocument *doc)
{
    if (!doc)
        return false;
    // The print dialog's Setup chooses the printer; tests put a file there.
    QPrinter &printer = PrintDialogPrinter();
    // The printer is a shared object held by reference, so the name is set again for each print.
    // It is set before the chooser runs, which therefore sees it.
    printer.setDocName(doc->Name());
    if (printerChooser() && !printerChooser()(printer))
        return false;
    // The view calls this function when it needs the print settings, so the dialog opens during
    // FilePrint. The lambda holds only this, and the view does not outlive the function.
    TTextPrintView view(doc, [this](TPrintStruct &print) {
        return textPrintChooser() ? textPrintChooser()(print) : PrintDialog(m_app->AutomationObject(), print);
    });
    if (view.FilePrint(printer))
        return true;
    // FilePrint also returns false when nothing went wrong with the printer, for instance after a
    // cancelled dialog. Only a real failure of the printer gets a message.
    if (view.PrinterFailed())
        AfxMessageBox(ZentFormat(Main_NothingPrintedFmt, {doc->Name()}), mtError, MsgButtons({mbOK}));
    return false;
}

// The actions come from TUserTools and are only taken out of the menu or put into it here, never
// deleted. UpdateAddInToolMenu counts m_userToolItems to find its place, so it has to run after
// this function when the number of tools changes.
void TMainForm::UpdateUserToolActions()
{
    // Sixteen places for external tools at the top of the Tools menu.
    for (QAction *old : std::as_const(m_userToolItems))
        m_toolsMenu->removeAction(old);
    m_userToolItems.clear();
    TUserTools *tools = m_app->UserTools();
    if (!tools || !m_toolsMenu)
        return;
    const QList<QAction *> actions = tools->CommandActions();
    // The first remaining action serves as a fixed anchor: everything is inserted before it, which
    // keeps the tools in their order. In an empty menu value(0) is null, and insertAction then
    // appends.
    QAction *before = m_toolsMenu->actions().value(0);
    for (int i = 0; i < actions.size() && i < tools->GetCount(); ++i) {
        // The names count from 1: the action with index 0 becomes MenuToolsUserTool1.
        actions[i]->setProperty("menuItem", QStringLiteral("MenuToolsUserTool%1").arg(i + 1));
        actions[i]->setProperty("category", ZentGetResourceString(Main_CategoryTools));
        m_toolsMenu->insertAction(before, actions[i]);
        m_userToolItems << actions[i];
    }
}

void TMainForm::UpdateAddInToolMenu()
{
    if (!m_toolsMenu)
        return;
    // The actions that stand directly in the menu come from the add-ins' entries and are only
    // taken out here, so they can be inserted again below.
    for (QAction *old : std::as_const(m_addInMenuItems)) {
        m_toolsMenu->removeAction(old);
        if (old->menu() || old->isSeparator())
            delete old;
    }
    m_addInMenuItems.clear();
    const QList<TAddInMenuEntry> addIns = AddInMenus::Entries();
    // The add-in entries follow the external tools, else stand at the top.
    QAction *before = m_toolsMenu->actions().value(int(m_userToolItems.size()));
    // This relies on the external tools being the first actions of the menu. With three of them,
    // before is the action at index 3, the first one after the tools. If nothing follows them,
    // before is null and the entries are appended. The separator is needed only when there are
    // tools to set apart.
    if (!m_userToolItems.isEmpty()) {
        QAction *separator = new QAction(m_toolsMenu);
        separator->setSeparator(true);
        separator->setObjectName(QStringLiteral("ToolsSeparatorItem"));
        m_toolsMenu->insertAction(before, separator);
        m_addInMenuItems << separator;
    }
    for (const TAddInMenuItem &item : AddInMenus::ToolsMenuItems(addIns)) {
        // Without a submenu name the entry consists of a single action, which goes directly into
        // the Tools menu.
        if (item.submenu.isEmpty()) {
            m_toolsMenu->insertAction(before, item.items.first());
            m_addInMenuItems << item.items.first();
            continue;
        }
        auto *sub = new QMenu(item.submenu, m_toolsMenu);
        // A null in the list marks the start of a new group and becomes a separator.
        for (QAction *a : item.items) {
            if (a)
                sub->addAction(a);
            else
                sub->addSeparator();
        }
        // A submenu stands in its parent as its menuAction, so this is what has to be inserted and
        // remembered for the next update.
        QAction *holder = sub->menuAction();
        m_toolsMenu->insertAction(before, holder);
        m_addInMenuItems << holder;
    }
    // An add-in's toolbar is made only when none with its caption exists, so repeated calls add no
    // second one. An existing toolbar is left as it is, even when the add-in's actions have
    // changed.
    for (const TAddInMenuEntry &a : addIns)
        if (!a.toolbarActions.isEmpty() && !FindAddInToolbar(a.ToolbarCaption())) {
            // The names are collected anew for each add-in, so they include the toolbars made in
            // earlier rounds of this loop and the new name can be kept different from them. Qt
            // uses the object name to recognise a toolbar when a window state is restored.
            QStringList taken;
            for (QToolBar *b : findChildren<QToolBar *>())
                taken << b->objectName();
            QToolBar *bar = addToolBar(a.ToolbarCaption());
            bar->setObjectName(AddInMenus::ToolbarComponentName(a.displayName, taken));
            for (int i = 0; i < a.toolbarActions.size(); ++i) {
                // value() returns false past the end of the list, so a list shorter than the
                // actions simply means no further separators.
                if (a.toolbarBeginsGroup.value(i))
                    bar->addSeparator();
                bar->addAction(a.toolbarActions[i]);
            }
        }
}

QToolBar *TMainForm::FindAddInToolbar(const QString &caption) const
{
    // The program's own toolbars are skipped, so an add-in whose caption equals one of their
    // titles still gets a toolbar of its own. Titles are compared without regard to case.
    for (QToolBar *b : findChildren<QToolBar *>())
        if (!AddInMenus::IsToolbarPredefined(b->objectName()) && b->windowTitle().compare(caption, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

void TMainForm::AfterOptions(int page, const QString &previousLocale)
{
    // The owners took their values when the dialog closed; what is left is
    // the window's own part and telling the others.
    m_nOptionsPage = page;
    // Open documents take the options of their types (line numbers, tabs).
    if (TDocuments *docs = TDocuments::Instance())
        docs->SettingsChanged();
    // The setter gets the value the member already has, in order to apply it to the status bar.
    SetShowStatusBar(m_bShowStatusBar);
    UpdateMacroList();
    if (TAppWindows *windows = TAppWindows::Instance())
        windows->ApplyStyle();
    // What the dialog set is kept at once, not only when the program ends.
    m_app->WriteAllSettings();
    // The connections take their controller options, the lists their formats.
    TAppEvents::FireOn(evOnOptionsChanged);
    rebuildRecentFiles();
    if (TAppWindows *windows = TAppWindows::Instance())
        windows->UpdateAboutWindow();
    // previousLocale is the language from before the dialog. The comparison ignores case, so "de"
    // and "DE" count as the same language. The message comes last because the box is modal: by
    // then the settings are written and the listeners have been told.
    if (m_app->Settings().m_strLocale.compare(previousLocale, Qt::CaseInsensitive) != 0) {
        AfxMessageBox(ZentGetResourceString(Main_LanguageChanged), mtInformation, MsgButtons({mbOK}));
        // The news are fetched again, in the new language, at the next start.
        TRegistry reg;
        if (reg.OpenKey(QLatin1String(kRegistryRoot) + QStringLiteral("\\General"), true))
            reg.WriteInteger(QStringLiteral("LastNewsUpdate"), 0);
    }
}

void TMainForm::UpdateRecentProjects() { rebuildRecentFiles(); }

void TMainForm::rebuildRecentFiles()
{
    TDocuments *docs = TDocuments::Instance();
    if (!m_recentFilesMenu || !m_recentProjectsMenu)
        return;
    // The menus are emptied before docs is tested, so without documents no old entries stay
    // behind.
    m_recentFilesMenu->clear();
    m_recentProjectsMenu->clear();
    if (!docs)
        return;
    static const QString kProject = QStringLiteral("{396418BD-5B27-43D6-B07C-266FBCDD8376}");
    // Files and projects are counted separately, and each count runs on across the document types.
    // With two recent files of one type and three of the next, the captions get the numbers 0 to
    // 4.
    int n = 0;
    int projects = 0;
    for (const auto &t : docs->Templates()) {
        TRecentFileList *list = t->RecentFileList();
        if (!list || list->Files().isEmpty())
            continue;
        const bool project = t->Kind().compare(kProject, Qt::CaseInsensitive) == 0;
        QMenu *menu = project ? m_recentProjectsMenu : m_recentFilesMenu;
        // The separator is added only when the menu already has entries, so there is none at the
        // top and none for a type without recent files.
        if (!menu->isEmpty())
            menu->addSeparator();
        int &counter = project ? projects : n;
        for (const QString &listed : list->Files()) {
            QAction *a = menu->addAction(MainFormRules::RecentCaption(counter++, listed));
            // The path to open is read back from the caption. RecentFileFromCaption must therefore
            // remain the exact reverse of RecentCaption, and a change to the caption's form has to
            // be made in both.
            const QString file = MainFormRules::RecentFileFromCaption(a->text());
            // The file name and the kind are captured by value because the loop variables are gone
            // when the entry is chosen. Using this as context ends the connection together with
            // the window.
            connect(a, &QAction::triggered, this, [this, file, project] {
                QString error;
                if (project)
                    m_app->OpenProject(file);
                else if (!m_app->OpenDocumentFile(file, &error) && !error.isEmpty())
                    PrintOutput(error, 3);
            });
        }
    }
    m_recentFilesMenu->setEnabled(!m_recentFilesMenu->isEmpty());
    m_recentProjectsMenu->setEnabled(!m_recentProjectsMenu->isEmpty());
}

// The timing-errors and macro status windows belong to their monitors: the
// commands ask them, so that showing the timing errors from the View menu
// drops the filter a receive list's row set, and the macro status shows the
// running macro.
void TMainForm::registerOwnedToolCommands(const QString &activate, const QString &toggle, const QString &kind)
{
    // There are just two owners: every kind other than the timing window is treated as the macro
    // status window. Another kind handled here would need a case of its own in the handlers below.
    const bool timing = kind == WindowKind::TimingWindow;
    m_commands->SetExecute(activate, [this, kind, timing] {
        if (timing) {
            TTimingErrors *monitor = TTimingErrors::Instance();
            if (!monitor)
                return;
            monitor->ShowErrors(true, QString());
        } else if (TStandardMacroFiles *macros = TStandardMacroFiles::Instance()) {
            // A new status window opens in the bottom panel, as the other tool windows do.
            FindOrCreateToolWindow(kind, dpBottom);
            macros->ShowMacroStatus(macros->RunningMacro(), true);
        }
        // The window is looked up only after the owner was asked to show it, because that call may
        // have created it. Without standard macros a status window that already exists is still
        // activated.
        if (TWindow *w = TWindows::WindowsExist() ? TWindows::Find(kind) : nullptr)
            ActivateWindow(w);
    });
    m_commands->SetExecute(toggle, [this, kind, timing] {
        if (timing) {
            // The monitor does the switching by itself, so the frame is not touched here.
            if (TTimingErrors *monitor = TTimingErrors::Instance())
                monitor->ToggleTimingErrorsWindow();
            return;
        }
        TWindow *w = TWindows::WindowsExist() ? TWindows::Find(kind) : nullptr;
        // A status window with a frame is just shown or hidden. If there is no window or no frame,
        // the window is found or created first, and then the running macro is shown in it.
        if (TDockFrame *f = w ? frameOutOfFullScreen(w) : nullptr)
            f->setVisible(!f->isVisible());
        else if (TStandardMacroFiles *macros = TStandardMacroFiles::Instance()) {
            FindOrCreateToolWindow(kind, dpBottom);
            macros->ShowMacroStatus(macros->RunningMacro(), false);
        }
    });
    auto available = [kind, timing] {
        // The condition after the colon belongs together: the macro status commands are available
        // when the standard macros exist or when a status window is already there.
        return timing ? TTimingErrors::TimingErrorsExist()
                      : TStandardMacroFiles::Instance() || (TWindows::WindowsExist() && TWindows::Find(kind));
    };
    // available is copied into both update handlers, so the two commands are enabled and disabled
    // together.
    m_commands->SetUpdate(activate, [available](QAction *a) { a->setEnabled(available()); });
    m_commands->SetUpdate(toggle, [this, kind, available](QAction *a) {
        a->setCheckable(true);
        TWindow *w = TWindows::WindowsExist() ? TWindows::Find(kind) : nullptr;
        TDockFrame *f = w ? FrameOf(w) : nullptr;
        a->setChecked(f && f->isVisible());
        a->setEnabled(available());
    });
}
