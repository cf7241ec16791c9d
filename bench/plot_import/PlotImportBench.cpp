// Importing a recorded trace into a plotter window the way the import
// command does: the program with a connection whose symbol file decodes one
// message into 8 signals, a trace document of 1,000,000 entries of it (fewer
// with --entries N), and the plotter's import reading the trace through the
// host's tracer, message, multiplexer and variable interfaces.
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/PlotterImport.h"
#include "bench/support/ThreadSeconds.h"
#include "common/AfxMessageBox.h"
#include "common/WindowKindIds.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/app/TraceManagerRegistration.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// The symbol file must yield exactly this many signals, and the final check expects this many
// points per entry: 1,000,000 entries must give 8,000,000 points.
constexpr int kSignals = 8;

// Each signal takes one whole byte: S1 starts at bit 0, S2 at bit 8 and S8 at bit 56, so eight of
// them fill the 64 bits of Len=8. A ninth would not fit. ID=100h has to stay equal to the
// identifier main logs.
QByteArray symbols()
{
    QByteArray text = "FormatVersion=6.0\n{RECEIVE}\n[Motor]\nID=100h\nLen=8\n";
    for (int i = 0; i < kSignals; ++i)
        text += "Var=S" + QByteArray::number(i + 1) + " unsigned " + QByteArray::number(i * 8) + ",8\n";
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    int entries = 1000000;
    // Text that is no number gives 0 from atoi, which the lower bound turns into 1 entry.
    if (argc == 3 && std::strcmp(argv[1], "--entries") == 0)
        entries = std::max(1, std::atoi(argv[2]));
    QTemporaryDir dir;
    // Boxes are printed and answered with OK, so an unattended run does not wait for a click.
    SetMessageBoxPresenter([](const TMessageBoxRequest &r) {
        std::fprintf(stderr, "%s\n", qPrintable(r.Content));
        return int(mrOk);
    });
    TApplication::SetShowMessage(
        [](TMsgKind, const QString &, const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    RegisterConnectionsManager();
    RegisterSymbolsManager();
    RegisterTraceManager();
    TDocuments::Install();
    WindowSubsystem::Install();
    TApplication::SetMainWindowFactory({});
    TApplication app(TStartMode::Standalone);
    if (!app.Initialize())
        return 1;
    app.Loaded(true);
    app.NewProject(QStringLiteral("Bench"), dir.path());
    TConnection *bus = TConnections::Instance()->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("CAN"));
    const QString symbolFile = dir.filePath(QStringLiteral("Engine.sym"));
    {
        // The block closes the file, and so flushes it, before the connection is given its name. A
        // missing connection also ends the run here, ahead of its first use.
        QFile f(symbolFile);
        if (!bus || !f.open(QIODevice::WriteOnly) || f.write(symbols()) <= 0)
            return 1;
    }
    bus->SetSymbolsFileName(symbolFile);
    QList<TPlotImportSignal> chosen;
    QStringList names;
    for (const auto &s : *TSignals::Instance()) {
        chosen.append({s->Name(), s->ShortName()});
        names.append(s->Name());
    }
    if (chosen.size() != kSignals) {
        std::fprintf(stderr, "the symbol file gave %d signals\n", int(chosen.size()));
        return 1;
    }

    auto *doc = dynamic_cast<TTraceDocument *>(TDocuments::Instance()->Add(WindowKind::TraceWindow, QString()));
    if (!doc)
        return 1;
    TTracer &tracer = *doc->Tracer();
    tracer.SetBufferType(TCANLogBuffer::btDynamic);
    TMsgBuff m;
    m.SetID(0x100);
    m.SetDLC(8);
    // Byte b of entry i holds (i + b) modulo 256: in entry 255, S1 is 255 and S2 is 0. Each entry
    // is stamped 100 units after the one before, so entry 3 lies 1300 after the start time and the
    // times rise strictly.
    for (int i = 0; i < entries; ++i) {
        for (int b = 0; b < 8; ++b)
            m.SetData8(b, uint8_t(i + b));
        tracer.LogMsg(uint8_t(bus->Bus()), m, true, tracer.StartTime() + 1000 + uint64_t(i) * 100);
    }
    auto *face = new TAutoTracer(&tracer);
    ComPtr<IVTTracer> host(face);
    auto *signalsFace = new TAutoSignals(TSignals::Instance());
    ComPtr<IVTSignals> hostSignals(signalsFace);

    TPlotter plotter;
    // The plotter lives on the stack, so a reference count must not delete it.
    plotter.setCountedObject(false);
    plotter.BindHost(nullptr, hostSignals.get(), nullptr);
    // Only making the reader and the import itself lie between the two clock readings; filling the
    // trace is left out.
    const double c0 = bench::threadSeconds();
    const bool done = PlotterImport::ImportSignals(plotter, doc->Name(), chosen, PlotterImport::TracerReader(host.get(), names),
                                                   false, true, true);
    const double seconds = bench::threadSeconds() - c0;
    uint64_t points = 0;
    for (int i = 0; i < plotter.Chart().ChannelCount(); ++i)
        points += plotter.Chart().Channel(i)->Points().Count();
    // A partial import would show a flattering rate, so it fails here before a figure is printed.
    if (!done || points != uint64_t(entries) * kSignals) {
        std::fprintf(stderr, "imported %llu points of %llu\n", static_cast<unsigned long long>(points),
                     static_cast<unsigned long long>(uint64_t(entries) * kSignals));
        return 1;
    }
    std::printf("BENCH plot_import.entries_per_s %.0f entries/s\n", entries / seconds);
    std::printf("BENCH plot_import.points_per_s %.0f points/s\n", double(points) / seconds);
    // The interfaces are let go while the document and its tracer still exist; closing the
    // documents comes after.
    host = {};
    hostSignals = {};
    TDocuments::Instance()->CloseAll(2);
    app.CloseProject(2);
    app.CleanUp();
    return 0;
}
