// gaugepanel_screenshots <output folder> <en|de>: paints each instrument
// kind at its style size and the variants that change its look (log scale,
// sectors, flat bevel, gradient, disabled, overflow, limit) into PNG files.

#include "addins/gaugepanel/controls/BarGraph.h"
#include "addins/gaugepanel/controls/ClockInstrument.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "addins/gaugepanel/controls/ValueIndicator.h"
#include "common/FormatSettings.h"
#include "addins/gaugepanel/controls/screenshots/ScreenshotTools.h"
#include "common/ZentLanguage.h"
#include "platform/win/ManualClock.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Saves the looks shared by the kinds, with values given as parts of `max`: for 100 the plain
// picture shows 42, the overflow 120 and the limit 95. Each variant starts from a new instrument,
// so no setting carries over.
template<typename T> void Variants(const QString &kind, double max)
{
    Save(*Make<T>(max, max * 0.42), kind);
    {
        // The overflow in its alarm phase: a blink timer of our own, moved
        // until the instrument shows the second alarm colour.
        auto w = Make<T>(max, max * 1.2);
        // The time moves only by advanceMs, so the blink phase in the picture doesn't depend on
        // how fast the program runs.
        platform::ManualClock clock{1'000'000'000};
        TBlinkTimer timer(clock);
        // Decided when the template is compiled: a kind without SetBlinkTimer leaves out the block
        // and is saved as it stands.
        if constexpr (requires { w->SetBlinkTimer(&timer); }) {
            w->SetBlinkTimer(&timer);
            w->show();
            // Eight ticks of 20 ms move the clock by 160 ms in all.
            for (int i = 0; i < 8; ++i) {
                clock.advanceMs(20);
                timer.Tick();
            }
        }
        Save(*w, kind + QStringLiteral("_overflow"));
        // The timer is declared after the instrument and so destroyed before it; taking it off
        // here keeps the instrument from holding a pointer to a timer that is gone.
        if constexpr (requires { w->SetBlinkTimer(&timer); })
            w->SetBlinkTimer(nullptr);
    }
    Save(*Make<T>(max, max * 0.95), kind + QStringLiteral("_limit"));
    Save(*Make<T>(max, max * 0.6, [](T &w) { w.setEnabled(false); }), kind + QStringLiteral("_disabled"));
    Save(*Make<T>(max, max * 0.6,
                  [](T &w) {
                      w.BevelOuter.SurfaceGrad.SetVisible(true);
                      w.BevelOuter.SurfaceGrad.SetStyle(6);
                  }),
         kind + QStringLiteral("_gradient"));
    Save(*Make<T>(max, max * 0.3,
                  [](T &w) {
                      // The border colour and style are changed on the outer bevel alone; the
                      // other bevels keep their look.
                      w.BevelOuter.SetBorderColor(0x808080);
                      w.BevelOuter.SetBorderStyle(2);
                  }),
         kind + QStringLiteral("_flat"));
}

// Adds the logarithmic scale and the sectors to the shared looks. T must therefore offer
// ScaleSettings, MinMax and SetShowSectors besides what Variants uses.
template<typename T> void MeterVariants(const QString &kind)
{
    Variants<T>(kind, 250);
    Save(*Make<T>(1000, 120,
                  [](T &w) {
                      // A logarithm has no value at 0, so the start is raised before the log scale
                      // is switched on. From 0.1 to 1000 the range spans four decades, which gives
                      // the four steps set below one decade each.
                      w.SignalSettings.SetValueFrom(0.1);
                      w.SetLogScale(true);
                      w.ScaleSettings.SetSteps(4);
                      w.SetAutoSize(true); // the wider value texts get their room
                  }),
         kind + QStringLiteral("_log"));
    Save(*Make<T>(250, 200,
                  [](T &w) {
                      w.SetShowSectors(true);
                      w.MinMax.SetMinVisible(true);
                      w.MinMax.SetMaxVisible(true);
                      // Two values far apart, 20 and then 230, pull the minimum and maximum marks
                      // away from each other; the marks are switched on beforehand.
                      w.SetValue(20);
                      w.SetValue(230);
                  }),
         kind + QStringLiteral("_sectors"));
}

} // namespace

