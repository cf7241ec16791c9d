/*
 * Drives the timing error monitor and its window through a fixture that replaces project, timer,
 * wall clock and warnings with lambdas. A test builds a host from the fixture, hands it to the
 * monitor, then feeds in records, settings or events and reads back texts, the log file or list
 * rows. Periodic work happens when a test calls the stored tick, and time moves when a test
 * advances the manual clock, so results do not depend on the machine's speed. The fixture has to
 * outlive the monitor, because the host's lambdas point back into it. The window tests use the
 * shared monitor instead and must end with Cleanup, while their fixture still exists.
 */
#include "veltrix/ui/views/TimingErrors.h"
#include "veltrix/ui/views/TimingWindow.h"
#include "veltrix/ui/views/ViewsTexts.h"
#include "veltrix/app/ProjectSettingsDialog.h"

#include "platform/win/ManualClock.h"
#include "projectsystem/VTAttributes.h"
#include "veltrix/symbols/Multiplexer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A limit of 0 stands for no limit: it is printed as "n/a" in log lines and as "-" in list cells.
// The name reads back with two dots in front, so "Speed" becomes "..Speed".
std::unique_ptr<TMultiplexer> makeMux(const QString &name, int timeout, int minInterval)
{
    TMultiplexerDesc desc;
    desc.name = name;
    desc.timeout = timeout;
    desc.minInterval = minInterval;
    return std::make_unique<TMultiplexer>(nullptr, nullptr, desc);
}

TMsgBuff message(uint32_t id)
{
    TMsgBuff msg;
    msg.SetID(id);
    return msg;
}

// A project "Test" in a temporary folder, a manual clock, symbols loaded or not.
struct TFixture {
    QTemporaryDir dir;
    // The host reads these two flags at every call, so a test can close the project or load
    // symbols halfway through without building a new monitor.
    bool projectOpen = true;
    bool symbols = true;
    TVTAttributes attributes{nullptr};
    QStringList warnings;
    int ticksStarted = 0;
    // Holds the monitor's timer callback while the timer counts as running and is empty otherwise,
    // so tests can both fire it and test it for presence.
    std::function<void()> tick;
    platform::ManualClock clock{0};
    int saves = 0;

