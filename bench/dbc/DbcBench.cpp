// Reads, writes and converts DBC files and prints BENCH lines; with
// --roundtrip FILE it checks that a written file reads back to the same
// bytes, with --dump FILE it lists what the reader kept, with --generate N FILE
// it writes the generated file of N messages, with --phase read|write|to|from
// FILE [ROUNDS] it runs one phase over and over (for a profiler).
#include "addins/dbc/core/DbcDump.h"
#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/core/Parser.h"
#include "bench/dbc/DbcGenerator.h"
#include "mivosym/automation/SymbolsAutomation.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/resource.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

using namespace dbc;

namespace {

// The settings of a fresh installation: no stored options are used.
void useDefaults(TDBCFile &file)
{
    file.Options() = TReadOptions();
    file.SetJ1939Supported(true);
}

bool readFile(const char *path, QByteArray &bytes)
{
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
}

// Prints the position as path:line:column, the same form that the unreadable-file messages imitate
// with 0:0.
void printError(const TDBCFile &file, const char *path)
{
    const TDbcError &e = file.Error();
    std::fprintf(stderr, "ERROR %s:%d:%d: %s\n", path, e.Line, e.Column, e.Message.toUtf8().constData());
}

// Returns 2 when the file cannot be read, 1 when the reader reported an error and 0 otherwise. The
// model is dumped before the error is looked at, so a broken file still shows what was kept, on
// stdout, while the error goes to stderr.
int dump(const char *path)
{
    QByteArray bytes;
    if (!readFile(path, bytes)) {
        std::fprintf(stderr, "ERROR %s:0:0: the file cannot be read\n", path);
        return 2;
    }
    TDBCFile file;
    useDefaults(file);
    file.LoadFromStream(bytes);
    const QByteArray out = DumpModel(file.SymbolObjects(), file.Networks());
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    if (file.Error().isSet()) {
        printError(file, path);
        return 1;
    }
    return 0;
}

int roundtrip(const char *path, const char *keepAs)
{
    QByteArray bytes;
    if (!readFile(path, bytes)) {
        std::fprintf(stderr, "ERROR %s:0:0: the file cannot be read\n", path);
        return 2;
    }
    TDBCFile file;
    useDefaults(file);
    file.LoadFromStream(bytes);
    const QByteArray w1 = file.WriteToBytes();
    file.LoadFromStream(w1);
    const QByteArray w2 = file.WriteToBytes();
    if (keepAs) {
        // Both written files, for a look at where they part.
        for (const auto &[suffix, bytes] : {std::pair{".w1", &w1}, std::pair{".w2", &w2}}) {
            // Here bytes is the loop's pointer to w1 or w2 and hides the input array of the same
            // name.
            QFile out(QString::fromLocal8Bit(keepAs) + QLatin1String(suffix));
            if (out.open(QIODevice::WriteOnly))
                out.write(*bytes);
        }
    }
    if (w1 == w2) {
        std::printf("ROUNDTRIP ok\n");
        return 0;
    }
    // Finds the first differing byte. If one file is only the beginning of the other, the loop
    // stops at the shorter length: sizes 100 and 120 with an equal start give 100.
    qsizetype i = 0;
    while (i < w1.size() && i < w2.size() && w1[i] == w2[i])
        ++i;
    std::printf("ROUNDTRIP differs at byte %lld\n", static_cast<long long>(i));
    return 1;
}

// The thread's own processor time: on a shared machine the wall clock
// mostly measures the other processes.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500,000 ns give 2000.5.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Keeps the fastest round, since disturbances can only add time. The setup runs before the clock
// is read in every round, so its cost stays out of the figure. With no rounds the result stays at
// the start value 1e12.
template <class F, class S>
double bestMs(int rounds, F &&f, S &&setup)
{
    double best = 1e12;
    for (int i = 0; i < rounds; ++i) {
        setup();
        const double t0 = threadMs();
        f();
        best = std::min(best, threadMs() - t0);
    }
    return best;
}

template <class F>
double bestMs(int rounds, F &&f)
{
    return bestMs(rounds, std::forward<F>(f), [] {});
}

// Freeing the model of the previous round is no part of reading this file
// (a reader into a fresh model never pays it): done before the clock starts.
void freeModel(TDBCFile &file)
{
    // Both parts of the model are emptied, the symbols and the network nodes, because a load fills
    // both.
    file.SymbolObjects().Clear();
    file.Networks().clear();
}

struct TFigures
{
    // The two conversion times stay 0 when measure is called without convert.
    double readMBps = 0, readMs = 0, writeMBps = 0, toMs = 0, fromMs = 0;
    int signalCount = 0;
};

// The order of the steps matters: the last read round leaves its model in file, and the write
// rounds, the signal count and the conversion all work on that model.
TFigures measure(const QByteArray &bytes, bool convert, int rounds)
{
    TFigures f;
    TDBCFile file;
    useDefaults(file);
    f.readMs = bestMs(rounds, [&] { file.LoadFromStream(bytes); }, [&] { freeModel(file); });
    // Megabytes here are 10^6 bytes: 1,000,000 bytes in 20 ms give 50 MB/s.
    f.readMBps = double(bytes.size()) / 1e6 / (f.readMs / 1000.0);
    QByteArray written;
    // The rate below uses the size of the written text, which need not equal the size of the
    // input.
    const double writeMs = bestMs(rounds, [&] { written = file.WriteToBytes(); });
    f.writeMBps = double(written.size()) / 1e6 / (writeMs / 1000.0);
    for (const TSymbol &s : file.SymbolObjects().GlSyms) {
        // A symbol keeps its signals in two places, those outside the multiplexers and those of
        // each multiplexer, so both are added up.
        f.signalCount += int(s.Mux.GlVars.size());
        for (const TMultiplexer &m : s.Mux.Muxs)
            f.signalCount += int(m.Vars.size());
    }
    if (convert) {
        file.SetSelSymbols(mivosym::createSymbolsObject());
        // Half the rounds, but at least one, so that bestMs never returns its start value: 5
        // rounds become 2, and 1 stays 1.
        f.toMs = bestMs(std::max(1, rounds / 2), [&] { file.CopyImportSymbols(); });
        // The object that the import filled becomes the source side of the export, so the export
        // must come after the import.
        file.SetAllSymbols(file.SelSymbols());
        f.fromMs = bestMs(std::max(1, rounds / 2), [&] { file.CopyExportSymbols(); });
    }
    return f;
}

double peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes. It is the peak over the whole life of the process, so it
    // covers everything measured before the call.
    return double(u.ru_maxrss) / 1024.0;
}

