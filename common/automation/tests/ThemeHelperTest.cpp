/*
 * Sends theme changes to the application by hand and checks that the manager's handler runs and
 * the main window repaints. It also checks that a newer manager takes over the notices while it
 * exists.
 */
#include "common/automation/ThemeHelper.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {
class CountingWindow : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};
} // namespace

TEST(TzentThemeManager, StyleChangeNotifiesAndRepaintsTheMainWindowOnce)
{
    EXPECT_TRUE(TzentThemeManager::active()) << "the application's start makes the manager";
    CountingWindow window;
    window.resize(100, 80);
    window.show();
    QApplication::processEvents();
    TzentThemeManager::setMainForm(&window);
    int notices = 0;
    TzentThemeManager *manager = TzentThemeManager::instance();
    ASSERT_TRUE(manager);
    manager->OnThemeChange = [&](TzentThemeManager *sender) {
        EXPECT_EQ(sender, manager);
        ++notices;
    };
    // Showing the window already painted it, so the count restarts here.
    window.paints = 0;
    QEvent change(QEvent::ThemeChange);
    QApplication::sendEvent(qApp, &change);
    QApplication::processEvents();
    EXPECT_EQ(notices, 1);
    // Other causes may add paints, so this is a lower bound, while the notices must be exactly 1.
    EXPECT_GE(window.paints, 1);

    // a later manager takes over; the first one stays quiet
    {
        TzentThemeManager second;
        int secondNotices = 0;
        second.OnThemeChange = [&](TzentThemeManager *) { ++secondNotices; };
        QApplication::sendEvent(qApp, &change);
        EXPECT_EQ(secondNotices, 1);
        EXPECT_EQ(notices, 1);
    }
    // The window is a local variable, so the manager has to let go of it before the test returns.
    TzentThemeManager::setMainForm(nullptr);
}
