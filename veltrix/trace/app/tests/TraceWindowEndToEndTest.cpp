// The tracer as the program shows it: frames from a peer on the emulated driver are recorded
// by a trace document that the trace manager opens with its window; the window shows them,
// takes the host's trace, edit and file commands, exports the trace, and a saved trace opens
// again through the document list into a new window.
#include "veltrix/trace/app/PlotterLookup.h"
#include "veltrix/trace/app/tests/TraceAppFixture.h"
#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/app/TraceExportCommand.h"
#include "veltrix/trace/app/TraceManagerRegistration.h"

#include "veltrix/trace/TraceDataExport.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/ui/TraceWindow.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/com/DispatchCall.h"
#include "tests/support/WaitFor.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/RecentFileList.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/WindowSubsystem.h"
#include "veltrix/app/Windows.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using traceapp::traceWindowOf;

// Passes data frames up to 0x102.
struct LowIds final : ITraceFilter {
    QString Name() const override { return QStringLiteral("Low"); }
    bool UsesBus(int) const override { return true; }
    bool FilterRxMessage(int, const TMsgBuff &msg, TMultiplexer *, TSymbol *) override { return msg.ID() <= 0x102; }
    bool FilterTxMessage(int, const TMsgBuff &msg, TMultiplexer *, TSymbol *) override { return msg.ID() <= 0x102; }
    bool FilterErrorWarning(int, uint32_t) override { return false; }
    bool FilterEvent(int) override { return false; }
};

class TraceWindowEndToEnd : public traceapp::TraceAppFixture
{
};

} // namespace

