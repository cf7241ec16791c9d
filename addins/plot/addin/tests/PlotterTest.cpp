// The plotter window without a host window: the signals are the program's
// own (virtual signals behind their automation faces), the clock is manual.
// Channels bind by name and plot value changes at their change times while
// logging runs; automatic update, the item and naming rules, cuts, the plot
// text round trip, the time look-up and the calls from other threads.
#include "addins/plot/addin/Axes.h"
#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/PlotThreads.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/PlotterCommands.h"
#include "addins/plot/addin/PlotterForm.h"
#include "addins/plot/addin/PlotterImport.h"
#include "addins/plot/addin/PlotterMenus.h"
#include "addins/plot/addin/VTAddIn.h"
#include "tests/support/MemoryStream.h"
#include "addins/plot/chart/PlotChartControl.h"
#include "addins/plot/chart/PlotChartLayout.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotDump.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsFrame.h"

#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"

#include "common/AfxMessageBox.h"
#include "common/DragFormats.h"
#include "typelibs/Veltrix6/Windows.h"
#include "platform/com/ComObject.h"
#include "platform/threads/MainThread.h"

#include <QComboBox>
#include <QFile>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QProgressDialog>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// Times here are doubles counted in days, so one millisecond is 1/86400000. Multiplying by it
// turns milliseconds into days and dividing turns them back: 1500 * kMsDay is 1.5 s.
constexpr double kMsDay = 1.0 / 86400000.0;

// An event sink that counts OnStart (1) and OnStop (2).
class TEventCounter final : public ComObject<IDispatch>
{
public:
    int starts = 0, stops = 0;
    HRESULT GetTypeInfoCount(uint32_t *c) override { return *c = 0, S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    // An id other than 1 counts as a stop, so an unexpected event would show up as a surplus in
    // stops rather than pass unseen.
    HRESULT Invoke(DISPID id, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        (id == 1 ? starts : stops)++;
        return S_OK;
    }
};

// A host window that notes whether the plot asked to be brought to the front.
class TFakeHostWindow final : public ComObject<IVTWindow>
{
public:
    // Counts requests to become active. setIsActive(false) leaves it alone, so giving up the front
    // is not mistaken for asking for it.
    int activations = 0;

    HRESULT GetTypeInfoCount(uint32_t *count) override { return *count = 0, S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return E_NOTIMPL;
    }
    // From here on the members return empty or zero values so that the class can stand as a
    // complete IVTWindow; setIsActive is the one that records something.
    QString Caption() override { return {}; }
    void setCaption(const QString &) override {}
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IVTWindows> Collection() override { return {}; }
    bool IsVisible() override { return true; }
    void setIsVisible(bool) override {}
    bool IsActive() override { return false; }
    void setIsActive(bool value) override { activations += value ? 1 : 0; }
    int32_t Height() override { return 0; }
    void setHeight(int32_t) override {}
    int32_t Width() override { return 0; }
    void setWidth(int32_t) override {}
    int32_t Left() override { return 0; }
    void setLeft(int32_t) override {}
    int32_t Top() override { return 0; }
    void setTop(int32_t) override {}
    VtWindowState WindowState() override { return VtWindowState(0); }
    void setWindowState(VtWindowState) override {}
    VtSaveStatus Close(const Variant &) override { return VtSaveStatus(0); }
    QString Type() override { return {}; }
    void SetType(const QString &) override {}
    ComPtr<IVTWindow> Next() override { return {}; }
    ComPtr<IVTWindow> Previous() override { return {}; }
    ComPtr<IVTDocument> Document() override { return {}; }
    ComPtr<IDispatch> Object() override { return {}; }
    QString ObjectKind() override { return {}; }
    int32_t HWnd() override { return 0; }
    QString Kind() override { return {}; }
    VtWindowStyle WindowStyle() override { return VtWindowStyle(0); }
    void setWindowStyle(VtWindowStyle) override {}
};

// The fixture gives each test a fresh signal list, its automation face and one plotter, and
// collects what the plotter reports: clock feeds its time, modified counts its change notices and
// boxes holds the texts of its message boxes. A test moves time by writing clock and answers
// questions with Yes unless it sets its own presenter.
class Plotter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The signal list is a program-wide instance, so it is set up here and torn down by
        // Cleanup in TearDown; otherwise signals of one test would still be found by name in the
        // next.
        TSignals::Initialize();
        signalList = TSignals::Instance();
        signalsAuto = new TAutoSignals(signalList);
        plotter = new TPlotter;
        // The fixture owns the plotter and deletes it itself, and further plotters in the tests
        // live on the stack, so their life must not hang on references that are taken and released
        // on the way.
        plotter->setCountedObject(false);
        // The lambda reads the member at each call, so assigning to clock is enough to move the
        // plotter's time; nothing has to be set again.
        plotter->SetClock([this] { return clock; });
        plotter->BindHost(nullptr, signalsAuto, nullptr);
        plotter->SetModifiedHook([this] { ++modified; });
        // Answering in code keeps a modal box from blocking the run. The earlier presenter is kept
        // because this one captures the fixture and must not stay installed after it.
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r.Content;
            return int(mrYes);
        });
    }
    void TearDown() override
    {
        // The order matters: the presenter goes first because it refers to this fixture, then the
        // plotter, which was bound to signalsAuto, then signalsAuto, which was built on the signal
        // list, and the list last. A test that has deleted the plotter sets it to null, which
        // makes the delete here do nothing.
        SetMessageBoxPresenter(previous);
        delete plotter;
        delete signalsAuto;
        TSignals::Cleanup();
    }
    // The value is set before a test binds a channel to the signal, so it is a starting value and
    // not a change that a channel could log. The tests do not free the returned signal.
    TSignal *addSignal(const QString &name, double value = 0)
    {
        TSignal *s = signalList->AddSignal(name);
        s->SetValue(value);
        return s;
    }
    TChannels &channels() { return plotter->ChannelList(); }
    // The chart's own channel at a zero-based index. channels().At(i) is the automation object for
    // the channel at the same index, so a test can act through one and check through the other.
    TPlotChannel &plot(int i) { return *plotter->Chart().Channel(i); }

    TSignals *signalList = nullptr;
    TAutoSignals *signalsAuto = nullptr;
    TPlotter *plotter = nullptr;
    // A day number with a fraction: .5 is noon. Being this large it also limits how finely times
    // resolve, which the tolerances of the timer test allow for.
    double clock = 45000.5;
    int modified = 0;
    QStringList boxes;
    TMessageBoxPresenter previous;
};

} // namespace

TEST_F(Plotter, ANewPlotterHasOneUnboundChannelAndTheWindowsButtons)
{
    ASSERT_EQ(channels().GetCount(), 1);
    EXPECT_EQ(plot(0).Name, "Channel 1");
    EXPECT_EQ(plotter->Chart().TitleText, "Untitled");
    // A day has 1440 minutes, so a product of 1 means that the X axis spans one minute. This has
    // to agree with the row that the span selector shows below.
    EXPECT_NEAR(plotter->Chart().XAxis()->Span * 1440.0, 1.0, 1e-12);
    auto *form = qobject_cast<TPlotterForm *>(plotter->Widget());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->SpanSelector()->count(), 12);
    EXPECT_EQ(form->SpanSelector()->currentIndex(), 6) << "1 min";
    EXPECT_EQ(form->Chart()->ToolBarButtons().Button(0).Hint, "Start Logging");
    EXPECT_FALSE(TPlotterForm::CommandImage(3).isNull());
}

// Positions count from 1 while the expected values are chart indexes from 0, so position 2 gives
// index 1. Names match whatever their case. A double finds nothing even when its value is a valid
// position, as 2.0 shows with two channels present.
TEST_F(Plotter, ItemFindsByPositionNameOrReferenceAndNothingElse)
{
    channels().AddChannel(QStringLiteral("Speed"));
    // These strings must outlive the table, since the by-reference variants refer to them. No
    // channel is named "2", so that text can find the second channel by being read as a position.
    QString two = QStringLiteral("2"), name = QStringLiteral("speed");
    struct TCase {
        Variant index;
        int expected;  // chart channel index, -1 none
    } cases[] = {{Variant(int32_t(1)), 0},      {Variant(int16_t(2)), 1},   {Variant(int32_t(0)), -1},
                 {Variant(int32_t(3)), -1},     {Variant(QStringLiteral("SPEED")), 1},
                 {Variant(QStringLiteral("Rpm")), -1}, {Variant(2.0), -1}, {Variant::byRef(&two), 1},
                 {Variant::byRef(&name), 1}};
    for (const TCase &c : cases) {
        ComPtr<IChannel> item = channels().Item(c.index);
        if (c.expected < 0)
            EXPECT_FALSE(item) << c.index.debugText().toStdString();
        else
            EXPECT_EQ(item ? item->Name() : QString(), plot(c.expected).Name) << c.index.debugText().toStdString();
    }
}

TEST_F(Plotter, NamesAreMadeUniqueOnPutButNotOnAdd)
{
    channels().AddChannel(QStringLiteral("Speed"));
    channels().AddChannel(QStringLiteral("Speed"));
    EXPECT_EQ(plot(1).Name, "Speed");
    EXPECT_EQ(plot(2).Name, "Speed");
    // Setting a name looks for a free one: "Speed" is taken twice, so the first channel becomes
    // "Speed_1". AddChannel does no such search, which is why the two above share a name.
    channels().At(0)->setName(QStringLiteral("Speed"));
    EXPECT_EQ(plot(0).Name, "Speed_1");
    // Speed and Speed_1 exist already, so adding Speed_2 to Speed_99 uses up the base name and its
    // 99 numbered forms. The next put therefore finds nothing free, and the channel gets a
    // duplicate name instead of an error or "Speed_100".
    for (int n = 2; n <= 99; ++n)
        channels().AddChannel(QStringLiteral("Speed_%1").arg(n));
    TChannel *last = channels().AddChannel(QString());
    last->setName(QStringLiteral("Speed"));
    EXPECT_EQ(last->PlotChannel()->Name, "Speed") << "all 100 taken: the base name";
}

