#include "common/controls/ZentMDITabSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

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
    EXPECT_THROW(t.tabs.SelectNext(), std::out_of_range) << "no tabs";
    for (const char *name : {"One", "Two", "Three"})
        t.tabs.AddTab(name);
    EXPECT_THROW(t.tabs.SetTabIndex(3), std::out_of_range);
    EXPECT_THROW(t.tabs.SetTabIndex(-2), std::out_of_range);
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
    ASSERT_LT(t.tabs.VisibleTabs(), 8);
    t.tabs.SetTabIndex(7);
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
    t.tabs.repaint();
    EXPECT_EQ(t.changes, before) << "not from inside painting";
    QElapsedTimer timer;
    timer.start();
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
    t.tabs.SetTabIndexNoEvent(0);
    QTest::mouseClick(&t.tabs, Qt::LeftButton, {}, t.tabs.TabRect(1).center());
    EXPECT_EQ(t.tabs.TabIndex(), 1);
    EXPECT_EQ(t.selects, 1);
    QTest::mouseClick(&t.tabs, Qt::LeftButton, {}, t.tabs.TabRect(1).center());
    EXPECT_EQ(t.selects, 1) << "a click on the selected tab calls nothing";
    // Dragging "Beta" across the centre of "Gamma" exchanges them, without a selection event.
    QTest::mousePress(&t.tabs, Qt::LeftButton, {}, t.tabs.TabRect(1).center());
    QMouseEvent move(QEvent::MouseMove, QPointF(t.tabs.TabRect(2).center()), QPointF(t.tabs.mapToGlobal(t.tabs.TabRect(2).center())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&t.tabs, &move);
    QTest::mouseRelease(&t.tabs, Qt::LeftButton, {}, t.tabs.TabRect(2).center());
    EXPECT_EQ(t.tabs.Tab(2).Text, "Beta");
    EXPECT_EQ(t.tabs.TabIndex(), 2);
    EXPECT_EQ(t.selects, 1);
}
