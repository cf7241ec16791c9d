#include "platform/win/ChildProcess.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace platform {

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#endif
    return -1;
}

} // namespace

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !m_ended && !reap(false)) {
        // Still running: someone has to collect its exit status, or it stays a zombie.
        const pid_t pid = m_pid;
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    }
    if (m_pidFd >= 0)
        ::close(m_pidFd);
}

bool ChildProcess::start(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    if (m_pid > 0 && !m_ended) {
        m_strError = QStringLiteral("cannot start \"%1\": \"%2\" is still running").arg(program, m_strProgram);
        return false;
    }
    if (m_pidFd >= 0)
        ::close(m_pidFd);
    m_pid = -1;
    m_pidFd = -1;
    m_ended = false;
    m_exitCode = -1;
    m_signal = 0;
    m_startError = 0;
    m_strProgram = program;
    m_strError.clear();
    if (program.isEmpty()) {
        m_strError = QStringLiteral("cannot start a program without a name");
        return false;
    }

    std::vector<QByteArray> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(QFile::encodeName(program));
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray folder = QFile::encodeName(workingFolder);
    if (!workingFolder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    // Signals we ignore or block (SIGPIPE in a network layer, for one) must
    // not be inherited by the program.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    const bool bare = !program.contains(QLatin1Char('/'));
    const int rc = bare ? posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ)
                        : posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_startError = rc;
        if (rc == ENOENT && !workingFolder.isEmpty() && !QFile::exists(workingFolder))
            m_strError = QStringLiteral("cannot start \"%1\": working folder \"%2\" does not exist").arg(program, workingFolder);
        else if (rc == ENOENT)
            m_strError = QStringLiteral("cannot start \"%1\": program not found").arg(program);
        else
            m_strError = QStringLiteral("cannot start \"%1\": %2").arg(program, reason(rc));
        return false;
    }
    m_pid = pid;
    m_pidFd = openPidFd(pid);
    return true;
}

bool ChildProcess::reap(bool block)
{
    if (m_pid <= 0 || m_ended)
        return m_ended;
    int status = 0;
    pid_t rc;
    do {
        rc = ::waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0)
        return false;
    m_ended = true;
    if (rc < 0) {
        m_strError = QStringLiteral("lost the exit status of \"%1\": %2").arg(m_strProgram, reason(errno));
    } else if (WIFEXITED(status)) {
        m_exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        m_signal = WTERMSIG(status);
        m_strError = QStringLiteral("\"%1\" ended by signal %2").arg(m_strProgram).arg(m_signal);
    }
    return true;
}

bool ChildProcess::isRunning()
{
    return m_pid > 0 && !reap(false);
}

bool ChildProcess::waitForExit(int timeoutMs)
{
    if (m_pid <= 0)
        return false;
    if (reap(false))
        return true;
    if (timeoutMs < 0)
        return reap(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (m_pidFd >= 0) {
            pollfd p {m_pidFd, POLLIN, 0};
            ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        } else {
            // Kernels before 5.3 have no process descriptor to poll.
            std::this_thread::sleep_for(std::chrono::milliseconds(left > 2 ? 2 : (left > 0 ? left : 0)));
        }
        if (reap(false))
            return true;
        if (left <= 0)
            return false;
    }
}

void ChildProcess::kill()
{
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        reap(true);
    }
}

int ChildProcess::execute(const QString &program, const QStringList &arguments, int timeoutMs,
                          const QString &workingFolder, QString *error)
{
    ChildProcess child;
    QString message;
    int code = -1;
    if (!child.start(program, arguments, workingFolder))
        message = child.errorString();
    else if (!child.waitForExit(timeoutMs))
        message = QStringLiteral("\"%1\" did not end within %2 ms").arg(program).arg(timeoutMs);
    else if (child.crashSignal() != 0)
        message = child.errorString();
    else
        code = child.exitCode();
    if (error)
        *error = message;
    return code;
}

bool ChildProcess::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                                 QString *error, pid_t *pid)
{
    ChildProcess child;
    const bool ok = child.start(program, arguments, workingFolder);
    if (error)
        *error = child.errorString();
    if (pid)
        *pid = ok ? child.pid() : -1;
    return ok; // the destructor hands the running program to a reaper
}

} // namespace platform
