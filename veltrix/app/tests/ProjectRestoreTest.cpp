// What a project brings back: a project with a connection, a DBC file, a
// plot, a panel, a macro, the receive/transmit window and a watched signal is
// saved, the program quits and starts again, the project is opened: every
// document window, the receive/transmit window and the watch are back, and
// quitting once more keeps them in the layout file.
#include "veltrix/app/tests/ProgramWithAddIns.h"

#include "packages/dialogs/DlgSaveModified.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/ui/main/MainCommands.h"
#include "common/IniFile.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/editor/TextWindow.h"

#include <QFileInfo>

#include <functional>

namespace {

class ProjectRestore : public TProgramWithAddIns
{
protected:
    // The windows as a user sees them: kind, document file (relative to the
    // project folder) and style; then the watches.
    QStringList desktop() const
    {
        QStringList lines;
        const QDir folder(dir.path());
        for (TWindow *w : TWindows::Instance()->Windows()) {
            if (w->WindowStyle() != wsTabbed && w->ObjectKind().compare(WindowKind::WatchWindow, Qt::CaseInsensitive) != 0)
                continue;
            const QString file = w->Document() ? folder.relativeFilePath(w->Document()->FullName()) : QString();
            lines << QStringLiteral("%1 %2 style %3").arg(w->ObjectKind(), file).arg(w->WindowStyle());
            // A text document's editor shows its text again, not an empty page.
            if (auto *text = w->findChild<TTextWindow *>())
                lines.last() += QStringLiteral(" text ") + text->Memo()->Lines().join(u'|');
        }
        lines.sort();
        if (TWatchWindowManager *watches = TWatchWindowManager::Instance())
            for (int tab = 0; tab < TWatchWindowManager::kTabs; ++tab)
                for (const TWatch &watch : watches->WatchesOfTab(tab))
                    lines << QStringLiteral("watch %1 in tab %2").arg(watch.name).arg(tab);
        return lines;
    }
};

} // namespace

TEST_F(ProjectRestore, SaveQuitStartOpenBringsBackEveryWindowAndWatch)
{
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
    TAutoApplication::SetAddSymbolsToProject([] { return int32_t(7); });
    newProject();
    TProject *project = app->ActiveProject();
    ASSERT_TRUE(project);
    const QString projectFile = project->fullName();
    ASSERT_FALSE(projectFile.isEmpty());
    ASSERT_TRUE(onVirtualNet(QStringLiteral("CAN")));
    ASSERT_TRUE(onVirtualNet(QStringLiteral("Body"), 2));
    TMainForm *form = TMainForm::Instance();
    ASSERT_TRUE(form->ShowReceiveTransmitWindow());

    QString error;
    ASSERT_TRUE(app->OpenDocumentFile(write("car.dbc", kDbc), &error)) << error.toStdString();
    ASSERT_TRUE(newestContent());
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("PlotterShow")));
    TDocument *plot = nullptr;
    ASSERT_TRUE(newestContent(&plot));
    ASSERT_TRUE(plot->SaveDocumentAs(dir.filePath(QStringLiteral("speed.plt"))));
    ASSERT_TRUE(TAddInCommands::Execute(QStringLiteral("AddVerticalMeter")));
    TDocument *panel = nullptr;
    ASSERT_TRUE(newestContent(&panel));
    ASSERT_TRUE(panel->SaveDocumentAs(dir.filePath(QStringLiteral("dash.ipf"))));
    ASSERT_TRUE(app->OpenDocumentFile(write("blink.vbs", "Sub Main\r\nEnd Sub\r\n"), &error)) << error.toStdString();
    ASSERT_TRUE(newestContent());
    form->Commands()->Execute(QStringLiteral("ActivateWatchWindow"));
    ASSERT_TRUE(TWatchWindowManager::Instance());
    TWatchWindowManager::Instance()->AddWatch(QStringLiteral("Rpm"), 0);
    TWatchWindowManager::Instance()->AddWatch(QStringLiteral("S1"), 1);
    ASSERT_TRUE(project->save());
    serve(50);
    const QStringList saved = desktop();
    ASSERT_GE(saved.size(), 8) << saved.join(u'\n').toStdString();

    // The start page, the recent lists and the open dialog open the project
    // by name; the command line and File > Open as a file. Each run quits
    // again, so it also shows that quitting kept the desktop.
    const std::pair<const char *, std::function<bool()>> roads[] = {
        {"by name", [&] { return app->OpenProject(projectFile); }},
        {"as a file", [&] { return app->OpenDocumentFile(projectFile, &error); }},
        {"by name again", [&] { return app->OpenProject(projectFile); }},
    };
    for (const auto &[road, open] : roads) {
        SCOPED_TRACE(road);
        quitAndStart();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(open()) << error.toStdString();
        serve(200);
        ASSERT_TRUE(app->ActiveProject());
        EXPECT_EQ(desktop().join(u'\n').toStdString(), saved.join(u'\n').toStdString());
    }
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
    SetSaveModifiedPresenter({});
}

