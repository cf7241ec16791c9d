/*
 * Checks the frame painted around a control and a small lamp: their limits, the colours a border
 * style sets, the pixels they paint and how the frame is streamed. Painting goes into an image
 * filled with white, so an untouched pixel can be told from a painted one. The painter has to be
 * finished before pixels are read.
 */
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/LEDSettings.h"

#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "common/controls/ZentColors.h"

#include <gtest/gtest.h>

namespace {

// Expected colours take the canvas's own conversion, so they match the painted pixels whatever a
// system colour stands for.
QRgb Rgb(TColor c) { return TAbCanvas::ToQColor(c).rgb(); }

TEST(ControlBevel, TotalWidthFromTheStart)
{
    TControlBevel bevel;
    EXPECT_EQ(bevel.TotalWidth(), 7); // before any change
    bevel.SetBevelLine(TControlBevel::blBoth);
    // The lines count towards the total: both make it 9, the inner one alone 8.
    EXPECT_EQ(bevel.TotalWidth(), 9);
    bevel.SetBevelLine(TControlBevel::blInner);
    EXPECT_EQ(bevel.TotalWidth(), 8);
    bevel.SetWidth(30); // clamped
    EXPECT_EQ(bevel.Width(), 10);
}

TEST(ControlBevel, PaintFilledBevelLeavesTheContentArea)
{
    QImage img(100, 50, QImage::Format_ARGB32);
    img.fill(Qt::white);
    TControlBevel bevel;
    AbMath::TRectEdges r{0, 0, 100, 50};
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&img);
        TAbCanvas c(p);
        bevel.PaintFilledBevel(c, r);
    }
    // The rectangle is passed by reference and comes back reduced by the total width of 7 on each
    // side: 100 - 7 = 93 and 50 - 7 = 43.
    EXPECT_EQ(r.Left, 7);
    EXPECT_EQ(r.Top, 7);
    EXPECT_EQ(r.Right, 93);
    EXPECT_EQ(r.Bottom, 43);
    // Raised: light top-left edge, dark bottom-right edge, face inside.
    EXPECT_EQ(img.pixel(0, 10), Rgb(ZentColors::clBtnHighlight));
    EXPECT_EQ(img.pixel(99, 10), Rgb(ZentColors::clBtnShadow));
    EXPECT_EQ(img.pixel(50, 25), Rgb(ZentColors::clBtnFace));
}

TEST(ControlBevel, FlatBorderFollowsItsColour)
{
    TControlBevel bevel;
    bevel.SetBorderStyle(2);
    bevel.SetBorderColor(ZentColors::clRed);
    EXPECT_EQ(bevel.BorderStyle(), 2);
    // In style 2 the border colour also becomes the shadow colour, which is why both edges are red
    // below.
    EXPECT_EQ(bevel.ColorShadowTo(), ZentColors::clRed);
    QImage img(40, 40, QImage::Format_ARGB32);
    img.fill(Qt::white);
    AbMath::TRectEdges r{0, 0, 40, 40};
    {
        QPainter p(&img);
        TAbCanvas c(p);
        bevel.PaintBevel(c, r);
    }
    EXPECT_EQ(img.pixel(0, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(39, 20), qRgb(255, 0, 0));
    // Going back to style 1 replaces all four edge colours, so no red is left over from the flat
    // border.
    bevel.SetBorderStyle(1);
    EXPECT_EQ(bevel.ColorHighLightFrom(), ZentColors::clBtnFace);
    EXPECT_EQ(bevel.ColorHighLightTo(), ZentColors::clBtnHighlight);
    EXPECT_EQ(bevel.ColorShadowFrom(), ZentColors::clBtnShadow);
    EXPECT_EQ(bevel.ColorShadowTo(), ZentColors::clBlack);
}

TEST(ControlBevel, StreamsBorderStyleByNameAfterItsColours)
{
    TControlBevel bevel;
    bevel.SetBorderStyle(2);
    bevel.SetBorderColor(ZentColors::clNavy);
    std::vector<TTextProperty> props;
    ComponentStreaming::WriteProperties(&bevel, props);
    QStringList names;
    for (const TTextProperty &p : props)
        names << p.Name;
    // Setting a style can overwrite colours, as the test above shows, so the order in which the
    // two are written matters.
    EXPECT_LT(names.indexOf(QStringLiteral("BorderColor")), names.indexOf(QStringLiteral("BorderStyle")));
    EXPECT_FALSE(names.contains(QStringLiteral("Spacing")));
    EXPECT_TRUE(names.contains(QStringLiteral("SurfaceGrad.Visible")));
    TTextObject o;
    o.Properties = props;
    TControlBevel back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, o), 0);
    EXPECT_EQ(back.BorderStyle(), 2);
    EXPECT_EQ(back.PenColor(), ZentColors::clNavy);
    EXPECT_EQ(back.ColorHighLightFrom(), ZentColors::clNavy);
}

TEST(LEDSettings, ClampsAndDrawsOnlyOutsideLoading)
{
    // The lamp keeps a pointer to this state and looks at it when drawing. Changing Loading below
    // therefore works without telling the lamp, and the state must outlive it.
    TControlState state;
    TLED led({}, &state);
    struct Case
    {
        int in, out;
    };
    // Widths are limited to 4 to 40: 2 becomes 4, 50 becomes 40 and 13 stays.
    for (const Case c : {Case{2, 4}, Case{50, 40}, Case{13, 13}}) {
        led.SetWidth(c.in);
        EXPECT_EQ(led.Width(), c.out) << c.in;
    }
    led.SetShape(6);
    EXPECT_EQ(led.Shape(), 0);
    led.SetShape(AbProc::sRectangle);
    led.Rect = {0, 0, 10, 10};

    QImage img(10, 10, QImage::Format_ARGB32);
    // Starts from white each time, so a result cannot come from the painting before, and its
    // painter ends with the call.
    auto paint = [&](bool checked) {
        img.fill(Qt::white);
        QPainter p(&img);
        TAbCanvas c(p);
        led.Draw(c, checked);
    };
    state.Loading = true;
    paint(true);
    // While loading, Draw leaves the image untouched, even for a checked lamp.
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
    state.Loading = false;
    paint(true);
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(0, 5), Rgb(ZentColors::clBtnShadow));
    paint(false);
    EXPECT_EQ(img.pixel(5, 5), Rgb(ZentColors::clBtnFace));
}

} // namespace
