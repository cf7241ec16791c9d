// The whole program in one process, as main() puts it together, with the
// user interface in German: projects are created and opened again and again
// while the tool windows (watch, project manager, output, connections) are
// open. Every part re-reads its texts when a language is applied; none may
// touch a window that is gone (the sanitizer build runs this too).
#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgSaveModified.h"
#include "veltrix/toolwindows/app/ToolWindowsRegistration.h"
#include "platform/registry/Registry.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProgramOptionsPages.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "packages/toolwindows/ProjectManager.h"
#include "packages/toolwindows/PropertiesWindow.h"
#include "projectsystem/ProjectItems.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/connections/ui/EditMessageDialog.h"
#include "veltrix/connections/export/MsgListExport.h"
#include "veltrix/macros/MacroRegistration.h"
#include "veltrix/stdmacros/app/StandardMacrosStartup.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"
#include "veltrix/trace/app/TraceManagerRegistration.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/main/MainFormRegistration.h"
#include "veltrix/ui/main/MDITabSet.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/ui/views/ViewsRegistration.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "veltrix/app/tests/ProgramParts.h"
#include "tests/support/TextFit.h"

using namespace programtest;

namespace {

// The program in German, with every question answered "no": nothing is saved
// unasked, nothing waits.
void prepareGermanProgram()
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kGeneral, true));
        reg.WriteString("Language", "deu");
    }
    installProgram();
    SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
        return HasButton(r.Buttons, mbNo) ? int(mrNo) : int(mrOk);
    });
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
}

} // namespace

TEST(ProgramInGerman, CreatingAndOpeningProjectsKeepsEveryWindowWhole)
{
    ASSERT_NO_FATAL_FAILURE(prepareGermanProgram());
    QTemporaryDir dir;
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        app.Loaded(true);
        form->LoadLayout();
        form->show();
        settle();
        for (const char *tool : {"ActivateWatchWindow", "ActivateProjectManager", "ActivateOutputWindow",
                                 "ActivateConnectionsWindow", "ActivateMacroStatusWindow"})
            form->Commands()->Execute(QLatin1String(tool));
        settle();

        for (int round = 0; round < 3; ++round) {
            form->Commands()->Execute("ProjectNew");
            settle();
            ASSERT_NE(app.ActiveProject(), nullptr) << round;
            // A new project brings the receive/transmit window, at a size
            // to work in and with its caption, as every tab has one.
            TWindow *rcvXmt = TWindows::Find(WindowKind::RcvXmtForm);
            ASSERT_NE(rcvXmt, nullptr) << round;
            QMdiSubWindow *sub = form->SubWindowOf(rcvXmt);
            ASSERT_NE(sub, nullptr) << round;
            EXPECT_GE(sub->width(), 160) << round;
            EXPECT_GE(sub->height(), 100) << round;
            for (int i = 0; i < form->TabSet()->Model().Count(); ++i)
                EXPECT_FALSE(form->TabSet()->Model().Tab(i).text.isEmpty()) << round << " tab " << i;
            // A filter can be added while the project has none yet.
            auto *lists = qobject_cast<TRcvXmtWindow *>(rcvXmt->Content());
            ASSERT_NE(lists, nullptr) << round;
            EXPECT_TRUE(lists->addFilterAction()->isEnabled()) << round;
            const QString file = dir.filePath(QStringLiteral("Fahrzeug%1.vtproj").arg(round));
            ASSERT_TRUE(app.ActiveProject()->saveAs(file)) << round;
            ASSERT_TRUE(app.OpenProject(file)) << round;
            settle();
            ASSERT_NE(app.ActiveProject(), nullptr) << round;
            EXPECT_EQ(app.ActiveProject()->fullName(), file);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Fahrzeug%1 - Veltrix").arg(round));
        }
        // The texts are the German ones.
        bool german = false;
        for (QAction *a : form->menuBar()->actions())
            german = german || a->text() == ZentGetResourceString(Main_MenuFile);
        EXPECT_TRUE(german);
        EXPECT_NE(ZentGetResourceString(Main_MenuFile), QString::fromUtf8(Main_MenuFile.Text));
        app.CloseProject(2);
        settle();
        app.CleanUp();
    }
    SetSaveModifiedPresenter({});
    SetMessageBoxPresenter({});
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kGeneral, true));
    reg.DeleteValue("Language");
}

