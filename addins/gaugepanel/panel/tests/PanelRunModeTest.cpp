// The panel in run mode over the program's own signals: bindings follow
// values only in run mode and leave with their instrument on every removal
// path, an actor's write is not shown back, the frame limiter on a manual
// clock, scene switching by a signal, names, commands and the thread-safe
// call.
#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/panel/ControlData.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelThreads.h"
#include "addins/gaugepanel/panel/RunModeMouse.h"
#include "addins/gaugepanel/panel/SignalRange.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/panel/Scene.h"

#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include "common/AfxMessageBox.h"
#include "platform/registry/Registry.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Application.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <atomic>
#include <thread>

using namespace GaugeTypes;

namespace {

// Gives every test its own signal list, automation wrapper and panel, so bindings and names start
// afresh. Tests change a signal through its TSignal pointer and look at what arrives in the
// instruments, or act on an instrument and look at the signal. The clock and the output hook lead
// back into the fixture: a test moves time by assigning now and reads the panel's messages from
// output.
class PanelRunMode : public ::testing::Test
{
protected:
    // The order follows the dependencies: the signal list must exist before the wrapper built on
    // it, and the wrapper before the panel that is handed it. Both lambdas capture this, which
    // holds because TearDown deletes the panel while the fixture is still alive.
    void SetUp() override
    {
        TSignals::Initialize();
        signalList = TSignals::Instance();
        signalsAuto = new TAutoSignals(signalList);
        panel = new TInstrumentsPanel;
        panel->SetSignals(signalsAuto);
        // Time stands still until a test assigns now, so results that depend on the frame interval
        // do not vary with the speed of the machine.
        panel->SetClock([this] { return now; });
        panel->SetOutputHook([this](const QString &t) { output << t; });
    }
    // Takes things down in the reverse order of SetUp. The panel goes first because its bindings
    // refer to signals reached through the wrapper, and the list that the wrapper was built on
    // goes last.
    void TearDown() override
    {
        delete panel;
        delete signalsAuto;
        TSignals::Cleanup();
    }
    // Signals get the range 0 to 1000 before their first value. The returned pointer is only
    // borrowed: tests never delete it, and take a signal away through RemoveSignal.
    TSignal *addSignal(const QString &name, double value = 0)
    {
        TSignal *s = signalList->AddSignal(name);
        s->SetMin(0);
        s->SetMax(1000);
        s->SetValue(value);
        return s;
    }
    // Looks a signal up by name through the automation wrapper, the form SetControlSignal takes.
    // Callers pass host(...).get() straight into a call; the temporary ComPtr keeps its reference
    // until that whole expression ends, so the raw pointer is valid for the duration of the call.
    ComPtr<IVTSignal> host(const QString &name) { return signalsAuto->Item(Variant(name)); }
    // Adds a vertical meter to the panel and binds it. The scale end is raised to 1000 by hand
    // because binding without the third argument of SetControlSignal does not adopt the signal's
    // range; that way the values the tests use, such as 777, lie on the scale.
    TAnalogGControl *addMeter(const QString &signal)
    {
        auto *meter = qobject_cast<TAnalogGControl *>(panel->AddInstrument(ctVMeter));
        meter->SignalSettings.SetValueTo(1000);
        panel->SetControlSignal(meter, host(signal).get());
        return meter;
    }

    TSignals *signalList = nullptr;
    TAutoSignals *signalsAuto = nullptr;
    TInstrumentsPanel *panel = nullptr;
    qint64 now = 0;
    QStringList output;
};

} // namespace

// Binding copies the signal's present value once even in design mode, so the meter starts at 5.
// The later 40 must not arrive, since the panel is still in design mode.
TEST_F(PanelRunMode, AMeterFollowsItsSignalOnlyInRunMode)
{
    TSignal *speed = addSignal(QStringLiteral("Engine.Speed"), 5);
    TAnalogGControl *meter = addMeter(QStringLiteral("Engine.Speed"));
    EXPECT_EQ(meter->SignalName(), "Engine.Speed");
    EXPECT_EQ(meter->Value(), 5) << "binding shows the present value";
    speed->SetValue(40);
    EXPECT_EQ(meter->Value(), 5) << "design mode";
    panel->RunModeAction();
    // 40.5 differs from the 40 written in design mode, so the check can tell a fresh update from a
    // late delivery of the earlier value.
    speed->SetValue(40.5);
    EXPECT_EQ(meter->Value(), 40.5);
    meter->setEnabled(false);
    speed->SetValue(60);
    EXPECT_EQ(meter->Value(), 40.5) << "a disabled instrument is left alone";
}

// Covers three ways an instrument can go: removed by itself, with its scene, and with all scenes.
// After each one the binding count must be 0, and a further SetValue is sent in run mode; a
// binding left behind would pass that value to a deleted widget.
TEST_F(PanelRunMode, EveryRemovalUnbindsSoTheNextValueReachesNoFreedInstrument)
{
    TSignal *speed = addSignal(QStringLiteral("Speed"));
    panel->RunModeAction();
    addMeter(QStringLiteral("Speed"));
    panel->RemoveInstrument(panel->AllInstruments().first());
    EXPECT_EQ(panel->BindingCount(), 0);
    speed->SetValue(1);

    TScene *second = panel->AddScene();
    // The second scene is made active first so that the new meter lands on it; removing that scene
    // then has to take the meter's binding along.
    panel->ActivateScene(second, true);
    addMeter(QStringLiteral("Speed"));
    panel->RemoveScene(second);
    EXPECT_EQ(panel->BindingCount(), 0);
    speed->SetValue(2);

    addMeter(QStringLiteral("Speed"));
    panel->ClearScenes();
    EXPECT_EQ(panel->BindingCount(), 0);
    speed->SetValue(3);
}

// Removing a signal is not the same as removing its instrument. The binding record stays, so the
// count is still 1, but its Signal() becomes null. Keeping the record lets the instrument be bound
// again later by name.
TEST_F(PanelRunMode, ARemovedSignalLeavesItsBindingUnbound)
{
    TSignal *gone = addSignal(QStringLiteral("Gone"));
    panel->RunModeAction();
    addMeter(QStringLiteral("Gone"));
    signalList->RemoveSignal(gone);
    ASSERT_EQ(panel->BindingCount(), 1);
    EXPECT_EQ(panel->FindControlData(panel->AllInstruments().first())->Signal(), nullptr);
}

