/*
 * Drives the tab set through its public calls and through simulated mouse input, then checks the
 * selection, the order of the tabs, the event counts and the painted pixels. TTabs holds the
 * control and counts its OnSelect and OnChange calls. Tab rectangles come from the control itself,
 * so clicks and pixel checks follow its layout instead of fixed positions.
 */
#include "common/controls/ZentMDITabSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The handlers capture this, so a fixture must stay where it was built and not be copied or moved.
struct TTabs
{
    TzentMDITabSet tabs;
    int selects = 0, changes = 0;
    explicit TTabs(int width = 400)
    {
        tabs.resize(width, 28);
        tabs.OnSelect = [this](TzentMDITabSet *) { ++selects; };
        tabs.OnChange = [this](TzentMDITabSet *) { ++changes; };
    }
};

} // namespace

TEST(ZentMDITabSet, TabIndexBounds)
{
    TTabs t;
    // With no tabs there is nothing to wrap around to, so stepping throws instead of leaving the
    // index at -1.
    EXPECT_THROW(t.tabs.SelectNext(), std::out_of_range) << "no tabs";
    for (const char *name : {"One", "Two", "Three"})
        t.tabs.AddTab(name);
    EXPECT_THROW(t.tabs.SetTabIndex(3), std::out_of_range);
    EXPECT_THROW(t.tabs.SetTabIndex(-2), std::out_of_range);
    // -1 is the one negative index allowed and means that no tab is selected.
    t.tabs.SetTabIndex(-1);
    EXPECT_EQ(t.tabs.SelectedTab(), nullptr);
    t.tabs.SetTabIndex(2);
    t.tabs.SelectNext();
    EXPECT_EQ(t.tabs.TabIndex(), 0) << "after the last comes the first";
    t.tabs.SelectPrevious();
    EXPECT_EQ(t.tabs.TabIndex(), 2);
    t.tabs.RemoveTab(2);
    EXPECT_EQ(t.tabs.TabIndex(), 1) << "the new last tab";
    EXPECT_EQ(t.tabs.SelectedTab()->Text, "Two");
}

TEST(ZentMDITabSet, ATabBeyondTheVisibleOnesMovesToTheFront)
{
    TTabs t(160);
    for (int i = 0; i < 8; ++i)
        t.tabs.AddTab(QStringLiteral("Document %1").arg(i));
    t.tabs.show();
    t.tabs.TabRect(0); // lays the tabs out as a paint does
    // The rest of the test needs at least one tab out of view; if all eight fitted, selecting the
    // last would not have to move it.
    ASSERT_LT(t.tabs.VisibleTabs(), 8);
    t.tabs.SetTabIndex(7);
    // The chosen tab is moved, not copied, so the selected index becomes 0 although 7 was asked
    // for.
    EXPECT_EQ(t.tabs.TabIndex(), 0);
    EXPECT_EQ(t.tabs.Tab(0).Text, "Document 7");
    for (int i = 0; i < t.tabs.VisibleTabs(); ++i)
        EXPECT_GE(t.tabs.TabRect(i).width(), 15) << "no tab narrower than 15 pixels";
}

TEST(ZentMDITabSet, AChangedNumberOfVisibleTabsIsToldLater)
{
    TTabs t(400);
    t.tabs.AddTab("One");
    t.tabs.show();
    const int before = t.changes;
    // repaint() paints before it returns, so a change told from inside the painting would already
    // be counted on the next line.
    t.tabs.repaint();
    EXPECT_EQ(t.changes, before) << "not from inside painting";
    QElapsedTimer timer;
    timer.start();
    // The notice arrives through the event loop, so events are pumped until it comes. The limit of
    // five seconds turns a missing notice into a failure instead of a hang.
    while (t.changes == before && timer.elapsed() < 5000)
        QApplication::processEvents();
    EXPECT_GT(t.changes, before);
}

TEST(ZentMDITabSet, ClicksAndDrags)
{
    TTabs t(400);
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        t.tabs.AddTab(name);
    t.tabs.show();
    t.tabs.repaint();
    // Selects without calling OnSelect, so the count is still 0 before the first click.
    t.tabs.SetTabIndexNoEvent(0);
    QTest::mouseClick(&t.tabs, Qt::LeftButton, {}, t.tabs.TabRect(1).center());
    EXPECT_EQ(t.tabs.TabIndex(), 1);
    EXPECT_EQ(t.selects, 1);
    QTest::mouseClick(&t.tabs, Qt::LeftButton, {}, t.tabs.TabRect(1).center());
    EXPECT_EQ(t.selects, 1) << "a click on the selected tab calls nothing";
    // Dragging "Beta" across the centre of "Gamma" exchanges them, without a selection event.
    QTest::mousePress(&t.tabs, Qt::LeftButton, {}, t.tabs.TabRect(1).center());
    // A move has no button of its own, so the first button argument is NoButton, while the second
    // reports the left one as held, which marks the move as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(t.tabs.TabRect(2).center()), QPointF(t.tabs.mapToGlobal(t.tabs.TabRect(2).center())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&t.tabs, &move);
    QTest::mouseRelease(&t.tabs, Qt::LeftButton, {}, t.tabs.TabRect(2).center());
    EXPECT_EQ(t.tabs.Tab(2).Text, "Beta");
    // The selection follows the dragged tab: "Beta" was pressed at index 1 and is still selected
    // at index 2.
    EXPECT_EQ(t.tabs.TabIndex(), 2);
    EXPECT_EQ(t.selects, 1);
}

