// The instrument controls' hot paths: a value reaching an analog instrument
// (digit, permille, sectors, limits, extremes, repaint request), one blink
// tick over idle entries, reading component text, and per instrument kind
// its full and cached paint, its layout and the trend's pulse; a mouse drag
// step of the dial and the sliders; a bitmap list switching frames.
#include "addins/gaugepanel/controls/AnalogMapping.h"
#include "addins/gaugepanel/controls/BarGraph.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/ClockInstrument.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "addins/gaugepanel/controls/ValueIndicator.h"
#include "addins/gaugepanel/controls/BarSettings.h"
#include "addins/gaugepanel/controls/BlinkTimer.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/PaintCache.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "bench/support/AllocationCounter.h"
#include "platform/win/ManualClock.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// Wall time since t0 in seconds. Time lost to other processes is included, so most benches below
// repeat the run and keep the smallest result.
double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Gives the mapping a listener to call, so the cost of requesting a repaint is timed without any
// painting.
struct TRepaintCounter : IAnalogEvents
{
    long repaints = 0;
    void RequestRepaint() override { ++repaints; }
};

// Drives the mapping without a widget. The three settings objects and the map share one state, so
// a value set through the map works against the range configured here.
void ValueBench()
{
    TControlState state;
    TSignalSettings signal({}, &state);
    TSectorSettings sectors({}, &state);
    TMinMax minMax({}, &state);
    TRepaintCounter events;
    TAnalogMapping map(signal, sectors, minMax, state, &events);
    state.Loading = true;
    signal.SetValueFrom(-50);
    signal.SetValueTo(150);
    // Both ends of the range are in place before Loaded(), so the timed loop runs against a fixed
    // range of -50 to 150.
    map.Loaded();

    constexpr int N = 2'000'000;
    // Starts above any real run time in seconds, so the first run always replaces it.
    double best = 1e9;
    long allocations = 0;
    for (int run = 0; run < 5; ++run) {
        bench::AllocationCounter::reset();
        bench::AllocationCounter::countThisThread(true);
        const auto t0 = Clock::now();
        // The values repeat every 1000 steps: i = 0 gives -60, i = 50 gives -50 and i = 999 gives
        // 139.8, then the next one jumps back to -60. The first 50 of each cycle lie below the
        // start of the range.
        for (int i = 0; i < N; ++i)
            map.SetValue(double(i % 1000) * 0.2 - 60.0); // crosses sectors, limits, overflow
        const double s = Seconds(t0);
        bench::AllocationCounter::countThisThread(false);
        // Each run resets the counter and overwrites this, so the printed count is the last run's
        // total over all 2,000,000 values. One allocation per value would show as 2000000.
        allocations = bench::AllocationCounter::count();
        best = std::min(best, s);
    }
    // Seconds per run to nanoseconds per value: 0.02 s / 2,000,000 * 1e9 = 10 ns.
    std::printf("BENCH gaugepanel.value_ns %.1f ns\n", best / N * 1e9);
    std::printf("BENCH gaugepanel.value_allocations %ld count\n", allocations);
}

// Reports itself visible and does nothing when flashed, so the time measured is the timer's own
// work.
struct TIdle : IFlashTarget
{
    bool FlashVisible() const override { return true; }
    void Flash(std::int64_t, std::int64_t) override {}
};