TEST_F(Plotter, BindingTakesTheShortNameAndAnUnknownNameBindsWhenTheSymbolsCome)
{
    addSignal(QStringLiteral("Engine.Speed"), 10);
    TChannel *ch = channels().At(0);
    // Binding finds the signal by its full name, registers for its changes and names the channel
    // after the part behind the dot, here "Speed" from "Engine.Speed".
    ch->Initialize(QStringLiteral("Engine.Speed"));
    EXPECT_TRUE(ch->BoundSignal());
    EXPECT_TRUE(ch->CallbackRegistered());
    EXPECT_EQ(plot(0).Name, "Speed");
    EXPECT_EQ(plot(0).TitleText, "Speed");

    TChannel *later = channels().AddChannel(QString());
    // The signal does not exist yet. The channel still remembers the full name, which is what
    // allows a later binding, and takes its short name from the text alone.
    later->Initialize(QStringLiteral("Engine.Torque"));
    EXPECT_FALSE(later->BoundSignal());
    EXPECT_EQ(later->GetSignalName(), "Engine.Torque");
    EXPECT_EQ(later->PlotChannel()->Name, "Torque");
    addSignal(QStringLiteral("Engine.Torque"), 3);
    // This is the retry: channels that hold a signal name without a signal look for it again.
    channels().OnSymbolsActivate();
    EXPECT_TRUE(later->BoundSignal());
    EXPECT_EQ(later->PlotChannel()->Name, "Torque") << "rebinding keeps the name";

    // The signal goes: the name and points stay, the binding goes.
    signalList->RemoveSignal(signalList->FindSignal(QStringLiteral("Engine.Torque")));
    // No call on the channel stands between the removal and this check, so the channel must have
    // let go of the signal on its own; a kept pointer would refer to a removed signal.
    EXPECT_FALSE(later->BoundSignal());
    EXPECT_EQ(later->GetSignalName(), "Engine.Torque");
}

TEST_F(Plotter, ValueChangesBecomePointsAtTheirChangeTimesOnlyWhileLogging)
{
    TSignal *speed = addSignal(QStringLiteral("Speed"), 1);
    channels().At(0)->Initialize(QStringLiteral("Speed"));
    speed->SetValue(2);
    EXPECT_EQ(plot(0).Points().Count(), 0u) << "stopped";

    TEventCounter events;
    events.AddRef();  // on the stack: never freed by a release
    plotter->SetEventSink(&events);
    plotter->Start();
    // A second Start while running does nothing and a second Stop below does nothing either, so
    // the sink sees one event for each real change of state.
    plotter->Start();
    EXPECT_EQ(events.starts, 1);
    speed->SetValue(3);
    speed->SetValue(std::nan(""));
    speed->SetValue(4);
    ASSERT_EQ(plot(0).Points().Count(), 2u) << "NaN adds no point";
    EXPECT_EQ(plot(0).Points().Y(0), 3);
    EXPECT_EQ(plot(0).Points().Y(1), 4);
    // The point carries the signal's own change time, not the time at which the plotter handled
    // it. No change has come since the value 4, so the signal still reports that time.
    EXPECT_DOUBLE_EQ(plot(0).Points().X(1), speed->ValueChangeDateTime());
    plotter->Stop();
    plotter->Stop();
    EXPECT_EQ(events.stops, 1);
    speed->SetValue(5);
    EXPECT_EQ(plot(0).Points().Count(), 2u);
    // The sink is a local of this test while the plotter lives on until TearDown, so it must be
    // detached before it goes out of scope.
    plotter->SetEventSink(nullptr);
}

// The signal keeps the value 7 throughout, so no point can come from a value change; whatever is
// stored was added by the timer.
TEST_F(Plotter, AutomaticUpdateAddsOnePointPerIntervalOfAConstantSignal)
{
    addSignal(QStringLiteral("Speed"), 7);
    channels().At(0)->Initialize(QStringLiteral("Speed"));
    plotter->SetAutoUpdate(true);
    plotter->SetAutoUpdateInterval(1500);
    EXPECT_EQ(plotter->AutoUpdateInterval(), 1500);
    plotter->Start();
    const double start = clock;
    for (int tick = 1; tick <= 200; ++tick) {  // 5 s in 25 ms ticks
        // The time is worked out from the start on each tick. Adding 25 ms over and over would
        // pile up rounding errors and could move a point to the neighbouring tick.
        clock = start + tick * 25 * kMsDay;
        plotter->TimerTick();
    }
    const TPlotPointStore &points = plot(0).Points();
    // Ticks 60, 120 and 180 reach 1500, 3000 and 4500 ms. The next point would be due at 6000 ms,
    // after the last tick at 5000 ms.
    ASSERT_EQ(points.Count(), 3u) << "at 1.5, 3.0 and 4.5 s";
    // Near 45000 a double resolves about 7.3e-12 days, or 0.0006 ms, so a tolerance of 0.001 ms is
    // about as tight as the format allows.
    EXPECT_NEAR((points.X(0) - start) / kMsDay, 1500, 1e-3);
    EXPECT_NEAR((points.X(2) - start) / kMsDay, 4500, 1e-3);
    EXPECT_EQ(points.Y(2), 7);

    plotter->SetAutoUpdate(false);
    // Ten seconds are more than six intervals, so a timer that still worked would have to add a
    // point here.
    clock += 10000 * kMsDay;
    plotter->TimerTick();
    EXPECT_EQ(points.Count(), 3u) << "off: the timer adds nothing";
}

TEST_F(Plotter, AutoUpdateIntervalIsAtLeast100AndBelowAMinute)
{
    // Too small a value is raised to the lower limit in silence, while one of a minute or more is
    // refused with an exception.
    plotter->SetAutoUpdateInterval(50);
    EXPECT_EQ(plotter->AutoUpdateInterval(), 100);
    plotter->SetAutoUpdateInterval(1500);
    // The 1500 set just before lets the last check tell that a refused value leaves the old
    // interval in force. The ADD_FAILURE is reached only when nothing was thrown.
    try {
        plotter->SetAutoUpdateInterval(60000);
        ADD_FAILURE() << "60000 ms accepted";
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.message(), "Invalid argument to time encode");
    }
    EXPECT_EQ(plotter->AutoUpdateInterval(), 1500);
}

TEST_F(Plotter, CutsKeepTheirSideAndOnlyARealCutMarksTheDocumentChanged)
{
    TChannel *ch = channels().At(0);
    for (int x : {1, 2, 3, 4, 5})
        ch->AddData(x, x * 10);
    // A right cut at 5, the last X, and a left cut at 1, the first X, find nothing to remove, so
    // all five points stay and no change is reported.
    ch->CutDataRight(5);
    ch->CutDataLeft(1);
    EXPECT_EQ(ch->DataCount(), 5);
    EXPECT_EQ(modified, 0) << "nothing removed: the document's state stays";
    // The left cut at 2 takes the points at 1 and 2 and leaves 3, 4 and 5. The right cut at 4 then
    // takes 5 and keeps 4. Each of the two removed something, so modified ends at 2.
    ch->CutDataLeft(2);
    ASSERT_EQ(ch->DataCount(), 3);
    EXPECT_EQ(ch->DataX(0), 3);
    ch->CutDataRight(4);
    ASSERT_EQ(ch->DataCount(), 2);
    EXPECT_EQ(ch->DataX(1), 4) << "up to and including the cursor";
    EXPECT_EQ(modified, 2);
    // An index before the first or after the last point gives 0 instead of an error. A caller
    // cannot tell this from a stored 0 and has to compare with DataCount.
    EXPECT_EQ(ch->DataX(-1), 0.0);
    EXPECT_EQ(ch->DataY(2), 0.0);
}

// A script that keeps a channel past its removal gets an error by name, not a freed object.
TEST_F(Plotter, AChannelHeldByAScriptOutlivesItsRemovalDisconnected)
{
    channels().AddChannel(QStringLiteral("B"));
    ComPtr<IChannel> held = channels().Item(Variant(QStringLiteral("B")));
    ASSERT_TRUE(held);
    ComPtr<IDispatch> byName = held.as<IDispatch>();
    const QString name = QStringLiteral("Name");
    DISPID id = 0;
    // The id is fetched while the channel is still connected, so the Invoke after the removal uses
    // a valid id and its failure can come from the disconnection alone.
    ASSERT_EQ(byName->GetIDsOfNames(GUID {}, &name, 1, 0, &id), S_OK);
    held->Remove();
    EXPECT_EQ(channels().GetCount(), 1);
    EXPECT_EQ(byName->GetIDsOfNames(GUID {}, &name, 1, 0, &id), RPC_E_DISCONNECTED);
    Variant result;
    DISPPARAMS none {};
    // The object still exists because two references hold it, but it no longer has a channel
    // behind it. The call must come back with an error code, as a late-bound caller expects, and
    // touch no chart data.
    EXPECT_EQ(byName->Invoke(id, GUID {}, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), RPC_E_DISCONNECTED);
    byName = {};
    held = {};  // the last reference frees it
    // The channel left the list at Remove, so the final release must not take it out a second
    // time; the count of 1 shows that the remaining channel is unaffected.
    EXPECT_EQ(channels().GetCount(), 1);
}

