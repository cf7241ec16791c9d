/*
 * Runs a helper program, whose path is compiled in as VELTRIX_TEST_CHILD, through
 * platform::ChildProcess and checks what comes back: arguments, exit codes, the ending signal,
 * error texts and the working folder. The helper's first argument picks what it does; in its
 * "args" and "cwd" modes it reports through a file in a temporary folder, which the test reads
 * once the helper has ended. The timing tests compare steady-clock readings with limits well under
 * the helper's sleep.
 */
#include "platform/win/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

using platform::ChildProcess;

namespace {

const QString kChild = QStringLiteral(VELTRIX_TEST_CHILD);

// Splits at the NUL that follows each argument. "a" and an empty argument arrive as a, NUL, NUL,
// which gives three pieces; dropping the last leaves both, so empty arguments survive. An
// unreadable file gives a marker that matches no expected list.
QStringList readArguments(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {"<no file>"};
    QByteArray all = f.readAll();
    QStringList out;
    for (const QByteArray &part : all.split('\0'))
        out << QString::fromUtf8(part);
    out.removeLast(); // after the last terminator
    return out;
}

} // namespace

TEST(ChildProcess, ArgumentsArriveUnchanged)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/args";
    // A shell or a second round of splitting on the way would change at least one of these.
    const QStringList tricky = {
        "plain", "with blank", "  leading and trailing  ", "\"quoted\"", "/f:\"C:\\P\\my file.sym\"",
        "it's", "$HOME", "`date`", "a;b|c&d>e", "*", "", "tab\there", "new\nline", "Grüße",
    };
    QString error;
    const int code = ChildProcess::execute(kChild, QStringList {"args", out, "0"} + tricky, 10000, {}, &error);
    ASSERT_EQ(code, 0) << error.toStdString();
    EXPECT_EQ(readArguments(out), tricky);
}

TEST(ChildProcess, ExitCodesAndCrash)
{
    QTemporaryDir dir;
    for (int expected : {0, 1, 2, 13, 255}) {
        QString error;
        EXPECT_EQ(ChildProcess::execute(kChild, {"args", dir.path() + "/a", QString::number(expected)}, 10000, {}, &error),
                  expected);
        // A non-zero exit code is a result, not an error, so the text stays empty.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    ChildProcess crash;
    ASSERT_TRUE(crash.start(kChild, {"crash"}));
    ASSERT_TRUE(crash.waitForExit(10000));
    EXPECT_EQ(crash.crashSignal(), SIGABRT);
    EXPECT_EQ(crash.exitCode(), -1);
}

TEST(ChildProcess, MissingProgramIsAClearError)
{
    QTemporaryDir dir;
    struct Case {
        QString program;
        QString folder;
        QString expected;
    } cases[] = {
        {dir.path() + "/NoSuch.exe", {}, "program not found"},
        {"veltrix-no-such-program-anywhere", {}, "program not found"},
        {kChild, dir.path() + "/missing-folder", "working folder"},
        {"", {}, "without a name"},
    };
    for (const Case &c : cases) {
        QString error;
        // -1 lies outside 0 to 255, so it cannot be mistaken for the program's own exit code.
        EXPECT_EQ(ChildProcess::execute(c.program, {}, 1000, c.folder, &error), -1);
        EXPECT_TRUE(error.contains(c.expected)) << error.toStdString();
        if (!c.program.isEmpty()) {
            EXPECT_TRUE(error.contains(c.program)) << error.toStdString();
        }
    }
    // A file that is not a program.
    QFile text(dir.path() + "/notes.txt");
    // Created without execute permission: the file exists but cannot be run.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    QString error;
    EXPECT_FALSE(ChildProcess::startDetached(text.fileName(), {}, {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ChildProcess, WorkingFolder)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_EQ(ChildProcess::execute(kChild, {"cwd", dir.path() + "/cwd"}, 10000, dir.path(), &error), 0)
        << error.toStdString();
    QFile f(dir.path() + "/cwd");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both sides are resolved because getcwd reports a path without symbolic links, while the
    // temporary folder's path may contain some.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(f.readAll())).canonicalPath(), QDir(dir.path()).canonicalPath());
}

TEST(ChildProcess, TimeOutLeavesTheProgramRunning)
{
    ChildProcess child;
    ASSERT_TRUE(child.start(kChild, {"sleep", "10000"}));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(child.waitForExit(50));
    // Half the helper's 10 s sleep: the wait came back by its time-out, not because the helper
    // ended.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_TRUE(child.isRunning());
    child.kill();
    // Asked with no wait in between, so the end must be known when kill() returns.
    EXPECT_FALSE(child.isRunning());
    EXPECT_EQ(child.crashSignal(), SIGKILL);

    QString error;
    EXPECT_EQ(ChildProcess::execute(kChild, {"sleep", "400"}, 30, {}, &error), -1); // left running, reaped later
    EXPECT_TRUE(error.contains("did not end")) << error.toStdString();
}

TEST(ChildProcess, StartDetachedDoesNotWait)
{
    const auto before = std::chrono::steady_clock::now();
    pid_t pid = -1;
    QString error;
    ASSERT_TRUE(ChildProcess::startDetached(kChild, {"sleep", "3000"}, {}, &error, &pid)) << error.toStdString();
    EXPECT_GT(pid, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
}