// Follows two bindings through a deactivate and activate round. The meter whose signal was removed
// loses its pointer, while the other keeps the very same IVTSignal, which is why the pointer is
// remembered before the round and compared afterwards.
TEST_F(PanelRunMode, SymbolsLeavingAndComingBackUnbindAndBindAgainByName)
{
    TSignal *gone = addSignal(QStringLiteral("Gone"));
    addSignal(QStringLiteral("Stays"), 3);
    panel->RunModeAction();
    TAnalogGControl *left = addMeter(QStringLiteral("Gone"));
    TAnalogGControl *kept = addMeter(QStringLiteral("Stays"));
    IVTSignal *stays = panel->FindControlData(kept)->Signal();
    signalList->RemoveSignal(gone);
    panel->OnSymbolsDeactivated();
    EXPECT_EQ(panel->FindControlData(left)->Signal(), nullptr);
    EXPECT_EQ(panel->FindControlData(kept)->Signal(), stays) << "a signal the host still has stays bound";

    // A new signal object under the old name. The old pointer cannot be reused, so the meter can
    // only find it through the signal name it kept; 42 arriving in the meter proves the new object
    // is the one bound.
    TSignal *back = addSignal(QStringLiteral("Gone"));
    panel->OnSymbolsActivate();
    ASSERT_TRUE(panel->FindControlData(left)->Signal());
    back->SetValue(42);
    EXPECT_EQ(left->Value(), 42) << "bound again by the instrument's signal name";
    // The name resolves again by the time the symbols are activated, so no missing-signal message
    // may have been written during the round.
    EXPECT_TRUE(output.isEmpty()) << output.join(u'\n').toStdString();
}

TEST_F(PanelRunMode, AnActorsCommittedValueIsWrittenAndReachesTheSignalsOtherInstruments)
{
    TSignal *set = addSignal(QStringLiteral("Setpoint"), 0);
    // Built directly on the canvas instead of through AddInstrument, so it is SetControlSignal
    // that makes the actor known to the panel's bindings.
    auto *actor = new TAnalogCControl(panel->ActiveScene()->Canvas());
    actor->SignalSettings.SetValueTo(100);
    actor->SetValue(1); // lays out the digit range
    panel->SetControlSignal(actor, host(QStringLiteral("Setpoint")).get());
    TAnalogGControl *meter = addMeter(QStringLiteral("Setpoint"));
    panel->RunModeAction();
    // The key goes down and up again before the values are compared, so the step is complete
    // whether it is committed on the press or on the release. The checks compare with the actor's
    // own value and so do not depend on the size of a step.
    QTest::keyPress(actor, Qt::Key_Up);
    QTest::keyRelease(actor, Qt::Key_Up);
    ASSERT_GT(actor->Value(), 0);
    EXPECT_EQ(set->Value(), actor->Value());
    EXPECT_EQ(meter->Value(), actor->Value()) << "the other instruments of the signal see the write";
}

// The caption is refreshed by an explicit UpdateCaption and compared with the signal's own
// StringValue, so the test fixes where the text comes from and not how a number is formatted.
TEST_F(PanelRunMode, ALabelShowsItsSignalsValueText)
{
    TSignal *gear = addSignal(QStringLiteral("Gear"), 3);
    auto *label = qobject_cast<TPanelLabel *>(panel->AddInstrument(ctLabel));
    ASSERT_TRUE(label);
    panel->SetControlSignal(label, host(QStringLiteral("Gear")).get());
    panel->RunModeAction();
    gear->SetValue(4);
    label->UpdateCaption();
    EXPECT_EQ(label->Caption(), host(QStringLiteral("Gear"))->StringValue());
}

// At 20 frames a second the interval is 50 ms. The signal changes once per simulated millisecond
// for one second, 1000 changes in all, yet only 19 or 20 frame passes may result. The lower bound
// matters as much as the upper one: a limiter that held back too much would leave the display
// behind.
TEST_F(PanelRunMode, TheFrameLimiterRepaintsAtMostTheRateAndShowsTheLastValueWithinTwoTicks)
{
    TSignal *rpm = addSignal(QStringLiteral("Rpm"));
    TAnalogGControl *meter = addMeter(QStringLiteral("Rpm"));
    // Automatic frame rate is switched off so that the fixed rate of 20 applies. Passes are
    // counted from a baseline taken after entering run mode, because binding and the mode change
    // may have caused some already.
    panel->SetAutoFrameRate(false);
    panel->SetUpdateFrameRate(20);
    panel->RunModeAction();
    const int before = panel->FramePasses();
    for (int ms = 1; ms <= 1000; ++ms) {
        now = ms;
        // The remainder runs through 1 to 999 and ends at 0, so each write differs from the one
        // before it and stays inside the signal's range.
        rpm->SetValue(ms % 1000);
        if (ms % 100 == 0)
            panel->Timer1Tick();
    }
    EXPECT_LE(panel->FramePasses() - before, 20);
    EXPECT_GE(panel->FramePasses() - before, 19);
    // One millisecond after the loop the interval since the last pass has not run out, so 777 only
    // marks the meter. No further value follows, and the panel's timer has to bring the mark to
    // the screen: the first tick comes at 1101, well past 50 ms, and a second is allowed.
    now = 1001;
    rpm->SetValue(777);
    EXPECT_TRUE(meter->NeedsInvalidate()) << "inside the frame interval: marked, not painted";
    for (int tick = 1; tick <= 2 && meter->NeedsInvalidate(); ++tick) {
        now += 100;
        panel->Timer1Tick();
    }
    EXPECT_FALSE(meter->NeedsInvalidate());
    EXPECT_EQ(meter->Value(), 777);

    // A value edit shows the signal's value and a script's put at the next frame.
    auto *edit = qobject_cast<TValueEdit *>(panel->AddInstrument(ctValueEdit));
    ASSERT_TRUE(edit);
    edit->SetSignalFeedback(true);
    panel->SetControlSignal(edit, host(QStringLiteral("Rpm")).get());
    rpm->SetValue(321);
    for (int tick = 1; tick <= 2; ++tick) {
        now += 100;
        panel->Timer1Tick();
    }
    EXPECT_EQ(edit->Value(), host(QStringLiteral("Rpm"))->StringValue());
    // A value put in by a script replaces the signal's 321 in the display and remains after two
    // more ticks. It must not count as a pending change of the user, so ValueChanged stays false.
    edit->SetValue(QStringLiteral("12"));
    for (int tick = 1; tick <= 2; ++tick) {
        now += 100;
        panel->Timer1Tick();
    }
    EXPECT_EQ(edit->Value(), "12");
    EXPECT_FALSE(edit->ValueChanged());
}

