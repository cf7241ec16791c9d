// The instrument controls' hot paths: a value reaching an analog instrument
// (digit, permille, sectors, limits, extremes, repaint request), one blink
// tick over idle entries, and reading component text.
#include "addins/gaugepanel/controls/AnalogMapping.h"
#include "addins/gaugepanel/controls/BarSettings.h"
#include "addins/gaugepanel/controls/BlinkTimer.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/PaintCache.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "bench/support/AllocationCounter.h"
#include "platform/win/ManualClock.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct TRepaintCounter : IAnalogEvents
{
    long repaints = 0;
    void RequestRepaint() override { ++repaints; }
};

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
    map.Loaded();

    constexpr int N = 2'000'000;
    double best = 1e9;
    long allocations = 0;
    for (int run = 0; run < 5; ++run) {
        bench::AllocationCounter::reset();
        bench::AllocationCounter::countThisThread(true);
        const auto t0 = Clock::now();
        for (int i = 0; i < N; ++i)
            map.SetValue(double(i % 1000) * 0.2 - 60.0); // crosses sectors, limits, overflow
        const double s = Seconds(t0);
        bench::AllocationCounter::countThisThread(false);
        allocations = bench::AllocationCounter::count();
        best = std::min(best, s);
    }
    std::printf("BENCH gaugepanel.value_ns %.1f ns\n", best / N * 1e9);
    std::printf("BENCH gaugepanel.value_allocations %ld count\n", allocations);
}

struct TIdle : IFlashTarget
{
    bool FlashVisible() const override { return true; }
    void Flash(std::int64_t, std::int64_t) override {}
};

void BlinkBench()
{
    platform::ManualClock clock(1'000'000'000);
    TBlinkTimer timer(clock);
    std::vector<TIdle> targets(500);
    for (TIdle &t : targets)
        timer.RegisterFlash(&t, 60'000); // an interval far off: idle
    constexpr int N = 20'000;
    const auto t0 = Clock::now();
    for (int i = 0; i < N; ++i) {
        clock.advanceUs(1);
        timer.Tick();
    }
    std::printf("BENCH gaugepanel.blink_tick_us %.2f us\n", Seconds(t0) / N * 1e6);
}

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
        text += "end\r\n";
    }
    return text;
}

void ParseBench()
{
    const QByteArray text = PanelText(600);
    const double mb = text.size() / 1e6;
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        std::vector<TTextObject> objects;
        TTextError error;
        const auto t0 = Clock::now();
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
    auto background = [&](QPainter &p) {
        TAbCanvas c(p);
        AbMath::TRectEdges r{0, 0, 200, 200};
        bevel.PaintFilledBevel(c, r);
        bar.BarRect = {r.Left + 20, r.Bottom - 30, r.Right - 20, r.Bottom - 10};
    };
    auto paint = [&](bool cached, int ppt) {
        QPainter p(&out);
        if (cached)
            p.drawImage(0, 0, cache.Background({out.size(), bevel.Generation(), true, false, 0}, background));
        else
            background(p);
        TAbCanvas c(p);
        bar.PaintBar(c, ppt, true);
    };
    for (bool cached : {false, true}) {
        constexpr int N = 200;
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto t0 = Clock::now();
            for (int i = 0; i < N; ++i)
                paint(cached, i * 5);
            best = std::min(best, Seconds(t0) / N);
        }
        std::printf("BENCH gaugepanel.%s %.1f us\n", cached ? "paint_cached_us" : "paint_full_us", best * 1e6);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ValueBench();
    BlinkBench();
    ParseBench();
    PaintBench();
    return 0;
}
