// A plot written by the plotter add-in's own window (its document text under
// the host's header line) opens in the browser with the same plot, and the
// browser's CSV equals the add-in's own export in the individual form.
#include "BrowserFixture.h"

#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/PlotterCommands.h"
#include "addins/plot/model/PlotDump.h"
#include "platform/com/ComObject.h"
#include "typelibs/Plot6.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include <cstring>

namespace {

// The document stream the host hands the window: bytes in memory.
class TByteStream final : public ComObject<IVTStream>
{
public:
    QByteArray bytes;
    ComPtr<IUnknown> Stream() override { return {}; }
    ComPtr<IVTStream> Clone() override { return {}; }
    void Commit(int32_t) override {}
    int32_t CopyTo(IVTStream *, int32_t, int32_t &read) override { return read = 0; }
    void LockRegion(int32_t, int32_t, int32_t) override {}
    int32_t Read(uint8_t *, int32_t) override { return 0; }
    void Revert() override {}
    int32_t Seek(int32_t to, int32_t) override { return to; }
    int32_t Size() override { return int32_t(bytes.size()); }
    void setSize(int32_t v) override { bytes.resize(v); }
    void UnlockRegion(int32_t, int32_t, int32_t) override {}
    int32_t Write(const uint8_t *p, int32_t cb) override
    {
        bytes.append(reinterpret_cast<const char *>(p), cb);
        return cb;
    }
};

} // namespace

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
        TByteStream saved;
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