// The user's own desktop is kept when a project opens and comes back when it
// closes; every layout read leaves the output, watch and connections windows
// in place, those it did not hold hidden; a docked window that was never
// undocked keeps a size it can float at.
TEST_F(ProjectRestore, OpeningAProjectKeepsTheUsersDesktopAndEveryLoadHasTheToolWindows)
{
    SetSaveModifiedPresenter([](const QStringList &) { return int(mrNo); });
    newProject();
    const QString projectFile = app->ActiveProject()->fullName();
    ASSERT_TRUE(app->ActiveProject()->save());
    ASSERT_TRUE(app->CloseProject(2 /* vtSaveChangesNo */));
    serve(50);

    // No project: the user's own desktop, with a note open.
    QString error;
    const QString notes = write("notes.txt", "brake pads\n");
    ASSERT_TRUE(app->OpenDocumentFile(notes, &error)) << error.toStdString();
    ASSERT_TRUE(newestContent());
    const auto notesOpen = [&] {
        for (TWindow *w : TWindows::Instance()->Windows())
            if (w->Document() && QFileInfo(w->Document()->FullName()) == QFileInfo(notes))
                return true;
        return false;
    };
    ASSERT_TRUE(notesOpen());

    ASSERT_TRUE(app->OpenProject(projectFile));
    serve(50);
    EXPECT_FALSE(notesOpen()) << "the project brings its own desktop";
    TAppWindows *windows = TAppWindows::Instance();
    // Each of the three whose kind this program has (the watch window's it has).
    ASSERT_TRUE(TWindowKinds::FindWindowKindClass(WindowKind::WatchWindow));
    EXPECT_EQ(bool(windows->OutputWindow()), bool(TWindowKinds::FindWindowKindClass(WindowKind::OutputWindow)));
    EXPECT_EQ(bool(windows->ConnectionsWindow()), bool(TWindowKinds::FindWindowKindClass(WindowKind::ConnectionsWindow)));
    ASSERT_TRUE(windows->WatchWindow());
    EXPECT_FALSE(windows->WatchWindow()->IsVisible()) << "a watch window the layout did not hold opens hidden";

    // Saved with the project, every docked window has a size to float at.
    TMainForm::Instance()->SaveLayout();
    TMemIniFile dsk(QFileInfo(projectFile).path() + u'/' + QFileInfo(projectFile).completeBaseName() + QStringLiteral(".dsk"));
    const int count = dsk.ReadInteger(QStringLiteral("Root"), QStringLiteral("WindowCount"), 0);
    int docked = 0;
    for (int i = 0; i < count; ++i) {
        const QString section = QString::number(i);
        if (dsk.ReadString(section, QStringLiteral("DockedTo"), QString()).isEmpty())
            continue;
        ++docked;
        SCOPED_TRACE(dsk.ReadString(section, QStringLiteral("ObjectKind"), QString()).toStdString());
        EXPECT_GT(dsk.ReadInteger(section, QStringLiteral("FloatWidth"), 0), 0);
        EXPECT_GT(dsk.ReadInteger(section, QStringLiteral("FloatHeight"), 0), 0);
    }
    EXPECT_GE(docked, 1) << "the watch window is docked";

    ASSERT_TRUE(app->CloseProject(2 /* vtSaveChangesNo */));
    serve(50);
    EXPECT_TRUE(notesOpen()) << "closing the project brings the user's desktop back";
    EXPECT_TRUE(windows->WatchWindow());
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u'\n').toStdString();
    SetSaveModifiedPresenter({});
}