// Started in German, twice, as a user starts it: one start page each time
// (the second start finds the first one's page in its layout), the edit
// message dialog speaks German, and the style shown is the style drawn.
TEST(ProgramInGerman, OneStartPageAGermanEditMessageDialogAndTheStyleDrawnIsShown)
{
    ASSERT_NO_FATAL_FAILURE(prepareGermanProgram());
    auto startPages = [] {
        int pages = 0;
        for (TWindow *w : TWindows::Instance()->Windows())
            pages += w->ObjectKind().compare(WindowKind::StartPageWindow, Qt::CaseInsensitive) == 0;
        return pages;
    };
    QString layoutFile;
    for (int start = 0; start < 2; ++start) {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        form->resize(1280, 800);
        app.Loaded(false);
        form->show();
        settle();
        EXPECT_EQ(startPages(), 1) << "start " << start;

        TEditMessageDialog dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Nachricht bearbeiten"));
        QStringList texts;
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
            texts << b->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Abbrechen"))) << qPrintable(texts.join(", "));
        for (const char *english : {"Cancel", "Bit Rate Switch", "Error State Indicator"})
            EXPECT_FALSE(texts.contains(QLatin1String(english))) << english << ": " << qPrintable(texts.join(", "));

        // Without a choice of style the program is drawn in the light one
        // and says so.
        EXPECT_FALSE(app.Settings().m_bDarkStyle);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), QApplication::style()->standardPalette().color(QPalette::Window));
        // As the program's end does: the layout keeps the start page.
        ASSERT_TRUE(form->SaveLayout());
        layoutFile = form->LayoutFileName();
        app.CleanUp();
    }
    QFile::remove(layoutFile);
    SetSaveModifiedPresenter({});
    SetMessageBoxPresenter({});
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kGeneral, true));
    reg.DeleteValue("Language");
}

// As a user met it: a new project from the start page docks the project
// manager beside the connections, and the start page opened again then had
// a window below what its content needs, its link rows over each other.
TEST(ProgramInGerman, TheStartPageOpenedAgainAfterANewProjectShowsEveryTextWhole)
{
    ASSERT_NO_FATAL_FAILURE(prepareGermanProgram());
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        // The size a user's main window had: the client left beside the
        // docked windows is less than the page needs.
        form->resize(1024, 740);
        app.Loaded(false);
        form->show();
        settle();
        TWindow *first = TWindows::Find(WindowKind::StartPageWindow);
        ASSERT_NE(first, nullptr);
        auto *newProject = first->Content()->findChild<QListWidget *>(QStringLiteral("NewProjectListView"));
        ASSERT_NE(newProject, nullptr);
        emit newProject->itemClicked(newProject->item(0));
        settle();
        ASSERT_NE(app.ActiveProject(), nullptr);
        ASSERT_EQ(TWindows::Find(WindowKind::StartPageWindow), nullptr) << "a new project closes it";
        form->Commands()->Execute("ShowStartPage");
        settle();
        TWindow *page = TWindows::Find(WindowKind::StartPageWindow);
        ASSERT_NE(page, nullptr);
        QMdiSubWindow *sub = form->SubWindowOf(page);
        ASSERT_NE(sub, nullptr);
        ASSERT_FALSE(sub->isMaximized());
        QWidget *content = page->Content();
        ASSERT_NE(content, nullptr);
        EXPECT_GE(content->width(), content->minimumSizeHint().width());
        EXPECT_GE(content->height(), content->minimumSizeHint().height());
        const QStringList faults = TextFit::Overlapping(*content);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QStringLiteral("\n")));
        // Every type offered for a new file is in sight, none behind a scroll bar.
        auto *types = content->findChild<QListWidget *>(QStringLiteral("NewFileListView"));
        ASSERT_NE(types, nullptr);
        ASSERT_GT(types->count(), 3);
        const QRect last = types->visualItemRect(types->item(types->count() - 1));
        EXPECT_TRUE(types->viewport()->rect().contains(last)) << last.bottom() << " " << types->viewport()->height();
        app.CloseProject(2);
        settle();
        app.CleanUp();
    }
    SetSaveModifiedPresenter({});
    SetMessageBoxPresenter({});
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kGeneral, true));
    reg.DeleteValue("Language");
}

