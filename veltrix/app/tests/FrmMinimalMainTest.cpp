// The stand-in main window with the application: its commands, the update
// check it shows, and the language switch.
#include "platform/registry/Registry.h"
#include "platform/threads/MainThread.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/FrmMinimalMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

namespace {

// Stands in for the installed updater. Run is called off the test's thread, since a check can wait
// in it while the test goes on, so hold and runs are atomic. The plain members carry no such
// protection and are set before the application starts.
struct TFakeRunner : IUpdaterRunner {
    std::atomic<bool> hold{false};
    std::atomic<int> runs{0};
    bool starts = false;
    quint32 exitCode = 0;
    QStringList started;
    // Waits for as long as hold is set, which keeps a check in progress until the test releases
    // it. With starts false it returns false with an error text and leaves the exit code
    // unwritten; otherwise it hands back exitCode.
    bool Run(const QString &, const QStringList &, const QString &, quint32 *code, QString *error) override
    {
        while (hold)
            QThread::msleep(5);
        ++runs;
        if (!starts) {
            *error = "not installed";
            return false;
        }
        *code = exitCode;
        return true;
    }
    // Each start adds one entry, its arguments joined by spaces, so the list shows both how often
    // and with what the service was started.
    bool Start(const QString &, const QStringList &args, const QString &, QString *) override
    {
        started << args.join(' ');
        return true;
    }
};

class FrmMinimalMain : public ::testing::Test
{
protected:
    // The factory hands out this same object, so a test can still steer and inspect the runner the
    // application uses.
    std::shared_ptr<TFakeRunner> runner = std::make_shared<TFakeRunner>();
    std::unique_ptr<TApplication> app;
    TFrmMinimalMain *window = nullptr;
    QStringList messages;

    void start()
    {
        // Both hooks must be in place before Initialize, because the start already runs an
        // automatic check that asks for a runner and could show a message.
        TFrmMinimalMain::SetUpdaterRunnerFactory([this] { return runner; });
        TApplication::SetShowMessage([this](TMsgKind, const QString &, const QString &text) { messages << text; });
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        window = dynamic_cast<TFrmMinimalMain *>(app->GetMainWnd());
        ASSERT_NE(window, nullptr);
    }
    void SetUp() override
    {
        TRegistry reg;
        // Values stored under this key by an earlier run would otherwise carry over into the next
        // test.
        reg.DeleteKey("\\Software\\Zent\\Veltrix\\6.0\\Updater");
    }
    void TearDown() override
    {
        // The application goes first, while the hooks it may call still exist. The hooks are
        // static and capture this fixture, so they are cleared before it is destroyed.
        app.reset();
        TFrmMinimalMain::SetUpdaterRunnerFactory({});
        TApplication::SetShowMessage({});
    }
    bool waitUntilChecked()
    {
        QElapsedTimer t;
        t.start();
        // Events have to be processed here for the check to finish in the window. The wait ends
        // after 30 seconds at the latest, and the result is then false if the check is still
        // running.
        while (window->Updater()->IsChecking() && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return !window->Updater()->IsChecking();
    }
};

TEST_F(FrmMinimalMain, UpdateCheckFromTheMenuShowsProgressAndItsFailure)
{
    start();
    // The start's automatic check fails silently: the service is not installed.
    ASSERT_TRUE(waitUntilChecked());
    EXPECT_EQ(window->Updater()->State(), usError);
    EXPECT_TRUE(messages.isEmpty());

    // Without the hold, the check could be over before the next lines look at its progress.
    runner->hold = true;
    app->ExecuteCommand("HelpCheckForUpdates");
    EXPECT_TRUE(window->Updater()->IsChecking());
    EXPECT_EQ(window->statusBar()->currentMessage(), ZentGetResourceString(Updater_Checking));
    runner->hold = false;
    ASSERT_TRUE(waitUntilChecked());
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    // Exactly one entry: the automatic failure added none, the one asked for from the menu adds
    // its own.
    EXPECT_EQ(messages, QStringList{ZentGetResourceString(Updater_VersionCheckError)});
    window->Updater()->FireLabelTimer();
    EXPECT_FALSE(window->UpdateLabel()->isVisibleTo(window));
}

TEST_F(FrmMinimalMain, AvailableUpdateShowsTheLabelAndStartsTheService)
{
    // Set before start(), whose automatic check already reads these values.
    runner->starts = true;
    runner->exitCode = 0;   // update available
    start();
    ASSERT_TRUE(waitUntilChecked());
    EXPECT_EQ(window->Updater()->State(), usUpdateAvailable);
    EXPECT_EQ(runner->started, QStringList{"/checknow"});   // an automatic find starts the service at once
    window->Updater()->FireLabelTimer();
    // isVisibleTo asks whether the label would show if the window did, so the window itself need
    // not be on screen.
    EXPECT_TRUE(window->UpdateLabel()->isVisibleTo(window));
    EXPECT_EQ(window->UpdateLabel()->text(), ZentGetResourceString(Updater_UpdateAvailable));
}

TEST_F(FrmMinimalMain, LanguageCommandsRetranslateTheWindow)
{
    start();
    app->ExecuteCommand("LanguageGerman");
    EXPECT_EQ(app->FindCommandAction("FileExit")->text(), "&Beenden");
    EXPECT_EQ(window->menuBar()->actions().first()->text(), "&Datei");
    app->ExecuteCommand("LanguageEnglish");
    EXPECT_EQ(app->FindCommandAction("FileExit")->text(), "E&xit");
    EXPECT_EQ(app->Settings().m_strLocale, "enu");
}

TEST_F(FrmMinimalMain, OpenDialogsAndTheAssistantRequest)
{
    start();
    QStringList filters;
    QString answer;
    // The chooser holds references to filters and answer: changing answer later changes what the
    // next dialog returns, and the hook must be cleared before these locals go.
    TFrmMinimalMain::SetFileChooser([&](const QString &filter) { filters << filter; return answer; });
    app->AsyncOpenProjectDialog();
    app->AsyncOpenFileDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].contains("*.vtproj"));
    EXPECT_EQ(app->ActiveProject(), nullptr);   // cancelled

    answer = "/no/such/file.trc";
    app->AsyncOpenFileDialog();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->OutputText().contains("file.trc")) << window->OutputText().toStdString();

    app->AsyncNewProjectAssistant();
    QCoreApplication::processEvents();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains("Assistant")) << messages.last().toStdString();
    TFrmMinimalMain::SetFileChooser({});
}

} // namespace
