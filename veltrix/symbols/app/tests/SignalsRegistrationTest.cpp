// The signals in the running program: closing the project clears the watches
// and frees the signals that are left; the next project starts without them.
#include "veltrix/symbols/app/SignalsRegistration.h"

#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/WatchRegistration.h"

#include "veltrix/app/App.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SignalsRegistration, ClosingTheProjectClearsTheWatchesAndTheSignals)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RegisterSignals();
    RegisterWatchWindow();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.NewProject(QStringLiteral("Signals"), dir.path());
        ASSERT_TRUE(app.ActiveProject());
        TSignals *all = TSignals::Instance();
        ASSERT_TRUE(all && TWatchWindowManager::Instance());
        ASSERT_TRUE(all->AddSignal(QStringLiteral("Speed")));
        TWatchWindowManager::Instance()->AddWatch(QStringLiteral("Speed"), 0);

        ASSERT_TRUE(app.CloseProject(2));
        EXPECT_EQ(all->Count(), 0);
        EXPECT_TRUE(TWatchWindowManager::Instance()->Watches().empty());
        EXPECT_EQ(TSignals::Find(QStringLiteral("Speed")), nullptr);
        app.CleanUp();
    }
    TApplication::SetManager(mkSignals, {});
    TApplication::SetManager(mkWatchWindow, {});
}
