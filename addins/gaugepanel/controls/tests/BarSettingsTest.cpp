/*
 * Paints a bar into a small picture and reads single pixels back to check direction, length,
 * colours and the value text, then streams the settings to text and into a second object. Paint
 * leaves a white margin of 10 pixels around the bar, so bar coordinates are offset by 10 in the
 * picture. Positions are given in thousandths of the bar's length.
 */
#include "addins/gaugepanel/controls/BarSettings.h"

#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "common/controls/ZentColors.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb White = 0xFFFFFFFF, Lime = 0xFF00FF00, Black = 0xFF000000;

// The bar painted at 10,10 into a white picture.
QImage Paint(TBarSettings &bar, int w, int h, int ppt, bool enabled = true)
{
    QImage img(w + 20, h + 20, QImage::Format_ARGB32);
    img.fill(White);
    // Right and bottom are exclusive: a bar 100 wide covers columns 10 to 109, and column 110 must
    // stay white.
    bar.BarRect = {10, 10, 10 + w, 10 + h};
    QPainter p(&img);
    TAbCanvas c(p);
    bar.PaintBar(c, ppt, enabled);
    return img;
}

// Pixels of the bar colour along the middle row (horizontal) or column.
int FilledLength(const QImage &img, int w, int h, bool horizontal, QRgb colour = Lime)
{
    // Counts matching pixels wherever they lie on the line; the inside and outside points of the
    // test tell at which end the filling starts.
    int n = 0;
    for (int i = 0; i < (horizontal ? w : h); ++i)
        n += img.pixel(horizontal ? 10 + i : 10 + w / 2, horizontal ? 10 + h / 2 : 10 + i) == colour;
    return n;
}

TEST(BarSettings, DirectionAndLength)
{
    struct Case
    {
        int w, h, ppt;
        bool horizontal;
        int filled;
        QPoint inside, outside; // relative to the bar
    };
    // 500 ppt of 100 pixels is 50. The wide bar fills columns 0 to 49 from the left, the tall one
    // rows 50 to 99 from the bottom, so row 99 is lime and row 49 is not.
    const Case cases[] = {
        {100, 20, 500, true, 50, {0, 10}, {50, 10}},
        {20, 100, 500, false, 50, {10, 99}, {10, 49}},
        {50, 50, 1000, false, 50, {25, 0}, {25, 50}},
        {100, 20, 0, true, 0, {-1, 10}, {0, 10}},
    };
    for (const Case &c : cases) {
        TBarSettings bar;
        const QImage img = Paint(bar, c.w, c.h, c.ppt);
        SCOPED_TRACE(c.w * 10000 + c.h);
        EXPECT_EQ(FilledLength(img, c.w, c.h, c.horizontal), c.filled);
        // At 0 ppt nothing is filled, so the inside point of that row is not looked at.
        if (c.filled)
            EXPECT_EQ(img.pixel(10 + c.inside.x(), 10 + c.inside.y()), Lime);
        EXPECT_NE(img.pixel(10 + c.outside.x(), 10 + c.outside.y()), Lime);
    }
}

TEST(BarSettings, BiDirectionalFillsFromTheZeroLine)
{
    TBarSettings bar;
    bar.SetOptions(GaugeTypes::opBiDir);
    // The zero line is at 500 ppt, column 50, and the value 250 at column 25. The filling runs
    // between them, columns 25 to 49, instead of starting at the left edge.
    bar.Ppt0 = 500;
    const QImage img = Paint(bar, 100, 20, 250);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(img.pixel(10 + x, 15) == Lime, x >= 25 && x < 50) << x;
}

TEST(BarSettings, LedSegments)
{
    TBarSettings bar;
    bar.SetStyle(GaugeTypes::bsLED_Bar);
    const QImage img = Paint(bar, 100, 20, 100); // end 10 -> 8
    // A segment is 3 lit pixels and a gap of 1. The end at 10 is cut back to 8, two whole
    // segments, so 0-2 and 4-6 are lit while 3, 7 and the rest stay black.
    for (int x = 0; x < 12; ++x) {
        const bool lit = x < 8 && x != 3 && x != 7;
        EXPECT_EQ(img.pixel(10 + x, 15), lit ? Lime : Black) << x;
    }
}

TEST(BarSettings, DisabledAndNoBackground)
{
    TBarSettings bar;
    bar.SetBkColor(ZentColors::clNone);
    const QImage img = Paint(bar, 100, 20, 500, false);
    // Picture column 20 is bar column 10, inside the 50 filled ones; column 80 is bar column 70,
    // behind the end.
    EXPECT_EQ(img.pixel(20, 15), TAbCanvas::ToQColor(ZentColors::clBtnShadow).rgb());
    EXPECT_EQ(img.pixel(80, 15), White); // left as it was

    TBarSettings sized;
    sized.SetMinHeight(0);
    EXPECT_EQ(sized.MinHeight(), 5);
}

TEST(BarSettings, ValueTextIsInverted)
{
    TBarSettings bar;
    bar.SetOptions(GaugeTypes::opValue);
    bar.Value = QStringLiteral("8888");
    bar.Font.SetName(QStringLiteral("DejaVu Sans"));
    bar.Font.SetSize(12);
    const QImage img = Paint(bar, 200, 30, 500);
    // Over the bar the text turns from lime to the inverse; over the
    // background from black to white-ish.
    int changedOnBar = 0, changedOnBack = 0;
    // The bar ends at 500 ppt of 200, which is picture column 110. The limit of 20 pixels is loose
    // because glyph shapes depend on the installed fonts.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 210; ++x) {
            const QRgb p = img.pixel(x, y);
            changedOnBar += x < 110 && p != Lime;
            changedOnBack += x >= 110 && p != Black;
        }
    EXPECT_GT(changedOnBar + changedOnBack, 20);
}

TEST(BarSettings, StreamsStyleAndOptionsByName)
{
    TBarSettings bar;
    bar.SetStyle(GaugeTypes::bsLED_Bar);
    bar.SetOptions(GaugeTypes::opValue | GaugeTypes::opBiDir);
    TTextObject o;
    o.ClassName = QStringLiteral("TBarSettings");
    ComponentStreaming::WriteProperties(&bar, o.Properties);
    const QByteArray text = ComponentTextWriter::WritePanel(o);
    // The line is matched with its indent and CR LF, so the layout of the text counts as well as
    // the names.
    EXPECT_TRUE(text.contains("  Style = bsLED_Bar\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("  Options = [opValue, opBiDir]\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("  Color = clLime\r\n")) << text.constData();
    TBarSettings back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, o), 0);
    EXPECT_EQ(back.Style(), GaugeTypes::bsLED_Bar);
    EXPECT_EQ(back.Options(), bar.Options());
}

} // namespace
