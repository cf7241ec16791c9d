#pragma once
// Waiting in tests: for a condition, never for a time. The limit is only a
// guard against a hang and is generous, so that a loaded machine or a
// sanitizer build never turns a slow pass into a failure.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace TestWait {

constexpr int DefaultLimitMs = 30000;

// Runs the event loop of this thread until done() holds; false when the
// limit passed first.
template <class Condition>
bool until(Condition done, int limitMs = DefaultLimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return done();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Delivers every event posted so far, and those that their delivery posts
// in turn (a few rounds deep), without waiting for anything new.
inline void drainPostedEvents()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace TestWait
