/*
 * Checks the trend instrument through its public methods: how width and time span become a pulse
 * pace, when the first pulse comes, which pixels the step line sets, that repeated paints cover
 * the whole picture, and that properties survive a write and read. Time comes from a manual clock
 * and pulses are fired by hand, so no test has to wait. The tests that paint first take the trend
 * through BeginLoading and Loaded. The paint is also what sets the pace, so it has to come before
 * any check of the interval.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "platform/win/ManualClock.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Paints only for the side effects on the trend; the image is thrown away.
void PaintOnce(TTrend &t)
{
    QImage img(t.size(), QImage::Format_ARGB32);
    QPainter p(&img);
    t.Paint(p);
}

TEST(Trend, TimingFromWidthAndSpan)
{
    struct Case
    {
        int width, minutes, previous;
        int pixelNo, grid, interval;
        const char *timeDiv;
    } cases[] = {
        {400, 5, 0, 1, 40, 750, "30s/div"},
        {400, 1, 0, 2, 40, 300, "6s/div"},
        {400, 60, 0, 1, 40, 9000, "6min/div"},
        {400, 125, 0, 1, 40, 18750, "12min30s/div"},
        {400, 600, 0, 1, 40, 90000, "1h/div"},
        {263, 5, 0, 1, 26, 1154, "30s/div"},
        // Too narrow for a division: the pace stays as it was.
        {5, 5, 750, 1, 0, 750, "/div"},
        {15, 1, 300, 2, 0, 300, "/div"},
    };
    for (const Case &c : cases) {
        // In the wide cases the grid step is a tenth of the width in whole pixels, and the
        // interval spreads the span over ten such steps: 263 pixels give 26, and 300000 ms / 260
        // is 1154 ms. One minute on 400 pixels moves two pixels per pulse, so 150 ms per pixel
        // becomes 300.
        const TTrend::TTiming t = TTrend::Timing(c.width, c.minutes, c.previous);
        EXPECT_EQ(t.PixelNo, c.pixelNo) << c.width << " " << c.minutes;
        EXPECT_EQ(t.GridX, c.grid) << c.width << " " << c.minutes;
        EXPECT_EQ(t.Interval, c.interval) << c.width << " " << c.minutes;
        EXPECT_EQ(t.TimeDiv, QString::fromLatin1(c.timeDiv)) << c.width << " " << c.minutes;
    }
    TTrend t;
    t.SetTrendHistory(0);
    EXPECT_EQ(t.TrendHistory(), 1);
    t.SetTrendHistory(-5);
    EXPECT_EQ(t.TrendHistory(), 1);
}

TEST(Trend, FirstPulseComesAfter200Ms)
{
    platform::ManualClock clock{1'000'000'000};
    // Declared before the trend, so that the trend, which is handed a pointer to it, is destroyed
    // first.
    TBlinkTimer timer(clock);
    TTrend t;
    t.BeginLoading();
    t.Loaded();
    t.SetBlinkTimer(&timer);
    t.show();
    PaintOnce(t); // the background refresh sets the pace
    // With a pace of 200 ms or less the test could not tell the first pulse's delay from the
    // ordinary interval.
    ASSERT_GT(t.Interval(), 200);
    t.SetFlow(true);
    EXPECT_TRUE(t.Pulsing());
    EXPECT_TRUE(t.FirstPulse());
    clock.advanceMs(199);
    timer.Tick();
    EXPECT_TRUE(t.FirstPulse());
    clock.advanceMs(1);
    timer.Tick();
    EXPECT_FALSE(t.FirstPulse());
    t.SetFlow(false);
    EXPECT_EQ(timer.Count(), 0);
}

TEST(Trend, StepLineAfterThreePulses)
{
    TTrend t;
    t.SettingsCh1.SetValueTo(100);
    t.BeginLoading();
    t.Loaded();
    t.SetOptions(t.Options() & ~TTrend::opGrid);
    PaintOnce(t);
    // Held by reference, so the pulses below show up in it.
    const QImage &plot = t.Plot();
    const int w = plot.width(), h = plot.height();
    // Value 50 of 100 is digit 500 of 1000. With h = 101 the row is 101 - 50 - 1 = 50, counted
    // from the top; value 0 lies in row h - 1.
    const int r50 = h - AbMath::Round((h - 1) / 1000.0 * 500) - 1;
    for (double v : {0.0, 50.0, 50.0}) {
        t.SetValueCh1(v);
        t.Pulse();
    }
    const QRgb lime = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
    EXPECT_EQ(t.PlotRow(50), r50);
    // Each pulse shifts the line one column to the left: the 0 has reached column w - 3, the rise
    // to 50 stands upright in column w - 2, and column w - 1 is still empty.
    EXPECT_EQ(plot.pixel(w - 3, h - 1), lime);
    EXPECT_EQ(plot.pixel(w - 3, r50), black);
    EXPECT_EQ(plot.pixel(w - 2, r50), lime);
    EXPECT_EQ(plot.pixel(w - 2, (r50 + h) / 2), lime);
    EXPECT_EQ(plot.pixel(w - 1, r50), black);
    EXPECT_EQ(plot.pixel(w - 4, h - 1), black);

    // A broken value keeps the line on its row.
    t.SetValueCh1(std::nan(""));
    EXPECT_EQ(t.PlotRow(t.ValueCh1()), r50);
    t.Pulse();
    EXPECT_EQ(plot.pixel(w - 3, r50), lime);
    EXPECT_EQ(plot.pixel(w - 2, r50), lime);
}

// Later paints leave the plot's part of the frame uncopied: whatever was
// beneath, the picture is the same as the first, full one.
TEST(Trend, CachedPaintsCoverEveryPixel)
{
    TTrend t;
    t.SettingsCh1.SetValueTo(100);
    t.BeginLoading();
    t.Loaded();
    auto paint = [&t](QColor beneath) {
        QImage img(t.size(), QImage::Format_ARGB32);
        // A pixel that the paint misses keeps this colour and makes the pictures differ.
        img.fill(beneath);
        QPainter p(&img);
        t.Paint(p);
        return img;
    };
    const QImage first = paint(Qt::white);
    EXPECT_EQ(paint(Qt::red), first);
    EXPECT_EQ(paint(Qt::blue), first);
    t.resize(300, 200); // the frame anew, the plot elsewhere
    const QImage resized = paint(Qt::white);
    EXPECT_EQ(paint(Qt::red), resized);
}

QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

TEST(Trend, StartingDigitsReadBackAsWritten)
{
    TTrend fresh;
    EXPECT_EQ(fresh.DigitCh1(), 700);
    EXPECT_EQ(fresh.DigitCh2(), 300);
    EXPECT_FALSE(Written(fresh).contains("DigitCh1")) << Written(fresh).constData();

    TTrend t;
    t.SetDigitCh1(300); // the value a new trend of the old default had
    t.SetTrendHistory(2);
    t.SetTrendLineColor(0x0000FF);
    t.SetCaption(QStringLiteral("Öltemperatur"));
    t.SetOptions(TTrend::TTrendOptions(0x1FF & ~TTrend::opTimeLine));
    TTextObject text;
    ComponentStreaming::WriteProperties(&t, text.Properties);
    TTrend back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, text), 0);
    EXPECT_EQ(back.DigitCh1(), 300);
    // Comparing the texts covers each written property, not just the digit.
    EXPECT_EQ(Written(back), Written(t));
}

} // namespace
