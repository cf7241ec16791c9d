// TCallbackLibraryManager: the callback libraries of the open project (its
// file items ending in ".so"), called by the transmit list and the receive
// dispatch for every event. Per event a flag tells whether any library has
// an export for it, so that with none the call ends at the flag test; a
// call allocates nothing and takes no lock (all calls come on the main
// thread).
#pragma once

#include "veltrix/app/CallbackLibrary.h"
#include "veltrix/app/ProjectParticipant.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TProject;

class TCallbackLibraryManager : public IProjectParticipant
{
public:
    TCallbackLibraryManager();
    ~TCallbackLibraryManager() override;

    // The program's manager while it exists (between Initialize and Cleanup).
    static TCallbackLibraryManager *Instance();
    static void Initialize();
    static void Cleanup();
    // Registers the manager kind with the application.
    static void Install();

    // Where failures are reported; by default the output window (type 3).
    using TReporter = std::function<void(const QString &text)>;
    void SetReporter(TReporter reporter) { m_reporter = std::move(reporter); }

    // The project whose file items are the libraries; null for none.
    void SetProject(TProject *project) { m_project = project; }
    TProject *Project() const { return m_project; }
    bool IsOpening() const { return m_fOpening; }

    void Update();
    void Clear();
    TCallbackLibrary *Find(const QString &fileName) const;
    int Count() const { return int(m_libraries.size()); }
    TCallbackLibrary *Item(int index) const { return m_libraries.at(size_t(index)).get(); }

    void OnProjectOpen();
    void OnProjectClose();
    void OnProjectAddFile(const QString &fileName);
    void OnProjectRemoveFile(const QString &fileName);

    void OnEnable() { callAll(ceOnEnable, nullptr); }
    void OnDisable() { callAll(ceOnDisable, nullptr); }
    void OnBeforeTransmit(IVTTransmitEvent *e) { callEvent(ceOnBeforeTransmit, e); }
    void OnAfterTransmit(IVTTransmitEvent *e) { callEvent(ceOnAfterTransmit, e); }
    void OnResume(IVTTransmitEvent *e) { callEvent(ceOnResume, e); }
    void OnPause(IVTTransmitEvent *e) { callEvent(ceOnPause, e); }
    void OnReset(IVTTransmitEvent *e) { callEvent(ceOnReset, e); }
    // A transmit or receive event (ceOnBeforeTransmit .. ceOnTimingError) with
    // the event's plain C face.
    void OnMessageEvent(int event, IUnknown *cEvent) { callEvent(event, cEvent); }
    void OnReceive(IVTReceiveEvent *e) { callEvent(ceOnReceive, e); }
    void OnTimingError(IVTReceiveEvent *e) { callEvent(ceOnTimingError, e); }
    // Whether a library has an export for the event (2 to 8).
    bool Wants(int event) const { return m_flags[size_t(event)]; }

    void BeginUpdate() { ++m_nUpdateCount; }
    void EndUpdate();
    void UpdateFlags();

    // Calls the event's export of one library; a failure is reported and
    // switches the library off (except a failed OnDisable).
    void CallLibrary(TCallbackLibrary *library, int event, IUnknown *argument);

    // IProjectParticipant
    void TakeProject(TProject *project) override;
    void ReleaseProject() override;
    void FileAdded(const QString &fullName) override;
    void FileRemoved(const QString &fullName) override;

    static bool IsLibraryFile(const QString &fileName);

private:
    void callEvent(int event, IUnknown *argument)
    {
        if (!m_flags[size_t(event)])
            return;
        callAll(event, argument);
    }
    void callAll(int event, IUnknown *argument);

    std::atomic<int> m_nUpdateCount{0};
    std::vector<std::unique_ptr<TCallbackLibrary>> m_libraries;
    std::array<bool, ceCount> m_flags{};
    TProject *m_project = nullptr;
    bool m_fOpening = false;
    TReporter m_reporter;
};
