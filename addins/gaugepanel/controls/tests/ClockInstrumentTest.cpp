/*
 * Checks how a clock control fits its size to its text, which text each option gives, when it is
 * registered for ticks, and that its settings survive writing and reading. Instants are fixed
 * constants and the timer runs on a manual clock, so the checks do not depend on the time of day.
 */
#include "addins/gaugepanel/controls/ClockInstrument.h"
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "platform/win/ManualClock.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

const TDateTime Afternoon = EncodeDateTime(2026, 3, 3, 14, 5, 9);
const TDateTime Midnight = EncodeDateTime(2026, 3, 3);

// Paints straight into an image of the current size, so the control need not be shown.
void PaintOnce(TClockInstrument &c)
{
    QImage img(c.size(), QImage::Format_ARGB32);
    QPainter p(&img);
    c.Paint(p);
}

TEST(ClockInstrument, GrowsToItsTextNeverShrinks)
{
    TClockInstrument c;
    c.NowSource = [] { return Afternoon; };
    c.Font.SetSize(30);
    PaintOnce(c);
    const QFontMetrics fm(c.Font.Font());
    // Worked out while the font is still size 30; the check after the change to size 6 compares
    // with this same value.
    const QSize need = c.NeededSize({fm.horizontalAdvance(c.MeasureText(Afternoon)), fm.height()});
    EXPECT_EQ(c.size(), need);
    EXPECT_GT(c.width(), 69);
    c.Font.SetSize(6);
    PaintOnce(c);
    EXPECT_EQ(c.size(), need);
}

TEST(ClockInstrument, MidnightIsMeasuredWithoutTheTime)
{
    TClockInstrument c;
    c.SetClockOption(TClockInstrument::coDateTime);
    // The expected text comes from the same formatting function, so the test holds under other
    // regional settings too.
    const QString date = FormatDateTime(QStringLiteral("ddddd"), Midnight);
    // At exactly 00:00:00 the measured text is the date alone, while the shown text still carries
    // the time. The two methods are therefore not interchangeable.
    EXPECT_EQ(c.MeasureText(Midnight), date);
    EXPECT_EQ(c.ShownText(Midnight), date + QLatin1Char(' ') + FormatDateTime(QStringLiteral("tt"), Midnight));
    EXPECT_GT(c.MeasureText(Afternoon).size(), date.size());
    c.SetClockOption(TClockInstrument::coDate);
    EXPECT_EQ(c.ShownText(Afternoon), date);
    // Formats the file cannot name are not taken.
    for (int bad : {3, 7, -1}) {
        c.SetClockOption(bad);
        EXPECT_EQ(c.ClockOption(), TClockInstrument::coDate) << bad;
    }
}

TEST(ClockInstrument, TicksOncePerSecondWhileVisible)
{
    platform::ManualClock clock{1'000'000'000};
    TBlinkTimer timer(clock);
    // Declared after the timer and so destroyed before it, while the timer it was given still
    // exists.
    TClockInstrument c;
    c.SetBlinkTimer(&timer);
    EXPECT_FALSE(c.Ticking());
    c.show();
    EXPECT_TRUE(c.Ticking());
    EXPECT_EQ(timer.Count(), 1);
    c.hide();
    EXPECT_FALSE(c.Ticking());
    EXPECT_EQ(timer.Count(), 0);
}

TEST(ClockInstrument, WriteReadWrite)
{
    TClockInstrument c;
    c.SetClockOption(TClockInstrument::coDateTime);
    c.BevelInner.SetColor(0x400000);
    c.Font.SetName(QStringLiteral("Arial"));
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&c);
    ComponentStreaming::WriteProperties(&c, text.Properties);
    const QByteArray first = ComponentTextWriter::WritePanel(text);
    // The option is streamed by name, which makes that name part of the file format.
    EXPECT_TRUE(first.contains("ClockOption = coDateTime")) << first.constData();
    TClockInstrument back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, text), 0);
    TTextObject again;
    again.ClassName = text.ClassName;
    ComponentStreaming::WriteProperties(&back, again.Properties);
    EXPECT_EQ(ComponentTextWriter::WritePanel(again), first);
}

} // namespace
