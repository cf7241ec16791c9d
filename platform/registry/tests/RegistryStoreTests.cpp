#include "platform/registry/tests/RegistryTestSupport.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &name, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Runs body in a child process and gives its exit code (-1 when it died).
int inChild(const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int rc = 1;
        try {
            rc = body();
        } catch (...) {
            rc = 99;
        }
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({".registry.ini.*"}, QDir::Files | QDir::Hidden);
}

} // namespace

// The suite is named after the unit; the alias hides the class of that name.
namespace store_tests {
using RegistryStore = RegistryFixture;

// Separate processes that write at the same time into the same key and
// into keys of their own lose none of each other's values.
TEST_F(RegistryStore, ConcurrentWritersLoseNoValue)
{
    const int kWriters = 4;
    const int kValues = 60;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int rc = 0;
            try {
                TRegistry shared, own;
                if (!shared.OpenKey("Software\\Zent\\Veltrix\\6.0\\Shared", true)
                    || !own.OpenKey(QStringLiteral("Software\\Zent\\Writer%1").arg(w), true))
                    ::_exit(2);
                for (int i = 0; i < kValues; ++i) {
                    shared.WriteInteger(QStringLiteral("w%1_%2").arg(w).arg(i), i);
                    own.WriteString(QStringLiteral("v%1").arg(i), QStringLiteral("%1").arg(w));
                }
            } catch (...) {
                rc = 3;
            }
            ::_exit(rc);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    reload();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\Shared", false));
    EXPECT_EQ(reg.GetValueNames().size(), kWriters * kValues);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kValues; ++i)
            ASSERT_EQ(reg.ReadIntegerDef(QStringLiteral("w%1_%2").arg(w).arg(i), -1), i);
    }
    reg.CloseKey();
    for (int w = 0; w < kWriters; ++w) {
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Zent\\Writer%1").arg(w), false));
        EXPECT_EQ(reg.GetValueNames().size(), kValues);
    }
    EXPECT_TRUE(TRegistry::LoadErrors(HKEY_CURRENT_USER).isEmpty());
    EXPECT_TRUE(leftovers(dir() + "/CurrentUser").isEmpty());
}

// A process sees what another process wrote after it had read the file.
TEST_F(RegistryStore, SeesChangesOfOtherProcesses)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\General", true));
    reg.WriteString("Language", "deu");
    EXPECT_EQ(inChild([] {
                  TRegistry other;
                  if (!other.OpenKey("Software\\Zent\\Veltrix\\6.0\\General", false))
                      return 2;
                  other.WriteString("Language", "enu");
                  return 0;
              }),
              0);
    EXPECT_EQ(reg.ReadString("Language"), "enu");
}

// A write that cannot complete leaves the old file as it was, and the
// process goes on seeing the stored values.
TEST_F(RegistryStore, FailedWriteKeepsTheOldFile)
{
    const QString file = TRegistry::FileName(HKEY_CURRENT_USER);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\General", true));
        reg.WriteString("Language", "deu");
    }
    const QByteArray before = readFile(file);
    ASSERT_FALSE(before.isEmpty());

    // The disk is full: the file size limit makes the temporary file's write fail.
    EXPECT_EQ(inChild([&] {
                  ::signal(SIGXFSZ, SIG_IGN);
                  rlimit limit{rlim_t(before.size() + 16), rlim_t(before.size() + 16)};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  TRegistry reg;
                  if (!reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\General", false))
                      return 2;
                  try {
                      reg.WriteString("Big", QString(4096, 'x'));
                  } catch (const ERegistryException &e) {
                      if (!e.Message().contains(file))
                          return 4;
                      // The failed change is not visible either.
                      return reg.ValueExists("Big") || reg.ReadString("Language") != "deu" ? 5 : 0;
                  }
                  return 3;
              }),
              0);
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(leftovers(dir() + "/CurrentUser").isEmpty());

    // The folder is read-only. Root may write anywhere, so the check runs
    // as an unprivileged user then.
    const QString folder = dir() + "/CurrentUser";
    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    if (root) {
        ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), nobody, nobody), 0);
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), nobody, nobody), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    EXPECT_EQ(inChild([&] {
                  if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                      return 2;
                  TRegistry reg;
                  // Asking for write access is refused like a key without rights.
                  if (reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\General", false)
                      || reg.LastError() != ERROR_ACCESS_DENIED)
                      return 3;
                  // Reading still works, and a write raises.
                  if (!reg.OpenKeyReadOnly("Software\\Zent\\Veltrix\\6.0\\General")
                      || reg.ReadString("Language") != "deu")
                      return 4;
                  reg.CloseKey();
                  try {
                      reg.WriteString("AtRoot", "x");
                  } catch (const ERegistryException &) {
                      return 0;
                  }
                  return 5;
              }),
              0);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(leftovers(folder).isEmpty());
}