// Axis and data view objects that a script keeps outlive their chart object
// disconnected, as the channels do.
TEST_F(Plotter, AxisAndDataViewHeldByAScriptOutliveTheirModelDisconnected)
{
    plotter->Chart().AddYAxis();
    ComPtr<IAxes> axes = plotter->YAxes();
    ComPtr<IAxis> held = axes->Item(Variant(int32_t(2)));
    ASSERT_TRUE(held);
    ComPtr<IDispatch> byName = held.as<IDispatch>();
    const QString name = QStringLiteral("Min");
    DISPID id = 0;
    ASSERT_EQ(byName->GetIDsOfNames(GUID {}, &name, 1, 0, &id), S_OK);
    // Item counts from 1 and the chart from 0, so this deletes the very axis that Item(2) returned
    // above.
    plotter->Chart().DeleteYAxis(1);
    EXPECT_EQ(axes->Count(), 1);
    Variant result;
    DISPPARAMS none {};
    EXPECT_EQ(byName->Invoke(id, GUID {}, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), RPC_E_DISCONNECTED);
    // Min returns its value directly and has no room for an error code, so the typed path reports
    // the lost axis by an exception where Invoke returned RPC_E_DISCONNECTED.
    EXPECT_THROW(held->Min(), EOleSysError) << "a typed call reaches no freed axis";
    byName = {};
    held = {};
    axes = {};

    ComPtr<IDataView> view = plotter->DataView();
    ComPtr<IDispatch> viewByName = view.as<IDispatch>();
    const QString grid = QStringLiteral("GridLinesVisible");
    ASSERT_EQ(viewByName->GetIDsOfNames(GUID {}, &grid, 1, 0, &id), S_OK);
    // The plotter goes while the data view object is still held, which is the case under test.
    // Setting the pointer to null afterwards keeps TearDown from deleting it again.
    delete plotter;
    plotter = nullptr;
    EXPECT_EQ(viewByName->Invoke(id, GUID {}, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
              RPC_E_DISCONNECTED);
    EXPECT_THROW(view->GridLinesVisible(), EOleSysError);
    viewByName = {};
    view = {};  // the last reference frees it
}

TEST_F(Plotter, RemoveKeepsTheLastChannel)
{
    // Removing the sole channel is ignored without an error. The second half shows that a removal
    // does work with two, and that the automation list and the chart then agree on the count.
    channels().At(0)->Remove();
    EXPECT_EQ(channels().GetCount(), 1);
    TChannel *second = channels().AddChannel(QStringLiteral("B"));
    second->Remove();
    EXPECT_EQ(channels().GetCount(), 1);
    EXPECT_EQ(plotter->Chart().ChannelCount(), 1);
}

TEST_F(Plotter, ThePlotTextRoundTripsAndAWrongFileTypeFailsWithTheReadersText)
{
    addSignal(QStringLiteral("Speed"), 1);
    channels().At(0)->Initialize(QStringLiteral("Speed"));
    channels().AddChannel(QStringLiteral("Other"))->AddData(45000.25, -1.5);
    channels().At(0)->AddData(45000.5, 2);
    // Loading closes gaps in the layout's z-orders (a new chart has some).
    plotter->CloseZOrderGaps();
    TMemoryStream saved;
    // The stream lives on the stack, so it takes one reference of its own; otherwise a balanced
    // AddRef and Release inside saving or loading would bring the count to zero and free it.
    saved.AddRef();
    plotter->OnSave(&saved);
    EXPECT_TRUE(saved.bytes.contains("FileType = Plotter 6.0"));

    TPlotter again;
    again.setCountedObject(false);
    again.BindHost(nullptr, signalsAuto, nullptr);
    saved.pos = 0;
    ASSERT_TRUE(again.OnLoad(&saved)) << boxes.join('\n').toStdString();
    TMemoryStream resaved;
    resaved.AddRef();
    again.OnSave(&resaved);
    // Saving what was just loaded must describe the same plot. Comparing the dumps as std::string
    // makes a failed check print both texts.
    EXPECT_EQ(PlotDump::DumpPlotFile(resaved.bytes, TPlotProfile::Plotter).toStdString(),
              PlotDump::DumpPlotFile(saved.bytes, TPlotProfile::Plotter).toStdString());
    ASSERT_EQ(again.ChannelList().GetCount(), 2);
    EXPECT_TRUE(again.ChannelList().At(0)->BoundSignal()) << "bound by its SignalName";

    TMemoryStream wrong;
    wrong.AddRef();
    // Just the version in the file type differs from the good file, so the refusal can have no
    // other cause. The message box presenter is shared by the program, so the text shown for this
    // second plotter also lands in boxes.
    wrong.bytes = QByteArray(saved.bytes).replace("Plotter 6.0", "Plotter 9.9");
    EXPECT_FALSE(again.OnLoad(&wrong));
    EXPECT_TRUE(boxes.contains("Incompatible Plotter File Format")) << boxes.join('\n').toStdString();
}

// A plot cut short inside its data opens with the points before the cut on
// axes fitted to them, and says where it was cut.
TEST_F(Plotter, APlotCutShortInItsDataOpensFittedAndSaysSo)
{
    // Ten points one second apart, a second being 1/86400 of a day, with the values 1000 to 1009.
    for (int i = 0; i < 10; ++i)
        channels().At(0)->AddData(45000.25 + i / 86400.0, 1000 + i);
    // The saved axis covers 0 to 100, where none of the points would be seen. If the loaded axis
    // covers them, it must have been fitted on load and not just read from the file.
    plotter->Chart().YAxis(0)->Min = 0;
    plotter->Chart().YAxis(0)->Span = 100;  // far below the points
    TMemoryStream saved;
    saved.AddRef();
    plotter->OnSave(&saved);
    TMemoryStream cut;
    cut.AddRef();
    // The last tab separates X and Y of the last row. Cutting two characters before it leaves a
    // partial X, so the tenth row is unusable and nine points, 1000 to 1008, remain.
    cut.bytes = saved.bytes.left(saved.bytes.lastIndexOf('\t') - 2);  // inside the last row's X
    TPlotter again;
    again.setCountedObject(false);
    again.BindHost(nullptr, signalsAuto, nullptr);
    ASSERT_TRUE(again.OnLoad(&cut)) << "what was read is shown";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("cut short")) << boxes[0].toStdString();
    const TPlotChannel &channel = *again.Chart().Channel(0);
    EXPECT_EQ(channel.Points().Count(), 9u);
    const TPlotYAxis &y = *again.Chart().YAxis(0);
    EXPECT_LE(y.Min, 1000);
    EXPECT_GE(y.Min + y.Span, 1008);
}

// A new plot's z-orders have gaps (the axis 1, the legend 2); closing them on
// load must not move the legend from the right of the data view to its left.
TEST_F(Plotter, ANewPlotSavedAndLoadedKeepsItsLayout)
{
    TMemoryStream saved;
    saved.AddRef();
    plotter->OnSave(&saved);
    TPlotter again;
    again.setCountedObject(false);
    again.BindHost(nullptr, signalsAuto, nullptr);
    saved.pos = 0;
    ASSERT_TRUE(again.OnLoad(&saved)) << boxes.join('\n').toStdString();

    // A fixed 40 pixels for each object keeps fonts and label texts out of the comparison, so a
    // difference between the two layouts can come only from what was saved and loaded.
    const auto thickness = [](const TPlotObject &, bool) { return 40; };
    const QSize size(800, 500);
    const TPlotLayoutResult before = PlotChartLayout::Compute(plotter->Chart(), size, thickness);
    const TPlotLayoutResult after = PlotChartLayout::Compute(again.Chart(), size, thickness);
    EXPECT_EQ(after.DataView, before.DataView);
    const TPlotLayoutBox *legend = after.Find(again.Chart().Legend());
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->Rect, before.Find(plotter->Chart().Legend())->Rect);
    // The comparison above would also hold if the legend stood on the wrong side in both plots.
    // This check pins the side itself.
    EXPECT_GE(legend->Rect.left(), after.DataView.right());
    EXPECT_EQ(after.Find(again.Chart().YAxis(0))->Rect, before.Find(plotter->Chart().YAxis(0))->Rect);
}

