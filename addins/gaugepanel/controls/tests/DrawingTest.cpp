/*
 * Draws shapes, gradients, knobs and texts through TAbCanvas and the AbProc helpers into white
 * images, then reads pixels back to check where the paint landed. Drawing happens in an inner
 * block, so the painter is gone before the pixels are read; the last test only measures text.
 * Colours go in with red in the lowest byte and come back as Qt's QRgb, so the expected values
 * have the bytes turned round. Number texts are compared with what Qt paints itself in the same
 * font.
 */
#include "addins/gaugepanel/controls/AbProc.h"
#include "addins/gaugepanel/controls/NumberText.h"

#include <QFontMetrics>
#include <QPainter>

#include <thread>

#include <gtest/gtest.h>

namespace {

using AbProc::TRect;

constexpr QRgb White = 0xFFFFFFFF;

// A new QImage has undefined contents, so the fill is what lets a test take an untouched pixel as
// White. White has full alpha, because the comparison with pixel() covers the alpha byte too.
QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(White);
    return img;
}

// A rect names its edges, and the right and bottom ones are left out. {2, 2, 5, 5} paints columns
// and rows 2 to 4, so (5, 5) stays white. Rectangle keeps its outline within the same bounds: {8,
// 8, 18, 18} has its lines at 8 and 17.
TEST(Drawing, FillsAreHalfOpenAndOutlinesInside)
{
    QImage img = Blank(20, 20);
    {
        QPainter p(&img);
        TAbCanvas c(p);
        c.BrushColor = 0x0000FF; // red
        c.FillRect({2, 2, 5, 5});
        c.PenColor = 0x000000;
        c.BrushColor = 0x00FF00;
        c.Rectangle({8, 8, 18, 18});
    }
    EXPECT_EQ(img.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(5, 5), White);
    EXPECT_EQ(img.pixel(8, 8), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(17, 17), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(18, 18), White);
    EXPECT_EQ(img.pixel(12, 12), qRgb(0, 255, 0));
}

TEST(Drawing, LinesLeaveOutTheirEndPoint)
{
    QImage img = Blank(10, 10);
    {
        QPainter p(&img);
        TAbCanvas c(p);
        // No pen is set, so the expected black is the pen colour a new canvas starts with. From x
        // = 1 to x = 6 the line paints 1 to 5.
        c.Line(1, 1, 6, 1);
    }
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(5, 1), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(6, 1), White);
}

TEST(Drawing, GradientWithEqualColoursIsEvenInEveryStyle)
{
    for (int style = 0; style <= 14; ++style) { // 14: outside the styles, start colour
        QImage img = Blank(40, 30);
        {
            QPainter p(&img);
            TAbCanvas c(p);
            // Style 14 gets a different stop colour, since equal colours could not show which of
            // the two was used. In 0x336699 the low byte 0x99 is red, hence qRgb(0x99, 0x66, 0x33)
            // below.
            AbProc::GradientFill(c, {5, 5, 35, 25}, 0x336699, style == 14 ? 0x000000 : 0x336699, style);
        }
        SCOPED_TRACE(style);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // The pixels around the rect are checked too, so a style that paints past its
                // bounds fails.
                const bool inside = x >= 5 && x < 35 && y >= 5 && y < 25;
                ASSERT_EQ(img.pixel(x, y), inside ? qRgb(0x99, 0x66, 0x33) : White) << x << "," << y;
            }
    }
}

