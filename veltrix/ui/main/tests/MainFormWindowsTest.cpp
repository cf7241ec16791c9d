// The main window's windows, offscreen with fake window contents: tool
// windows moving between dock frames and MDI children, full screen, layout
// files (round trip and damaged files), snapping and dock drags, and the
// captions and faces of tabbed and docked windows.
#include "common/IniFile.h"
#include "platform/com/DispatchCall.h"
#include "projectsystem/Project_Impl.h"
#include "tests/support/ProgramDataFolder.h"
#include "veltrix/app/AutoWindows.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/HtmlDocument.h"
#include "veltrix/app/MainImages.h"
#include "veltrix/app/DocTypeIcons.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/DockTreeManager.h"
#include "veltrix/ui/main/DockZones.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/app/TransparentForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"
#include "veltrix/ui/main/MDITabSet.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

#include "veltrix/ui/main/tests/MainFormFixture.h"

using namespace mainformtest;

TEST_F(MainForm, FloatingAndDockedToolWindowsAreShownAndHiddenInGroups)
{
    TWindow *docked = makeWindow(kToolA, wsDockable, "LeftDockPanel");
    TWindow *floating = makeWindow(kToolB, wsFloating);
    TWindow *undocked = makeWindow(kToolC, wsDockable);
    TWindow *doc = makeWindow(kView, wsTabbed);
    for (TWindow *w : {docked, floating, undocked})
        ASSERT_TRUE(form->FrameOf(w)) << qPrintable(w->objectName());
    auto shown = [&](TWindow *w) { return form->FrameOf(w)->isVisible() && w->IsVisible(); };
    ASSERT_TRUE(shown(docked) && shown(floating) && shown(undocked));

    TWindows *windows = TWindows::Instance();
    windows->HideAllFloating();
    EXPECT_TRUE(shown(docked));
    EXPECT_FALSE(form->FrameOf(floating)->isVisible());
    EXPECT_FALSE(undocked->IsVisible()) << "a dockable window that is not docked floats";
    EXPECT_TRUE(doc->isVisible()) << "a tabbed window is no tool window";
    windows->ShowAllFloating();
    EXPECT_TRUE(shown(floating) && shown(undocked));

    form->ShowToolWindow(docked, false);
    EXPECT_FALSE(form->FrameOf(docked)->isVisible());
    windows->ShowAllFloating();
    EXPECT_FALSE(form->FrameOf(docked)->isVisible()) << "docked windows are the other group";
    windows->ShowAllDocked();
    EXPECT_TRUE(shown(docked));

    docked->Content()->hide();
    doc->Content()->hide();
    windows->ShowContainedTools();
    EXPECT_TRUE(docked->Content()->isVisible() && doc->Content()->isVisible());
}

