// The whole program in one process with its real main window: what a new
// project, a saved project and a closing project do to the start page, the
// about window, the reopen menu and the properties window.
#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgSaveModified.h"
#include "packages/toolwindows/PropertiesWindow.h"
#include "platform/com/ComPtr.h"
#include "projectsystem/Project_Impl.h"
#include "tests/support/ProgramDataFolder.h"
#include "typelibs/Veltrix6/Properties.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppWindows.h"
#include "common/vtcore/WatchTool.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/Windows.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ui/ConnectionsWindow.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainFormRules.h"
#include "veltrix/ui/views/StartPage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "veltrix/app/tests/ProgramParts.h"

using namespace programtest;

namespace {

// Every question is answered "no": nothing is saved unasked, nothing waits.
class ProgramProjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installProgram();
        SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
            return HasButton(r.Buttons, mbNo) ? int(mrNo) : int(mrOk);
        });
        SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
    }
    void TearDown() override
    {
        SetSaveModifiedPresenter({});
        SetMessageBoxPresenter({});
    }
    // The program as a user starts it, shown, without a project.
    TMainForm *start(TApplication &app)
    {
        EXPECT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        if (!form)
            return nullptr;
        app.Loaded(true);
        form->resize(1200, 800);
        form->show();
        settle();
        return form;
    }
    static void stop(TApplication &app)
    {
        app.CloseProject(2);
        settle();
        app.CleanUp();
    }
};

TWindow *startPage() { return TWindows::Find(WindowKind::StartPageWindow); }

// The files of a reopen menu and of the start page's lists.
QStringList reopenMenuFiles(const TMainForm *form, const char *menuName = "MenuProjectReopen")
{
    QStringList files;
    if (auto *menu = form->findChild<QMenu *>(QLatin1String(menuName)))
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                files << MainFormRules::RecentFileFromCaption(a->text());
    return files;
}

TStartPageWindow *startPageContent()
{
    TWindow *page = startPage();
    return page ? qobject_cast<TStartPageWindow *>(page->Content()) : nullptr;
}

QStringList startPageFiles(bool projects = true)
{
    QStringList files;
    if (TStartPageWindow *page = startPageContent()) {
        const QListWidget *list = projects ? page->ProjectsList() : page->FilesList();
        for (int i = 0; i < list->count(); ++i)
            if (const QString file = list->item(i)->data(Qt::UserRole).toString(); !file.isEmpty())
                files << file;
    }
    return files;
}
QStringList startPageProjects() { return startPageFiles(true); }

// What the properties window holds when the project's close event is fired,
// while the project's objects are still there.
struct TPropertiesAtClose : IInternalEvents {
    QPointer<TPropertiesWindow> window;
    bool closed = false;
    IVTProperties *shown = nullptr;
    int entries = -1;
    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        if (kind != evOnProjectClose || !window)
            return;
        closed = true;
        shown = window->ShownSet();
        entries = window->Chooser()->count();
    }
};

} // namespace