// A file whose vertical layout objects have gaps in their z-orders (as
// edits elsewhere leave them) loads with the gaps closed, order kept.
TEST_F(Plotter, LoadingClosesTheGapsInTheVerticalZOrders)
{
    TPlotChart &chart = plotter->Chart();
    plotter->YAxes()->Add(Variant(QStringLiteral("B")));
    plotter->YAxes()->Add(Variant(QStringLiteral("C")));
    // The axes get 0, 2 and 5 and the legend 5 as well. Closing the gaps ranks the distinct
    // values, 0, 2, 5 becoming 0, 1, 2, so the last axis and the legend, which were equal, both
    // end at 2.
    const int written[] = {0, 2, 5};
    for (int i = 0; i < 3; ++i)
        chart.YAxis(i)->ZOrder = written[i];
    chart.Legend()->ZOrder = 5;
    TMemoryStream saved;
    saved.AddRef();
    plotter->OnSave(&saved);
    // Saving writes the numbers as they stand. This makes sure that the gaps are really in the
    // file, so that the loaded orders below show the work of loading.
    ASSERT_TRUE(saved.bytes.contains("ZOrder = 5")) << "written with the gaps";

    TPlotter again;
    again.setCountedObject(false);
    again.BindHost(nullptr, signalsAuto, nullptr);
    ASSERT_TRUE(again.OnLoad(&saved)) << boxes.join('\n').toStdString();
    ASSERT_EQ(again.Chart().YAxisCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(again.Chart().YAxis(i)->ZOrder, i) << "axis " << i;
    EXPECT_EQ(again.Chart().Legend()->ZOrder, 2);
}

TEST_F(Plotter, ContainsTimeAndShowTime)
{
    TChannel *ch = channels().At(0);
    ch->AddData(100.0, 1);
    ch->AddData(101.0, 2);
    // Both flags start with the opposite of the answer expected first, so a call that wrote
    // nothing would fail its check.
    bool found = false, shown = true;
    // No point lies at 100.5; it is contained because it falls between the first point at 100 and
    // the last at 101.
    plotter->ContainsTime(100.5, &found);
    EXPECT_TRUE(found);
    plotter->ContainsTime(101.0001, &found);
    EXPECT_FALSE(found) << "just beyond the last point";
    const double min = plotter->Chart().XAxis()->Min;
    plotter->ShowTime(101.0001, &shown);
    EXPECT_FALSE(shown);
    EXPECT_EQ(plotter->Chart().XAxis()->Min, min) << "nothing changes";
    plotter->ShowTime(100.5, &shown);
    EXPECT_TRUE(shown);
    // The time shown is put in the middle of the axis while the span stays, so Min is the time
    // less half the span, and a data cursor is made visible.
    EXPECT_DOUBLE_EQ(plotter->Chart().XAxis()->Min, 100.5 - plotter->Chart().XAxis()->Span / 2);
    EXPECT_TRUE(plotter->Chart().DataCursor(0)->Visible);
}

TEST_F(Plotter, TheSpanSelectorMatchesWholeMillisecondsOnly)
{
    TPlotXAxis *x = plotter->Chart().XAxis();
    // The span is compared after rounding to whole milliseconds. 1.0004 s is 1000.4 ms, rounds to
    // 1000 and matches the row for 1 s; 1.0006 s rounds to 1001 and matches none, which is -1, as
    // is 90 s.
    struct TCase {
        double seconds;
        int row;
    } cases[] = {{90, -1}, {300, 7}, {0.1, 0}, {86400, 11}, {1.0004, 2}, {1.0006, -1}};
    for (const TCase &c : cases) {
        x->Span = c.seconds * 1000 * kMsDay;
        EXPECT_EQ(plotter->SpanRowOfXAxis(), c.row) << c.seconds;
    }
    plotter->SelectSpanRow(4);
    EXPECT_NEAR(x->Span / kMsDay, 10000, 1e-6);
    plotter->SelectSpanRow(99);
    EXPECT_NEAR(x->Span / kMsDay, 1000, 1e-6) << "an unknown row counts as 1 s";
}

// The toolbar: the window's commands in place of the chart's edit, copy,
// save and print buttons; Start enabled exactly while stopped, Stop while
// running; the import button follows the host's signals.
TEST_F(Plotter, TheToolbarShowsTheWindowsCommandsEnabledByTheState)
{
    TPlotChartWidget *chart = plotter->ChartWidget();
    TPlotToolBarButtons &bar = chart->ToolBarButtons();
    // Finds a button by the hint the user would see and treats an invisible button as missing, so
    // one lookup serves both the hidden and the shown commands. The result points into the button
    // list itself.
    auto button = [&](const QString &hint) -> TPlotToolButton * {
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Button(i).Visible && bar.Hint(i, chart->Translations()) == hint)
                return &bar.Button(i);
        return nullptr;
    };
    for (const char *hidden : {"Edit", "Copy", "Save", "Print"})
        EXPECT_FALSE(button(QString::fromLatin1(hidden))) << hidden << " is the host's command";
    for (const char *shown : {"Import from Tracer", "Export to CSV", "Properties", "About"})
        EXPECT_TRUE(button(QString::fromLatin1(shown))) << shown;
    EXPECT_EQ(bar.IndexOf(TPlotToolButtonKind::Custom), 0);

    // The two pointers are used across starting and stopping, so the state must be changed on the
    // existing buttons; a toolbar that rebuilt its buttons would leave them dangling.
    TPlotToolButton *start = button(QStringLiteral("Start Logging"));
    TPlotToolButton *stop = button(QStringLiteral("Stop Logging"));
    ASSERT_TRUE(start && stop);
    EXPECT_TRUE(start->Enabled);
    EXPECT_FALSE(stop->Enabled);
    EXPECT_FALSE(start->Checked || stop->Checked);
    start->OnClick();
    EXPECT_TRUE(plotter->Logging());
    EXPECT_FALSE(start->Enabled);
    EXPECT_TRUE(start->Checked) << "pressed while logging";
    EXPECT_TRUE(stop->Enabled);
    stop->OnClick();
    EXPECT_FALSE(plotter->Logging());
    EXPECT_TRUE(start->Enabled);
    EXPECT_FALSE(stop->Enabled);

    TPlotToolButton *import = button(QStringLiteral("Import from Tracer"));
    int32_t status = 0;
    // Adding a signal to the host's list is not announced to the plotter here, so the test first
    // asks for the status of command 3 and then looks at the button. The status value itself has
    // its own test below.
    plotter->QueryCommandStatus(3, status);
    EXPECT_FALSE(import->Enabled) << "the host has no signal";
    addSignal(QStringLiteral("S"));
    plotter->QueryCommandStatus(3, status);
    EXPECT_TRUE(import->Enabled);
}

TEST_F(Plotter, CommandStatusFollowsTheLoggingState)
{
    // Command 1 is available while stopped, 2 while logging and 3 as soon as the host has a
    // signal; 1 means available and 0 not. The odd starting value shows that the answer is really
    // written.
    int32_t status = 7;
    plotter->QueryCommandStatus(1, status);
    EXPECT_EQ(status, 1);
    plotter->QueryCommandStatus(2, status);
    EXPECT_EQ(status, 0);
    plotter->QueryCommandStatus(3, status);
    EXPECT_EQ(status, 0) << "the host has no signal";
    addSignal(QStringLiteral("S"));
    plotter->QueryCommandStatus(3, status);
    EXPECT_EQ(status, 1);
    plotter->Start();
    plotter->QueryCommandStatus(1, status);
    EXPECT_EQ(status, 0);
    plotter->QueryCommandStatus(2, status);
    EXPECT_EQ(status, 1);
    status = 5;
    // An unknown command leaves the caller's value as it was: 5 goes in and 5 comes out, not 0.
    plotter->QueryCommandStatus(9, status);
    EXPECT_EQ(status, 5);
}

TEST(PlotterAddIn, HostVersionsAndTheDocumentType)
{
    // The number before the first dot decides, and it must be exactly 6: 5.9 and 7.0 both fail. An
    // empty text or a word is refused rather than raising an error.
    struct TCase {
        const char *version;
        bool ok;
    } cases[] = {{"6.2.1", true}, {"6", true}, {"5.9", false}, {"", false}, {"7.0", false}, {"six", false}};
    for (const TCase &c : cases)
        EXPECT_EQ(TVTAddIn::IsVersion6(QString::fromLatin1(c.version)), c.ok) << c.version;
    const QStringList fields = TVTAddIn::DocumentString().split(u'\n');
    // The size is asserted before the fields are read, because the indexes below go up to 11 and a
    // shorter list would be read past its end.
    ASSERT_EQ(fields.size(), 12);
    EXPECT_EQ(fields[0], "{31191CEB-5D42-4D0B-944D-5DC876238C35}");
    EXPECT_EQ(fields[4], ".plt");
    EXPECT_EQ(fields[10], "1");
    EXPECT_EQ(fields[11], "Plotter");
    // The host lists the type only with its icon, which it takes by number from the module.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/addins/Plot/%1.svg").arg(fields[10])));
}

// A member called from a script's thread runs on the main thread through the
// host's helper; without a helper the call fails with a text, it is not dropped.
TEST_F(Plotter, CallsFromOtherThreadsRunOnTheMainThreadOrFail)
{
    TChannel *ch = channels().At(0);
    QString error;
    // The exception is caught inside the thread, since one that leaves a thread function ends the
    // program. The join makes it valid to read error afterwards without a lock.
    std::thread([&] {
        try {
            ch->AddData(1, 2);
        } catch (const EOleSysError &e) {
            error = e.message();
        }
    }).join();
    EXPECT_EQ(error, ZentGetResourceString(plotaddin::Plotter_ThreadSyncMissing));
    EXPECT_EQ(ch->DataCount(), 0);

    // The helper is a local, so its reference count is a constant and Release frees nothing.
    // Synchronize hands the work over to the main thread.
    struct THelper final : IThreadSyncHelper {
        HRESULT QueryInterface(const IID &, void **) override { return E_NOINTERFACE; }
        uint32_t AddRef() override { return 1; }
        uint32_t Release() override { return 1; }
        void Synchronize(const std::function<void()> &work) override { platform::MainThread::run(work); }
    } helper;
    PlotThreads::SetSyncHelper(&helper);
    // The script's thread reads and writes plotter, channel, axis and data
    // view while the main thread paints the chart and starts and stops
    // logging: a member that touched them on the script's thread would race.
    ComPtr<IAxis> axis = plotter->YAxes()->Item(Variant(int32_t(1)));
    ASSERT_TRUE(axis);
    std::atomic<bool> done {false};
    // The worker alone writes these and the main thread reads them after the join, so they need no
    // protection. done is read while the worker still runs and therefore has to be atomic.
    int running = 0, lastCount = 0;
    double lastY = -1;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            ch->AddData(i, i);
            ch->setColor(i);
            ch->setTitle(QStringLiteral("Run %1").arg(i));
            lastCount = ch->DataCount();
            // The index from the call before is still valid here: the channel is bound to no
            // signal, so starting the logging adds nothing to it, and this worker is its one
            // source of points.
            lastY = ch->DataY(lastCount - 1);
            running += plotter->IsRunning() ? 1 : 0;
            axis->setMax(axis->Min() + 10 + i);
            plotter->DataView()->setGridLinesColor(i);
            plotter->setTitle(ch->Name());
        }
        done = true;
    });
    TPlotChartWidget *chart = plotter->ChartWidget();
    // The worker's calls wait for their results, and processQueued is where the main thread
    // carries them out. Joining straight away would leave both threads waiting for each other, so
    // the loop runs until the worker has finished.
    for (int round = 0; !done.load(); ++round) {
        platform::MainThread::processQueued();
        chart->grab();
        round % 2 ? plotter->Stop() : plotter->Start();
    }
    worker.join();
    // The last round may have been an even one, which starts logging, so the state is brought back
    // to stopped whatever the number of rounds was.
    plotter->Stop();
    // The helper goes out of scope with this test, so the pointer to it must be withdrawn before
    // that.
    PlotThreads::SetSyncHelper(nullptr);
    EXPECT_EQ(ch->DataCount(), 50);
    EXPECT_EQ(lastCount, 50);
    EXPECT_EQ(lastY, 49);
    EXPECT_EQ(ch->Title(), "Run 49");
    EXPECT_EQ(ch->Color(), 49);
}