// A damaged file is read as far as it is valid, the fault is reported with
// file and line, and the damaged original is kept aside when rewritten.
TEST_F(RegistryStore, DamagedFileIsReadAndKeptAside)
{
    const QString file = TRegistry::FileName(HKEY_CURRENT_USER);
    const QByteArray damaged =
        "; Veltrix registry HKEY_CURRENT_USER\n"
        "[Software\\Zent\\Veltrix\\6.0\\General]\n"
        "\"Language\"=\"deu\"\n"
        "\"DecimalPlaces\"=\"three\"\n"
        "\"Oops\"=dword:12\n"
        "\"TimeFormat\"=\"hh:nn";
    writeFile(file, damaged);

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Veltrix\\6.0\\General", false));
    EXPECT_EQ(reg.ReadString("Language"), "deu");
    // A value of the wrong type is reported when read, not a crash.
    EXPECT_THROW(reg.ReadInteger("DecimalPlaces"), ERegistryException);
    EXPECT_EQ(reg.ReadIntegerDef("DecimalPlaces", 1), 1);
    EXPECT_FALSE(reg.ValueExists("Oops"));
    EXPECT_FALSE(reg.ValueExists("TimeFormat"));
    const QStringList errors = TRegistry::LoadErrors(HKEY_CURRENT_USER);
    ASSERT_GE(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(file + ":5: ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith(file + ":6: ")) << errors[1].toStdString();

    reg.WriteInteger("DecimalPlaces", 3);
    EXPECT_EQ(readFile(file + ".broken"), damaged);
    reload();
    EXPECT_TRUE(TRegistry::LoadErrors(HKEY_CURRENT_USER).isEmpty());
    EXPECT_EQ(reg.ReadString("Language"), "deu");
    EXPECT_EQ(reg.ReadInteger("DecimalPlaces"), 3);
}

TEST_F(RegistryStore, UnreadableFileIsNotOverwritten)
{
    const QString file = TRegistry::FileName(HKEY_CURRENT_USER);
    writeFile(file, "[K]\n\"a\"=\"1\"\n");
    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    if (root) {
        ASSERT_EQ(::chmod(QFile::encodeName(dir()).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(dir() + "/CurrentUser").constData(), nobody, nobody), 0);
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), nobody, nobody), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0200), 0);
    EXPECT_EQ(inChild([&] {
                  if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                      return 2;
                  TRegistry reg;
                  if (reg.KeyExists("K") || TRegistry::LoadErrors(HKEY_CURRENT_USER).isEmpty())
                      return 3;
                  try {
                      reg.WriteString("b", "2");
                  } catch (const ERegistryException &) {
                      return 0;
                  }
                  return 4;
              }),
              0);
    ::chmod(QFile::encodeName(file).constData(), 0600);
    EXPECT_EQ(readFile(file), QByteArray("[K]\n\"a\"=\"1\"\n"));
}