// Each window adds its icon to the tab images when it first gets a tab; the
// images go with the last tab, and a window that keeps an index of them
// (a tool window that was tabbed once) adds its icon again next time.
TEST_F(MainForm, TheTabIconsGoWithTheLastTab)
{
    auto tabbed = [&](const QString &kind, int style) {
        TWindow *w = makeWindow(kind, wsFloating);
        w->setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
        w->SetWindowStyle(style);
        return w;
    };
    TWindow *a = tabbed(kView, wsTabbed);
    TWindow *b = tabbed(kView, wsTabbed);
    TWindow *tool = tabbed(kToolA, wsTabbed);
    ASSERT_EQ(form->TabSet()->ImageCount(), 3);
    ASSERT_EQ(tool->WindowImageIndex(), 2);
    tool->SetWindowStyle(wsDockable);
    delete a;
    EXPECT_EQ(form->TabSet()->ImageCount(), 3) << "a tab is left";
    delete b;
    EXPECT_EQ(form->TabSet()->ImageCount(), 0);
    EXPECT_EQ(tool->WindowImageIndex(), -1);
    TWindow *c = tabbed(kView, wsTabbed);
    tool->SetWindowStyle(wsTabbed);
    EXPECT_EQ(form->TabSet()->ImageCount(), 2);
    EXPECT_EQ(c->WindowImageIndex(), 0);
    EXPECT_EQ(tool->WindowImageIndex(), 1);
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

TEST_F(MainForm, AutomationActivationRestoresBringsForwardAndHandsFullScreenOver)
{
    TWindow *a = makeWindow(kView, wsTabbed);
    TWindow *b = makeWindow(kView, wsTabbed);
    form->ActivateWindow(a);
    form->SubWindowOf(b)->showMinimized();
    b->AutoObject()->setIsActive(true);
    EXPECT_FALSE(form->SubWindowOf(b)->isMinimized());
    EXPECT_EQ(form->MdiArea()->activeSubWindow(), form->SubWindowOf(b));
    EXPECT_TRUE(b->IsActive());

    form->SetFullScreenWindow(b);
    a->AutoObject()->setIsActive(true);
    EXPECT_EQ(form->FullScreenWindow(), a) << "full screen goes with the activation";
    EXPECT_EQ(form->MdiArea()->activeSubWindow(), form->SubWindowOf(a));
    form->CancelFullScreenWindow();

    // A tabbed tool window refuses to close while the program shuts down.
    TWindow *tabbedTool = makeWindow(kToolA, wsTabbed);
    AppStateSet(asMainWindowClosing);
    EXPECT_FALSE(tabbedTool->close());
    AppStateClear(asMainWindowClosing);
    EXPECT_TRUE(tabbedTool->close());
}

// A tool window of any style is shown full screen over automation and
// hands full screen to a tabbed document that is activated, and takes it
// back the same way; when full screen ends the window is where it was:
// docked in its panel, or floating at its bounds.
TEST_F(MainForm, ToolWindowsOfAnyStyleGoFullScreenHandItOverAndComeBackWhereTheyWere)
{
    const struct {
        const char *name;
        int style;
        const char *panel;
    } cases[] = {
        {"docked", wsDockable, "LeftDockPanel"},
        {"floating", wsFloating, ""},
        {"dockable, floating", wsDockable, ""},
    };
    form->setGeometry(100, 80, 900, 600);
    TWindow *doc = makeWindow(kView, wsTabbed);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TWindow *tool = makeWindow(kToolA, c.style, c.panel);
        TDockFrame *frame = form->FrameOf(tool);
        ASSERT_TRUE(frame);
        if (frame->isFloating())
            frame->setGeometry(300, 200, 240, 180);
        const TDockPanel panel = form->DockedPanel(tool);
        ASSERT_EQ(panel == dpLeft, QByteArray(c.panel) == "LeftDockPanel");
        const QRect bounds = frame->geometry();
        ComPtr<IVTWindow> automation = TAutoWindow::autoOf(tool);

        tool->SetFullScreen(true);
        EXPECT_EQ(form->FullScreenWindow(), tool);
        EXPECT_TRUE(tool->FullScreen());
        EXPECT_TRUE(form->isFullScreen());
        EXPECT_FALSE(frame->isVisible());
        EXPECT_TRUE(tool->isVisible()) << "shown over the document area, not hidden with its frame";
        EXPECT_EQ(tool->window(), form);
        EXPECT_FALSE(form->MdiArea()->isVisible());

        TAutoWindow::autoOf(doc)->setIsActive(true);
        EXPECT_EQ(form->FullScreenWindow(), doc) << "the activated document takes full screen over";
        EXPECT_TRUE(form->SubWindowOf(doc)->isMaximized());
        EXPECT_TRUE(form->MdiArea()->isVisible());
        EXPECT_FALSE(tool->isVisible()) << "back in its frame, hidden with the other panels";
        EXPECT_EQ(form->FrameOf(tool), frame);
        automation->setIsActive(true);
        EXPECT_EQ(form->FullScreenWindow(), tool) << "and the tool window takes it back";
        EXPECT_TRUE(tool->isVisible());

        tool->SetFullScreen(false);
        EXPECT_EQ(form->FullScreenWindow(), nullptr);
        EXPECT_FALSE(form->isFullScreen());
        EXPECT_EQ(form->FrameOf(tool), frame);
        EXPECT_TRUE(frame->isVisible() && tool->isVisible());
        EXPECT_EQ(form->DockedPanel(tool), panel);
        if (panel == dpPanelCount)
            EXPECT_EQ(frame->geometry(), bounds);
        delete tool;
    }

    // From one tool window to another: each goes back to its own place.
    TWindow *docked = makeWindow(kToolA, wsDockable, "RightDockPanel");
    TWindow *floating = makeWindow(kToolB, wsFloating);
    form->FrameOf(floating)->setGeometry(320, 240, 200, 150);
    const QRect floatingBounds = form->FrameOf(floating)->geometry();
    docked->SetFullScreen(true);
    floating->SetIsActive(true);
    EXPECT_EQ(form->FullScreenWindow(), floating);
    EXPECT_FALSE(docked->isVisible());
    docked->SetIsActive(true);
    EXPECT_EQ(form->FullScreenWindow(), docked);
    form->CancelFullScreenWindow();
    EXPECT_EQ(form->DockedPanel(docked), dpRight);
    EXPECT_TRUE(docked->isVisible() && floating->isVisible());
    EXPECT_EQ(form->FrameOf(floating)->geometry(), floatingBounds);

    // A full-screen window that is destroyed ends full screen with it.
    floating->SetFullScreen(true);
    delete floating;
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_TRUE(form->menuBar()->isVisible());
    EXPECT_TRUE(form->FrameOf(docked)->isVisible());
    doc->SetFullScreen(true);
    delete doc;
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_TRUE(form->TabSet()->isVisible());
    // Closing all windows hides the tool windows: one full screen ends it.
    docked->SetFullScreen(true);
    TWindows::Instance()->CloseAll(0, nullptr);
    EXPECT_EQ(form->FullScreenWindow(), nullptr);
    EXPECT_FALSE(form->isFullScreen());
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

// Thousands of bad sections give one line per reason, with the count and
// the first names, not a line each.
TEST_F(MainForm, ManySkippedLayoutSectionsAreSummedUpInOneLineEach)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Many.dsk");
    QByteArray text = "[Root]\r\nWindowCount=20000\r\n";
    for (int i = 0; i < 20000; ++i) {
        text += "[" + QByteArray::number(i) + "]\r\n";
        text += i % 100 == 0 ? "ObjectKind=" + kView.toLatin1() + "\r\nFileName=gone" + QByteArray::number(i) + ".txt\r\n"
                             : QByteArray("ObjectKind={99999999-0000-4000-8000-000000000009}\r\n");
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const QString before = form->OutputText();
    EXPECT_EQ(form->Layout().ReadLayoutFile(file), 0);
    const QStringList lines = form->OutputText().mid(before.size()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << qPrintable(lines.mid(0, 5).join('\n'));
    EXPECT_TRUE(lines.join('\n').contains("200")) << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.join('\n').contains("19800")) << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.join('\n').contains("gone0.txt")) << qPrintable(lines.join('\n'));
}