// A new project takes the start page away while "CloseStartPageOnNewProject"
// is on (the default) and leaves it with the setting off; the about window
// goes either way.
TEST_F(ProgramProjects, ANewProjectClosesTheStartPageByTheSettingAndAlwaysTheAboutWindow)
{
    // The about page is built from the program's "Data/About/" files.
    const TProgramDataFolder data(TApplication::GetProgramDir());
    const QString about = TApplication::GetProgramDir() + QStringLiteral("Data/About/");
    ASSERT_TRUE(QDir().mkpath(about));
    for (const char *name : {"About_Style.css", "About_Icon-Animation.gif", "About_Background.jpg",
                             "About_Logo_Zent.png", "About.html"}) {
        QFile f(about + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name;
    }
    for (const bool closeStartPage : {true, false}) {
        TApplication app;
        TMainForm *form = start(app);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(app.Settings().m_bCloseStartPageOnNewProject) << "on by default";
        app.Settings().m_bCloseStartPageOnNewProject = closeStartPage;
        form->Commands()->Execute("ShowStartPage");
        form->Commands()->Execute("HelpAbout");
        settle();
        ASSERT_NE(startPage(), nullptr) << closeStartPage;
        ASSERT_NE(TWindows::Find(WindowKind::AboutWindow), nullptr) << closeStartPage;

        form->Commands()->Execute("ProjectNew");
        settle();
        ASSERT_NE(app.ActiveProject(), nullptr) << closeStartPage;
        EXPECT_EQ(startPage() == nullptr, closeStartPage) << "setting " << closeStartPage;
        EXPECT_EQ(TWindows::Find(WindowKind::AboutWindow), nullptr) << "setting " << closeStartPage;
        stop(app);
    }
}

// A project saved stands in the reopen menu and on the start page at once,
// and still after it was closed; removed from the page's list, it leaves the
// menu too (the page reads its lists from the menus). The page's file list
// clears the recent list of each file's type.
TEST_F(ProgramProjects, ASavedProjectIsOfferedByTheReopenMenuAndTheStartPageUntilRemovedThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QDir(dir.path()).absoluteFilePath(QStringLiteral("Bench.vtproj"));
    TApplication app;
    TMainForm *form = start(app);
    ASSERT_NE(form, nullptr);
    app.Settings().m_bCloseStartPageOnNewProject = false;
    form->Commands()->Execute("ShowStartPage");
    form->Commands()->Execute("ProjectNew");
    settle();
    ASSERT_NE(app.ActiveProject(), nullptr);
    ASSERT_NE(startPageContent(), nullptr);
    EXPECT_FALSE(reopenMenuFiles(form).contains(file));

    ASSERT_TRUE(app.ActiveProject()->saveAs(file));
    settle();
    EXPECT_TRUE(reopenMenuFiles(form).contains(file)) << qPrintable(reopenMenuFiles(form).join(", "));
    EXPECT_TRUE(startPageProjects().contains(file)) << qPrintable(startPageProjects().join(", "));

    app.CloseProject(2);
    form->Commands()->Execute("ShowStartPage");
    settle();
    ASSERT_EQ(app.ActiveProject(), nullptr);
    EXPECT_TRUE(reopenMenuFiles(form).contains(file)) << "after closing";
    ASSERT_TRUE(startPageProjects().contains(file)) << qPrintable(startPageProjects().join(", "));

    TStartPageWindow *page = startPageContent();
    page->RemoveFromList(page->ProjectsList(), int(startPageProjects().indexOf(file)));
    settle();
    EXPECT_FALSE(reopenMenuFiles(form).contains(file));
    EXPECT_FALSE(startPageProjects().contains(file)) << qPrintable(startPageProjects().join(", "));

    // The files' list the same way, by the type of each file.
    const QString text = QDir(dir.path()).absoluteFilePath(QStringLiteral("Notes.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes\n");
    }
    QString error;
    ASSERT_TRUE(app.OpenDocumentFile(text, &error)) << qPrintable(error);
    form->UpdateRecentProjects();
    form->RedrawStartPage();
    ASSERT_TRUE(reopenMenuFiles(form, "MenuFileReopen").contains(text));
    ASSERT_TRUE(startPageFiles(false).contains(text)) << qPrintable(startPageFiles(false).join(", "));
    page->ClearFileList();
    EXPECT_FALSE(reopenMenuFiles(form, "MenuFileReopen").contains(text));
    EXPECT_FALSE(startPageFiles(false).contains(text)) << qPrintable(startPageFiles(false).join(", "));
    stop(app);
}

// The properties window lets go of every set when the project closes, before
// the project's objects go: what it showed was one of them, or refers to them.
TEST_F(ProgramProjects, AClosingProjectEmptiesThePropertiesWindow)
{
    TApplication app;
    TMainForm *form = start(app);
    ASSERT_NE(form, nullptr);
    form->Commands()->Execute("ProjectNew");
    form->Commands()->Execute("ShowProperties");
    settle();
    TPropertiesAtClose atClose;
    atClose.window = form->findChild<TPropertiesWindow *>();
    ASSERT_NE(atClose.window, nullptr);
    // A set that no part of the closing takes back by itself: the main window's.
    ComPtr<IVTWindow> main(static_cast<IVTWindow *>(form->GetAutoObject()));
    ComPtr<IVTPropertiesProvider> provider = main.as<IVTPropertiesProvider>();
    ASSERT_TRUE(provider);
    ComPtr<IVTProperties> set = provider->Properties();
    ASSERT_TRUE(set);
    atClose.window->Clear();
    atClose.window->ShowProperties(atClose.window->AddProperties(set.get()));
    ASSERT_EQ(atClose.window->ShownSet(), set.get());

    TAppEvents::RegisterInternalEvents(&atClose);
    app.CloseProject(2);
    TAppEvents::UnregisterInternalEvents(&atClose);
    settle();
    ASSERT_TRUE(atClose.closed);
    EXPECT_EQ(atClose.shown, nullptr);
    EXPECT_EQ(atClose.entries, 0);
    stop(app);
}

// The connections window's Properties opens the properties window with the
// chosen connection, also when that window did not exist yet: it was shown
// empty until another row and then this one were clicked.
TEST_F(ProgramProjects, ConnectionPropertiesOpenThePropertiesWindowWithTheConnection)
{
    TApplication app;
    TMainForm *form = start(app);
    ASSERT_NE(form, nullptr);
    form->Commands()->Execute("ProjectNew");
    form->Commands()->Execute("ActivateConnectionsWindow");
    settle();
    ASSERT_NE(TConnections::Instance()->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("Probe")),
              nullptr);
    settle();
    auto *connections = form->findChild<TConnectionsWindow *>();
    ASSERT_NE(connections, nullptr);
    connections->SelectRow(0);
    ASSERT_EQ(form->findChild<TPropertiesWindow *>(), nullptr);
    connections->m_showProperties();
    settle();
    auto *properties = form->findChild<TPropertiesWindow *>();
    ASSERT_NE(properties, nullptr);
    ASSERT_NE(properties->ShownSet(), nullptr);
    EXPECT_EQ(properties->ShownSet()->ObjectName(), QStringLiteral("Probe"));
    stop(app);
}