// With triggers 0, 10 and 20, the value 10 matches scene 1 exactly, 15 lies between 10 and 20 and
// also gives scene 1, and 25 is above the last trigger and gives scene 2. -5 is below all of them
// and falls back to scene 0.
TEST_F(PanelRunMode, TheSceneSignalChoosesByExactTriggerThenIntervalElseTheFirstTriggeredScene)
{
    TSignal *mode = addSignal(QStringLiteral("Mode"), 0);
    panel->Scenes()[0]->SetSceneTrigValue(0);
    panel->AddScene()->SetSceneTrigValue(10);
    panel->AddScene()->SetSceneTrigValue(20);
    panel->SetSceneSignal(QStringLiteral("Mode"));
    panel->RunModeAction();
    // The order of the cases matters, since each starts from the scene the previous one chose. NAN
    // comes after 20 so that scene 2 is active: staying there shows that NAN changes nothing,
    // whereas the fallback would have gone to scene 0.
    const struct { double value; int scene; } cases[] = {{10, 1}, {15, 1}, {25, 2}, {-5, 0}, {20, 2}, {NAN, 2}, {3, 0}};
    for (const auto &c : cases) {
        mode->SetValue(c.value);
        EXPECT_EQ(panel->ActiveSceneIndex(), c.scene) << c.value;
    }
    // A trigger of -1 takes a scene out of the choice. With scene 0 at 10 and scene 1 out, 50 must
    // choose scene 0; scene 1 is activated beforehand so that a real switch has to happen.
    panel->Scenes()[0]->SetSceneTrigValue(10);
    panel->Scenes()[1]->SetSceneTrigValue(-1);
    panel->RemoveScene(panel->Scenes()[2]);
    panel->ActivateScene(1);
    mode->SetValue(50);
    EXPECT_EQ(panel->ActiveSceneIndex(), 0);

    // Below every trigger: the first scene that takes part, not the first scene.
    panel->Scenes()[0]->SetSceneTrigValue(-1);
    // Scene 0 is now out and scene 1 has trigger 5. The value 1 is below it, and the fallback must
    // skip scene 0 and land on scene 1.
    panel->Scenes()[1]->SetSceneTrigValue(5);
    panel->ActivateScene(0);
    mode->SetValue(1);
    EXPECT_EQ(panel->ActiveSceneIndex(), 1);
}

// Instrument numbering runs on across scenes, so the second indicator gets 2 although it is the
// first on its scene. With two scenes present the next free scene name is Scene3.
TEST_F(PanelRunMode, NamesAreUniqueOverAllScenesAndMissingSignalsAreReported)
{
    QWidget *a = panel->AddInstrument(ctValInd);
    panel->ActivateScene(panel->AddScene(), true);
    QWidget *b = panel->AddInstrument(ctValInd);
    EXPECT_EQ(a->objectName(), "ValueIndicator1");
    EXPECT_EQ(b->objectName(), "ValueIndicator2");
    EXPECT_EQ(panel->UniqueSceneName(), "Scene3");
    // Setting the property only stores a name; BindAllSignals then tries to resolve it. The
    // message shows just the last part, so 'Car.Missing' is reported as 'Missing'. The text 'No
    // signal' stands for no binding and must stay silent, which the comparison with a list of
    // exactly one message checks.
    a->setProperty("SignalName", QStringLiteral("Car.Missing"));
    b->setProperty("SignalName", QStringLiteral("No signal"));
    panel->BindAllSignals();
    EXPECT_EQ(output, QStringList {QStringLiteral("Instruments Panel - ValueIndicator1: Missing signal 'Missing'")});
}

// Drives the panel by command number. Command 4 inserts a value indicator, and command 2 locks the
// panel into run mode: its status is 1 while design mode lasts and 0 once it has been carried out.
// An insert command sent after that must leave the instrument count at 1.
TEST_F(PanelRunMode, CommandsInsertInDesignModeAndReportTheirStatus)
{
    panel->ExecuteCommand(4);
    ASSERT_EQ(panel->AllInstruments().size(), 1);
    EXPECT_EQ(panel->AllInstruments()[0]->objectName(), "ValueIndicator1");
    // A command gives no position, so the instrument lands one grid step in from the corner. The
    // expected point is taken from the panel's settings and therefore holds for whatever grid is
    // set.
    EXPECT_EQ(panel->AllInstruments()[0]->pos(), QPoint(panel->Settings().GridX, panel->Settings().GridY));
    EXPECT_EQ(panel->QueryCommandStatus(2), 1);
    EXPECT_EQ(panel->QueryCommandStatus(1), 0);
    panel->ExecuteCommand(2);
    EXPECT_TRUE(panel->Locked());
    EXPECT_EQ(panel->QueryCommandStatus(2), 0);
    EXPECT_EQ(panel->QueryCommandStatus(3), 0) << "the structure is a design-mode command";
    EXPECT_EQ(panel->QueryCommandStatus(99), 1);
    panel->ExecuteCommand(5);
    EXPECT_EQ(panel->AllInstruments().size(), 1) << "nothing is inserted in run mode";
}

