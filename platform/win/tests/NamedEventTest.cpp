/*
 * Checks platform::NamedEvent between objects, threads and a forked process: what a set does for
 * automatic and manual reset, who decides an event's kind, and which names mean the same event.
 * Waits of 0 ms serve as a probe of the current state, but on an auto-reset event a successful
 * probe also takes the set.
 */
#include "platform/win/NamedEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using platform::NamedEvent;
using platform::WaitResult;

TEST(NamedEvent, AutoResetLetsOneWaiterThroughPerSet)
{
    NamedEvent event("Local\\AutoReset", false);
    ASSERT_TRUE(event.isValid()) << event.errorString().toStdString();
    EXPECT_EQ(event.wait(0), WaitResult::Timeout);
    std::atomic<int> through {0};
    auto waiter = [&] {
        // Each thread opens the event by name, so the set has to reach it through the name and not
        // through a shared object.
        NamedEvent mine("Local\\AutoReset", false);
        if (mine.wait(2000) == WaitResult::Signaled)
            ++through;
    };
    std::thread a(waiter), b(waiter);
    // Lets both threads start waiting. A late one changes nothing, as the set stays until taken;
    // the loser runs out its 2 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    event.set();
    a.join();
    b.join();
    EXPECT_EQ(through.load(), 1);
    EXPECT_EQ(event.wait(0), WaitResult::Timeout); // the one set was taken

    event.set(); // a set without waiter stays until someone takes it
    EXPECT_EQ(event.wait(0), WaitResult::Signaled);
    EXPECT_EQ(event.wait(0), WaitResult::Timeout);
}

TEST(NamedEvent, ManualResetStaysSetForEveryone)
{
    NamedEvent event("Local\\ManualReset", true);
    std::atomic<int> through {0};
    auto waiter = [&] {
        if (event.wait(5000) == WaitResult::Signaled)
            ++through;
    };
    std::thread a(waiter), b(waiter);
    // Needs no pause first: a thread that begins to wait after the set still gets through.
    event.set();
    a.join();
    b.join();
    EXPECT_EQ(through.load(), 2);
    EXPECT_EQ(event.wait(0), WaitResult::Signaled);
    event.reset();
    EXPECT_EQ(event.wait(20), WaitResult::Timeout);
}

TEST(NamedEvent, CreatorFixesKindAndInitialState)
{
    NamedEvent first("Local\\Kind", true, true);
    // The name exists already, so both flags passed here are ignored. The first wait below shows
    // the initial set state, the second that waiting did not clear it.
    NamedEvent second("Local\\Kind", false, false);
    EXPECT_TRUE(second.isManualReset());
    EXPECT_EQ(second.wait(0), WaitResult::Signaled);
    EXPECT_EQ(second.wait(0), WaitResult::Signaled);
}

TEST(NamedEvent, WakesAnotherProcess)
{
    NamedEvent event("Local\\CrossProcess", false);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // _exit keeps the child from running on into the test framework or the parent's exit
        // handlers.
        NamedEvent inChild("Local\\CrossProcess", false);
        ::_exit(inChild.wait(10000) == WaitResult::Signaled ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Works in either order, since a set made before the child waits is kept.
    event.set();
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(NamedEvent, UnnamedEventsArePrivate)
{
    NamedEvent first("", false);
    NamedEvent second("", false);
    ASSERT_TRUE(first.isValid());
    first.set();
    EXPECT_EQ(second.wait(0), WaitResult::Timeout);
    EXPECT_EQ(first.wait(0), WaitResult::Signaled);
}

TEST(NamedEvent, LocalPrefixIsThePlainName)
{
    NamedEvent prefixed("Local\\Prefix", true);
    NamedEvent plain("Prefix", true);
    NamedEvent global("Global\\Prefix", true);
    // Manual reset, so the wait through one name does not use up the set for the next.
    prefixed.set();
    EXPECT_EQ(plain.wait(0), WaitResult::Signaled);
    EXPECT_EQ(global.wait(0), WaitResult::Timeout);
}