TEST(Drawing, GradientRunsFromStartToStop)
{
    struct Case
    {
        int style;
        QPoint start, stop; // where the start and the stop colour show
    };
    // The horizontal styles change from row to row, the vertical one from column to column.
    // gsHorizontal2 begins in the middle row and reaches the stop colour at the top; the elliptic,
    // rectangle and diamond styles begin at the centre and end in the corner.
    const Case cases[] = {
        {AbProc::gsHorizontal1, {10, 0}, {10, 99}},
        {AbProc::gsVertical1, {0, 10}, {99, 10}},
        {AbProc::gsHorizontal2, {10, 50}, {10, 0}},
        {AbProc::gsElliptic1, {50, 50}, {0, 0}},
        {AbProc::gsRectangle, {50, 50}, {0, 0}},
        {AbProc::gsDiamond1, {50, 50}, {0, 0}},
        {AbProc::gsTopLeft, {0, 0}, {99, 99}},
    };
    for (const Case &k : cases) {
        QImage img = Blank(100, 100);
        {
            QPainter p(&img);
            TAbCanvas c(p);
            AbProc::GradientFill(c, {0, 0, 100, 100}, 0x000000, 0xFF0000, k.style);
        }
        SCOPED_TRACE(k.style);
        // The stop colour 0xFF0000 is blue, so the blue channel tells how far along the gradient a
        // pixel lies. The margins allow for an end pixel that is a step away from the pure colour.
        EXPECT_LE(qBlue(img.pixel(k.start)), 8);
        EXPECT_GE(qBlue(img.pixel(k.stop)), 240);
    }
}

TEST(Drawing, LedShapes)
{
    struct Case
    {
        AbProc::TLEDShape shape;
        QPoint filled, empty;
    };
    // The empty points lie beside the figure but inside the 20 by 20 rect, except for sRectangle:
    // its (20, 20) is the first point past the half-open bounds, and the 21 pixel image has room
    // for it.
    const Case cases[] = {
        {AbProc::sRound, {10, 14}, {0, 0}},        {AbProc::sArrowLeft, {4, 10}, {4, 2}},
        {AbProc::sArrowRight, {15, 10}, {15, 2}},  {AbProc::sArrowUp, {10, 4}, {2, 4}},
        {AbProc::sArrowDown, {10, 15}, {2, 15}},   {AbProc::sRectangle, {1, 1}, {20, 20}},
    };
    for (const Case &k : cases) {
        QImage img = Blank(21, 21);
        {
            QPainter p(&img);
            TAbCanvas c(p);
            AbProc::DrawLEDShape(c, {0, 0, 20, 20}, k.shape, 0x000000, 0x00FF00);
        }
        SCOPED_TRACE(k.shape);
        EXPECT_EQ(img.pixel(k.filled), qRgb(0, 255, 0));
        EXPECT_EQ(img.pixel(k.empty), White);
    }
}