int main(int argc, char *argv[])
{
    // Widgets, fonts and pixmaps need the application object, so it comes before all of them.
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The first argument is the program itself, hence three for two given ones. The size is tested
    // first, so args[2] is read only when it exists.
    if (args.size() < 3 || (args[2] != "en" && args[2] != "de")) {
        std::fprintf(stderr, "usage: gaugepanel_screenshots <output folder> <en|de>\n");
        return 2;
    }
    // Save and Text work with these globals, so they are set before the first instrument.
    g_folder = args[1];
    g_suffix = args[2];
    g_german = g_suffix == "de";
    QDir().mkpath(g_folder);
    const int language = g_german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
    // Texts and number formats are switched before any instrument is created, so captions, units
    // and decimal signs in the pictures belong to one language.
    ZentApplyCommonLanguage(language);
    ApplyGaugeLanguage(language);
    SetFormatSettings(TFormatSettings::fromLocale(QLocale(g_german ? QLocale::German : QLocale::English)));

    Variants<TBarGraph>(QStringLiteral("bar"), 100);
    {
        TClockInstrument clock;
        // A fixed time, 13:05:09, makes the clock pictures the same on each run.
        clock.NowSource = [] { return EncodeDateTime(2026, 12, 17, 13, 5, 9); };
        for (int option = 0; option < 3; ++option) {
            clock.SetClockOption(option);
            Save(clock, QStringLiteral("clock%1").arg(option));
        }
        clock.setEnabled(false);
        Save(clock, QStringLiteral("clock_disabled"));
    }
    {
        TPanelLabel label;
        label.resize(160, 40);
        label.SetTextAlign(TPanelLabel::vtAlignMiddleCenter);
        // The text holds an ampersand, which labels often treat as a shortcut mark, so the picture
        // shows what becomes of it.
        label.SetCaption(Text("Oil & water", "Öl & Wasser"));
        Save(label, QStringLiteral("label"));
        label.SetWordWrap(true);
        label.SetTextAlign(TPanelLabel::vtAlignTopLeft);
        label.SetCaption(Text("A label whose text wraps onto the next line",
                              "Eine Beschriftung, deren Text umbricht"));
        Save(label, QStringLiteral("label_wrap"));
        // Comes last for this label: the empty signal name changes its look, while text and
        // wrapping stay from the picture before.
        label.SetSignalName(QString());
        Save(label, QStringLiteral("label_unbound"));
    }
    // Shapes 0 to 5 share size, border and colour; the last one is filled with a diagonal cross
    // pattern in place of a solid area.
    for (int shape = 0; shape < 6; ++shape) {
        TPanelShape s;
        s.resize(100, 60);
        s.SetShapeType(shape);
        s.SetBorderWidth(3);
        s.SetFillColor(0xC08040);
        s.SetFillStyle(shape == 5 ? TPanelShape::vtFillStyleDiagCross : TPanelShape::vtFillStyleSolid);
        Save(s, QStringLiteral("shape%1").arg(shape));
    }
    {
        TTrend trend;
        trend.SettingsCh1.SetValueTo(100);
        trend.SettingsCh1.SetValueUnit(QStringLiteral("°C"));
        trend.SetCaption(Text("Oil temperature", "Öltemperatur"));
        // The trend is set up first and then taken through loading; the first picture is saved
        // before any value arrives.
        trend.BeginLoading();
        trend.Loaded();
        Save(trend, QStringLiteral("trend_empty"));
        for (int i = 0; i < 300; ++i) {
            // The curve swings between 10 and 90, inside the range that ends at 100. One wave
            // takes about 126 values (2 pi x 20), so 300 of them draw a little over two.
            trend.SetValueCh1(50 + 40 * std::sin(i / 20.0));
            // Follows each value, so the trend gets one pulse per point of the curve.
            trend.Pulse();
        }
        Save(trend, QStringLiteral("trend"));
    }
    Variants<TVerticalBar>(QStringLiteral("vertical_bar"), 100);
    Variants<THorizontalBar>(QStringLiteral("horizontal_bar"), 100);
    Variants<TValueIndicator>(QStringLiteral("value_indicator"), 100);
    // The meters go through MeterVariants, which runs Variants itself with 250 as the end of the
    // range.
    MeterVariants<TVerticalMeter>(QStringLiteral("vertical_meter"));
    MeterVariants<THorizontalMeter>(QStringLiteral("horizontal_meter"));
    MeterVariants<TAnalog120Meter>(QStringLiteral("meter120"));
    MeterVariants<TAnalog180Meter>(QStringLiteral("meter180"));
    MeterVariants<TAnalog270Meter>(QStringLiteral("meter270"));
    MeterVariants<TAnalog360Meter>(QStringLiteral("meter360"));
    // Every needle shape on the 270 degree meter.
    for (int shape = 0; shape < 8; ++shape)
        Save(*Make<TAnalog270Meter>(250, 150, [shape](TAnalog270Meter &w) { w.PointerSettings.SetShape(shape); }),
             QStringLiteral("meter270_needle%1").arg(shape));
    // A caption too long for the instrument is cut with an ellipsis.
    Save(*Make<TVerticalBar>(100, 50,
                             [](TVerticalBar &w) {
                                 w.SetCaption(Text("A caption far too long for the bar",
                                                   "Eine viel zu lange Beschriftung"));
                             }),
         QStringLiteral("vertical_bar_long_caption"));
    // Runs in the same process and relies on the folder, language and formats set above.
    ActorScreenshots();
    return 0;
}