TEST_F(Plotter, AxesFollowTheChartAndTheirMinMaxPutsKeepASpan)
{
    ComPtr<IAxes> yAxes = plotter->YAxes();
    ComPtr<IAxes> xAxes = plotter->XAxes();
    ASSERT_EQ(yAxes->Count(), 1);
    EXPECT_EQ(xAxes->Count(), 1);
    EXPECT_FALSE(xAxes->Add(Variant(QStringLiteral("X2")))) << "no X axes are added";
    EXPECT_EQ(xAxes->Count(), 1);
    ComPtr<IAxis> second = yAxes->Add(Variant(QStringLiteral("Y-AXIS 1")));
    ASSERT_TRUE(second);
    // The clash is found without regard to case: "Y-AXIS 1" collides with the existing "Y-Axis 1"
    // and gets a suffix, but keeps the spelling it was given.
    EXPECT_EQ(second->Name(), "Y-AXIS 1_1");
    EXPECT_EQ(yAxes->Count(), 2);
    EXPECT_EQ(yAxes->Item(Variant(QStringLiteral("y-axis 1")))->Name(), "Y-Axis 1");
    EXPECT_FALSE(yAxes->Item(Variant(int32_t(0))));

    ComPtr<IAxis> y = yAxes->Item(Variant(int32_t(1)));
    y->setMin(0);
    y->setMax(100);
    // The cases build on each other. From 0 to 100, a Min of 20 is taken; a Min of 150 would pass
    // the Max and is ignored; a Max of 50 is taken; a Max of 10 lies under the Min of 20 and is
    // ignored. The axis thus keeps a positive span.
    struct TCase {
        bool min;
        double value, expectMin, expectMax;
    } cases[] = {{true, 20, 20, 100}, {true, 150, 20, 100}, {false, 50, 20, 50}, {false, 10, 20, 50}};
    for (const TCase &c : cases) {
        if (c.min)
            y->setMin(c.value);
        else
            y->setMax(c.value);
        EXPECT_DOUBLE_EQ(y->Min(), c.expectMin) << c.value;
        EXPECT_DOUBLE_EQ(y->Max(), c.expectMax) << c.value;
    }

    // Channel of a Y axis: the first chart channel on it, none when unused.
    ComPtr<IYAxis> secondY = second.as<IYAxis>();
    ASSERT_TRUE(secondY);
    EXPECT_FALSE(secondY->Channel());
    // Both channels are put on the second axis, so the answer must follow the order of the
    // channels in the chart and name the first one.
    channels().At(0)->setYAxis(secondY.get());
    channels().AddChannel(QStringLiteral("B"))->setYAxis(secondY.get());
    ComPtr<IChannel> first = secondY->Channel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), plot(0).Name);
    EXPECT_EQ(channels().At(0)->YAxis()->Name(), "Y-AXIS 1_1");

    // A Y axis the chart drops takes its object along (the objects are not
    // counted: nothing may hold them past that).
    y = {};
    second = {};
    secondY = {};
    first = {};
    plotter->Chart().RemoveAllYAxes();
    EXPECT_EQ(yAxes->Count(), 0);
}

// A virtual signal's value table has no scaling: its labels translate as
// they stand (no division by the unknown factor 0).
TEST_F(Plotter, ValueTableTextsOfAVirtualSignalTranslateUnscaled)
{
    TEnum table(nullptr, QStringLiteral("Gear"));
    table.AddValue(1, 1, QStringLiteral("First"));
    table.AddValue(2, 2, QStringLiteral("Second"));
    TSignal *gear = addSignal(QStringLiteral("Gear"), 1);
    gear->LinkValueTable(&table);
    TChannel *ch = channels().At(0);
    ch->Initialize(QStringLiteral("Gear"));
    // A factor of 0 stands for no known scaling. Dividing a label by it would give no usable
    // number, so the label's own number is looked up in the table.
    EXPECT_EQ(ch->Factor(), 0.0);
    // The label is read as a number, so "1.0" finds the entry for 1. A number without an entry,
    // such as 1.5 or 3, and a text that is no number return false and leave the label unchanged
    // for display.
    struct TCase {
        const char *label, *result;
        bool ok;
    } cases[] = {{"2", "Second", true}, {"1.0", "First", true}, {"1.5", "1.5", false}, {"3", "3", false},
                 {"x", "x", false}};
    for (const TCase &c : cases) {
        QString label = QString::fromLatin1(c.label);
        EXPECT_EQ(ch->TranslateSignalValue(label), c.ok) << c.label;
        EXPECT_EQ(label, QString::fromLatin1(c.result));
    }
    // The table is a local and is destroyed at the end of this test, before the signal in the
    // list, so the signal must not keep pointing to it.
    gear->LinkValueTable(nullptr);
}

TEST_F(Plotter, ADroppedSignalBindsItsChannelButStringAndRawSignalsAreRefused)
{
    addSignal(QStringLiteral("Engine.Speed"), 1);
    TSignal *text = addSignal(QStringLiteral("Engine.Text"));
    text->SetDataType(vtDataTypeString);
    TSignal *raw = addSignal(QStringLiteral("Engine.Raw"));
    raw->SetDataType(vtDataTypeRaw);
    plotter->DropSignal(0, QStringLiteral("Engine.Text"));
    plotter->DropSignal(0, QStringLiteral("Engine.Raw"));
    // An unknown name is dropped without a message: just the String and the Raw signal account for
    // the two boxes counted below. None of the three refused drops marks the document changed.
    plotter->DropSignal(0, QStringLiteral("Engine.Nothing"));
    EXPECT_FALSE(channels().At(0)->BoundSignal());
    EXPECT_EQ(boxes.count("A channel cannot display signals of data type 'String' or 'Raw'."), 2);
    EXPECT_EQ(modified, 0);
    plotter->DropSignal(0, QStringLiteral("Engine.Speed"));
    EXPECT_TRUE(channels().At(0)->BoundSignal());
    EXPECT_EQ(plot(0).Name, "Speed");
    EXPECT_EQ(modified, 1);
}

// A signal name dragged in the suite's signal-name format (from the project
// manager, the library browser or a watch row) binds the channel whose Y axis
// or legend row it is dropped on; over the data view nothing is offered.
TEST_F(Plotter, ASignalDraggedOntoAnAxisOrALegendRowBindsThatChannel)
{
    addSignal(QStringLiteral("Engine.Speed"), 1);
    addSignal(QStringLiteral("Engine.Torque"), 2);
    channels().AddChannel(QStringLiteral("Second"));
    plotter->Chart().Legend()->Visible = true;
    TPlotterForm *form = plotter->Form();
    form->resize(900, 500);
    form->show();
    // The form has to be shown and its events handled before the layout is read, or the rectangles
    // used as drop points might not belong to the final size.
    QCoreApplication::processEvents();
    TPlotChartWidget *chart = plotter->ChartWidget();
    const TPlotLayoutResult layout = chart->CurrentLayout();
    // Sends the events in the order in which Qt delivers them for a real drag. A move that is not
    // accepted ends the attempt, because no drop would follow it, so false means that the place
    // offers nothing.
    auto drop = [&](QPoint at, const QString &name) {
        std::unique_ptr<QMimeData> data(DragFormat::Make(DragFormat::SignalName, name));
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &move);
        if (!move.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &dropped);
        return dropped.isAccepted();
    };
    const TPlotLayoutBox *axis = layout.Find(plotter->Chart().YAxis(0));
    ASSERT_TRUE(axis);
    EXPECT_TRUE(drop(axis->Rect.center(), QStringLiteral("Engine.Speed")));
    EXPECT_EQ(plot(0).Name, "Speed") << "the first channel on the axis";
    const TPlotLayoutBox *legend = layout.Find(plotter->Chart().Legend());
    ASSERT_TRUE(legend);
    QPoint second;
    // The legend's row height is not known here, so the test goes down pixel by pixel, 20 pixels
    // in from the left, until the form reports channel index 1. The null point serves as the mark
    // for not found yet and ends the loop after the first hit.
    for (int y = legend->Rect.top(); y <= legend->Rect.bottom() && second.isNull(); ++y)
        if (form->DropChannelAt(QPoint(legend->Rect.left() + 20, y)) == 1)
            second = QPoint(legend->Rect.left() + 20, y);
    ASSERT_FALSE(second.isNull()) << "the second channel's legend row";
    EXPECT_TRUE(drop(second, QStringLiteral("Engine.Torque")));
    EXPECT_EQ(plot(1).Name, "Torque");
    EXPECT_FALSE(drop(layout.DataView.center(), QStringLiteral("Engine.Speed")));
    form->hide();
}

namespace {

// The actions of a menu by caption (without "&"), submenus included.
QAction *actionOf(QMenu *menu, const QString &caption)
{
    // Goes through the menu in order and enters a submenu right after its own entry, so when a
    // caption occurs twice the first in reading order wins, even if it lies deeper. Without a
    // match the result is null.
    for (QAction *a : menu->actions()) {
        if (QString(a->text()).remove(u'&') == caption)
            return a;
        if (a->menu())
            if (QAction *inner = actionOf(a->menu(), caption))
                return inner;
    }
    return nullptr;
}

} // namespace

