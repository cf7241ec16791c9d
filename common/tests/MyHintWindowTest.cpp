/*
 * Checks where hint windows end up and that they take over Qt's tool tips. The placement rule is
 * first tried as plain rectangle arithmetic, then through a real window on the primary screen, and
 * last through a tool tip event sent to a widget after installation. The window tests need a
 * QApplication.
 */
#include "common/MyHintWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(MyHintWindow, PlacedFullyOnTheMonitor)
{
    const QRect monitor(0, 0, 800, 600);
    // A rectangle is shifted, and shrunk if it exceeds the monitor: 750 + 100 passes 800, so x
    // becomes 800 - 100 = 700, and y becomes 600 - 20 = 580.
    struct { QRect in, out; } cases[] = {
        {QRect(10, 10, 100, 20), QRect(10, 10, 100, 20)},
        {QRect(750, 590, 100, 20), QRect(700, 580, 100, 20)},   // bottom-right corner
        {QRect(-30, -5, 100, 20), QRect(0, 0, 100, 20)},
        {QRect(100, 100, 1000, 700), QRect(0, 0, 800, 600)},    // no larger than the monitor
    };
    for (const auto &c : cases)
        EXPECT_EQ(TMyHintWindow::PlaceOnMonitor(c.in, monitor), c.out) << c.in.x() << "," << c.in.y();
    EXPECT_EQ(TMyHintWindow::PlaceOnMonitor(QRect(1900, 10, 100, 20), QRect(1024, 0, 1024, 768)),
              QRect(1900, 10, 100, 20)); // a second monitor's own area
}

TEST(MyHintWindow, ShownHintNearTheCornerIsMovedIntoView)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TMyHintWindow hint;
    const QRect need = hint.CalcHintRect(300, QStringLiteral("A hint that wraps onto more than one line, maybe"));
    hint.ActivateHint(QRect(screen.bottomRight() - QPoint(10, 10), need.size()), QStringLiteral("hint"));
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(screen.contains(hint.geometry())) << hint.geometry().x() << "," << hint.geometry().y();
    // ActivateHint makes the window 4 pixels higher than the rectangle it is given.
    EXPECT_EQ(hint.height(), need.height() + 4);
    EXPECT_EQ(hint.Hint(), QStringLiteral("hint"));
    hint.grab(); // paints without a crash
}

TEST(MyHintWindow, InstalledWindowShowsTheToolTips)
{
    InstallHintWindow();
    InstallHintWindow(); // once is enough
    QWidget widget;
    widget.setToolTip(QStringLiteral("Bus load of the connection"));
    widget.show();
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
    // Sent directly, the event is handled before sendEvent returns, without waiting for the hover
    // delay.
    QApplication::sendEvent(&widget, &event);
    TMyHintWindow *shown = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *hint = qobject_cast<TMyHintWindow *>(top); hint && hint->isVisible())
            shown = hint;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Hint(), QStringLiteral("Bus load of the connection"));
}

} // namespace
