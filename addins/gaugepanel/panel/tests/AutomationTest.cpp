// The scene and instrument objects as scripts reach them: the collections'
// Item rules, faces that fail with RPC_E_DISCONNECTED once their scene or
// instrument went, the one object serving IControl and the instrument's
// own members, and setters that run on the main thread.
#include "addins/gaugepanel/panel/ControlsAutomation.h"
#include "typelibs/Veltrix6/Properties.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelThreads.h"
#include "addins/gaugepanel/panel/PanelWindow.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ScenesAutomation.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "addins/gaugepanel/controls/RoundMeter.h"

#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include "platform/com/DispatchCall.h"
#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptEngine.h"
#include "platform/script/ScriptError.h"
#include "typelibs/Veltrix6/Application.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The host's helper: runs the work on the main thread and counts the calls.
class TCountingSyncHelper final : public IThreadSyncHelper
{
public:
    // The helper lives on a test's stack, so the reference count is a constant: AddRef and Release
    // answer 1 and free nothing, and the test's scope alone ends its life.
    HRESULT QueryInterface(const IID &, void **) override { return E_NOINTERFACE; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    void Synchronize(const std::function<void()> &procedure) override
    {
        ++calls;
        // Queues the procedure for the thread of qApp and blocks the caller until it has run. That
        // thread must be processing events, as onWorker makes it do, and must not be the caller
        // itself, since a blocking queued call to one's own thread deadlocks.
        QMetaObject::invokeMethod(qApp, procedure, Qt::BlockingQueuedConnection);
    }
    // Atomic because the worker increments it while the main thread resets and compares it.
    std::atomic<int> calls {0};
};

// Runs work on a worker thread while the main thread serves the helper.
void onWorker(const std::function<void()> &work)
{
    std::atomic<bool> done {false};
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents();
    // The flag is set but the thread may still be returning. It must be joined before its
    // destructor runs, since destroying a joinable std::thread terminates the program.
    worker.join();
}

// Looks the name up and then invokes it, handing back the HRESULT of whichever step failed first
// instead of throwing. A caller therefore sees the same code whether an object refuses the lookup
// or the call; to test Invoke alone, call it directly with a number.
HRESULT invokeResult(IDispatch *object, const QString &name, uint16_t flags, const QList<Variant> &args,
                     Variant *result = nullptr)
{
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = object->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id);
    if (FAILED(hr))
        return hr;
    Variant local;
    EXCEPINFO excep;
    return tryDispatchInvoke(object, id, flags, args, result ? result : &local, &excep, nullptr);
}

// Google Test builds a new fixture for each test, so each one starts with a fresh window whose
// panel holds the single scene "Scene1". The positions, counts and generated names in the tests
// below depend on that.
class PanelAutomation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = new TPanelWindow;
        window->Initialize();
        face = ComPtr<IInstrumentsPanel>(static_cast<IInstrumentsPanel *>(window));
        panel = window->Panel(); // with its first scene
        // Scenes() is handed out as a more general interface and queried here for the typed one,
        // so a failed query would leave the pointer null. The first test asserts on it before
        // using it.
        scenes = ComPtr<IScenes>(face->Scenes().as<IScenes>());
    }
    void TearDown() override
    {
        // The helper is registered through a static function and so would carry over into the next
        // test, where it would point at a local of this one. The worker test also begins by
        // expecting that no helper is set.
        PanelThreads::SetSyncHelper(nullptr);
        scenes = {};
        face = {};
    }
    // The position counts from 1. Item answers null for a position without a scene and the result
    // is used unchecked, so pass the position of a scene that exists.
    ComPtr<IControls> controls(int position) { return scenes->Item(Variant(int32_t(position)))->Controls(); }

    TPanelWindow *window = nullptr;
    ComPtr<IInstrumentsPanel> face;
    TInstrumentsPanel *panel = nullptr;
    ComPtr<IScenes> scenes;
};

} // namespace

TEST_F(PanelAutomation, ScenesAreFoundByPositionOrNameAndAPanelKeepsOneScene)
{
    ASSERT_TRUE(scenes);
    // An empty name asks for a default one: "Scene" with the first free number, which is 2 beside
    // the first scene.
    EXPECT_EQ(scenes->Add(QString())->Name(), QStringLiteral("Scene2"));
    // Names are compared without regard to case, so "scene1" clashes with "Scene1". The number is
    // appended to the text as it was given: "scene1" and 1 make "scene11".
    EXPECT_EQ(scenes->Add(QStringLiteral("scene1"))->Name(), QStringLiteral("scene11")) << "a taken name is numbered";
    EXPECT_EQ(scenes->Count(), 3);

    // A string behind two references, as a script's variable may arrive. The variants hold
    // pointers to these locals, which must therefore outlive the table.
    QString byRefText = QStringLiteral("2");
    Variant inner = Variant::byRef(&byRefText);
    Variant outer = Variant::byRef(&inner);
    // The scenes are now Scene1, Scene2 and scene11. Integers of either width are positions from 1
    // to 3, so 0 and 4 find nothing. A plain string is a name, so "2" finds nothing although there
    // is a second scene, while the same text behind the two references is taken as position 2. A
    // double is not rounded to a position, even when it is whole.
    const struct
    {
        Variant index;
        QString scene; // empty: nothing
    } cases[] = {
        {Variant(int32_t(1)), QStringLiteral("Scene1")}, {Variant(int16_t(3)), QStringLiteral("scene11")},
        {Variant(int32_t(0)), {}},                       {Variant(int32_t(4)), {}},
        {Variant(QStringLiteral("SCENE2")), QStringLiteral("Scene2")},
        {Variant(QStringLiteral("2")), {}},              {outer, QStringLiteral("Scene2")},
        {Variant(2.0), {}},
    };
    for (const auto &c : cases) {
        ComPtr<IScene> s = scenes->Item(c.index);
        EXPECT_EQ(s ? s->Name() : QString(), c.scene) << c.index.toString().toStdString();
    }
    EXPECT_EQ(scenes->Item(Variant(int32_t(1))).get(), scenes->Item(Variant(QStringLiteral("scene1"))).get())
        << "one face per scene";
    // ActiveScene answers an IDispatch, so the scene is converted to the same interface before the
    // addresses are compared. It also shows that adding scenes leaves the first one active.
    EXPECT_EQ(face->ActiveScene().get(), ComPtr<IDispatch>(scenes->Item(Variant(int32_t(1)))).get());

    // The loop runs 98 times and each Add succeeds, so 3 scenes become 101. At n = 11 the clash is
    // resolved by numbering, as for "scene1" above. A default name is searched for up to Scene100,
    // so the unnamed Add that follows answers null and the count stays at 101.
    for (int n = 3; n <= 100; ++n) // Scene11 is taken: scene11
        scenes->Add(QStringLiteral("Scene%1").arg(n));
    EXPECT_FALSE(scenes->Add(QString())) << "Scene1 to Scene100 taken";
    EXPECT_EQ(scenes->Count(), 101);

    scenes->ClearAll();
    EXPECT_EQ(scenes->Count(), 1) << "a new default scene";
    // Removing the last remaining scene by name obeys the same rule as ClearAll: the panel ends
    // with one scene again, and that scene is active.
    scenes->Remove(scenes->Item(Variant(int32_t(1)))->Name());
    ASSERT_EQ(scenes->Count(), 1);
    EXPECT_TRUE(scenes->Item(Variant(int32_t(1)))->IsActive());
}