namespace {
// The host's helper: runs the work on the main thread and waits for it.
class TSyncHelper final : public IThreadSyncHelper
{
public:
    HRESULT QueryInterface(const IID &, void **) override { return E_NOINTERFACE; }
    // The counts are constants because the object lives on the test's stack; a Release must never
    // delete it.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    void Synchronize(const std::function<void()> &procedure) override
    {
        QMetaObject::invokeMethod(qApp, procedure, Qt::BlockingQueuedConnection);
    }
};
} // namespace

// Has two halves. Without a helper, a call from a worker must throw with a message that mentions
// the host and insert nothing. With a helper, the same call must have inserted the indicator by
// the time it returns.
TEST_F(PanelRunMode, ACallFromAWorkerRunsOnTheMainThreadOrFailsNamingTheMissingHost)
{
    QString error;
    std::thread([&] {
        // The exception is caught inside the worker because one that leaves a thread function ends
        // the whole program. The join comes before the message is read, so the two threads never
        // use the string at the same time.
        try {
            panel->ExecuteCommand(4);
        } catch (const Exception &e) {
            error = e.message();
        }
    }).join();
    EXPECT_TRUE(error.contains(QLatin1String("host"))) << error.toStdString();
    EXPECT_TRUE(panel->AllInstruments().isEmpty());

    TSyncHelper helper;
    PanelThreads::SetSyncHelper(&helper);
    std::atomic<bool> returned {false};
    std::thread worker([&] {
        panel->ExecuteCommand(4);
        returned = true;
    });
    // The main thread has to keep processing events here, since the worker's call waits for a
    // procedure queued to it. Joining at once would leave both threads waiting for each other. The
    // flag is atomic because the worker sets it while this loop reads it.
    while (!returned)
        QCoreApplication::processEvents();
    worker.join();
    // The helper is a local variable while the registration is global, so it is cleared before the
    // function ends, and only after the worker has finished using it.
    PanelThreads::SetSyncHelper(nullptr);
    EXPECT_EQ(panel->AllInstruments().size(), 1) << "the main thread inserted before the call returned";
}

// The actions belong to the panel and are shared by its popups, so their visible and enabled
// states are read after the popup in question has been built. The menus themselves belong to the
// test, which holds them in unique_ptr.
TEST_F(PanelRunMode, ThePopupsOfferWhatTheModeAndThePressedInstrumentAllow)
{
    TPanelActions &actions = panel->Actions();
    std::unique_ptr<QMenu> scenePopup(actions.ScenePopup());
    EXPECT_TRUE(actions.RunMode->isVisible());
    EXPECT_FALSE(actions.DesignMode->isVisible());
    EXPECT_FALSE(actions.RemoveScene->isEnabled()) << "one scene";
    EXPECT_TRUE(scenePopup->actions().contains(actions.ShowFullScreen));
    EXPECT_TRUE(actions.ShowFullScreen->isVisible());
    EXPECT_FALSE(actions.ShowFullScreen->isEnabled()) << "no host window to show full screen";
    EXPECT_FALSE(actions.CancelFullScreen->isVisible());
    QMenu *insert = nullptr;
    // The insert submenu is found by its caption, taken from the InsertObject action so that the
    // wording is not repeated here.
    for (QAction *a : scenePopup->actions())
        if (a->menu() && a->text() == actions.InsertObject->text())
            insert = a->menu();
    ASSERT_TRUE(insert);
    int offered = 0;
    // Counts entries that can really be chosen: separators and disabled ones add 0. The total must
    // match the class table, so a kind added there has to show up in this menu as well.
    for (QAction *a : insert->actions())
        offered += !a->isSeparator() && a->isEnabled();
    EXPECT_EQ(offered, int(InstrumentClasses::Entries().size())) << "every kind of the class table, no other";

    addSignal(QStringLiteral("Level"));
    TAnalogGControl *meter = addMeter(QStringLiteral("Level"));
    panel->RunModeAction();
    std::unique_ptr<QMenu> locked(actions.LockedControlPopup(meter));
    EXPECT_TRUE(actions.ResetMinMaxLocked->isVisible());
    EXPECT_TRUE(actions.ResetAllMinMax->isVisible());
    EXPECT_TRUE(actions.StartPeriodicalTransmission->isVisible());
    EXPECT_FALSE(actions.StartPeriodicalTransmission->isEnabled()) << "a display instrument sends nothing";
    EXPECT_TRUE(actions.DesignMode->isVisible());
    // Full screen changes which of the two full-screen entries is shown. The popup is built again
    // after the change, so that the states checked are those for the new situation.
    panel->FullScreenChanged(true);
    std::unique_ptr<QMenu> full(actions.LockedControlPopup(meter));
    EXPECT_FALSE(actions.ShowFullScreen->isVisible());
    EXPECT_TRUE(actions.CancelFullScreen->isVisible());
    panel->FullScreenChanged(false);
}

// The values 80 and then 20 are set in run mode to pull the maximum and minimum marks apart. The
// marks must survive the return to design mode, otherwise the reset would have nothing to do and
// the last check would prove nothing.
TEST_F(PanelRunMode, TheDesignControlPopupResetsTheSelectedInstrumentsMinMax)
{
    TAnalogGControl *meter = qobject_cast<TAnalogGControl *>(panel->AddInstrument(ctVMeter));
    panel->RunModeAction();
    meter->SetValue(80);
    meter->SetValue(20);
    panel->DesignModeAction();
    ASSERT_NE(meter->Mapping().MaxPPT(), meter->Mapping().MinPPT()) << "the marks of run mode stay";
    // The popup is built for the editor's selection, so the meter has to be selected first.
    panel->Editor().Select(meter, false);
    std::unique_ptr<QMenu> menu(panel->Editor().ControlPopup(nullptr));
    QAction *reset = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("Reset Min/Max"))
            reset = a;
    ASSERT_TRUE(reset);
    ASSERT_TRUE(reset->isEnabled()) << "the meter shows its marks";
    reset->trigger();
    EXPECT_EQ(meter->Mapping().MaxPPT(), meter->Mapping().MinPPT()) << "both marks at the present value";
}

