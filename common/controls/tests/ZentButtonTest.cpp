/*
 * Checks the button, panel, bevel, label and size grip controls by setting properties and then
 * reading back state, geometry or rendered pixels. The hot-tracking tests feed enter and leave
 * events to the button and step its fade by hand, so they need neither a mouse nor elapsed time.
 * The painting tests grab or render the widget into an image and sample single pixels, with sizes
 * and sample points chosen so that one pixel tells the drawn parts apart.
 */
#include "common/controls/ZentBevel.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentControls.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentPanel.h"
#include "common/controls/ZentSizeGrip.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QImage>

#include <gtest/gtest.h>

using namespace ZentColors;

namespace {

// Reaches the fade step the timer would take, so the test need not wait.
class SteppedButton : public TzentButton
{
public:
    using TzentButton::DimTick;
    // Calls the protected handler directly instead of going through event delivery, so the button
    // need not be shown.
    void enter()
    {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        enterEvent(&e);
    }
    void leave()
    {
        QEvent e(QEvent::Leave);
        leaveEvent(&e);
    }
};

} // namespace

TEST(ZentButton, SmoothHotTrackingFadesInFourSteps)
{
    SteppedButton b;
    b.SetFlat(true);
    b.SetFlatHotTrack(true);
    b.SetSmoothHotTrack(true);
    b.SetColor(clBlack);
    b.SetHotColor(clWhite);

    // Entering takes step 1 at once, without a tick, so three ticks are enough to reach step 4.
    // One step of four is the 25 percent mix expected below.
    b.enter();
    EXPECT_EQ(b.DimStep(), 1);
    EXPECT_EQ(b.CurrentColor(), GetMiddleRGB(clWhite, clBlack, 25));
    EXPECT_TRUE(b.IsDimming());
    for (int i = 0; i < 3; ++i)
        b.DimTick();
    EXPECT_EQ(b.DimStep(), 4);
    EXPECT_EQ(b.CurrentColor(), clWhite);
    // Fading in, the tick that reaches step 4 also ends the dimming; fading out needs one tick
    // more, as checked below.
    EXPECT_FALSE(b.IsDimming());

    b.leave();
    EXPECT_EQ(b.DimStep(), 3);
    EXPECT_TRUE(b.IsDimming());
    for (int i = 0; i < 3; ++i)
        b.DimTick();
    EXPECT_EQ(b.DimStep(), 0);
    EXPECT_EQ(b.CurrentColor(), clBlack);
    EXPECT_TRUE(b.IsDimming()) << "the timer stops on the tick after step 0";
    b.DimTick();
    EXPECT_EQ(b.DimStep(), 0);
    EXPECT_FALSE(b.IsDimming());
}

TEST(ZentButton, HotTrackingWithoutFadeSwitchesAtOnce)
{
    SteppedButton b;
    b.SetFlat(true);
    b.SetFlatHotTrack(true);
    b.SetBorderColor(clGray);
    b.SetHotBorderColor(clRed);
    b.enter();
    EXPECT_EQ(b.CurrentBorderColor(), clRed);
    EXPECT_FALSE(b.IsDimming());
    b.leave();
    EXPECT_EQ(b.CurrentBorderColor(), clGray);
}

TEST(ZentButton, PicturePositions)
{
    // Picture 40 by 20, margin 4. Centred: x = 10 + (100 - 40) / 2 = 40, y = 20 + (50 - 20) / 2 =
    // 35. Right: 110 - 4 - 40 = 66; bottom: 70 - 4 - 20 = 46. The edges are left plus width and
    // top plus height, not QRect::right(), which is one less.
    const QRect r(10, 20, 100, 50); // right edge 110, bottom 70
    const struct {
        TzentButtonLayout layout;
        QPoint at;
    } cases[] = {{blCenter, {40, 35}},     {blLeft, {14, 35}},        {blTopLeft, {14, 24}},
                 {blTop, {40, 24}},        {blTopRight, {66, 24}},    {blRight, {66, 35}},
                 {blBottomRight, {66, 46}}, {blBottom, {40, 46}},     {blBottomLeft, {14, 46}}};
    for (const auto &c : cases)
        EXPECT_EQ(TzentButton::PicturePosition(c.layout, r, 40, 20, 4), c.at) << c.layout;
    TzentButton b;
    EXPECT_EQ(b.RoundRectEllipseSize(), 5);
}