TEST_F(PanelAutomation, SceneIndexActivationAndNames)
{
    scenes->Add(QStringLiteral("B"));
    scenes->Add(QStringLiteral("C"));
    ComPtr<IScene> c = scenes->Item(Variant(QStringLiteral("C")));
    // The order is Scene1, B, C, so C has index 3 and the valid range is 1 to 3. Both puts lie
    // just outside it and are ignored, not clamped: a clamp would have moved C to the front on the
    // first one.
    c->setIndex(0);
    c->setIndex(4);
    EXPECT_EQ(c->Index(), 3) << "0 and count + 1 do nothing";
    // Moving C to the front shifts the others back: C, Scene1, B. Next is then Scene1, and
    // Previous wraps from the first scene round to the last, B.
    c->setIndex(1);
    EXPECT_EQ(c->Index(), 1);
    EXPECT_EQ(panel->Scenes().first()->objectName(), QStringLiteral("C"));
    EXPECT_EQ(c->Next()->Name(), QStringLiteral("Scene1"));
    EXPECT_EQ(c->Previous()->Name(), QStringLiteral("B"));

    ComPtr<IScene> last = scenes->Item(Variant(int32_t(3)));
    last->setIsActive(true);
    EXPECT_TRUE(last->IsActive());
    // Deactivating a scene hands the activity to the one after it, so that some scene stays
    // active. B is third of three, so the turn goes to position 1, which is C.
    last->setIsActive(false);
    EXPECT_TRUE(scenes->Item(Variant(int32_t(1)))->IsActive()) << "false on the last scene wraps to the first";

    // The clash check does not leave out the scene being renamed: "c" equals its present name "C"
    // when case is ignored, so it is numbered to "c1". Instruments follow another rule and keep
    // their old name on a clash.
    c->setName(QStringLiteral("c"));
    EXPECT_EQ(c->Name(), QStringLiteral("c1")) << "its own name in other letters is taken";
}

TEST_F(PanelAutomation, FacesOfARemovedSceneOrInstrumentAreDisconnected)
{
    ComPtr<IScene> second = scenes->Add(QStringLiteral("Second"));
    ComPtr<IControls> items = second->Controls();
    ComPtr<IControl> meter = items->Add(QStringLiteral("VerticalMeter"));
    // The signals must exist before the wrapper is built on them and before an instrument can be
    // bound. They are taken down in the reverse order: the panel lets go of the wrapper, the
    // wrapper is deleted, and then Cleanup runs.
    TSignals::Initialize();
    {
        auto *signalsAuto = new TAutoSignals(TSignals::Instance());
        panel->SetSignals(signalsAuto);
        TSignals::Instance()->AddSignal(QStringLiteral("Lamp"));
        meter->setSignal(signalsAuto->Item(Variant(QStringLiteral("Lamp"))));
        EXPECT_EQ(panel->BindingCount(), 1);
        EXPECT_EQ(meter->Signal()->Name(), QStringLiteral("Lamp"));

        // The scene goes while its instrument is still bound to Lamp, and the signals are still
        // there, so the binding count can be seen to fall from 1 to 0 as part of the removal.
        scenes->Remove(QStringLiteral("Second"));
        EXPECT_EQ(panel->BindingCount(), 0) << "unbound before freed";
        panel->SetSignals(nullptr);
        delete signalsAuto;
    }
    TSignals::Cleanup();

    Variant result;
    // The three faces are kept alive by the test's own pointers, although the scene and the
    // instrument behind them are gone. Holding a face does not keep its target, so each call has
    // to check for it.
    EXPECT_EQ(invokeResult(second.get(), QStringLiteral("Name"), DISPATCH_PROPERTYGET, {}, &result), RPC_E_DISCONNECTED);
    EXPECT_EQ(invokeResult(items.get(), QStringLiteral("Count"), DISPATCH_PROPERTYGET, {}), RPC_E_DISCONNECTED);
    EXPECT_EQ(invokeResult(meter.get(), QStringLiteral("Left"), DISPATCH_PROPERTYGET, {}), RPC_E_DISCONNECTED);
    // Calls by number, without a name lookup, because invokeResult would return as soon as the
    // lookup was refused. This shows that Invoke makes the check by itself.
    EXPECT_EQ(meter->Invoke(1, GUID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, &result, nullptr, nullptr),
              RPC_E_DISCONNECTED);
    // A typed getter returns its value and has no HRESULT to give, so the same code arrives as an
    // exception.
    try {
        meter->Left();
        ADD_FAILURE() << "a typed call on a freed instrument";
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), RPC_E_DISCONNECTED);
    }
}