void BlinkBench()
{
    platform::ManualClock clock(1'000'000'000);
    TBlinkTimer timer(clock);
    // Sized once and not grown afterwards, because the timer is handed the address of each element
    // and a reallocation would move them.
    std::vector<TIdle> targets(500);
    for (TIdle &t : targets)
        timer.RegisterFlash(&t, 60'000); // an interval far off: idle
    constexpr int N = 20'000;
    const auto t0 = Clock::now();
    for (int i = 0; i < N; ++i) {
        // Time moves only here: 20,000 ticks of 1 us make 20 ms, however long the loop really
        // takes.
        clock.advanceUs(1);
        timer.Tick();
    }
    // The figure is for a whole tick over 500 registered targets, not for one target.
    std::printf("BENCH gaugepanel.blink_tick_us %.2f us\n", Seconds(t0) / N * 1e6);
}

// Builds a panel in component text: a header object, then the given number of scenes with 40 bars
// each. The properties mix integers, negative floats, quoted strings with #13#10 escapes, sets and
// identifiers, so that the parser meets each kind of value.
QByteArray PanelText(int scenes)
{
    QByteArray text = "object _FormData\r\n  FormatVersion = '3.0'\r\n  Locked = False\r\nend\r\n";
    for (int s = 0; s < scenes; ++s) {
        text += "object Scene" + QByteArray::number(s) + ": _Scene\r\n  Color = clBtnFace\r\n  Index = " +
                QByteArray::number(s) + "\r\n";
        for (int i = 0; i < 40; ++i) {
            const QByteArray n = QByteArray::number(i);
            text += "  object Bar" + n + ": _Bar\r\n"
                    "    Left = " + n + "\r\n    Top = 16\r\n    Width = 120\r\n    Height = 240\r\n"
                    "    SignalName = 'CAN1::Engine::Speed" + n + "'\r\n"
                    "    SignalSettings.ValueFrom = -50.000000000000000000\r\n"
                    "    SignalSettings.ValueTo = 150.000000000000000000\r\n"
                    "    SignalSettings.ValueUnit = 'km/h'\r\n"
                    "    SignalSettings.Name1 = 'Speed'#13#10'front'\r\n"
                    "    Font.Style = [fsBold]\r\n    Font.Color = clNavy\r\n"
                    "    SectorSettings.Sector1To = 333\r\n    Options = [opBevelInner, opValue, opScale]\r\n"
                    "  end\r\n";
        }
        // Closes the scene. Each bar has already closed itself with its own indented end line.
        text += "end\r\n";
    }
    return text;
}

void ParseBench()
{
    // 600 scenes of 40 bars make 24,000 instruments. The text is built before the clock starts.
    const QByteArray text = PanelText(600);
    const double mb = text.size() / 1e6;
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        // Fresh for each run, so every parse fills an empty vector. They are destroyed after the
        // time is taken, so freeing the objects is not counted.
        std::vector<TTextObject> objects;
        TTextError error;
        const auto t0 = Clock::now();
        // On a parse error the position goes to stderr and the function returns before printing,
        // so a partial parse yields no throughput figure.
        if (!TComponentTextParser::Parse(text, objects, error)) {
            std::fprintf(stderr, "parse: %d:%d %s\n", error.Line, error.Column, qPrintable(error.Message));
            return;
        }
        best = std::min(best, Seconds(t0));
    }
    std::printf("BENCH gaugepanel.ctext_file_size %.1f MB\n", mb);
    std::printf("BENCH gaugepanel.ctext_parse_mb_s %.1f MB/s\n", mb / best);
}

// A 200 x 200 instrument face: bevel with an elliptic gradient surface, the
// bar with its value text on top.
void PaintBench()
{
    TControlBevel bevel;
    bevel.SurfaceGrad.SetVisible(true);
    bevel.SurfaceGrad.SetStyle(6);
    bevel.SurfaceGrad.SetColorFrom(0xFFFFFF);
    bevel.SurfaceGrad.SetColorTo(0x202020);
    TBarSettings bar;
    bar.SetOptions(GaugeTypes::opValue);
    bar.Value = QStringLiteral("123.4");
    TPaintCache cache;
    QImage out(200, 200, QImage::Format_ARGB32_Premultiplied);
    // Besides painting, this sets bar.BarRect from the rectangle as it stands after the bevel
    // call. PaintBar needs that, so the background must have been painted once before a cached
    // image may stand in for it.
    auto background = [&](QPainter &p) {
        TAbCanvas c(p);
        AbMath::TRectEdges r{0, 0, 200, 200};
        bevel.PaintFilledBevel(c, r);
        bar.BarRect = {r.Left + 20, r.Bottom - 30, r.Right - 20, r.Bottom - 10};
    };
    auto paint = [&](bool cached, int ppt) {
        QPainter p(&out);
        // Nothing in the cache key changes during the bench: the image size stays at 200 x 200 and
        // the bevel's settings are left alone after set-up.
        if (cached)
            p.drawImage(0, 0, cache.Background({out.size(), bevel.Generation(), true, false, 0}, background));
        else
            background(p);
        TAbCanvas c(p);
        bar.PaintBar(c, ppt, true);
    };
    // The uncached pass goes first, so BarRect is already set when the cached pass starts.
    for (bool cached : {false, true}) {
        constexpr int N = 200;
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto t0 = Clock::now();
            // The bar position runs from 0 to 995 permille in steps of 5, so successive paints
            // draw different bar lengths.
            for (int i = 0; i < N; ++i)
                paint(cached, i * 5);
            best = std::min(best, Seconds(t0) / N);
        }
        std::printf("BENCH gaugepanel.%s %.1f us\n", cached ? "paint_cached_us" : "paint_full_us", best * 1e6);
    }
}