TEST_F(MainForm, TabbedWindowsSnapToEdgesAndPanelsRememberTheirSize)
{
    app->Settings().m_bWindowBorderSnap = true;
    app->Settings().m_nWindowBorderSnapDistance = 10;
    TWindow *a = makeWindow(kView, wsTabbed);
    TWindow *b = makeWindow(kView, wsTabbed);
    QMdiSubWindow *sa = form->SubWindowOf(a), *sb = form->SubWindowOf(b);
    for (QMdiSubWindow *s : {sa, sb})
        s->showNormal();
    sb->setGeometry(400, 150, 150, 100);
    sa->setGeometry(40, 40, 200, 150);
    EXPECT_EQ(sa->pos(), QPoint(40, 40));
    sb->move(249, 150);   // 9 from a's right edge
    EXPECT_EQ(sb->pos(), QPoint(240, 150));
    sb->move(300, 150);
    sb->move(250, 150);   // 10 from it
    EXPECT_EQ(sb->pos(), QPoint(250, 150));
    sb->move(4, 150);   // near the client's left edge, under a
    EXPECT_EQ(sb->pos(), QPoint(0, 150));
    app->Settings().m_bWindowBorderSnap = false;
    sb->move(4, 150);
    EXPECT_EQ(sb->pos(), QPoint(4, 150));

    TWindow *tool = makeWindow(kToolA, wsDockable, "LeftDockPanel");
    TDockFrame *frame = form->FrameOf(tool);
    form->resizeDocks({frame}, {260}, Qt::Horizontal);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Layout().PanelSize(dpLeft), frame->width());
    EXPECT_GT(frame->width(), 200);
}