namespace {

// Gradients are sampled one row into their course.
bool Near(const QColor &a, const QColor &b)
{
    // Allows each channel to be off by 3, since a sample inside a gradient need not equal its end
    // colour.
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

// Makes a 16 x 16 picture of one pure colour; the width check below counts on the 16.
QPixmap Filled(QColor color)
{
    QPixmap pm(16, 16);
    pm.fill(color);
    return pm;
}

} // namespace

TEST(ZentMDITabSet, TabImages)
{
    for (TzentStyle style : {stNone, stVS2010}) {
        TTabs t;
        t.tabs.SetStyle(style);
        t.tabs.SetImages({Filled(Qt::red), Filled(Qt::blue)});
        t.tabs.AddTab("Alpha");
        t.tabs.AddTab("Beta");
        const int plain = t.tabs.TabRect(1).width();
        t.tabs.SetTabImages(1, 0, 1);
        const int inset = style == stNone ? 4 : 8;
        // A picture adds its 16 pixels and one inset: 20 in the plain style, 24 in the VS2010
        // style.
        EXPECT_EQ(t.tabs.TabRect(1).width(), plain + inset + 16) << "room for the picture and one inset";
        t.tabs.SetTabImages(0, 0, 1);
        t.tabs.SetTabIndexNoEvent(1);
        // Scans the middle row of a tab from left to right and returns the first pixel that is
        // exactly red or blue, or 0 if there is none. Each call grabs the control again, so it
        // sees the current state.
        const auto colourIn = [&t](int tab) {
            const QImage img = t.tabs.grab().toImage();
            const QRect r = t.tabs.TabRect(tab);
            for (int x = r.left(); x < r.right(); ++x)
                for (QRgb c : {QColor(Qt::red).rgb(), QColor(Qt::blue).rgb()})
                    if (img.pixel(x, r.center().y()) == c)
                        return c;
            return QRgb(0);
        };
        EXPECT_EQ(colourIn(0), QColor(Qt::red).rgb()) << "a tab shows its picture";
        EXPECT_EQ(colourIn(1), QColor(Qt::blue).rgb()) << "the selected tab shows its selected picture";
        t.tabs.SetTabImages(0, -1);
        const int plainFirst = t.tabs.TabRect(0).width();
        // Only indexes 0 and 1 exist, so 5 must measure the same as -1, which means no picture.
        t.tabs.SetTabImages(0, 5);
        EXPECT_EQ(t.tabs.TabRect(0).width(), plainFirst)
            << "an index outside the images takes no room";
    }
}

TEST(ZentMDITabSet, TheVS2010LookHasGradientsAndAFrame)
{
    TTabs t;
    t.tabs.SetStyle(stVS2010);
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        t.tabs.AddTab(name);
    t.tabs.show();
    t.tabs.SetTabIndexNoEvent(0);
    // Puts the pointer over the second tab so that it is drawn hot, while the first stays
    // selected.
    QTest::mouseMove(&t.tabs, t.tabs.TabRect(1).center());
    const QImage img = t.tabs.grab().toImage();
    const QRect sel = t.tabs.TabRect(0), hot = t.tabs.TabRect(1);
    const QColor background(0x2B, 0x3B, 0x58);
    EXPECT_EQ(img.pixelColor(sel.topLeft()), background) << "rounded corner";
    EXPECT_TRUE(Near(img.pixelColor(sel.left() + 1, sel.top()), QColor(0xFF, 0xFC, 0xF2))) << "the gradient starts light";
    // Compared exactly, because the lower half has one flat colour; the gradient rows go through
    // Near instead.
    EXPECT_EQ(img.pixelColor(sel.left() + 1, sel.bottom()), QColor(0xFF, 0xE8, 0xA6)) << "the lower half is the band's";
    EXPECT_EQ(img.pixelColor(hot.topLeft()), background);
    EXPECT_EQ(img.pixelColor(hot.left() + 1, hot.top()), QColor(0x9B, 0xA7, 0xB7)) << "the hot tab's frame";
    EXPECT_EQ(img.pixelColor(hot.left(), hot.center().y()), QColor(0x9B, 0xA7, 0xB7));
    EXPECT_TRUE(Near(img.pixelColor(hot.left() + 1, hot.top() + 1), QColor(0x6F, 0x77, 0x76))) << "a dark gradient inside";
    EXPECT_TRUE(Near(img.pixelColor(hot.left() + 1, hot.bottom()), QColor(0x4F, 0x5F, 0x74)));
}
