// A trace of frames of a real symbol file, exported as signal values: the
// signals export dialog scans the tracer through the symbols, the checked
// signals become the export's multiplexers, the tracer's signal export writes
// them, and the next export starts with the same signals checked. Statistics
// from the same tracer decode the same entries.
#include "veltrix/symbols/app/SignalsTraceExport.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/tests/ManagerFixture.h"
#include "veltrix/symbols/ui/SignalsExportDialog.h"
#include "veltrix/symbols/ui/SignalsExportTexts.h"

#include "veltrix/trace/ExportSettings.h"
#include "veltrix/trace/TraceDataExport.h"
#include "veltrix/trace/app/TraceAppHosts.h"
#include "veltrix/trace/app/TraceSymbolsInstall.h"
#include "veltrix/trace/TracerAuto.h"
#include "veltrix/trace/TracerExport.h"
#include "veltrix/trace/tests/TraceTestSupport.h"

#include "tests/support/WaitFor.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// The document a trace belongs to, where the last choice is kept.
class TTraceDocumentFake final : public QObject, public ITraceDocument
{
public:
    bool IsSaved() const override { return true; }
    void SetModified() override {}
    QString FullName() const override { return {}; }
    QString DisplayName() const override { return {}; }
    bool SaveAs(const QString &, QString &) override { return false; }
    bool CreateBackup(QString &) override { return true; }
};

class SignalsTraceExportTest : public testfiles::ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        SignalsExportTexts::ApplyLanguage(9);
        TSignals::Initialize();
        SignalsTraceExport::Install();
        TConnection *c = add("A");
        c->SetSymbolsFileName(engine);
        ASSERT_EQ(manager->Count(), 1);
        bus = c->Bus();
        ReceiveSeams().busSymbols = [this](int b) -> IConnectionSymbols * { return manager->BusSymbols(b); };
        manager->UpdateBusSymbols();
        ASSERT_TRUE(manager->BusSymbols(bus));

        tracer.SetClock(FixedClock());
        tracer.ClearBuffer();
        tracer.SetDocument(&document);
        // Motor three times (Rpm 100, 200, 300 at 0.25 rpm; Temp 10-40, 20-40, 0-40),
        // the doors, a frame nothing decodes, the lights.
        const uint8_t temps[] = {10, 20, 0};
        for (int i = 0; i < 3; ++i)
            log(i * 10, Frame(0x100, {uint8_t((i + 1) * 400 & 0xFF), uint8_t((i + 1) * 400 >> 8), temps[i], 0, 0, 0, 0, 0}));
        log(40, Frame(0x200, {1, 1, 0, 0, 0, 0, 0, 0}));
        log(50, Frame(0x050, {1}));
        log(60, Frame(0x200, {2, 8, 0, 0, 0, 0, 0, 0}));
    }
    void TearDown() override
    {
        SignalsTraceExport::SetDialog({});
        SignalsTraceExport::Uninstall();
        ReceiveSeams().busSymbols = nullptr;
        ManagerFixture::TearDown();
        TSignals::Cleanup();
    }
    void log(int ms, const TMsgBuff &m) { tracer.LogMsg(uint8_t(bus), m, true, kStart + uint64_t(ms) * 1000); }

    int bus = 0;
    TTraceDocumentFake document;
    TTracer tracer;
};

QStringList names(const TSignalsExportDialog &dialog)
{
    QStringList out;
    for (const TSignalExportRow &r : dialog.Model()->Rows())
        out << r.fullName + "=" + r.value;
    return out;
}

} // namespace