// Each context menu ends in "Properties...", which opens the dialog on the
// clicked object's page with that object selected; the plotter menu also
// offers the Layout page.
TEST_F(Plotter, PropertiesInTheMenusOpenTheClickedObjectsPage)
{
    // Further objects are added so that most rows can use an index other than 0; a dialog that
    // merely selected the first object would then fail. The pointers in the table are taken once
    // everything has been added.
    TPlotChart &chart = plotter->Chart();
    chart.AddChannel();
    chart.AddYAxis();
    chart.AddDataCursor();
    chart.AddDataCursor();
    chart.AddLimit();
    struct Row {
        TPlotObjectKind kind;
        int index;
        int page;
        TPlotObject *object;
    };
    // A null object marks a kind for which the test checks the page alone and not the selection.
    const Row rows[] = {
        {TPlotObjectKind::Channel, 1, TPropertiesDialog::pgChannels, chart.Channel(1)},
        {TPlotObjectKind::XAxis, 0, TPropertiesDialog::pgXAxis, nullptr},
        {TPlotObjectKind::YAxis, 1, TPropertiesDialog::pgYAxes, chart.YAxis(1)},
        {TPlotObjectKind::DataCursor, 1, TPropertiesDialog::pgCursors, chart.DataCursor(1)},
        {TPlotObjectKind::Limit, 0, TPropertiesDialog::pgLimits, chart.Limit(0)},
        {TPlotObjectKind::DataView, 0, TPropertiesDialog::pgDataView, nullptr},
        {TPlotObjectKind::Legend, 0, TPropertiesDialog::pgLegend, nullptr},
    };
    int page = -1;
    TPlotObject *selected = nullptr;
    // Stands in for showing the dialog: it notes the active page and the object selected there,
    // then returns as if OK had been pressed. A page whose frame keeps no object selection gives
    // null.
    auto previousDialog = TPropertiesDialog::SetPresenter([&](TPropertiesDialog &d) {
        page = d.ActivePage();
        auto *frame = dynamic_cast<TPropsObjectFrame *>(d.GetFrame(page));
        selected = frame ? frame->Selected() : nullptr;
        return int(QDialog::Accepted);
    });
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.kind));
        TPlotChartClick click;
        click.Kind = row.kind;
        click.Index = row.index;
        std::unique_ptr<QMenu> menu(plotter->Menus().BuildMenu(click, nullptr));
        ASSERT_TRUE(menu);
        QAction *properties = actionOf(menu.get(), "Properties...");
        ASSERT_TRUE(properties);
        EXPECT_EQ(menu->actions().last(), properties);
        // Reset before each trigger, so an entry that opens no dialog fails instead of passing on
        // the page noted by the row before.
        page = -1;
        properties->trigger();
        EXPECT_EQ(page, row.page);
        if (row.object)
            EXPECT_EQ(selected, row.object);
    }
    TPlotChartClick view;
    view.Kind = TPlotObjectKind::DataView;
    std::unique_ptr<QMenu> menu(plotter->Menus().BuildMenu(view, nullptr));
    ASSERT_TRUE(actionOf(menu.get(), "Edit Layout..."));
    page = -1;
    actionOf(menu.get(), "Edit Layout...")->trigger();
    EXPECT_EQ(page, TPropertiesDialog::pgLayout);
    // The presenter is shared by the program and refers to locals of this test, so the earlier one
    // is put back before they go.
    TPropertiesDialog::SetPresenter(previousDialog);
}

// The host's theme colours by their index: toolbar gradient 0 to 1, hot
// button 2 and its border 3, checked button 4 and its border 5, flat in the
// dark style; the popup titles are filled with 4 and framed with 5.
// The plotter menu: Cancel Full Screen only while the host shows the window
// full screen; the items with a picture show it. A context menu brings the
// host window to the front.
TEST_F(Plotter, ThePlotterMenuOffersCancelFullScreenInFullScreenAndShowsThePictures)
{
    TPlotChartClick click;
    click.Kind = TPlotObjectKind::DataView;
    click.Object = plotter->Chart().DataView();
    std::unique_ptr<QMenu> menu(plotter->Menus().BuildMenu(click, nullptr));
    ASSERT_TRUE(menu);
    QAction *cancel = actionOf(menu.get(), "Cancel Full Screen");
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(cancel->icon().isNull());
    for (const char *item : {"Add Channel...", "Edit Layout...", "Clear all Data", "Add Annotation...", "Properties..."})
        EXPECT_FALSE(actionOf(menu.get(), item)->icon().isNull()) << item;
    plotter->SetFullScreen();
    // Visibility is settled when a menu is built, so the menu is built anew after each change of
    // the full screen state.
    menu.reset(plotter->Menus().BuildMenu(click, nullptr));
    EXPECT_TRUE(actionOf(menu.get(), "Cancel Full Screen")->isVisible());
    plotter->CancelFullScreen();
    menu.reset(plotter->Menus().BuildMenu(click, nullptr));
    EXPECT_FALSE(actionOf(menu.get(), "Cancel Full Screen")->isVisible());
    menu.reset();

    ComPtr<TFakeHostWindow> window = makeComObject<TFakeHostWindow>();
    ASSERT_TRUE(plotter->OnWindowCreate(window.get()));
    plotter->Menus().OnRightClicked(&click, plotter->ChartWidget());
    EXPECT_EQ(window->activations, 1) << "the host window comes to the front with its menu";
    // The right click opened a real popup under the chart widget. It is closed here so that it
    // does not stay open into the following tests.
    for (QMenu *open : plotter->ChartWidget()->findChildren<QMenu *>())
        open->close();
    plotter->OnWindowDestroy();
}

TEST_F(Plotter, TheHostsLookColoursTheToolbarAndThePopupTitles)
{
    TPlotterForm::TLook look;
    // The six colours differ in their red part, 10 to 60, so two that were swapped would be
    // noticed. They are also dark enough that a light pixel on the bar has to be text.
    look.Dark = true;
    for (int i = 0; i < 6; ++i)
        look.Colors[size_t(i)] = QColor(10 * (i + 1), 20, 30);
    // The host's main window has a style sheet, which reaches the form.
    plotter->Form()->setStyleSheet(QStringLiteral("QMainWindow::separator { width: 5px; height: 5px; }"));
    plotter->Form()->ApplyLook(look);
    // A reference to the toolbar's own theme, so the checks read what ApplyLook has set and not a
    // copy made before it.
    const TPlotToolBarTheme &theme = plotter->ChartWidget()->ToolBarButtons().Theme();
    EXPECT_TRUE(theme.Flat);
    const QColor shown[] = {theme.GradientStart, theme.GradientStop, theme.Hot, theme.HotBorder, theme.Checked,
                            theme.CheckedBorder};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shown[i], look.Colors[size_t(i)]) << "colour " << i;

    TPlotChartClick click;
    click.Kind = TPlotObjectKind::Channel;
    click.Index = 0;
    std::unique_ptr<QMenu> menu(plotter->Menus().BuildMenu(click, nullptr));
    ASSERT_TRUE(menu);
    auto *title = qobject_cast<QWidgetAction *>(menu->findChild<QAction *>(QStringLiteral("title")));
    ASSERT_TRUE(title && title->defaultWidget());
    const QString sheet = title->defaultWidget()->styleSheet();
    EXPECT_TRUE(sheet.contains(look.Colors[4].name()) && sheet.contains(look.Colors[5].name())) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("color: #e6e6eb"))) << "a light title on the dark fill";

    EXPECT_NE(theme.Ink, TPlotToolBarTheme().Ink) << "light glyphs on the dark bar";
    // The span's caption on the bar: light as the glyphs, also while the
    // program's own palette is the light one (the host's "Dark" docking).
    auto *caption = plotter->Form()->SpanPanel()->findChild<QLabel *>();
    ASSERT_TRUE(caption);
    // The lightest and darkest pixel of the caption as drawn on its bar.
    auto inkRange = [&] {
        const QImage image = plotter->Form()->SpanPanel()->grab(caption->geometry()).toImage();
        int lightest = 0, darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int l = image.pixelColor(x, y).lightness();
                lightest = std::max(lightest, l);
                darkest = std::min(darkest, l);
            }
        return std::pair {lightest, darkest};
    };
    EXPECT_GT(inkRange().first, 180) << "light text on the dark bar";
    // An empty look returns to the default appearance. This shows that the light text colour is
    // taken back with the dark style and not left behind on a light bar.
    plotter->Form()->ApplyLook({});
    EXPECT_FALSE(plotter->ChartWidget()->ToolBarButtons().Theme().Flat) << "raised outside the dark style";
    EXPECT_LT(inkRange().second, 100) << "the program's dark text on the light bar";
    plotter->Form()->setStyleSheet(QString());
    std::unique_ptr<QMenu> light(plotter->Menus().BuildMenu(click, nullptr));
    auto *lightTitle = qobject_cast<QWidgetAction *>(light->findChild<QAction *>(QStringLiteral("title")));
    ASSERT_TRUE(lightTitle && lightTitle->defaultWidget());
    EXPECT_FALSE(lightTitle->defaultWidget()->styleSheet().contains(QStringLiteral("color:")))
        << "the program's text colour on the light fill";
}

// The span panel stands at the window's top right, over the chart; where the
// chart's toolbar reaches under it (a narrow window, a long caption) it goes
// below the toolbar, so that no button is hidden beneath it.
TEST_F(Plotter, TheSpanPanelHidesNoToolbarButton)
{
    TPlotterForm *form = plotter->Form();
    // Works out the buttons' rectangle in the form's coordinates on each call, since every resize
    // moves it. An invalid rectangle means that the layout has no toolbar.
    auto barRect = [&] {
        const TPlotLayoutResult layout = plotter->ChartWidget()->CurrentLayout();
        const TPlotLayoutBox *bar = layout.Find(plotter->ChartWidget()->Chart().ToolBar());
        if (!bar)
            return QRect();
        // The buttons, from the strip's start.
        const int length = plotter->ChartWidget()->ToolBarButtons().Length() + 4;
        // The toolbar's box can be wider than its buttons. Its width is limited to the buttons'
        // length, because empty strip under the panel hides nothing and must not count as an
        // overlap.
        return QRect(plotter->ChartWidget()->mapTo(form, bar->Rect.topLeft()),
                     QSize(std::min(bar->Rect.width(), length), bar->Rect.height()));
    };
    form->resize(900, 400);
    form->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(barRect().isValid());
    // QRect counts its right edge inclusively, so a panel flush with the window's edge ends at
    // width - 1.
    EXPECT_EQ(form->SpanPanel()->geometry().topRight(), QPoint(form->width() - 1, 0)) << "room beside the toolbar";
    EXPECT_FALSE(form->SpanPanel()->geometry().intersects(barRect()));
    form->resize(420, 300);
    // Makes sure that the buttons still end inside the narrow window; otherwise the overlap check
    // below would say little about the buttons the user can see.
    ASSERT_LT(barRect().right(), form->width());
    EXPECT_FALSE(form->SpanPanel()->geometry().intersects(barRect())) << "below the toolbar";
    EXPECT_EQ(form->SpanPanel()->geometry().right(), form->width() - 1);
    form->resize(900, 400);
    EXPECT_EQ(form->SpanPanel()->y(), 0) << "back beside it";
    form->hide();
}

