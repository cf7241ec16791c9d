/*
 * Runs a read of an AUTOSAR file and holds what it yields: clusters after a good read, a list of
 * errors after a failed one. LoadARXML drops the previous result, lends the log, progress counter
 * and stop flag to ReadArxmlFile, and turns log entries or a thrown exception into TcmError
 * values. TcmWorkThread makes the same call on its own thread. Progress and stop flag are atomic
 * and can be used meanwhile; clusters and errors have no lock and belong to the reading thread
 * until it has finished.
 */
#include "arxmlimport/formats_impl.h"

#include "arxmlimport/arxml_impl.h"

namespace arxml {

QString TcmError::Text() const
{
    return FnLine >= 0 ? QStringLiteral("column %1: %2").arg(FnColumn).arg(m_message) : m_message;
}

QString JoinErrors(const TcmErrors &errors)
{
    QString text;
    for (const TcmError &e : errors)
        text = e.Line() < 0 ? QStringLiteral("%1\r\n%2").arg(text, e.Text())
                            : QStringLiteral("%1\r\n%2: %3").arg(text).arg(e.Line()).arg(e.Text());
    return text;
}

void TcmFormats::Clear()
{
    FLastErrors.clear();
    FClusters.Clear();
}

bool TcmFormats::LoadARXML(const QString &fileName, bool ignoreCluster)
{
    FeCurrType = cftARXML;
    TReadOptions options;
    options.insert(QStringLiteral("arxmlIgnoreClusterInfo"), ignoreCluster);
    Clear();
    TReadContext context{&m_log, &m_progress, &m_stop};
    try {
        if (ReadArxmlFile(fileName, options, FClusters, context))
            return true;
        // A read that returns false without throwing has left its reasons in the log; debug
        // entries are not passed on.
        for (const canmatrix::TcanLogger::Entry &e : m_log.Entries()) {
            switch (e.type) {
            case canmatrix::cltHint: FLastErrors.emplace_back(cmeHint, e.text); break;
            case canmatrix::cltWaring: FLastErrors.emplace_back(cmeWarning, e.text); break;
            case canmatrix::cltError: FLastErrors.emplace_back(cmeError, e.text); break;
            case canmatrix::cltDebug: break;
            }
        }
    } catch (const EArxmlError &e) {
        // A line of 0 or less becomes -1, the mark for no line, so Text() and JoinErrors() leave
        // the position out.
        FLastErrors.emplace_back(cmeError, e.Message(), e.Line() > 0 ? e.Line() : -1, e.Column());
    } catch (const std::exception &e) {
        FLastErrors.emplace_back(cmeError, QString::fromLocal8Bit(e.what()));
    }
    // Reached by failed reads alone, since success returns above; Percent() then still ends at
    // 100.
    m_progress.store(100);
    return false;
}

QString TcmFormats::ClusterName(int index) const
{
    // TcanClusters indexes its vector unchecked, so the range is tested here.
    return index >= 0 && index < Count() ? FClusters.Name(index) : QString();
}

canmatrix::TcanMatrix *TcmFormats::Cluster(int index) const
{
    return index >= 0 && index < Count() ? FClusters.Matrix(index) : nullptr;
}

TcmWorkThread::TcmWorkThread(TcmFormats &formats, TcmThreadType type, const QString &fileName, TcmOptions options,
                             std::function<void()> onFinished)
    : FFormats(formats), FeType(type), FOptions(options), FsFileName(fileName), m_onFinished(std::move(onFinished))
{
}

TcmWorkThread::~TcmWorkThread() { Join(); }

void TcmWorkThread::Start()
{
    m_thread = std::jthread([this] {
        m_finished.store(false);
        FFormats.LoadARXML(FsFileName, (FOptions & coIgnoreCluster) != 0);
        // Set before the callback, so onFinished already finds IsFinished() true.
        m_finished.store(true);
        if (m_onFinished)
            m_onFinished();
    });
}

void TcmWorkThread::Join()
{
    // A thread not started or already joined is not joinable, so repeated calls do nothing. Do not
    // call this from onFinished, which runs on the very thread waited for.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace arxml
