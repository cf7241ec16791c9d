// Opening a large plot document the way the program does: the host takes a
// UTF-8 file's bytes after its header line (AddInDocFormat::TakeUtf8Content,
// the document's byte road) into the stream it hands the plotter window, and
// the window reads the plot text; against the plain reader on the file's
// bytes, and the former road through text lines for comparison. 10 channels
// of 1,000,000 points (fewer with --points N).
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/model/PlotComp.h"
#include "bench/support/ThreadSeconds.h"
#include "veltrix/app/AddInDocFormat.h"
#include "veltrix/app/TextFile.h"
#include "veltrix/app/VTStream.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int points = 1000000;
    if (argc == 3 && std::strcmp(argv[1], "--points") == 0)
        points = std::max(1, std::atoi(argv[2]));
    constexpr int kChannels = 10;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.plt"));
    {
        TPlotChart chart;
        for (int c = 0; c < kChannels; ++c) {
            TPlotChannel *ch = chart.Channel(chart.AddChannel());
            ch->Name = QStringLiteral("Channel %1").arg(c + 1);
            for (int i = 0; i < points; ++i)
                ch->AddXY(46000.0 + i * 1e-8, std::sin(i * 0.001 + c) * 100.0);
        }
        QByteArray text;
        PlotComp::SavePlotToStream(chart, text);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    // The plain reader on the file's bytes.
    double c0 = bench::threadSeconds();
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return 1;
        TPlotChart chart;
        PlotComp::LoadPlotFromStream(chart, in.readAll());
    }
    const double plain = bench::threadSeconds() - c0;

    auto loadInto = [&](ComPtr<IVTStream> stream) {
        TPlotter plotter;
        plotter.setCountedObject(false);
        return plotter.OnLoad(stream.get()) && plotter.Chart().ChannelCount() == kChannels
               && plotter.Chart().Channel(kChannels - 1)->Points().Count() == uint64_t(points);
    };
    // The host's road: the file's bytes, its header line taken off.
    c0 = bench::threadSeconds();
    bool ok = false;
    {
        QFile in(file);
        QByteArray content;
        ok = in.open(QIODevice::ReadOnly) && AddInDocFormat::TakeUtf8Content(in.readAll(), &content)
             && loadInto(TVTStream::createInMemory(content));
    }
    const double road = bench::threadSeconds() - c0;

    // The road through text lines, joined with CR LF into the stream.
    c0 = bench::threadSeconds();
    {
        TTextFileContent content;
        QString error;
        if (!TextFile::Read(file, true, &content, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        ok = loadInto(TVTStream::createInMemory(content.lines.join(QStringLiteral("\r\n")).toUtf8())) && ok;
    }
    const double lines = bench::threadSeconds() - c0;
    if (!ok) {
        std::fprintf(stderr, "the document did not load whole\n");
        return 1;
    }
    std::printf("BENCH plot_document.open_s %.3f s\n", road);
    std::printf("BENCH plot_document.reader_s %.3f s\n", plain);
    std::printf("BENCH plot_document.ratio %.2f x\n", road / plain);
    std::printf("BENCH plot_document.lines_open_s %.3f s\n", lines);
    return 0;
}