TEST_F(PanelAutomation, InstrumentsAreAddedByTypeNameAndEachItemIsANewObject)
{
    ComPtr<IControls> items = controls(1);
    // The type name is matched without regard to case, but Type answers the registered spelling,
    // and the default name is built from that spelling with a number.
    ComPtr<IControl> meter = items->Add(QStringLiteral("verticalmeter"));
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->Type(), QStringLiteral("VerticalMeter"));
    EXPECT_EQ(meter->Name(), QStringLiteral("VerticalMeter1"));
    // Add throws for an unknown type, and Invoke turns the throw into this code. The failed call
    // leaves nothing behind, so the count stays at 1.
    EXPECT_EQ(invokeResult(items.get(), QStringLiteral("Add"), DISPATCH_METHOD, {Variant(QStringLiteral("Unknown"))}),
              DISP_E_EXCEPTION);
    EXPECT_EQ(items->Count(), 1);

    ComPtr<IControl> a = items->Item(Variant(int32_t(1)));
    ComPtr<IControl> b = items->Item(Variant(QStringLiteral("verticalmeter1")));
    // Unlike scenes, instruments get a new wrapper from each Item call, so two pointers to the
    // same instrument differ. Compare instruments by name, not by address. The way back up,
    // through Collection and Parent, does lead to the one existing face.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->Name(), b->Name());
    EXPECT_FALSE(items->Item(Variant(int32_t(2))));
    EXPECT_EQ(a->Collection().get(), items.get());
    EXPECT_EQ(items->Parent().get(), scenes->Item(Variant(int32_t(1))).get());

    items->Add(QStringLiteral("Clock"));
    // "clock1" clashes with Clock1 when case is ignored, and "9 lives" begins with a digit and
    // contains a space. Neither is altered to fit, as a scene's name would be; the put simply does
    // nothing.
    meter->setName(QStringLiteral("clock1"));
    meter->setName(QStringLiteral("9 lives"));
    EXPECT_EQ(meter->Name(), QStringLiteral("VerticalMeter1")) << "a taken or invalid name is ignored";
    meter->setName(QStringLiteral("Lamp"));
    EXPECT_EQ(meter->Name(), QStringLiteral("Lamp"));
    // Removal ignores case too, and a name that is not there is no error: two instruments less one
    // leaves one.
    items->Remove(QStringLiteral("LAMP"));
    items->Remove(QStringLiteral("nothing"));
    EXPECT_EQ(items->Count(), 1);
    items->ClearAll();
    EXPECT_EQ(items->Count(), 0);
}

TEST_F(PanelAutomation, OneObjectAnswersForIControlAndTheInstrumentsOwnMembers)
{
    ComPtr<IControl> meter = controls(1)->Add(QStringLiteral("VerticalMeter"));
    const QString name = QStringLiteral("Name"), caption = QStringLiteral("Caption"), none = QStringLiteral("NoSuchMember");
    DISPID nameId = DISPID_UNKNOWN, captionId = DISPID_UNKNOWN;
    ASSERT_EQ(meter->GetIDsOfNames(GUID_NULL, &name, 1, 0, &nameId), S_OK);
    ASSERT_EQ(meter->GetIDsOfNames(GUID_NULL, &caption, 1, 0, &captionId), S_OK);
    // The two sets of members share one object but not one range of identifiers: those of IControl
    // lie below DISPID_InstrumentFirst and the instrument's own start at 0x100, so a number alone
    // tells which set it belongs to.
    EXPECT_LT(nameId, DISPID_InstrumentFirst);
    EXPECT_EQ(captionId, 0x100);
    DISPID id = DISPID_UNKNOWN;
    // The interface passed to the lookup narrows it. With IID_IControl the instrument's own
    // Caption is unknown, while with GUID_NULL both sets are searched.
    EXPECT_EQ(meter->GetIDsOfNames(IID_IControl, &caption, 1, 0, &id), DISP_E_UNKNOWNNAME) << "IControl alone";
    EXPECT_EQ(meter->GetIDsOfNames(GUID_NULL, &none, 1, 0, &id), DISP_E_UNKNOWNNAME);
    auto ex = meter.as<IDispatchEx>();
    ASSERT_TRUE(ex);
    // IDispatchEx must give the same number for a name as GetIDsOfNames, since a client may look
    // up by one and call by the other.
    EXPECT_EQ(ex->GetDispID(caption, 0, &id), S_OK);
    EXPECT_EQ(id, captionId);
    EXPECT_EQ(ex->GetDispID(none, 0, &id), DISP_E_UNKNOWNNAME);

    // Caption goes to the widget's Qt property and Left to its position. Both are checked on the
    // widget itself, so a wrapper that merely remembered the value would fail.
    dispatchPut(meter.get(), caption, Variant(QStringLiteral("Speed")));
    EXPECT_EQ(panel->AllInstruments().first()->property("Caption").toString(), QStringLiteral("Speed"));
    EXPECT_EQ(dispatchGet(meter.get(), caption).toString(), QStringLiteral("Speed"));
    dispatchPut(meter.get(), QStringLiteral("Left"), Variant(int32_t(77)));
    EXPECT_EQ(panel->AllInstruments().first()->x(), 77);
    meter->setWidth(0);
    EXPECT_EQ(meter->Width(), panel->AllInstruments().first()->width());
    meter->SetBounds(5, 6, 30, 40);
    EXPECT_EQ(panel->AllInstruments().first()->geometry(), QRect(5, 6, 30, 40));
}

