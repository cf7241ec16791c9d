/*
 * Checks that window rectangles are moved, and if need be cut, to lie inside a monitor, first with
 * fixed numbers and then on the primary screen.
 */
#include "common/VTUtils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

TEST(VTUtilsWindows, RectanglesAreMovedOntoTheMonitor)
{
    const QRect monitor(0, 0, 1920, 1080);
    // 1800 + 400 passes 1920, so x becomes 1920 - 400 = 1520; the width of 3000 below is cut to
    // 1920.
    EXPECT_EQ(TVTUtils::FitRectIntoMonitor(QRect(1800, 100, 400, 300), monitor), QRect(1520, 100, 400, 300));
    EXPECT_EQ(TVTUtils::FitRectIntoMonitor(QRect(-50, -20, 3000, 300), monitor), QRect(0, 0, 1920, 300));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(TVTUtils::IsRectFullyVisible(QRect(screen.topLeft(), QSize(10, 10))));
    EXPECT_FALSE(TVTUtils::IsRectFullyVisible(QRect(screen.right() - 5, screen.top(), 50, 50)));
    QWidget window;
    TVTUtils::SetWindowSizeAndPosition(&window, QPoint(screen.right() - 5, screen.top()), QSize(50, 40));
    EXPECT_TRUE(screen.contains(window.geometry())) << window.geometry().x();
    EXPECT_EQ(window.geometry().size(), QSize(50, 40));
}
