/*
 * Tests how a scale is set up, measured and drawn. The measuring calls CalcSize, CalcHSize and
 * CalcRSize come first: they fill in the label text, tick lengths and pen width that the drawing
 * calls then use. Drawing goes through a canvas onto a small white image, and the ticks are found
 * again by reading single pixels. Labels are mostly given another colour than the ticks, so the
 * two cannot be confused.
 */
#include "addins/gaugepanel/controls/ScaleSettings.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb White = 0xFFFFFFFF, Black = 0xFF000000;
// A TColor keeps blue in its high byte, the reverse of QRgb, so 0xFF0000 is blue here.
constexpr TColor Blue = 0xFF0000, clNone = 0x1FFFFFFF;

QImage WhiteImage()
{
    QImage img(240, 240, QImage::Format_ARGB32);
    img.fill(White);
    return img;
}

// The order of the members matters: the painter needs the image and the canvas needs the painter.
// They are destroyed in reverse, so the painter is gone before its image.
struct TPicture
{
    QImage Image = WhiteImage();
    QPainter Painter{&Image};
    TAbCanvas Canvas{Painter};
};

TEST(ScaleSettings, ClampedWritesNotifyOnlyOnChange)
{
    TScaleSettings s;
    int changes = 0;
    s.SetOnChange([&](QObject *) { ++changes; });
    struct Case
    {
        // Steps are held to 1..20 and minor steps to 1..10, so writing 25 to both gives 20 and 10.
        // The last row leaves both at 4, which the repeated writes below rely on.
        int write, steps, subSteps;
    } cases[] = {{0, 1, 1}, {-3, 1, 1}, {25, 20, 10}, {11, 11, 10}, {4, 4, 4}};
    for (const Case &c : cases) {
        s.SetSteps(c.write);
        s.SetSubSteps(c.write);
        EXPECT_EQ(s.Steps(), c.steps) << c.write;
        EXPECT_EQ(s.SubSteps(), c.subSteps) << c.write;
    }
    changes = 0;
    s.SetSteps(4);
    s.SetSubSteps(4);
    s.SetColor(s.Color());
    EXPECT_EQ(changes, 0);
    s.Font.SetSize(20); // the font belongs to the scale's look
    EXPECT_EQ(changes, 1);
}

TEST(ScaleSettings, DecimalPlacesRewriteThePattern)
{
    struct Case
    {
        // Everything from the first point on is replaced, so \"0.0.0\" with one place becomes
        // \"0.0\". A count of 20 is limited, and an empty pattern stays empty.
        const char *pattern;
        int places;
        const char *result;
    } cases[] = {{"##0", 2, "##0.00"}, {"##0.000", 0, "##0"}, {"##0", 20, "##0.000000000000000"},
                 {"0.0.0", 1, "0.0"}, {"", 3, ""}};
    for (const Case &c : cases) {
        TScaleSettings s;
        s.SetValueFormat(QString::fromLatin1(c.pattern));
        s.SetDecimalPlaces(c.places);
        EXPECT_EQ(s.ValueFormat(), QString::fromLatin1(c.result)) << c.pattern << " " << c.places;
    }
    TScaleSettings s;
    s.SetValueFormat(QStringLiteral("##0.0"));
    EXPECT_EQ(s.DecimalPlaces(), 1);
    s.SetValueFormat(QStringLiteral("0.00.0"));
    // Counts the places between the first point and the second.
    EXPECT_EQ(s.DecimalPlaces(), 2);
}

TEST(ScaleSettings, LabelLists)
{
    struct Case
    {
        // On a logarithmic scale the steps asked for are lowered until they divide the decades
        // evenly. From 1 to 10000 there are four decades: 3 does not divide them, 2 does, so the
        // labels stand two decades apart. A span of no width gives a single label. Vertical scales
        // list the highest value first, from top to bottom.
        bool log;
        double from, to;
        int steps;
        bool vertical;
        int logSteps;
        const char *text;
    } cases[] = {
        {false, 0, 100, 5, false, 1, "0;20;40;60;80;100;"},
        {false, 0, 100, 5, true, 1, "100;80;60;40;20;0;"},
        {true, 0.01, 1000, 5, false, 5, "1e-2;1e-1;1e0;1e1;1e2;1e3;"},
        {true, 0.01, 1000, 5, true, 5, "1e3;1e2;1e1;1e0;1e-1;1e-2;"},
        // No number from 4 down to 2 divides a span of five decades.
        {true, 0.01, 1000, 4, false, 1, "1e-2;1e3;"},
        {true, 1, 10000, 3, false, 2, "1e0;1e2;1e4;"},
        {true, 10, 10, 5, false, 1, "1e1;"},
    };
    for (const Case &c : cases) {
        TPicture p;
        TScaleSettings s;
        s.LogScale = c.log;
        s.SetSteps(c.steps);
        if (c.vertical) {
            s.CalcSize(p.Canvas, c.from, c.to);
        } else {
            s.CalcHSize(p.Canvas, c.from, c.to);
        }
        EXPECT_EQ(s.Text, QString::fromLatin1(c.text)) << c.from << ".." << c.to << " steps " << c.steps;
        if (c.log) {
            EXPECT_EQ(s.LogSteps, c.logSteps) << c.steps;
        }
    }
}

TEST(ScaleSettings, MeasuresWithItsOwnFont)
{
    TPicture p;
    // The canvas gets a large font that must not count: the sizes below come from the scale's own
    // font.
    p.Canvas.SetFont(QFont(QStringLiteral("DejaVu Sans"), 40));
    TScaleSettings s;
    s.CalcHSize(p.Canvas, 0, 100);
    const QFontMetrics fm(s.Font.Font());
    EXPECT_EQ(s.TextH, fm.height());
    EXPECT_EQ(s.TextW, fm.horizontalAdvance(QStringLiteral("100")));
    EXPECT_EQ(s.PenW1, AbMath::Round(s.TextH / 14.0));
    // Whole-number division: a text height of 15 adds 7 and 3 to the tick length.
    EXPECT_EQ(s.minHeight, s.TextH / 2 + s.sl1 + s.TextH / 5);
    EXPECT_EQ(s.TotalWidth, AbMath::Round(s.TextW * 5 * 1.4));
}