TEST(ZentButton, FlatFacesPaintTheirColours)
{
    TzentButton b("Go");
    b.resize(60, 24);
    b.SetFlat(true);
    b.SetColor(clYellow);
    b.SetBorderColor(clBlue);
    const QImage img = b.grab().toImage();
    // Column 0 at mid-height is the left border; (5, 3) lies inside it, on the face.
    EXPECT_EQ(img.pixelColor(0, 12), ToQColor(clBlue));
    EXPECT_EQ(img.pixelColor(5, 3), ToQColor(clYellow));
    // A disabled flat button gives up its own face colour for clBtnFace.
    b.Disable();
    EXPECT_EQ(b.grab().toImage().pixelColor(5, 3), ToQColor(clBtnFace));
}

TEST(ZentPanel, Backgrounds)
{
    TzentPanel panel;
    panel.resize(40, 40);
    panel.SetBevelOuter(bvNone);
    panel.SetColor(clTeal);
    panel.SetBackgroundMode(bmBitmap);
    panel.SetBitmapAlignment(baTile);
    EXPECT_EQ(panel.grab().toImage().pixelColor(20, 20), ToQColor(clTeal)) << "an empty bitmap shows the colour";

    QPixmap tile(10, 10);
    tile.fill(Qt::red);
    panel.SetBitmap(tile);
    // With 10 pixel tiles, (35, 35) falls in the fourth tile across and down, which a single copy
    // at the corner or in the centre would not reach.
    EXPECT_EQ(panel.grab().toImage().pixelColor(35, 35), QColor(Qt::red));

    panel.SetBackgroundMode(bmGradient);
    panel.SetColor(clBlack);
    panel.SetColorGradient(clWhite);
    const QImage g = panel.grab().toImage();
    EXPECT_LT(g.pixelColor(20, 2).red(), g.pixelColor(20, 37).red()) << "vertical: dark at the top";
}

TEST(ZentBevel, WidthBelowOneIsIgnored)
{
    TzentBevel bevel;
    bevel.SetBevelWidth(3);
    bevel.SetBevelWidth(0);
    EXPECT_EQ(bevel.BevelWidth(), 3);
    bevel.SetShape(bsBox);
    bevel.SetColor(clRed);
    bevel.resize(20, 20);
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    // DrawChildren without DrawWindowBackground keeps the white fill wherever the bevel itself
    // does not paint.
    bevel.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // Width 3 covers columns 0 to 2, so column 3 is the first one left white.
    EXPECT_EQ(img.pixelColor(2, 10), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(3, 10), QColor(Qt::white));
}

TEST(ZentLabel, HotTrackingUnderlinesAndRestores)
{
    TzentLabel label("link");
    label.SetHotTrack(true);
    label.SetHotFontColor(clBlue);
    // Taken before the enter event, so the last check compares with the label's own colour and not
    // a fixed one.
    const QColor before = label.palette().color(QPalette::WindowText);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), ToQColor(clBlue));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), before);
}

TEST(ZentSizeGrip, FollowsTheBottomRightCorner)
{
    QDialog dialog;
    dialog.resize(200, 100);
    // The dialog owns the grip as its child. No layout places it, so it has to follow the dialog's
    // size itself: 200 - 16 = 184 and 100 - 16 = 84.
    auto *grip = new TzentSizeGrip(&dialog);
    dialog.show();
    EXPECT_EQ(grip->geometry(), QRect(184, 84, 16, 16));
    dialog.resize(300, 150);
    EXPECT_EQ(grip->geometry(), QRect(284, 134, 16, 16));
}
