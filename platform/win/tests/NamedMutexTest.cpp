/*
 * Checks platform::NamedMutex between threads and between processes: recursive ownership, names,
 * abandonment and unusable mutexes. Ownership belongs to a thread, so contention is tested from a
 * second thread or from a forked Child, never from the owner itself. Parent and child go step by
 * step by sending single characters through two pipes, which makes the order certain where
 * sleeping would only make it likely. A wait that ends in Signaled or Abandoned gives ownership
 * and needs a matching release.
 */
#include "platform/win/NamedMutex.h"

#include "platform/win/SharedSegment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using platform::NamedMutex;
using platform::NamedMutexLocker;
using platform::WaitResult;

namespace {

// A forked child that reports through a pipe and can be told to go on.
class Child
{
public:
    // The pipes are made before the fork so that both processes inherit them. The child runs the
    // body and leaves with its result as exit code, never returning into the test. Closing the
    // unused ends matters: with the child's writing end closed in the parent, a child that dies
    // gives end of file instead of an endless read.
    explicit Child(const std::function<int(Child &)> &body)
    {
        if (::pipe(m_up) != 0 || ::pipe(m_down) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(m_up[0]);
            ::close(m_down[1]);
            ::_exit(body(*this));
        }
        ::close(m_up[1]);
        ::close(m_down[0]);
    }
    // A failed ASSERT can leave a test while the child still waits or holds the mutex, so it is
    // killed and reaped here. m_reaped prevents a signal to a process number that may already
    // belong to another process.
    ~Child()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Child side.
    void tellParent(char c) { (void)!::write(m_up[1], &c, 1); }
    char awaitParent()
    {
        char c = 0;
        return ::read(m_down[0], &c, 1) == 1 ? c : 0;
    }

    // Parent side.
    pid_t pid() const { return m_pid; }
    // Blocks until the child writes. 0 means it ended without a word, so a comparison with 'h'
    // fails instead of hanging.
    char awaitChild()
    {
        char c = 0;
        return ::read(m_up[0], &c, 1) == 1 ? c : 0;
    }
    void tellChild(char c) { (void)!::write(m_down[1], &c, 1); }
    // Blocks until the child ends; -1 means that a signal ended it.
    int exitCode()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void killHard()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_reaped = true;
    }

private:
    int m_up[2] = {-1, -1};
    int m_down[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_reaped = false;
};

// The owning thread would simply take the mutex once more, so only another thread can see it as
// busy. With releaseAfter false the thread ends while still owning it. The join makes the result
// safe to read.
WaitResult waitOnOtherThread(NamedMutex &mutex, int timeoutMs, bool releaseAfter = true)
{
    WaitResult result = WaitResult::Failed;
    std::thread t([&] {
        result = mutex.wait(timeoutMs);
        if (releaseAfter && (result == WaitResult::Signaled || result == WaitResult::Abandoned))
            mutex.release();
    });
    t.join();
    return result;
}

} // namespace

TEST(NamedMutex, OwnedByThreadAndRecursive)
{
    NamedMutex mutex("Global\\BusApiMutex");
    ASSERT_TRUE(mutex.isValid()) << mutex.errorString().toStdString();
    ASSERT_EQ(mutex.wait(), WaitResult::Signaled);
    ASSERT_EQ(mutex.wait(0), WaitResult::Signaled); // the same thread takes it again
    EXPECT_EQ(waitOnOtherThread(mutex, 30), WaitResult::Timeout);
    mutex.release();
    // Two waits need two releases; after the first, the count is still one.
    EXPECT_EQ(waitOnOtherThread(mutex, 0), WaitResult::Timeout); // one level still held
    mutex.release();
    EXPECT_EQ(waitOnOtherThread(mutex, 0), WaitResult::Signaled);
    EXPECT_FALSE(mutex.release()); // not the owner any more
}

TEST(NamedMutex, SameNameIsTheSameMutex)
{
    NamedMutex first("Global\\SameName");
    NamedMutex second("Global\\SameName");
    NamedMutex other("Global\\OtherName");
    // Declared after the mutexes, so it is destroyed first and releases while they still exist.
    NamedMutexLocker lock(first);
    ASSERT_TRUE(lock.owns());
    EXPECT_EQ(waitOnOtherThread(second, 20), WaitResult::Timeout);
    EXPECT_EQ(waitOnOtherThread(other, 20), WaitResult::Signaled);
    // The backslash of the name does not reach the file system as a separator.
    const QString file = platform::SharedSegment::fileName("mutex", "Global\\SameName");
    EXPECT_FALSE(file.contains('/'));
    EXPECT_TRUE(QFileInfo::exists(platform::SharedSegment::runtimeFolder() + "/" + file));
}

