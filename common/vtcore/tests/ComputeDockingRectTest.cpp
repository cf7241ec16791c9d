#include "common/vtcore/ComputeDockingRect.h"

#include <gtest/gtest.h>

#include <QWidget>

// A 200 x 100 control inside a window that is not at the screen origin, so
// that a mix-up of local and global coordinates shows.
TEST(ComputeDockingRect, EdgeBands)
{
    QWidget window;
    window.setGeometry(40, 30, 400, 300);
    QWidget control(&window);
    control.setGeometry(50, 60, 200, 100);
    window.show();
    const QPoint origin = control.mapToGlobal(QPoint(0, 0));

    const QRect untouched(1, 2, 3, 4);
    const struct
    {
        const char *what;
        QPoint local;
        int side;
        QRect place; // local
    } cases[] = {
        {"top band", {100, 5}, dsTop, {0, 0, 200, 50}},
        {"bottom band", {100, 95}, dsBottom, {0, 50, 200, 50}},
        {"left band", {5, 50}, dsLeft, {0, 0, 100, 100}},
        {"right band", {195, 50}, dsRight, {100, 0, 100, 100}},
        {"last row of the top band", {100, 24}, dsTop, {0, 0, 200, 50}},
        {"first row of the middle", {100, 25}, dsNone, untouched},
        {"middle", {100, 50}, dsNone, untouched},
        {"corner nearer the top", {10, 1}, dsTop, {0, 0, 200, 50}},
        {"corner nearer the left", {1, 10}, dsLeft, {0, 0, 100, 100}},
        {"outside right", {260, 50}, dsNone, untouched},
        {"outside above", {100, -3}, dsNone, untouched},
    };
    for (const auto &c : cases) {
        QRect rect = untouched;
        EXPECT_EQ(ComputeDockingRect(&control, rect, origin + c.local), c.side) << c.what;
        const QRect expected = c.side == dsNone ? untouched : c.place.translated(origin);
        EXPECT_EQ(rect, expected) << c.what;
    }

    QRect rect = untouched;
    control.hide();
    EXPECT_EQ(ComputeDockingRect(&control, rect, origin + QPoint(100, 5)), dsNone) << "hidden control";
    EXPECT_EQ(ComputeDockingRect(nullptr, rect, origin), dsNone);
    EXPECT_EQ(rect, untouched);
}
