// The image button's picture for each state and the shape's geometry and
// fill.
#include "common/controls/ZentImageButton.h"
#include "common/controls/ZentShape.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Makes a 12 x 12 picture of one colour, so that a single painted pixel tells which picture was
// drawn.
QPixmap solid(QColor c)
{
    QPixmap p(12, 12);
    p.fill(c);
    return p;
}

} // namespace

TEST(ZentImageButton, ShowsThePictureOfItsStateAndFallsBackToTheNormalOne)
{
    TzentImageButton b;
    EXPECT_EQ(b.ShownIndex(), -1) << "no pictures, nothing drawn";
    b.SetImages({solid(Qt::red), solid(Qt::green), solid(Qt::blue), solid(Qt::yellow)});
    EXPECT_EQ(b.ShownIndex(), -1) << "index -1 draws nothing";
    b.SetImageIndex(0);
    b.resize(20, 20);
    b.show();
    EXPECT_EQ(b.ShownIndex(), 0);

    b.setEnabled(false);
    EXPECT_EQ(b.ShownIndex(), 0) << "no disabled picture: the normal one";
    b.SetImageIndexDisabled(1);
    EXPECT_EQ(b.ShownIndex(), 1);
    b.setEnabled(true);

    // The lock holds the hot state without a mouse over the button, so the test does not depend on
    // the pointer's position.
    b.SetHotLocked(true);
    EXPECT_EQ(b.ShownIndex(), 0) << "no hot picture: the normal one";
    b.SetImageIndexHot(2);
    EXPECT_EQ(b.ShownIndex(), 2);
    b.SetImageIndexPressed(3);
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    // Pressed wins over hot: the lock is still on here, yet the pressed picture 3 is shown.
    EXPECT_EQ(b.ShownIndex(), 3);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b.ShownIndex(), 2) << "hot again after the release";
    EXPECT_EQ(clicked.count(), 1);
    b.SetHotLocked(false);
    EXPECT_EQ(b.ShownIndex(), 0);

    const QImage painted = b.grab().toImage();
    EXPECT_EQ(painted.pixelColor(10, 10), QColor(Qt::red)) << "centred";

    TzentImageButton sized;
    sized.SetAutoSize(true);
    sized.SetImages({solid(Qt::red)});
    // Auto size takes the picture's size as soon as the list is set, although no image index has
    // been chosen.
    EXPECT_EQ(sized.size(), QSize(12, 12));
}

TEST(ZentShape, SquaresTakeTheSmallerSideCentredAndRoundCornersAQuarterOfIt)
{
    // Round square: side 20, left (40 - 20) / 2 = 10, corner 20 / 4 = 5 as no radius is given.
    // With radius 3 the corner is 2 * 3 + 1 = 7. Circle with pen 4: inset 2, side 30 - 4 + 1 = 27,
    // top 2 + (50 - 30) / 2 = 12.
    const struct {
        TzentShape::TShapeType shape;
        QSize size;
        int pen, radius;
        QRect rect;
        int corner;
    } cases[] = {
        {TzentShape::stRoundSquare, {40, 20}, 1, 0, {10, 0, 20, 20}, 5},
        {TzentShape::stRoundRect, {40, 20}, 1, 3, {0, 0, 40, 20}, 7},
        {TzentShape::stRectangle, {30, 10}, 0, 0, {0, 0, 30, 10}, 0},
        {TzentShape::stCircle, {30, 50}, 4, 0, {2, 12, 27, 27}, 0},
    };
    for (const auto &c : cases) {
        const TzentShape::TGeometry g = TzentShape::GeometryFor(c.shape, c.size, c.pen, c.radius);
        EXPECT_EQ(g.Rect, c.rect) << int(c.shape);
        EXPECT_EQ(g.Corner, c.corner) << int(c.shape);
    }
}

TEST(ZentShape, AGradientRunsFromColourToItsEndColour)
{
    TzentShape s;
    s.resize(40, 30);
    s.SetPen(Qt::NoPen);
    // These colours keep red in the lowest byte, the reverse of the order in QRgb.
    s.SetColor(0x0000FF);          // red
    s.SetColorGradient(0xFF0000);  // blue
    EXPECT_EQ(s.grab().toImage().pixelColor(20, 29), QColor(255, 0, 0)) << "plain until Gradient";
    s.SetGradient(true);
    const QImage vertical = s.grab().toImage();
    // The limit of 230 leaves room for the outermost rows to be slightly mixed already. Without a
    // pen no outline covers these edge pixels.
    EXPECT_GT(vertical.pixelColor(20, 0).red(), 230);
    EXPECT_GT(vertical.pixelColor(20, 29).blue(), 230);
    s.SetGradientOrientation(goHorizontal);
    const QImage horizontal = s.grab().toImage();
    EXPECT_GT(horizontal.pixelColor(0, 15).red(), 230);
    EXPECT_GT(horizontal.pixelColor(39, 15).blue(), 230);
}