// File > New Project is a command: the project manager that a new project
// shows is shown by a command too, run from inside the first one.
TEST(ProgramStart, NewProjectFromTheFileMenuShowsTheProjectManager)
{
    installProgram();
    SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
        return HasButton(r.Buttons, mbNo) ? int(mrNo) : int(mrOk);
    });
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        app.Loaded(false);
        form->show();
        settle();
        TWindow *before = TWindows::Find(WindowKind::ProjectManager);
        ASSERT_TRUE(!before || !before->IsVisible()) << "the start leaves it closed";
        QAction *item = form->Commands()->Action(QStringLiteral("ProjectNew"));
        ASSERT_NE(item, nullptr);
        form->Commands()->UpdateAll();
        item->trigger();
        settle();
        ASSERT_NE(app.ActiveProject(), nullptr);
        TWindow *manager = TWindows::Find(WindowKind::ProjectManager);
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->IsVisible());
        app.CloseProject(2);
        settle();
        app.CleanUp();
    }
    SetSaveModifiedPresenter({});
    SetMessageBoxPresenter({});
}

TEST(ProgramStart, TheStartPageFillsTheClientAreaAndOffersTheNewFileTypes)
{
    installProgram();
    SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
        return HasButton(r.Buttons, mbNo) ? int(mrNo) : int(mrOk);
    });
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
    TApplication app;
    ASSERT_TRUE(app.Initialize());
    TMainForm *form = TMainForm::Instance();
    ASSERT_NE(form, nullptr);
    // As at start-up: the page opens before the main window is first shown.
    form->Commands()->Execute("ShowStartPage");
    form->resize(1200, 800);
    form->show();
    settle();
    TWindow *page = TWindows::Find(WindowKind::StartPageWindow);
    ASSERT_NE(page, nullptr);
    QMdiSubWindow *sub = form->SubWindowOf(page);
    ASSERT_NE(sub, nullptr);
    const QSize area = sub->mdiArea()->viewport()->size();
    EXPECT_GE(sub->width(), area.width() * 3 / 4 - 1);
    EXPECT_GE(sub->height(), area.height() * 3 / 4 - 1);

    auto *types = page->findChild<QListWidget *>(QStringLiteral("NewFileListView"));
    ASSERT_NE(types, nullptr);
    QStringList offered;
    for (int i = 0; i < types->count(); ++i)
        offered << types->item(i)->text();
    EXPECT_GE(offered.size(), 3) << qPrintable(offered.join(", "));
    // A click makes a new document of that type, with its window.
    const int before = TDocuments::Instance()->Documents().size();
    ASSERT_GT(types->count(), 0);
    emit types->itemClicked(types->item(0));
    settle();
    EXPECT_EQ(TDocuments::Instance()->Documents().size(), before + 1) << qPrintable(offered.value(0));
    app.CloseProject(2);
    settle();
    app.CleanUp();
    SetSaveModifiedPresenter({});
    SetMessageBoxPresenter({});
}

