#include "veltrix/trace/TraceFileWriter.h"

#include "veltrix/trace/TraceTexts.h"
#include "common/Format.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

TTraceFileWriter::TTraceFileWriter() : m_blocks(BlockCount), m_blockPos(BlockCount), m_blockLineEnd(BlockCount) {}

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
    start(fd, fileName, true);
    return true;
}

void TTraceFileWriter::Attach(int fd, const QString &fileName)
{
    QString ignored;
    Close(ignored);
    start(fd, fileName, false);
}

void TTraceFileWriter::start(int fd, const QString &fileName, bool owned)
{
    m_fileName = fileName;
    m_fd = fd;
    m_ownsFd = owned;
    m_current = 0;
    m_blockStart = 0;
    m_limit = BlockSize;
    m_lineEnd = 0;
    m_flushed = 0;
    m_fullWaits = 0;
    m_failing = false;
    m_failed = false;
    m_error.clear();
    m_reason.clear();
    m_closing = false;
    m_drop = false;
    // A save is committed with a sync: its writeback runs along (see the header).
    m_writeBack = !owned;
    m_wbStarted = 0;
    m_syncWanted = m_synced = 0;
    m_syncClosing = m_syncEnded = false;
    m_handed = m_written = 0;
    // Every block is used in turn: touch them now, so that the first round's page faults
    // do not fall on the formatting thread's lines.
    for (QByteArray &block : m_blocks) {
        block.resize(BlockSize + 4096);
        std::memset(block.data(), 0, size_t(block.size()));
        block.resize(0);
    }
    m_thread = std::thread([this] { run(); });
    if (m_writeBack)
        m_syncThread = std::thread([this] { runSync(); });
}

void TTraceFileWriter::handOver(bool wake)
{
    QByteArray &block = m_blocks[m_current];
    const qsizetype size = block.size();
    const qsizetype cut = std::min(size, m_limit);  // what goes out with this block
    // Readers may read up to the end of the last whole line that goes out.
    if (const void *lf = cut ? ::memrchr(block.constData(), '\n', size_t(cut)) : nullptr)
        m_lineEnd = m_blockStart + uint64_t(static_cast<const char *>(lf) - block.constData()) + 1;
    std::unique_lock lock(m_lock);
    // The current block is the formatting thread's; the others may all wait for the disk.
    if (m_handed - m_written == uint64_t(BlockCount - 1)) {
        m_fullWaits.fetch_add(1, std::memory_order_relaxed);
        m_work.notify_one();  // it may be sleeping out its tick
        m_freed.wait(lock, [this] { return m_handed - m_written < uint64_t(BlockCount - 1); });
    }
    const int next = int((m_handed + 1) % BlockCount);
    m_blocks[next].resize(0);
    if (size > cut)
        m_blocks[next].append(block.constData() + cut, size - cut);  // the line running over
    block.resize(cut);
    m_blockPos[m_current] = m_blockStart;
    m_blockLineEnd[m_current] = m_lineEnd;
    ++m_handed;
    m_current = next;
    m_blockStart += uint64_t(cut);
    m_limit = qsizetype(BlockSize - m_blockStart % BlockSize);
    wake = wake || m_handed - m_written >= uint64_t(BlockCount / 4);
    lock.unlock();
    if (wake)
        m_work.notify_one();  // no system call while the writer is busy
}

void TTraceFileWriter::Flush()
{
    while (m_fd >= 0 && !m_blocks[m_current].isEmpty())
        handOver(true);
}

void TTraceFileWriter::run()
{
    // The tick grows while there is nothing to write, so that an idle recording costs few
    // wake-ups; a queue filling a quarter wakes the writer anyway.
    constexpr std::chrono::milliseconds MinTick{1}, MaxTick{16};
    std::chrono::milliseconds tick = MinTick;
    std::unique_lock lock(m_lock);
    for (;;) {
        if (m_drop && m_written != m_handed) {
            m_written = m_handed;
            m_freed.notify_one();
        }
        if (m_written == m_handed) {
            if (m_closing)
                return;
            if (m_work.wait_for(lock, tick) == std::cv_status::timeout && m_written == m_handed)
                tick = std::min(tick * 2, MaxTick);
            continue;
        }
        tick = MinTick;
        const int block = int(m_written % BlockCount);
        const uint64_t pos = m_blockPos[block], lineEnd = m_blockLineEnd[block];
        lock.unlock();
        if (!m_failed.load(std::memory_order_relaxed) && writeBlock(m_blocks[block], pos)) {
            m_flushed.store(lineEnd, std::memory_order_release);
            if (m_writeBack)
                writeBack(pos + uint64_t(m_blocks[block].size()));
        }
        lock.lock();
        ++m_written;
        m_freed.notify_one();  // no system call unless the formatting thread waits
    }
}

