// What a project brings back: a project with a connection, a DBC file, a
// plot, a panel, a macro, the receive/transmit window and a watched signal is
// saved, the program quits and starts again, the project is opened: every
// document window, the receive/transmit window and the watch are back, and
// quitting once more keeps them in the layout file.
#include "veltrix/app/tests/ProgramWithAddIns.h"

#include "packages/dialogs/DlgSaveModified.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/ui/main/MainCommands.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/symbols/ui/WatchList.h"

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
