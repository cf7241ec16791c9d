#pragma once
// Helpers of the tracer core's tests: a fixed clock, frames, file writing and waiting for a
// buffer's worker.

#include "veltrix/trace/Tracer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

inline constexpr uint64_t kStart = 1000000;  // µs of the fixed trace start
inline constexpr double kStartDate = 46000.5;

inline TTraceClock FixedClock()
{
    return {[] { return kStartDate; }, [] { return kStart; }};
}

inline TMsgBuff Frame(uint32_t id, std::initializer_list<uint8_t> data, TMsgType type = 0)
{
    TMsgBuff m;
    m.m_MsgType = type;
    if (id > 0x7FF)
        m.m_MsgType |= mtExtended;
    m.m_dwID = id;
    if (type & mtFD)
        m.SetDataLength(uint16_t(data.size()));
    else
        m.SetDLC(uint16_t(data.size()));
    int i = 0;
    for (uint8_t b : data)
        m.SetData8(i++, b);
    return m;
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits (with a generous limit) until the buffer's worker has ended and its notice ran.
inline bool WaitIdle(const TCANLogBuffer &b)
{
    QDeadlineTimer deadline(60000);
    while (b.IsLoadSaveRunning() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !b.IsLoadSaveRunning();
}