    // Each lambda except the two text formatters and the clock's own start value works through
    // this, so the fixture may not be copied or moved once a host has been handed out.
    TTimingErrorsHost host()
    {
        TTimingErrorsHost h;
        h.project = [this] {
            TTimingProject p;
            p.open = projectOpen;
            p.name = QStringLiteral("Test");
            // The folder ends in a slash, while $(PrjDir) expands without one; paths in the tests
            // therefore write the slash after the macro themselves.
            p.folder = dir.path() + u'/';
            p.attributes = &attributes;
            return p;
        };
        h.expandPath = [this](const QString &path) {
            return QString(path).replace(QStringLiteral("$(PrjDir)"), dir.path());
        };
        h.collapsePath = [this](const QString &path) {
            return QString(path).replace(dir.path(), QStringLiteral("$(PrjDir)"));
        };
        h.symbolsLoaded = [this] { return symbols; };
        // Nothing is really started: the callback is kept for the test to call, and the interval
        // is checked here for every test that starts the timer.
        h.startTimer = [this](int ms, std::function<void()> t) {
            EXPECT_EQ(ms, 100);
            ++ticksStarted;
            tick = std::move(t);
        };
        h.stopTimer = [this] { tick = nullptr; };
        h.warn = [this](const QString &text) { warnings << text; };
        const QDateTime origin(QDate(2026, 3, 4), QTime(10, 0, 0));
        // Wall time is a fixed origin plus the manual clock, so 1500 ms gives 10:00:01.5, which
        // startText prints as 10:00:01.
        h.now = [this, origin] { return origin.addMSecs(clock.nowMs()); };
        h.timeText = [](uint64_t micros) { return QStringLiteral("t+%1ms").arg(micros / 1000); };
        h.startText = [](const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
        h.version = QStringLiteral("6.0.1");
        return h;
    }

    // Opened without text mode, so CR LF pairs reach the comparison unchanged. A file that cannot
    // be opened gives an empty string, the same as an empty log.
    QString logText() const
    {
        QFile f(dir.path() + QStringLiteral("/logs/Test.Timeouts.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

TEST(TimingErrors, RecordsCarryTheMeasuredPeriodAndTheLimitsOfTheirMultiplexer)
{
    TFixture f;
    TTimingErrors monitor(f.host());
    auto mux = makeMux(QStringLiteral("Speed"), 100, 0);
    // Time and period are in microseconds: 5000000 prints as t+5000ms and 250000 as 250.
    monitor.Add(1, message(0x123), 5000000, 250000, mux.get());
    EXPECT_EQ(monitor.Count(), 0); // monitoring off: dropped
    EXPECT_FALSE(monitor.CompletePreviousTimeout(1, mux.get(), 100));

    monitor.SetEnabled(true);
    monitor.Add(1, message(0x123), 5000000, 250000, mux.get());
    ASSERT_EQ(monitor.Count(), 1);
    const QString text = monitor.RecordText(*monitor.Records()[0]);
    // The comparison covers the padding too: a known period is followed by blanks, whereas the "?"
    // of an unknown one ends the line.
    EXPECT_EQ(text, QStringLiteral("t+5000ms         1    123h       ..Speed                         n/a      100      250     "));

    auto bare = makeMux(QStringLiteral("Bare"), 0, 0);
    // A period of 0 means not yet known and shows as "?". The ID is padded to three hex digits,
    // 0x7 giving 007h.
    monitor.Add(2, message(0x7), 1000, 0, bare.get());
    EXPECT_EQ(monitor.RecordText(*monitor.Records()[1]),
              QStringLiteral("t+1ms            2    007h       ..Bare                          n/a      n/a      ?"));
    // The row texts leave out the time, so cell 0 here is the bus; in the window's list the same
    // texts sit one column further right.
    EXPECT_EQ(monitor.Records()[1]->RowTexts(),
              (QStringList{"2", "007h", "..Bare", "-", "-", "?"}));
}

TEST(TimingErrors, ATimeoutCompletedLaterIsLoggedTwiceInAnAppendedLogWithItsHeader)
{
    TFixture f;
    QDir(f.dir.path()).mkpath(QStringLiteral("logs"));
    {
        // Existing content makes the monitor append: the expected text keeps this line, adds a
        // blank line and a new header, and has no program line.
        QFile old(f.dir.path() + QStringLiteral("/logs/Test.Timeouts.log"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("; earlier run\r\n");
    }
    // The settings go into the project's attributes first, because the open event is what makes
    // the monitor load them.
    f.attributes.setBoolAttribute(QStringLiteral("Enabled"), true);
    f.attributes.setBoolAttribute(QStringLiteral("LogfileEnabled"), true);
    f.attributes.setStringAttribute(QStringLiteral("LogfilePath"), QStringLiteral("$(PrjDir)/logs"));
    TTimingErrors monitor(f.host());
    f.clock.advanceMs(1500);
    monitor.OnInternalEvent(evOnProjectOpen, nullptr, 0);
    EXPECT_EQ(monitor.LogfilePath(), QStringLiteral("$(PrjDir)/logs/"));
    ASSERT_TRUE(monitor.IsLogfileOpen());
    EXPECT_EQ(monitor.Logfile(), f.dir.path() + QStringLiteral("/logs/Test.Timeouts.log"));

    auto mux = makeMux(QStringLiteral("Door"), 100, 0);
    auto other = makeMux(QStringLiteral("Window"), 100, 0);
    monitor.Add(3, message(0x10), 2000000, 0, mux.get());
    // An open record is matched by bus and multiplexer together; a difference in either one leaves
    // it open.
    EXPECT_FALSE(monitor.CompletePreviousTimeout(4, mux.get(), 320000)); // other bus
    EXPECT_FALSE(monitor.CompletePreviousTimeout(3, other.get(), 320000));
    EXPECT_TRUE(monitor.CompletePreviousTimeout(3, mux.get(), 320000));
    // Once a period is filled in, a later one does not replace it, so 320000 stays and 100000 is
    // refused.
    EXPECT_FALSE(monitor.CompletePreviousTimeout(3, mux.get(), 100000)); // already complete
    EXPECT_EQ(monitor.Records()[0]->Period(), 320000u);

    // The log is only ever added to: the first line is written when the timeout is found, with
    // "?", and completion writes a second one with the same time and the period 320.
    const QString expected = QStringLiteral(
        "; earlier run\r\n"
        "\r\n"
        ";========================================================================================\r\n"
        "; Start time: 2026-03-04 10:00:01\r\n"
        "; Time           Bus  ID         Symbol                          Min.Int. Timeout  Period\r\n"
        ";----------------------------------------------------------------------------------------\r\n"
        "t+2000ms         3    010h       ..Door                          n/a      100      ?\r\n"
        "t+2000ms         3    010h       ..Door                          n/a      100      320     \r\n");
    EXPECT_EQ(f.logText(), expected);
}

TEST(TimingErrors, ANewLogStartsWithItsProgramLineAndLongLinesKeepTheirLineEnd)
{
    TFixture f;
    TTimingErrors monitor(f.host());
    monitor.OnInternalEvent(evOnProjectOpen, nullptr, 0);
    monitor.BeginUpdate();
    monitor.SetEnabled(true);
    monitor.SetLogfileEnabled(true);
    // The test does not create this folder, so the log being open after EndUpdate also shows that
    // the monitor makes it.
    monitor.SetLogfilePath(QStringLiteral("$(PrjDir)/logs"));
    EXPECT_FALSE(monitor.IsLogfileOpen());               // nothing applied inside the bracket
    EXPECT_FALSE(f.attributes.getBoolAttribute(QStringLiteral("Enabled"))); // nor saved
    monitor.EndUpdate();
    EXPECT_TRUE(f.attributes.getBoolAttribute(QStringLiteral("Enabled")));
    EXPECT_EQ(f.attributes.value(QStringLiteral("LogfilePath")), QStringLiteral("$(PrjDir)/logs/"));
    ASSERT_TRUE(monitor.IsLogfileOpen());

    // 300 characters are far wider than the symbol column, which puts the fixed-width layout and
    // the line end under strain. The values behind it must still be there: 20, 100 and 5000 µs as
    // 5.
    auto mux = makeMux(QString(300, u'x'), 100, 20);
    monitor.Add(1, message(0x1), 1000, 5000, mux.get());
    // Text that ends in CR LF splits into a last empty element, so the record itself is the
    // element before it.
    const QStringList lines = f.logText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), QStringLiteral("; Logged by Veltrix v6.0.1"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[lines.size() - 2].contains(QStringLiteral("20       100      5")));
    EXPECT_TRUE(lines.last().isEmpty()); // the long line ended in CR LF as well
}

TEST(TimingErrors, WithoutSymbolsOrProjectNoLogOpensAndAnUnwritableFolderWarnsOnce)
{
    TFixture f;
    f.symbols = false;
    TTimingErrors monitor(f.host());
    monitor.OnInternalEvent(evOnProjectOpen, nullptr, 0);
    monitor.SetEnabled(true);
    monitor.SetLogfileEnabled(true);
    EXPECT_FALSE(monitor.IsLogfileOpen());
    f.symbols = true;
    // Both switches were already on; loading the symbols and reporting it is enough to open the
    // log, with no setting touched again.
    monitor.OnInternalEvent(evOnSymbolsActivate, nullptr, 0);
    EXPECT_TRUE(monitor.IsLogfileOpen());
    EXPECT_EQ(QFileInfo(monitor.Logfile()).fileName(), QStringLiteral("Test.Timeouts.log"));

    // A folder below a file cannot be made.
    QFile blocker(f.dir.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The log open until now is given up, and the failed attempt also switches logging off. That
    // is why applying the settings again below brings no second warning.
    monitor.SetLogfilePath(QStringLiteral("$(PrjDir)/blocker/logs"));
    EXPECT_FALSE(monitor.IsLogfileOpen());
    EXPECT_FALSE(monitor.LogfileEnabled());
    ASSERT_EQ(f.warnings.size(), 1);
    EXPECT_TRUE(f.warnings[0].endsWith(QStringLiteral("/blocker/logs/Test.Timeouts.log")));
    monitor.ApplySettings();
    EXPECT_EQ(f.warnings.size(), 1);

    // Closing the project switches everything off; without a project nothing is saved.
    monitor.SetCheckPermanently(true);
    EXPECT_TRUE(monitor.TimerRunning());
    monitor.OnInternalEvent(evOnProjectClose, nullptr, 0);
    EXPECT_FALSE(monitor.Enabled());
    EXPECT_FALSE(monitor.TimerRunning());
    f.projectOpen = false;
    // Emptied first, so that a count of 0 afterwards proves that SetEnabled wrote nothing.
    f.attributes.clear();
    monitor.SetEnabled(true);
    EXPECT_EQ(f.attributes.count(), 0);
}

TEST(TimingErrors, PermanentCheckingTicksTheReceiveListsCheck)
{
    TFixture f;
    int checks = 0;
    TTimingErrorsHost host = f.host();
    // The counter is captured by reference and declared before the monitor, so it is still alive
    // when the monitor goes.
    host.checkTimeouts = [&] { ++checks; };
    TTimingErrors monitor(std::move(host));
    monitor.SetCheckPermanently(true);
    // The timer needs both switches, permanent checking and monitoring; turning either on alone
    // does not start it.
    EXPECT_FALSE(monitor.TimerRunning()); // monitoring is off
    monitor.SetEnabled(true);
    ASSERT_TRUE(monitor.TimerRunning());
    ASSERT_TRUE(f.tick);
    f.tick();
    f.tick();
    EXPECT_EQ(checks, 2);
    monitor.SetEnabled(false);
    EXPECT_FALSE(f.tick);
}

TEST(TimingErrors, RecordsStayReadableAfterTheirMultiplexerIsFreed)
{
    TFixture f;
    TTimingErrors monitor(f.host());
    monitor.SetEnabled(true);
    auto mux = makeMux(QStringLiteral("Gone"), 50, 10);
    monitor.Add(1, message(0x55), 1000, 70000, mux.get());
    const QString before = monitor.RecordText(*monitor.Records()[0]);
    // A record has to keep its own copy of name and limits, since the multiplexer can go away
    // first. Reading them through a pointer would touch freed memory here.
    mux.reset(); // its set was deactivated
    EXPECT_EQ(monitor.RecordText(*monitor.Records()[0]), before);
    EXPECT_TRUE(monitor.ClipboardText().endsWith(before + QStringLiteral("\r\n")));
    EXPECT_TRUE(monitor.ClipboardText().startsWith(QStringLiteral("; Time           Bus")));
}

TEST(TimingWindow, TheFilterHidesOtherRecordsAndADeactivatedSetResetsIt)
{
    TFixture f;
    TTimingErrors *monitor = TTimingErrors::Initialize(f.host());
    auto speed = makeMux(QStringLiteral("Speed"), 100, 0);
    auto door = makeMux(QStringLiteral("Door"), 0, 20);
    // Only the addresses of these two matter: they identify the symbol sets.
    int setA = 0, setB = 0;
    // The source is static and captures locals by reference, so it must be replaced before this
    // test returns. It leaves out the set named as excluded, which is how a set going away loses
    // its entries.
    TTimingWindow::SetFilterSource([&](const void *excluded) {
        std::vector<TTimingFilterItem> items;
        if (excluded != &setA)
            items.push_back({speed->QualifiedNameNoEmpty(), speed.get(), &setA});
        if (excluded != &setB)
            items.push_back({door->QualifiedNameNoEmpty(), door.get(), &setB});
        return items;
    });
    monitor->SetEnabled(true);
    monitor->Add(1, message(0x1), 1000, 250000, speed.get());
    {
        TTimingWindow window;
        EXPECT_EQ(monitor->TimingTool(), &window);
        EXPECT_EQ(window.List()->topLevelItemCount(), 1);
        // Entry 0 stands for no filter, followed by Speed and Door.
        EXPECT_EQ(window.FilterBox()->count(), 3);
        EXPECT_EQ(window.StatusText(), QStringLiteral("Timing monitoring is on."));

        window.ChooseFilter(2); // Door
        EXPECT_EQ(monitor->Filter(), QStringLiteral("..Door"));
        EXPECT_EQ(window.List()->topLevelItemCount(), 0);
        EXPECT_EQ(monitor->Records()[0]->ListIndex(), -1);
        monitor->Add(1, message(0x1), 2000, 0, speed.get());
        EXPECT_EQ(monitor->Records()[1]->ListIndex(), -1);
        // Completes the second record, as the first already has a period. It is hidden at this
        // point, so no row may appear; the 300 shows up once the filter lets it through.
        monitor->CompletePreviousTimeout(1, speed.get(), 300000);
        EXPECT_EQ(window.List()->topLevelItemCount(), 0);
        monitor->Add(2, message(0x2), 3000, 5000, door.get());
        ASSERT_EQ(window.List()->topLevelItemCount(), 1);
        EXPECT_EQ(window.List()->topLevelItem(0)->text(3), QStringLiteral("..Door"));
        EXPECT_EQ(window.List()->topLevelItem(0)->text(4), QStringLiteral("20"));
        EXPECT_EQ(window.List()->topLevelItem(0)->text(5), QStringLiteral("-"));

        // The pointer is really the address of an int, so it may only be compared, never used as
        // an object.
        window.OnApplicationEvent(evOnSymbolsDeactivated, reinterpret_cast<QObject *>(&setB));
        EXPECT_EQ(window.FilterBox()->count(), 2);
        EXPECT_FALSE(window.HasFilterMux());
        // Two Speed records and one Door record, including those added while hidden.
        EXPECT_EQ(window.List()->topLevelItemCount(), 3); // all records again

        window.SetFilter(QStringLiteral("..speed")); // case ignored
        EXPECT_EQ(window.List()->topLevelItemCount(), 2);
        EXPECT_EQ(window.List()->topLevelItem(1)->text(6), QStringLiteral("300"));
        // A name that matches no entry leaves the current filter in force, so the two Speed rows
        // stay.
        window.SetFilter(QStringLiteral("nothing"));
        EXPECT_EQ(window.List()->topLevelItemCount(), 2);

        window.ChooseFilter(0);
        EXPECT_TRUE(monitor->Filter().isEmpty());
        window.ClearClicked();
        EXPECT_EQ(monitor->Count(), 0);
        EXPECT_EQ(window.List()->topLevelItemCount(), 0);
    }
    // The window unregisters itself when destroyed, so the monitor is not left with a dangling
    // pointer.
    EXPECT_EQ(monitor->TimingTool(), nullptr);
    TTimingWindow::SetFilterSource({});
    TTimingErrors::Cleanup();
}

TEST(TimingWindow, TheSettingsEntryOpensTheProjectSettings)
{
    TFixture f;
    TTimingErrors::Initialize(f.host());
    TProjectSettingsDialog::SetRememberedPage(pspGeneral);
    QString shown;
    {
        TTimingWindow window;
        window.PreparePopup();
        QAction *settings = nullptr;
        for (QAction *a : window.PopupMenu()->actions())
            if (a->text() == ZentGetResourceString(TimingWnd_PopupSettings))
                settings = a;
        ASSERT_TRUE(settings);
        ASSERT_TRUE(settings->isEnabled());
        // Has to be queued before the trigger, which blocks in the modal dialog's own event loop.
        // That loop runs this function, which notes the dialog's class and closes it so that the
        // trigger can return.
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        settings->trigger();
    }
    EXPECT_EQ(shown, QStringLiteral("TProjectSettingsDialog"));
    // Without an open project the dialog has no Timing node, so which page it
    // opens at is not checked here.
    TTimingErrors::Cleanup();
}
