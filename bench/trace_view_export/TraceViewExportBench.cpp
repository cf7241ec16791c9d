// bench_trace_view_export [entries]: exports a trace of classic frames as text and CSV (MB/s,
// entries/s), exports 8 signals as CSV (rows/s), forms and paints 60 lines of the trace
// window (µs per screen), and measures the resident memory of the window's model and view
// over 100 million entries against an empty view.
//
// Every figure comes twice: by the wall clock and by the CPU time of the thread that does the
// work. On a shared, busy machine only the second tells what one core achieves.
#include "bench/support/ThreadSeconds.h"
#include "veltrix/trace/SignalExport.h"
#include "veltrix/trace/TraceDataExport.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/ui/TraceLineModel.h"
#include "veltrix/trace/ui/TraceLineView.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// CPU time of all threads of the process together. The view figures use it because painting also
// runs on worker threads, which the per-thread clock of the exports would miss.
double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Takes the number from the VmRSS line of the process status: the label is cut off, the blanks are
// trimmed and the first field is read. Gives 0 if the file can't be opened or has no such line.
long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Makes up each row when asked and stores only the count, so 100 million entries cost no memory
// here and the measured growth comes from elsewhere, such as the model and the view.
class TFakeRows final : public ITraceRows
{
public:
    explicit TFakeRows(uint64_t n) : m_count(n) {}
    uint64_t Count() const override { return m_count; }
    // Everything follows from the index: row 2050 gets ID 2, data bytes 2 to 9 and time stamp
    // 206000. The entry is filled in even past the end; only the result false tells that there is
    // no such row.
    bool GetEntry(uint64_t i, TLogEntry &e) const override
    {
        TMsgBuff m;
        m.m_dwID = uint32_t(i & 0x7FF);
        m.SetDLC(8);
        for (int b = 0; b < 8; ++b)
            m.SetData8(b, uint8_t(i + b));
        e.InitializeMessage(uint32_t(i), 1000 + i * 100, 1, m, true);
        return i < m_count;
    }
    bool FindPreviousTimestamp(uint64_t, uint64_t &) const override { return false; }
    uint64_t LastNumber() const override { return m_count; }
    uint64_t m_count;
};

// Treats every frame with the given ID as an occurrence and shows data byte v as the value of
// signal v, so v must stay within the eight bytes.
struct ByteMux : IExportMux {
    uint32_t id;
    explicit ByteMux(uint32_t i) : id(i) {}
    bool IsOccurrence(const TLogEntry &e) const override { return e.MsgBuff()->ID() == id; }
    QString ValueText(int v, const TMsgBuff &m, const TFormatSettings &) const override
    {
        return QString::number(m.GetData8(v));
    }
};

void exportBench(const TCANLogBuffer &b, const QString &dir, uint64_t n)
{
    TTraceExportSettings s;
    for (bool csv : {false, true}) {
        const QString file = dir + (csv ? "/out.csv" : "/out.log");
        const auto t0 = std::chrono::steady_clock::now();
        // Both clocks are read right around the export, so looking up the file size and printing
        // stay out of the figures.
        const double cpu0 = bench::threadSeconds();
        const TTraceExportResult r = csv ? ExportDataMessagesCSV({&b, &s, nullptr, file}) : ExportDataMessagesText({&b, &s, nullptr, file});
        const double cpu = bench::threadSeconds() - cpu0;
        const double secs = since(t0);
        const double mb = double(QFileInfo(file).size()) / 1e6;
        const char *name = csv ? "export_csv" : "export_text";
        std::printf("BENCH %s_mb_per_s %.1f MB/s\n", name, mb / secs);
        std::printf("BENCH %s_entries_per_s %.0f entries/s\n", name, double(r.lines) / secs);
        std::printf("BENCH %s_cpu_mb_per_s %.1f MB/s\n", name, mb / cpu);
        std::printf("BENCH %s_cpu_entries_per_s %.0f entries/s\n", name, double(r.lines) / cpu);
        // Removed at once, so the text and the CSV file don't take up the disk together.
        QFile::remove(file);
    }
    TExportMuxDataList muxes;
    std::vector<TExportSignal> signalList;
    for (int k = 0; k < 8; ++k)
        signalList.push_back({QStringLiteral("S%1").arg(k), QStringLiteral("M.S%1").arg(k), QStringLiteral("V"), 0, k});
    // Main gives ID 0x100 to every 16th entry, so 625,000 of the default 10 million match. If no
    // mux data comes back, the signal figures are left out.
    muxes.push_back(TExportMuxData::FindFirst(&b, std::make_shared<ByteMux>(0x100), signalList, FormatSettings()));
    if (!muxes.back())
        return;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = bench::threadSeconds();
    const TTraceExportResult r = ExportDataSignalsCSV({&b, &s, nullptr, dir + "/signals.csv"}, muxes);
    const double cpu = bench::threadSeconds() - cpu0;
    std::printf("BENCH export_signals_csv_rows_per_s %.0f rows/s\n", double(r.lines) / since(t0));
    std::printf("BENCH export_signals_csv_cpu_rows_per_s %.0f rows/s\n", double(r.lines) / cpu);
    (void)n;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const uint64_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    QTemporaryDir dir;
    {
        // The tracer lives only in this block, so its entries are destroyed before the memory of
        // the view is measured.
        TTracer b;
        b.ClearBuffer();
        TMsgBuff m;
        m.SetDLC(8);
        for (uint64_t i = 0; i < n; ++i) {
            // The IDs go round through 0x100 to 0x10F, so the log starts with the ID that the
            // signal export looks for.
            m.m_dwID = uint32_t(0x100 + (i & 0xF));
            for (int k = 0; k < 8; ++k)
                m.SetData8(k, uint8_t(i + k));
            b.LogMsg(1, m, true, b.StartTime() + i * 137);
        }
        exportBench(b, dir.path(), n);
    }

    TTraceLineModel model;
    TTraceLineView view;
    view.resize(1000, 60 * view.LineHeight() + 4);
    view.setModel(&model);
    TFakeRows none(0), huge(100000000);
    // The baseline is taken with an empty row source after the window has been shown and its
    // events handled, so the cost of opening it isn't counted as growth.
    model.SetRows(&none);
    view.show();
    app.processEvents();
    const long before = residentKiB();
    model.SetRows(&huge);
    view.SetTopIndex(view.verticalScrollBar()->maximum() / 2);
    const int rounds = 200;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = processCpuSeconds();
    for (int i = 0; i < rounds; ++i) {
        // The stride is far larger than a screen, so no round shows lines of another one. The last
        // round starts at 199 * 499979 = 99,495,821, still below the modulus.
        view.SetTopIndex(int(uint64_t(i) * 499979 % 99999000));
        // repaint paints before it returns; update would only queue the work and could merge
        // several rounds into one.
        view.viewport()->repaint();
    }
    std::printf("BENCH view_screen_us %.0f us\n", since(t0) * 1e6 / rounds);
    // The work of a screen without the waits: the raster engine hands large fills to its
    // worker threads, whose wake-ups dominate the wall time on a busy machine.
    std::printf("BENCH view_screen_cpu_us %.0f us\n", (processCpuSeconds() - cpu0) * 1e6 / rounds);
    std::printf("BENCH view_lines_per_screen %d lines\n", view.VisibleLines());
    // Goes to the far end before the second memory reading, so the growth covers positions in the
    // middle, all over the range and at the end.
    view.SetTopIndex(view.verticalScrollBar()->maximum());
    view.viewport()->repaint();
    std::printf("BENCH view_memory_100M_delta_kib %ld KiB\n", residentKiB() - before);
    return 0;
}
