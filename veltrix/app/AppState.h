// The process-wide states of the main program that other parts test before
// they write back to the project or fire events.
#pragma once

#include <QtGlobal>

#include <atomic>

enum TAppStateFlag : quint16 {
    asProjectEvent = 1u << 0,        // a project event is being handled
    asProjectLoading = 1u << 1,      // a project is being loaded
    asProjectClosing = 1u << 2,      // the project is being closed
    asMainWindowClosing = 1u << 4,   // the main window is closing
    asFileDateCheckPending = 1u << 5,
    asForcedTermination = 1u << 7,
};

// Read from any thread, changed on the main thread.
extern std::atomic<quint16> AppStateFlags;

inline bool AppStateHas(TAppStateFlag flag) { return (AppStateFlags.load() & flag) != 0; }
inline void AppStateSet(TAppStateFlag flag) { AppStateFlags.fetch_or(flag); }
inline void AppStateClear(TAppStateFlag flag) { AppStateFlags.fetch_and(quint16(~flag)); }

// Sets a flag for one scope, also when an exception passes.
class TAppStateScope
{
public:
    explicit TAppStateScope(TAppStateFlag flag) : m_flag(flag), m_wasSet(AppStateHas(flag)) { AppStateSet(flag); }
    ~TAppStateScope() { if (!m_wasSet) AppStateClear(m_flag); }
    TAppStateScope(const TAppStateScope &) = delete;
    TAppStateScope &operator=(const TAppStateScope &) = delete;

private:
    TAppStateFlag m_flag;
    bool m_wasSet;
};
