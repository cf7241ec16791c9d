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
    // Two layers: one drawn into while the model's thread may hold the other.
    QImage layer;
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
        // A layer the model's thread still shares would be copied on the first
        // write; a fresh one costs the same and keeps the copy off this path.
        if (!layer.isDetached())
            layer = QImage();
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
