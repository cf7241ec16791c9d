#pragma once
// TTraceFileWriter: the file side of a recording file-type trace and of a trace save. The
// formatting thread writes each entry line straight into the current 64 KiB block (no
// allocation once the blocks exist) and hands full blocks to a writer thread, which writes
// them in order. Only handing over a block takes the queue's lock, never a single line.
// When all blocks wait for the disk the formatting thread waits for one to come free:
// nothing is lost, and the waits are counted so that the tracer can report that the disk
// fell behind.
//
// The formatting thread does not wake the writer for each block: the writer looks at the
// queue on its own short tick and is woken only when the queue has filled a quarter. A
// wake per block would cost a system call each time and, on a busy machine, put the writer
// on the formatting thread's processor, which then waits while the writer copies the block
// into the file.
//
// Lines are readable from the file once Flushed() has passed them; Flush hands the partly
// filled block over (the tracer does so on its display timer) so that the window can read
// recent lines back.
//
// A save (Attach) writes into a descriptor that the caller owns and commits with a sync.
// There the writer also starts the disk's writeback of each MiB as it goes, and a third
// thread syncs every 16 MiB while the writer goes on, so that the disk (and a disk cache
// below it, which only a sync empties) works along with the formatting and the final sync
// finds only the last few MiB instead of the whole file.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class TTraceFileWriter
{
public:
    static constexpr qsizetype BlockSize = 64 * 1024;
    // 8 MiB in flight: several milliseconds of the fastest recording, for a writer that
    // a loaded machine lets wait for a processor (taken by Open, given back by Close).
    static constexpr int BlockCount = 128;

    TTraceFileWriter();
    ~TTraceFileWriter();
    TTraceFileWriter(const TTraceFileWriter &) = delete;
    TTraceFileWriter &operator=(const TTraceFileWriter &) = delete;

    // Creates the file anew (the old content is gone) and starts the writer thread.
    bool Open(const QString &fileName, QString &error);
    // Starts the writer thread on a descriptor the caller keeps (and closes), for a save
    // that the caller commits; `fileName` names it in error texts.
    void Attach(int fd, const QString &fileName);
    // Hands over what is left, waits for the disk, closes (an attached descriptor stays
    // open). False with the reason (which names the file) when any write failed.
    bool Close(QString &error);
    // Drops what is not written yet and ends the writer thread (a stopped or failed save).
    void Abandon();
    bool IsOpen() const { return m_fd >= 0; }
    QString FileName() const { return m_fileName; }

    // The block that takes the next line and the file position its end stands for. After
    // appending, call Committed so that a full block goes to the disk.
    QByteArray &Current() { return m_blocks[m_current]; }
    uint64_t Position() const { return m_blockStart + uint64_t(m_blocks[m_current].size()); }
    void Committed()
    {
        if (m_blocks[m_current].size() >= m_limit)
            handOver(false);
    }
    void Flush();

    uint64_t Flushed() const { return m_flushed.load(std::memory_order_acquire); }
    uint64_t QueueFullWaits() const { return m_fullWaits.load(std::memory_order_relaxed); }
    bool Failed() const { return m_failed.load(std::memory_order_acquire); }
    // The system's reason of the failure (no file name), once Failed().
    QString FailReason() const;

private:
    void start(int fd, const QString &fileName, bool owned);
    void handOver(bool wake);
    void run();
    bool writeBlock(const QByteArray &data, uint64_t pos);
    void writeBack(uint64_t end);
    void runSync();
    void fail(int error);
    void stop(bool drop);

    QString m_fileName;
    int m_fd = -1;
    bool m_ownsFd = false;
    // The blocks go round in order, so the one taken next is the one written out longest
    // ago: its memory has left the writer's caches. (Taking the block written out last
    // had each store of the formatting thread wait for its line to come back from the
    // writer's processor, which made the recording half as slow again.)
    std::vector<QByteArray> m_blocks;
    int m_current = 0;          // the block being filled: m_handed % BlockCount
    uint64_t m_blockStart = 0;  // file position of the current block's first byte
    // A full block ends at the next multiple of BlockSize in the file: the line that runs
    // over it goes on at the start of the next block. So the writes fall on whole pages,
    // which the page cache takes a third faster than writes across them.
    qsizetype m_limit = BlockSize;
    uint64_t m_lineEnd = 0;  // end of the last whole line handed over
    // Blocks handed over and written out so far (the queue is the difference), and of each
    // handed block its file position and the end of its last whole line (what readers may
    // read once it is written); guarded by m_lock.
    uint64_t m_handed = 0, m_written = 0;
    std::vector<uint64_t> m_blockPos, m_blockLineEnd;
    std::mutex m_lock;
    std::condition_variable m_work, m_freed;
    bool m_closing = false;
    bool m_drop = false;
    std::thread m_thread;
    std::atomic<uint64_t> m_flushed{0};
    std::atomic<uint64_t> m_fullWaits{0};
    std::atomic<bool> m_failing{false};  // taken by the one thread that sets the texts
    std::atomic<bool> m_failed{false};
    QString m_error, m_reason;  // written by the failing thread before m_failed
    // Writeback of an attached file. Started: writer thread only; the sync thread syncs up
    // to m_syncWanted and reports m_synced, both guarded by m_syncLock.
    bool m_writeBack = false;
    uint64_t m_wbStarted = 0;
    std::thread m_syncThread;
    std::mutex m_syncLock;
    std::condition_variable m_syncWork, m_syncDone;
    uint64_t m_syncWanted = 0, m_synced = 0;
    bool m_syncClosing = false, m_syncEnded = false;
};
