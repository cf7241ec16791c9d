/*
 * Drives the update checker with a scripted runner, a fixed date and recorded user interface
 * calls, so that neither a real service nor the calendar matters. A test stores state in the
 * registry and sets the runner's outcome first, because constructing the updater reads the one and
 * may begin a check that uses the other. It then waits in finish() where a check runs, and
 * compares the state, the runner's calls and the ui lines.
 */
#include "platform/registry/Registry.h"
#include "platform/threads/MainThread.h"
#include "veltrix/app/Updater.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Records calls in order, prefixed "run" or "start", which tells a call that yields an exit code
// from one that yields none.
struct TFakeRunner : IUpdaterRunner {
    bool starts = true;
    quint32 exitCode = 0;
    QStringList calls;
    bool Run(const QString &, const QStringList &args, const QString &, quint32 *code, QString *error) override
    {
        calls << "run " + args.join(' ');
        // A program that did not start has no exit code, so only the error text is filled in.
        if (!starts) {
            *error = "No such file";
            return false;
        }
        *code = exitCode;
        return true;
    }
    bool Start(const QString &, const QStringList &args, const QString &, QString *) override
    {
        calls << "start " + args.join(' ');
        return true;
    }
};

class Updater : public ::testing::Test
{
protected:
    // Shared with the updater, so the recorded calls can still be read after the updater is
    // destroyed.
    std::shared_ptr<TFakeRunner> runner = std::make_shared<TFakeRunner>();
    QStringList ui;
    // Day number that the updater gets as the current date, which makes the check interval exact.
    const int today = 46000;

    void SetUp() override
    {
        // Stored state from an earlier test would decide whether a check is due.
        TRegistry reg;
        reg.DeleteKey("\\Software\\Zent\\Veltrix\\6.0\\Updater");
    }
    void store(int state, int lastCheck)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Zent\\Veltrix\\6.0\\Updater", true));
        reg.WriteInteger("UpdaterState", state);
        reg.WriteInteger("LastUpdateCheck", lastCheck);
    }
    // The callbacks write into the fixture's ui list. checkNow stands for a check the user asked
    // for, and runs even with updateCheck off.
    std::unique_ptr<TUpdater> make(bool updateCheck, bool checkNow = false, int startDelayMs = 0)
    {
        TUpdater::TOptions o;
        o.programFolder = "/opt/veltrix";
        o.updateCheck = updateCheck;
        o.startDelayMs = startDelayMs;
        o.today = [this] { return today; };
        TUpdaterUi u;
        u.showLabel = [this](const QString &c, bool v) { ui << QStringLiteral("label '%1' %2").arg(c).arg(v); };
        u.showError = [this](const QString &t) { ui << "error " + t; };
        return std::make_unique<TUpdater>(o, runner, u, checkNow);
    }
    static void finish(TUpdater &u)
    {
        // Events must be served while waiting for the check to end; five seconds is the limit.
        ASSERT_TRUE(platform::MainThread::waitServing([&] {
            QCoreApplication::processEvents();
            return !u.IsChecking();
        }, 5000));
    }
};