// One phase over and over, for a profiler: read, write, to (symbols) or from.
int phase(const char *which, const char *path, int rounds)
{
    QByteArray bytes;
    if (!readFile(path, bytes))
        return 2;
    TDBCFile file;
    useDefaults(file);
    file.LoadFromStream(bytes);
    const std::string name = which;
    // The conversion phases need a symbols object, and from also needs it filled, so one import
    // runs untimed before the rounds.
    if (name == "to" || name == "from") {
        file.SetSelSymbols(mivosym::createSymbolsObject());
        file.CopyImportSymbols();
        file.SetAllSymbols(file.SelSymbols());
    }
    double best = 1e12;
    for (int i = 0; i < rounds; ++i) {
        // Only the read phase frees the model, and before the clock starts; the other phases need
        // the model loaded above.
        if (name == "read")
            freeModel(file);
        const double t0 = threadMs();
        if (name == "read")
            file.LoadFromStream(bytes);
        else if (name == "write")
            (void)file.WriteToBytes();
        else if (name == "to")
            file.CopyImportSymbols();
        else if (name == "from")
            file.CopyExportSymbols();
        else
            return 2;
        best = std::min(best, threadMs() - t0);
    }
    std::printf("BENCH dbc.phase.%s %.2f ms\n", which, best);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--dump") == 0)
        return argc >= 3 ? dump(argv[2]) : 2;
    if (argc >= 4 && std::strcmp(argv[1], "--generate") == 0) {
        // The generated file itself, for other readers to compare with.
        QFile out(QString::fromLocal8Bit(argv[3]));
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        out.write(dbcbench::GenerateDbc(std::atoi(argv[2])));
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--tokens") == 0) {
        QByteArray bytes;
        readFile(argv[2], bytes);
        long n = 0;
        // The counter n runs on through all five rounds, which is why the output divides it by 5.
        // The rate comes from bytes / 1000 / ms: 2,000,000 bytes in 10 ms are 200 MB/s.
        const double ms = bestMs(5, [&] {
            TDBCParser p(65536, bytes);
            while (p.NextToken() != TokEof)
                ++n;
        });
        TDBCFile file;
        useDefaults(file);
        // Any further argument raises the rounds from 5 to 20, which steadies the figure.
        const double rms = bestMs(argc > 3 ? 20 : 5, [&] { file.LoadFromStream(bytes); }, [&] { freeModel(file); });
        // The model is created and destroyed inside the timed body, so this figure includes
        // freeing it, unlike the load figure before it.
        const double cms = bestMs(3, [&] { TSymObject m; TNetworkNodes nn; TReadProgress pr; TDbcError e; ReadDBC(bytes, file.Options(), m, nn, pr, e); });
        std::printf("tokens %ld %.1f ms %.1f MB/s; load %.1f ms; read+free %.1f ms\n", n / 5, ms, bytes.size() / 1e3 / ms, rms, cms);
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--phase") == 0)
        return phase(argv[2], argv[3], argc >= 5 ? std::atoi(argv[4]) : 20);
    if (argc >= 2 && std::strcmp(argv[1], "--roundtrip") == 0)
        return argc >= 3 ? roundtrip(argv[2], argc >= 4 ? argv[3] : nullptr) : 2;

    // Holds the slowest read rate of all files, so one slow file cannot hide behind a fast one.
    double minRead = 1e12;
    TFigures small, large;
    if (argc >= 2) {
        for (int i = 1; i < argc; ++i) {
            QByteArray bytes;
            if (!readFile(argv[i], bytes)) {
                std::fprintf(stderr, "ERROR %s:0:0: the file cannot be read\n", argv[i]);
                return 2;
            }
            const TFigures f = measure(bytes, true, 5);
            std::printf("BENCH dbc.read_mb_per_s.%d %.1f MB/s\n", i, f.readMBps);
            minRead = std::min(minRead, f.readMBps);
            // The first file stands for small and the last for large; with a single file both are
            // the same figures.
            if (i == 1)
                small = f;
            large = f;
        }
    } else {
        const QByteArray a = dbcbench::GenerateDbc(1000);
        const QByteArray b = dbcbench::GenerateDbc(20000);
        // The small file runs without conversion, so the conversion times and the signal count
        // printed below come from the large one, whose 4 rounds give 2 conversion rounds.
        small = measure(a, false, 10);
        large = measure(b, true, 4);
        std::printf("BENCH dbc.file_mb %.1f MB\n", double(a.size()) / 1e6);
        std::printf("BENCH dbc.file_mb %.1f MB\n", double(b.size()) / 1e6);
        std::printf("BENCH dbc.read_mb_per_s.small %.1f MB/s\n", small.readMBps);
        std::printf("BENCH dbc.read_mb_per_s.large %.1f MB/s\n", large.readMBps);
        minRead = std::min(small.readMBps, large.readMBps);
        // Scales the time to one megabyte: 12 ms for a 1.2 MB file are printed as 10 ms.
        std::printf("BENCH dbc.read_ms_1mb %.2f ms\n", small.readMs / (double(a.size()) / 1e6));
    }
    std::printf("BENCH dbc.read_mb_per_s %.1f MB/s\n", minRead);
    std::printf("BENCH dbc.write_mb_per_s %.1f MB/s\n", std::min(small.writeMBps, large.writeMBps));
    std::printf("BENCH dbc.signals %d count\n", large.signalCount);
    std::printf("BENCH dbc.to_symbols_ms %.1f ms\n", large.toMs);
    std::printf("BENCH dbc.from_symbols_ms %.1f ms\n", large.fromMs);
    std::printf("BENCH dbc.peak_rss_mb %.1f MB\n", peakRssMb());
    return 0;
}
