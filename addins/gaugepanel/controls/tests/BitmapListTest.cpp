/*
 * Checks the picture list behind the bitmap instrument, first its items alone and then the whole
 * control. Items cuts a wide picture or strip into frames of one size and keeps a value with each
 * frame; a shown value picks the frame to display. The last test takes a file through adding,
 * writing, reading back and painting. Blocks gives frames of known colours, so one pixel tells
 * which frame is where.
 */
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double NaN = std::nan("");

// A picture of `n` blocks of `w` x h, block i filled with colour i.
QImage Blocks(int n, int w, int h)
{
    // The colours repeat after four blocks, so tests that tell frames apart by colour must not use
    // more.
    static const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    QImage img(n * w, h, QImage::Format_RGB32);
    QPainter p(&img);
    for (int i = 0; i < n; ++i)
        p.fillRect(i * w, 0, w, h, QColor(colours[i % 4]));
    return img;
}

TEST(BitmapListItems, ValueToImageIndex)
{
    // The index is that of the last limit not above the value: 9.9 is still 0, while 10 is already
    // 1. Below the first limit it is -1, NaN gives the last picture, and an empty list gives -1
    // for NaN too.
    const QList<double> b{0, 10, 20};
    struct
    {
        double V;
        int Index;
    } cases[] = {{-5, -1}, {0, 0}, {9.9, 0}, {10, 1}, {25, 2}, {NaN, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(TBitmapListItems::ValueToImageIndex(b, c.V), c.Index) << c.V;
    EXPECT_EQ(TBitmapListItems::ValueToImageIndex({}, 3), -1);
    EXPECT_EQ(TBitmapListItems::ValueToImageIndex({}, NaN), -1);
}

TEST(BitmapListItems, WidePicturesSplitOnYes)
{
    for (bool yes : {true, false}) {
        TBitmapListItems items;
        QString askedFile;
        int askedPieces = 0;
        // 200 pixels hold 4 frames of 50. The question shows the file name without its folder, and
        // the value 7 goes to all the pieces that are added.
        const int added = items.Add(Blocks(4, 50, 50), QStringLiteral("/some/folder/strip.bmp"), 7,
                                    [&](const QString &f, int n) {
                                        askedFile = f, askedPieces = n;
                                        return yes;
                                    });
        EXPECT_EQ(askedFile, QStringLiteral("strip.bmp"));
        EXPECT_EQ(askedPieces, 4);
        ASSERT_EQ(added, yes ? 4 : 1);
        EXPECT_EQ(items.Values(), QList<double>(added, 7.0));
        // Squeezing 200 columns into 50 divides x by 4, so pixel 15 comes from about column 60,
        // which lies in the green second block (50 to 99).
        EXPECT_EQ(items.Frame(0).size(), QSize(50, 50));
        // Squeezed, the one picture holds all four colours.
        EXPECT_EQ(items.Frame(0).pixel(15, 10), yes ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    }
}

TEST(BitmapListItems, NarrowPicturesAndSizes)
{
    TBitmapListItems items;
    // Without the stretching mode a picture narrower than a frame is refused, and the result is
    // the number of pictures added, here 0.
    EXPECT_EQ(items.Add(Blocks(1, 30, 50), QStringLiteral("narrow.bmp"), 0, {}), 0);
    EXPECT_EQ(items.Add(Blocks(1, 30, 50), QStringLiteral("narrow.bmp"), 0, {}, TBitmapListItems::NarrowStretched), 1);
    EXPECT_EQ(items.Frame(0).size(), QSize(50, 50));
    EXPECT_EQ(items.Add(QImage(), QStringLiteral("none.bmp"), 0, {}), 0);
    items.SetFrameSize({80, 80}); // fixed while there are pictures
    EXPECT_EQ(items.FrameSize(), QSize(50, 50));
    items.Clear();
    // The size can change again once the list is empty, but it does not go below 2 in either
    // direction.
    items.SetFrameSize({1, 1});
    EXPECT_EQ(items.FrameSize(), QSize(2, 2));
    // The longer side is brought down to 50 and the other keeps the ratio: 200x100 becomes 50x25.
    // A smaller picture is not enlarged.
    EXPECT_EQ(TBitmapListItems::ThumbnailSize({200, 100}), QSize(50, 25));
    EXPECT_EQ(TBitmapListItems::ThumbnailSize({100, 200}), QSize(25, 50));
    EXPECT_EQ(TBitmapListItems::ThumbnailSize({40, 30}), QSize(40, 30));
    // The second argument is the number of rows left after the removal, so 2 of 2 means that the
    // last row went.
    EXPECT_EQ(TBitmapListItems::RowAfterRemove(2, 2), 1); // the last row: the new last
    EXPECT_EQ(TBitmapListItems::RowAfterRemove(0, 0), -1); // the only row: nothing
    EXPECT_EQ(TBitmapListItems::RowAfterRemove(0, 2), 0);
}

TEST(BitmapListItems, SortMoveAndRemove)
{
    TBitmapListItems items;
    auto yes = [](const QString &, int) { return true; };
    items.Add(Blocks(3, 50, 50), QStringLiteral("three.bmp"), 0, yes);
    // Red gets 10, green 0 and blue 5, so sorting must give green, blue, red: the pictures travel
    // with their values.
    items.SetValue(0, 10);
    items.SetValue(1, 0);
    items.SetValue(2, 5);
    items.SortByValue();
    EXPECT_EQ(items.Values(), (QList<double>{0, 5, 10}));
    EXPECT_EQ(items.Frame(0).pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(items.Frame(1).pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(items.Frame(2).pixel(1, 1), qRgb(255, 0, 0));
    // Moving exchanges the pictures; the values stay where they are.
    EXPECT_TRUE(items.MoveUp(1));
    EXPECT_EQ(items.Frame(0).pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(items.Values(), (QList<double>{0, 5, 10}));
    // The first row cannot go up, the last cannot go down, and row 3 does not exist; these calls
    // report false and leave the list usable.
    EXPECT_FALSE(items.MoveUp(0));
    EXPECT_FALSE(items.MoveDown(2));
    EXPECT_FALSE(items.Remove(3));
    EXPECT_TRUE(items.Remove(2));
    EXPECT_EQ(items.Count(), 2);
}

TEST(BitmapListItems, StripAndValuesText)
{
    TBitmapListItems items;
    // A part that is not a number becomes NaN instead of being dropped, so the values after it
    // keep their frames.
    items.SetValuesText(QStringLiteral("1;x;3"));
    ASSERT_EQ(items.Values().size(), 3);
    EXPECT_EQ(items.Value(0), 1);
    EXPECT_TRUE(std::isnan(items.Value(1)));
    EXPECT_EQ(items.Value(2), 3);
    items.SetValuesText(QStringLiteral("0.5;-2;1e+20"));
    EXPECT_EQ(items.ValuesText(), QStringLiteral("0.5;-2;1e+20"));
    // A strip of 2.5 frames keeps the two that fit.
    items.SetStrip(Blocks(1, 125, 50));
    EXPECT_EQ(items.Count(), 2);
    // The half frame is cut off for good: 125 columns go in and 100 come out.
    EXPECT_EQ(items.Strip().size(), QSize(100, 50));
}

// A panel file chooses the frame size and the strip: neither tiny frames
// over a wide strip nor frames taller than the strip may ask for more than
// the limits.
TEST(BitmapListItems, StripFramesStayWithinTheLimits)
{
    // The first strip would give 20000 / 2 = 10000 frames and is held at MaxFrames. In the second
    // a frame has 2 x 1000000 pixels, so the 200 frames that the width allows are held by
    // MaxPixels. The third stays within both limits and keeps its 10 frames.
    const struct { QSize frame; QSize strip; int frames; } rows[] = {
        {{2, 2}, {20000, 2}, TBitmapListItems::MaxFrames},
        {{2, 1000000}, {400, 1}, int(TBitmapListItems::MaxPixels / 2000000)},
        {{10, 10}, {100, 10}, 10},
    };
    for (const auto &row : rows) {
        TBitmapListItems items;
        items.SetFrameSize(row.frame);
        QImage strip(row.strip, QImage::Format_RGB32);
        strip.fill(Qt::red);
        items.SetStrip(strip);
        EXPECT_EQ(items.Count(), row.frames) << row.frame.width() << "x" << row.frame.height();
    }
}

TEST(BitmapList, PanelFileRoundTripAndDisplay)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lamp.bmp"));
    QImage strip = Blocks(3, 40, 20);
    strip.setPixel(0, 19, qRgb(255, 0, 255)); // the lower-left pixel names the transparent colour
    ASSERT_TRUE(strip.save(file, "BMP"));

    TBitmapList list;
    list.BeginLoading();
    list.Loaded(); // as placed on a panel: transparent
    EXPECT_TRUE(list.IsTransparent());
    // The frame size has to be set before the file is added, so that 120x20 splits into three
    // frames of 40x20.
    list.SetBitmapsWidth(40);
    list.SetBitmapsHeight(20);
    EXPECT_FALSE(list.AddBitmap(dir.filePath(QStringLiteral("missing.bmp")), 0, {}));
    ASSERT_TRUE(list.AddBitmap(file, 0, [](const QString &, int) { return true; }));
    EXPECT_EQ(list.TransparentColor(), 0xFF00FFu);
    EXPECT_EQ(list.ItemsCount(), QStringLiteral("(3 Bitmaps)"));
    // This is a copy; the list sees the new values only through SetItems.
    TBitmapListItems items = list.Items();
    items.SetValue(1, 10);
    items.SetValue(2, 20);
    list.SetItems(items);

    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&list);
    ComponentStreaming::WriteProperties(&list, text.Properties);
    const QByteArray first = ComponentTextWriter::WritePanel(text);
    // The values are stored as one quoted text, in the order of the frames and separated by
    // semicolons.
    EXPECT_TRUE(first.contains("Values = '0;10;20'")) << first.constData();
    TBitmapList back;
    EXPECT_EQ(ComponentStreaming::ReadProperties(&back, text), 0);
    EXPECT_FALSE(back.DataBroken());
    EXPECT_TRUE(back.IsTransparent());
    ASSERT_EQ(back.Items().Count(), 3);
    EXPECT_EQ(back.Items().Frame(2).pixel(5, 5), qRgb(0, 0, 255));
    TTextObject again;
    again.ClassName = text.ClassName;
    ComponentStreaming::WriteProperties(&back, again.Properties);
    // Comparing the second text with the first also covers properties that have no check of their
    // own here.
    EXPECT_EQ(ComponentTextWriter::WritePanel(again), first);

    // 15 lies between the limits 10 and 20, so frame 1, the green one, is shown.
    back.ShowValue(15);
    EXPECT_EQ(back.ImageIndex(), 1);
    back.resize(40, 20);
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read from the image.
        QPainter p(&img);
        back.Paint(p);
    }
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 255, 0));
    // Below the first limit, 0, there is no picture to show.
    back.ShowValue(-1);
    EXPECT_EQ(back.ImageIndex(), -1);

    // Data that cannot be read as a picture sets DataBroken and leaves the list empty.
    TBitmapList broken;
    broken.SetData(QByteArray("not a bitmap"));
    EXPECT_TRUE(broken.DataBroken());
    EXPECT_EQ(broken.Items().Count(), 0);
}

} // namespace
