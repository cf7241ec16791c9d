// The main window with the application core, offscreen and with fake window
// contents: commands by name, menus and toolbars, keys, events, options, the
// close sequence and the automation object (the windows' docking, layouts and
// MDI children are in MainFormWindowsTest.cpp).
#include "common/IniFile.h"
#include "veltrix/ui/main/MainTexts.h"
#include "veltrix/app/AppSettings.h"
#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"
#include "projectsystem/Project_Impl.h"
#include "tests/support/PackageWizardRecorder.h"
#include "tests/support/ProgramDataFolder.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/HtmlDocument.h"
#include "veltrix/app/HardwareResetIntf.h"
#include "veltrix/app/MainImages.h"
#include "veltrix/app/MainCommandHandlers.h"
#include "veltrix/app/ProjectManagerHost.h"
#include "typelibs/VTCommands.h"
#include "common/vtcore/ToolClient.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/StyleColors.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/AddInMenus.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "platform/com/DispatchCall.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/DockZones.h"
#include "veltrix/ui/main/DockTreeManager.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "common/automation/ThemeHelper.h"
#include "veltrix/app/TransparentForm.h"
#include "packages/dialogs/DlgCustomize.h"
#include "packages/dialogs/DialogStructs.h"
#include "veltrix/ui/views/TimingErrors.h"
#include "typelibs/Veltrix6/Properties.h"
#include "veltrix/ui/main/MainFormRegistration.h"
#include "veltrix/ui/main/MacroList.h"
#include "veltrix/ui/main/MDITabSet.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <QMap>
#include <QMenu>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QPrinter>
#include <QUrl>
#include <QApplication>
#include <QDialog>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include "veltrix/ui/main/tests/MainFormFixture.h"

using namespace mainformtest;

TEST_F(MainForm, EveryCommandRunsByNameAndTheLookupOrderPutsTheMainWindowFirst)
{
    // Commands that ask in a modal dialog get it cancelled, as a user would.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancel.start(20);
    for (QAction *a : form->CommandActions()) {
        if (a->objectName() == QLatin1String("ApplicationExit"))
            continue;
        EXPECT_NO_THROW(app->ExecuteCommand(a->objectName())) << qPrintable(a->objectName());
    }
    EXPECT_NO_THROW(app->ExecuteCommand("NoSuchCommand")) << "a name that matches nothing is no failure";
    EXPECT_EQ(app->FindCommandAction("FileExit"), nullptr);   // the stand-in's name is gone

    TCommandsSource addIns;
    QAction sameName, ownName;
    sameName.setObjectName("FileOpen");
    ownName.setObjectName("MyAddInCommand");
    ownName.setData(90001);
    addIns.actions = {&sameName, &ownName};
    app->SetCommandSource(csAddIns, &addIns);
    EXPECT_EQ(app->FindCommandAction("FileOpen"), form->Commands()->Action("FileOpen"));
    EXPECT_EQ(app->FindCommandAction("MyAddInCommand"), &ownName);
    EXPECT_EQ(app->FindCommandAction(305), form->Commands()->Action("FileOpen"));
    app->SetCommandSource(csAddIns, nullptr);
}

TEST_F(MainForm, AStyleChangeRepaintsTheMainWindow)
{
    ASSERT_TRUE(TzentThemeManager::active());
    EXPECT_EQ(TzentThemeManager::mainForm(), form);
}

TEST_F(MainForm, CloseAsksAndACancelKeepsTheProgramAndItsTitle)
{
    app->NewProject(QString(), QString());
    ASSERT_NE(app->ActiveProject(), nullptr);
    app->ActiveProject()->setIsSaved(false);
    form->UpdateTitle();
    const QString title = form->windowTitle();
    EXPECT_TRUE(title.endsWith(" *"));
    int asked = 0;
    app->SetSaveModifiedDialog([&] { ++asked; return 2; });
    EXPECT_FALSE(form->close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), title);

    // A forced termination closes without a question.
    AppStateSet(asForcedTermination);
    EXPECT_TRUE(form->CloseQuery());
    AppStateClear(asForcedTermination);
    EXPECT_EQ(asked, 1);
}

TEST_F(MainForm, NewEventsBeepOnceAndPicturesNeedTheirExtension)
{
    form->Commands()->Execute("ToggleOutputWindow");   // the output is not in sight
    form->ShowNewEvents(1);
    form->ShowNewEvents(3);
    form->ShowNewEvents(2);
    EXPECT_EQ(beeps, QList<int>{1});
    EXPECT_EQ(form->NewEvents().Level(), 3);
    EXPECT_TRUE(form->NewEventsLabel()->isVisibleTo(form));
    form->HideNewEvents();
    EXPECT_FALSE(form->NewEventsLabel()->isVisibleTo(form));

    QTemporaryDir dir;
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("back.png")));
    QFile::copy(dir.filePath("back.png"), dir.filePath("back.txt"));
    EXPECT_FALSE(form->SetBackgroundImage(dir.filePath("back.txt")));
    EXPECT_TRUE(form->SetBackgroundImage(dir.filePath("back.png")));
    EXPECT_EQ(form->BackgroundImage(), dir.filePath("back.png"));

    // The client area's menu takes the picture away again; without one it offers nothing.
    QWidget *client = form->MdiArea()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), client->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(client, &click);
    QMenu *menu = form->BackgroundPopupMenu();
    ASSERT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), ZentGetResourceString(Main_RemoveBackgroundImage));
    menu->actions()[0]->trigger();
    menu->hide();
    EXPECT_TRUE(form->BackgroundImage().isEmpty());
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(20, 20), client->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(client, &again);
    EXPECT_FALSE(menu->isVisible());
}

namespace {
// The timing-errors window as its monitor sees it.
struct TFakeTimingTool : ITimingTool {
    QString filter = QStringLiteral("Engine.Speed");
    bool shown = true;
    void UpdateStatusText() override {}
    void AddError(TTimingError *) override {}
    void UpdateError(TTimingError *) override {}
    QString GetFilter() const override { return filter; }
    void SetFilter(const QString &name) override { filter = name; }
    void OnApplicationEvent(TEventKind, QObject *) override {}
    bool IsToolShown() const override { return shown; }
    void ShowTool(bool show) override { shown = show; }
};
} // namespace

