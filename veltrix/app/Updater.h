// The update check: asks the outside update service program "VT6UpSrv" of the
// program folder whether a newer version exists, at most once per configured
// number of days or when the user asks, shows the answer in a status-bar
// label and starts the service interactively when an update is there.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QSemaphore>
#include <QTimer>

#include <functional>
#include <memory>

class QThread;

enum TUpdateCheckResult : int { ucInProgress, ucError, ucUpToDate, ucUpdateAvailable, ucAlreadyRunning };
enum TUpdaterState : int { usUnknown, usUpToDate, usUpdateAvailable, usError };

// How the checker runs the service program; tests hand in a fake.
class IUpdaterRunner
{
public:
    virtual ~IUpdaterRunner() = default;
    // Runs the program and waits for its end; false with *error when it
    // cannot start or gives no exit code.
    virtual bool Run(const QString &program, const QStringList &args, const QString &folder, quint32 *exitCode,
                     QString *error) = 0;
    // Starts the program without waiting.
    virtual bool Start(const QString &program, const QStringList &args, const QString &folder, QString *error) = 0;
};

// The runner of real programs (no shell; arguments passed as they are).
class TUpdaterProcessRunner : public IUpdaterRunner
{
public:
    bool Run(const QString &program, const QStringList &args, const QString &folder, quint32 *exitCode,
             QString *error) override;
    bool Start(const QString &program, const QStringList &args, const QString &folder, QString *error) override;
};

// The status-bar label and the message box of the checker.
struct TUpdaterUi {
    std::function<void(const QString &caption, bool visible)> showLabel;
    std::function<void(const QString &text)> showError;
    // A check starts (true) or has ended (false).
    std::function<void(bool checking)> showProgress;
};

class TUpdater : public QObject
{
    Q_OBJECT
public:
    struct TOptions {
        QString programFolder;           // where "VT6UpSrv" lies
        QString regKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\Updater");
        int interval = 7;                // days between automatic checks
        bool updateCheck = true;         // the application setting "UpdateCheck"
        bool debugLog = false;
        int startDelayMs = 500;          // the service is given a moment after start-up
        std::function<int()> today;      // whole days since 30 December 1899
    };
    TUpdater(TOptions options, std::shared_ptr<IUpdaterRunner> runner, TUpdaterUi ui, bool bCheckNow);
    ~TUpdater() override;

    // The exit code of the service as a result, with its log text.
    static TUpdateCheckResult ResultOfExitCode(quint32 code, QString *text);
    static int Today();

    void CheckNow();
    void UserCheckNow();
    void OnStatusBarLabelClick();
    bool IsChecking() const { return m_thread != nullptr; }
    TUpdaterState State() const { return m_state; }
    int LastUpdateCheck() const { return m_LastUpdateCheck; }
    QString UpdaterExe() const { return m_strUpdaterExe; }
    bool LabelTimerActive() const { return m_timer.isActive(); }
    // Runs the label timer's work at once (tests do not wait a second).
    void FireLabelTimer();

private:
    TOptions m_opt;
    std::shared_ptr<IUpdaterRunner> m_runner;
    TUpdaterUi m_ui;
    QString m_strUpdaterExe;
    TUpdaterState m_state = usUnknown;
    int m_LastUpdateCheck = 0;
    TUpdateCheckResult m_UpdateCheckResult = ucInProgress;
    QThread *m_thread = nullptr;
    // Released when the checker goes: a check still waiting for its start
    // delay ends at once instead of holding up the program's exit.
    std::shared_ptr<QSemaphore> m_cancel;
    QTimer m_timer;
    bool m_bUserInitiatedCheck = false;

    void readState();
    void writeState();
    void startLabelTimer();
    void completed();
    void react();
    void log(const QString &section, const QString &text) const;
};
