#pragma once
// TConverter: brings a working copy of the open symbol file from its format version to
// another one. The copy is made on the calling (main) thread in Start; a worker thread then
// runs the steps the settings switch on and validates the copy. Progress lines and the end of
// the run reach the main thread through the main-thread queue, the worker waiting until each
// handler has run. Only the worker touches the copy until OnFinished (or Stop) has returned.

#include "symedit/convert/ConvertSettings.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace symedit {

class TAppSymbols;

class TConverter
{
public:
    // Continue comes in as true; the worker does not act on it (cancelling is Stop's job).
    using TProceed = std::function<void(TConverter *sender, const QString &text, bool &proceed)>;
    using TFinished = std::function<void(TConverter *sender, bool errorFound, bool canceled)>;

    TConverter();
    ~TConverter();
    TConverter(const TConverter &) = delete;
    TConverter &operator=(const TConverter &) = delete;

    // Copies `source` (which the worker never reads) and starts the worker; returns at once.
    // A previous working copy is discarded, a previous run stopped first.
    void Start(const TAppSymbols &source, int currentVersion, int targetVersion, TConvertSettings settings);
    // Cancels the run and waits for the worker while serving its main-thread calls. Called
    // from inside one of this converter's handlers it only sets the cancel flag: the worker
    // ends after the handler returns.
    void Stop(bool canceled = true);
    // Asks the worker to end at the next object; does not wait.
    void RequestCancel() { m_cancel.store(true); }
    // Validates the working copy again; whether any object still has an error.
    bool CheckAgain();
    // Whether the working copy has an error, without validating.
    bool ErrorExists() const;

    int CurrentVersion() const { return m_nCurrentVersion; }
    int TargetVersion() const { return m_nTargetVersion; }
    TConvertSettings Settings() const { return m_settings; }
    TAppSymbols *Symbols() const { return m_pSymbols.get(); }
    bool Finished() const { return m_finished.load(); }
    bool Running() const { return m_worker.joinable() && !m_workerDone.load(); }

    void SetOnProceed(TProceed handler) { m_onProceed = std::move(handler); }
    void SetOnFinished(TFinished handler) { m_onFinished = std::move(handler); }
    // The pause after the opening lines and after each step (350 ms; 0 in tests).
    void SetSleepTime(int ms) { m_sleepMs = ms; }
    int SleepTime() const { return m_sleepMs; }

private:
    void body(std::stop_token stop);
    void proceed(const QString &text, std::stop_token stop);
    void finish(bool canceled, std::stop_token stop);
    void pause() const;
    bool canceled() const { return m_cancel.load(std::memory_order_relaxed); }
    void joinWorker();

    std::unique_ptr<TAppSymbols> m_pSymbols;
    TConvertSettings m_settings = 0;
    int m_nCurrentVersion = 0;
    int m_nTargetVersion = 0;
    bool m_fConflicts = false; // worker-written, read on the main thread after OnFinished
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{true};
    std::atomic<bool> m_workerDone{true};
    int m_sleepMs = 350;
    int m_nInHandler = 0; // main thread only
    TProceed m_onProceed;
    TFinished m_onFinished;
    std::jthread m_worker;
};

} // namespace symedit
