// A plot written by the plotter add-in's own window (its document text under
// the host's header line) opens in the browser with the same plot, and the
// browser's CSV equals the add-in's own export in the individual form.
#include "BrowserFixture.h"

#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/PlotterCommands.h"
#include "tests/support/MemoryStream.h"
#include "addins/plot/model/PlotDump.h"
#include "typelibs/Plot6.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

TEST_F(BrowserFixture, APlotOfThePlotterWindowOpensAsItWasAndExportsTheSameCsv)
{
    TSignals::Initialize();
    auto *signalsAuto = new TAutoSignals(TSignals::Instance());
    {
        TPlotter plotter;
        plotter.setCountedObject(false);
        plotter.BindHost(nullptr, signalsAuto, nullptr);
        TChannels &channels = plotter.ChannelList();
        channels.At(0)->setTitle(QStringLiteral("Oil \u00B0C"));
        channels.At(0)->AddData(45000.25, 80.5);
        plotter.Chart().Channel(0)->AddNull(45000.5);
        channels.At(0)->AddData(45000.75, -1e-7);
        channels.AddChannel(QStringLiteral("Speed"))->AddData(45000.25, 1234.5);
        plotter.CloseZOrderGaps();
        TMemoryStream saved;
        saved.AddRef();
        plotter.OnSave(&saved);
        // The host's header: a byte-order mark for UTF-8 text beyond ASCII, and its CLSID line.
        const QByteArray file = "\xEF\xBB\xBF" + QByteArray("CLSID = ") + Plot6::vtDocumentKindPlotter + "\r\n" + saved.bytes;
        const QString path = Write("plotter.plt", file);

        // The add-in's export with the separators the browser is set to.
        plotter.Chart().CsvOptions = TPlotCsvOptions{1, 1, 0, false};
        const QString addinCsv = dir.filePath("addin.csv");
        ASSERT_EQ(plotter.Commands().WriteExport(addinCsv), QString());

        PlotBrowser::TMainForm &f = Make();
        f.OpenPlotFile(path);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        QByteArray reopened;
        PlotComp::SavePlotToStream(f.Chart(), reopened);
        const QByteArray dump = PlotDump::DumpPlotFile(saved.bytes, TPlotProfile::Browser);
        EXPECT_TRUE(dump.contains("Speed") && dump.contains("1234.5")) << dump.toStdString();
        EXPECT_EQ(PlotDump::DumpPlotFile(reopened, TPlotProfile::Browser).toStdString(), dump.toStdString());
        EXPECT_EQ(f.Chart().Channel(0)->TitleText, QStringLiteral("Oil \u00B0C"));

        f.DecimalSeparatorPoint->trigger();
        f.ColumnSeparatorComma->trigger();
        const QString browserCsv = dir.filePath("browser.csv");
        f.ExportCSVTo(browserCsv);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        const QByteArray csv = Read(browserCsv);
        EXPECT_TRUE(csv.contains("Null")) << csv.toStdString();
        EXPECT_EQ(csv.toStdString(), Read(addinCsv).toStdString());
        form.reset();
    }
    delete signalsAuto;
    TSignals::Cleanup();
}

