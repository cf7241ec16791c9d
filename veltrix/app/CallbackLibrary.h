// TCallbackLibrary: one of the user's shared libraries of the open project
// that the program calls on enable/disable, transmit and receive events.
// Each event can be handled by one export of the library, a C function
//   extern "C" HRESULT Fn(VTCallbackEvents::IVT...Event *pEvent)
// A library is loaded (dlopen, by absolute path) only while it is enabled;
// a disabled one is never loaded, so none of its code runs: its export list
// is read from the file itself.
#pragma once

#include "platform/com/HResult.h"
#include "typelibs/VTCallbackEvents/CallbackEvents.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>

class TCallbackLibraryManager;
class TProjectItem;

// The events, in the order of their index.
enum TCallbackEvent : int {
    ceOnEnable, ceOnDisable, ceOnBeforeTransmit, ceOnAfterTransmit, ceOnResume, ceOnPause, ceOnReset,
    ceOnReceive, ceOnTimingError,
    ceCount
};
// "OnReceive": the project attribute name.
QString CallbackEventName(int event);
// "On Receive": the name users see.
QString CallbackEventShownName(int event);

// The exports' type: the argument is the event interface of the event.
using TCallbackFunction = HRESULT (*)(IUnknown *event);

class TCallbackLibrary;

// The library's own event object, handed to OnEnable and OnDisable. Not
// reference counted: it lives as long as its library.
class TCallbackLibraryEvent final : public IVTCallbackLibraryEvent
{
public:
    explicit TCallbackLibraryEvent(TCallbackLibrary *library) : m_library(library) {}
    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    QString LibraryName() override;
    QString LibraryFileName() override;
    ComPtr<IVTApplication> Application() override;
    bool IsEnabled() override;

private:
    TCallbackLibrary *m_library;
};

class TCallbackLibrary
{
public:
    // Reads the export list, the version texts, date and size of the file;
    // loads nothing (Load does, for an enabled library).
    TCallbackLibrary(TCallbackLibraryManager *manager, const QString &fileName);
    ~TCallbackLibrary();
    TCallbackLibrary(const TCallbackLibrary &) = delete;
    TCallbackLibrary &operator=(const TCallbackLibrary &) = delete;

    const QString &FileName() const { return m_strFileName; }
    QString GetName() const;
    bool IsEnabled() const { return m_fEnabled; }
    bool IsLoaded() const { return m_hModule != nullptr; }
    // Why the file could not be listed or loaded; empty when it could.
    const QString &LoadError() const { return m_strLoadError; }

    // Loads the library when it is not yet loaded and resolves the assigned
    // exports; false with LoadError when it cannot be loaded.
    bool Load();

    // Switches on (loads, calls OnEnable) or off (calls OnDisable).
    void SetIsEnabled(bool on);
    // The event keeps the name only when the library exports it.
    void SetFunctionName(int event, const QString &name);
    QString GetFunctionName(int event) const;
    bool HasFunction(int event) const { return !m_functionNames[size_t(event)].isEmpty(); }

    int GetExportsCount() const { return int(m_exports.size()); }
    QString GetExportInfo(int index) const { return m_exports.value(index); }
    const QStringList &Exports() const { return m_exports; }

    const QString &Version() const { return m_strVersion; }
    const QString &Description() const { return m_strDescription; }
    const QString &Company() const { return m_strCompany; }
    const QString &Copyright() const { return m_strCopyright; }
    const QDateTime &FileDate() const { return m_FileDate; }
    const QString &FileSizeText() const { return m_strFileSize; }
    TCallbackLibraryEvent *GetEventObject() { return &m_event; }

    void BeginUpdate() { ++m_nUpdateCount; }
    void EndUpdate();
    // Reads "Enabled" and the export names from the library's project item.
    void ReadSettings(TProjectItem *item);
    // Writes them back: "Enabled" only as false, one attribute per assigned event.
    void WriteSettings(TProjectItem *item) const;

    // Calls the export of an event; false with the error text when the call
    // failed (a failed HRESULT or an exception thrown by the export). Only
    // for an assigned event of a loaded library.
    bool CallExport(int event, IUnknown *argument, QString *error) const
    {
        TCallbackFunction f = m_functions[size_t(event)];
        try {
            const HRESULT hr = f(argument);
            if (!FAILED(hr))
                return true;
            *error = hresultText(hr);
        } catch (const std::exception &e) {
            *error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            *error = QStringLiteral("an exception was thrown");
        }
        return false;
    }
    bool IsResolved(int event) const { return m_functions[size_t(event)] != nullptr; }
    bool CanCall(int event) const { return m_fEnabled && IsResolved(event); }

    // The open window of this library follows a switch made elsewhere.
    std::function<void(bool on)> OnEnabledChanged;
    // The open window lets go of the library, which the project's closing
    // frees before its windows close.
    std::function<void()> OnDestroying;

private:
    void Changed();
    void ReadFileInfo();
    void resolve(int event);

    TCallbackLibraryManager *m_manager;
    TCallbackLibraryEvent m_event{this};
    bool m_fEnabled = true;
    QString m_strFileName;
    void *m_hModule = nullptr;
    std::atomic<int> m_nUpdateCount{0};
    QStringList m_exports;
    std::array<QString, ceCount> m_functionNames;
    std::array<TCallbackFunction, ceCount> m_functions{};
    QString m_strVersion, m_strDescription, m_strCompany, m_strCopyright;
    QDateTime m_FileDate;
    QString m_strFileSize;
    QString m_strLoadError;
};