TEST_F(SignalsTraceExportTest, TheChosenSignalsOfTheTraceAreExportedAndOfferedAgain)
{
    QStringList listed, preselected;
    SignalsTraceExport::SetDialog([&](ISignalsExportSource &source, const QStringList &pre,
                                      std::vector<TSignalExportRow> *chosen) {
        preselected = pre;
        TSignalsExportDialog dialog(source, pre);
        dialog.ScanAll();
        listed = names(dialog);
        for (const char *wanted : {"Rpm", "Level"}) {
            dialog.SearchEdit()->setText(QString::fromLatin1(wanted));
            dialog.SelectAllButton()->click();
        }
        dialog.SearchEdit()->clear();
        *chosen = dialog.Chosen();
        return true;
    });
    std::shared_ptr<TExportMuxDataList> muxes = SignalsTraceExport::ChooseSignals(tracer);
    // Each multiplexer once, in the order it first occurs, with the texts of that entry.
    EXPECT_TRUE(listed.contains("Engine.Motor.Rpm=100.0")) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains("Engine.Motor.Temp=-30")) << listed.join(", ").toStdString();
    EXPECT_LT(listed.indexOf("Engine.Motor.Rpm=100.0"), listed.indexOf("Engine.Body.Doors.Speed=0"));
    EXPECT_TRUE(listed.contains("Engine.Body.Lights.Level=4.0")) << listed.join(", ").toStdString();
    EXPECT_EQ(listed.filter("Engine.Motor.Rpm").size(), 1);
    EXPECT_TRUE(preselected.isEmpty());
    ASSERT_TRUE(muxes);
    ASSERT_EQ(muxes->size(), 2u);
    EXPECT_EQ((*muxes)[0]->SignalData()[0]->Signal().unit, "rpm");

    // The tracer's signal export writes one line per occurrence of each.
    QTemporaryDir out;
    TTraceExportSettings settings;
    settings.SetExportMode(emSignalsCSV);
    settings.SetTimeColumn(tcCommon);
    settings.SetColumnHeadings(true);
    settings.SetDecimalSeparator(dsPoint);
    settings.SetColumnSeparator(csSemicolon);
    settings.SetTimeFormat(etfRelativeMilliseconds);
    TTracerExportRequest request;
    request.settings = &settings;
    request.fileName = out.filePath("signals.csv");
    request.muxes = muxes;
    bool done = false;
    TTraceExportResult result;
    request.done = [&](const TTraceExportResult &r) {
        result = r;
        done = true;
    };
    ASSERT_TRUE(StartTracerExport(tracer, std::move(request)));
    ASSERT_TRUE(TestWait::until([&] { return done; }));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    const QStringList lines = QString::fromUtf8(ReadFile(out.filePath("signals.csv"))).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines[0].contains("Rpm [rpm]")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("Level")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(";100.0")) << lines[1].toStdString();
    EXPECT_TRUE(lines[3].endsWith(";300.0")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].endsWith(";;4.0")) << lines[4].toStdString();

    // The next export starts with the same two checked; cancel exports nothing.
    SignalsTraceExport::SetDialog([&](ISignalsExportSource &, const QStringList &pre, std::vector<TSignalExportRow> *) {
        preselected = pre;
        return false;
    });
    EXPECT_FALSE(SignalsTraceExport::ChooseSignals(tracer));
    EXPECT_EQ(preselected, (QStringList{"Engine.Motor.Rpm", "Engine.Body.Lights.Level"}));
}

// The same choice as a list of signals: the chosen ones in the dialog's
// order, remembered for the next time; cancel gives none.
TEST_F(SignalsTraceExportTest, TheChoiceAsAListOfSignals)
{
    QStringList preselected;
    SignalsTraceExport::SetDialog([&](ISignalsExportSource &source, const QStringList &pre,
                                      std::vector<TSignalExportRow> *chosen) {
        preselected = pre;
        TSignalsExportDialog dialog(source, pre);
        dialog.ScanAll();
        for (const char *wanted : {"Rpm", "Level"}) {
            dialog.SearchEdit()->setText(QString::fromLatin1(wanted));
            dialog.SelectAllButton()->click();
        }
        dialog.SearchEdit()->clear();
        *chosen = dialog.Chosen();
        return true;
    });
    const std::optional<std::vector<TSignal *>> chosen = SignalsTraceExport::ChooseSignalList(tracer);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(chosen->size(), 2u);
    ASSERT_TRUE((*chosen)[0] && (*chosen)[1]);
    EXPECT_EQ((*chosen)[0]->Name(), QStringLiteral("Engine.Body.Lights.Level"));
    EXPECT_EQ((*chosen)[1]->Name(), QStringLiteral("Engine.Motor.Rpm"));

    SignalsTraceExport::SetDialog([&](ISignalsExportSource &, const QStringList &pre, std::vector<TSignalExportRow> *) {
        preselected = pre;
        return false;
    });
    EXPECT_FALSE(SignalsTraceExport::ChooseSignalList(tracer));
    EXPECT_EQ(preselected, (QStringList{"Engine.Body.Lights.Level", "Engine.Motor.Rpm"}));
}