TEST_F(MainForm, TheTimingErrorsCommandsGoThroughTheirMonitor)
{
    const bool own = !TTimingErrors::TimingErrorsExist();
    TTimingErrors *monitor = TTimingErrors::Initialize(TTimingErrorsHost{});
    ITimingTool *previous = monitor->TimingTool();
    TFakeTimingTool tool;
    monitor->SetTimingTool(&tool);
    form->Commands()->Execute("ActivateTimingWindow");
    EXPECT_TRUE(tool.shown);
    EXPECT_TRUE(tool.filter.isEmpty()) << "the View menu shows every timing error";
    form->Commands()->Execute("ToggleTimingWindow");
    EXPECT_FALSE(tool.shown);
    form->Commands()->Execute("ToggleTimingWindow");
    EXPECT_TRUE(tool.shown);
    monitor->SetTimingTool(previous);
    if (own)
        TTimingErrors::Cleanup();
}

TEST_F(MainForm, TheMainWindowsEnvironmentSettingsAreAPropertySet)
{
    ComPtr<IVTWindow> main(static_cast<IVTWindow *>(form->GetAutoObject()));
    ComPtr<IVTPropertiesProvider> provider = main.as<IVTPropertiesProvider>();
    ASSERT_TRUE(provider);
    ComPtr<IVTProperties> set = provider->Properties();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->ObjectName(), "MainWindow");
    EXPECT_EQ(set->ObjectType(), "Window");
    QStringList rows;
    for (int32_t i = 1; i <= set->Count(); ++i)
        rows << set->Item(Variant(i))->Category() + u'.' + set->Item(Variant(i))->Name();
    EXPECT_EQ(rows, QStringList({"Environment.AutoSaveProjectDesktop", "Environment.PlaySoundOnEvent",
                                 "Environment.ShowStatusBar"}));
    ComPtr<IVTProperty> statusBar = set->Item(Variant(QStringLiteral("ShowStatusBar")));
    EXPECT_EQ(statusBar->DisplayName(), "Show status bar");
    const bool before = form->ShowStatusBar();
    statusBar->setValue(Variant(!before));
    EXPECT_EQ(form->ShowStatusBar(), !before) << "written through the window's setter";
    EXPECT_EQ(statusBar->Value().toBool(), !before);
}

TEST_F(MainForm, TheMainWindowAndEveryOtherWindowPublishTheSameIVTWindowDispids)
{
    const struct {
        const char *name;
        DISPID id;
    } kMembers[] = {
        {"Caption", DISPID_IVTWindow_Caption}, {"Application", DISPID_IVTWindow_Application},
        {"Collection", DISPID_IVTWindow_Collection}, {"IsVisible", DISPID_IVTWindow_IsVisible},
        {"IsActive", DISPID_IVTWindow_IsActive}, {"Height", DISPID_IVTWindow_Height}, {"Width", DISPID_IVTWindow_Width},
        {"Left", DISPID_IVTWindow_Left}, {"Top", DISPID_IVTWindow_Top}, {"WindowState", DISPID_IVTWindow_WindowState},
        {"Close", DISPID_IVTWindow_Close}, {"Type", DISPID_IVTWindow_Type}, {"SetType", DISPID_IVTWindow_SetType},
        {"Next", DISPID_IVTWindow_Next}, {"Previous", DISPID_IVTWindow_Previous}, {"Document", DISPID_IVTWindow_Document},
        {"Object", DISPID_IVTWindow_Object}, {"ObjectKind", DISPID_IVTWindow_ObjectKind}, {"HWnd", DISPID_IVTWindow_HWnd},
        {"Kind", DISPID_IVTWindow_Kind}, {"WindowStyle", DISPID_IVTWindow_WindowStyle},
    };
    auto *w = new TWindow(form);
    ComPtr<IVTWindow> main(static_cast<IVTWindow *>(form->GetAutoObject()));
    ComPtr<IVTWindow> other(static_cast<IVTWindow *>(w->AutoObject()));
    for (IDispatch *object : {static_cast<IDispatch *>(main.get()), static_cast<IDispatch *>(other.get())})
        for (const auto &m : kMembers)
            EXPECT_EQ(dispatchId(object, QString::fromLatin1(m.name)), m.id) << m.name;
    delete w;
}

TEST_F(MainForm, AutomationObjectAnswersNeutrallyOnceTheWindowIsGone)
{
    ComPtr<IVTWindow> window(static_cast<IVTWindow *>(form->GetAutoObject()));
    window->setCaption("Scripted");
    EXPECT_EQ(window->Caption(), "Scripted");
    EXPECT_EQ(window->ObjectKind(), "{7BF0CC9B-1632-4935-AD9A-ACE17D48E2C9}");
    EXPECT_EQ(window->Type(), "Main window");
    const int width = window->Width();
    window->setWindowState(VtWindowState(3));   // ignored, still succeeds
    EXPECT_EQ(window->Width(), width);
    EXPECT_EQ(window->WindowStyle(), 0);
    TWindows::Instance()->DestroyAllWindows();
    app.reset();
    EXPECT_EQ(window->Caption(), "");
    EXPECT_EQ(window->HWnd(), 0);
    EXPECT_EQ(window->Width(), 0);
    window->setCaption("after");
    EXPECT_EQ(window->Caption(), "");
    EXPECT_EQ(window->Close(Variant(int32_t(2))), vtSaveCanceled);
}

TEST_F(MainForm, SixteenExternalToolsHaveMenuItemsAndASeventeenthHasNone)
{
    TUserTools *tools = app->UserTools();
    ASSERT_NE(tools, nullptr);
    while (tools->GetCount() < 17)
        tools->Add(TUserTool{QStringLiteral("Tool %1").arg(tools->GetCount() + 1), "/bin/true"});
    form->UpdateUserToolActions();
    const QList<QAction *> items = form->UserToolItems();
    ASSERT_EQ(items.size(), 16);
    EXPECT_EQ(items.last()->property("menuItem").toString(), "MenuToolsUserTool16");
    EXPECT_EQ(items.last(), tools->CommandActions().at(15));
    EXPECT_EQ(tools->CommandActions().size(), 16);
}

