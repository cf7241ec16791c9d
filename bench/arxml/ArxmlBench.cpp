// The AUTOSAR reader's speed and memory on generated version 4 files (or the
// files given), the conversion into symbols objects, and the reader's dump
// of a file for comparisons with other readers:
//   bench_arxml [FILE...]
//   bench_arxml --dump FILE [--clusters]
//   bench_arxml --generate FILE [FRAMES]   (the generated file, 8 signals per frame)
#include "ArxmlGenerator.h"

#include "arxmlimport/ArxmlDump.h"
#include "arxmlimport/SymbolConversion.h"
#include "arxmlimport/XmlTree.h"
#include "arxmlimport/arxml_impl.h"
#include "mivosym/automation/SymbolsAutomation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

using namespace arxml;

// Gives the number behind a field of the process status, in kB. The field is passed with its
// colon: a line "VmRSS:   1234 kB" is cut after the colon, trimmed to "1234 kB" and split at the
// space, giving 1234. The result is -1 if the file cannot be opened or has no such field.
long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').front().toLong();
    return -1;
}

// On Linux, writing 5 here sets the peak VmHWM back to the present resident size. Without it the
// second file's figure would include the peak of the first. If the file cannot be opened, the old
// peak stays.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void bench(const char *name, double value, const char *unit) { std::printf("BENCH %s %.6g %s\n", name, value, unit); }

// The dump goes to stdout and messages go to stderr, so the dump can be redirected and compared by
// itself. Returns 2 if the path is no file, 1 if the read failed or found no cluster, and 0
// otherwise.
int dump(const QString &file, bool clusters)
{
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "ERROR %s: no such file\n", qPrintable(file));
        return 2;
    }
    canmatrix::TcanClusters result;
    canmatrix::TcanLogger log;
    log.SetKeepDebug(false);
    TReadOptions options;
    // The option is the reverse of the switch: --clusters turns the ignoring off.
    options.insert(QStringLiteral("arxmlIgnoreClusterInfo"), !clusters);
    bool ok = false;
    try {
        ok = ReadArxmlFile(file, options, result, {&log, nullptr, nullptr});
    } catch (const EArxmlError &e) {
        // Without a positive line number the error has no place in the file, so the position is
        // left out.
        if (e.Line() > 0)
            std::fprintf(stderr, "ERROR %s:%d:%d: %s\n", qPrintable(file), e.Line(), e.Column(), e.Message().toUtf8().constData());
        else
            std::fprintf(stderr, "ERROR %s: %s\n", qPrintable(file), e.Message().toUtf8().constData());
    }
    // Runs after an exception too, so messages logged before the failure still appear. Hints are
    // printed as WARNING, and other entry types are skipped.
    for (const auto &e : log.Entries())
        if (e.type == canmatrix::cltError || e.type == canmatrix::cltWaring || e.type == canmatrix::cltHint)
            std::fprintf(stderr, "%s %s: %s\n", e.type == canmatrix::cltError ? "ERROR" : "WARNING", qPrintable(file),
                         e.text.toUtf8().constData());
    // Written even when the read failed, with whatever the result holds by then; the exit code
    // tells the difference.
    const QByteArray text = DumpClusters(result, clusters);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return ok && result.Count() > 0 ? 0 : 1;
}

// Wall time, file size in units of 1,000,000 bytes, and CPU time of one read.
struct TFigures
{
    double seconds = 0, mb = 0, cpuSeconds = 0;
};

// Counts the calling thread alone; work done on another thread would not show here.
double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// One read of a file into matrices (clusters ignored, as the symbol editor reads).
TFigures readOnce(const QString &file, canmatrix::TcanClusters &out)
{
    canmatrix::TcanLogger log;
    log.SetKeepDebug(false);
    TReadOptions options;
    options.insert(QStringLiteral("arxmlIgnoreClusterInfo"), true);
    QElapsedTimer t;
    t.start();
    const double cpu = threadCpuSeconds();
    ReadArxmlFile(file, options, out, {&log, nullptr, nullptr});
    // Braced initializers are evaluated from left to right, so the wall time is taken before the
    // file size is looked up.
    return {t.nsecsElapsed() / 1e9, QFileInfo(file).size() / 1e6, threadCpuSeconds() - cpu};
}