TEST_F(MainForm, DropRectanglesOnlyForDockableWindows)
{
    TWindow *floating = makeWindow(kToolB, wsFloating);
    TWindow *dockable = makeWindow(kToolA, wsDockable);
    form->UndockWindow(dockable);
    const QWidget *client = form->centralWidget();
    const QPoint rightEdge = client->mapToGlobal(QPoint(client->width() - 5, client->height() / 2));
    EXPECT_TRUE(form->DockDropRect(floating, rightEdge).isNull());
    form->Layout().SetPanelSize(dpRight, 0);
    const QRect rect = form->DockDropRect(dockable, rightEdge);
    EXPECT_EQ(rect.width(), form->size().width() / 5);
    EXPECT_EQ(rect.right(), client->mapToGlobal(QPoint(client->width() - 1, 0)).x());
    // Over a docked window: beside it, from the shared rule.
    TWindow *docked = makeWindow(kToolC, wsDockable, "LeftDockPanel");
    TDockFrame *f = form->FrameOf(docked);
    const QPoint top = f->mapToGlobal(QPoint(f->width() / 2, 3));
    const QRect beside = form->DockDropRect(dockable, top);
    EXPECT_EQ(beside.height(), f->height() / 2);
    EXPECT_TRUE(form->DockDropRect(dockable, client->mapToGlobal(QPoint(client->width() / 2, client->height() / 2))).isNull());
}

TEST_F(MainForm, ADockDragShowsTheTranslucentRectangleWhereTheWindowWouldDock)
{
    TWindow *dockable = makeWindow(kToolA, wsDockable);
    form->UndockWindow(dockable);
    TDockFrame *frame = form->FrameOf(dockable);
    const QWidget *client = form->centralWidget();
    const QPoint rightEdge = client->mapToGlobal(QPoint(client->width() - 5, client->height() / 2));
    const QPoint middle = client->mapToGlobal(QPoint(client->width() / 2, client->height() / 2));

    form->TrackDockDrag(frame, rightEdge, true);
    TTransparentForm *image = TTransparentForm::Existing();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->geometry(), form->DockDropRect(dockable, rightEdge));
    form->TrackDockDrag(frame, middle, true);
    EXPECT_FALSE(image->isVisible()) << "no dock place under the mouse";
    form->TrackDockDrag(frame, rightEdge, true);
    EXPECT_TRUE(image->isVisible());
    form->TrackDockDrag(frame, rightEdge, false);
    EXPECT_FALSE(image->isVisible()) << "the drag ended";
    EXPECT_EQ(TTransparentForm::Existing(), image) << "kept for the next drag";
}

namespace {
struct TActivationLog : IInternalEvents {
    QStringList events;
    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        if (kind != evOnWindowActivate && kind != evOnWindowDeactivate)
            return;
        auto *window = dynamic_cast<TAutoWindow *>(subject);
        events << QString(kind == evOnWindowActivate ? "activate " : "deactivate ") +
                      (window && window->Owner() ? window->Owner()->objectName() : QString("?"));
    }
};
} // namespace

// Activating a tabbed window tells scripts which window went and which came.
TEST_F(MainForm, SubWindowActivationFiresDeactivateThenActivate)
{
    TActivationLog log;
    TAppEvents::RegisterInternalEvents(&log);
    TWindow *a = makeWindow(kView, wsTabbed);
    TWindow *b = makeWindow(kView, wsTabbed);
    form->MdiArea()->setActiveSubWindow(form->SubWindowOf(a));
    log.events.clear();
    form->MdiArea()->setActiveSubWindow(form->SubWindowOf(b));
    form->MdiArea()->setActiveSubWindow(form->SubWindowOf(b));
    EXPECT_EQ(log.events, QStringList({"deactivate " + a->objectName(), "activate " + b->objectName()}));
    TAppEvents::UnregisterInternalEvents(&log);
}