TEST_F(MainForm, AddInEntriesFollowTheExternalToolsAndShareAToolbarByShortName)
{
    TUserTools *tools = app->UserTools();
    if (tools->GetCount() == 0)
        tools->Add(TUserTool{"Tool", "/bin/true"});
    form->UpdateUserToolActions();
    QAction one("One"), a("A"), b("B"), c("C"), bar1("Bar1"), bar2("Bar2");
    QList<TAddInMenuEntry> addIns{{"Single Add-In", "Plot", {&one}, {&bar1}, {false}},
                                  {"Three Add-In", "", {&a, &b, &c}, {}, {false, true, false}},
                                  {"Other", "PLOT", {}, {&bar2}, {}}};
    AddInMenus::SetSource([&] { return addIns; });
    form->UpdateAddInToolMenu();
    const QList<QAction *> items = form->AddInMenuItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->objectName(), "ToolsSeparatorItem");
    EXPECT_EQ(items[1], &one);
    ASSERT_NE(items[2]->menu(), nullptr);
    EXPECT_EQ(items[2]->menu()->title(), "Three Add-In");
    const QList<QAction *> sub = items[2]->menu()->actions();
    ASSERT_EQ(sub.size(), 4);
    EXPECT_TRUE(sub[1]->isSeparator());   // the second begins a group
    // The second add-in with the same short name finds the first's toolbar.
    QToolBar *toolbar = form->FindAddInToolbar("plot");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->objectName(), "SingleAddIn");
    EXPECT_EQ(toolbar->actions(), QList<QAction *>{&bar1});
    // View > Toolbars lists it beside the program's own, and hides it.
    auto *bars = form->findChild<QMenu *>(QStringLiteral("ViewToolbars"));
    ASSERT_TRUE(bars);
    emit bars->aboutToShow();
    QAction *listed = nullptr;
    for (QAction *item : bars->actions())
        if (item->text() == toolbar->windowTitle())
            listed = item;
    ASSERT_TRUE(listed) << "the add-in's toolbar is in View > Toolbars";
    EXPECT_EQ(listed->isChecked(), toolbar->isVisible());
    listed->setChecked(!toolbar->isVisible());
    EXPECT_EQ(listed->isChecked(), toolbar->isVisible());
    EXPECT_EQ(AddInMenus::ToolbarComponentName("Single Add-In", {"SingleAddIn"}), "SingleAddIn_1");
    EXPECT_EQ(AddInMenus::ToolbarComponentName("äöü", {}), "Component");
    AddInMenus::SetSource({});
    form->UpdateAddInToolMenu();
    EXPECT_TRUE(form->AddInMenuItems().size() <= 1);
}

TEST_F(MainForm, AutomationCloseHonoursTheSaveChoiceAndReportsWhatHappened)
{
    app->NewProject(QString(), QString());
    ASSERT_NE(app->ActiveProject(), nullptr);
    app->ActiveProject()->setIsSaved(false);
    int asked = 0;
    app->SetSaveModifiedDialog([&] { ++asked; return 2; });
    ComPtr<IVTWindow> window(static_cast<IVTWindow *>(form->GetAutoObject()));
    // Asking, and the user cancels: the program runs on and says so.
    EXPECT_EQ(window->Close(Variant(int32_t(vtSaveChangesPrompt))), vtSaveCanceled);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form->isVisible());
    // Discarding closes without a question.
    EXPECT_EQ(window->Close(Variant(int32_t(vtSaveChangesNo))), vtSaveSucceeded);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainForm, CommandsOfPartsNotBuiltStandInTheirMenusGreyed)
{
    form->Commands()->UpdateAll();
    for (const char *name : {"NewMessage", "TraceStartAll", "MacroEdit", "AddConnection", "CreatePackage"}) {
        QAction *a = form->Commands()->Action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
        EXPECT_TRUE(a->isVisible()) << name;
        EXPECT_FALSE(a->associatedObjects().isEmpty()) << name << " has no menu item";
    }
    EXPECT_FALSE(form->Commands()->Action("ToolsCustomize")->isVisible());
    // Running one by name does nothing and raises nothing.
    EXPECT_NO_THROW(app->ExecuteCommand("CreatePackage"));
}

TEST_F(MainForm, CreatePackageRunsTheOpenProjectsWizard)
{
    QAction *action = form->Commands()->Action("CreatePackage");
    form->Commands()->UpdateAll();
    EXPECT_FALSE(action->isEnabled());   // no project

    app->NewProject(QStringLiteral("Packed"), QString());
    ASSERT_NE(app->ActiveProject(), nullptr);
    TPackageWizardRecorder wizard;
    IProjectUi *serverDialogs = app->ActiveProject()->ui();
    app->ActiveProject()->setUi(&wizard);
    form->Commands()->UpdateAll();
    EXPECT_TRUE(action->isEnabled());
    app->ExecuteCommand("CreatePackage");
    EXPECT_EQ(wizard.wizards, 1);
    app->ActiveProject()->setUi(serverDialogs);
    app->CloseProject(2);
}

// Counts one internal event.
struct TEventCount : IInternalEvents {
    TEventKind kind;
    int count = 0;
    explicit TEventCount(TEventKind k) : kind(k) {}
    void OnInternalEvent(TEventKind k, QObject *, int) override { count += k == kind; }
};

TEST_F(MainForm, AcceptedOptionsAreAnnouncedAndANewLanguageIsTold)
{
    TEventCount changed(evOnOptionsChanged);
    TAppEvents::RegisterInternalEvents(&changed);
    QStringList shown;
    SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        shown << r.Content;
        return int(mrOk);
    });
    const QString locale = app->Settings().m_strLocale;
    const QString general = QLatin1String(kRegistryRoot) + QStringLiteral("\\General");
    auto newsMark = [&] {
        TRegistry reg;
        return reg.OpenKey(general, true) && reg.ValueExists(QStringLiteral("LastNewsUpdate"));
    };
    form->AfterOptions(12, locale);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(form->OptionsPage(), 12);   // the next ToolsOptions opens there
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(newsMark());

    form->AfterOptions(3, locale == QLatin1String("deu") ? QStringLiteral("enu") : QStringLiteral("deu"));
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(shown, QStringList{ZentGetResourceString(Main_LanguageChanged)});
    EXPECT_TRUE(newsMark());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(general, false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("LastNewsUpdate")), 0);
    reg.DeleteValue(QStringLiteral("LastNewsUpdate"));
    SetMessageBoxPresenter({});
    TAppEvents::UnregisterInternalEvents(&changed);
}