// Numbers drawn from the glyph table look and measure exactly as Qt's own
// shaped text, kerned pairs (Liberation Sans Bold kerns "11" at some sizes)
// included; texts it cannot take are refused and still drawn by Qt.
TEST(Drawing, NumberTextsMatchShapedText)
{
    const QString texts[] = {QStringLiteral("1234.5"), QStringLiteral("-0,25"), QStringLiteral("1.250E+03"),
                             QStringLiteral("111.11"), QStringLiteral("12:30:05"), QStringLiteral("30s/div"),
                             QStringLiteral("n/a"), QStringLiteral("\u00e4 7"), QStringLiteral("50 %"),
                             QStringLiteral("0;50;100;")};
    // Counts the texts the table can measure, as the comparison alone would also pass if each text
    // fell back to Qt. 2 families, 4 sizes, 2 weights and 10 texts make 160 rounds, of which more
    // than 60 must be taken.
    int fast = 0;
    for (const char *family : {"Liberation Sans", "DejaVu Sans"})
        for (int pixels : {9, 13, 16, 27})
            for (bool bold : {false, true}) {
                QFont font(QString::fromLatin1(family));
                font.setPixelSize(pixels);
                font.setBold(bold);
                const QFontMetrics fm(font);
                for (const QString &text : texts) {
                    QImage ours = Blank(160, 40), theirs = Blank(160, 40);
                    QSize extent;
                    {
                        QPainter p(&ours);
                        TAbCanvas c(p);
                        c.SetFont(font);
                        c.FontColor = 0x800000;
                        c.TextOut(3, 4, text);
                        extent = c.TextExtent(text);
                    }
                    {
                        QPainter p(&theirs);
                        p.setFont(font);
                        p.setPen(QColor(0, 0, 128));
                        // Top alignment makes (3, 4) the corner of the text's box, as TextOut
                        // takes it; drawText with a bare point would put the baseline there.
                        p.drawText(QRect(3, 4, fm.horizontalAdvance(text) + 1, fm.height()),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
                    }
                    const std::string what = std::string(family) + " " + std::to_string(pixels) +
                                             (bold ? " bold '" : " '") + text.toStdString() + "'";
                    EXPECT_EQ(ours, theirs) << what;
                    EXPECT_EQ(extent, QSize(fm.horizontalAdvance(text), fm.height())) << what;
                    int width = 0;
                    if (const TNumberText *n = TNumberText::For(font); n && n->Width(text, width))
                        ++fast;
                }
            }
    EXPECT_GT(fast, 60); // the table did take the numbers
    // A refusal comes in two ways: For returns null for a whole font, as with the underlined one,
    // and Width returns false for a single text, as with "km/h" or an empty string.
    const TNumberText *plain = TNumberText::For(QFont(QStringLiteral("DejaVu Sans"), 10));
    ASSERT_NE(plain, nullptr);
    int width = 0;
    EXPECT_FALSE(plain->Width(QStringLiteral("km/h"), width));
    EXPECT_FALSE(plain->Width(QString(), width));
    QFont underlined(QStringLiteral("DejaVu Sans"), 10);
    underlined.setUnderline(true);
    EXPECT_EQ(TNumberText::For(underlined), nullptr);
    // Another thread does not share the main thread's tables.
    const TNumberText *elsewhere = plain;
    // elsewhere starts out non-null, so a null afterwards can only come from the thread's own
    // call. join() keeps the variable from being read while the thread may still write it.
    std::thread([&] { elsewhere = TNumberText::For(QFont(QStringLiteral("DejaVu Sans"), 10)); }).join();
    EXPECT_EQ(elsewhere, nullptr);
}

TEST(Drawing, TextAnchors)
{
    for (int anchor = 0; anchor <= 9; ++anchor) {
        // The anchors form a 3 by 3 grid, and each column or row moves the origin back by half the
        // 40 by 20 box. Anchor 5 is column 2, row 1: (100 - 40, 50 - 10) = (60, 40). Anchor 9 is
        // outside the grid.
        const QPoint o = AbProc::AlignedOrigin(100, 50, 40, 20, anchor);
        const QPoint expected = anchor == 9 ? QPoint(0, 0)
                                            : QPoint(100 - (anchor % 3) * 20, 50 - (anchor / 3) * 10);
        EXPECT_EQ(o, expected) << anchor;
    }
    // Anchor 4 centres the ink on the point.
    QImage img = Blank(200, 100);
    {
        QPainter p(&img);
        TAbCanvas c(p);
        c.SetFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        AbProc::TextOutAligned(c, 100, 50, QStringLiteral("HHHH"), 4);
    }
    // The bounds start inside out, so the first dark pixel sets all four, and right stays -1 if
    // there is none. The limit of 128 drops the faint rim of antialiased letters.
    int left = 200, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(img.pixel(x, y)) < 128)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right) / 2.0, 100, 3);
    EXPECT_NEAR((top + bottom) / 2.0, 50, 5);
}

