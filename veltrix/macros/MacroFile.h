// TMacroFile: what every macro file of the main program has, whatever its
// language: its path, the file date of its last load, whether it belongs to
// the open project, and the worker thread of a run. A run goes idle ->
// running -> finished (ThreadFinished on the main thread) or stopped (Stop,
// which waits for the worker and reports nothing). One run per file at a time.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

class TMacroFile
{
public:
    explicit TMacroFile(const QString &fullName);
    virtual ~TMacroFile();
    TMacroFile(const TMacroFile &) = delete;
    TMacroFile &operator=(const TMacroFile &) = delete;

    QString FullName() const { return m_strFullName; }
    void SetFullName(const QString &fullName) { m_strFullName = fullName; }
    // The file name without folder and extension; empty without a file name part.
    QString DisplayName() const;
    bool IsProjectMacroFile() const { return m_bIsProjectMacro; }
    void SetProjectMacroFile(bool value) { m_bIsProjectMacro = value; }
    bool IsRunning() const { return m_thread != nullptr; }

    using TNotify = std::function<void(TMacroFile *sender)>;
    void SetOnThreadFinished(TNotify handler) { m_OnThreadFinished = std::move(handler); }

    // Starts a run on a worker; false when CanRun refuses or one runs.
    bool Run();
    // Asks the running worker to stop, waits for it (serving the main-thread
    // queue meanwhile, so a worker waiting on the main thread can end) and
    // frees it; the finished handler does not run for a stopped run.
    void Stop();

    virtual bool CanRun() const { return true; }
    virtual bool Update() { return false; }

    // The file date recorded at the last load; invalid = never recorded.
    QDateTime FileDate() const { return m_tmFileDate; }
    void UpdateFileDate();
    // A date was recorded, the file exists and its date differs from it.
    bool CheckFileDateModified() const;

protected:
    // The suspended worker of a run (owned by the file until it ends).
    virtual QThread *CreateThread() = 0;
    virtual void BreakThread(QThread *thread) { (void)thread; }
    virtual void ThreadFinished();

private:
    QString m_strFullName;
    QDateTime m_tmFileDate;
    bool m_bIsProjectMacro = false;
    QThread *m_thread = nullptr;
    TNotify m_OnThreadFinished;
    QObject m_context;   // receives the worker's end on the main thread
    // Set by the worker as its last step, read after QThread::wait(): the
    // worker's writes (its result, the run's state) are then ordered before
    // what the main thread does next, such as deleting the run, by the C++
    // memory model itself and not only by the lock inside QThread::wait().
    std::atomic<bool> m_threadEnded {false};
    void joined();
};