bool TTraceFileWriter::writeBlock(const QByteArray &data, uint64_t pos)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(m_fd, data.constData() + done, size_t(data.size() - done), off_t(pos + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += n;
    }
    return true;
}

void TTraceFileWriter::writeBack(uint64_t end)
{
    // Each MiB written is put on its way to the disk at once; every 16 MiB the sync thread
    // is asked to sync, and the writer waits only when three syncs' worth lie unsynced
    // (which also keeps the dirty pages of a long save few).
    constexpr uint64_t Step = uint64_t(1) << 20, SyncStep = uint64_t(16) << 20;
    if (end - m_wbStarted < Step)
        return;
    if (::sync_file_range(m_fd, off_t(m_wbStarted), off_t(end - m_wbStarted), SYNC_FILE_RANGE_WRITE) != 0) {
        if (errno == EIO || errno == ENOSPC)
            fail(errno);
        else
            m_writeBack = false;  // not for this file (a pipe, say): the syncs do it all
    }
    m_wbStarted = end;
    std::unique_lock lock(m_syncLock);
    if (end - m_syncWanted < SyncStep)
        return;
    m_syncWanted = end;
    m_syncWork.notify_one();
    m_syncDone.wait(lock, [&] { return m_syncEnded || end - m_synced <= 3 * SyncStep; });
}

void TTraceFileWriter::runSync()
{
    std::unique_lock lock(m_syncLock);
    for (;;) {
        m_syncWork.wait(lock, [this] { return m_syncWanted > m_synced || m_syncClosing; });
        if (m_syncWanted <= m_synced)
            return;  // closing; the caller's commit syncs the rest
        const uint64_t upto = m_syncWanted;
        lock.unlock();
        const bool ok = ::fdatasync(m_fd) == 0;
        if (!ok)
            fail(errno);
        lock.lock();
        if (!ok) {
            m_syncEnded = true;  // frees a waiting writer; the writer thread stops writing
            m_syncDone.notify_one();
            return;
        }
        m_synced = upto;
        m_syncDone.notify_one();
    }
}

void TTraceFileWriter::fail(int error)
{
    if (m_failing.exchange(true))
        return;
    m_reason = QString::fromLocal8Bit(std::strerror(error));
    m_error = ZentFormat(Tracer_WriteFileErrorFmt, {m_fileName, m_reason});
    m_failed.store(true, std::memory_order_release);
}

QString TTraceFileWriter::FailReason() const { return Failed() ? m_reason : QString(); }

void TTraceFileWriter::stop(bool drop)
{
    {
        std::lock_guard lock(m_lock);
        m_closing = true;
        m_drop = drop;
    }
    m_work.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    {
        std::lock_guard lock(m_syncLock);
        m_syncClosing = true;
    }
    m_syncWork.notify_one();
    if (m_syncThread.joinable())
        m_syncThread.join();
    // The blocks' 8 MiB are given back until the next Open.
    for (QByteArray &block : m_blocks)
        block = QByteArray();
    m_current = 0;
}

void TTraceFileWriter::Abandon()
{
    if (m_fd < 0)
        return;
    stop(true);
    if (m_ownsFd)
        ::close(m_fd);
    m_fd = -1;
}

bool TTraceFileWriter::Close(QString &error)
{
    if (m_fd < 0)
        return true;
    Flush();
    stop(false);
    bool ok = !m_failed.load();
    if (m_ownsFd && ::close(m_fd) != 0 && ok) {
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
        m_error = ZentFormat(Tracer_WriteFileErrorFmt, {m_fileName, m_reason});
        ok = false;
    }
    m_fd = -1;
    if (!ok)
        error = m_error;
    return ok;
}