TEST_F(MainForm, TheStartPageOpensMaximisedWhileTabbedWindowsAreKeptMaximised)
{
    TOwnAppWindows appWindows;
    TWindowKinds::Register({WindowKind::StartPageWindow, QStringLiteral("TFakeStartPage"),
                            [](TWindow *owner) -> QWidget * { return new QLabel(QStringLiteral("start"), owner); },
                            {}, false});
    auto startPageMaximized = [&] {
        TWindow *page = TAppWindows::Instance()->StartPage();
        QMdiSubWindow *sub = page ? form->SubWindowOf(page) : nullptr;
        return sub && sub->isMaximized();
    };
    // Each command as the idle pass left it.
    auto run = [&](const char *name) {
        form->Commands()->UpdateAll();
        app->ExecuteCommand(QLatin1String(name));
    };
    TWindow *view = makeWindow(kView, wsTabbed);
    form->ActivateWindow(view);
    run("WindowMaximize");
    run("ShowStartPage");
    EXPECT_TRUE(startPageMaximized());
    EXPECT_EQ(form->ActiveWindow(), TAppWindows::Instance()->StartPage()) << "and it is active";
    run("WindowRestore");
    TAppWindows::Instance()->CloseStartPage();
    for (QMdiSubWindow *sub : form->findChild<QMdiArea *>()->subWindowList())
        sub->showNormal();
    run("ShowStartPage");
    EXPECT_FALSE(startPageMaximized());
    TAppWindows::Instance()->CloseStartPage();
    TWindows::Instance()->DestroyAllWindows();
    TWindowKinds::Unregister(WindowKind::StartPageWindow);
}

