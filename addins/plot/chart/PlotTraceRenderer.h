#pragma once
// The chart's render thread: draws trace frames (made on the model's thread
// by TPlotChartPainter::MakeTraceFrame) into a layer, one frame at a time,
// while the model's thread appends points and draws axes, legend and the
// rest. A frame handed over while one is drawn waits as the next one (a newer
// one replaces it, so the thread never falls behind); the newest finished
// layer is taken by the model's thread when it composes.

#include "addins/plot/chart/PlotChartPainter.h"

#include <QImage>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TPlotTraceRenderer
{
public:
    // ready runs on the render thread after each finished layer (it may post
    // a repaint; it must not wait for the model's thread).
    explicit TPlotTraceRenderer(std::function<void()> ready = {});
    ~TPlotTraceRenderer();
    TPlotTraceRenderer(const TPlotTraceRenderer &) = delete;
    TPlotTraceRenderer &operator=(const TPlotTraceRenderer &) = delete;

    // Hands a frame over; a frame still waiting is dropped for it.
    void Submit(TPlotTraceFrame &&frame);
    // Whether a frame is waiting or being drawn.
    bool Busy() const;
    // The newest finished layer and its key; false when none is new since the last take.
    bool Take(QImage &layer, std::vector<double> &key, size_t *vertices = nullptr);
    // Waits until the frames handed over are drawn.
    void Wait();

private:
    void run();

    std::function<void()> m_ready;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    TPlotTraceFrame m_next;
    bool m_hasNext = false;
    bool m_drawing = false;
    bool m_stop = false;
    QImage m_done;
    std::vector<double> m_doneKey;
    size_t m_doneVertices = 0;
    bool m_hasDone = false;
    std::thread m_thread;  // last: started when the rest is ready
};
