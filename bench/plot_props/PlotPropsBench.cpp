// The properties dialog on a large chart (50 channels, 20 Y axes): opening
// to the first page, one change with its reload of all ten pages; and the
// import dialog over a library folder of 10,000 trace files (4 KB headers).
// Targets: open <= 100 ms, apply <= 20 ms, listing <= 1 s.
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/DlgImport.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsFrame.h"
#include "addins/plot/props/PropsHost.h"
#include "common/controls/ZentListView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

// Answers the dialog from a chart of its own. Signal lookups find nothing and the change
// notifications do nothing, so the timings hold the dialog's work and not a host's.
class TBenchHost final : public IPropsHost
{
public:
    TPlotChart chart;
    TPlotChart &Chart() override { return chart; }
    int Language() const override { return 9; }
    QRect MainWindowRect() const override { return {0, 0, 1200, 900}; }
    QString FactoryDefaultsFile() const override { return {}; }
    QString UserDefaultsFolder() const override { return {}; }
    QString HostName() const override { return QStringLiteral("Veltrix"); }
    void ChartReset() override {}
    bool FindSignal(const QString &, TPropsSignal &) const override { return false; }
    bool SelectSignal(const QString &, TPropsSignal &) override { return false; }
    QString ChannelSignal(TPlotChannel *c, bool *available) const override
    {
        *available = false;
        return c->SignalName;
    }
    void AssignSignal(TPlotChannel *c, const QString &name) override { c->SignalName = name; }
    void Changed() override {}
    void StoreResumeValues() override {}
};

// Offers the library folder as the only source, with no open tracers or project files, so the
// listing time belongs to that folder.
class TBenchImportHost final : public IImportHost
{
public:
    QString library;
    QList<TImportTracerRow> OpenTracers() override { return {}; }
    QList<TImportProjectFile> ProjectTraceFiles() override { return {}; }
    QString LibraryFolder() override { return library; }
    bool German() override { return false; }
};

// Takes the smallest result, since other load on the machine can only lengthen a run. With no runs
// it returns the starting 1e9.
double best(int runs, const std::function<double()> &run)
{
    double b = 1e9;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, run());
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TBenchHost host;
    for (int i = 0; i < 50; ++i)
        host.chart.AddChannel();
    // Adds 19 axes, which make 20 together with the one the chart already has.
    for (int i = 1; i < 20; ++i)
        host.chart.YAxis(host.chart.AddYAxis())->Name = QStringLiteral("Axis %1").arg(i);

    // Every run builds a fresh dialog. Handling the pending events counts towards the time, while
    // accepting and destroying the dialog does not.
    const double open = best(5, [&] {
        QElapsedTimer t;
        t.start();
        TPropertiesDialog dialog(host);
        dialog.show();
        QApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        dialog.accept();
        return ms;
    });

    TPropertiesDialog dialog(host);
    dialog.show();
    // Each page is shown once beforehand, so its first showing does not fall into the apply times.
    for (int p = 0; p < TPropertiesDialog::PageCount; ++p)
        dialog.ShowFrame(p);
    TPropsFrame *channels = dialog.ShowFrame(TPropertiesDialog::pgChannels);
    auto *title = channels->findChild<QLineEdit *>(QStringLiteral("ChannelTitleText"));
    int n = 0;
    // The counter gives a new title each round, "Title 1" to "Title 20", so each apply has a real
    // change to carry out. Setting the text is not timed.
    const double apply = best(20, [&] {
        title->setText(QStringLiteral("Title %1").arg(++n));
        QElapsedTimer t;
        t.start();
        channels->ApplyPage();  // with the reload of every page
        QApplication::processEvents();
        return t.nsecsElapsed() / 1e6;
    });
    dialog.accept();

    QTemporaryDir dir;
    // A filler line is 4 + 70 + 2 = 76 bytes. With 49 of them and the 28 bytes of the description
    // line, the header comes to 3,752 bytes, below the cap of 4,096. The description starts at
    // byte 3,648, so a reader must go through nearly the whole header to find it.
    const QByteArray filler = ";   " + QByteArray(70, 'x') + "\r\n";
    QByteArray header;
    for (int line = 0; line < 50; ++line)
        header += line == 48 ? QByteArray(";   $DESCRIPTION=bench run\r\n") : filler;
    header = header.left(4096);
    for (int i = 0; i < 10000; ++i) {
        QFile f(dir.filePath(QStringLiteral("trace%1.trc").arg(i, 5, 10, QLatin1Char('0'))));
        if (f.open(QIODevice::WriteOnly))
            f.write(header);
    }
    TBenchImportHost importHost;
    importHost.library = dir.path();
    // The dialog is new in each run, so no rows are carried over from the last one.
    const double list = best(3, [&] {
        QElapsedTimer t;
        t.start();
        TImportDialog import;
        import.Initialize(importHost, QString());
        const double ms = t.nsecsElapsed() / 1e6;
        // Counted after the time is taken. A wrong count, such as after a file that could not be
        // created, is reported but does not stop the run.
        if (import.LibraryList()->topLevelItemCount() != 10000)
            std::fprintf(stderr, "listed %d files\n", import.LibraryList()->topLevelItemCount());
        return ms;
    });

    // The figures are only printed: the exit code is 0 whether or not they meet the targets.
    std::printf("BENCH plot_props.open_ms %.1f ms\n", open);
    std::printf("BENCH plot_props.apply_ms %.2f ms\n", apply);
    std::printf("BENCH plot_props.import_list_ms %.0f ms\n", list);
    return 0;
}
