#include "veltrix/trace/TraceFileWriter.h"

#include "veltrix/trace/TraceTexts.h"
#include "common/Format.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

TTraceFileWriter::TTraceFileWriter() : m_blocks(BlockCount)
{
    m_queue.reserve(BlockCount);
    m_queuePos.reserve(BlockCount);
    m_free.reserve(BlockCount);
}

TTraceFileWriter::~TTraceFileWriter()
{
    QString ignored;
    Close(ignored);
}

bool TTraceFileWriter::Open(const QString &fileName, QString &error)
{
    Close(error);
    error.clear();
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ZentFormat(Tracer_CreateFileErrorFmt, {fileName, QString::fromLocal8Bit(std::strerror(errno))});
        return false;
    }
    m_fileName = fileName;
    m_fd = fd;
    m_current = 0;
    m_blockStart = 0;
    m_flushed = 0;
    m_fullWaits = 0;
    m_failed = false;
    m_error.clear();
    m_closing = false;
    m_queue.clear();
    m_queuePos.clear();
    m_free.clear();
    for (int i = 0; i < BlockCount; ++i) {
        m_blocks[i].reserve(BlockSize + 4096);
        m_blocks[i].resize(0);
        if (i != m_current)
            m_free.push_back(i);
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void TTraceFileWriter::handOver()
{
    std::unique_lock lock(m_lock);
    if (m_free.empty()) {
        m_fullWaits.fetch_add(1, std::memory_order_relaxed);
        m_freed.wait(lock, [this] { return !m_free.empty(); });
    }
    m_queue.push_back(m_current);
    m_queuePos.push_back(m_blockStart);
    m_blockStart += uint64_t(m_blocks[m_current].size());
    m_current = m_free.back();
    m_free.pop_back();
    m_blocks[m_current].resize(0);
    lock.unlock();
    m_work.notify_one();
}

void TTraceFileWriter::Flush()
{
    if (m_fd >= 0 && !m_blocks[m_current].isEmpty())
        handOver();
}

void TTraceFileWriter::run()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_work.wait(lock, [this] { return !m_queue.empty() || m_closing; });
        if (m_queue.empty())
            return;
        const int block = m_queue.front();
        const uint64_t pos = m_queuePos.front();
        lock.unlock();
        const QByteArray &data = m_blocks[block];
        qsizetype done = 0;
        while (done < data.size() && !m_failed.load(std::memory_order_relaxed)) {
            const ssize_t n = ::pwrite(m_fd, data.constData() + done, size_t(data.size() - done), off_t(pos + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = ZentFormat(Tracer_WriteFileErrorFmt,
                                     {m_fileName, QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC))});
                m_failed.store(true, std::memory_order_release);
                break;
            }
            done += n;
        }
        if (!m_failed.load(std::memory_order_relaxed))
            m_flushed.store(pos + uint64_t(data.size()), std::memory_order_release);
        lock.lock();
        m_queue.erase(m_queue.begin());
        m_queuePos.erase(m_queuePos.begin());
        m_free.push_back(block);
        m_freed.notify_one();
    }
}

bool TTraceFileWriter::Close(QString &error)
{
    if (m_fd < 0)
        return true;
    Flush();
    {
        std::lock_guard lock(m_lock);
        m_closing = true;
    }
    m_work.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    bool ok = !m_failed.load();
    if (::close(m_fd) != 0 && ok) {
        m_error = ZentFormat(Tracer_WriteFileErrorFmt, {m_fileName, QString::fromLocal8Bit(std::strerror(errno))});
        ok = false;
    }
    m_fd = -1;
    if (!ok)
        error = m_error;
    return ok;
}