int run(QStringList files)
{
    // Must outlive the whole run: the generated files are removed with it, and the first one is
    // read again at the end.
    QTemporaryDir dir;
    if (files.isEmpty()) {
        struct Gen { const char *name; int frames; };
        for (const Gen &g : {Gen{"ar4-14mb.arxml", 1000}, Gen{"ar4-42mb.arxml", 3000}}) {
            const QString path = dir.filePath(QLatin1String(g.name));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(arxmlbench::GenerateAr4(g.frames, 8)) < 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            files << path;
        }
    }
    std::vector<double> bestSeconds;
    for (int i = 0; i < files.size(); ++i) {
        const QString &file = files[i];
        const QString suffix = i == 0 ? QString() : QStringLiteral(".%1").arg(i + 1);
        std::printf("# %s: %.1f MB\n", qPrintable(QFileInfo(file).fileName()), QFileInfo(file).size() / 1e6);
        // The order matters: reset the peak, note the resident size, read once, then take the
        // peak. The difference is what the read added. The warm reads come later and cannot raise
        // this figure.
        resetPeak();
        const long baseKb = statusKb("VmRSS:");
        TFigures cold;
        {
            canmatrix::TcanClusters clusters;
            cold = readOnce(file, clusters);
        }
        const long peakKb = statusKb("VmHWM:");
        // Larger than any real time, so the first measured read replaces it.
        double warm = 1e30;
        for (int r = 0; r < 2; ++r) {
            canmatrix::TcanClusters clusters;
            warm = std::min(warm, readOnce(file, clusters).seconds);
        }
        // the best of the three reads: a shared machine makes single reads noisy
        bestSeconds.push_back(std::min(cold.seconds, warm));
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        const QByteArray data = f.readAll();
        double parse = 1e30;
        for (int r = 0; r < 2; ++r) {
            // Times the XML tree alone, on data already in memory. Comparing it with the read
            // figure shows how much time goes into building the matrices.
            TXmlTree tree;
            QElapsedTimer t;
            t.start();
            tree.Parse(data, nullptr, {"L"});
            parse = std::min(parse, t.nsecsElapsed() / 1e9);
        }
        bench(qPrintable("arxml.read_mb_per_s" + suffix), cold.mb / cold.seconds, "MB/s");
        bench(qPrintable("arxml.read_mb_per_s_warm" + suffix), cold.mb / warm, "MB/s");
        // on a shared machine the thread's own CPU time tells the one-core speed better
        bench(qPrintable("arxml.read_mb_per_cpu_s" + suffix), cold.mb / cold.cpuSeconds, "MB/s");
        bench(qPrintable("arxml.parse_mb_per_s" + suffix), cold.mb / parse, "MB/s");
        bench(qPrintable("arxml.peak_rss_mb" + suffix), (peakKb - baseKb) / 1024.0, "MB");
        bench(qPrintable("arxml.peak_rss_per_file_mb" + suffix), (peakKb - baseKb) / 1024.0 / cold.mb, "ratio");
    }
    // For the generated files, with 1000 and 3000 frames, a reader whose time grows linearly gives
    // a ratio near 3; a clearly higher value points to a step that grows faster than the file.
    if (bestSeconds.size() >= 2)
        bench("arxml.read_time_ratio_2_to_1", bestSeconds[1] / bestSeconds[0], "ratio");

    canmatrix::TcanClusters clusters;
    // The matrices read above went out of scope with their loops, so the first file is read once
    // more, outside the figures.
    readOnce(files.front(), clusters);
    if (clusters.Count() == 1)
        for (int version : {0x500, 0x600}) {
            // A new object per version, created before the clock starts, keeps one conversion's
            // symbols out of the next.
            ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
            QElapsedTimer t;
            t.start();
            ConvertMatrixToSymbols(clusters.Matrix(0), version, sym.get(), nullptr, nullptr);
            bench(version == 0x500 ? "arxml.convert_ms.0x500" : "arxml.convert_ms.0x600", t.nsecsElapsed() / 1e6, "ms");
        }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.front() == QLatin1String("--dump")) {
        // Removing the switch first lets it stand before or after the file name; what remains is
        // --dump and then the file.
        const bool clusters = args.removeAll(QStringLiteral("--clusters")) > 0;
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: bench_arxml --dump FILE [--clusters]\n");
            return 2;
        }
        return dump(args[1], clusters);
    }
    if (!args.isEmpty() && args.front() == QLatin1String("--generate")) {
        QFile f(args.value(1));
        // The count is checked first, so without a file name no open is attempted. A frame count
        // that is not a number becomes 0 through toInt.
        if (args.size() < 2 || !f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "usage: bench_arxml --generate FILE [FRAMES]\n");
            return 2;
        }
        return f.write(arxmlbench::GenerateAr4(args.value(2, QStringLiteral("1000")).toInt(), 8)) > 0 ? 0 : 1;
    }
    try {
        return run(args);
    } catch (const EArxmlError &e) {
        // A file that cannot be opened or read: said, not a crash.
        std::fprintf(stderr, "ERROR %s\n", e.Message().toUtf8().constData());
        return 2;
    }
}
