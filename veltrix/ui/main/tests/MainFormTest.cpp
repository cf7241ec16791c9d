// The main window with the application core, offscreen and with fake window
// contents: commands by name, windows moving between dock frames and MDI
// children, full screen, layout files (round trip and damaged files), the
// close sequence and the automation object.
#include "common/IniFile.h"
#include "platform/registry/Registry.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/AddInMenus.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"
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
#include <QMenu>

#include <gtest/gtest.h>

namespace {

const QString kView = QStringLiteral("{33333333-0000-4000-8000-000000000001}");
const QString kToolA = QStringLiteral("{33333333-0000-4000-8000-000000000002}");
const QString kToolB = QStringLiteral("{33333333-0000-4000-8000-000000000003}");
const QString kToolC = QStringLiteral("{33333333-0000-4000-8000-000000000004}");

struct TNoUpdates : IUpdaterRunner {
    bool Run(const QString &, const QStringList &, const QString &, quint32 *, QString *error) override
    {
        *error = "not installed";
        return false;
    }
    bool Start(const QString &, const QStringList &, const QString &, QString *) override { return false; }
};

struct TCommandsSource : ICommandSource {
    QList<QAction *> actions;
    QList<QAction *> CommandActions() const override { return actions; }
};

class MainForm : public ::testing::Test
{
protected:
    std::unique_ptr<TApplication> app;
    TMainForm *form = nullptr;
    QStringList messages;
    QList<int> beeps;
    bool ownWindows = false;

    void SetUp() override
    {
        for (const auto &[kind, name] : {std::pair{kView, "TFakeView"}, std::pair{kToolA, "TFakeToolA"},
                                         std::pair{kToolB, "TFakeToolB"}, std::pair{kToolC, "TFakeToolC"}}) {
            const QString n = QLatin1String(name);
            TWindowKinds::Register({kind, n, [n](TWindow *owner) -> QWidget * {
                                        auto *l = new QLabel(n, owner);
                                        l->resize(200, 150);
                                        return l;
                                    },
                                    kind == kView ? QString() : n.mid(1), kind == kView});
        }
        RegisterMainForm();
        TMainForm::SetUpdaterRunnerFactory([] { return std::make_shared<TNoUpdates>(); });
        TMainForm::SetBeeper([this](int kind) { beeps << kind; });
        TMainForm::SetFileChooser([](const QString &) { return QString(); });
        TApplication::SetShowMessage([this](TMsgKind, const QString &, const QString &text) { messages << text; });
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        if (!TWindows::WindowsExist()) {
            TWindows::Initialize();
            ownWindows = true;
        }
        form->resize(1000, 700);
        form->show();
    }
    void TearDown() override
    {
        if (TWindows::WindowsExist())
            TWindows::Instance()->DestroyAllWindows();
        app.reset();
        if (ownWindows)
            TWindows::Cleanup();
        TApplication::SetMainWindowFactory({});
        TMainForm::SetBeeper({});
        TMainForm::SetFileChooser({});
        TApplication::SetShowMessage({});
        for (const QString &k : {kView, kToolA, kToolB, kToolC})
            TWindowKinds::Unregister(k);
    }

    TWindow *makeWindow(const QString &kind, int style, const QString &panel = {})
    {
        auto *w = new TWindow(form);
        TWindows::Instance()->Add(w);
        w->setObjectName(TWindows::Instance()->FindUniqueWindowName(kind == kView ? "TFakeView" : "TFakeTool"));
        w->SetObjectKind(kind);
        w->SetCaption(w->objectName());
        w->SetDockedTo(panel);
        w->SetWindowStyle(style);
        return w;
    }
    struct TShape {
        QString name;
        int style;
        QString dockedTo;
        bool visible;
        bool operator==(const TShape &) const = default;
    };
    QList<TShape> shapes() const
    {
        QList<TShape> list;
        for (TWindow *w : TWindows::Instance()->Windows())
            list << TShape{w->ObjectKind(), w->WindowStyle(), w->DockedTo(), w->IsVisible()};
        std::sort(list.begin(), list.end(), [](const TShape &a, const TShape &b) {
            return std::tie(a.name, a.style, a.dockedTo) < std::tie(b.name, b.style, b.dockedTo);
        });
        return list;
    }
};

} // namespace

