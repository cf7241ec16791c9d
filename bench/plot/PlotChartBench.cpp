// The chart's trace drawing: 16 channels of 10 M points (random walk with
// noise, X in 1 ms steps as date-time) drawn offscreen at 1920x1080 over a
// sweep from the full range to 1/1000 of it; one unsorted 1 M channel; the
// cost of an append (time, allocations, memory); and the main thread's time
// per frame while the channels take 390,000 points a second at 20 frames a
// second, the traces drawn on the render thread. Append and main-thread times
// are the thread's processor time (a shared machine); frame times are
// wall-clock (channels fan out over threads).
// VELTRIX_BENCH_PLOT_POINTS sets the points per channel (default 10 M).
#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/chart/PlotTraceRenderer.h"
#include "addins/plot/model/PlotChart.h"

#include "bench/support/AllocationCounter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <time.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

double cpuNow()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

constexpr double Ms = 1.0 / 86400000.0;  // a millisecond in days
constexpr int Channels = 16;
constexpr QSize Screen(1920, 1080);

double processCpuNow()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Frames fan channels out over threads: their time is wall-clock time.
double wallNow()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void fill(TPlotChannel &c, uint64_t n, uint32_t seed, double t0)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> step(0.0, 1.0);
    double y = 0;
    for (uint64_t i = 0; i < n; ++i) {
        y += step(rng);
        c.AddXY(t0 + double(i) * Ms, y + step(rng) * 5);
    }
}