// Averages n calls within a run and returns the best of three averages, in seconds. The index
// restarts at 0 in each run, but whatever the body changed carries over. n must be above 0, and
// the indirect call through std::function is part of the figure.
double BestPerCall(int n, const std::function<void(int)> &body)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto t0 = Clock::now();
        for (int i = 0; i < n; ++i)
            body(i);
        best = std::min(best, Seconds(t0) / n);
    }
    return best;
}

// One kind at its default size: a full paint (the settings generation bumped
// first, so the static layer is painted again), a paint at a new value over
// the cached layer, and the layout alone.
// A kind named on the command line runs alone, for a profiler.
const char *g_onlyKind = nullptr;

template<typename T> void KindBench(const char *kind)
{
    if (g_onlyKind && std::strcmp(g_onlyKind, kind) != 0)
        return;
    // The kinds differ in which members they offer. Each requires check drops the branch at
    // compile time where the member is absent, so one template serves them all.
    T w;
    if constexpr (requires { w.SignalSettings; })
        w.SignalSettings.SetValueTo(250);
    if constexpr (requires { w.BeginLoading(); }) {
        w.BeginLoading();
        w.Loaded();
    }
    QImage out(w.size(), QImage::Format_ARGB32_Premultiplied);
    // Values stay below the upper end of 250 set above. A kind without SetValue is simply painted
    // again unchanged.
    auto paint = [&](int i) {
        if constexpr (requires { w.SetValue(1.0); })
            w.SetValue(i % 250);
        QPainter p(&out);
        w.Paint(p);
    };
    // Takes the first paint's one-time work out of the cached figure, which is measured before the
    // full one starts bumping the settings.
    paint(0);
    const double cached = BestPerCall(200, paint);
    // The cost of the change notice is included. A kind with neither method repeats the plain
    // paint, so its two figures should come out close together.
    const double full = BestPerCall(100, [&](int i) {
        if constexpr (requires { w.ParamsChanged(); })
            w.ParamsChanged();
        else if constexpr (requires { w.ParamChange(&w); })
            w.ParamChange(&w);
        paint(i);
    });
    std::printf("BENCH gaugepanel.paint_full_us.%s %.1f us\n", kind, full * 1e6);
    std::printf("BENCH gaugepanel.paint_cached_us.%s %.1f us\n", kind, cached * 1e6);
    if constexpr (requires { w.Layout(); }) {
        const double layout = BestPerCall(2000, [&](int) { (void)w.Layout(); });
        std::printf("BENCH gaugepanel.layout_us.%s %.2f us\n", kind, layout * 1e6);
    }
}

// The strings are also the names accepted on the command line. They must match exactly, case
// included.
void KindBenches()
{
    KindBench<TBarGraph>("Bar");
    KindBench<TVerticalBar>("VerticalBar");
    KindBench<THorizontalBar>("HorizontalBar");
    KindBench<TValueIndicator>("ValueIndicator");
    KindBench<TVerticalMeter>("VerticalMeter");
    KindBench<THorizontalMeter>("HorizontalMeter");
    KindBench<TAnalog120Meter>("Analog120Meter");
    KindBench<TAnalog180Meter>("Analog180Meter");
    KindBench<TAnalog270Meter>("Analog270Meter");
    KindBench<TAnalog360Meter>("Analog360Meter");
    KindBench<TClockInstrument>("Clock");
    KindBench<TPanelLabel>("Label");
    KindBench<TPanelShape>("Shape");
    KindBench<TTrend>("Trend");
    KindBench<TDial>("Dial");
    KindBench<TVerticalSlider>("VerticalSlider");
    KindBench<THorizontalSlider>("HorizontalSlider");
    KindBench<TLEDInstrument>("LED");
    KindBench<TToggleSwitch>("ToggleSwitch");
    KindBench<TRockerSwitch>("RockerSwitch");
    KindBench<TPictureBox>("PictureBox");
}

