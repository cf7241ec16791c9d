#include "common/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

Qt::CursorShape shown()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

// The places that use it count on both: a cursor set by someone else is
// there again afterwards, and no path out of the scope leaves the hourglass.
TEST(BusyCursor, StacksOnTheCursorBeforeItAndGoesAlsoWhenAnExceptionPasses)
{
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    {
        TBusyCursor outer;
        EXPECT_EQ(shown(), Qt::WaitCursor);
        {
            TBusyCursor inner;
            EXPECT_EQ(shown(), Qt::WaitCursor);
        }
        EXPECT_EQ(shown(), Qt::WaitCursor) << "the outer one still holds";
    }
    EXPECT_EQ(shown(), Qt::CrossCursor);
    try {
        TBusyCursor busy;
        throw std::runtime_error("fails midway");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(shown(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