// The style is looked up by name in the PanelStyles folder beside the test program, with the
// extension .ipstyle added to the name in the settings. The test writes a small style there, and a
// scene added afterwards must take its background.
TEST_F(PanelRunMode, ANewSceneTakesTheBackgroundOfThePanelsStyle)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/PanelStyles");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/TestBackground.ipstyle"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("object _StyleInfo: _StyleInfo\r\n  DisplayName = 'Test'\r\n  BackColor = clYellow\r\nend\r\n");
    file.close();
    TPanelSettings settings = panel->Settings();
    settings.Style = QStringLiteral("TestBackground");
    panel->SetSettings(settings);
    TScene *scene = panel->AddScene();
    // The file can go before the colour is checked, because the scene has taken its background
    // while being added. In a TColor the lowest byte is red, so yellow, which is full red and full
    // green, reads 0x00FFFF.
    file.remove();
    EXPECT_EQ(scene->Color(), TColor(0x00FFFF)) << "clYellow";
    settings.Style = QStringLiteral("NoSuchStyle");
    panel->SetSettings(settings);
    EXPECT_EQ(panel->AddScene()->Color(), ZentColors::clWindow) << "without a style the scene keeps its own";
}

// On connecting, a panel that is not being read takes the background and
// the frame rate of its style's header blocks; a rate below 1 becomes 1,
// and what the style lacks stays the panel's own.
TEST_F(PanelRunMode, OnConnectingThePanelTakesItsStylesBackgroundAndFrameRate)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/PanelStyles");
    QDir().mkpath(folder);
    // A style text together with the frame rate settings and background the panel must show after
    // it is applied.
    struct TCase {
        QByteArray text;
        bool autoRate;
        int rate;
        TColor color;
    };
    // The first text sets all three values. The second has a rate of 0, which must become 1, and
    // no background, so the scene's own remains. The third has neither block, and the panel must
    // keep automatic rate, 20 and the window colour.
    const TCase cases[] = {
        {"object _StyleInfo: _StyleInfo\r\n  BackColor = clYellow\r\nend\r\n"
         "object _FormData: _FormData\r\n  AutoFrameRate = False\r\n  UpdateFrameRate = 7\r\nend\r\n",
         false, 7, 0x00FFFF},
        {"object _FormData: _FormData\r\n  AutoFrameRate = False\r\n  UpdateFrameRate = 0\r\nend\r\n", false, 1,
         ZentColors::clWindow},
        {"object _Bar: _Bar\r\nend\r\n", true, 20, ZentColors::clWindow},
    };
    TPanelSettings settings = panel->Settings();
    settings.Style = QStringLiteral("TestHeader");
    // The style name is set once and the file behind it is rewritten for each case, so
    // ApplyStyleDefaults has to read the file again on every call.
    panel->SetSettings(settings);
    QFile file(folder + QStringLiteral("/TestHeader.ipstyle"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text.constData());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        // Puts the panel's own values back before each case. Otherwise the rate 7 and the yellow
        // of the first text would still be there and look like results of the later ones.
        panel->SetAutoFrameRate(true);
        panel->SetUpdateFrameRate(20);
        panel->ActiveScene()->SetColor(ZentColors::clWindow);
        panel->ApplyStyleDefaults();
        EXPECT_EQ(panel->AutoFrameRate(), c.autoRate);
        EXPECT_EQ(panel->UpdateFrameRate(), c.rate);
        EXPECT_EQ(panel->ActiveScene()->Color(), c.color);
    }
    file.remove();
}

TEST_F(PanelRunMode, SaveAsStyleWritesTheActiveScenesVisibleInstruments)
{
    TPanelActions &actions = panel->Actions();
    std::unique_ptr<QMenu> popup(actions.ScenePopup());
    EXPECT_TRUE(popup->actions().contains(actions.SaveAsStyle));
    EXPECT_FALSE(actions.SaveAsStyle->isVisible()) << "offered only while Ctrl is held";

    panel->AddInstrument(ctVMeter);
    // The LED is hidden, not removed, so its absence from the saved text shows that visibility
    // decides what goes into the style.
    panel->AddInstrument(ctLED)->hide();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mine.ipstyle"));
    QString askedFolder;
    // Stands in for the file dialog, which would otherwise wait for a user. The chooser is set for
    // the whole class and captures locals by reference, so it is cleared right after the one
    // trigger that needs it.
    TPanelActions::SetStyleFileChooser([&](const QString &folder, const QString &filter) {
        askedFolder = folder;
        EXPECT_EQ(filter, "Instrument Panel Style (*.ipstyle)|*.ipstyle");
        return path;
    });
    actions.SaveAsStyle->trigger();
    TPanelActions::SetStyleFileChooser({});
    EXPECT_TRUE(askedFolder.endsWith(QLatin1String("/PanelStyles"))) << askedFolder.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("object _StyleInfo")) << text.toStdString();
    EXPECT_TRUE(text.contains("DisplayName = 'Test Style'"));
    EXPECT_TRUE(text.contains("_VerticalMeter"));
    EXPECT_FALSE(text.contains("_LED")) << "a hidden instrument is not part of the style";
}