TEST(Drawing, PieAndRotatedPolygon)
{
    QImage img = Blank(100, 100);
    {
        QPainter p(&img);
        TAbCanvas c(p);
        c.BrushColor = 0x0000FF;
        c.PenColor = 0x0000FF;
        AbProc::DrawPie(c, {0, 0, 100, 100}, 0, 90); // 12 to 3 o'clock
    }
    EXPECT_EQ(img.pixel(75, 25), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(25, 25), White);
    EXPECT_EQ(img.pixel(75, 75), White);

    // A needle pointing up, turned a quarter clockwise, points right.
    const QList<QPoint> needle = {AbProc::PackBytes(4, false, 0, 0), {50, 50}, {48, 50}, {50, 10}, {52, 50}};
    // The first entry is a header whose low byte counts the points after it, and turned keeps that
    // layout, so index 3 is the tip in both lists. The tip (50, 10) is 40 above (50, 50); a
    // quarter turn clockwise puts it 40 to the right, at (90, 50).
    QList<QPoint> turned;
    img = Blank(100, 100);
    {
        QPainter p(&img);
        TAbCanvas c(p);
        c.BrushColor = 0x000000;
        AbProc::PolygonRotated(c, needle, 90, turned, true);
        // A count beyond the points given is cut, not read past the end.
        QList<QPoint> cut;
        AbProc::PolygonRotated(c, {AbProc::PackBytes(200, false, 0, 0), {5, 5}, {1, 1}}, 10, cut, true);
        // The header claims 200 points and two follow, which leaves the header and those two.
        EXPECT_EQ(cut.size(), 3);
    }
    ASSERT_EQ(turned.size(), 5);
    EXPECT_EQ(turned[3], QPoint(90, 50));
    EXPECT_EQ(img.pixel(80, 50), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(50, 20), White);
    // The count 4 is the low byte of x and the flag adds 0x100, giving 0x104. The last two
    // arguments are the low and the high byte of y: 3 and 5 give 0x503.
    EXPECT_EQ(AbProc::PackBytes(4, true, 3, 5), QPoint(0x104, 0x503));
}

TEST(Drawing, Knobs)
{
    QImage img = Blank(60, 60);
    {
        QPainter p(&img);
        TAbCanvas c(p);
        AbProc::DrawRoundKnob(c, {20, 20}, 10, 0x0000FF);
        AbProc::DrawRectKnob(c, {45, 45}, 20, true, 0x00FF00);
    }
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(5, 5), White);
    // Horizontal rect knob: 20 wide, 8 high around (45, 45).
    EXPECT_EQ(img.pixel(45, 45), qRgb(0, 255, 0));
    // Half of 20 and half of 8 back from (45, 45) is the knob's top left corner, (35, 41).
    EXPECT_EQ(img.pixel(35, 41), TAbCanvas::ToQColor(0xFF000010).rgb()); // outer frame: shadow
    EXPECT_EQ(img.pixel(45, 38), White);
}

TEST(Drawing, PlaceholderCaptionWrapsInsideItsControl)
{
    // The empty bitmap list at its default size, with its English and German captions.
    for (const char *caption : {"Bitmap List", "Bitmap-Liste", "Picture"}) {
        QImage img = Blank(48, 48);
        {
            QPainter p(&img);
            AbProc::PaintPlaceholder(p, img.size(), QString::fromLatin1(caption));
        }
        // The default font's height tells where a second line of text falls, so the check follows
        // the font in use instead of fixed rows.
        const int line = QFontMetrics(QFont()).height();
        auto inked = [&](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (qGray(img.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        // Nothing runs into the two columns inside the right edge of the frame...
        EXPECT_FALSE(inked(45, 47, 2, 46)) << caption;
        // ... the words that do not fit go onto the next line.
        const bool twoWords = QByteArray(caption) != "Picture";
        // "Bitmap-Liste" has no blank, so it passes only if the caption also breaks at the hyphen.
        EXPECT_EQ(inked(2, 45, 2 + line, 2 + 2 * line), twoWords) << caption;
    }
}

TEST(Drawing, SplitTextSize)
{
    QImage img = Blank(10, 10);
    QPainter p(&img);
    TAbCanvas c(p);
    const int wide = c.TextExtent(QStringLiteral("wide text")).width();
    // The semicolon splits the text into lines, and the widest one sets the width. It stands in
    // the middle here, so taking the first or the last line would fail.
    EXPECT_EQ(AbProc::MultiTextSize(c, QStringLiteral("ab;wide text;c")).width(), wide);
    EXPECT_EQ(AbProc::MultiTextSize(c, QStringLiteral("wide text")).width(), wide);
}

} // namespace