TEST_F(PanelAutomation, SettersFromAWorkerRunOnTheMainThreadOnlyWhenTheValueChanges)
{
    ComPtr<IControls> items = controls(1);
    QString error;
    // No helper is set yet, so the Add has no way to the main thread and throws. The exception is
    // caught on the worker, which it must not leave, and its message is carried out for the check.
    onWorker([&] {
        try {
            items->Add(QStringLiteral("VerticalMeter"));
        } catch (const Exception &e) {
            error = e.message();
        }
    });
    EXPECT_TRUE(error.contains(QLatin1String("host"))) << "without the host's helper: " << error.toStdString();
    EXPECT_EQ(items->Count(), 0);

    TCountingSyncHelper helper;
    PanelThreads::SetSyncHelper(&helper);
    ComPtr<IControl> meter;
    onWorker([&] { meter = items->Add(QStringLiteral("VerticalMeter")); });
    ASSERT_TRUE(meter) << "returned after the main thread inserted";
    EXPECT_EQ(items->Count(), 1);

    const int left = meter->Left();
    // Add has already gone through the helper, so the count is reset before measuring the setters.
    helper.calls = 0;
    // The setter compares with the current value on the calling thread and returns before it would
    // ask for the main thread.
    onWorker([&] { meter->setLeft(left); });
    EXPECT_EQ(helper.calls, 0) << "the current value needs no main-thread call";
    // Three changed values make three calls. The Item lookup in the last line adds none, so
    // finding a scene does not go through the helper.
    onWorker([&] {
        meter->setLeft(left + 5);
        meter->setName(QStringLiteral("Worker"));
        scenes->Item(Variant(int32_t(1)))->setName(QStringLiteral("Main"));
    });
    EXPECT_EQ(helper.calls, 3);
    EXPECT_EQ(panel->AllInstruments().first()->x(), left + 5);
    EXPECT_EQ(meter->Name(), QStringLiteral("Worker"));
    EXPECT_EQ(panel->Scenes().first()->objectName(), QStringLiteral("Main"));
}

TEST_F(PanelAutomation, AScriptReachesScenesInstrumentsAndTheirOwnMembers)
{
    vbs::ScriptEngine engine;
    engine.addNamedItem(QStringLiteral("Panel"), face.get(), false);
    QString error;
    try {
        // On Error Resume Next comes after the removal, so that a failure in the lines before it
        // still ends the script and reaches the catch. Err.Number is saved at once, since it holds
        // the error of the read just before. In the script Is compares object identity, which
        // shows the separate wrappers of Item.
        engine.addCode(QStringLiteral(
            "Set c = Panel.Scenes.Item(1).Controls\n"
            "Set m = c.Add(\"verticalmeter\")\n"
            "m.Caption = \"Speed\"\n"
            "m.Left = 33\n"
            "twice = (c.Item(1) Is c.Item(1))\n"
            "tag = c.Item(1).Caption\n"
            "c.Remove m.Name\n"
            "On Error Resume Next\n"
            "x = m.Left\n"
            "gone = Err.Number\n"));
        EXPECT_EQ(vbs::toStr(engine.eval(QStringLiteral("twice"))), QStringLiteral("False")) << "two objects";
        EXPECT_EQ(vbs::toStr(engine.eval(QStringLiteral("tag"))), QStringLiteral("Speed"));
        EXPECT_NE(vbs::toStr(engine.eval(QStringLiteral("gone"))), QStringLiteral("0"))
            << "a freed instrument's object fails";
        EXPECT_EQ(vbs::toStr(engine.eval(QStringLiteral("Panel.Scenes.Count"))), QStringLiteral("1"));
    } catch (const vbs::ScriptError &e) {
        error = e.description;
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(panel->AllInstruments().size(), 0);
}

TEST_F(PanelAutomation, ThePropertiesWindowKeepsAnInstrumentsMinimumSizeAndOutlivesTheInstrument)
{
    ComPtr<IControl> meter = controls(1)->Add(QStringLiteral("VerticalMeter"));
    QWidget *w = panel->AllInstruments().first();
    // Gives the widget a minimum height but no minimum width, so that the two rows below can show
    // that each dimension uses its own limit.
    w->setMinimumSize(0, 12);
    ComPtr<IVTProperties> props = meter.as<IVTPropertiesProvider>()->Properties();
    ASSERT_TRUE(props);
    EXPECT_EQ(props.get(), meter.as<IVTPropertiesProvider>()->Properties().get()) << "made once";
    QStringList rows;
    for (int i = 1; i <= props->Count(); ++i)
        rows << props->Item(Variant(int32_t(i)))->Name();
    EXPECT_EQ(rows.mid(0, 5), QStringList({"Name", "Left", "Top", "Width", "Height"})) << "then the instrument's own";
    auto row = [&](const char *name) { return props->Item(Variant(QString::fromLatin1(name))); };
    // The Width row raises 0 to 1, and the Height row raises 3 to the minimum of 12. Setting the
    // width through IControl has no such floor: with a minimum width of 0 the widget really
    // becomes 0 wide.
    row("Width")->setAsInteger(0);
    EXPECT_EQ(w->width(), 1) << "no minimum width: 1";
    row("Height")->setAsInteger(3);
    EXPECT_EQ(w->height(), 12) << "the minimum height, whatever the minimum width";
    meter->setWidth(0);
    EXPECT_EQ(w->width(), 0) << "through IControl the value is passed on";

    // Dropping the test's pointer and clearing the collection leaves the property set alone
    // without an instrument. The widget pointer taken above is dangling from here on and must not
    // be used.
    meter = {};
    controls(1)->ClearAll();
    EXPECT_EQ(row("Left")->AsInteger(), 0) << "a kept set of a freed instrument reads nothing";
    // The put on a dead row is swallowed without a throw, unlike a typed call on a freed
    // instrument or its settings.
    row("Left")->setAsInteger(5);
}

namespace {

// Turns each failed lookup into DISPID_UNKNOWN, so that a missing member and a wrong number can be
// checked with one comparison. The reason for a failure is lost; use invokeResult where the code
// matters.
DISPID idOf(IDispatch *object, const QString &name)
{
    DISPID id = DISPID_UNKNOWN;
    return SUCCEEDED(object->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id)) ? id : DISPID_UNKNOWN;
}

} // namespace