// A file below format 3: switch values were stored times 100, analog
// instruments named their signal in the second name, buttons wrote nothing
// for a push value of 0; afterwards values are taken as they are.
TEST_F(PanelRunMode, AFileBelowFormat3IsReadWithItsOldValuesConverted)
{
    addSignal(QStringLiteral("Level"), 7);
    // Each old rule has one witness: the trigger 250.0 must be read as 250 / 100 = 2.5, the meter
    // names its signal only in Name2, and the button has no push value at all. The old class names
    // also change, so TAbVMeter1 is found afterwards as _VerticalMeter1 and TExtButton1 as
    // _Button1.
    const QByteArray old = "object _FormData\r\n  FormatVersion = '2.1'\r\n  Locked = True\r\nend\r\n"
                           "object TScene1: TScene\r\n  Index = 0\r\n  SceneTrigValue = 250.0\r\n"
                           "  object TAbVMeter1: TAbVMeter\r\n    SignalSettings.Name2 = 'Level'\r\n  end\r\n"
                           "  object TExtButton1: TExtButton\r\n  end\r\nend\r\n";
    ASSERT_TRUE(panel->Load(old));
    ASSERT_EQ(panel->Scenes().size(), 1);
    EXPECT_EQ(panel->Scenes().first()->SceneTrigValue(), 2.5);
    QWidget *meter = panel->ActiveScene()->FindInstrument(QStringLiteral("_VerticalMeter1"));
    ASSERT_TRUE(meter);
    ASSERT_TRUE(panel->FindControlData(meter) && panel->FindControlData(meter)->Signal()) << "bound by its second name";
    EXPECT_EQ(meter->property("Value").toDouble(), 7);
    QWidget *button = panel->ActiveScene()->FindInstrument(QStringLiteral("_Button1"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("PushValue").toString(), "0");
    // The flag is shared by all controls. Were it still set after loading, the conversion could
    // reach values set later; the 250 set below must therefore stay 250 and not turn into 2.5.
    EXPECT_FALSE(TPanelCustomControl::LoadingOldFormat.load()) << "only while the old file is read";
    panel->Scenes().first()->SetSceneTrigValue(250);
    EXPECT_EQ(panel->Scenes().first()->SceneTrigValue(), 250) << "a value set later stays as it is";
}

TEST_F(PanelRunMode, RemovingASceneAsksAndStepsToTheNext)
{
    panel->AddScene();
    QStringList asked;
    // Answers the message box in place of a user. The text is recorded before the answer is
    // chosen, so the first question finds a count of 1 and gets No, and the next gets Yes. The
    // previous presenter is put back because this one captures a local list.
    TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        asked << r.Content;
        return int(asked.size() == 1 ? mrNo : mrYes);
    });
    panel->Actions().RemoveScene->trigger();
    EXPECT_EQ(panel->Scenes().size(), 2) << "No keeps the scene";
    // Removes the active Scene1 this time, so Scene2 must become the active one and also keep its
    // name.
    panel->Actions().RemoveScene->trigger();
    SetMessageBoxPresenter(previous);
    ASSERT_EQ(panel->Scenes().size(), 1);
    EXPECT_EQ(panel->ActiveScene()->objectName(), "Scene2");
    EXPECT_EQ(asked.value(0), "Remove scene 'Scene1'?");
}

// The switch has on value 5 and off value 2. A fed-back 6 is beyond 5 and turns it on; the relay
// must still read 6 afterwards, because writing back would have made it 5. The value 3.5 lies
// between the two and leaves the state alone.
TEST_F(PanelRunMode, ASwitchWritesItsPositionsValueAndFollowsFeedbackWithoutWritingBack)
{
    TSignal *relay = addSignal(QStringLiteral("Relay"), 0);
    auto *sw = qobject_cast<TToggleSwitch *>(panel->AddInstrument(ctToggleSwitch));
    ASSERT_TRUE(sw);
    sw->SetOnValue(5);
    sw->SetOffValue(2);
    panel->SetControlSignal(sw, host(QStringLiteral("Relay")).get());
    panel->RunModeAction();
    sw->SetChecked(true);
    EXPECT_EQ(relay->Value(), 5);
    sw->SetChecked(false);
    EXPECT_EQ(relay->Value(), 2);
    relay->SetValue(6);
    EXPECT_TRUE(sw->Checked()) << "at or beyond the on value";
    EXPECT_EQ(relay->Value(), 6) << "a fed-back value is not written back";
    relay->SetValue(3.5);
    EXPECT_TRUE(sw->Checked()) << "between the two values the switch stays";
    sw->SetSignalFeedback(false);
    // 2 is the off value and would turn the switch off if feedback were still active, so staying
    // on shows that the signal is no longer followed.
    relay->SetValue(2);
    EXPECT_TRUE(sw->Checked()) << "without feedback";
}

TEST_F(PanelRunMode, AnLEDLightsByItsThreshold)
{
    TSignal *oil = addSignal(QStringLiteral("Oil"), 0);
    auto *led = qobject_cast<TLEDInstrument *>(panel->AddInstrument(ctLED));
    ASSERT_TRUE(led);
    led->SetThreshold(0.5);
    panel->SetControlSignal(led, host(QStringLiteral("Oil")).get());
    panel->RunModeAction();
    // The threshold itself counts as lit: 0.4 is dark, and 0.5 and 0.6 are lit. The closing -1
    // checks that a lit LED goes dark again.
    const struct { double value; bool lit; } cases[] = {{0.4, false}, {0.5, true}, {0.6, true}, {-1, false}};
    for (const auto &c : cases) {
        oil->SetValue(c.value);
        EXPECT_EQ(led->Checked(), c.lit) << c.value;
    }
}

TEST_F(PanelRunMode, AButtonWritesItsPushAndReleaseValuesOncePerPress)
{
    TSignal *horn = addSignal(QStringLiteral("Horn"), 0);
    auto *button = qobject_cast<TButtonInstrument *>(panel->AddInstrument(ctButton));
    ASSERT_TRUE(button);
    button->SetPushValue(QStringLiteral("7"));
    button->SetReleaseValue(QStringLiteral("1"));
    panel->SetControlSignal(button, host(QStringLiteral("Horn")).get());
    panel->RunModeAction();
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(horn->Value(), 7);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(horn->Value(), 1);
    int writes = 0;
    // Sets the signal to a value the button never writes, so the 7 seen after the key press must
    // come from that press and not from the mouse press before it.
    horn->SetValue(0);
    QObject::connect(button, &TButtonInstrument::OnPush, button, [&] { ++writes; });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat, as sent while a key is held down. Both
    // events go to the button without a release between them, so they belong to one press and
    // OnPush may fire only once.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(button, &press);
    QCoreApplication::sendEvent(button, &repeat);
    EXPECT_EQ(writes, 1) << "the key repeat writes nothing more";
    EXPECT_EQ(horn->Value(), 7);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(horn->Value(), 1);

    panel->DesignModeAction();
    ASSERT_TRUE(button->Designing());
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(horn->Value(), 1) << "the mouse writes in run mode only";
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(horn->Value(), 7) << "the key writes in design mode too";
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(horn->Value(), 1);
}