// The about window follows the same rule through the Help command, also when
// no other document window is open; it is not kept in layouts.
TEST_F(MainForm, TheAboutWindowOpensMaximisedWhileTabbedWindowsAreKeptMaximised)
{
    const TProgramDataFolder data(TApplication::GetProgramDir());
    TOwnAppWindows appWindows;
    THtmlDocument::Register();
    const bool ownDocuments = !TDocuments::Instance();
    if (ownDocuments)
        TDocuments::Initialize();
    const QString source = TApplication::GetProgramDir() + "Data/About/";
    ASSERT_TRUE(QDir().mkpath(source));
    for (const char *name : {"About_Style.css", "About_Icon-Animation.gif", "About_Background.jpg",
                             "About_Logo_Zent.png", "About.html"}) {
        QFile f(source + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Like the HTML window, the content hands its page's icon to its window.
    TWindowKinds::Register({WindowKind::AboutWindow, QStringLiteral("TFakeAbout"),
                            [](TWindow *owner) -> QWidget * {
                                owner->setWindowIcon(DocTypeIcons::KindIcon(QLatin1String(kKindHtml)));
                                return new QLabel(QStringLiteral("about"), owner);
                            },
                            {}, false});
    TAppWindows *windows = TAppWindows::Instance();
    auto aboutMaximized = [&] {
        TWindow *about = windows->AboutWindow();
        QMdiSubWindow *sub = about ? form->SubWindowOf(about) : nullptr;
        return sub && sub->isMaximized();
    };
    auto run = [&](const char *name) {
        form->Commands()->UpdateAll();
        app->ExecuteCommand(QLatin1String(name));
    };
    // The window that set the rule is closed first: the about window opens
    // alone, so only the main window's rule can maximise it.
    for (bool keptMaximized : {true, false}) {
        TWindow *view = makeWindow(kView, wsTabbed);
        form->ActivateWindow(view);
        run(keptMaximized ? "WindowMaximize" : "WindowRestore");
        TWindows::Instance()->DestroyAllWindows();
        // The frames of the deleted windows go too.
        qDeleteAll(form->findChild<QMdiArea *>()->subWindowList());
        ASSERT_TRUE(form->findChild<QMdiArea *>()->subWindowList().isEmpty());
        run("HelpAbout");
        ASSERT_TRUE(windows->AboutWindow()) << keptMaximized;
        EXPECT_EQ(aboutMaximized(), keptMaximized);
        EXPECT_EQ(form->ActiveWindow(), windows->AboutWindow()) << "and it is active";
        EXPECT_FALSE(windows->AboutWindow()->IsSavedInLayout());
        // Its frame and tab take the information picture from the start.
        const QImage info = MainImages::InformationImage().pixmap(16, 16).toImage();
        EXPECT_EQ(form->SubWindowOf(windows->AboutWindow())->windowIcon().pixmap(16, 16).toImage(), info);
        const TMDITabsModel &tabs = form->TabSet()->Model();
        const int tab = tabs.FindData(windows->AboutWindow());
        ASSERT_GE(tab, 0);
        EXPECT_EQ(form->TabSet()->Image(tabs.Tab(tab).imageIndex).pixmap(16, 16).toImage(), info);
        run("WindowRestore");
        windows->CloseAboutWindow();
        TWindows::Instance()->DestroyAllWindows();
    }
    TWindowKinds::Unregister(WindowKind::AboutWindow);
    if (ownDocuments)
        TDocuments::Cleanup();
}

namespace {

TEST_F(MainForm, TileVerticalPutsWindowsSideBySideAndHorizontalOneAboveTheOther)
{
    TWindow *a = makeWindow(kView, wsTabbed);
    TWindow *b = makeWindow(kView, wsTabbed);
    QMdiSubWindow *sa = form->SubWindowOf(a);
    QMdiSubWindow *sb = form->SubWindowOf(b);
    ASSERT_TRUE(sa && sb);
    sa->showMaximized();
    const QRect client = form->MdiArea()->viewport()->rect();
    form->Commands()->Execute("WindowTileVertical");
    EXPECT_FALSE(sa->isMaximized());
    EXPECT_EQ(sa->geometry().top(), sb->geometry().top());
    EXPECT_NE(sa->geometry().left(), sb->geometry().left());
    EXPECT_EQ(sa->height(), client.height());
    EXPECT_EQ(sa->width() + sb->width(), client.width());
    form->Commands()->Execute("WindowTileHorizontal");
    EXPECT_EQ(sa->geometry().left(), sb->geometry().left());
    EXPECT_NE(sa->geometry().top(), sb->geometry().top());
    EXPECT_EQ(sa->width(), client.width());
    EXPECT_EQ(sa->height() + sb->height(), client.height());

    // Automation's Arrange tiles the same two ways: 3 vertically, 2 horizontally.
    ComPtr<IVTWindows> windows(TWindows::Instance()->AutoObject());
    windows->Arrange(Variant(int32_t(3)));
    EXPECT_EQ(sa->geometry().top(), sb->geometry().top());
    EXPECT_EQ(sa->width() + sb->width(), client.width());
    windows->Arrange(Variant(int32_t(2)));
    EXPECT_EQ(sa->geometry().left(), sb->geometry().left());
    EXPECT_EQ(sa->height() + sb->height(), client.height());
}

} // namespace

namespace {

// A document window shows its document's name in its tab and frame, and an
// icon of ours in the frame, never the toolkit's placeholder.
TEST_F(MainForm, DocumentWindowsShowTheirNameAndAnIconOfOurs)
{
    TWindow *w = makeWindow(kView, wsTabbed);
    QMdiSubWindow *sub = form->SubWindowOf(w);
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->windowIcon().isNull());
    TTextDocument doc(nullptr);
    doc._SetFullName(QStringLiteral("/tmp/notes.txt"));
    w->SetDocument(&doc);
    // Outside a project the caption is the name, not the path.
    EXPECT_EQ(w->Caption(), "notes.txt");
    EXPECT_EQ(sub->windowTitle(), "notes.txt");
    const int tab = form->TabSet()->Model().FindData(w);
    ASSERT_GE(tab, 0);
    EXPECT_EQ(form->TabSet()->Model().Tab(tab).text, "notes.txt");
    EXPECT_FALSE(sub->windowIcon().isNull());
    w->SetDocument(nullptr);
}

// The dark style's navy is the main window's panel background, between the
// panels: a docked tool window's own surfaces (its tool bar, the properties
// window's description) stand on the program's face, where dark texts are
// read - also after the program's palette changes.
TEST_F(MainForm, DockedToolWindowsStandOnTheProgramsFaceNotOnThePanelBackground)
{
    app->Settings().m_bDarkStyle = true;
    form->StyleChanged();
    const QColor navy = form->palette().color(QPalette::Window);
    ASSERT_EQ(navy, TzentDockTreeManager::Instance().Color(dpPanelBackground));
    TWindow *tool = makeWindow(kToolA, wsDockable, "LeftDockPanel");
    TDockFrame *frame = form->FrameOf(tool);
    ASSERT_TRUE(frame);
    QCoreApplication::processEvents();
    auto surface = [&] {
        // As the main window shows it: its own background behind the frame.
        const QImage image = form->grab(QRect(frame->mapTo(form, QPoint(0, 0)), frame->size())).toImage();
        return image.pixelColor(image.width() - 4, image.height() - 4);
    };
    EXPECT_EQ(surface(), QApplication::palette().color(QPalette::Window));
    EXPECT_NE(surface(), navy);
    EXPECT_EQ(tool->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));

    const QPalette before = QApplication::palette();
    QPalette other = before;
    other.setColor(QPalette::Window, QColor(45, 45, 48));
    QApplication::setPalette(other);
    TAppEvents::FireOn(evOnStyleChanged);
    EXPECT_EQ(surface(), QColor(45, 45, 48)) << "a new face of the program is taken with the style";
    QApplication::setPalette(before);
    app->Settings().m_bDarkStyle = false;
    form->StyleChanged();
}

// Docked in the light look, a window and its caption band stand inside a
// one-pixel frame of the button shadow, the window moved in by that pixel;
// the dark look draws the band only. Both band positions.
TEST_F(MainForm, ADockedWindowIsFramedInTheLightLookOnly)
{
    const int g = TzentDockTreeManager::Instance().GrabberSize();
    const QRgb shadow = TzentDockTreeManager::ButtonShadow().rgb() & 0xFFFFFF;
    ASSERT_NE(shadow, QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFF);
    for (const char *panel : {"LeftDockPanel", "BottomDockPanel"}) {
        TWindow *tool = makeWindow(kToolA, wsDockable, panel);
        TDockFrame *frame = form->FrameOf(tool);
        ASSERT_TRUE(frame);
        QCoreApplication::processEvents();
        const bool vertical = frame->Caption()->Vertical();
        ASSERT_EQ(vertical, std::string(panel) == "BottomDockPanel");
        auto edges = [&] {
            const QImage image = frame->grab().toImage();
            const int midX = image.width() / 2, midY = image.height() / 2;
            return QList<QRgb> {image.pixel(0, midY) & 0xFFFFFF, image.pixel(image.width() - 1, midY) & 0xFFFFFF,
                                image.pixel(midX, 0) & 0xFFFFFF, image.pixel(midX, image.height() - 1) & 0xFFFFFF};
        };
        EXPECT_EQ(edges(), QList<QRgb>(4, shadow)) << panel;
        EXPECT_EQ(tool->contentsMargins(), vertical ? QMargins(0, 1, 1, 1) : QMargins(1, 0, 1, 1)) << panel;
        const QSize band = frame->Caption()->size();
        EXPECT_EQ(vertical ? band.width() : band.height(), g + 1) << panel;

        app->Settings().m_bDarkStyle = true;
        form->StyleChanged();
        QCoreApplication::processEvents();
        EXPECT_FALSE(edges().contains(shadow)) << panel;
        EXPECT_EQ(tool->contentsMargins(), QMargins()) << panel;
        EXPECT_EQ(vertical ? frame->Caption()->width() : frame->Caption()->height(), g) << panel;
        app->Settings().m_bDarkStyle = false;
        form->StyleChanged();
        delete tool;
    }
}

} // namespace

