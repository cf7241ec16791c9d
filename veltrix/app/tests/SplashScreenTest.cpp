/*
 * Drives the splash screen by a hand-moved clock and direct calls, so time limits are tested to
 * the millisecond without waiting. One test sends a series of messages to a single splash, one
 * follows references and timeout up to the closing, and one reads the main window's bounds from
 * the registry.
 */
#include "platform/registry/Registry.h"
#include "platform/win/ManualClock.h"
#include "veltrix/app/SplashScreen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(SplashScreen, MessagesFollowTheirPriorities)
{
    platform::ManualClock clock;
    TSplashScreen splash(&clock);
    // The rows run in order on one splash, so each result depends on those before. The lower
    // number wins: 3 loses to the shown 2, then 1 replaces it. The empty text comes with 1, equal
    // to the shown priority, and still gets through.
    const struct { const char *text; int priority; const char *shown; } steps[] = {
        {"Loading project Demo", 2, "Loading project Demo"},
        {"Registering add-in", 3, "Loading project Demo"},   // less important: ignored
        {"Registering add-in", 1, "Registering add-in"},     // more important: replaces
        {"Loading project", 2, "Registering add-in"},
        {"", 1, ""},                                         // empty clears ...
        {"Anything", 9, "Anything"},                         // ... and any priority is taken again
        {"Locked", -1, "Locked"},
        {"Even more important", -5, "Locked"},               // a negative priority locks
    };
    for (const auto &s : steps) {
        splash.ShowMessage(s.text, s.priority);
        EXPECT_EQ(splash.CurrentText(), s.shown) << s.text;
    }
    EXPECT_EQ(TSplashScreen::Instance(), &splash);
}

TEST(SplashScreen, TimeOutWaitsForTheLastReference)
{
    platform::ManualClock clock;
    QPointer<TSplashScreen> splash = new TSplashScreen(&clock);
    splash->show();
    splash->AddReference();
    splash->AddReference();
    clock.advanceMs(TSplashScreen::kDefaultTimeoutMs - 1);
    splash->CheckTimeout();
    EXPECT_FALSE(splash->TimedOut());
    clock.advanceMs(1);
    splash->CheckTimeout();
    EXPECT_TRUE(splash->TimedOut());
    EXPECT_TRUE(splash->isVisible());   // held
    // The timeout has passed, but one of the two references is still held.
    splash->ReleaseReference();
    EXPECT_TRUE(splash->isVisible());
    splash->ReleaseReference();
    EXPECT_FALSE(splash->isVisible());   // the release that brings the count to 0 closes it
    splash->ReleaseReference();
    EXPECT_EQ(splash->References(), 0);  // never below 0
    delete splash.data();
    EXPECT_EQ(TSplashScreen::Instance(), nullptr);

    // Without references the check itself closes the window. The shared clock has already
    // advanced, so the 2000 ms must count from this splash's own start, not from the clock's zero.
    TSplashScreen shorter(&clock);
    shorter.show();
    shorter.SetTimeout(2000);
    clock.advanceMs(1999);
    shorter.CheckTimeout();
    EXPECT_TRUE(shorter.isVisible());
    clock.advanceMs(1);
    shorter.CheckTimeout();
    EXPECT_FALSE(shorter.isVisible());
}

TEST(SplashScreen, BoundsNeedAllFourValues)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Zent\\Veltrix\\6.0\\General", true));
    // Registry values outlast a test run; leftovers would make the first check fail.
    for (const char *n : {"Left", "Top", "Width", "Height"})
        reg.DeleteValue(n);
    EXPECT_TRUE(TSplashScreen::StoredMainWindowBounds().isEmpty());
    reg.WriteInteger("Left", 10);
    reg.WriteInteger("Top", 20);
    reg.WriteInteger("Width", 800);
    EXPECT_TRUE(TSplashScreen::StoredMainWindowBounds().isEmpty());
    reg.WriteInteger("Height", 600);
    EXPECT_EQ(TSplashScreen::StoredMainWindowBounds(), QRect(10, 20, 800, 600));
    platform::ManualClock clock;
    TSplashScreen splash(&clock);
    splash.ShowCentred();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Halving absorbs rounding of the centre, as with 958 and 959, which both give 479.
    EXPECT_EQ(splash.geometry().center().x() / 2, screen.center().x() / 2);
}

} // namespace
