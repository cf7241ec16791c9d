// The main window's commands act on the window in front: with the keyboard
// focus in a docked tool window the Transmit menu still follows the
// receive/transmit window, as the File menu follows the document in front.
#include "veltrix/app/tests/ProgramWithAddIns.h"

#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/MainCommands.h"

#include <QAction>
#include <QTest>

namespace {

class FrontWindowCommands : public TProgramWithAddIns
{
};

} // namespace

TEST_F(FrontWindowCommands, TheTransmitMenuFollowsTheListInFrontWhileTheFocusIsInADock)
{
    newProject();
    ASSERT_TRUE(onVirtualNet(QStringLiteral("CAN")));
    TMainForm *form = TMainForm::Instance();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    TWindow *lists = form->ShowReceiveTransmitWindow();
    ASSERT_TRUE(lists);
    form->Commands()->Execute(QStringLiteral("ActivateWatchWindow"));
    serve(50);
    TWindow *watch = TWindows::Find(WindowKind::WatchWindow);
    ASSERT_TRUE(watch);
    watch->Content()->setFocus();
    serve(50);
    ASSERT_TRUE(watch->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == watch);
    ASSERT_EQ(TAppWindows::Instance()->ActiveWindow(), watch);
    form->Commands()->UpdateAll();
    for (const char *name : {"NewMessage", "PauseAllMessages", "ResumeAllMessages", "ResetAllCounters"})
        EXPECT_TRUE(form->Commands()->Action(QLatin1String(name))->isEnabled()) << name;
    // What needs the list's focus still waits for it.
    EXPECT_FALSE(form->Commands()->Action(QStringLiteral("Send"))->isEnabled());
}

// A floating receive/transmit window is a front window too: with the focus
// in its transmit list, the main window's menus (which take the activation
// to the main window) still act on its lists.
TEST_F(FrontWindowCommands, TheTransmitMenuFollowsAFloatingListWhenTheMainWindowsMenuIsOpened)
{
    newProject();
    ASSERT_TRUE(onVirtualNet(QStringLiteral("CAN")));
    TMainForm *form = TMainForm::Instance();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    TWindow *lists = form->ShowReceiveTransmitWindow();
    ASSERT_TRUE(lists);
    lists->SetWindowStyle(wsFloating);
    serve(50);
    QWidget *floating = lists->window();
    ASSERT_NE(floating, form);
    floating->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(floating));
    lists->Content()->setFocus();
    serve(50);
    form->Commands()->UpdateAll();
    ASSERT_TRUE(form->Commands()->Action(QStringLiteral("NewMessage"))->isEnabled()) << "with the focus in the float";
    // A click on the main window's menu bar activates the main window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    serve(50);
    form->Commands()->UpdateAll();
    for (const char *name : {"NewMessage", "PauseAllMessages", "ResumeAllMessages", "ResetAllCounters"})
        EXPECT_TRUE(form->Commands()->Action(QLatin1String(name))->isEnabled()) << name;
}