TEST_F(Plotter, TheChannelMenuEnablesByTheChannelsAndTheLoggingState)
{
    TPlotChartClick click;
    click.Kind = TPlotObjectKind::Channel;
    click.Index = 0;
    std::unique_ptr<QMenu> menu(plotter->Menus().BuildMenu(click, nullptr));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(actionOf(menu.get(), "Remove Channel")->isEnabled()) << "the only channel";
    EXPECT_FALSE(actionOf(menu.get(), "Clear Data")->isEnabled()) << "no points";
    ASSERT_TRUE(actionOf(menu.get(), "<None>"));
    EXPECT_TRUE(actionOf(menu.get(), "Y-Axis 1")->isChecked());

    channels().AddChannel(QStringLiteral("B"));
    channels().At(0)->AddData(1, 1);
    menu.reset(plotter->Menus().BuildMenu(click, nullptr));
    EXPECT_TRUE(actionOf(menu.get(), "Remove Channel")->isEnabled());
    EXPECT_TRUE(actionOf(menu.get(), "Clear Data")->isEnabled());
    plotter->Start();
    menu.reset(plotter->Menus().BuildMenu(click, nullptr));
    EXPECT_FALSE(actionOf(menu.get(), "Clear Data")->isEnabled()) << "not while logging";
    plotter->Stop();

    // The menu built while logging has Clear Data disabled for good, so a new one is needed after
    // the stop before the item can be triggered.
    menu.reset(plotter->Menus().BuildMenu(click, nullptr));
    actionOf(menu.get(), "Clear Data")->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "Clear data of channel \"Channel 1\"?");
    EXPECT_EQ(channels().At(0)->DataCount(), 0) << "answered Yes";
    // The menu was built for channel 0, and after that channel is gone "B" moves up to index 0.
    actionOf(menu.get(), "Remove Channel")->trigger();
    EXPECT_EQ(channels().GetCount(), 1);
    EXPECT_EQ(plot(0).Name, "B");
}

TEST_F(Plotter, ZoomToFitSignalIsOfferedForOneNumericChannelOnTheAxis)
{
    addSignal(QStringLiteral("Speed"), 1)->SetMin(-10);
    signalList->FindSignal(QStringLiteral("Speed"))->SetMax(250);
    TSignal *text = addSignal(QStringLiteral("Text"));
    text->SetDataType(vtDataTypeString);
    TPlotterCommands &commands = plotter->Commands();
    TPlotYAxis *axis = plotter->Chart().YAxis(0);
    // The command works on the axis selected here. The selection is made again after a channel is
    // added below, so that the commands judge the axis as it is then.
    commands.SelectAxis(axis);
    channels().At(0)->Initialize(QStringLiteral("Text"));
    // Shown and usable are separate answers: one channel on the axis makes the command appear, and
    // a numeric signal is needed to enable it.
    EXPECT_TRUE(commands.ZoomToFitSignalVisible());
    EXPECT_FALSE(commands.CanZoomToFitSignal()) << "a string signal";
    channels().At(0)->Initialize(QStringLiteral("Speed"));
    EXPECT_TRUE(commands.CanZoomToFitSignal());
    commands.ZoomToFitSignal();
    // The axis takes the signal's limits: Min is -10 and the span is 250 - (-10) = 260.
    EXPECT_EQ(axis->Min, -10);
    EXPECT_EQ(axis->Span, 260);
    commands.SelectAxis(axis);
    channels().AddChannel(QStringLiteral("Second"));
    EXPECT_FALSE(commands.ZoomToFitSignalVisible()) << "two channels share the axis";
    commands.SelectAxis(plotter->Chart().XAxis());
    EXPECT_FALSE(commands.ZoomToFitSignalVisible());
}

// Ctrl+Left and Ctrl+Right step through the annotations only while the data
// view is selected; otherwise the keys stay the chart's.
TEST_F(Plotter, CtrlArrowsStepThroughAnnotationsOnlyWhileTheDataViewIsSelected)
{
    TPlotChart &chart = plotter->Chart();
    chart.XAxis()->Min = 0;
    chart.XAxis()->Span = 100;
    TPlotAnnotation *a = chart.Annotation(chart.AddAnnotation());
    a->Reference = PlotEnums::refChannel;
    a->ChannelName = plot(0).Name;
    a->X = 90;
    TPlotChartWidget *widget = plotter->ChartWidget();
    // Emits the widget's signal directly, so the receiver's decision is read from consumed; false
    // means that the key is left to the chart's own handling.
    auto press = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
        bool consumed = false;
        emit widget->KeyPressed(&key, &consumed);
        return consumed;
    };
    for (TPlotObject *selected : {static_cast<TPlotObject *>(nullptr), static_cast<TPlotObject *>(chart.XAxis()),
                                  static_cast<TPlotObject *>(chart.Channel(0))}) {
        widget->SelectObject(selected);
        EXPECT_FALSE(press());
        EXPECT_EQ(chart.XAxis()->Min, 0);
    }
    widget->SelectObject(chart.DataView());
    EXPECT_TRUE(press());
    // The annotation at 90 is brought to the middle of a span of 100, so Min becomes 90 - 50 = 40.
    EXPECT_EQ(chart.XAxis()->Min, 40);
}

// Save Axis Settings keeps the values of the axis it was chosen on; the
// others return on resume to where they were at the pause.
TEST_F(Plotter, SaveAxisSettingsStoresOnlyItsAxis)
{
    TPlotChart &chart = plotter->Chart();
    plotter->YAxes()->Add(Variant(QStringLiteral("B")));
    TPlotYAxis *first = chart.YAxis(0), *second = chart.YAxis(1);
    first->Min = 0, second->Min = 0;
    TPlotChartControl &control = plotter->ChartWidget()->Control();
    TPlotterCommands &commands = plotter->Commands();
    first->Min = 10;
    second->Min = 20;
    commands.SelectAxis(first);
    commands.SaveAxisSettings();
    // The second axis moves on after the first was saved. On resume it must come back to 25, its
    // value at the pause; 20 would show that saving one axis had stored the other too.
    second->Min = 25;
    control.Pause();
    first->Min = 99;
    second->Min = 99;
    control.Resume();
    EXPECT_EQ(first->Min, 10) << "saved by hand";
    EXPECT_EQ(second->Min, 25) << "as at the pause, not as at the other axis's save";

    first->Min = 1;
    second->Min = 2;
    commands.SelectAxis(second);
    // The second axis is selected but both are saved, so both return to their own values, 1 and 2,
    // after the common change to 50.
    commands.SaveAllAxesSettings();
    control.Pause();
    first->Min = second->Min = 50;
    control.Resume();
    EXPECT_EQ(first->Min, 1);
    EXPECT_EQ(second->Min, 2);
}

// Choosing a channel in the cursor's Channel submenu selects it and snaps
// the cursor onto its nearest point.
TEST_F(Plotter, TheCursorsChannelItemSnapsTheCursorToThatChannel)
{
    TPlotChart &chart = plotter->Chart();
    chart.XAxis()->Min = 0;
    chart.XAxis()->Span = 100;
    channels().AddChannel(QStringLiteral("B"));
    plot(1).AddXY(31, 5);
    plot(1).AddXY(80, 5);
    TPlotChartWidget *widget = plotter->ChartWidget();
    widget->resize(800, 500);
    TPlotDataCursor &cursor = *chart.DataCursor(0);
    // From 40 the point at 31 is 9 away and the one at 80 is 40 away, so the cursor has to move
    // left.
    cursor.Pointer1Position = 40;
    TPlotterCommands &commands = plotter->Commands();
    commands.SelectCursor(0);
    commands.SetCursorChannel(QStringLiteral("B"));
    EXPECT_EQ(widget->SelectedObject(), chart.Channel(1));
    EXPECT_NEAR(cursor.Pointer1Position, 31, 0.5) << "on the point at X = 31";
    // This entry names no channel and clears the selection instead.
    commands.SetCursorChannel(QStringLiteral("<All>"));
    EXPECT_EQ(widget->SelectedObject(), nullptr);
}

TEST_F(Plotter, NextAnnotationSkipsTheOneInTheMiddleBand)
{
    TPlotChart &chart = plotter->Chart();
    chart.XAxis()->Min = 0;
    chart.XAxis()->Span = 100;
    for (double x : {50.0, 55.0, 80.0, 30.0}) {
        TPlotAnnotation *a = chart.Annotation(chart.AddAnnotation());
        a->Reference = PlotEnums::refChannel;
        a->ChannelName = plot(0).Name;
        a->X = x;
    }
    TPlotterCommands &commands = plotter->Commands();
    ASSERT_TRUE(commands.NextAnnotation());
    // The view starts at 0 to 100 with its middle at 50. Centring 80 gives 80 - 50 = 30 for Min;
    // going back from there centres 55 and gives 5.
    EXPECT_EQ(chart.XAxis()->Min, 30) << "80 centred: 50 and 55 lie within the band";
    ASSERT_TRUE(commands.PreviousAnnotation());
    EXPECT_EQ(chart.XAxis()->Min, 5) << "55, the nearest left of the band";
    chart.XAxis()->Min = 50;
    EXPECT_FALSE(commands.NextAnnotation()) << "none right of the band";

    // Annotations are numbered in the order in which they were added, so index 1 is the one at 55.
    // After its removal the one at 80 moves to that index and must bring its channel name along.
    commands.SelectAnnotation(1);
    commands.RemoveAnnotation();
    ASSERT_EQ(chart.AnnotationCount(), 3);
    EXPECT_EQ(chart.Annotation(1)->X, 80);
    EXPECT_EQ(chart.Annotation(1)->ChannelName, plot(0).Name);
}

