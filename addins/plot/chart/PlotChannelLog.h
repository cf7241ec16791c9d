#pragma once
// A channel's log file: every appended point as "X<TAB>Y" CR LF (reals as
// plot files write them). Points gather in memory and every LogBufferSize of
// them go to a writer thread, so that the appending thread never waits for
// the disk and, once the buffers have grown to size, allocates nothing.

#include "addins/plot/model/PlotChannel.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TPlotChannelLog final : public IPlotChannelLog
{
public:
    TPlotChannelLog() = default;
    ~TPlotChannelLog() override;
    TPlotChannelLog(const TPlotChannelLog &) = delete;
    TPlotChannelLog &operator=(const TPlotChannelLog &) = delete;

    // Empties the file and starts logging; the error text when the name is
    // blank or the file cannot be made (nothing is logged then).
    QString Activate(const QString &fileName, int bufferSize) override;
    // Writes what is gathered and stops.
    void Deactivate() override;
    bool Active() const override { return m_active; }

    void Append(double x, double y) override;

    // The first write error since Activate (empty: none).
    QString LastError() const;

private:
    void handOver();
    void run();

    QString m_fileName;
    int m_bufferSize = 100;
    int m_gathered = 0;
    bool m_active = false;
    std::string m_fill;     // the appending thread's
    std::string m_pending;  // handed over, under m_mutex
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    QString m_error;
    std::thread m_writer;
};
