#pragma once
// One DBC database in memory: read from a file (on a worker thread while a
// window polls the progress), written back, and converted into and out of
// symbols objects of the symbols library.

#include "addins/dbc/core/DbcReader.h"
#include "addins/dbc/core/GlobalDekl.h"
#include "mivosym/automation/MivoSymIntf.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace dbc {

enum TSelectKind { skSelected, skAll };

class TDBCFile
{
public:
    using TSymbolsFactory = std::function<ComPtr<ISymbols>()>;

    // Reads the parser options of the add-in's settings; with a factory the
    // two symbols objects (all and selected) are made at once.
    explicit TDBCFile(const TSymbolsFactory &factory = {});
    ~TDBCFile();
    TDBCFile(const TDBCFile &) = delete;
    TDBCFile &operator=(const TDBCFile &) = delete;

    bool LoadFromFile(const QString &fileName);
    bool LoadFromStream(const QByteArray &bytes);
    // Writes through a temporary file: a stop or a failure keeps the old file.
    bool SaveToFile(const QString &fileName);
    // The writer's bytes without a file (the model's selected messages).
    QByteArray WriteToBytes(bool *complete = nullptr);

    bool Opened() const { return m_fOpened.load(std::memory_order_acquire); }
    void SetOpened(bool v) { m_fOpened.store(v, std::memory_order_release); }
    // True only for a complete read or write; Result tells stopped from
    // read with errors.
    bool OpenResult() const { return m_result == TReadResult::Ok && m_loaded; }
    TReadResult Result() const { return m_result; }
    const TDbcError &Error() const { return m_error; }
    QString LastError() const { return m_error.Message; }
    QString FileName() const { return m_strFileName; }
    bool Modified() const { return m_fModified; }

    bool J1939Supported() const { return m_options.J1939Supported; }
    void SetJ1939Supported(bool v) { m_options.J1939Supported = v; }
    bool UserTerminate() const { return m_progress.UserTerminate.load(); }
    void SetUserTerminate(bool v) { m_progress.UserTerminate.store(v); }
    int Percent() const;
    // Percent 0 until a load or save counts again.
    void ResetProgress()
    {
        m_progress.Count.store(0);
        m_progress.ActPos.store(0);
    }

    TReadOptions &Options() { return m_options; }
    TSymObject &SymbolObjects() { return m_SymObj; }
    const TSymObject &SymbolObjects() const { return m_SymObj; }
    TNetworkNodes &Networks() { return m_Networks; }
    const TNetworkNodes &Networks() const { return m_Networks; }

    ComPtr<ISymbols> AllSymbols() const { return m_AllSymbols; }
    void SetAllSymbols(const ComPtr<ISymbols> &s) { m_AllSymbols = s; }
    ComPtr<ISymbols> SelSymbols() const { return m_SelSymbols; }
    void SetSelSymbols(const ComPtr<ISymbols> &s) { m_SelSymbols = s; }

    // The conversions of the symbols library; failures are reported through
    // the error hook and give false.
    bool CopyImportSymbols();
    bool CopyImportSymbolsFromNets();
    bool CopyExportSymbols();
    QString GetSelectedSymbols(TSelectKind kind) const;
    void SetSelectedSymbols(const QString &text);

    // Shows a conversion failure or warning (the add-in sets a message box).
    using TErrorHook = std::function<void(const QString &)>;
    static void SetErrorHook(TErrorHook hook);
    static void ReportError(const QString &text);

private:
    QString m_strFileName;
    TDbcError m_error;
    bool m_fModified = false;
    bool m_loaded = false;
    std::atomic<bool> m_fOpened{false};
    TReadResult m_result = TReadResult::Ok;
    TReadOptions m_options;
    TReadProgress m_progress;
    ComPtr<ISymbols> m_AllSymbols;
    ComPtr<ISymbols> m_SelSymbols;
    TSymObject m_SymObj;
    TNetworkNodes m_Networks;

    void finishLoad(TReadResult result);
};

enum TThreadType { ttOpen, ttImport, ttExport };

// Runs a load or save of a TDBCFile on its own thread. The thread never
// waits for the main thread; its end reaches the owner as a queued call.
class TWorkThread
{
public:
    TWorkThread(TDBCFile &file, TThreadType type, const QString &fileName);
    // Stops a running load and waits for its end.
    ~TWorkThread();
    TWorkThread(const TWorkThread &) = delete;
    TWorkThread &operator=(const TWorkThread &) = delete;

    // onFinished runs on the owner's thread; without an owner nothing is queued.
    void Start(QObject *owner = nullptr, std::function<void()> onFinished = {});
    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }

private:
    TDBCFile &m_file;
    TThreadType m_type;
    QString m_fileName;
    std::atomic<bool> m_finished{false};
    // The load or save itself has ended (its continuation may not be queued yet).
    std::atomic<bool> m_workDone{false};
    std::jthread m_thread;
};

} // namespace dbc