TEST_F(MainForm, APartRegistersTheWorkOfCommandsTheWindowHasNoneFor)
{
    int runs = 0;
    bool projectOpen = false;
    MainCommandHandlers::Register(QStringLiteral("TraceStartAll"),
                                  {[&] { ++runs; }, [&](QAction *a) { a->setEnabled(projectOpen); }});
    MainCommandHandlers::Register(QStringLiteral("ShowHexData"), {[&] { runs += 10; }, {}});
    // The window's own handler stays first.
    MainCommandHandlers::Register(QStringLiteral("WindowCascade"), {[&] { runs += 100; }, {}});
    QAction *trace = form->Commands()->Action("TraceStartAll");
    form->Commands()->UpdateAll();
    EXPECT_FALSE(trace->isEnabled());
    app->ExecuteCommand("TraceStartAll");
    EXPECT_EQ(runs, 0) << "disabled by its part's rule";
    projectOpen = true;
    form->Commands()->UpdateAll(); // what the idle pass does
    app->ExecuteCommand("TraceStartAll");
    app->ExecuteCommand("ShowHexData"); // no rule: enabled
    app->ExecuteCommand("WindowCascade");
    EXPECT_EQ(runs, 11);
    for (const char *name : {"TraceStartAll", "ShowHexData", "WindowCascade"})
        MainCommandHandlers::Unregister(QLatin1String(name));
    form->Commands()->UpdateAll();
    EXPECT_FALSE(trace->isEnabled()) << "its part went";
    EXPECT_FALSE(form->Commands()->Action("ShowHexData")->isEnabled());
}

TEST_F(MainForm, SymbolEditorGetsTheFileAsOneArgumentWithoutAShell)
{
    QStringList calls;
    TMainForm::SetProcessStarter([&](const QString &program, const QStringList &args, const QString &folder) {
        calls << program << args << folder;
        return true;
    });
    form->SetSymbolEditorAvailable(true);
    TWindow *w = makeWindow(kView, wsTabbed);
    TTextDocument doc(nullptr);
    w->SetDocument(&doc);
    form->ActivateWindow(w);
    QAction *edit = form->Commands()->Action("EditWithSymbolEditor");
    form->Commands()->Update(edit);
    EXPECT_FALSE(edit->isEnabled());   // not a symbol file
    doc.AssignLanguage("CAN Symbols");
    form->Commands()->Update(edit);
    EXPECT_FALSE(edit->isEnabled());   // no file name yet
    const QString file = QStringLiteral("/tmp/my \"odd\" file; rm -rf x.sym");
    doc._SetFullName(file);
    form->Commands()->Execute("EditWithSymbolEditor");
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0], TApplication::GetProgramDir() + "SymEdit");
    EXPECT_EQ(calls[1], "/f:" + file);
    EXPECT_EQ(calls[2], TApplication::GetProgramDirNoDelimiter());
    form->SetSymbolEditorAvailable(false);
    form->Commands()->Update(edit);
    EXPECT_FALSE(edit->isVisible());   // without the editor the command is not shown
    form->SetSymbolEditorAvailable(true);

    // A start that fails says so in the output.
    TMainForm::SetProcessStarter([](const QString &, const QStringList &, const QString &) { return false; });
    form->Commands()->Execute("EditWithSymbolEditor");
    EXPECT_TRUE(form->OutputText().contains("SymEdit"));
    TMainForm::SetProcessStarter({});
    w->SetDocument(nullptr);
}

TEST_F(MainForm, FileDatesAreCheckedOncePerActivation)
{
    struct TCounter : QObject {
        int checks = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == TAppMessageEvent::eventType()
                && static_cast<TAppMessageEvent *>(e)->message() == amFileDateCheck)
                ++checks;
            return false;
        }
    } counter;
    form->installEventFilter(&counter);
    AppStateClear(asFileDateCheckPending);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form, &activate);
    QCoreApplication::sendEvent(form, &activate);
    EXPECT_TRUE(AppStateHas(asFileDateCheckPending));
    QCoreApplication::sendPostedEvents(form);
    EXPECT_EQ(counter.checks, 1);
    EXPECT_FALSE(AppStateHas(asFileDateCheckPending));
    QCoreApplication::sendEvent(form, &activate);   // the next activation checks again
    QCoreApplication::sendPostedEvents(form);
    EXPECT_EQ(counter.checks, 2);
    form->removeEventFilter(&counter);
}

TEST_F(MainForm, HubEventsReachTheWindow)
{
    const TMDITabSetStyle light = form->TabSet()->Style();
    app->Settings().m_bDarkStyle = !form->DarkStyle();
    TAppEvents::FireOn(evOnStyleChanged);
    EXPECT_NE(form->TabSet()->Style(), light);
    app->Settings().m_bDarkStyle = !app->Settings().m_bDarkStyle;
    TAppEvents::FireOn(evOnStyleChanged);
    EXPECT_EQ(form->TabSet()->Style(), light);

    // Closing the full-screen window's document ends full screen.
    TWindow *w = makeWindow(kView, wsTabbed);
    TTextDocument doc(nullptr);
    w->SetDocument(&doc);
    form->SetFullScreenWindow(w);
    TTextDocument other(nullptr);
    form->OnAppEvent(evOnDocumentClose, &other);
    EXPECT_EQ(form->FullScreenWindow(), w);
    form->OnAppEvent(evOnDocumentClose, &doc);
    EXPECT_EQ(form->FullScreenWindow(), nullptr);
    w->SetDocument(nullptr);
}

TEST_F(MainForm, DroppedFilesOnTheBareClient)
{
    QTemporaryDir dir;
    QPixmap picture(8, 8);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath("back.png")));
    QFile::copy(dir.filePath("back.png"), dir.filePath("notes.txt"));
    QWidget *client = form->MdiArea()->viewport();
    auto drop = [&](const QString &file, QPoint at) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        // A drag begins with its enter, as the window system's does.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &enter);
        QDragMoveEvent over(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &over);
        const bool accepted = over.isAccepted();
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &dropped);
        return accepted;
    };
    // No document type takes ".txt" and it is no picture: nothing happens.
    EXPECT_TRUE(drop(dir.filePath("notes.txt"), {5, 5}));
    EXPECT_TRUE(form->BackgroundImage().isEmpty());
    EXPECT_TRUE(drop(dir.filePath("back.png"), {5, 5}));
    EXPECT_EQ(form->BackgroundImage(), dir.filePath("back.png"));
    form->RemoveBackgroundImage();

    // Onto a document window: refused.
    TWindow *w = makeWindow(kView, wsTabbed);
    QMdiSubWindow *sub = form->SubWindowOf(w);
    sub->showNormal();
    sub->setGeometry(0, 0, 300, 200);
    EXPECT_FALSE(drop(dir.filePath("back.png"), {50, 50}));
    EXPECT_TRUE(form->BackgroundImage().isEmpty());
}

