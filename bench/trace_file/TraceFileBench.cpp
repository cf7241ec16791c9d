// bench_trace_file [entries]: records entries (classic and CAN FD), writes them to a trace
// file, reads it back into a buffer and indexes it as a file-type buffer. Prints MB/s,
// entries/s and the bytes per entry held in memory.
#include "veltrix/trace/Tracer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>

namespace {
double since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
void wait(const TCANLogBuffer &b)
{
    while (b.IsLoadSaveRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const uint64_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    // After the count, for profiling one part: "--record-only" gives only the recording
    // figures, "--write-only" the recording and writing ones.
    const bool recordOnly = argc > 2 && std::strcmp(argv[2], "--record-only") == 0;
    const bool writeOnly = argc > 2 && std::strcmp(argv[2], "--write-only") == 0;
    QTemporaryDir dir;
    for (const bool fd : {false, true}) {
        const char *kind = fd ? "fd" : "classic";
        TTracer t;
        TMsgBuff m;
        m.m_dwID = 0x123;
        if (fd)
            m.SetIsFD(true);
        m.SetDataLength(fd ? 16 : 8);
        const uint64_t start = t.StartTime();
        auto t0 = std::chrono::steady_clock::now();
        for (uint64_t i = 0; i < n; ++i) {
            m.SetData8(0, uint8_t(i));
            t.RecordMessage(1, m, true, nullptr, nullptr, start + i * 100);
        }
        const double rec = since(t0);
        std::printf("BENCH trace_file.%s_record_ns_per_frame %.1f ns\n", kind, rec * 1e9 / double(n));
        std::printf("BENCH trace_file.%s_bytes_per_entry %.1f B\n", kind, double(t.MemoryBytes()) / double(n));
        const QString path = dir.filePath(QStringLiteral("bench_%1.trc").arg(kind));
        if (!recordOnly) {
            t0 = std::chrono::steady_clock::now();
            t.SaveToFile(path, false);
            const double w = since(t0);
            const double mb = double(QFileInfo(path).size()) / 1e6;
            std::printf("BENCH trace_file.%s_write_mb_per_s %.1f MB/s\n", kind, mb / w);
            std::printf("BENCH trace_file.%s_write_entries_per_s %.0f entries/s\n", kind, double(n) / w);
            if (writeOnly)
                continue;
            TTracer r;
            t0 = std::chrono::steady_clock::now();
            r.LoadFromFile(path);
            wait(r);
            const double rd = since(t0);
            std::printf("BENCH trace_file.%s_read_mb_per_s %.1f MB/s\n", kind, mb / rd);
            std::printf("BENCH trace_file.%s_read_entries_per_s %.0f entries/s\n", kind, double(r.Count()) / rd);
            TTracer ix;
            ix.SetBufferType(TCANLogBuffer::btFile);
            t0 = std::chrono::steady_clock::now();
            ix.LoadFromFile(path);
            wait(ix);
            std::printf("BENCH trace_file.%s_index_mb_per_s %.1f MB/s\n", kind, mb / since(t0));
        }
        // Recording straight into a file-type trace (the writer thread takes the blocks).
        TTracer recorder;
        recorder.SetBufferType(TCANLogBuffer::btFile);
        recorder.SetFileName(dir.filePath(QStringLiteral("rec_%1.trc").arg(kind)));
        recorder.TraceStart(false);
        const uint64_t recStart = recorder.StartTime();
        t0 = std::chrono::steady_clock::now();
        const double cpu0 = threadSeconds();
        for (uint64_t i = 0; i < n; ++i) {
            m.SetData8(0, uint8_t(i));
            recorder.RecordMessage(1, m, true, nullptr, nullptr, recStart + i * 100);
        }
        std::printf("BENCH trace_file.%s_file_record_ns_per_frame %.1f ns\n", kind, since(t0) * 1e9 / double(n));
        // The recording thread's own CPU time, and how often it had to wait for the disk:
        // wall time above the CPU time is time the thread did not run.
        std::printf("BENCH trace_file.%s_file_record_cpu_ns_per_frame %.1f ns\n", kind,
                    (threadSeconds() - cpu0) * 1e9 / double(n));
        std::printf("BENCH trace_file.%s_file_record_queue_full_waits %llu waits\n", kind,
                    static_cast<unsigned long long>(recorder.WriterQueueFullWaits()));
        recorder.TraceStop();
        // The recorded file is never synced: its pages would still be on their way to the
        // disk while the next kind records, and the page cache would hold that recording
        // up. Removed, they are dropped, and each kind's figures are its own.
        QFile::remove(recorder.FileName());
    }
    return 0;
}