// A value that selects another of 50 frames of 64 x 64: the frame found by
// the value and the repaint requested, the frames prepared beforehand.
void BitmapListBench()
{
    TBitmapListItems items;
    items.SetFrameSize({64, 64});
    QImage strip(50 * 64, 64, QImage::Format_RGB32);
    strip.fill(Qt::darkCyan);
    items.Add(strip, QStringLiteral("strip.bmp"), 0, [](const QString &, int) { return true; });
    // Gives the 50 frames the values 0, 10, 20 up to 490.
    for (int i = 0; i < items.Count(); ++i)
        items.SetValue(i, i * 10.0);
    TBitmapList list;
    list.SetItems(items);
    // Steps of 37 are wider than the spacing of 10, so consecutive calls fall between different
    // pairs of frame values: 0.5, 37.5, 74.5. The added 0.5 keeps the value off the boundaries.
    const double best = BestPerCall(20000, [&](int i) { list.ShowValue((i * 37) % 500 + 0.5); });
    std::printf("BENCH gaugepanel.bitmaplist_switch_us %.3f us\n", best * 1e6);
    QImage out(list.size(), QImage::Format_ARGB32_Premultiplied);
    // Includes the frame switch as well as the paint.
    const double paint = BestPerCall(200, [&](int i) {
        list.ShowValue((i * 37) % 500 + 0.5);
        QPainter p(&out);
        list.Paint(p);
    });
    std::printf("BENCH gaugepanel.paint_cached_us.BitmapList %.1f us\n", paint * 1e6);
}

// One mouse move of a drag over a painted actor: the new digit, value and
// repaint request, between two points so that every move changes the digit.
template<typename T> void DragBench(const char *kind, QPoint a, QPoint b)
{
    // Makes MouseSlide callable from here; the using declaration in a struct gives it public
    // access.
    struct TDrag : T
    {
        using T::MouseSlide;
    } w;
    w.SignalSettings.SetValueTo(250);
    w.BeginLoading();
    w.Loaded();
    QImage out(w.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&out);
        w.Paint(p);
    }
    QPoint old;
    const double best = BestPerCall(20000, [&](int i) {
        // Even calls go to b and odd ones to a. As the call count is even, the alternation also
        // holds from one run to the next.
        const QPoint p = i % 2 ? a : b;
        w.MouseSlide(Qt::NoModifier, p.x(), p.y(), old);
    });
    std::printf("BENCH gaugepanel.drag_us.%s %.3f us\n", kind, best * 1e6);
}

void DragBenches()
{
    DragBench<TDial>("Dial", {40, 110}, {75, 110});
    DragBench<TVerticalSlider>("VerticalSlider", {52, 80}, {52, 200});
    DragBench<THorizontalSlider>("HorizontalSlider", {80, 40}, {230, 40});
}

// One pulse of a 400 x 200 plot: the in-place scroll and the new columns.
void TrendPulseBench()
{
    TTrend trend;
    trend.SettingsCh1.SetValueTo(100);
    trend.BeginLoading();
    trend.Loaded();
    int plotHeight = 0;
    // Grow the control until its plot is 400 x 200.
    for (int i = 0; i < 3 && plotHeight != 200; ++i) {
        QImage out(trend.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&out);
        trend.Paint(p);
        plotHeight = trend.Plot().height();
        trend.resize(trend.width() + 400 - trend.Plot().width(), trend.height() + 200 - plotHeight);
    }
    const double best = BestPerCall(5000, [&](int i) {
        trend.SetValueCh1(i % 100);
        trend.Pulse();
    });
    // Prints the size actually reached, since the pulse time depends on it.
    std::printf("BENCH gaugepanel.trend_plot %dx%d px\n", trend.Plot().width(), trend.Plot().height());
    std::printf("BENCH gaugepanel.trend_pulse_us %.2f us\n", best * 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin on construction. A value set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // With arguments, only the named kind runs, repeated as often as the second argument says:
    // "Dial 50" runs it 50 times. A second argument that is not a number reads as 0 and runs
    // nothing.
    if (argc > 1) {
        g_onlyKind = argv[1];
        for (int i = 0; i < (argc > 2 ? std::atoi(argv[2]) : 1); ++i)
            KindBenches();
        return 0;
    }
    ValueBench();
    BlinkBench();
    ParseBench();
    PaintBench();
    KindBenches();
    TrendPulseBench();
    DragBenches();
    BitmapListBench();
    return 0;
}