TEST_F(PanelAutomation, InstrumentsAndTheirSettingsAnswerToTheTypeLibrarysNamesAndDispids)
{
    ComPtr<IControls> items = controls(1);
    // A client compiled against the type library calls by these numbers without asking for names,
    // so a changed number breaks it even though lookups by name still work. A number belongs to
    // its interface and not to the name: BevelValue is 0x133 on a VerticalMeter, 0x108 on a
    // ValueIndicator and 0x110 on a VerticalSlider. The settings objects number their own members,
    // again from 0x100 upwards.
    const struct
    {
        const char *type;
        const char *member;    // on the instrument
        DISPID id;
        const char *settings;  // a member of that settings object, or null
        DISPID settingsId;
    } cases[] = {
        {"Bar", "Transparent", 0x100, nullptr, 0},
        {"Bar", "BarSettings", 0x104, "ShowValue", 0x108},
        {"VerticalBar", "BevelBar", 0x10c, "BorderSpacing", 0x104},
        {"HorizontalBar", "MinMax", 0x10d, "Reset", 0x102},
        {"VerticalMeter", "ScaleSettings", 0x108, "StepsMajor", 0x103},
        {"VerticalMeter", "BevelValue", 0x133, "BackColor", 0x100},
        {"HorizontalMeter", "SectorSettings", 0x10c, "Sector3Color", 0x10a},
        {"Analog180Meter", "PointerSettings", 0x10c, "Color", 0x102},
        {"Analog360Meter", "GradientSettings", 0x105, "GradientStopColor", 0x103},
        {"ValueIndicator", "ValueSettings", 0x101, "DecimalPlaces", 0x102},
        {"ValueIndicator", "BevelValue", 0x108, nullptr, 0},
        {"LED", "Settings", 0x102, "Shape", 0x104},
        {"Clock", "BevelClock", 0x105, "BorderStyle", 0x102},
        {"Shape", "BorderWidth", 0x104, nullptr, 0},
        {"Label", "WordWrap", 0x108, nullptr, 0},
        {"Trend", "BevelInner", 0x10d, "BorderColor", 0x103},
        {"BitmapList", "ClearBitmaps", 0x107, nullptr, 0},
        {"Dial", "Destination", 0x1a5, nullptr, 0},
        {"Dial", "GradientSettingsDial", 0x112, "GradientEnable", 0x100},
        {"VerticalSlider", "ShowUnit", 0x102, nullptr, 0},
        {"VerticalSlider", "BevelValue", 0x110, "BorderWidth", 0x101},
        {"HorizontalSlider", "SlotColor", 0x10d, nullptr, 0},
        {"HorizontalSlider", "SignalFeedback", 0x1a0, nullptr, 0},
        {"ToggleSwitch", "TextOn", 0x108, nullptr, 0},
        {"RockerSwitch", "Caption", 0x105, nullptr, 0},
        {"RockerSwitch", "OffValue", 0x104, nullptr, 0},
        {"Button", "ExecuteCommand", 0x10a, nullptr, 0},
        {"ValueEdit", "Value", 0x10b, nullptr, 0},
        {"PictureBox", "ReleaseValue", 0x104, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.member);
        ComPtr<IControl> control = items->Add(QString::fromLatin1(c.type));
        EXPECT_EQ(idOf(control.get(), QString::fromLatin1(c.member)), c.id);
        if (!c.settings)
            continue;
        // The settings object is fetched through the instrument's dispatch, as a script would do
        // it, so this also shows that the member answers an object and not just an identifier.
        ComPtr<IDispatch> settings = dispatchGet(control.get(), QString::fromLatin1(c.member)).toDispatch();
        ASSERT_TRUE(settings);
        EXPECT_EQ(idOf(settings.get(), QString::fromLatin1(c.settings)), c.settingsId);
    }
    ComPtr<IControl> meter = items->Add(QStringLiteral("VerticalMeter"));
    EXPECT_EQ(idOf(meter.get(), QStringLiteral("IsTransparent")), DISPID_UNKNOWN) << "the library's name only";
    EXPECT_EQ(idOf(items->Add(QStringLiteral("HorizontalSlider")).get(), QStringLiteral("ShowUnit")), DISPID_UNKNOWN)
        << "only the vertical slider adds it";
    ComPtr<IControl> toggle = items->Add(QStringLiteral("ToggleSwitch"));
    // An instrument answers for the general interfaces of its kind as well as for its own, but not
    // for those of another kind: the vertical meter is an IHVMeter and not an IAnalogMeter.
    EXPECT_TRUE(toggle.as<ISwitch>());
    EXPECT_TRUE(toggle.as<IActorControl>());
    EXPECT_TRUE(meter.as<IVMeter>());
    EXPECT_TRUE(meter.as<IHVMeter>());
    EXPECT_FALSE(meter.as<IAnalogMeter>());
    {
        // The typed interface is a part of the instrument object: one
        // identity, and holding it alone keeps the object alive.
        ComPtr<IVMeter> typed = items->Add(QStringLiteral("VerticalMeter")).as<IVMeter>();
        ASSERT_TRUE(typed);
        ComPtr<IControl> back = typed.as<IControl>();
        ASSERT_TRUE(back) << "QueryInterface from the face reaches IControl";
        // COM defines identity by IUnknown: two interfaces belong to one object when both give the
        // same IUnknown pointer. Other interface pointers of one object may differ.
        EXPECT_EQ(typed.as<IUnknown>().get(), back.as<IUnknown>().get());
        // Released again before the caption is used, so that the calls below rest on the typed
        // pointer alone.
        back = {};
        typed->setCaption(QStringLiteral("Held"));
        EXPECT_EQ(typed->Caption(), QStringLiteral("Held"));
    }
    EXPECT_EQ(meter.as<IVMeter>()->ScaleSettings().get(), meter.as<IVMeter>()->ScaleSettings().get())
        << "one face per settings object";
}