// Adding a signal to the watch window (the receive list's menu, the project
// manager's signals) shows the window, docked and wide enough to read a
// signal's name and value; it stayed hidden until View > Watch.
TEST_F(ProgramProjects, AddingToTheWatchWindowShowsIt)
{
    TApplication app;
    TMainForm *form = start(app);
    ASSERT_NE(form, nullptr);
    form->Commands()->Execute("ProjectNew");
    settle();
    ComPtr<IWatchTool> watch = TAppWindows::Instance()->WatchTool();
    ASSERT_TRUE(watch);
    TWindow *window = TWindows::Find(WindowKind::WatchWindow);
    ASSERT_TRUE(window);
    // Hidden, as a layout that holds it closed brings it.
    form->ShowToolWindow(window, false);
    settle();
    ASSERT_FALSE(window->isVisible());
    watch->setIsVisible(true);
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(form->DockedPanel(window), dpPanelCount);
    const QWidget *content = window->Content();
    ASSERT_TRUE(content && content->isVisible());
    const int need = content->sizeHint().expandedTo(content->minimumSizeHint()).width();
    EXPECT_GE(content->width(), need);
    stop(app);
}

// A tool window docked beside others in a panel gets a width its content
// reads at, taken from the neighbours that have room to spare: the macro
// status window opened beside the output and watch windows got a sliver.
TEST_F(ProgramProjects, AWindowDockedBesideOthersGetsAWidthItsContentReadsAt)
{
    TApplication app;
    TMainForm *form = start(app);
    ASSERT_NE(form, nullptr);
    form->Commands()->Execute("ProjectNew");
    form->Commands()->Execute("ActivateWatchWindow");
    settle();
    form->Commands()->Execute("ActivateMacroStatusWindow");
    settle();
    TWindow *watch = TWindows::Find(WindowKind::WatchWindow);
    TWindow *status = TWindows::Find(WindowKind::MacroStatusWindow);
    ASSERT_TRUE(watch);
    ASSERT_TRUE(status);
    ASSERT_EQ(form->DockedPanel(status), dpBottom);
    ASSERT_EQ(form->DockedPanel(watch), dpBottom);
    for (TWindow *w : {watch, status}) {
        const QWidget *content = w->Content();
        ASSERT_TRUE(content && content->isVisible()) << qPrintable(w->ObjectKind());
        const int need = content->sizeHint().expandedTo(content->minimumSizeHint()).width();
        EXPECT_GE(content->width(), need) << qPrintable(w->ObjectKind());
    }
    stop(app);
}