TEST_F(Updater, ExitCodesToResults)
{
    // Exit code 0 means an update was found, not that nothing is to be done. Codes without a text
    // of their own are shown in hexadecimal without padding: 1 gives "1h".
    const struct { quint32 code; TUpdateCheckResult result; const char *text; } cases[] = {
        {0, ucUpdateAvailable, "Result=Update available"},
        {0xE0000011u, ucUpToDate, "Result=Up to date"},
        {0xE0000027u, ucAlreadyRunning, "Result=Updater already running"},
        {0xE0000018u, ucError, "Result=URL Not Found"},
        {0xE0000099u, ucError, "Result=Error code E0000099h"},
        {1, ucError, "Result=Error code 1h"},
    };
    for (const auto &c : cases) {
        QString text;
        EXPECT_EQ(TUpdater::ResultOfExitCode(c.code, &text), c.result) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(Updater, IntervalNotReachedShowsStoredStateWithoutChecking)
{
    // Six days since the last check is one short of the interval, as the next test's seven days do
    // start a check.
    store(usUpdateAvailable, today - 6);
    auto u = make(true);
    EXPECT_FALSE(u->IsChecking());
    EXPECT_TRUE(u->LabelTimerActive());
    // The label appears when its timer fires; firing it by hand saves the wait.
    u->FireLabelTimer();
    EXPECT_TRUE(runner->calls.isEmpty());
    EXPECT_EQ(ui, QStringList{"label 'Update available' 1"});
}

TEST_F(Updater, AutomaticCheckFindingAnUpdateStartsTheServiceInteractively)
{
    store(usUpToDate, today - 7);
    runner->exitCode = 0;
    auto u = make(true);
    finish(*u);
    EXPECT_EQ(u->State(), usUpdateAvailable);
    EXPECT_EQ(u->LastUpdateCheck(), today);
    // The silent check comes first, and its exit code 0 leads to the second, interactive call.
    EXPECT_EQ(runner->calls, QStringList({"run /justcheck", "start /checknow"}));
    // Reads the registry itself, since State() alone would not show that the result was saved.
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Zent\\Veltrix\\6.0\\Updater"));
    EXPECT_EQ(reg.ReadInteger("UpdaterState"), usUpdateAvailable);
    EXPECT_EQ(reg.ReadInteger("LastUpdateCheck"), today);
}

TEST_F(Updater, AlreadyRunningKeepsStateSilently)
{
    // Last check on day 0 makes a check due; the state stored here must survive its outcome.
    store(usUpToDate, 0);
    runner->exitCode = 0xE0000027u;
    auto u = make(true);
    finish(*u);
    EXPECT_EQ(u->State(), usUpToDate);
    EXPECT_TRUE(ui.isEmpty());
    u->OnStatusBarLabelClick();   // up to date: a click does nothing
    EXPECT_TRUE(ui.isEmpty());
    EXPECT_EQ(runner->calls, QStringList{"run /justcheck"});
}

TEST_F(Updater, MissingServiceFailsWithTheMessageOnlyWhenTheUserAsked)
{
    runner->starts = false;
    auto automatic = make(true);
    finish(*automatic);
    EXPECT_EQ(automatic->State(), usError);
    EXPECT_TRUE(ui.isEmpty());

    // The first updater goes before the second is made, so the two do not overlap.
    automatic.reset();
    // A user's check passes /checknow instead of /justcheck, and its failure is shown.
    auto user = make(false, true);
    finish(*user);
    EXPECT_EQ(user->State(), usError);
    ASSERT_EQ(ui.size(), 1);
    EXPECT_TRUE(ui[0].startsWith("error "));
    EXPECT_EQ(runner->calls.last(), "run /checknow");
}

TEST_F(Updater, CheckOffNeverChecksButShowsStoredUpdate)
{
    // The check is long overdue, so only the switched-off option can be what prevents it.
    store(usUpdateAvailable, 0);
    auto u = make(false);
    EXPECT_FALSE(u->IsChecking());
    u->FireLabelTimer();
    EXPECT_TRUE(runner->calls.isEmpty());
    EXPECT_EQ(ui, QStringList{"label 'Update available' 1"});
}

TEST_F(Updater, OutOfRangeStoredStateIsIgnored)
{
    // Today's date keeps a check from running and replacing the state that was read.
    store(9, today);
    auto u = make(true);
    EXPECT_EQ(u->State(), usUnknown);
}

} // namespace

namespace {

// A check still waiting for its start delay does not hold up the program's
// end: the checker goes at once and the service is never run.
TEST_F(Updater, EndingDuringTheStartDelayNeitherWaitsNorChecks)
{
    // Seven days make the check due, and IsChecking() is already true during the 60-second delay.
    // Destruction must end that wait early, well under two seconds.
    store(usUpToDate, today - 7);
    auto u = make(true, false, 60000);
    ASSERT_TRUE(u->IsChecking());
    QElapsedTimer t;
    t.start();
    u.reset();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(runner->calls.isEmpty()) << runner->calls.join('|').toStdString();
}

} // namespace