TEST_F(MainForm, KeysGoToTheCommandListsInTheirOrder)
{
    TCommandsSource tools, addIns;
    QAction tool, addIn, other;
    for (QAction *a : {&tool, &addIn})
        a->setShortcut(QKeySequence("Ctrl+K"));
    other.setShortcut(QKeySequence("Ctrl+J"));
    tools.actions = {&tool};
    addIns.actions = {&addIn, &other};
    QStringList ran;
    QObject::connect(&tool, &QAction::triggered, [&] { ran << "tool"; });
    QObject::connect(&addIn, &QAction::triggered, [&] { ran << "addIn"; });
    QObject::connect(&other, &QAction::triggered, [&] { ran << "other"; });
    app->SetCommandSource(csExternalTools, &tools);
    app->SetCommandSource(csAddIns, &addIns);
    EXPECT_TRUE(form->RouteKey(Qt::Key_K, Qt::ControlModifier));
    tool.setEnabled(false);   // a disabled command lets the next list have the key
    EXPECT_TRUE(form->RouteKey(Qt::Key_K, Qt::ControlModifier));
    EXPECT_TRUE(form->RouteKey(Qt::Key_J, Qt::ControlModifier));
    EXPECT_FALSE(form->RouteKey(Qt::Key_L, Qt::ControlModifier));
    EXPECT_EQ(ran, (QStringList{"tool", "addIn", "other"}));
    app->SetCommandSource(csAddIns, nullptr);
    app->SetCommandSource(csExternalTools, app->UserTools());
}

TEST_F(MainForm, MacroRunLocksTheBoxShowsTheTrayIconAndStopEndsIt)
{
    TMacroList::SetStandardSource([] { return QList<TMacroEntry>{{"C", TMacroEntry::mkStandard}}; });
    TMacroList::SetVBSSource([] { return QList<TMacroEntry>{{"b"}, {"a"}}; });
    std::function<void()> finish;
    QStringList started;
    TMacroList::SetRunner({[&](const TMacroEntry &e, const QString &, std::function<void()> finished) {
                               started << e.name;
                               finish = finished;
                               return true;
                           },
                           [&] {
                               if (finish)
                                   finish();
                           }});
    form->UpdateMacroList();
    form->MacroBox()->setCurrentIndex(2);   // a, b, C
    TMainCommands *c = form->Commands();
    c->UpdateAll();
    EXPECT_TRUE(c->Action("MacroRun")->isEnabled());
    EXPECT_FALSE(c->Action("MacroStop")->isEnabled());
    c->Execute("MacroRun");
    EXPECT_EQ(started, QStringList{"C"});
    EXPECT_FALSE(c->Action("MacroRun")->isEnabled());
    EXPECT_FALSE(c->Action("MacroStatusMacroRun")->isEnabled());
    EXPECT_TRUE(c->Action("MacroStop")->isEnabled());
    EXPECT_FALSE(form->MacroBox()->isEnabled());
    EXPECT_TRUE(form->MacroTrayIconShown());
    auto *tray = form->findChild<QSystemTrayIcon *>();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Double click to stop running Macro"));
    emit tray->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(form->MacroTrayIconShown()) << "a single click leaves the macro running";
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(form->MacroTrayIconShown()) << "a double click stops it";
    c->Execute("MacroStop");
    EXPECT_TRUE(form->MacroBox()->isEnabled());
    EXPECT_FALSE(form->MacroTrayIconShown());
    EXPECT_TRUE(c->Action("MacroRun")->isEnabled());

    // A name no command has starts the standard macro of that name.
    EXPECT_NO_THROW(app->ExecuteCommand("C"));
    EXPECT_EQ(started, (QStringList{"C", "C"}));
    finish();
    EXPECT_NO_THROW(app->ExecuteCommand("a"));
    EXPECT_EQ(started, (QStringList{"C", "C"})) << "a VBS procedure is no standard macro";
    TMacroList::SetRunner({});
    TMacroList::SetStandardSource({});
    TMacroList::SetVBSSource({});
}

// Each entry of the macro box shows its kind's picture, so a standard macro
// that does not compile stands out from one that does and from a VBS one.
TEST_F(MainForm, MacroBoxEntriesCarryTheirKindsPicture)
{
    TMacroList::SetVBSSource([] { return QList<TMacroEntry>{{"v"}}; });
    TMacroList::SetStandardSource([] {
        return QList<TMacroEntry>{{"s", TMacroEntry::mkStandard}, {"x", TMacroEntry::mkStandardInvalid}};
    });
    form->UpdateMacroList();
    QComboBox *box = form->MacroBox();
    ASSERT_EQ(box->count(), 3);
    QList<QImage> seen;
    for (int i = 0; i < box->count(); ++i) {
        const QIcon icon = box->itemIcon(i);
        ASSERT_FALSE(icon.isNull()) << box->itemText(i).toStdString();
        const QImage picture = icon.pixmap(16, 16).toImage();
        EXPECT_EQ(picture, MainImages::MacroImage(i).pixmap(16, 16).toImage()) << box->itemText(i).toStdString();
        EXPECT_FALSE(seen.contains(picture)) << "each kind has a picture of its own";
        seen << picture;
    }
    TMacroList::SetStandardSource({});
    TMacroList::SetVBSSource({});
}

TEST_F(MainForm, ToolbarsMenusEndWithCustomizeWhichOpensTheDialogOnce)
{
    auto *bars = form->findChild<QMenu *>(QStringLiteral("ViewToolbars"));
    ASSERT_TRUE(bars);
    emit bars->aboutToShow();
    std::unique_ptr<QMenu> area(form->createPopupMenu());
    for (QMenu *menu : {bars, area.get()}) {
        const QList<QAction *> items = menu->actions();
        ASSERT_GE(items.size(), 3);
        EXPECT_TRUE(items.at(items.size() - 2)->isSeparator());
        EXPECT_EQ(items.last()->objectName(), "ViewToolbarsCustomize");
        EXPECT_TRUE(items.first()->isCheckable()) << "the toolbars come first";
    }
    area->actions().last()->trigger();
    TCustomizeDialog *dialog = form->CustomizeDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    bars->actions().last()->trigger();
    EXPECT_EQ(form->CustomizeDialog(), dialog) << "one dialog at a time";
    dialog->close();
}

