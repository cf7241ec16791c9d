#pragma once
// TTraceFileWriter: the file side of a recording file-type trace. The recording thread
// formats each entry line straight into the current 64 KiB block (no allocation once the
// blocks exist) and hands full blocks to a writer thread, which writes them in order. Only
// handing over a block takes the queue's lock, never a single line. When all blocks wait
// for the disk the recording thread waits for one to come free: nothing is lost, and the
// waits are counted so that the tracer can report that the disk fell behind.
//
// Bytes are readable from the file once Flushed() has passed them; Flush hands the partly
// filled block over (the tracer does so on its display timer) so that the window can read
// recent lines back.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class TTraceFileWriter
{
public:
    static constexpr qsizetype BlockSize = 64 * 1024;
    static constexpr int BlockCount = 32;

    TTraceFileWriter();
    ~TTraceFileWriter();
    TTraceFileWriter(const TTraceFileWriter &) = delete;
    TTraceFileWriter &operator=(const TTraceFileWriter &) = delete;

    // Creates the file anew (the old content is gone) and starts the writer thread.
    bool Open(const QString &fileName, QString &error);
    // Hands over what is left, waits for the disk, closes. False with the reason (which
    // names the file) when any write failed.
    bool Close(QString &error);
    bool IsOpen() const { return m_fd >= 0; }
    QString FileName() const { return m_fileName; }

    // The block that takes the next line and the file position its end stands for. After
    // appending, call Committed so that a full block goes to the disk.
    QByteArray &Current() { return m_blocks[m_current]; }
    uint64_t Position() const { return m_blockStart + uint64_t(m_blocks[m_current].size()); }
    void Committed()
    {
        if (m_blocks[m_current].size() >= BlockSize)
            handOver();
    }
    void Flush();

    uint64_t Flushed() const { return m_flushed.load(std::memory_order_acquire); }
    uint64_t QueueFullWaits() const { return m_fullWaits.load(std::memory_order_relaxed); }
    bool Failed() const { return m_failed.load(std::memory_order_acquire); }

private:
    void handOver();
    void run();

    QString m_fileName;
    int m_fd = -1;
    std::vector<QByteArray> m_blocks;
    int m_current = 0;
    uint64_t m_blockStart = 0;  // file position of the current block's first byte
    // Blocks waiting for the disk, in order, with their file positions; guarded by m_lock.
    std::vector<int> m_queue;
    std::vector<uint64_t> m_queuePos;
    std::vector<int> m_free;
    std::mutex m_lock;
    std::condition_variable m_work, m_freed;
    bool m_closing = false;
    std::thread m_thread;
    std::atomic<uint64_t> m_flushed{0};
    std::atomic<uint64_t> m_fullWaits{0};
    std::atomic<bool> m_failed{false};
    QString m_error;  // written by the writer thread before m_failed
};