TEST_F(MainForm, EveryCommandRunsByNameAndTheLookupOrderPutsTheMainWindowFirst)
{
    for (QAction *a : form->CommandActions()) {
        if (a->objectName() == QLatin1String("ApplicationExit"))
            continue;
        EXPECT_NO_THROW(app->ExecuteCommand(a->objectName())) << qPrintable(a->objectName());
    }
    EXPECT_THROW(app->ExecuteCommand("NoSuchCommand"), EAppError);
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

TEST_F(MainForm, StylesMoveTheWindowBetweenDockFramesAndTabs)
{
    TWindow *doc = makeWindow(kView, wsTabbed);
    ASSERT_NE(form->SubWindowOf(doc), nullptr);
    EXPECT_EQ(form->TabSet()->Model().Count(), 1);

    TWindow *tool = makeWindow(kToolA, wsDockable, "LeftDockPanel");
    ASSERT_NE(form->FrameOf(tool), nullptr);
    EXPECT_EQ(form->DockedPanel(tool), dpLeft);
    EXPECT_TRUE(form->PanelVisible(dpLeft));

    // A floating window is refused by every panel.
    TWindow *floating = makeWindow(kToolB, wsFloating);
    EXPECT_FALSE(form->DockWindow(floating, dpRight));
    EXPECT_EQ(form->FrameOf(floating)->allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_EQ(form->DockedPanel(floating), dpPanelCount);

    // Tabbed to dockable and back: the tab goes and comes again.
    doc->SetWindowStyle(wsDockable);
    EXPECT_EQ(form->SubWindowOf(doc), nullptr);
    EXPECT_EQ(form->TabSet()->Model().Count(), 0);
    ASSERT_TRUE(form->DockWindow(doc, dpLeft));
    doc->SetWindowStyle(wsTabbed);
    EXPECT_NE(form->SubWindowOf(doc), nullptr);
    EXPECT_EQ(form->TabSet()->Model().Count(), 1);
    EXPECT_TRUE(doc->DockedTo().isEmpty());

    // The last undock hides the panel; one of two keeps it.
    TWindow *second = makeWindow(kToolC, wsDockable, "LeftDockPanel");
    form->UndockWindow(second);
    EXPECT_TRUE(form->PanelVisible(dpLeft));
    form->UndockWindow(tool);
    EXPECT_FALSE(form->PanelVisible(dpLeft));

    // A window that goes takes its tab along.
    delete doc;
    EXPECT_EQ(form->TabSet()->Model().Count(), 0);
}

TEST_F(MainForm, FullScreenMovesBetweenWindowsAndLeavesTheFormAsItWas)
{
    TWindow *a = makeWindow(kView, wsTabbed);
    TWindow *b = makeWindow(kView, wsTabbed);
    TWindow *tool = makeWindow(kToolA, wsDockable, "RightDockPanel");
    form->setGeometry(100, 80, 900, 600);
    const QRect before = form->geometry();
    form->SetFullScreenWindow(a);
    EXPECT_EQ(form->FullScreenWindow(), a);
    EXPECT_FALSE(form->FrameOf(tool)->isVisible());
    EXPECT_FALSE(form->TabSet()->isVisible());
    form->ReplaceFullScreenWindow(b);
    EXPECT_EQ(form->FullScreenWindow(), b);
    EXPECT_TRUE(form->SubWindowOf(b)->isMaximized());
    form->CancelFullScreenWindow();
    EXPECT_EQ(form->FullScreenWindow(), nullptr);
    EXPECT_TRUE(form->FrameOf(tool)->isVisible());
    EXPECT_TRUE(form->TabSet()->isVisible());
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_EQ(form->geometry(), before);
    // Leaving again does nothing.
    form->CancelFullScreenWindow();
    EXPECT_EQ(form->geometry(), before);
}

TEST_F(MainForm, LayoutRoundTripKeepsStylesDockingZonesAndUnknownSections)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Demo.dsk");
    {
        // An older file: a byte-order mark, a section of another part and a
        // leftover window section beyond the count.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF[Root]\r\nWindowCount=0\r\n[WatchWindow]\r\nColumns=3\r\n[7]\r\nName=Stale\r\n");
    }
    makeWindow(kView, wsTabbed);
    makeWindow(kToolA, wsDockable, "LeftDockPanel");
    makeWindow(kToolB, wsDockable, "LeftDockPanel");
    makeWindow(kToolC, wsFloating);
    const QList<TShape> saved = shapes();
    form->Layout().SetPanelSize(dpRight, 10);   // below 30
    QString error;
    ASSERT_TRUE(form->Layout().SaveLayout(file, &error)) << qPrintable(error);
    EXPECT_TRUE(QFileInfo::exists(file + "~"));
    TMemIniFile ini(file);
    EXPECT_TRUE(ini.HasByteOrderMark());
    EXPECT_EQ(ini.ReadInteger("Root", "WindowCount", -1), 4);
    EXPECT_EQ(ini.ReadString("WatchWindow", "Columns", ""), "3");
    EXPECT_FALSE(ini.SectionExists("7"));
    EXPECT_FALSE(ini.ReadString("Root", "LeftDockZones", "").isEmpty());   // two docked windows
    EXPECT_FALSE(ini.ValueExists("Root", "RightDockZones"));

    // Shift held: nothing is written, not even the "~" copy.
    QFile::remove(file + "~");
    TMainLayout::SetShiftQuery([] { return true; });
    EXPECT_TRUE(form->Layout().SaveLayout(file, &error));
    TMainLayout::SetShiftQuery({});
    EXPECT_FALSE(QFileInfo::exists(file + "~"));

    TWindows::Instance()->CloseAll(caaForceCloseAll, nullptr);
    ASSERT_EQ(TWindows::Instance()->Count(), 0);
    EXPECT_EQ(form->Layout().ReadLayoutFile(file), 4);
    EXPECT_EQ(shapes(), saved);
    EXPECT_EQ(form->Layout().PanelSize(dpRight), form->size().width() / 5);
    EXPECT_EQ(form->TabSet()->Model().Count(), 1);
}

TEST_F(MainForm, DamagedLayoutRestoresWhatItCanAndNamesEverySkippedSection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Broken.dsk");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // No byte-order mark, a Latin-1 name, a huge count, a gap, negative
    // sizes, foreign zones bytes, an unknown kind and a missing document.
    f.write("[Root]\r\nWindowCount=2147483647\r\nLeftDockPanelSize=-40\r\nLeftDockZones=DEADBEEF00\r\n"
            "[0]\r\nName=Window1_Caf\xE9\r\nObjectKind=" + kToolA.toLatin1() +
            "\r\nStyle=2\r\nDockedTo=LeftDockPanel\r\nFloatWidth=-5\r\nFloatHeight=-9\r\n"
            "[2]\r\nObjectKind={99999999-0000-4000-8000-000000000009}\r\nStyle=3\r\n"
            "[3]\r\nObjectKind=" + kView.toLatin1() + "\r\nFileName=gone.txt\r\nStyle=3\r\n"
            "[4]\r\nObjectKind=" + kView.toLatin1() + "\r\nStyle=3\r\nLeft=-20\r\nTop=-30\r\nWidth=-1\r\nHeight=-1\r\n");
    f.close();
    const QString before = form->OutputText();
    EXPECT_EQ(form->Layout().ReadLayoutFile(file), 2);
    const QStringList lines = form->OutputText().mid(before.size()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3) << qPrintable(lines.join('\n'));   // [2], [3] and the zones
    EXPECT_TRUE(lines.join('\n').contains("gone.txt"));
    EXPECT_EQ(form->Layout().PanelSize(dpLeft), form->size().width() / 5);
    for (QMdiSubWindow *sub : form->MdiArea()->subWindowList()) {
        EXPECT_GE(sub->x(), 0);
        EXPECT_GE(sub->y(), 0);
    }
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