TEST_F(MainForm, FilePrintPrintsATextDocumentThroughTheTextView)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    TMainForm::SetPrinterChooser([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // The print dialog asks first; its margin stays with the document.
    QList<TPrintStruct> asked;
    bool accept = true;
    TMainForm::SetTextPrintChooser([&](TPrintStruct &print) {
        asked << print;
        print.nLeftMargin = 6;
        return accept;
    });
    TWindow *w = makeWindow(kView, wsTabbed);
    TTextDocument doc(nullptr);
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QString("line %1\twith a tab").arg(i);
    doc.SetText(lines.join('\n'));
    w->SetDocument(&doc);
    form->ActivateWindow(w);
    QAction *print = form->Commands()->Action("FilePrint");
    form->Commands()->Update(print);
    EXPECT_TRUE(print->isEnabled());
    form->Commands()->Execute("FilePrint");
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_GE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
    EXPECT_TRUE(form->isEnabled());
    out.close();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].strFileName, doc.Name());
    EXPECT_FALSE(asked[0].bSelection) << "no editor, no selection to offer";
    EXPECT_EQ(asked[0].nLeftMargin, 0);
    EXPECT_EQ(doc.LeftMargin(), 6);
    // Cancelled in the dialog: nothing is printed.
    ASSERT_TRUE(QFile::remove(pdf));
    accept = false;
    form->Commands()->Execute("FilePrint");
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].nLeftMargin, 6) << "the document's margin is offered again";
    accept = true;
    // A script's PrintOut takes the same road.
    EXPECT_TRUE(doc.AutoObject()->PrintOut());
    EXPECT_TRUE(QFile::exists(pdf));
    TMainForm::SetPrinterChooser({});
    TMainForm::SetTextPrintChooser({});
    w->SetDocument(nullptr);
}

TEST_F(MainForm, FilePrintTellsTheUserWhenThePrinterCannotBeOpened)
{
    // A printer that cannot be begun: its output folder does not exist.
    TMainForm::SetPrinterChooser([](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/out.pdf"));
        return true;
    });
    bool accept = true;
    TMainForm::SetTextPrintChooser([&](TPrintStruct &) { return accept; });
    QStringList shown;
    SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        shown << r.Content;
        return int(mrOk);
    });
    TWindow *w = makeWindow(kView, wsTabbed);
    TTextDocument doc(nullptr);
    doc.SetText(QStringLiteral("one line"));
    w->SetDocument(&doc);
    form->ActivateWindow(w);
    form->Commands()->Execute("FilePrint");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], ZentFormat(Main_NothingPrintedFmt, {doc.Name()}));
    EXPECT_TRUE(form->isEnabled());
    // Declining the print dialog is the user's choice: nothing to tell.
    accept = false;
    form->Commands()->Execute("FilePrint");
    EXPECT_EQ(shown.size(), 1);
    SetMessageBoxPresenter({});
    TMainForm::SetPrinterChooser({});
    TMainForm::SetTextPrintChooser({});
    w->SetDocument(nullptr);
}

namespace {
// A tool that takes F5 and lets every other key go on.
class TKeyTool : public TToolClient
{
public:
    using TToolClient::TToolClient;
    QList<int> keys;

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override
    {
        keys << key.toCombined();
        return key.key() == Qt::Key_F5;
    }
};
} // namespace

TEST_F(MainForm, TheActiveToolSeesAKeyBeforeEveryCommandList)
{
    const bool own = !TAppWindows::Instance();
    if (own)
        TAppWindows::Initialize();
    const QString kind = QStringLiteral("{33333333-0000-4000-8000-000000000009}");
    TWindowKinds::Register({kind, "TKeyTool", [](TWindow *owner) -> QWidget * { return new TKeyTool(owner); }, "KeyTool", false});
    TWindow *w = makeWindow(kind, wsDockable, "LeftDockPanel");
    auto *tool = qobject_cast<TToolClient *>(w->Content());
    ASSERT_NE(tool, nullptr);
    TAppWindows::Instance()->ActiveControlChanged(tool);
    ASSERT_EQ(TAppWindows::Instance()->ActiveTool(), tool->toolClient());

    TCommandsSource addIns;
    QAction addIn;
    addIn.setShortcut(QKeySequence(Qt::Key_F5));
    int addInRuns = 0;
    QObject::connect(&addIn, &QAction::triggered, [&] { ++addInRuns; });
    addIns.actions = {&addIn};
    app->SetCommandSource(csAddIns, &addIns);
    EXPECT_TRUE(form->RouteKey(Qt::Key_F5, Qt::NoModifier));   // the tool took it
    EXPECT_EQ(addInRuns, 0);
    EXPECT_FALSE(form->RouteKey(Qt::Key_F7, Qt::NoModifier));
    EXPECT_EQ(static_cast<TKeyTool *>(tool)->keys, (QList<int>{Qt::Key_F5, Qt::Key_F7}));
    // A hidden tool is not asked.
    form->FrameOf(w)->hide();
    EXPECT_TRUE(form->RouteKey(Qt::Key_F5, Qt::NoModifier));
    EXPECT_EQ(addInRuns, 1);
    EXPECT_EQ(static_cast<TKeyTool *>(tool)->keys.size(), 2);
    app->SetCommandSource(csAddIns, nullptr);
    TAppWindows::Instance()->ClearActiveWindow();
    delete w;
    TWindowKinds::Unregister(kind);
    if (own)
        TAppWindows::Cleanup();
}

namespace {

// The connections as the reset commands see them.
struct TFakeHardwareReset final : IHardwareReset {
    QList<THardwareResetItem> items{{"CAN1", true}, {"J1939 Truck", false}};
    QList<bool> resets;
    QList<THardwareResetItem> ResetItems() const override { return items; }
    void SetIncludedInReset(int index, bool included) override { items[index].included = included; }
    void ResetHardware(bool signalValues) override { resets << signalValues; }
};

// A transmit list content that records its resets.
class TFakeXmtList final : public QLabel, public IXmtList
{
public:
    explicit TFakeXmtList(QWidget *parent) : QLabel(QStringLiteral("xmt"), parent) {}
    QList<int> resetBuses;
    QStringList calls;
    bool focus = false, canSend = false, canPause = false, variables = false;
    int selected = 0;
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    void NewMessage() override { calls << "new"; }
    bool HasSelection() override { return selected > 0; }
    bool IsSingleRowOfBus() override { return selected == 1; }
    bool CanSendSelection() override { return canSend; }
    void EditSelectedMessage() override { calls << "edit"; }
    bool CanEditSelectedVariables() override { return variables; }
    void EditSelectedData() override { calls << "variables"; }
    void ResetAllCounters() override { calls << "clear all"; }
    bool HasPeriodicSelection() override { return canPause; }
    void ToggleSelectionPaused() override { calls << "toggle"; }
    void PauseAll() override { calls << "pause all"; }
    void ResumeAll() override { calls << "resume all"; }
    void SendSelected() override { calls << "send"; }
    void ResetSelectedCounters() override { calls << "clear selection"; }
    void ResetBus(int32_t bus) override { resetBuses << bus; }
    int32_t GetSelectedMsgCount() override { return selected; }
    void LoadSendSymbols() override { calls << "symbols"; }
    bool IsFocused() override { return focus; }
};

const QString kXmt = QStringLiteral("{3B0F5C61-2E7A-4F0B-9C55-6A1D2E3F4A5B}");

} // namespace

