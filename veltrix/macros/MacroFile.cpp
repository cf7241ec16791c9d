#include "veltrix/macros/MacroFile.h"

#include "platform/threads/MainThread.h"

#include <QFileInfo>
#include <QThread>

TMacroFile::TMacroFile(const QString &fullName) : m_strFullName(fullName) {}

TMacroFile::~TMacroFile()
{
    Stop();
}

QString TMacroFile::DisplayName() const
{
    return QFileInfo(m_strFullName).completeBaseName();
}

void TMacroFile::UpdateFileDate()
{
    const QFileInfo info(m_strFullName);
    if (info.exists())
        m_tmFileDate = info.lastModified();
}

bool TMacroFile::CheckFileDateModified() const
{
    if (!m_tmFileDate.isValid())
        return false;
    const QFileInfo info(m_strFullName);
    return info.exists() && info.lastModified() != m_tmFileDate;
}

bool TMacroFile::Run()
{
    if (m_thread || !CanRun())
        return false;
    QThread *thread = CreateThread();
    if (!thread)
        return false;
    m_thread = thread;
    m_threadEnded.store(false, std::memory_order_relaxed);
    QObject::connect(thread, &QThread::finished, thread, [this] {
        m_threadEnded.store(true, std::memory_order_release);
    }, Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, &m_context, [this, thread] {
        if (m_thread == thread)
            ThreadFinished();
    }, Qt::QueuedConnection);
    thread->start();
    return true;
}

void TMacroFile::ThreadFinished()
{
    QThread *thread = m_thread;
    m_thread = nullptr;
    if (thread) {
        thread->wait();
        joined();
        thread->deleteLater();
    }
    if (m_OnThreadFinished)
        m_OnThreadFinished(this);
}

void TMacroFile::Stop()
{
    QThread *thread = m_thread;
    if (!thread)
        return;
    m_thread = nullptr;
    QObject::disconnect(thread, nullptr, &m_context, nullptr);
    BreakThread(thread);
    platform::MainThread::waitForThread(thread);
    thread->wait();
    joined();
    delete thread;
}

void TMacroFile::joined()
{
    // After wait() a started worker has ended, so this reads true; the
    // acquire pairs with the worker's release.
    (void)m_threadEnded.load(std::memory_order_acquire);
}
