#pragma once
// The reader's front end: the clusters and errors of the last read, and the
// background read for the import dialog.

#include "arxmlimport/canmatrix_impl.h"

#include <QString>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace arxml {

enum TcmErrorType { cmeHint, cmeWarning, cmeError };
enum TcmFileType { cftNone, cftARXML };
enum TcmThreadType { cttOpenARXML, cttImportARXML };
enum TcmOption { coIgnoreCluster = 1 };
using TcmOptions = unsigned;

class TcmError
{
public:
    TcmError(TcmErrorType type, const QString &message, int line = -1, int column = 0)
        : FeType(type), FnLine(line), FnColumn(column), m_message(message) {}
    TcmErrorType Type_() const { return FeType; }
    int Line() const { return FnLine; }      // -1: no line
    int Column() const { return FnColumn; }  // 0: none
    const QString &Message() const { return m_message; }
    // With a line: "column <c>: <message>" (the line is shown apart).
    QString Text() const;

private:
    TcmErrorType FeType;
    int FnLine;
    int FnColumn;
    QString m_message;
};

using TcmErrors = std::vector<TcmError>;

// "%s\r\n%s" per entry without a line, "%s\r\n%d: %s" with one: the text
// begins with a line break.
QString JoinErrors(const TcmErrors &errors);

class TcmFormats
{
public:
    TcmFormats() = default;
    TcmFormats(const TcmFormats &) = delete;
    TcmFormats &operator=(const TcmFormats &) = delete;

    void Clear();
    // Reads a file; false with LastErrors filled when no cluster was read.
    bool LoadARXML(const QString &fileName, bool ignoreCluster);

    int Count() const { return FClusters.Count(); }
    int Percent() const { return FeCurrType == cftARXML ? m_progress.load(std::memory_order_relaxed) : 0; }
    const TcmErrors &LastErrors() const { return FLastErrors; }
    bool UserTerminate() const { return m_stop.load(); }
    // Raised while a read runs, the read ends at its next check.
    void SetUserTerminate(bool v) { m_stop.store(v); }
    QString ClusterName(int index) const;
    canmatrix::TcanMatrix *Cluster(int index) const;
    canmatrix::TcanMatrix *ClusterByName(const QString &name) const { return FClusters.ByName(name); }
    canmatrix::TcanClusters &Clusters() { return FClusters; }
    // Every message of the last read, debug entries included.
    const canmatrix::TcanLogger &Log() const { return m_log; }
    // Debug entries cost time on big files; a caller that never shows them turns them off.
    void SetKeepDebug(bool keep) { m_log.SetKeepDebug(keep); }

private:
    canmatrix::TcanClusters FClusters;
    TcmErrors FLastErrors;
    TcmFileType FeCurrType = cftNone;
    canmatrix::TcanLogger m_log;
    std::atomic_int m_progress{0};
    std::atomic_bool m_stop{false};
};

// A read on a thread of its own. `onFinished` runs on that thread when the
// read has ended; the caller carries it to its own thread. The destructor
// waits for the thread.
class TcmWorkThread
{
public:
    TcmWorkThread(TcmFormats &formats, TcmThreadType type, const QString &fileName, TcmOptions options,
                  std::function<void()> onFinished);
    ~TcmWorkThread();
    void Start();
    bool IsFinished() const { return m_finished.load(); }
    void Join();

private:
    TcmFormats &FFormats;
    TcmThreadType FeType;
    TcmOptions FOptions;
    QString FsFileName;
    std::function<void()> m_onFinished;
    std::atomic_bool m_finished{false};
    std::jthread m_thread;
};

} // namespace arxml
