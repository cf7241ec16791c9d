#pragma once

#include "platform/win/WaitResult.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace platform {

// A started program. The arguments reach the program exactly as given, one
// argv entry each: no shell runs and nothing is split at blanks or quotes.
// The child gets default signal handling and none of our descriptors beyond
// standard input, output and error.
//
// Like a Windows process handle, dropping the object does not stop the
// program: one still running is reaped in the background when it ends.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Starts `program` (a path, or a bare name looked up on PATH) in
    // `workingFolder` (empty: ours). False with errorString() when it cannot
    // start, naming the program and the reason.
    bool start(const QString &program, const QStringList &arguments, const QString &workingFolder = QString());

    bool isRunning();
    pid_t pid() const { return m_pid; }

    // Waits until the program ends, at most timeoutMs (kInfinite: no limit).
    // True when it has ended; it keeps running after a time-out.
    bool waitForExit(int timeoutMs = kInfinite);

    // After the program ended: its exit code, or -1 when a signal ended it
    // (crashSignal() tells which).
    int exitCode() const { return m_exitCode; }
    int crashSignal() const { return m_signal; }
    bool hasEnded() const { return m_ended; }
    QString errorString() const { return m_strError; }
    // The errno value of the last start that failed in the system (0 when
    // the start succeeded or was refused before the system was asked).
    int startError() const { return m_startError; }

    // Ends the program at once (SIGKILL) and reaps it.
    void kill();

    // Starts the program, waits for its end at most timeoutMs and gives the
    // exit code, or -1 with *error set when it could not start, timed out (the
    // program is then left running) or crashed.
    static int execute(const QString &program, const QStringList &arguments, int timeoutMs = kInfinite,
                       const QString &workingFolder = QString(), QString *error = nullptr);

    // Starts the program without waiting for it or keeping it.
    static bool startDetached(const QString &program, const QStringList &arguments,
                              const QString &workingFolder = QString(), QString *error = nullptr,
                              pid_t *pid = nullptr);

private:
    bool reap(bool block);

    pid_t m_pid = -1;
    int m_pidFd = -1;
    bool m_ended = false;
    int m_exitCode = -1;
    int m_signal = 0;
    int m_startError = 0;
    QString m_strProgram;
    QString m_strError;
};

} // namespace platform