TEST_F(TraceWindowEndToEnd, RecordsShowsExportsAndReopensATrace)
{
    TDocuments &documents = *TDocuments::Instance();
    auto *type = dynamic_cast<TTraceDocTemplate *>(documents.FindDocTemplateByFileExt(QStringLiteral(".trc")));
    ASSERT_TRUE(type) << "trace files open as trace documents";
    EXPECT_EQ(documents.FindDocTemplate(WindowKind::TraceWindow, QString()), type);

    TConnections &connections = *TConnections::Initialize();
    connections.SetUseRcvEvent(false);  // the test runs the dispatch itself
    TConnection *bus = connections.AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("One"));
    ASSERT_TRUE(bus && bus->IsValid());
    bus->SetEnabled(true);
    ASSERT_TRUE(bus->Enabled());

    // Start new tracer: a trace document with its window, recording.
    TTraceManager &manager = *TTraceManager::Instance();
    manager.SetDefaultBufferType(TCANLogBuffer::btDynamic);
    TTracer *tracer = manager.StartNewTracer();
    ASSERT_TRUE(tracer);
    EXPECT_TRUE(tracer->IsStarted());
    auto *doc = dynamic_cast<TTraceDocument *>(tracer->Document());
    ASSERT_TRUE(doc);
    TTraceWindow *window = traceWindowOf(doc);
    ASSERT_TRUE(window) << "the trace window kind made the window's content";
    EXPECT_EQ(manager.Host().traceWindows().size(), 1u);

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *port = peer.Connections().AddConnection();
    port->SetNetName(QStringLiteral("Virtual1"));
    TMsgBuff m;
    m.SetDLC(2);
    for (uint32_t id = 0x101; id <= 0x105; ++id) {
        m.SetID(id);
        ASSERT_EQ(port->Write(m, 0), 0u);
    }
    ASSERT_TRUE(TestWait::until([&] {
        connections.RcvCheck();
        return tracer->EntryCount() >= 5;
    }));
    EXPECT_EQ(tracer->EntryCount(), 5u);
    ASSERT_TRUE(TestWait::until([&] { return window->Model()->rowCount() == 5; })) << "the window polls the tracer";
    EXPECT_TRUE(window->Model()->LineText(4).contains(QStringLiteral("105"))) << window->Model()->LineText(4).toStdString();

    // The host's trace commands reach the window.
    ITraceCommands *trace = AddInControlHost::Query<ITraceCommands>(window);
    ASSERT_TRUE(trace);
    bool enabled = true;
    trace->QueryTraceCommandEnabled(0, enabled);
    EXPECT_FALSE(enabled) << "no start while started";
    trace->QueryTraceCommandEnabled(2, enabled);
    EXPECT_TRUE(enabled);
    trace->Stop();
    EXPECT_TRUE(tracer->IsStopped());
    trace->QueryTraceCommandEnabled(3, enabled);
    EXPECT_TRUE(enabled) << "play a stopped trace with entries";

    // Copy of the selected line as "Bus=n,<message>,".
    QString copied;
    IEditCommands *edit = AddInControlHost::Query<IEditCommands>(window);
    ASSERT_TRUE(edit);
    // The host window finds the layout state and the inspect command as for its other contents.
    EXPECT_TRUE(AddInControlHost::Query<IPersistentWindow>(window));
    EXPECT_TRUE(AddInControlHost::Query<IRcvList>(window));
    window->View()->SetSelLine(0);
    edit->QueryEditCommandEnabled(3, enabled);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(window->CopyText(0).left(6), QStringLiteral("Bus=%1,").arg(bus->Bus()).left(6));

    // Export through the file command; the dialog stands in for the user.
    const QString exported = dir.filePath(QStringLiteral("export.txt"));
    QString proposed;
    TraceExportCommand::SetDialog([&](IExportSettings &settings, QString &fileName, const QStringList &) {
        proposed = fileName;
        settings.SetExportMode(emMessagesText);
        fileName = exported;
        return true;
    });
    bool finished = false;
    TTraceExportResult result;
    TraceExportCommand::SetFinished([&](const TTraceExportResult &r) {
        result = r;
        finished = true;
    });
    IFileCommands *file = AddInControlHost::Query<IFileCommands>(window);
    ASSERT_TRUE(file);
    file->QueryFileCommandEnabled(4, enabled);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(file->Export(), S_OK);
    ASSERT_TRUE(TestWait::until([&] { return finished; }));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.lines, 5u);
    QFile text(exported);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.readAll().contains("105"));
    EXPECT_TRUE(type->RecentExportFiles()->ContainsFile(exported)) << "joins the recent exports";
    EXPECT_EQ(doc->LastExportFile(), exported);

    // The second export proposes the last one of this trace; a cancelled dialog runs nothing.
    finished = false;
    TraceExportCommand::SetDialog([&](IExportSettings &, QString &fileName, const QStringList &) {
        proposed = fileName;
        return false;
    });
    file->Export();
    EXPECT_EQ(proposed, exported);
    EXPECT_FALSE(finished);

    // The tracer's automation face by name, and its document.
    ComPtr<IDispatch> face = doc->TracerAutoObject().as<IDispatch>();
    ASSERT_TRUE(face);
    EXPECT_EQ(dispatchGet(face.get(), "EntryCount"), Variant(int32_t(5)));
    EXPECT_TRUE(doc->TracerAutoObject()->Document());
    EXPECT_EQ(dispatchGet(dispatchGet(face.get(), "Messages").toDispatch().get(), "Count"), Variant(int32_t(5)));

    // ApplyFilter: a new trace document with the entries the tracer's filter passes, named
    // after the source and opened in its own window.
    EXPECT_FALSE(doc->TracerAutoObject()->ApplyFilter()) << "no filter, no copy";
    LowIds low;
    tracer->SetFilter(&low);
    ComPtr<IDispatch> filtered = dispatchCall(face.get(), "ApplyFilter").toDispatch();
    tracer->SetFilter(nullptr);
    ASSERT_TRUE(filtered);
    EXPECT_EQ(dispatchGet(filtered.get(), "EntryCount"), Variant(int32_t(2)));
    ComPtr<IVTTracer> copyFace = filtered.as<IVTTracer>();
    ASSERT_TRUE(copyFace && copyFace->Document());
    EXPECT_EQ(copyFace->Document()->Name(), QFileInfo(doc->Name()).completeBaseName() + QStringLiteral("_filtered"));
    TDocument *copyDoc = nullptr;
    for (TDocument *d : documents.Documents())
        if (d != doc && d->Name() == copyFace->Document()->Name())
            copyDoc = d;
    ASSERT_TRUE(copyDoc);
    EXPECT_TRUE(traceWindowOf(copyDoc)) << "the copy opens its window";
    copyDoc->Close(scNo);
    // The host window's Object is the trace window's face, which leads to the same tracer.
    TWindow *host = qobject_cast<TWindow *>(window->parentWidget());
    ASSERT_TRUE(host);
    ComPtr<IVTTraceWindow> traceWindow = host->AutoObject()->Object().as<IVTTraceWindow>();
    ASSERT_TRUE(traceWindow);
    EXPECT_EQ(traceWindow->Tracer()->EntryCount(), 5);
    EXPECT_TRUE(traceWindow->Window());
    EXPECT_TRUE(traceWindow->Parent());
    // The plotter's look-up of a time: the collection finds the entry, the window selects it.
    ASSERT_TRUE(traceWindow->Tracer()->Messages().as<ITraceMessages>());
    ComPtr<ITraceWindowSelect> select = traceWindow.as<ITraceWindowSelect>();
    ASSERT_TRUE(select);
    ASSERT_TRUE(TestWait::until([&] { return window->Model()->rowCount() == 5; }));
    EXPECT_EQ(select->SelectEntry(3), S_OK);
    EXPECT_EQ(window->View()->SelLine(), 3);
    EXPECT_EQ(select->SelectEntry(5), E_INVALIDARG);
    EXPECT_EQ(select->SelectEntry(-1), E_INVALIDARG);

    // Saved and opened again through the document list: a new window shows the lines.
    const QString saved = dir.filePath(QStringLiteral("recorded.trc"));
    ASSERT_TRUE(doc->SaveDocumentAs(saved));
    doc->Close(scNo);
    ASSERT_TRUE(TestWait::until([&] { return !traceWindowOf(doc) && !documents.Find(saved); }));
    auto *opened = dynamic_cast<TTraceDocument *>(documents.DoFileOpen(saved, false));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(TestWait::until([&] { return opened->Tracer()->IsStopped(); }));
    EXPECT_EQ(opened->Tracer()->EntryCount(), 5u);
    opened->CreateNewWindow();
    TTraceWindow *again = traceWindowOf(opened);
    ASSERT_TRUE(again);
    ASSERT_TRUE(TestWait::until([&] { return again->Model()->rowCount() == 5; }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    bus->SetEnabled(false);
}

// A plotter window's content: its plot covers [from, to]; ShowTime records the request.
class TFakePlot final : public QWidget, public IPlotterEx
{
public:
    TFakePlot(double from, double to) : m_from(from), m_to(to) {}
    HRESULT QueryInterface(const IID &, void **object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT ContainsTime(double t, bool *holds) override
    {
        *holds = t >= m_from && t <= m_to;
        return S_OK;
    }
    HRESULT ShowTime(double t, bool *shown) override
    {
        ContainsTime(t, shown);
        shownAt = *shown ? t : -1;
        return S_OK;
    }
    double shownAt = -1;

private:
    double m_from, m_to;
};

// The line's time goes to each open plotter window whose plot covers it.
TEST_F(TraceWindowEndToEnd, PlotterWindowsThatHoldALineTime)
{
    std::vector<std::pair<double, double>> ranges = {{10, 20}, {15, 30}};
    size_t made = 0;
    TWindowKindClass plotter;
    plotter.strKind = QString(PlotterLookup::kPlotterKind);
    plotter.className = QStringLiteral("TPlotterForm");
    plotter.create = [&](TWindow *) -> QWidget * {
        const auto r = ranges[made++ % ranges.size()];
        return new TFakePlot(r.first, r.second);
    };
    TWindowKinds::Register(plotter);
    auto *first = new TWindow;
    first->SetObjectKind(QString(PlotterLookup::kPlotterKind));
    first->SetCaption(QStringLiteral("Plot A"));
    auto *second = new TWindow;
    second->SetObjectKind(QString(PlotterLookup::kPlotterKind));
    second->SetCaption(QStringLiteral("Plot B"));

    EXPECT_TRUE(PlotterLookup::Targets(5).empty());
    auto targets = PlotterLookup::Targets(12);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].caption, QStringLiteral("Plot A"));
    EXPECT_EQ(PlotterLookup::Targets(18).size(), 2u);
    targets[0].showTime();
    EXPECT_EQ(dynamic_cast<TFakePlot *>(first->Content())->shownAt, 12);
    EXPECT_EQ(dynamic_cast<TFakePlot *>(second->Content())->shownAt, -1);
    delete first;
    targets[0].showTime();  // the window is gone: nothing happens
    delete second;
    TWindowKinds::Unregister(QString(PlotterLookup::kPlotterKind));
}