// A client calling by the library's identifiers reaches the member it
// means, and the name is each object's default member.
TEST_F(PanelAutomation, ScenesAndControlsAnswerToTheLibrarysDispids)
{
    ComPtr<IScene> scene = scenes->Item(Variant(int32_t(1)));
    ComPtr<IControl> control = controls(1)->Add(QStringLiteral("Label"));
    // The rows hold plain pointers, so the scene and control above must stay in scope while the
    // table is used.
    const struct
    {
        IDispatch *object;
        const char *member;
        DISPID id;
    } cases[] = {
        {scene.get(), "Name", 0},          {scene.get(), "Controls", 7},        {scene.get(), "SwitchValue", 0xd},
        {scene.get(), "LockUpdate", 0xe},  {scene.get(), "Height", 0x10},       {scene.get(), "ResetAllMinMax", 0x11},
        {control.get(), "Name", 0},        {control.get(), "Type", 3},          {control.get(), "SetBounds", 9},
        {control.get(), "Signal", 0xa},    {control.get(), "IsEnabled", 0xc},   {control.get(), "Caption", 0x100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(idOf(c.object, QString::fromLatin1(c.member)), c.id) << c.member;
    Variant name;
    // Identifier 0 is DISPID_VALUE, which a script uses when it names an object without a member.
    // Calling it directly, with no lookup, must give the scene's name.
    ASSERT_EQ(tryDispatchInvoke(scene.get(), 0, DISPATCH_PROPERTYGET, {}, &name, nullptr, nullptr), S_OK);
    EXPECT_EQ(name.toString(), panel->Scenes().first()->objectName());
}

TEST_F(PanelAutomation, SettingsPutsFromAWorkerChangeTheInstrumentOnTheMainThread)
{
    TCountingSyncHelper helper;
    PanelThreads::SetSyncHelper(&helper);
    ComPtr<IControl> bar = controls(1)->Add(QStringLiteral("VerticalBar"));
    auto *instrument = qobject_cast<THVBar *>(panel->AllInstruments().first());
    ASSERT_TRUE(instrument);
    // Read before the worker starts, so that the colour put below equals the current one and is a
    // put without a change.
    const TColor gradientColour = instrument->BevelOuter.SurfaceGrad.ColorFrom();
    bar.as<IHVBar>()->setCaption(QStringLiteral("Speed"));
    ComPtr<IButton> pushButton = controls(1)->Add(QStringLiteral("Button")).as<IButton>();
    helper.calls = 0;
    // The interface pointer named face here hides the fixture's member. The puts mix accepted,
    // clamped, refused and unchanged values: for example, "SPEED" differs from "Speed" in case
    // alone and must not be applied. The test checks the resulting fields on the main thread,
    // after onWorker has joined the worker.
    onWorker([&] {
        ComPtr<IHVBar> face = bar.as<IHVBar>();
        face->BarSettings()->setHeight(-5);
        face->BarSettings()->setStyle(3);
        face->BarSettings()->setColor(0x0000FF);
        face->ValueSettings()->setMaximum(250);
        face->GradientSettings()->setGradientStyle(14);
        face->GradientSettings()->setGradientStartColor(int32_t(gradientColour));
        face->setCaption(instrument->Caption().toUpper());
        face->setShowOverflow(!face->ShowOverflow());
        pushButton->setPushValue(QStringLiteral("5"));
        pushButton->setExecuteCommand(QStringLiteral("FileSave"));
    });
    EXPECT_GT(helper.calls, 0) << "through the host's helper";
    EXPECT_EQ(instrument->BarSettings.MinHeight(), 1) << "a height below 1 becomes 1";
    EXPECT_EQ(int(instrument->BarSettings.Style()), 0) << "a style the enumeration lacks is ignored";
    EXPECT_EQ(instrument->BarSettings.Color(), TColor(0x0000FF));
    // The interface and the instrument use different names for the same value: Maximum of the
    // value settings is ValueTo of the signal settings, and the gradient settings reach the
    // gradient of the outer bevel.
    EXPECT_EQ(instrument->SignalSettings.ValueTo(), 250.0);
    EXPECT_NE(instrument->BevelOuter.SurfaceGrad.Style(), 14);
    EXPECT_EQ(instrument->Caption(), QStringLiteral("Speed")) << "a change of letter case only is ignored";
    // AllInstruments lists them in the order they were added, so the button is the last.
    auto *buttonWidget = qobject_cast<TButtonInstrument *>(panel->AllInstruments().last());
    ASSERT_TRUE(buttonWidget);
    EXPECT_EQ(buttonWidget->PushValue(), QStringLiteral("5"));
    EXPECT_EQ(buttonWidget->Command(), QStringLiteral("FileSave"));
}

TEST_F(PanelAutomation, SettingsHeldByAScriptAfterTheirInstrumentWentAreDisconnected)
{
    vbs::ScriptEngine engine;
    engine.addNamedItem(QStringLiteral("Panel"), face.get(), false);
    QString error;
    try {
        // Two settings objects are held over the removal, one for a read and one for a put.
        // Err.Clear stands between them, since otherwise a put that succeeded would leave the
        // read's error number in place and look like a failure.
        engine.addCode(QStringLiteral(
            "Set c = Panel.Scenes.Item(1).Controls\n"
            "Set m = c.Add(\"Analog180Meter\")\n"
            "Set s = m.ScaleSettings\n"
            "Set p = m.PointerSettings\n"
            "s.StepsMajor = 4\n"
            "m.ValueSettings.Maximum = 300\n"
            "steps = s.StepsMajor\n"
            "c.Remove m.Name\n"
            "On Error Resume Next\n"
            "x = s.StepsMajor\n"
            "goneGet = Err.Number\n"
            "Err.Clear\n"
            "p.Color = 5\n"
            "gonePut = Err.Number\n"));
        EXPECT_EQ(vbs::toStr(engine.eval(QStringLiteral("steps"))), QStringLiteral("4"));
        // The engine looks the name up again and reports the refused lookup.
        EXPECT_NE(vbs::toStr(engine.eval(QStringLiteral("goneGet"))), QStringLiteral("0"));
        EXPECT_NE(vbs::toStr(engine.eval(QStringLiteral("gonePut"))), QStringLiteral("0"));
    } catch (const vbs::ScriptError &e) {
        error = e.description;
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    // The same through the typed interface of a bar held by a client.
    ComPtr<IControls> items = controls(1);
    ComPtr<IControl> control = items->Add(QStringLiteral("Bar"));
    ComPtr<IBevel> bevel = control.as<IBar>()->BevelOuter();
    bevel->setBorderWidth(3);
    EXPECT_EQ(bevel->BorderWidth(), 3);
    // The name is read before the removal, while the instrument still exists. The bevel is held on
    // its own and outlives the bar it belonged to.
    items->Remove(control->Name());
    try {
        bevel->BorderWidth();
        ADD_FAILURE() << "a typed call on freed settings";
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), RPC_E_DISCONNECTED);
    }
}

TEST_F(PanelAutomation, PutsTheFileCouldNotNameAreIgnoredWithSuccess)
{
    ComPtr<IControls> items = controls(1);
    ComPtr<IControl> led = items->Add(QStringLiteral("LED"));
    ComPtr<IControl> clock = items->Add(QStringLiteral("Clock"));
    ComPtr<IControl> label = items->Add(QStringLiteral("Label"));
    ComPtr<IControl> dial = items->Add(QStringLiteral("Dial"));
    ComPtr<IControl> toggle = items->Add(QStringLiteral("ToggleSwitch"));
    ComPtr<IControl> button = items->Add(QStringLiteral("Button"));
    ComPtr<IControl> picture = items->Add(QStringLiteral("PictureBox"));
    // Each row puts a good value and then a bad one, and the good one must remain. For the LED's
    // Orientation the highest accepted value is 3: after 2 a put of 4 still reads 2, so the bad
    // value is dropped and not clamped to 3. The boundary rows fix the ranges, such as 0 to 18 for
    // a label's DecimalPlaces.
    const struct
    {
        IControl *control;
        const char *member;
        int32_t accepted, refused;
    } cases[] = {
        {led.get(), "Orientation", 2, 4},
        {led.get(), "Orientation", 3, -1},
        {clock.get(), "ClockFormat", 2, 3},
        {clock.get(), "ClockFormat", 0, -1},
        {label.get(), "TextAlign", 8, 9},
        {label.get(), "DecimalPlaces", 18, 19},
        {label.get(), "DecimalPlaces", 0, -1},
        {dial.get(), "PointerType", 2, 3},
        {dial.get(), "PointerType", 0, -1},
        {toggle.get(), "Orientation", 1, 2},
        {button.get(), "ImageAlign", 8, 9},
        {button.get(), "ImageMargin", 3, -5},
        {picture.get(), "SizeMode", 3, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        const QString member = QString::fromLatin1(c.member);
        dispatchPut(c.control, member, Variant(c.accepted));
        // The put reports success although nothing changed, so a script without error handling
        // runs on. Reading the value back is the way to notice a refusal.
        EXPECT_EQ(invokeResult(c.control, member, DISPATCH_PROPERTYPUT, {Variant(c.refused)}), S_OK);
        EXPECT_EQ(dispatchGet(c.control, member).toInt(), c.accepted);
    }
    ComPtr<ILEDSettings> lamp = led.as<ILED>()->Settings();
    // An enumeration and a size are treated differently: shape 6 is ignored and 5 stays, while a
    // width of 100 is cut to the limit of 40.
    lamp->setShape(5);
    lamp->setShape(6);
    EXPECT_EQ(lamp->Shape(), 5);
    lamp->setWidth(100);
    EXPECT_EQ(lamp->Width(), 40) << "the settings' own clamp";
    ComPtr<IPictureBox> box = picture.as<IPictureBox>();
    box->setSignalFeedback(true);
    EXPECT_FALSE(box->SignalFeedback()) << "a picture box takes no feedback";
    ComPtr<ISwitch> lever = toggle.as<ISwitch>();
    lever->setUseSignalCycleTime(false);
    lever->setCycleTime(-5);
    EXPECT_EQ(lever->CycleTime(), 0) << "the actor's own clamp";

    ComPtr<IControl> shapeControl = items->Add(QStringLiteral("Shape"));
    auto *shape = qobject_cast<TPanelShape *>(panel->AllInstruments().last());
    ASSERT_TRUE(shape);
    // With the outline off, the interface and the shape give different answers: the put changes
    // the pen width, which the interface reads back as 5, while the shape's own BorderWidth stays
    // 0. A put through the interface does not switch the outline on.
    shape->SetBorderWidth(0);
    shapeControl.as<IShape>()->setBorderWidth(5);
    EXPECT_EQ(shapeControl.as<IShape>()->BorderWidth(), 5) << "the raw pen width";
    EXPECT_EQ(shape->BorderWidth(), 0) << "a cleared outline stays off";

    ComPtr<IButton> pushButton = button.as<IButton>();
    pushButton->setCaption(QStringLiteral("abc"));
    pushButton->setCaption(QStringLiteral("ABC"));
    EXPECT_EQ(pushButton->Caption(), "abc") << "a caption differing only in case is not applied";

    ComPtr<IBitmapList> list = items->Add(QStringLiteral("BitmapList")).as<IBitmapList>();
    // Failures of the bitmap list come back as false and not as exceptions: here a file that
    // cannot be found, and then an index into an empty list.
    EXPECT_FALSE(list->AddBitmap(QStringLiteral("/nonexistent/picture.bmp"), 1.0)) << "a missing file adds nothing";
    EXPECT_EQ(list->BitmapCount(), 0);
    EXPECT_FALSE(list->RemoveBitmap(0));
}

TEST_F(PanelAutomation, FontsChangeOnceAfterAnUpdateAndAreDisconnectedWithTheirInstrument)
{
    ComPtr<IControls> items = controls(1);
    ComPtr<IControl> meter = items->Add(QStringLiteral("Analog270Meter"));
    auto *instrument = qobject_cast<TRoundMeter *>(panel->AllInstruments().first());
    ASSERT_TRUE(instrument);
    // A reference into the instrument itself, for watching the real font beside its wrapper. It
    // ends with the instrument and must not be used after the removal below.
    TGaugeFont &scaleFont = instrument->ScaleSettings.Font;
    ComPtr<IVTFont> font = meter.as<IAnalogMeter>()->ScaleFont();
    ASSERT_TRUE(font);
    // The short way over the meter and the long way over its scale settings lead to the same
    // wrapper, so an update begun through one is open for the other too.
    EXPECT_EQ(font.get(), meter.as<IAnalogMeter>()->ScaleSettings()->Font().get()) << "one wrapper per font";
    EXPECT_EQ(idOf(font.get(), QStringLiteral("EndUpdate")), DISPID_IVTFont_EndUpdate);

    // The generation counts the changes that reached the font. Putting a current value back must
    // leave it alone, so the difference from this number gives exactly the number of changes
    // applied.
    const uint32_t before = scaleFont.Generation();
    font->setSize(font->Size());
    font->setBold(font->Bold());
    EXPECT_EQ(scaleFont.Generation(), before) << "the current values change nothing";

    // The three puts are held back until EndUpdate, which applies them together: the generation
    // rises by 1 and not by 3. Until then a getter still answers the old name, so code inside an
    // update cannot read back what it has just put.
    font->BeginUpdate();
    font->setName(QStringLiteral("Courier New"));
    font->setSize(20);
    font->setItalic(true);
    EXPECT_EQ(scaleFont.Generation(), before) << "nothing reaches the font inside an update";
    EXPECT_NE(font->Name(), QStringLiteral("Courier New")) << "getters read the font";
    font->EndUpdate();
    EXPECT_EQ(scaleFont.Generation(), before + 1) << "one change at the end";
    EXPECT_EQ(scaleFont.Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(scaleFont.Size(), 20);
    EXPECT_TRUE(scaleFont.Style().testFlag(TGaugeFont::fsItalic));
    // This EndUpdate has no matching BeginUpdate. The put after it must still reach the font at
    // once, which it would not do if the extra call had upset the count of open updates.
    font->EndUpdate();
    font->setUnderline(true);
    EXPECT_TRUE(scaleFont.Style().testFlag(TGaugeFont::fsUnderline)) << "an extra EndUpdate leaves no update open";

    vbs::ScriptEngine engine;
    engine.addNamedItem(QStringLiteral("Meter"), meter.get(), false);
    QString error;
    try {
        // Meter.Font is the instrument's own font and not the scale font used above. There is no
        // update here, so each put is applied straight away.
        engine.addCode(QStringLiteral("Set f = Meter.Font\n"
                                      "f.Color = 255\n"
                                      "f.Bold = True\n"
                                      "bold = f.Bold\n"));
        EXPECT_EQ(vbs::toStr(engine.eval(QStringLiteral("bold"))), QStringLiteral("True"));
    } catch (const vbs::ScriptError &e) {
        error = e.description;
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(instrument->Font.Color(), TColor(255));
    EXPECT_TRUE(instrument->Font.Style().testFlag(TGaugeFont::fsBold));

    items->Remove(meter->Name());
    try {
        // The wrapper is still held, but its font was part of the removed instrument, so the typed
        // call throws as the settings do.
        font->Size();
        ADD_FAILURE() << "a typed call on a freed font";
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), RPC_E_DISCONNECTED);
    }
}

TEST(GaugePanelTypeLib, TheLibraryAndItsInterfacesAnswerTheirHelpStrings)
{
    const TypeLib &lib = GaugePanel6TypeLib();
    QString name, doc;
    // Index -1 stands for the library itself; the interfaces are numbered from 0.
    ASSERT_TRUE(lib.GetDocumentation(-1, &name, &doc));
    EXPECT_EQ(name, lib.name());
    EXPECT_EQ(doc, QStringLiteral("Veltrix 6 Instruments Panel Add-in"));

    const struct
    {
        IID iid;
        const char *name;
        const char *help;
    } cases[] = {
        {IID_IInstrumentsPanel, "IInstrumentsPanel", "Dispatch interface for InstrumentsPanel control"},
        {IID_IScenes, "IScenes", "Collection of Scenes."},
        {IID_IActorControl, "IActorControl", "Represents a panel control that is an actor."},
        {IID_IValueSettings, "IValueSettings", "Represents Signal settings."},
        {IID_IHVMeter, "IHVMeter", "Represents the base properties of a horizontal or vertical AnalogMeter control."},
        {IID_IPictureBox, "IPictureBox", "Represents an PictureBox control."},
        {IID_IPanelCommands, "IPanelCommands", ""}, // the one without
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TypeLibInterface *i = lib.findInterface(c.iid);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->name, QLatin1String(c.name));
        EXPECT_EQ(i->description, QLatin1String(c.help));
        // findInterface answers a pointer to an element of the library's own list, so subtracting
        // the start of the list gives the index that GetDocumentation expects. This would not hold
        // for a pointer to a copy.
        const int index = int(i - lib.interfaces().constData());
        ASSERT_TRUE(lib.GetDocumentation(index, &name, &doc));
        EXPECT_EQ(name, QLatin1String(c.name));
        EXPECT_EQ(doc, QLatin1String(c.help));
    }
    int described = 0;
    for (const TypeLibInterface &i : lib.interfaces())
        described += i.description.isEmpty() ? 0 : 1;
    EXPECT_EQ(described, lib.interfaces().size() - 1) << "every interface but the command object's";

    // Filled beforehand so that a write would show. The valid indices run from -1 to the size less
    // 1, so the two calls test the first index beyond each end; the second also passes null for
    // the text.
    name = QStringLiteral("kept");
    EXPECT_FALSE(lib.GetDocumentation(int(lib.interfaces().size()), &name, &doc));
    EXPECT_FALSE(lib.GetDocumentation(-2, &name, nullptr));
    EXPECT_EQ(name, QStringLiteral("kept")) << "nothing written for an index it lacks";
}