TEST(NamedMutex, SerialisesTwoProcesses)
{
    NamedMutex mutex("Global\\TwoProcesses");
    ASSERT_TRUE(mutex.isValid());
    // The child sends 'h' once it owns the mutex and then holds it until the parent writes, so the
    // 50 ms wait below is certain to meet a held mutex.
    Child child([](Child &self) {
        NamedMutex inChild("Global\\TwoProcesses");
        if (inChild.wait(2000) != WaitResult::Signaled)
            return 1;
        self.tellParent('h');
        self.awaitParent();
        return inChild.release() ? 0 : 2;
    });
    ASSERT_EQ(child.awaitChild(), 'h');
    EXPECT_EQ(mutex.wait(50), WaitResult::Timeout);
    child.tellChild('r');
    EXPECT_EQ(mutex.wait(5000), WaitResult::Signaled);
    // 0 also proves that the child's own release succeeded.
    EXPECT_EQ(child.exitCode(), 0);
    mutex.release();

    // And the other way round: the child times out while the parent holds it.
    ASSERT_EQ(mutex.wait(), WaitResult::Signaled);
    Child waiter([](Child &) {
        NamedMutex inChild("Global\\TwoProcesses");
        return inChild.wait(50) == WaitResult::Timeout ? 0 : 1;
    });
    EXPECT_EQ(waiter.exitCode(), 0);
    mutex.release();
}

TEST(NamedMutex, KilledOwnerLeavesItAbandoned)
{
    NamedMutex mutex("Global\\Abandoned");
    ASSERT_TRUE(mutex.isValid());
    Child child([](Child &self) {
        NamedMutex inChild("Global\\Abandoned");
        if (inChild.wait() != WaitResult::Signaled)
            return 1;
        self.tellParent('h');
        ::pause();
        return 0;
    });
    // Killing before this point could hit a child that does not own the mutex yet, and the later
    // wait would give Signaled.
    ASSERT_EQ(child.awaitChild(), 'h');
    EXPECT_EQ(mutex.wait(20), WaitResult::Timeout);
    child.killHard();

    // Abandoned still hands over ownership, hence the release that follows.
    EXPECT_EQ(mutex.wait(5000), WaitResult::Abandoned);
    mutex.release();
    // Once taken over the mutex is sound again for everyone.
    EXPECT_EQ(waitOnOtherThread(mutex, 1000), WaitResult::Signaled);
}

TEST(NamedMutex, EndedThreadLeavesItAbandoned)
{
    NamedMutex mutex("Global\\ThreadEnded");
    // The thread ends as owner while the process lives on, so abandonment has to be noticed per
    // thread and not just per process.
    ASSERT_EQ(waitOnOtherThread(mutex, 0, false), WaitResult::Signaled);
    EXPECT_EQ(mutex.wait(1000), WaitResult::Abandoned);
    mutex.release();
}

TEST(NamedMutex, LockerReleasesOnException)
{
    NamedMutex mutex("Global\\Locker");
    try {
        NamedMutexLocker lock(mutex);
        ASSERT_EQ(lock.result(), WaitResult::Signaled);
        // Unwinding destroys the locker before the handler runs, so another thread can take the
        // mutex with a time-out of 0.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(waitOnOtherThread(mutex, 0), WaitResult::Signaled);
}

TEST(NamedMutex, UnusableObjectFailsEveryWait)
{
    // A block of another layout under the mutex's name (another build of the
    // suite, say) is not taken over: the mutex is invalid and waits fail.
    const QString path = platform::SharedSegment::runtimeFolder() + "/" +
                         platform::SharedSegment::fileName("mutex", "Global\\ForeignLayout");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const quint32 header[4] = {0x56584e4f, 99, 8, 0};
    file.write(reinterpret_cast<const char *>(header), sizeof header);
    file.resize(4096);
    // Closing flushes the block, which must be in place before the constructor below opens the
    // same name.
    file.close();

    NamedMutex mutex("Global\\ForeignLayout");
    EXPECT_FALSE(mutex.isValid());
    EXPECT_TRUE(mutex.errorString().contains("layout")) << mutex.errorString().toStdString();
    EXPECT_EQ(mutex.wait(0), WaitResult::Failed);
    // Even a wait without limit has to return at once when there is no usable mutex.
    EXPECT_EQ(mutex.wait(), WaitResult::Failed);
    EXPECT_FALSE(mutex.release());
}

TEST(NamedMutex, NeedsAName)
{
    // Unlike an event, which may be unnamed and private, a mutex without a name is invalid.
    NamedMutex mutex("");
    EXPECT_FALSE(mutex.isValid());
    EXPECT_TRUE(mutex.errorString().contains("name"));
    EXPECT_EQ(mutex.wait(0), WaitResult::Failed);
}