TEST_F(MainForm, ResetHardwareListsTheConnectionsAndResetsThemWithTheTransmitLists)
{
    TFakeHardwareReset connections;
    HardwareReset::Provider() = &connections;
    TFakeXmtList *xmt = nullptr;
    TWindowKinds::Register({kXmt, QStringLiteral("TFakeXmt"), [&xmt](TWindow *owner) -> QWidget * {
                                return xmt = new TFakeXmtList(owner);
                            },
                            {}, true});
    auto *menu = form->findChild<QMenu *>(QStringLiteral("MenuResetHardware"));
    ASSERT_NE(menu, nullptr);
    QAction *reset = form->Commands()->Action("ResetHardware");
    form->Commands()->UpdateAll();
    EXPECT_FALSE(reset->isEnabled()) << "no connection listed yet";

    form->OnAppEvent(evOnConnectionAdd, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "J1939 Truck");
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_FALSE(menu->actions()[1]->isChecked());
    EXPECT_TRUE(reset->isEnabled());
    menu->actions()[1]->trigger();
    EXPECT_TRUE(connections.items[1].included) << "the mark goes to the connection";

    makeWindow(kXmt, wsTabbed);
    ASSERT_NE(xmt, nullptr);
    app->Settings().m_bAutoResetSignalValues = true;
    app->ExecuteCommand("ResetHardware");
    app->Settings().m_bAutoResetSignalValues = false;
    app->ExecuteCommand("ResetHardware");
    EXPECT_EQ(connections.resets, (QList<bool>{true, false})) << "signal values follow the setting";
    EXPECT_EQ(xmt->resetBuses, (QList<int>{-1, -1}));

    form->OnAppEvent(evOnProjectClose, nullptr);
    EXPECT_TRUE(menu->isEmpty());
    EXPECT_FALSE(reset->isEnabled());
    HardwareReset::Provider() = nullptr;
    TWindows::Instance()->DestroyAllWindows();
    TWindowKinds::Unregister(kXmt);

    // The start page's browser commands run and do nothing.
    for (const char *name : {"WebBackward", "WebForward", "WebStop", "WebRefresh"}) {
        form->Commands()->UpdateAll();
        EXPECT_TRUE(form->Commands()->Action(name)->isEnabled()) << name;
        EXPECT_NO_THROW(app->ExecuteCommand(name));
    }
}

TEST_F(MainForm, TransmitCommandsActOnTheActiveListAsItsStateAllows)
{
    TOwnAppWindows appWindows;
    TFakeXmtList *xmt = nullptr;
    TWindowKinds::Register({kXmt, QStringLiteral("TFakeXmt"), [&xmt](TWindow *owner) -> QWidget * {
                                return xmt = new TFakeXmtList(owner);
                            },
                            {}, true});
    makeWindow(kXmt, wsTabbed);
    ASSERT_NE(xmt, nullptr);
    TAppWindows::Instance()->ActiveControlChanged(xmt);
    auto enabled = [&](const char *name) {
        QAction *a = form->Commands()->Action(name);
        form->Commands()->Update(a);
        return a->isEnabled();
    };
    xmt->selected = 1;
    EXPECT_TRUE(enabled("NewMessage"));
    EXPECT_TRUE(enabled("ResetCounter"));
    EXPECT_FALSE(enabled("EditMessage")) << "the list lacks the focus";
    EXPECT_FALSE(enabled("Send"));
    xmt->focus = xmt->canSend = true;
    EXPECT_TRUE(enabled("EditMessage"));
    EXPECT_TRUE(enabled("Send"));
    EXPECT_FALSE(enabled("EditVariables")) << "the message has no variables";
    EXPECT_FALSE(enabled("ToggleMessagePaused"));
    xmt->selected = 2;
    EXPECT_FALSE(enabled("EditMessage")) << "two messages selected";
    xmt->selected = 1;
    form->Commands()->UpdateAll(); // what the idle pass does
    for (const char *name : {"NewMessage", "EditMessage", "EditVariables", "Send", "PauseAllMessages", "ResumeAllMessages",
                             "ResetCounter", "ResetAllCounters", "XmtLoadSendSymbols", "ToggleMessagePaused"})
        app->ExecuteCommand(QLatin1String(name));
    EXPECT_EQ(xmt->calls, (QStringList{"new", "edit", "send", "pause all", "resume all", "clear selection", "clear all"}))
        << "loading the send symbols needs a symbol file";
    TAppWindows::Instance()->ActiveControlChanged(nullptr);
    EXPECT_FALSE(enabled("NewMessage")) << "no active list";
    EXPECT_FALSE(enabled("InspectVariables"));
    TWindows::Instance()->DestroyAllWindows();
    TWindowKinds::Unregister(kXmt);
}

// The menus as the user sees them: the Project menu only while a project is
// set, the Edit menu's text commands in their own submenu, the submenu of
// the connections without the reset key beside its arrow, and the Window
// menu listing the tabbed windows.
TEST_F(MainForm, MenusShowWhatTheStateOfTheProgramOffers)
{
    auto *project = form->findChild<QMenu *>(QStringLiteral("MenuProject"));
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(project->menuAction()->isVisible());
    app->NewProject(QStringLiteral("Bench"), QString());
    EXPECT_TRUE(project->menuAction()->isVisible());
    app->CloseProject(2);
    EXPECT_FALSE(project->menuAction()->isVisible());

    auto *edit = form->findChild<QMenu *>(QStringLiteral("MenuEdit"));
    auto *advanced = form->findChild<QMenu *>(QStringLiteral("EditAdvanced"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(edit->actions().contains(advanced->menuAction()));
    QStringList inAdvanced;
    for (QAction *a : advanced->actions())
        inAdvanced << a->objectName();
    EXPECT_EQ(inAdvanced, (QStringList{"MakeUppercase", "MakeLowercase", "Comment", "Uncomment", "Indent", "Unindent"}));
    for (const QString &name : inAdvanced)
        EXPECT_FALSE(edit->actions().contains(form->Commands()->Action(name))) << qPrintable(name);

    auto *connections = form->findChild<QMenu *>(QStringLiteral("MenuConnections"));
    ASSERT_NE(connections, nullptr);
    QAction *reset = form->Commands()->Action("ResetHardware");
    EXPECT_FALSE(reset->shortcut().isEmpty()) << "the command keeps its key";
    QAction *item = nullptr;
    for (QAction *a : connections->actions())
        if (a->menu() == form->findChild<QMenu *>(QStringLiteral("MenuResetHardware")))
            item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->shortcut().isEmpty());
    EXPECT_FALSE(connections->actions().contains(reset));
    EXPECT_EQ(item->text(), reset->text());

    auto *windowMenu = form->findChild<QMenu *>(QStringLiteral("MenuWindow"));
    ASSERT_NE(windowMenu, nullptr);
    TWindow *first = makeWindow(kView, wsTabbed);
    TWindow *second = makeWindow(kView, wsTabbed);
    form->ActivateWindow(second);
    // The tabbed windows follow the commands, in tab order, the active one ticked.
    auto listed = [&] {
        emit windowMenu->aboutToShow();
        QMap<TWindow *, QAction *> items;
        for (QAction *a : windowMenu->actions())
            for (TWindow *w : {first, second})
                if (w && a->isCheckable() && a->text().endsWith(w->Caption()))
                    items.insert(w, a);
        return items;
    };
    QMap<TWindow *, QAction *> items = listed();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[second]->isChecked());
    EXPECT_FALSE(items[first]->isChecked());
    items[first]->trigger();
    EXPECT_EQ(form->ActiveWindow(), first);
    delete second;
    second = nullptr;
    EXPECT_EQ(listed().size(), 1) << "a closed window leaves the list";
    delete first;
}