TEST_F(PanelRunMode, AValueEditSetsItsTextAndShowsTheSignalsText)
{
    TSignal *target = addSignal(QStringLiteral("Target"), 0);
    auto *edit = qobject_cast<TValueEdit *>(panel->AddInstrument(ctValueEdit));
    ASSERT_TRUE(edit);
    // Without the Set button, Return in the combo box's line edit is the way to commit the text.
    // Setting the edit text alone stands for typing; the write to the signal is checked after the
    // key.
    edit->SetShowSetButton(false);
    edit->SetSignalFeedback(true);
    panel->SetControlSignal(edit, host(QStringLiteral("Target")).get());
    panel->RunModeAction();
    edit->ComboBox()->setEditText(QStringLiteral("12"));
    QTest::keyClick(edit->ComboBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(target->Value(), 12);
    target->SetValue(31);
    EXPECT_EQ(edit->Value(), host(QStringLiteral("Target"))->StringValue());
}

// Saves a panel with an intact picture and loads the text into two further panels, once as it is
// and once with the picture data damaged. Each has its own output list, so a message can be traced
// to the panel that wrote it.
TEST_F(PanelRunMode, AnInstrumentWhoseStoredPictureDoesNotDecodeIsNamedAfterLoading)
{
    auto *box = qobject_cast<TPictureBox *>(panel->AddInstrument(ctPictureBox));
    ASSERT_TRUE(box);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    box->setProperty("Picture", QByteArray("PNG ") + png);
    ASSERT_FALSE(box->PictureBroken());
    QByteArray text = panel->Save();
    // The picture is saved as hexadecimal text, and a PNG file starts with the bytes 89 50 4E 47.
    // The assertion makes sure there is something to damage before the replacement is relied on.
    ASSERT_TRUE(text.contains("89504E47"));
    TInstrumentsPanel good, damaged;
    QStringList goodOutput, damagedOutput;
    good.SetOutputHook([&](const QString &t) { goodOutput << t; });
    damaged.SetOutputHook([&](const QString &t) { damagedOutput << t; });
    ASSERT_TRUE(good.Load(text));
    EXPECT_TRUE(goodOutput.isEmpty());
    // replace changes text itself, so the good panel has to be loaded first. The substitute has
    // the same length, which leaves the structure of the saved text intact and spoils only the
    // picture's signature. Loading must still succeed, with one message naming the instrument.
    ASSERT_TRUE(damaged.Load(text.replace("89504E47", "00000000")));
    ASSERT_EQ(damagedOutput.size(), 1);
    EXPECT_TRUE(damagedOutput[0].contains(QLatin1String("PictureBox1"))) << damagedOutput[0].toStdString();
}

// The selection moves from the meter to the button, is cleared by a press on an empty spot, and is
// cleared again by leaving run mode. The meter is selected once more before that last step so that
// there is something to clear.
TEST_F(PanelRunMode, ALeftPressInRunModeSelectsTheInstrumentUntilDesignMode)
{
    addSignal(QStringLiteral("Speed"), 1);
    TAnalogGControl *meter = addMeter(QStringLiteral("Speed"));
    auto *button = qobject_cast<TButtonInstrument *>(panel->AddInstrument(ctButton));
    QTest::mousePress(meter, Qt::LeftButton);
    EXPECT_EQ(panel->RunMouse().Selection(), nullptr) << "design mode";
    panel->RunModeAction();
    QTest::mousePress(meter, Qt::LeftButton);
    EXPECT_EQ(panel->RunMouse().Selection(), meter);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(panel->RunMouse().Selection(), button) << "an instrument that handles the press itself too";
    QTest::mouseRelease(button, Qt::LeftButton);
    QWidget *canvas = panel->ActiveScene()->Canvas();
    // The canvas is enlarged so that the point 700, 500 lies inside it and away from both
    // instruments.
    canvas->resize(800, 600);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(700, 500));
    EXPECT_EQ(panel->RunMouse().Selection(), nullptr) << "an empty spot";
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(700, 500));
    QTest::mousePress(meter, Qt::LeftButton);
    panel->DesignModeAction();
    EXPECT_EQ(panel->RunMouse().Selection(), nullptr);
}

// AdoptedRange changes both ends in place. A span of exactly 1000 stays, and so does the reversed
// pair 5 and 1. Of the wider ranges, 100 to 5000 keeps its start and becomes 100 to 1100, while
// -2000 to 3000, which has a negative start, becomes -500 to 500.
TEST(SignalRangeRules, WideRangesAreCutAndFormatsFollowTheDigits)
{
    const struct { double min, max, from, to; } ranges[] = {
        {-2000, 3000, -500, 500}, {100, 5000, 100, 1100}, {0, 1000, 0, 1000}, {5, 1, 5, 1}};
    for (const auto &r : ranges) {
        double min = r.min, max = r.max;
        SignalRange::AdoptedRange(min, max);
        EXPECT_EQ(min, r.from) << r.min << " " << r.max;
        EXPECT_EQ(max, r.to) << r.min << " " << r.max;
    }
    // The first argument is the number of decimals; the part before the point grows with the
    // range, so 5000 needs four places and 100 needs three. Decimals goes the other way and counts
    // the places after the point, giving 0 for a format without one.
    EXPECT_EQ(SignalRange::ValueFormat(1, 0, 100), "##0.0");
    EXPECT_EQ(SignalRange::ValueFormat(0, -5000, 5000), "###0");
    EXPECT_EQ(SignalRange::ValueFormat(3, 0, 1), "##0.000");
    EXPECT_EQ(SignalRange::Decimals(QStringLiteral("##0.00")), 2);
    EXPECT_EQ(SignalRange::Decimals(QStringLiteral("##0")), 0);
}

