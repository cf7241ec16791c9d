// Where the program's tool windows open, with their real contents in the
// real main window: a window made floating opens off the main window's menu
// bar and tool bars, at a size its content reads at, and comes back there
// after a restart.
#include "veltrix/app/tests/ProgramWithAddIns.h"

#include "packages/dialogs/DlgSaveModified.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/main/DockFrame.h"
#include "veltrix/ui/main/MainCommands.h"

#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace {

class ToolWindowPlaces : public TProgramWithAddIns
{
protected:
    // The main window's title, menu bar and top tool bars on the screen.
    static QRect bars(TMainForm *form)
    {
        const QWidget *menu = form->menuWidget();
        int bottom = menu->mapToGlobal(QPoint(0, menu->height() - 1)).y();
        for (QToolBar *bar : form->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
            if (bar->isVisible() && form->toolBarArea(bar) == Qt::TopToolBarArea)
                bottom = std::max(bottom, bar->mapToGlobal(QPoint(0, bar->height() - 1)).y());
        const QRect outer = form->frameGeometry();
        return QRect(outer.topLeft(), QPoint(outer.right(), bottom));
    }
    // Floating, off the bars, and as large as its content asks (as far as
    // the screen holds it).
    static void expectFloatsWell(TMainForm *form, TWindow *window, const char *what)
    {
        ASSERT_TRUE(window) << what;
        TDockFrame *frame = form->FrameOf(window);
        ASSERT_TRUE(frame && frame->isFloating()) << what;
        const QRect at = frame->geometry();
        EXPECT_FALSE(at.intersects(bars(form))) << what << " at " << at.x() << "," << at.y();
        const QWidget *content = window->Content();
        const QSize need = content->sizeHint().expandedTo(content->minimumSizeHint());
        const QSize room = form->screen()->availableGeometry().size() - (frame->size() - content->size());
        EXPECT_GE(content->width(), std::min(need.width(), room.width())) << what;
        EXPECT_GE(content->height(), std::min(need.height(), room.height())) << what;
    }
    void floatActive(TMainForm *form)
    {
        form->Commands()->Execute(QStringLiteral("WindowFloating"));
        serve(100);
    }
};

} // namespace

TEST_F(ToolWindowPlaces, FloatsOpenOffTheMenuAndToolBarsReadableAndComeBackThereAfterARestart)
{
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
    newProject();
    TProject *project = app->ActiveProject();
    ASSERT_TRUE(project);
    const QString projectFile = project->fullName();
    TMainForm *form = TMainForm::Instance();
    form->setGeometry(40, 30, 740, 540);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    // The tabbed receive/transmit window and the docked watch window.
    TWindow *lists = form->ShowReceiveTransmitWindow();
    ASSERT_TRUE(lists);
    lists->Content()->setFocus();
    serve(50);
    floatActive(form);
    expectFloatsWell(form, lists, "receive/transmit");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->Commands()->Execute(QStringLiteral("ActivateWatchWindow"));
    TWindow *watch = TWindows::Find(WindowKind::WatchWindow);
    ASSERT_TRUE(watch && form->DockedPanel(watch) != dpPanelCount);
    watch->Content()->setFocus();
    serve(50);
    floatActive(form);
    expectFloatsWell(form, watch, "watch");
    if (HasFatalFailure())
        return;
    const QPoint listsAt = form->FrameOf(lists)->pos();
    const QPoint watchAt = form->FrameOf(watch)->pos();

    ASSERT_TRUE(project->save());
    serve(50);
    quitAndStart();
    if (HasFatalFailure())
        return;
    form = TMainForm::Instance();
    form->setGeometry(40, 30, 740, 540);
    serve(50);
    ASSERT_TRUE(app->OpenProject(projectFile));
    serve(200);
    lists = TWindows::Find(WindowKind::RcvXmtForm);
    watch = TWindows::Find(WindowKind::WatchWindow);
    expectFloatsWell(form, lists, "receive/transmit after the restart");
    expectFloatsWell(form, watch, "watch after the restart");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(form->FrameOf(lists)->pos(), listsAt);
    EXPECT_EQ(form->FrameOf(watch)->pos(), watchAt);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
    SetSaveModifiedPresenter({});
}