TEST_F(RegistryStore, UserFilesArePrivate)
{
    TRegistry reg;
    reg.WriteString("x", "1");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(dir() + "/CurrentUser").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(TRegistry::FileName(HKEY_CURRENT_USER)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

} // namespace store_tests

namespace store_tests {

// A batch writes its changes once, at its end; a process that writes
// meanwhile waits and loses nothing.
TEST_F(RegistryStore, BatchWritesOnceAndKeepsOthersWaiting)
{
    const QString file = TRegistry::FileName(HKEY_CURRENT_USER);
    const QString key = "Software\\Zent\\Veltrix\\6.0\\FontsAndColors";
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // The other process starts before the batch, so that it holds no copy of it.
    const pid_t other = ::fork();
    if (other == 0) {
        char c = 0;
        ::close(go[1]);
        if (::read(go[0], &c, 1) != 1)
            ::_exit(2);
        TRegistry r;
        r.OpenKey(key, true);
        r.WriteString("Other", "x");
        ::_exit(0);
    }
    ::close(go[0]);
    {
        TRegistryBatch batch(HKEY_CURRENT_USER);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        for (int i = 0; i < 50; ++i)
            reg.WriteInteger(QStringLiteral("Item%1").arg(i), i);
        EXPECT_EQ(reg.ReadInteger("Item49"), 49);   // visible here at once
        EXPECT_FALSE(QFileInfo::exists(file));        // not yet written

        const char c = 1;
        ASSERT_EQ(::write(go[1], &c, 1), 1);
        ::usleep(200 * 1000);
        int status = 0;
        EXPECT_EQ(::waitpid(other, &status, WNOHANG), 0);   // still waiting for the lock
        batch.Commit();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    reload();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.GetValueNames().size(), 51);
    EXPECT_EQ(reg.ReadInteger("Item0"), 0);
    EXPECT_EQ(reg.ReadString("Other"), "x");
}

} // namespace store_tests

#include <atomic>
#include <thread>

namespace store_tests {

// Settings written on the way out take a batch that never throws: it writes
// them at once when it holds the root, and holds nothing when the root's
// folder cannot be made, so each change is then refused on its own.
TEST_F(RegistryStore, QuietBatchWritesOnceOrLeavesTheWritesAlone)
{
    const QString file = TRegistry::FileName(HKEY_CURRENT_USER);
    {
        TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Quiet", true));
        reg.WriteInteger("A", 1);
        reg.WriteInteger("B", 2);
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    reload();
    {
        TRegistry reg(KEY_READ);
        ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Quiet", false));
        EXPECT_EQ(reg.ReadInteger("B"), 2);
    }

    // The registry folder would lie below a plain file.
    writeFile(dir() + "/plain", "x");
    qputenv("VELTRIX_REGISTRY_DIR", QFile::encodeName(dir() + "/plain/registry"));
    reload();
    EXPECT_NO_THROW({
        TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
        TRegistry reg;
        EXPECT_FALSE(reg.OpenKey("Software\\Zent\\Quiet", true));
        EXPECT_THROW(reg.WriteInteger("AtRoot", 1), ERegistryException);
    });
}

// Threads of one process share the cached roots; their writes and reads
// interleave without losing a value.
TEST_F(RegistryStore, ThreadsShareTheRoots)
{
    const int kThreads = 4, kValues = 40;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            try {
                TRegistry reg;
                if (!reg.OpenKey("Software\\Zent\\Threads", true))
                    ++failures;
                for (int i = 0; i < kValues; ++i) {
                    if (i % 10 == 0) {
                        TRegistryBatch batch(HKEY_CURRENT_USER);
                        reg.WriteInteger(QStringLiteral("b%1_%2").arg(t).arg(i), i);
                        batch.Commit();
                    } else {
                        reg.WriteInteger(QStringLiteral("t%1_%2").arg(t).arg(i), i);
                    }
                    reg.GetValueNames();
                }
            } catch (...) {
                ++failures;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    reload();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\Threads", false));
    EXPECT_EQ(reg.GetValueNames().size(), kThreads * kValues);
}

} // namespace store_tests
