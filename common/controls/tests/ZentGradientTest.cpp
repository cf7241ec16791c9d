/*
 * Checks how a colour run is cut into bands, how sections become stretches of an extent, and how
 * two helpers scale and mix numbers. The band tests call GradientBands without a painter, so edges
 * and colours are compared directly. One test fills an image to cover the painting path.
 */
#include "common/controls/ZentControls.h"
#include "common/controls/ZentGradient.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace ZentColors;

TEST(ZentGradient, BandCountsFollowTheExtent)
{
    const struct {
        int extent;
        TGradientType type;
        int bands;
    } cases[] = {{1000, gtRound1, 256}, {1000, gtRound2, 256}, {1000, gtLinear, 256},
                 {100, gtRound1, 100}, {1, gtLinear, 1}, {0, gtLinear, 0}};
    for (const auto &c : cases) {
        const auto bands = GradientBands(c.extent, clBlack, clWhite, c.type);
        // One band per pixel up to 256 of them: an extent of 100 gives 100 bands, 1000 gives 256,
        // and 0 gives an empty list.
        ASSERT_EQ(bands.size(), c.bands) << c.extent;
        if (bands.isEmpty())
            continue;
        EXPECT_EQ(bands.front().Near, 0);
        EXPECT_EQ(bands.back().Far, c.extent);
        for (int i = 1; i < bands.size(); ++i)
            EXPECT_EQ(bands[i].Near, bands[i - 1].Far) << "bands leave no gap";
    }
    for (const TGradientBand &b : GradientBands(100, clBlack, clWhite, gtRound2))
        EXPECT_EQ(b.Far - b.Near, 1);
}

TEST(ZentGradient, BandColours)
{
    const TColor from = MakeRGB(0, 0, 200), to = MakeRGB(200, 100, 0);
    const auto linear = GradientBands(300, from, to, gtLinear);
    EXPECT_EQ(linear.front().Color, from);
    EXPECT_EQ(linear.back().Color, to);

    // Cosine: starts at the first colour and moves slowly at first; sine
    // moves quickly at first; neither quite reaches the end colour.
    const auto cosine = GradientBands(256, from, to, gtRound1);
    const auto sine = GradientBands(256, from, to, gtRound2);
    EXPECT_EQ(cosine.front().Color, from);
    EXPECT_EQ(sine.front().Color, from);
    EXPECT_LT(RedOf(cosine[64].Color), RedOf(linear[64].Color));
    // An even run to red 200 has about 50 at band 64 (200 * 64 / 255), so a value above 64 shows
    // the sine ahead of it.
    EXPECT_GT(RedOf(sine[64].Color), 64);
    EXPECT_NE(cosine.back().Color, to);
    EXPECT_NE(GradientBands(10, from, to, gtRound2).back().Color, to);
    EXPECT_EQ(GradientBands(1, from, to, gtRound1).front().Color, from);
}

TEST(ZentGradient, SectionsThatDoNotAdvanceAreSkipped)
{
    TzentGradient g;
    g.SetColorFrom(clWhite);
    g.SetColorTo(clRed);
    auto *half = g.Sections().Add();
    half->SetStartPosition(50);
    half->SetStartColor(clBlue);
    half->SetGradientType(gtRound1);
    auto *back = g.Sections().Add();
    back->SetStartPosition(30);
    back->SetStartColor(clGreen);
    // Half of 200 is pixel 100, where the section's own colour and type take over; before it the
    // run is linear. The section at 30 lies behind the one at 50, so its green never appears.
    const QList<TGradientStretch> expected = {{0, 100, clWhite, clBlue, gtLinear},
                                              {100, 200, clBlue, clRed, gtRound1}};
    EXPECT_EQ(g.Stretches(200), expected);
}

TEST(ZentGradient, EqualResolvedColoursGiveASolidFill)
{
    QImage image(50, 10, QImage::Format_RGB32);
    {
        QPainter p(&image);
        // The two arguments differ as values, a system colour and its resolved RGB, but name the
        // same colour. The inner scope ends the painter before the pixels are read.
        FillGradientRect(p, image.rect(), clBtnFace, ColorToRGB(clBtnFace), true, gtRound2);
    }
    const QRgb first = image.pixel(0, 0);
    EXPECT_EQ(first, ToQColor(clBtnFace).rgb());
    EXPECT_EQ(image.pixel(49, 9), first);
}

TEST(ZentControls, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(1, 5, 2), 3);
    EXPECT_EQ(MulDiv(-1, 5, 2), -3);
    EXPECT_EQ(MulDiv(2, 10, 3), 7);
    // A zero divisor gives -1 instead of a division error.
    EXPECT_EQ(MulDiv(5, 1, 0), -1);
}

TEST(ZentControls, GetMiddleRGBMixesChannels)
{
    EXPECT_EQ(GetMiddleRGB(clWhite, clBlack, 50), MakeRGB(128, 128, 128));
    EXPECT_EQ(GetMiddleRGB(clRed, clBlue, 100), clRed);
    // The percentage is the share of the first colour: 25% of red 255 is 63.75, so 64, and 75% of
    // blue 255 is 191.25, so 191.
    EXPECT_EQ(GetMiddleRGB(clRed, clBlue, 25), MakeRGB(64, 0, 191));
    EXPECT_EQ(GetMiddleRGB(clBtnFace, clBtnFace, 75), ColorToRGB(clBtnFace));
}
