/*
 * Checks the value indicator's options, layout, sizing, pictures and streaming, with a bar and a
 * meter joining in for the default sizes. Layout is tested twice over: as pure arithmetic with
 * fixed text sizes, where the numbers hold on any machine, and with measured fonts, where only
 * relations are checked. Pictures are compared as whole images, which also shows whether a cached
 * paint equals a fresh one.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/controls/ValueIndicator.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace {

// Ends the loading phase, as reading a panel would, with nothing read.
void Load(TValueIndicator &v)
{
    v.BeginLoading();
    v.Loaded();
}

QImage Picture(TValueIndicator &v)
{
    // The image takes the size from before the paint; a size changed while painting shows only in
    // the next picture.
    QImage img(v.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    v.Paint(p);
    return img;
}

// Gathers what the static layout functions need from an indicator. The bar settings come from the
// caller, since the indicator is not asked for any.
BarLayout::TParts Parts(const TValueIndicator &v, const TBarSettings &bar)
{
    return {v.BevelOuter, v.BevelInner, v.BevelValue, bar, v.Options(), false, v.IsTransparent()};
}

TEST(ValueIndicator, OptionsKeepTheMembersUpToUnit)
{
    TValueIndicator v;
    // 28 is 4 + 8 + 16, so the two lowest options are off in a new indicator.
    EXPECT_EQ(int(v.Options()), 28);
    struct Case
    {
        int write, kept;
    } cases[] = {{opValue | opScale, 0}, {0xFFFF, 0x1F}, {opBevelInner | opLimit, opBevelInner}};
    for (const Case &c : cases) {
        // Writing replaces the whole set, and bits above 0x1F are dropped: opValue with opScale
        // leaves 0.
        v.SetOptions(TControlOptions(c.write));
        EXPECT_EQ(int(v.Options()), c.kept) << c.write;
    }
}

TEST(ValueIndicator, LayoutWithFixedTexts)
{
    TValueIndicator v;
    TBarSettings bar;
    const BarLayout::TTexts texts{{40, 13}, {0, 13}, {30, 15}, {10, 15}};
    const auto l = TValueIndicator::ComputeLayout({67, 48}, Parts(v, bar), texts);
    EXPECT_EQ(l.MinSize, QSize(59, 45));
    // The name takes the bottom 13 rows, 48 - 13 = 35. The extra parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ(l.Name1, (TRectEdges{0, 35, 67, 48}));
    // The box is 44 wide, 30 for the text and 7 on either side, and 19 high, 15 and 2 above and
    // below. The unit follows 3 pixels to its right, at 53.
    EXPECT_EQ(l.ValueBox, (TRectEdges{6, 0, 50, 19}));
    EXPECT_EQ(l.ValueText, (TRectEdges{13, 2, 43, 17}));
    EXPECT_EQ(l.UnitPos, QPoint(53, 2));
    // Without the unit the box is centred on its own width.
    const auto noUnit = TValueIndicator::ComputeLayout({67, 48}, Parts(v, bar), {{40, 13}, {0, 0}, {30, 15}, {0, 0}});
    // A box 44 wide leaves 23 of 67 pixels, split into 11 and 12: the edges 11 and 55 add up to
    // 66.
    EXPECT_EQ(noUnit.ValueBox.Left + noUnit.ValueBox.Right, 67 - 1);
    // The second name is never drawn but widens the instrument.
    EXPECT_EQ(TValueIndicator::MinSize(Parts(v, bar), {{40, 13}, {80, 13}, {30, 15}, {10, 15}}).width(), 80);
}

TEST(ValueIndicator, DefaultSizesHoldTheStockValueAndUnit)
{
    // Instruments as inserted, with the stock format "##0.0", measured in the fonts they paint
    // with: the value box and the unit beside it need no more than the default size, so the
    // unit is not cut at the right edge.
    auto fits = [](auto &instrument, const char *unit, const char *kind) {
        instrument.SignalSettings.SetValueUnit(QString::fromLatin1(unit));
        instrument.SetShowUnit(true);
        const QSize min = instrument.Layout().MinSize;
        EXPECT_LE(min.width(), instrument.width()) << kind << " with " << unit;
    };
    TValueIndicator indicator;
    fits(indicator, "%", "value indicator");
    TVerticalBar bar;
    fits(bar, "%", "vertical bar");
    TVerticalMeter meter;
    fits(meter, "km/h", "vertical meter");
}

TEST(ValueIndicator, TransparentKeepsTheOuterBevelsRoom)
{
    TValueIndicator v;
    v.BeginLoading();
    v.SetIsTransparent(true);
    v.Loaded();
    EXPECT_TRUE(v.Options().testFlag(opBevelOuter));
    const auto l = v.Layout();
    EXPECT_FALSE(l.PaintOuter);
    // The bevel is not painted but still takes its room, so switching transparency doesn't move
    // the value box.
    EXPECT_EQ(l.ValueBox.Top, v.BevelOuter.TotalWidth());
}

TEST(ValueIndicator, AutoSizeFollowsTheCaption)
{
    for (bool autoSize : {false, true}) {
        TValueIndicator v;
        Load(v);
        v.SetAutoSize(autoSize);
        Picture(v);
        const QSize before = v.size();
        v.SetCaption(QStringLiteral("A much longer caption than before"));
        Picture(v);
        // The width must grow exactly when AutoSize is on, so one line checks both rounds.
        EXPECT_EQ(v.size().width() > before.width(), autoSize);
        if (!autoSize) {
            EXPECT_EQ(v.size(), QSize(67, 48));
        }
    }
}

TEST(ValueIndicator, NaNShowsNotAvailable)
{
    TValueIndicator v;
    v.SignalSettings.SetValueTo(100);
    Load(v);
    v.SetValue(std::nan(""));
    EXPECT_EQ(v.Mapping().ValueStr(), QStringLiteral("n/a"));
    Picture(v); // paints without trouble
}

QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

TEST(ValueIndicator, WriteReadWriteAndCache)
{
    TValueIndicator v;
    v.SignalSettings.SetValueTo(100);
    Load(v);
    // These settings are meant to differ from a new indicator's, because a property left at its
    // default could be lost without the comparison noticing.
    v.SetOptions(opBevelOuter | opBevelInner | opName1);
    v.SetCaption(QStringLiteral("Druck"));
    v.BevelValue.SetBorderStyle(2);
    v.FontValue.SetStyle(TGaugeFont::fsBold);
    TTextObject text;
    ComponentStreaming::WriteProperties(&v, text.Properties);
    TValueIndicator back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, text), 0);
    EXPECT_EQ(Written(back), Written(v));
    EXPECT_TRUE(Written(v).startsWith("object _ValueIndicator"));

    v.SetValue(42);
    const QImage first = Picture(v);
    back.SetValue(42);
    // Makes the second indicator draw its background again, so a fresh picture is compared with
    // the first.
    back.BevelOuter.Change();
    EXPECT_EQ(Picture(back), first);
    EXPECT_EQ(Picture(v), first);
    // Two paints but one rebuild: the second came from the cache.
    EXPECT_EQ(v.Cache().Rebuilds(), 1);
}

} // namespace