// A tool window shown for the first time by another part of the program
// (the watch window after a layout, the macro status window of a run) takes
// its kind's panel at the panel's size, not a floating frame of its bare size.
TEST_F(MainForm, AToolWindowShownTheFirstTimeTakesItsKindsPanel)
{
    TOwnAppWindows appWindows;
    for (const auto &[kind, panel] : {std::pair{&WindowKind::WatchWindow, dpBottom},
                                      std::pair{&WindowKind::MacroStatusWindow, dpBottom},
                                      std::pair{&WindowKind::ConnectionsWindow, dpLeft}}) {
        TWindowKinds::Register({*kind, QStringLiteral("TFakeTool"), [](TWindow *owner) -> QWidget * {
                                    auto *l = new QLabel(QStringLiteral("tool"), owner);
                                    l->resize(120, 110);
                                    return l;
                                },
                                QStringLiteral("FakeTool"), false});
        auto *w = new TWindow(form);
        TWindows::Instance()->Add(w);
        w->SetWindowStyle(wsDockable);
        w->SetObjectKind(*kind);
        form->SetWindowStyle(w->WindowStyle(), qintptr(w));
        w->show();
        QCoreApplication::processEvents();
        TDockFrame *frame = form->FrameOf(w);
        ASSERT_NE(frame, nullptr) << qPrintable(*kind);
        EXPECT_FALSE(frame->isFloating()) << qPrintable(*kind);
        EXPECT_EQ(form->DockedPanel(w), panel) << qPrintable(*kind);
        EXPECT_EQ(w->DockedTo(), DockZones::PanelName(panel)) << qPrintable(*kind);
        delete w;
        TWindowKinds::Unregister(*kind);
    }
    // One the user floated keeps floating where it was.
    TWindow *floated = makeWindow(kToolA, wsDockable);
    floated->SetUndockSize(QSize(300, 200));
    EXPECT_EQ(form->DockedPanel(floated), dpPanelCount);
}

