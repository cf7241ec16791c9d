/*
 * Runs an outside updater program on a worker thread, turns its exit code into a state kept in the
 * registry, and reports through the callbacks in TUpdaterUi. The constructor loads the stored
 * state, then either starts a check or just shows the remembered result. The worker hands over its
 * answer in m_UpdateCheckResult, which completed() reads after waiting for the thread, so the
 * field needs no lock. A non-null m_thread marks a check as in progress until completed() clears
 * it.
 */
#include "veltrix/app/Updater.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "platform/registry/Registry.h"
#include "platform/win/ChildProcess.h"
#include "veltrix/app/AppTexts.h"

#include <QDate>
#include <QDir>
#include <QThread>

bool TUpdaterProcessRunner::Run(const QString &program, const QStringList &args, const QString &folder,
                                quint32 *exitCode, QString *error)
{
    platform::ChildProcess process;
    if (!process.start(program, args, folder)) {
        *error = process.errorString();
        return false;
    }
    if (!process.waitForExit() || process.exitCode() < 0) {
        *error = QStringLiteral("Error - cannot retrieve exit code from updater");
        return false;
    }
    *exitCode = quint32(process.exitCode());
    return true;
}

bool TUpdaterProcessRunner::Start(const QString &program, const QStringList &args, const QString &folder,
                                  QString *error)
{
    return platform::ChildProcess::startDetached(program, args, folder, error);
}

TUpdater::TUpdater(TOptions options, std::shared_ptr<IUpdaterRunner> runner, TUpdaterUi ui, bool bCheckNow)
    : m_opt(std::move(options)), m_runner(std::move(runner)), m_ui(std::move(ui)), m_bUserInitiatedCheck(bCheckNow)
{
    if (!m_opt.today)
        m_opt.today = &TUpdater::Today;
    m_strUpdaterExe = QDir(m_opt.programFolder).filePath(QStringLiteral("VT6UpSrv"));
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TUpdater::FireLabelTimer);
    readState();
    // An explicit request skips the age test. Otherwise, with an interval of 7 and a last check on
    // day 45000, the next one is due from day 45007 on; with no stored day the 0 makes a check due
    // at once.
    if (bCheckNow) {
        CheckNow();
    } else if (m_opt.updateCheck && m_opt.today() - m_LastUpdateCheck >= m_opt.interval) {
        CheckNow();
    } else {
        // Writing back also replaces a missing or out-of-range stored state, which readState left
        // at usUnknown.
        writeState();
        startLabelTimer();
    }
}

TUpdater::~TUpdater()
{
    if (m_cancel)
        m_cancel->release();
    if (m_thread) {
        // The worker writes its result into this object through a raw pointer, so it must have
        // ended before the members go. Once past its start delay, this wait lasts as long as the
        // updater program runs.
        m_thread->wait();
        delete m_thread;
    }
}

int TUpdater::Today()
{
    // Day 0 is 30 December 1899, so 1 January 1900 gives 2.
    return int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

void TUpdater::log(const QString &section, const QString &text) const
{
    if (m_opt.debugLog)
        DebugOut(section, text);
}

void TUpdater::readState()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(QStringLiteral("\\") + m_opt.regKey))
        return;
    const int state = reg.ReadIntegerDef("UpdaterState", usUnknown);
    if (state >= usUnknown && state <= usError)
        m_state = TUpdaterState(state);
    m_LastUpdateCheck = reg.ReadIntegerDef("LastUpdateCheck", 0);
}

void TUpdater::writeState()
{
    TRegistry reg;
    if (!reg.OpenKey(QStringLiteral("\\") + m_opt.regKey, true))
        return;
    reg.WriteInteger("UpdaterState", m_state);
    reg.WriteInteger("LastUpdateCheck", m_LastUpdateCheck);
}

void TUpdater::startLabelTimer()
{
    m_timer.start();
}

void TUpdater::FireLabelTimer()
{
    // This can also be called directly while the timer is pending; stopping it keeps the label
    // from being set a second time.
    m_timer.stop();
    if (!m_ui.showLabel)
        return;
    if (m_state == usUpdateAvailable)
        m_ui.showLabel(ZentGetResourceString(Updater_UpdateAvailable), true);
    else
        m_ui.showLabel(QString(), false);
}

TUpdateCheckResult TUpdater::ResultOfExitCode(quint32 code, QString *text)
{
    switch (code) {
    case 0: *text = QStringLiteral("Result=Update available"); return ucUpdateAvailable;
    case 0xE0000011u: *text = QStringLiteral("Result=Up to date"); return ucUpToDate;
    case 0xE0000027u: *text = QStringLiteral("Result=Updater already running"); return ucAlreadyRunning;
    default: break;
    }
    static const struct { quint32 code; const char *text; } kErrors[] = {
        {0xE0000001u, "Path Expand Error"}, {0xE0000002u, "Config File Not Found"},
        {0xE0000003u, "Undefined Config File"}, {0xE0000004u, "Undefined File Version"},
        {0xE0000005u, "Unable to Save File"}, {0xE0000006u, "Invalid Command Line"},
        {0xE0000007u, "Invalid Client Config"}, {0xE000000Eu, "Invalid Server Config"},
        {0xE0000014u, "Invalid Update Entry"}, {0xE0000018u, "URL Not Found"}};
    *text = Format(QStringLiteral("Error code %Xh"), {code});
    // The hexadecimal text is the fallback for codes outside the table: 0xE0000002 ends as
    // "Result=Config File Not Found", while 5 ends as "Result=Error code 5h". Both count as
    // ucError.
    for (const auto &e : kErrors)
        if (e.code == code)
            *text = QString::fromLatin1(e.text);
    *text = QStringLiteral("Result=") + *text;
    return ucError;
}

