/*
 * Gathers points as text in m_fill, which the appending thread fills without locking, and passes
 * them in blocks through m_pending to a writer thread that appends them to the file. The threads
 * share m_pending, m_stop and m_error under m_mutex, and m_wake tells the writer of new text or of
 * the stop. Activation finishes its setup before the thread starts, and deactivation hands over
 * the remainder before it stops and joins.
 */
#include "addins/plot/chart/PlotChannelLog.h"

#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/model/PlotNumber.h"
#include "common/FileWrite.h"

#include <QFile>

#include <algorithm>

namespace {

// Room for one line: two reals, a tab and CR LF.
constexpr size_t LineChars = 2 * PlotNumber::MaxRealChars + 3;

} // namespace

TPlotChannelLog::~TPlotChannelLog() { Deactivate(); }

QString TPlotChannelLog::Activate(const QString &fileName, int bufferSize)
{
    // Joins a writer that is still running, since assigning to a joinable std::thread ends the
    // program. A blank name or a failed open therefore still ends the earlier log.
    Deactivate();
    if (fileName.trimmed().isEmpty())
        return ZentGetResourceString(PlotChart_LogFileNameMissing);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return ZentFormat(PlotChart_LogFileErrorFmt, {fileName, file.errorString()});
    file.close();
    m_fileName = fileName;
    m_bufferSize = std::clamp(bufferSize, 1, 1000000);
    m_gathered = 0;
    m_fill.clear();
    m_fill.reserve(size_t(m_bufferSize) * LineChars);
    {
        std::lock_guard lock(m_mutex);
        m_pending.clear();
        m_pending.reserve(size_t(m_bufferSize) * LineChars * 2);
        m_stop = false;
        m_error.clear();
    }
    m_active = true;
    m_writer = std::thread([this] { run(); });
    return QString();
}

void TPlotChannelLog::Deactivate()
{
    if (!m_active)
        return;
    // Must come before the stop flag, so that a block not yet full, say 30 points of 100, is
    // pending when the writer sees the stop.
    handOver();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_writer.join();
    m_active = false;
}

void TPlotChannelLog::Append(double x, double y)
{
    if (!m_active)
        return;
    char line[LineChars];
    int n = PlotNumber::FormatReal(x, line);
    line[n++] = '\t';
    n += PlotNumber::FormatReal(y, line + n);
    line[n++] = '\r';
    line[n++] = '\n';
    m_fill.append(line, size_t(n));
    if (++m_gathered >= m_bufferSize)
        handOver();
}

void TPlotChannelLog::handOver()
{
    if (m_fill.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_pending.append(m_fill);
    }
    m_fill.clear();  // keeps its capacity
    m_gathered = 0;
    m_wake.notify_one();
}

void TPlotChannelLog::run()
{
    QFile file(m_fileName);
    // Unbuffered: the writes are whole log buffers already, and a write the
    // system stops short (a full disk) then leaves its reason to report.
    const bool open = file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    std::string writing;
    writing.reserve(size_t(m_bufferSize) * LineChars * 2);
    for (;;) {
        bool stop;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_pending.empty(); });
            // The swap takes the text and leaves an empty buffer with its capacity behind, so the
            // lock is not held during the disk write.
            writing.swap(m_pending);
            stop = m_stop;
        }
        if (!writing.empty()) {
            const bool ok = open && FileWrite::WriteAll(file, writing.data(), qint64(writing.size()));
            if (!ok) {
                std::lock_guard lock(m_mutex);
                // Later failures keep the first message; Activate clears it.
                if (m_error.isEmpty())
                    m_error = ZentFormat(PlotChart_LogFileErrorFmt, {m_fileName, file.errorString()});
            }
            writing.clear();
        }
        if (stop) {
            std::lock_guard lock(m_mutex);
            if (m_pending.empty())
                return;
        }
    }
}

QString TPlotChannelLog::LastError() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}