// The main window's services to the other parts of the program.
TEST_F(MainForm, ServicesOfTheMainWindowToTheOtherParts)
{
    EXPECT_EQ(form->GetActiveTabbedDocument(), nullptr);
    TWindow *w = makeWindow(kView, wsTabbed);
    TTextDocument doc(nullptr);
    doc._SetFullName(QStringLiteral("/tmp/notes.txt"));
    w->SetDocument(&doc);
    form->ActivateWindow(w);
    EXPECT_EQ(form->GetActiveTabbedDocument(), &doc);
    w->SetDocument(nullptr);
    EXPECT_EQ(form->GetClientAreaRect(), form->MdiArea()->viewport()->rect());

    // Nested redraw locks: the area draws again after the last one ends.
    form->BeginClientUpdate();
    form->BeginClientUpdate();
    EXPECT_FALSE(form->MdiArea()->viewport()->updatesEnabled());
    form->EndClientUpdate();
    EXPECT_FALSE(form->MdiArea()->viewport()->updatesEnabled());
    form->EndClientUpdate();
    EXPECT_TRUE(form->MdiArea()->viewport()->updatesEnabled());
    form->EndClientUpdate();   // one too many does no harm
    EXPECT_TRUE(form->MdiArea()->viewport()->updatesEnabled());

    form->showMinimized();
    form->BringWindowToFront();
    EXPECT_FALSE(form->isMinimized());

    // What a command of the main window adds is marked for the project
    // manager, for as long as the command runs.
    QList<bool> marks;
    ProjectManagerHost::SetUserAction([&](bool on) { marks << on; });
    app->NewProject(QStringLiteral("Bench"), QString());
    ASSERT_NE(app->ActiveProject(), nullptr);
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.txt");
    QFile(file).open(QIODevice::WriteOnly);
    TMainForm::SetFileChooser([file](const QString &) { return file; });
    form->Commands()->Execute(QStringLiteral("AddExistingItem"));
    EXPECT_EQ(marks, (QList<bool>{true, false}));
    ProjectManagerHost::SetUserAction(nullptr);
    app->CloseProject(2);
}

// Without a saved arrangement the toolbars take the rows they need: no
// command of theirs is hidden behind an overflow button.
TEST_F(MainForm, DefaultToolbarsHideNoCommandBehindTheirOverflow)
{
    // The window was shown 1000 pixels wide: the rows are made once it is.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QStringList shown;
    for (QToolBar *bar : form->findChildren<QToolBar *>()) {
        if (!bar->isVisible())
            continue;
        shown << bar->objectName() + QStringLiteral(" %1,%2 %3").arg(bar->x()).arg(bar->y()).arg(bar->width());
        auto *overflow = bar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!overflow || !overflow->isVisible()) << qPrintable(shown.join(", "));
    }
    EXPECT_GE(shown.size(), 3) << qPrintable(shown.join(", "));
}

// What Options > OK changed takes effect at once: the status bar, the style
// drawn, and the settings file (not only when the program ends).
// An add-in's toolbar keeps the groups it asked for: a separator stands
// before each button that begins one.
TEST_F(MainForm, AnAddInsToolbarSeparatesItsGroups)
{
    QAction first("First"), second("Second"), third("Third");
    QList<TAddInMenuEntry> addIns{{"Grouped Add-In", "", {&first, &second, &third}, {&first, &second, &third},
                                   {false, true, false}, {false, true, false}}};
    AddInMenus::SetSource([&] { return addIns; });
    form->UpdateAddInToolMenu();
    QToolBar *toolbar = form->FindAddInToolbar("Grouped Add-In");
    ASSERT_NE(toolbar, nullptr);
    const QList<QAction *> buttons = toolbar->actions();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0], &first);
    EXPECT_TRUE(buttons[1]->isSeparator());
    EXPECT_EQ(buttons[2], &second);
    EXPECT_EQ(buttons[3], &third);
    AddInMenus::SetSource({});
    form->UpdateAddInToolMenu();
}

TEST_F(MainForm, AcceptedOptionsShowTheStatusBarDrawTheStyleAndWriteTheSettings)
{
    TOwnAppWindows appWindows;
    const QString general = QLatin1String(kRegistryRoot) + QStringLiteral("\\General");
    const int before = app->Settings().m_StartAction;
    form->SetShowStatusBar(true);
    form->setProperty("ShowStatusBar", false);   // as the dialog's page sets it
    app->Settings().SetStartAction(before == 3 ? 2 : 3);
    app->Settings().m_bDarkStyle = true;
    form->AfterOptions(1, app->Settings().m_strLocale);
    EXPECT_FALSE(form->statusBar()->isVisible());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), StyleColors::DarkPalette().color(QPalette::Window));
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(general));
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("StartAction")), app->Settings().m_StartAction);
        EXPECT_EQ(reg.ReadString(QStringLiteral("Style")), QStringLiteral("Dark"));
    }
    app->Settings().m_bDarkStyle = false;
    app->Settings().SetStartAction(before);
    form->AfterOptions(1, app->Settings().m_strLocale);
    EXPECT_NE(QApplication::palette().color(QPalette::Window), StyleColors::DarkPalette().color(QPalette::Window));
    form->SetShowStatusBar(true);
}
