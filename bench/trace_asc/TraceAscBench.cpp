// bench_trace_asc FILE.asc: imports an ASC log through the tracer's import into a trace
// buffer and prints frames/s and MB/s. With --dump it prints one line per imported entry
// instead: offset in µs, bus, Rx|Tx, identifier (upper-case hex), x|s, dlc and the data
// bytes, a form that other readers' output is compared with.
#include "veltrix/trace/Tracer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool dump = argc == 3 && std::strcmp(argv[1], "--dump") == 0;
    if (argc != 2 && !dump) {
        std::fprintf(stderr, "usage: bench_trace_asc [--dump] FILE.asc\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[argc - 1]);
    TTracer tracer;
    const auto t0 = std::chrono::steady_clock::now();
    if (!tracer.StartASCImport(file)) {
        std::fprintf(stderr, "%s\n", qPrintable(tracer.LoadSaveErrorText()));
        return 1;
    }
    while (tracer.IsLoadSaveRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!tracer.LoadSaveSuccess()) {
        std::fprintf(stderr, "%s\n", qPrintable(tracer.LoadSaveErrorText()));
        return 1;
    }
    // What the program's import tells the user about lines it left out.
    if (const QString warning = tracer.LoadWarningText(); !warning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    if (dump) {
        TLogEntry e;
        std::string line;
        for (uint64_t i = 0; i < tracer.Count(); ++i) {
            if (!tracer.GetEntry(i, e) || !e.IsMessage())
                continue;
            const TMsgBuff &m = *e.MsgBuff();
            char head[96];
            std::snprintf(head, sizeof head, "%llu %u %s %X %c %u", (unsigned long long)(e.Time() - tracer.StartTime()),
                          unsigned(e.Bus()), e.IsReceived() ? "Rx" : "Tx", m.ID(), m.IsExtended() ? 'x' : 's',
                          unsigned(m.DLC()));
            line = head;
            for (int b = 0; b < m.DataLength(); ++b) {
                char byte[4];
                std::snprintf(byte, sizeof byte, " %02X", m.GetData8(b));
                line += byte;
            }
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
        return 0;
    }
    const double mb = double(QFileInfo(file).size()) / 1e6;
    std::printf("BENCH trace.asc_import_frames_per_s %.0f frames/s\n", double(tracer.Count()) / secs);
    std::printf("BENCH trace.asc_import_mb_per_s %.1f MB/s\n", mb / secs);
    return 0;
}
