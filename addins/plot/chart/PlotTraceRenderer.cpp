#include "addins/plot/chart/PlotTraceRenderer.h"

TPlotTraceRenderer::TPlotTraceRenderer(std::function<void()> ready)
    : m_ready(std::move(ready)), m_thread([this] { run(); })
{
}

TPlotTraceRenderer::~TPlotTraceRenderer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void TPlotTraceRenderer::Submit(TPlotTraceFrame &&frame)
{
    TPlotTraceFrame dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The frame that waited gives its leases back outside the lock.
        dropped = std::move(m_next);
        m_next = std::move(frame);
        m_hasNext = true;
    }
    m_wake.notify_one();
}

bool TPlotTraceRenderer::Busy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hasNext || m_drawing;
}

bool TPlotTraceRenderer::Take(QImage &layer, std::vector<double> &key, size_t *vertices)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_hasDone)
        return false;
    layer = m_done;
    key = m_doneKey;
    if (vertices)
        *vertices = m_doneVertices;
    m_hasDone = false;
    return true;
}

void TPlotTraceRenderer::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_hasNext && !m_drawing; });
}

void TPlotTraceRenderer::run()
{
    TPlotRunIndexes runs;
    // Two layers, drawn into by turns: the one the model's thread shows stays
    // untouched, and the other's memory stays warm (a fresh 8 MB layer each
    // frame costs its page faults here and its unmapping there).
    QImage layers[2];
    for (;;) {
        TPlotTraceFrame frame;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_hasNext || m_stop; });
            if (m_stop)
                return;  // a waiting frame gives its leases back with m_next
            frame = std::move(m_next);
            m_hasNext = false;
            m_drawing = true;
        }
        // A layer nobody else holds (the model's thread takes layers only
        // through m_done); when both are held, a fresh one.
        QImage *free = nullptr;
        for (QImage &l : layers)
            if (!free && (l.isNull() || l.isDetached()))
                free = &l;
        if (!free) {
            free = &layers[0];
            *free = QImage();
        }
        QImage &layer = *free;
        TPlotChartPainter::RenderTraceFrame(frame, runs, layer);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = layer;
            m_doneKey = std::move(frame.Key);
            m_doneVertices = frame.Vertices;
            m_hasDone = true;
            m_drawing = false;
        }
        m_idle.notify_all();
        if (m_ready)
            m_ready();
    }
}