TEST_F(Plotter, SetMasterAxisPutsTheAxisOnTopAndTheGridFollowsIt)
{
    TPlotChart &chart = plotter->Chart();
    plotter->YAxes()->Add(Variant(QStringLiteral("B")));
    plotter->YAxes()->Add(Variant(QStringLiteral("C")));
    for (int i = 0; i < 3; ++i)
        chart.YAxis(i)->ZOrder = i;
    TPlotterCommands &commands = plotter->Commands();
    commands.SelectAxis(chart.YAxis(2));
    EXPECT_FALSE(commands.CanSetMasterAxis()) << "already on top";
    commands.SelectAxis(chart.YAxis(0));
    ASSERT_TRUE(commands.CanSetMasterAxis());
    commands.SetMasterAxis();
    // The chosen axis changes places with the one on top: 0, 1, 2 becomes 2, 1, 0. Moving the
    // others down by one instead would have given the middle axis 0.
    EXPECT_EQ(chart.YAxis(0)->ZOrder, 2);
    EXPECT_EQ(chart.YAxis(1)->ZOrder, 1);
    EXPECT_EQ(chart.YAxis(2)->ZOrder, 0);
    EXPECT_EQ(chart.DataView()->GridYAxisName, "Y-Axis 1");
}

TEST_F(Plotter, AddChannelTakesTheHostsChoiceButNoStringSignal)
{
    addSignal(QStringLiteral("Engine.Speed"), 1);
    TSignal *text = addSignal(QStringLiteral("Engine.Text"));
    text->SetDataType(vtDataTypeString);
    QString choice = QStringLiteral("Engine.Text");
    // Takes the place of the host's selection dialog. choice is captured by reference, so changing
    // the variable later changes what the next call picks.
    TAutoSignals::SetSelectDialogs(
        [&](IVTSignal *) { return ComPtr<IVTSignal>(AutoObjectOf(signalList->FindSignal(choice))); }, {});
    plotter->Commands().AddChannel();
    EXPECT_EQ(channels().GetCount(), 1);
    EXPECT_TRUE(boxes.contains("A channel cannot display signals of data type 'String' or 'Raw'."));
    choice = QStringLiteral("Engine.Speed");
    plotter->Commands().AddChannel();
    ASSERT_EQ(channels().GetCount(), 2);
    EXPECT_EQ(plot(1).Name, "Speed");
    EXPECT_TRUE(channels().At(1)->BoundSignal());
    EXPECT_NE(plot(1).Color, plot(0).Color) << "two curves in one colour";
    EXPECT_EQ(plotter->ChartWidget()->SelectedObject(), &plot(1)) << "the new channel is selected";
    // The lambda refers to locals of this test, so it is withdrawn before they go.
    TAutoSignals::SetSelectDialogs({}, {});
}

// Past the store's first chunks: every change is a point, none lost or reordered.
TEST_F(Plotter, ManyValueChangesAllBecomePoints)
{
    TSignal *speed = addSignal(QStringLiteral("Speed"), 1);
    channels().At(0)->Initialize(QStringLiteral("Speed"));
    plotter->Start();
    // The signal starts at 1, so the first value 0 is already a change. After that each value
    // equals its point's index, so a lost or misplaced point would show as a wrong value further
    // on.
    for (int i = 0; i < 100000; ++i)
        speed->SetValue(i);
    ASSERT_EQ(plot(0).Points().Count(), 100000u);
    EXPECT_EQ(plot(0).Points().Y(8192), 8192);
    EXPECT_EQ(plot(0).Points().Y(99999), 99999);
}

namespace {

// A trace of (time, signal index, value) rows.
TPlotImportReader rows(std::vector<std::tuple<double, int, double>> list)
{
    // The list is captured by value, so the reader stays usable after the call that made it. It
    // stops as soon as the receiver returns false, which is how an import ends the reading early.
    return [list](const std::function<bool(double, int, double)> &point) {
        for (const auto &[t, i, v] : list)
            if (!point(t, i, v))
                return;
    };
}

} // namespace

TEST_F(Plotter, ImportMakesChannelsSkipsNaNAndFreesUnusedSeparateAxes)
{
    addSignal(QStringLiteral("Engine.Speed"));
    addSignal(QStringLiteral("Engine.Torque"));
    const QList<TPlotImportSignal> chosen = {{"Engine.Speed", "Speed"}, {"Engine.Torque", "Torque"}};
    // Speed gets the points at 1.0 and 2.5. Torque has NaN at 1.5, which is skipped, and so gets a
    // single point at 2.0.
    ASSERT_TRUE(PlotterImport::ImportSignals(*plotter, QString(), chosen,
                                             rows({{1.0, 0, 10}, {1.5, 1, std::nan("")}, {2.0, 1, 7}, {2.5, 0, 11}}),
                                             true, true, true));
    TPlotChart &chart = plotter->Chart();
    ASSERT_EQ(channels().GetCount(), 2) << "the empty first channel made room";
    EXPECT_EQ(plot(0).Name, "Speed");
    EXPECT_EQ(plot(0).Points().Count(), 2u);
    EXPECT_EQ(plot(1).Points().Count(), 1u) << "NaN skipped";
    EXPECT_EQ(plot(1).Points().Y(0), 7);
    ASSERT_EQ(chart.YAxisCount(), 2) << "an axis each; the unused first one is freed";
    EXPECT_EQ(plot(0).YAxisName, "Speed");
    EXPECT_EQ(plot(1).YAxisName, "Torque");
    EXPECT_EQ(chart.YAxis(1)->Title, "Torque");
    // The whole import counts as one change of the document, however many channels, axes and
    // points it adds.
    EXPECT_EQ(modified, 1);
    // A day has 86400e6 microseconds, so the factor times that number must give one day.
    EXPECT_NEAR(PlotterImport::DaysPerMicrosecond * 86400e6, 1.0, 1e-9);
}

// Esc on the progress of a long read stops it: the points read so far stay,
// the rest of the trace is not read, and the import counts as done.
TEST_F(Plotter, EscOnTheImportsProgressKeepsWhatWasRead)
{
    addSignal(QStringLiteral("Speed"));
    int read = 0;
    bool stopped = false;
    TPlotImportReader reader = [&](const std::function<bool(double, int, double)> &point) {
        for (int i = 0; i < 10; ++i) {
            // A row with signal index -1 carries no point: its value is the share of the trace
            // read so far. Its return value tells the reader whether to go on.
            if (!point(0.0, -1, i / 10.0)) {
                stopped = true;
                return;
            }
            ++read;
            point(1.0 + i, 0, i);
            // The fourth row has been passed on when Esc arrives. The progress call for i = 4 then
            // returns false, so read stays at 4 and four points are kept.
            if (i == 3)
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *progress = qobject_cast<QProgressDialog *>(w)) {
                        progress->show();  // as after its delay
                        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        QCoreApplication::sendEvent(progress, &esc);
                    }
        }
    };
    ASSERT_TRUE(PlotterImport::ImportSignals(*plotter, QString(), {{"Speed", "Speed"}}, reader, false, false, false));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(read, 4);
    EXPECT_EQ(plot(0).Points().Count(), 4u) << "the points before Esc stay";
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog *>(w)) << "the progress went with the import";
}

TEST_F(Plotter, ImportAsksPerChannelWithPointsAndTheToAllAnswersStick)
{
    const QList<TPlotImportSignal> chosen = {{"A", "A"}, {"B", "B"}, {"C", "C"}};
    for (const char *name : {"A", "B", "C"})
        addSignal(QString::fromLatin1(name));
    // The three channels are bound to the signals to be imported, so the import meets channels
    // that already hold points and has to ask about them.
    channels().At(0)->Initialize(QStringLiteral("A"));
    channels().AddChannel(QString())->Initialize(QStringLiteral("B"));
    channels().AddChannel(QString())->Initialize(QStringLiteral("C"));
    // Every case starts with one point in each channel. The trace offers one more for each, so a
    // count of 2 means that the channel was imported and 1 that it was left alone.
    auto fill = [&] {
        for (int i = 0; i < 3; ++i) {
            channels().At(i)->PlotChannel()->Points().Clear();
            channels().At(i)->AddData(0, 1);
        }
    };
    // The answers go to A, B and C in turn. A "to all" answer settles the remaining channels
    // without asking, as the one question for mrYesToAll shows. Cancel ends the import with
    // nothing added, even to A, which had been answered with Yes.
    struct TCase {
        std::vector<int> answers;
        bool done;
        std::vector<uint64_t> counts;  // points of A, B, C afterwards
        int asked;
    } cases[] = {
        {{mrYes, mrNo, mrYes}, true, {2, 1, 2}, 3},
        {{mrYesToAll}, true, {2, 2, 2}, 1},
        {{mrNo, mrNoToAll}, true, {1, 1, 1}, 2},
        {{mrYes, mrCancel}, false, {1, 1, 1}, 2},
    };
    for (const TCase &c : cases) {
        fill();
        size_t next = 0;
        // Hands out the answers of the case in order and counts them through next. It refers to
        // locals of this loop; TearDown puts the presenter from before the fixture back.
        SetMessageBoxPresenter([&](const TMessageBoxRequest &) { return next < c.answers.size() ? c.answers[next++] : int(mrYes); });
        const bool done = PlotterImport::ImportSignals(*plotter, QString(), chosen,
                                                       rows({{5, 0, 2}, {5, 1, 2}, {5, 2, 2}}), false, false, false);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(int(next), c.asked);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(channels().At(i)->PlotChannel()->Points().Count(), c.counts[size_t(i)]) << "channel " << i;
    }
}