// Here the third argument of SetControlSignal is true, which makes the instrument adopt the
// signal's range, scale steps and format. The result depends on the kind of instrument: a maximum
// of 11 becomes 12 in three steps on the 180-degree meter, while the dial keeps 11.
TEST_F(PanelRunMode, AChosenSignalGivesItsRangeScaleStepsAndFormat)
{
    const struct { TControlType kind; double max; double to; int steps; int subSteps; } cases[] = {
        {ct180Meter, 11, 12, 3, 2}, {ctDial, 11, 11, 3, 2}, {ct270Meter, 7, 7, 7, 2}, {ctVMeter, 0.5, 0.5, 1, 2},
        {ct360Meter, 2, 2, 2, 5}};
    int n = 0;
    for (const auto &c : cases) {
        const QString name = QStringLiteral("Range%1").arg(++n);
        TSignal *s = addSignal(name, 900);
        s->SetMax(c.max);
        s->SetDecimalPlaces(1);
        QWidget *w = panel->AddInstrument(c.kind);
        panel->SetControlSignal(w, host(name).get(), true);
        // The kinds in the table are different classes, so their settings are fetched through the
        // property system as QObject pointers and cast, instead of through one common instrument
        // class.
        auto *ss = qobject_cast<TSignalSettings *>(w->property("SignalSettings").value<QObject *>());
        auto *scale = qobject_cast<TScaleSettings *>(w->property("ScaleSettings").value<QObject *>());
        ASSERT_TRUE(ss && scale) << n;
        EXPECT_EQ(ss->ValueFrom(), 0) << n;
        EXPECT_EQ(ss->ValueTo(), c.to) << n;
        EXPECT_EQ(scale->Steps(), c.steps) << n;
        if (c.kind != ctDial || c.max != 11)
            EXPECT_EQ(scale->SubSteps(), c.subSteps) << n;
        EXPECT_EQ(ss->ValueFormat(), "##0.0") << n;
    }
    TSignal *plain = addSignal(QStringLiteral("Plain"), 0);
    plain->SetMax(11);
    QWidget *kept = panel->AddInstrument(ct180Meter);
    panel->SetControlSignal(kept, host(QStringLiteral("Plain")).get());
    EXPECT_EQ(qobject_cast<TAnalogGControl *>(kept)->SignalSettings.ValueTo(), 100) << "a signal name alone adopts nothing";
}

// The hide timer needs run mode and full screen together. The test reaches that state from both
// sides, first entering run mode while in full screen and later entering full screen while in run
// mode, and checks that leaving either one stops the timer.
TEST_F(PanelRunMode, TheCursorHidesInRunModeAndFullScreenUntilTheNextCursorMessage)
{
    QWidget *canvas = panel->ActiveScene()->Canvas();
    panel->FullScreenChanged(true);
    QTest::mouseMove(canvas, QPoint(5, 5));
    EXPECT_FALSE(panel->RunMouse().HideCursorTimerActive()) << "design mode";
    panel->RunModeAction();
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    EXPECT_TRUE(panel->RunMouse().HideCursorTimerActive());
    // Called directly instead of waiting for the timer, which keeps the test quick. The same move
    // event is then sent again; it must show the cursor and start the timer anew.
    panel->RunMouse().HideCursor();
    EXPECT_TRUE(panel->RunMouse().CursorHidden());
    EXPECT_EQ(panel->cursor().shape(), Qt::BlankCursor);
    QCoreApplication::sendEvent(canvas, &move);
    EXPECT_FALSE(panel->RunMouse().CursorHidden()) << "the next cursor message brings it back";
    EXPECT_TRUE(panel->RunMouse().HideCursorTimerActive());
    panel->FullScreenChanged(false);
    EXPECT_FALSE(panel->RunMouse().HideCursorTimerActive());
    panel->FullScreenChanged(true);
    EXPECT_TRUE(panel->RunMouse().HideCursorTimerActive()) << "entering full screen in run mode";
    panel->DesignModeAction();
    EXPECT_FALSE(panel->RunMouse().HideCursorTimerActive());
}

// Writes settings that are then read back by a separate object, so the values must have passed
// through the store. The store is redirected to a temporary folder, which keeps the test away from
// the user's own settings.
TEST(PanelSettingsRegistry, WrittenSettingsAreReadBackAndBadGridStepsKeepTheDefaults)
{
    QTemporaryDir registry;
    // The variable applies to the whole process, so its former value is kept and restored at the
    // end; if it was empty, the variable is removed instead.
    const QByteArray previous = qgetenv("VELTRIX_REGISTRY_DIR");
    qputenv("VELTRIX_REGISTRY_DIR", registry.path().toLocal8Bit());
    TPanelSettings s;
    s.SnapToGrid = false;
    s.GridX = 12;
    s.GridY = 6;
    s.GridVisible = false;
    s.GridColor = 0x123456;
    s.Style = QStringLiteral("Dark");
    ASSERT_TRUE(s.Write());
    const TPanelSettings read = TPanelSettings::Read();
    EXPECT_FALSE(read.SnapToGrid);
    EXPECT_EQ(read.GridX, 12);
    EXPECT_EQ(read.GridY, 6);
    EXPECT_FALSE(read.GridVisible);
    EXPECT_EQ(read.GridColor, TColor(0x123456));
    EXPECT_EQ(read.Style, "Dark");
    // Write accepts the bad steps and reports success; it is Read that replaces 0 and -3 by the
    // default 8. A grid step below 1 would give no usable grid.
    s.GridX = 0;
    s.GridY = -3;
    ASSERT_TRUE(s.Write());
    EXPECT_EQ(TPanelSettings::Read().GridX, 8);
    EXPECT_EQ(TPanelSettings::Read().GridY, 8);
    // The drag image's opacity is read from its own value, 150 without it.
    EXPECT_EQ(TPanelSettings::Read().DragWindowAlpha, 150);
    // 90 and 0 are taken as stored, so 0 is a real value and does not mean unset. 300 and -1 are
    // out of range and give the default 150. The value is written straight to the registry key, so
    // Read is tested apart from Write.
    for (const auto [stored, read] : {std::pair{90, 90}, {0, 0}, {300, 150}, {-1, 150}}) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Zent\\VT Instruments Panel Add-in\\6.0"), true));
        reg.WriteInteger(QStringLiteral("DragWindowAlpha"), stored);
        EXPECT_EQ(TPanelSettings::Read().DragWindowAlpha, read) << stored;
    }
    if (previous.isEmpty())
        qunsetenv("VELTRIX_REGISTRY_DIR");
    else
        qputenv("VELTRIX_REGISTRY_DIR", previous);
}
