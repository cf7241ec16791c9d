// TTimingErrors: the timing-error monitor. The receive list reports every
// violation of a multiplexer's timeout or minimum interval here; the monitor
// keeps the records since the last clearing, shows them in the timing-errors
// window, appends them to a log file next to the project, can check for
// timeouts on a 100 ms timer (permanent checking) and keeps its settings in
// the project's timing item. It runs on the main thread.
#pragma once

#include "veltrix/app/AppEvents.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/ui/views/TimingError.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TVTAttributes;

// The timing-errors window as the monitor sees it.
class ITimingTool
{
public:
    virtual ~ITimingTool() = default;
    virtual void UpdateStatusText() = 0;
    virtual void AddError(TTimingError *record) = 0;
    virtual void UpdateError(TTimingError *record) = 0;
    virtual QString GetFilter() const = 0;
    virtual void SetFilter(const QString &name) = 0;
    // evOnSymbolsActivate, evOnSymbolsDeactivated (subject: the set that went).
    virtual void OnApplicationEvent(TEventKind kind, QObject *subject) = 0;
    // The hosting window's visibility.
    virtual bool IsToolShown() const = 0;
    virtual void ShowTool(bool show) = 0;
};

// The open project as far as the monitor needs it.
struct TTimingProject {
    bool open = false;
    QString name;            // the project's name (the log's file name)
    QString folder;          // with a trailing '/'
    TVTAttributes *attributes = nullptr; // of the project's timing item
};

// What the monitor asks of the program; Default() wires the application.
struct TTimingErrorsHost {
    std::function<TTimingProject()> project;
    std::function<QString(const QString &)> expandPath;   // "$(PrjDir)/logs/" -> a folder
    std::function<QString(const QString &)> collapsePath; // the reverse, every variable but CurDir
    std::function<bool()> symbolsLoaded;
    std::function<bool()> processingProjectEvent;
    std::function<void()> checkTimeouts;                  // the receive list's timeout check
    std::function<void(int ms, std::function<void()>)> startTimer;
    std::function<void()> stopTimer;
    std::function<void(const QString &)> warn;
    std::function<QDateTime()> now;
    std::function<QString(uint64_t micros)> timeText;     // a record's time stamp as text
    std::function<QString(const QDateTime &)> startText;  // the log header's start date and time
    std::function<void()> createWindow; // the window attaches itself (SetTimingTool)
    std::function<void()> clearReceiveMarks;              // the receive list's timing marks
    QString version;                                      // three fields

    static TTimingErrorsHost Default();
};

class TTimingErrors final : public ITimingErrors, public IInternalEvents
{
public:
    explicit TTimingErrors(TTimingErrorsHost host);
    ~TTimingErrors() override;

    static TTimingErrors *Initialize(TTimingErrorsHost host = TTimingErrorsHost::Default());
    static void Cleanup();
    static TTimingErrors *Instance();
    static bool TimingErrorsExist() { return Instance() != nullptr; }

    // --- what the receive list calls ------------------------------------------------
    bool Enabled() const override { return m_fEnabled; }
    bool ChecksPermanently() const override { return m_fCheckPermanently; }
    bool CompletePreviousTimeout(int bus, TMultiplexer *mux, uint64_t period) override;
    void Add(int bus, const TMsgBuff &msg, uint64_t micros, uint64_t period, TMultiplexer *mux) override;
    void Clear() override;
    int Count() const override { return int(m_errors.size()); }

    const std::vector<std::unique_ptr<TTimingError>> &Records() const { return m_errors; }
    QString RecordText(const TTimingError &record) const;
    QString TimeText(uint64_t micros) const;
    QString ClipboardText() const;
    void CopyToClipboard() const;
    QDateTime StartTime() const { return m_tmStart; }

    // --- settings --------------------------------------------------------------------
    void SetEnabled(bool value);
    bool CheckPermanently() const { return m_fCheckPermanently; }
    void SetCheckPermanently(bool value);
    bool LogfileEnabled() const { return m_fLogfileEnabled; }
    void SetLogfileEnabled(bool value);
    QString LogfilePath() const { return m_strLogfilePath; }
    void SetLogfilePath(const QString &value);
    QString Filter() const { return m_strFilter; }
    void SetFilter(const QString &value);
    QString Logfile() const { return m_strLogfile; }
    bool IsLogfileOpen() const { return m_log.isOpen(); }
    bool TimerRunning() const { return m_fTimerRunning; }
    void BeginUpdate();
    void EndUpdate();
    void LoadFromProjectItem();
    void SaveToProjectItem();
    void ApplySettings();

    // --- the window ----------------------------------------------------------------------
    ITimingTool *TimingTool() const { return m_iTimingTool; }
    void SetTimingTool(ITimingTool *tool) { m_iTimingTool = tool; }
    void ShowErrors(bool show, const QString &filter);
    void ShowFiltered(const QString &filter) override { ShowErrors(true, filter); }
    void ToggleTimingErrorsWindow();
    void ClearFromWindow();

    void OnInternalEvent(TEventKind kind, QObject *subject, int param) override;

private:
    void changed();
    void openLog();
    void closeLog();
    void writeLine(const QString &text);

    TTimingErrorsHost m_host;
    std::vector<std::unique_ptr<TTimingError>> m_errors;
    QDateTime m_tmStart;
    bool m_fEnabled = false;
    bool m_fLogfileEnabled = false;
    QString m_strLogfile;
    QString m_strLogfilePath;
    bool m_fCheckPermanently = false;
    QString m_strFilter;
    QFile m_log;
    ITimingTool *m_iTimingTool = nullptr;
    bool m_fTimerRunning = false;
    std::atomic<int> m_nUpdateCount{0};
};