// The message exports over the program's symbols, byte for byte: each CSV row's Variables
// hold that row's values only, and the text export keeps the Symbol and Rx/Tx columns apart.
TEST_F(SignalsTraceExportTest, MessageExportsWriteEachRowsOwnSymbolAndVariables)
{
    TraceSymbolsInstall::Install();
    const TTraceExportHost host = TraceAppHosts::ExportHost();
    QTemporaryDir out;
    TTraceExportSettings s;
    s.SetHeader(false);
    s.SetOutputVariables(true);
    s.SetColumnSeparator(csComma);
    s.SetDecimalSeparator(dsPoint);
    const QString columns = QString(ColumnTypeLetter(ctIndex)) + ColumnTypeLetter(ctSymbol) + ColumnTypeLetter(ctDirection) +
                            ColumnTypeLetter(ctVariables);
    s.Columns(emMessagesCSV)->SetVisibleColumns(columns);
    s.Columns(emMessagesCSV)->SetOrder(columns);
    const QString csv = out.filePath("m.csv");
    const TTraceExportResult r = ExportDataMessagesCSV({&tracer, &s, &host, csv});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(ReadFile(csv).toStdString(),
              "No.,Symbol,Dir.,Variables\r\n"
              "1,Motor,Rx,Rpm=100.0 rpm Temp=-30 C Pressure=0.0 Gear=Neutral\r\n"
              "2,Motor,Rx,Rpm=200.0 rpm Temp=-20 C Pressure=0.0 Gear=Neutral\r\n"
              "3,Motor,Rx,Rpm=300.0 rpm Temp=-40 C Pressure=0.0 Gear=Neutral\r\n"
              "4,Body.Doors,Rx,FrontLeft=1 Speed=0\r\n"
              "5,,Rx,\r\n"
              "6,Body.Lights,Rx,Level=4.0\r\n");

    const QString textColumns = QString(ColumnTypeLetter(ctIndex)) + ColumnTypeLetter(ctSymbol) + ColumnTypeLetter(ctDirection);
    s.SetOutputVariables(false);
    s.Columns(emMessagesText)->SetVisibleColumns(textColumns);
    s.Columns(emMessagesText)->SetOrder(textColumns);
    const QString text = out.filePath("m.txt");
    ASSERT_TRUE(ExportDataMessagesText({&tracer, &s, &host, text}).ok);
    const QList<QByteArray> lines = ReadFile(text).split('\n');
    ASSERT_GE(lines.size(), 7);
    // The symbol column is as wide as the longest symbol text of the symbols, plus a blank.
    EXPECT_EQ(lines[lines.size() - 7].toStdString(), "1  Motor       Rx \r");
    EXPECT_EQ(lines[lines.size() - 4].toStdString(), "4  Body.Doors  Rx \r");
    EXPECT_EQ(lines[lines.size() - 2].toStdString(), "6  Body.Lights Rx \r");
    TraceSymbolsInstall::Uninstall();
}

TEST_F(SignalsTraceExportTest, StatisticsFromTheTracerReadTheMultiplexersEntries)
{
    TSignal *temp = TSignals::Find("Engine.Motor.Temp");
    ASSERT_TRUE(temp);
    ComPtr<IVTSignal> face(AutoObjectOf(temp));
    TAutoTracer tracerFace(&tracer);
    face->CalculateStatisticsFromTracer(&tracerFace);
    // -30, -20, -40: an all-negative series keeps its maximum.
    EXPECT_DOUBLE_EQ(face->RunningMax(), -20);
    EXPECT_DOUBLE_EQ(face->RunningMin(), -40);
    EXPECT_DOUBLE_EQ(face->RunningMean(), -30);
    EXPECT_DOUBLE_EQ(face->RunningMinTime(), tracer.TimestampToMicroDateTime(20000));
    EXPECT_FALSE(face->StatisticsEnabled());
    tracerFace.detach();
}

