/*
 * Converts a private copy of a symbol model on a worker thread and reports to handlers that run on
 * the main thread. Start makes the copy and launches body, which sets the target version, runs the
 * chosen steps, validates the result and calls finish. The worker waits for its main-thread calls,
 * so whoever joins it must keep serving them. After a cancel the copy may be half converted, and
 * the finish handler is not called.
 */
#include "symedit/convert/Converter.h"

#include "symedit/convert/ConvertSteps.h"
#include "symedit/convert/ConvertTexts.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymRules.h"

#include "platform/threads/MainThread.h"

#include <chrono>

namespace symedit {

namespace {

QString VersionText(int version)
{
    // Other version numbers never reach FormatVersionToText and show as "?".
    if (version == kFormat31 || version == kFormat50 || version == kFormat60)
        return FormatVersionToText(version);
    return QStringLiteral("?");
}

} // namespace

TConverter::TConverter() = default;

TConverter::~TConverter()
{
    if (!m_finished.load())
        Stop(true);
    joinWorker();
}

void TConverter::Start(const TAppSymbols &source, int currentVersion, int targetVersion, TConvertSettings settings)
{
    if (Running())
        Stop(true);
    // A worker that has ended by itself is still joinable and has to be joined before it is
    // replaced.
    joinWorker();
    // The copy is complete before the worker exists, so the open model is never read by two
    // threads and the worker owns the copy from its first line.
    m_pSymbols = std::make_unique<TAppSymbols>();
    m_pSymbols->Assign(&source);
    m_nCurrentVersion = currentVersion;
    m_nTargetVersion = targetVersion;
    m_settings = settings;
    m_fConflicts = false;
    m_cancel.store(false);
    m_finished.store(false);
    // Reset before the thread starts: a value left from the last run would let joinWorker stop
    // serving and block in the join.
    m_workerDone.store(false);
    m_worker = std::jthread([this](std::stop_token stop) {
        body(stop);
        m_workerDone.store(true);
        // Wakes a waiting joinWorker to test the flag again, so the flag has to be set first.
        platform::MainThread::notify();
    });
}

void TConverter::Stop(bool canceled)
{
    if (!m_worker.joinable())
        return;
    Q_UNUSED(canceled);
    // Set before the handler test, so that a Stop called from inside a handler still cancels the
    // run although it returns early.
    m_cancel.store(true);
    if (m_nInHandler > 0)
        return; // the worker waits for this handler; it ends once the handler has returned
    m_worker.request_stop();
    joinWorker();
}

void TConverter::joinWorker()
{
    if (!m_worker.joinable())
        return;
    // Never a plain join: the worker may sit in a main-thread call that only we can serve.
    platform::MainThread::waitServing([this] { return m_workerDone.load(); });
    m_worker.join();
}

// Validates the copy anew and returns true if it has errors; without a copy the answer is false.
bool TConverter::CheckAgain()
{
    if (!m_pSymbols)
        return false;
    m_pSymbols->Validate();
    m_fConflicts = m_pSymbols->AnyErrors();
    return m_fConflicts;
}

bool TConverter::ErrorExists() const { return m_pSymbols && m_pSymbols->AnyErrors(); }

void TConverter::pause() const
{
    if (m_sleepMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_sleepMs));
}

void TConverter::proceed(const QString &text, std::stop_token stop)
{
    platform::MainThread::run(
        [this, &text] {
            // A call the main thread takes up after cancelling (while Stop waits) says nothing.
            if (!m_onProceed || canceled())
                return;
            bool proceed = true;
            ++m_nInHandler;
            m_onProceed(this, text, proceed);
            --m_nInHandler;
        },
        stop);
}

void TConverter::finish(bool canceled, std::stop_token stop)
{
    platform::MainThread::run(
        [this, canceled] {
            // Asks the converter, not the parameter of the same name. A cancel can arrive after
            // the worker's last test but before this call is taken up; then no handler runs and
            // m_finished stays false.
            if (this->canceled())
                return;
            if (m_onFinished) {
                ++m_nInHandler;
                m_onFinished(this, m_fConflicts, canceled);
                --m_nInHandler;
            }
            m_finished.store(true);
        },
        stop);
}

void TConverter::body(std::stop_token stop)
{
    proceed(ZentGetResourceString(DlgConvert_Progress_Starting), stop);
    proceed(QString(35, QLatin1Char('=')), stop);
    proceed(ZentFormat(DlgConvert_Progress_CurrentFormat, {VersionText(m_nCurrentVersion)}), stop);
    proceed(ZentFormat(DlgConvert_Progress_TargetFormat, {VersionText(m_nTargetVersion)}), stop);
    proceed(QString(), stop);
    pause();
    // An unknown target leaves the version of the copy unchanged.
    if (m_nTargetVersion == kFormat31 || m_nTargetVersion == kFormat50 || m_nTargetVersion == kFormat60)
        m_pSymbols->ChangeFormatVersion(FormatVersionToText(m_nTargetVersion)); // validated after the steps
    if (canceled())
        return;
    TConvertContext context{*m_pSymbols, m_nTargetVersion, m_settings, [this] { return canceled(); },
                            [this, stop](const QString &line) { proceed(line, stop); }};
    for (TConvertSetting step : ConvertSteps::StepsOf(m_nCurrentVersion, m_nTargetVersion)) {
        if (canceled())
            return;
        if (!HasSetting(m_settings, step))
            continue;
        proceed(ConvertSteps::ProgressText(step), stop);
        ConvertSteps::Run(step, context);
        pause();
    }
    if (canceled())
        return;
    m_pSymbols->Validate();
    m_fConflicts = m_pSymbols->AnyErrors();
    if (!canceled())
        finish(false, stop);
}

} // namespace symedit