// Ticks of a vertical scale (labels right): a major row every 20 pixels
// from top to bottom, a minor one between, each as long as its tick.
TEST(ScaleSettings, VerticalTickRows)
{
    for (bool leftTop : {false, true}) {
        TPicture p;
        TScaleSettings s;
        s.Font.SetSize(9); // thin pens: one-pixel rows
        s.Font.SetColor(Blue);
        s.SetPosLeftTop(leftTop);
        s.CalcSize(p.Canvas, 0, 100);
        ASSERT_EQ(s.PenW1, 1);
        // A minor tick must be clearly shorter, or the white pixel after it would not tell the two
        // kinds apart.
        ASSERT_GT(s.sl1, s.sl2 + 1);
        const AbMath::TRectEdges r{100, 10, 160, 110};
        s.VerticalScala(p.Canvas, r);
        p.Painter.end();
        const int edge = leftTop ? r.Right : r.Left, dir = leftTop ? -1 : 1;
        // Reads the pixel d steps from the base line towards the ticks, so the same checks serve
        // both sides.
        auto at = [&](int d, int y) { return p.Image.pixel(edge + dir * d, y); };
        // The scale is 100 pixels high with five steps, so major rows lie 20 apart, at 10, 30 and
        // so on to 110, with a minor row half way.
        for (int y = 10; y <= 110; y += 10) {
            const bool major = (y - 10) % 20 == 0;
            const int len = major ? s.sl1 : s.sl2;
            EXPECT_EQ(at(len - 1, y), Black) << leftTop << " y " << y;
            EXPECT_EQ(at(len, y), White) << leftTop << " y " << y;
            EXPECT_EQ(at(2, y + 4), White) << leftTop << " y " << y;
        }
        EXPECT_EQ(at(0, 60), Black); // base line
        // The start of the range is at the bottom, since y grows downwards.
        EXPECT_EQ(s.pos0, 110);
        EXPECT_EQ(s.pos100, 10);
    }
}

TEST(ScaleSettings, HorizontalTickColumns)
{
    TPicture p;
    TScaleSettings s;
    s.Font.SetSize(9);
    s.Font.SetColor(Blue);
    s.CalcHSize(p.Canvas, 0, 100);
    const AbMath::TRectEdges r{10, 100, 210, 160};
    s.HorizScala(p.Canvas, r);
    p.Painter.end();
    // 200 pixels over five steps put the major ticks 40 apart and the minor ones between them.
    for (int x = 10; x <= 210; x += 20) {
        const int len = (x - 10) % 40 == 0 ? s.sl1 : s.sl2;
        EXPECT_EQ(p.Image.pixel(x, r.Top + len - 1), Black) << x;
        EXPECT_EQ(p.Image.pixel(x, r.Top + len), White) << x;
    }
    EXPECT_EQ(s.pos100, 210);
}

// A round scale hides ticks or labels whose colour is clNone.
TEST(ScaleSettings, RoundScaleColoursNone)
{
    struct Case
    {
        TColor ticks, labels;
        bool dial;
        bool blackSeen, blueSeen;
    } cases[] = {{0, Blue, false, true, true},
                 {clNone, Blue, false, false, true},
                 {0, clNone, false, true, false},
                 {0, Blue, true, true, true}};
    for (const Case &c : cases) {
        TPicture p;
        TScaleSettings s;
        s.SetColor(c.ticks);
        s.Font.SetColor(c.labels);
        s.CalcRSize(p.Canvas, 0, 100);
        // Passed to the drawing call and changed by it: afterwards it holds the space left inside
        // the labels.
        AbMath::TRectEdges r{10, 10, 230, 230};
        if (c.dial)
            s.DialScala(p.Canvas, r, 225, 270);
        else
            s.RoundScala(p.Canvas, r, 225, 270);
        p.Painter.end();
        bool black = false, blue = false;
        for (int y = 0; y < p.Image.height(); ++y)
            for (int x = 0; x < p.Image.width(); ++x) {
                const QRgb px = p.Image.pixel(x, y);
                black |= px == Black;
                // Smoothed letters have few pure blue pixels, so near-blue ones count too, while
                // ticks are looked for in exact black.
                blue |= qBlue(px) > 200 && qRed(px) < 60;
            }
        EXPECT_EQ(black, c.blackSeen) << c.ticks << " " << c.labels << " " << c.dial;
        EXPECT_EQ(blue, c.blueSeen) << c.ticks << " " << c.labels << " " << c.dial;
        // The rectangle handed back is the square inside the labels.
        EXPECT_EQ(r.Right - r.Left, r.Bottom - r.Top);
        EXPECT_LT(r.Right - r.Left, 220 - s.TextW);
    }
}

TEST(ScaleSettings, SmallDialKeepsVisibleTicks)
{
    TPicture p;
    TScaleSettings s;
    s.Font.SetSize(6);
    s.CalcRSize(p.Canvas, 0, 100);
    AbMath::TRectEdges r{0, 0, 40, 40};
    s.DialScala(p.Canvas, r, 225, 270);
    // On a dial of 40 pixels the ticks shrink, but the major ones keep 3 pixels and the minor ones
    // at least 1.
    EXPECT_EQ(s.sl1, 3);
    EXPECT_GE(s.sl2, 1);
}

} // namespace