// The signals export runs on the tracer's worker for large traces, and the
// program may unload the symbol file meanwhile. What the export kept of the
// file is then never read again, and an unload waits for a reader's frame.
namespace {

std::vector<TSignalExportRow> scanAndChoose(TTraceSignalsSource &source, const char *wanted)
{
    // As the dialog lists them: each multiplexer's signals once, from its first entry.
    std::vector<TSignalExportRow> chosen;
    std::vector<const void *> seen;
    for (int i = 0; i < source.EntryCount(); ++i) {
        const void *mux = source.MuxOf(i);
        if (!mux || std::find(seen.begin(), seen.end(), mux) != seen.end())
            continue;
        seen.push_back(mux);
        for (TSignalExportRow &r : source.RowsOf(i))
            if (r.shortName == QLatin1String(wanted)) {
                r.mux = mux;
                chosen.push_back(r);
            }
    }
    return chosen;
}

} // namespace

TEST_F(SignalsTraceExportTest, SymbolsUnloadedWhileTheExportHoldsTheirMultiplexersAreNeverReadAgain)
{
    // Unloaded while the dialog is open (a macro can do it): nothing is left to export.
    SignalsTraceExport::SetDialog([&](ISignalsExportSource &source, const QStringList &pre,
                                      std::vector<TSignalExportRow> *chosen) {
        TSignalsExportDialog dialog(source, pre);
        dialog.ScanAll();
        dialog.SelectAllButton()->click();
        *chosen = dialog.Chosen();
        connections->FindBus(bus)->SetSymbolsFileName(QString());
        return !chosen->empty();
    });
    EXPECT_FALSE(SignalsTraceExport::ChooseSignals(tracer));
    ASSERT_EQ(manager->Count(), 0);

    // Unloaded between two steps of the export. The decoder answers with the
    // multiplexer's old address, as a file loaded again into the same memory
    // would: the step still must not read the freed multiplexer.
    connections->FindBus(bus)->SetSymbolsFileName(engine);
    ASSERT_EQ(manager->Count(), 1);
    TMultiplexer *motor = nullptr;
    TLogEntry first;
    ASSERT_TRUE(tracer.GetEntry(0, first));
    motor = SignalsTraceExport::MuxOfEntry(first);
    ASSERT_TRUE(motor);
    TTraceSignalsSource source(tracer, FormatSettings(), [motor](const TLogEntry &e) -> TMultiplexer * {
        return e.MsgBuff() && e.MsgBuff()->ID() == 0x100 ? motor : nullptr;
    });
    std::shared_ptr<TExportMuxDataList> list = source.ExportList(scanAndChoose(source, "Rpm"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    TExportMuxData &data = *(*list)[0];
    EXPECT_EQ(data.SignalData()[0]->Value(), "100.0");
    data.FindNextMux(FormatSettings());
    EXPECT_EQ(data.SignalData()[0]->Value(), "200.0");
    connections->FindBus(bus)->SetSymbolsFileName(QString());
    ASSERT_EQ(manager->Count(), 0);
    data.FindNextMux(FormatSettings());
    EXPECT_TRUE(data.IsEOF());
    EXPECT_EQ(data.SignalData()[0]->Value(), "200.0");
}

TEST_F(SignalsTraceExportTest, AReaderOnAnotherThreadFinishesItsFrameBeforeTheFileGoes)
{
    TLogEntry first;
    ASSERT_TRUE(tracer.GetEntry(0, first));
    std::atomic<int> frames{0};
    std::atomic<bool> sawItGo{false};
    // Decodes the first frame and reads a value of it over and over, as the
    // export's worker does, until the file has gone.
    std::thread reader([&] {
        for (int i = 0; i < 10'000'000; ++i) {
            TSymbolsReadLock lock;
            TMultiplexer *mux = SignalsTraceExport::MuxOfEntry(first);
            if (!mux) {
                sawItGo = true;
                return;
            }
            if (SignalsTraceExport::ValueText(*mux, 0, *first.MsgBuff(), FormatSettings()) != "100.0")
                return;
            ++frames;
        }
    });
    EXPECT_TRUE(TestWait::until([&] { return frames > 100; }));
    connections->FindBus(bus)->SetSymbolsFileName(QString());
    reader.join();
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_TRUE(sawItGo);
}