// A node selected in the project manager shows its object's properties:
// connections and message filters of the project are names there, and their
// sets are those of the program's objects of that name.
TEST(ProgramProperties, SelectingProjectItemsShowsTheirProgramObjectsProperties)
{
    installProgram();
    SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
        return HasButton(r.Buttons, mbNo) ? int(mrNo) : int(mrOk);
    });
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        app.Loaded(true);
        form->show();
        form->Commands()->Execute("ProjectNew");
        form->Commands()->Execute("ActivateProjectManager");
        form->Commands()->Execute("ShowProperties");
        settle();
        TConnection *connection = TConnections::Instance()->AddConnection(QStringLiteral("Virtual1@mivo_virtual"),
                                                                           QStringLiteral("Probe"));
        ASSERT_NE(connection, nullptr);
        settle();
        auto *manager = form->findChild<TProjectManager *>();
        auto *properties = form->findChild<TPropertiesWindow *>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(properties, nullptr);
        TProject *project = app.ActiveProject();
        ASSERT_NE(project, nullptr);

        struct TCase
        {
            TProjectItem *item;
            const char *objectName;
        };
        TProjectItem *item = project->connections().projectItems()->find(QStringLiteral("Probe"));
        ASSERT_NE(item, nullptr);
        for (const TCase &c : {TCase{item, "Probe"}, TCase{&project->connections(), nullptr}}) {
            properties->Clear();
            // Another node first, so that the selection changes.
            manager->ShowProjectItem(&project->messageFilters());
            settle();
            ASSERT_TRUE(manager->ShowProjectItem(c.item)) << c.item->name().toStdString();
            settle();
            IVTProperties *shown = properties->ShownSet();
            ASSERT_NE(shown, nullptr) << c.item->name().toStdString();
            EXPECT_FALSE(properties->Rows().empty()) << c.item->name().toStdString();
            if (c.objectName)
                EXPECT_EQ(shown->ObjectName(), QLatin1String(c.objectName));
        }
        // The connection's set leaves the window with the connection.
        manager->ShowProjectItem(item);
        settle();
        ASSERT_NE(properties->ShownSet(), nullptr);
        TConnections::Instance()->RemoveConnection(connection);
        settle();
        IVTProperties *left = properties->ShownSet();
        EXPECT_TRUE(!left || left->ObjectName() != QLatin1String("Probe"));
        app.CloseProject(2);
        settle();
        app.CleanUp();
    }
    SetSaveModifiedPresenter({});
    SetMessageBoxPresenter({});
}

// The tool windows of the whole program come back from the saved layout of
// the last run where they were: each in its panel (or floating), visible or
// not, and at its size; none turns into a small floating window.
TEST(ProgramLayout, ToolWindowsComeBackInTheirPanelsAtTheirSizes)
{
    installProgram();
    SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
        return HasButton(r.Buttons, mbNo) ? int(mrNo) : int(mrOk);
    });
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
    struct TShape {
        QString kind;
        int panel;
        bool visible;
        QSize size;
        bool operator==(const TShape &) const = default;
    };
    auto shapes = [](const TMainForm *form) {
        QList<TShape> list;
        for (TWindow *w : TWindows::Instance()->Windows())
            if (w->WindowStyle() != wsTabbed)
                list << TShape{w->ObjectKind(), int(form->DockedPanel(w)), w->IsVisible(), w->size()};
        std::sort(list.begin(), list.end(), [](const TShape &a, const TShape &b) { return a.kind < b.kind; });
        return list;
    };
    auto describe = [](const QList<TShape> &list) {
        QStringList lines;
        for (const TShape &s : list)
            lines << QStringLiteral("%1 panel %2 %3 %4x%5")
                         .arg(s.kind)
                         .arg(s.panel)
                         .arg(s.visible ? "shown" : "hidden")
                         .arg(s.size.width())
                         .arg(s.size.height());
        return lines.join('\n');
    };
    QList<TShape> saved;
    QString layoutFile;
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        app.Loaded(true);
        form->resize(1200, 800);
        form->show();
        settle();
        for (const char *tool : {"ActivateWatchWindow", "ActivateProjectManager", "ActivateOutputWindow",
                                 "ActivateConnectionsWindow", "ActivateMacroStatusWindow", "ShowProperties"})
            form->Commands()->Execute(QLatin1String(tool));
        settle();
        saved = shapes(form);
        ASSERT_GE(saved.size(), 4) << qPrintable(describe(saved));
        int docked = 0;
        for (const TShape &s : saved)
            docked += s.panel != int(dpPanelCount);
        EXPECT_GE(docked, 4) << qPrintable(describe(saved));
        ASSERT_TRUE(form->SaveLayout());
        layoutFile = form->LayoutFileName();
        app.CleanUp();
    }
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TMainForm *form = TMainForm::Instance();
        ASSERT_NE(form, nullptr);
        app.Loaded(true);
        form->resize(1200, 800);
        form->LoadLayout();
        form->show();
        settle();
        const QList<TShape> restored = shapes(form);
        EXPECT_EQ(restored, saved) << "saved:\n" << qPrintable(describe(saved)) << "\nrestored:\n"
                                   << qPrintable(describe(restored));
        app.CleanUp();
    }
    QFile::remove(layoutFile);
    SetSaveModifiedPresenter({});
    SetMessageBoxPresenter({});
}