void setupAxes(TPlotChart &chart)
{
    chart.XAxis()->LabelsFormatStyle = PlotEnums::tfDateTime;
    chart.Legend()->Visible = false;
    chart.ToolBar()->Visible = false;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char *env = std::getenv("VELTRIX_BENCH_PLOT_POINTS");
    const uint64_t points = env ? std::strtoull(env, nullptr, 10) : 10000000ull;
    const double t0 = 46000.0;

    // Appends: time, allocations and memory per point in the steady state.
    {
        TPlotChart chart;
        chart.AddChannel();
        TPlotChannel &c = *chart.Channel(0);
        fill(c, 100000, 1, t0);  // past the first chunks and summary vectors
        const uint64_t n = 4000000;
        bench::AllocationCounter::reset();
        bench::AllocationCounter::countThisThread(true);
        // In bursts of 4096 points with a pause of 1 ms: 4 M points a second,
        // ten times the receive path's ceiling for all channels together, yet
        // a pace at which the helper thread that makes chunks ahead gets its
        // turn on a busy machine (a loop without pauses fills a chunk in 40 us).
        // The pauses are no processor time of this thread.
        double secs = 0;
        double y = 0;
        for (uint64_t i = 0; i < n;) {
            const double start = cpuNow();
            for (const uint64_t burst = std::min<uint64_t>(n, i + 4096); i < burst; ++i) {
                y += (i & 1) ? 0.5 : -0.25;
                c.AddXY(t0 + double(100000 + i) * Ms, y);
            }
            secs += cpuNow() - start;
            timespec pause {0, 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        bench::AllocationCounter::countThisThread(false);
        std::printf("BENCH plot.append_ns_per_point %.2f ns\n", secs * 1e9 / double(n));
        std::printf("BENCH plot.append_allocs_per_point %.6f allocs\n", double(bench::AllocationCounter::count()) / double(n));
        std::printf("BENCH plot.bytes_per_point %.2f B\n", double(c.Points().AllocatedBytes()) / double(c.Points().Count()));
    }

    TPlotChart chart;
    setupAxes(chart);
    for (int i = 0; i < Channels; ++i) {
        chart.AddChannel();
        chart.Channel(i)->Color = 0x101010 * (i + 1);
        fill(*chart.Channel(i), points, uint32_t(i + 7), t0);
    }
    TPlotChartControl control(chart);
    control.ZoomToFit();
    const double fullMin = chart.XAxis()->Min, fullSpan = chart.XAxis()->Span;
    TPlotChartPainter painter(chart);
    QImage screen(Screen, QImage::Format_ARGB32_Premultiplied);
    const QRect dv = painter.Layout(Screen, false).DataView;

    // The run indexes grow with the appends in a live chart; here they are
    // made before the sweep.
    painter.RenderTraces(dv);
    // The sweep: the trace layer alone (what the render step does per frame).
    std::vector<double> frames, frameCpu;
    for (int step = 0; step < 60; ++step) {
        const double share = std::pow(1000.0, -double(step) / 59.0);
        chart.XAxis()->Span = fullSpan * share;
        chart.XAxis()->Min = fullMin + (fullSpan - chart.XAxis()->Span) * 0.5;
        const double start = wallNow(), cpuStart = processCpuNow();
        painter.RenderTraces(dv);
        frames.push_back((wallNow() - start) * 1000.0);
        frameCpu.push_back((processCpuNow() - cpuStart) * 1000.0);
        if (std::getenv("VELTRIX_BENCH_PLOT_VERBOSE"))
            std::printf("step %d share %.5f: %.2f ms, %zu vertices\n", step, share, frames.back(), painter.LastVertexCount());
    }
    std::printf("BENCH plot.frame_ms_median %.2f ms\n", percentile(frames, 0.5));
    std::printf("BENCH plot.frame_ms_p95 %.2f ms\n", percentile(frames, 0.95));
    std::printf("BENCH plot.frame_ms_max %.2f ms\n", *std::max_element(frames.begin(), frames.end()));
    // The processor time of all threads per frame: the work, whatever else the machine runs.
    std::printf("BENCH plot.frame_cpu_ms_median %.2f ms\n", percentile(frameCpu, 0.5));
    {
        // A whole frame (axes, grid, labels) at full range, for reference.
        chart.XAxis()->Min = fullMin;
        chart.XAxis()->Span = fullSpan;
        QPainter p(&screen);
        painter.Invalidate();
        const double start = wallNow();
        TPlotPaintOptions o;
        o.ToolBar = false;
        painter.Paint(p, Screen, o);
        std::printf("BENCH plot.full_frame_ms %.2f ms\n", (wallNow() - start) * 1000.0);
    }

    // One unsorted channel of 1 M points: X steps back every 10,000 points.
    {
        TPlotChart u;
        setupAxes(u);
        u.AddChannel();
        std::mt19937 rng(3);
        double x = t0, y = 0;
        for (int i = 0; i < 1000000; ++i) {
            x += (i % 10000 == 9999) ? -5000 * Ms : Ms;
            y += double(rng() % 200) / 100.0 - 1.0;
            u.Channel(0)->AddXY(x, y);
        }
        TPlotChartControl(u).ZoomToFit();
        TPlotChartPainter up(u);
        const QRect udv = up.Layout(Screen, false).DataView;
        up.RenderTraces(udv);  // the run index is built once
        up.Invalidate();       // drawn again, not taken from the kept layer
        const double start = wallNow();
        up.RenderTraces(udv);
        std::printf("BENCH plot.frame_ms_unsorted %.2f ms\n", (wallNow() - start) * 1000.0);
    }

    // Live: 390,000 points a second over the 16 channels, 20 frames a second
    // (19,500 points per frame), the X axis scrolling; the main thread appends
    // and draws.
    {
        TPlotChart live;
        setupAxes(live);
        for (int i = 0; i < Channels; ++i) {
            live.AddChannel();
            fill(*live.Channel(i), 200000, uint32_t(i + 1), t0);
        }
        live.XAxis()->TrackingStyle = PlotEnums::tsScrollSmooth;
        live.XAxis()->Span = 10000 * Ms;
        int64_t now = 0;
        TPlotChartControl lc(live);
        lc.SetClock([&] { return now; });
        TPlotChartPainter lp(live);
        TPlotTraceRenderer renderer;
        QImage img(Screen, QImage::Format_ARGB32_Premultiplied);
        QImage traces;
        std::vector<double> key;
        uint64_t next = 200000;
        const int framesLive = 100;
        const int perChannel = 390000 / 20 / Channels;
        int drawn = 0;
        const double start = cpuNow();
        for (int f = 0; f < framesLive; ++f) {
            for (int k = 0; k < perChannel; ++k, ++next)
                for (int c = 0; c < Channels; ++c)
                    live.Channel(c)->AddXY(t0 + double(next) * Ms, std::sin(double(next) * 1e-3) * 50 + c);
            lc.Invalidate();
            now += 50;
            if (lc.FrameDue()) {
                // As the widget does: the newest finished layer is composed, the
                // next frame goes to the render thread.
                drawn += renderer.Take(traces, key);
                if (!renderer.Busy())
                    renderer.Submit(lp.MakeTraceFrame(lp.Layout(Screen, false).DataView, Screen));
                QPainter p(&img);
                TPlotPaintOptions o;
                o.ToolBar = false;
                o.Traces = traces.isNull() ? nullptr : &traces;
                o.TracesOpaque = true;
                if (o.Traces)
                    lp.Paint(p, Screen, o);
            }
            // The receive path's pace: the frames come 50 ms apart.
            if (f == 0)
                renderer.Wait();
            timespec pause {0, 20 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        std::printf("BENCH plot.main_thread_ms_per_frame %.2f ms\n", (cpuNow() - start) * 1000.0 / framesLive);
        std::printf("BENCH plot.live_layers_drawn %d frames\n", drawn);
    }
    return 0;
}