// A file of the project is captioned by its place in the project folder:
// its name when it lies in the folder itself, else the path from there;
// the tab takes the caption.
TEST_F(MainForm, ProjectFilesAreCaptionedByTheirPlaceInTheProjectFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sub")));
    const QString beside = dir.filePath(QStringLiteral("notes.txt"));
    const QString deeper = dir.filePath(QStringLiteral("Sub/deeper.txt"));
    for (const QString &f : {beside, deeper})
        QFile(f).open(QIODevice::WriteOnly);
    TTextDocument besideDoc(nullptr), deeperDoc(nullptr);
    besideDoc._SetFullName(beside);
    deeperDoc._SetFullName(deeper);
    EXPECT_FALSE(besideDoc.GetIsLocatedInProjectDirectory()) << "no project is open";

    app->NewProject(QStringLiteral("Bench"), QString());
    TProject *project = app->ActiveProject();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->saveAs(dir.filePath(QStringLiteral("Bench.vtproj"))));
    for (const QString &f : {beside, deeper})
        project->addItem(f, QStringLiteral("{BD403830-4B7E-450f-95F5-29DBCEFC83A0}"));
    EXPECT_TRUE(besideDoc.GetIsLocatedInProjectDirectory());
    EXPECT_FALSE(deeperDoc.GetIsLocatedInProjectDirectory());

    for (const auto &[doc, caption] : {std::pair{&besideDoc, "notes.txt"}, std::pair{&deeperDoc, "Sub/deeper.txt"}}) {
        TWindow *w = makeWindow(kView, wsTabbed);
        w->SetDocument(doc);
        EXPECT_EQ(w->Caption(), QLatin1String(caption));
        const int tab = form->TabSet()->Model().FindData(w);
        ASSERT_GE(tab, 0);
        EXPECT_EQ(form->TabSet()->Model().Tab(tab).text, QLatin1String(caption));
        w->SetDocument(nullptr);
        delete w;
    }
    app->CloseProject(2);
}

namespace {

// Hands every event of a watched object to a function.
class TEventRecorder final : public QObject
{
public:
    TEventRecorder(QObject *watched, std::function<void(QEvent *)> f) : m_f(std::move(f)) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        m_f(e);
        return false;
    }

private:
    std::function<void(QEvent *)> m_f;
};

} // namespace

// A float shown while the main window was hidden (a layout restored at the
// start) is mapped again after the main window, so that the window manager
// takes it for the main window's transient and keeps it above it.
TEST_F(MainForm, AFloatShownBeforeTheMainWindowIsMappedAgainAfterIt)
{
    form->hide();
    TWindow *floating = makeWindow(kToolB, wsFloating);
    TDockFrame *frame = form->FrameOf(floating);
    ASSERT_TRUE(frame);
    frame->show();
    QApplication::processEvents();
    ASSERT_TRUE(frame->isVisible());
    int shownAfter = 0;
    TEventRecorder recorder(frame, [&](QEvent *e) {
        if (e->type() == QEvent::Show)
            ++shownAfter;
    });
    form->show();
    QApplication::processEvents();
    EXPECT_GE(shownAfter, 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isFloating());
}