void TUpdater::CheckNow()
{
    log(QStringLiteral("Updater.CheckNow"), QString());
    // The thread pointer stays set until completed() has run, so a request made before that is
    // dropped rather than queued.
    if (m_thread)
        return;
    m_UpdateCheckResult = ucInProgress;
    // The worker gets copies of all it needs and shares just the result field with this object.
    // The copied shared pointers keep the runner and the semaphore alive for as long as the lambda
    // exists.
    const QString exe = m_strUpdaterExe;
    const QString folder = m_opt.programFolder;
    const QStringList args{m_bUserInitiatedCheck ? QStringLiteral("/checknow") : QStringLiteral("/justcheck")};
    const int delay = m_opt.startDelayMs;
    const bool debug = m_opt.debugLog;
    std::shared_ptr<IUpdaterRunner> runner = m_runner;
    auto *result = &m_UpdateCheckResult;
    m_cancel = std::make_shared<QSemaphore>(0);
    std::shared_ptr<QSemaphore> cancel = m_cancel;
    m_thread = QThread::create([=] {
        if (debug)
            DebugOut(QStringLiteral("UpdateCheckThread.Execute"));
        // A timeout gives false and lets the check go ahead; true means the destructor released
        // the permit.
        if (delay > 0 && cancel->tryAcquire(1, delay))
            return;   // the program ends meanwhile: no check
        if (debug)
            DebugOut(QStringLiteral("Running \"") + exe + QStringLiteral("\" ") + args.join(u' '));
        quint32 code = 0;
        QString error;
        if (!runner->Run(exe, args, folder, &code, &error)) {
            if (debug)
                DebugOut(QStringLiteral("Error - cannot start updater: ") + error);
            *result = ucError;
            return;
        }
        QString text;
        *result = ResultOfExitCode(code, &text);
        if (debug)
            DebugOut(QStringLiteral("UpdateCheckThread.HandleUpdaterResult"), text);
    });
    // The queued call brings completed() into this object's own thread, where the QThread can be
    // waited for and deleted; that thread needs a running event loop for it.
    connect(m_thread, &QThread::finished, this, &TUpdater::completed, Qt::QueuedConnection);
    m_thread->start();
    if (m_ui.showProgress)
        m_ui.showProgress(true);
}

void TUpdater::UserCheckNow()
{
    // Set before the call because CheckNow picks the updater's argument from it. When a check is
    // already running the flag still has an effect, as completed() consults it before reacting.
    m_bUserInitiatedCheck = true;
    CheckNow();
}

void TUpdater::completed()
{
    if (m_thread) {
        // The finished signal is emitted from the worker before the thread has fully ended, and a
        // QThread must not be deleted while it runs.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    if (m_ui.showProgress)
        m_ui.showProgress(false);
    switch (m_UpdateCheckResult) {
    case ucError: m_state = usError; break;
    case ucUpToDate: m_state = usUpToDate; break;
    case ucUpdateAvailable: m_state = usUpdateAvailable; break;
    default: break;   // already running, in progress: the state stays
    }
    // The day moves on after a failure too, so a failed check is repeated automatically after a
    // full interval, not at the next start.
    m_LastUpdateCheck = m_opt.today();
    writeState();
    startLabelTimer();
    // A failed automatic check stays silent apart from the stored state. A user's check that finds
    // an update needs no reaction, since it already ran the updater with /checknow.
    if ((m_state == usError && m_bUserInitiatedCheck) || (m_state == usUpdateAvailable && !m_bUserInitiatedCheck))
        react();
}

void TUpdater::OnStatusBarLabelClick()
{
    m_bUserInitiatedCheck = true;
    react();
}

void TUpdater::react()
{
    if (m_state == usUpdateAvailable) {
        if (m_bUserInitiatedCheck) {
            // This does not loop: completed() does not call react() again when a user's check
            // finds an update.
            CheckNow();
        } else {
            QString error;
            if (!m_runner->Start(m_strUpdaterExe, {QStringLiteral("/checknow")}, m_opt.programFolder, &error)
                && m_ui.showError)
                m_ui.showError(ZentGetResourceString(Updater_VersionCheckError));
        }
    } else if (m_state == usError && m_ui.showError) {
        m_ui.showError(ZentGetResourceString(Updater_VersionCheckError));
    }
}
