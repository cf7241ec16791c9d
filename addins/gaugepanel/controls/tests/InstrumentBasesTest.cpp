/*
 * Drives the analog and binary instrument bases with simulated keys, mouse, wheel and timer ticks,
 * and checks the value, the status word and the signals that come out. The slider's position is a
 * digit from 0 to 1000 mapped onto the signal's range, so with 0 to 100 the value is a tenth of
 * the digit. A binary instrument is checked when its own bit of a status word is set, and the
 * members of a group under one parent hold the same word. Blinking runs on a clock the test moves
 * by hand, so it does not wait for real time.
 */
#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BinGControl.h"
#include "platform/win/ManualClock.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// An actor whose slide area is its whole width, one digit per pixel.
struct TSlider : TAnalogCControl
{
    // SetDigit comes after the range is set and loading has ended, so the tests start in the
    // middle: digit 500, value 50.
    TSlider()
    {
        resize(200, 20);
        SlideRect = QRect(0, 0, 200, 20);
        SignalSettings.SetValueFrom(0);
        SignalSettings.SetValueTo(100);
        BeginLoading();
        Loaded();
        SetDigit(500);
    }
    // 200 pixels times 5 cover the 1000 digits, so x = 40 means digit 200. With tracking the digit
    // is written at once; without it only the temporary digit moves, and the base writes it on
    // release.
    void MouseSlide(Qt::KeyboardModifiers, int x, int, QPoint &) override
    {
        if (TrackValue())
            SetDigit(x * 5);
        else
            SetTempDigit(x * 5);
    }
};

TEST(AnalogActor, KeysMoveTheDigitWithinItsRange)
{
    // Steps past an end stop there: page up from 995 gives 1000, page down from 5 gives 0. Key_A
    // stands for a key with no meaning here and changes nothing.
    struct Case
    {
        int start;
        Qt::Key key;
        int digit;
    } cases[] = {{995, Qt::Key_PageUp, 1000}, {5, Qt::Key_PageDown, 0}, {500, Qt::Key_Home, 0},
                 {500, Qt::Key_End, 1000},    {500, Qt::Key_Left, 499},  {500, Qt::Key_Down, 499},
                 {500, Qt::Key_Up, 501},      {1000, Qt::Key_Right, 1000}, {500, Qt::Key_A, 500}};
    for (const Case &c : cases) {
        TSlider s;
        s.SetDigit(c.start);
        QTest::keyClick(&s, c.key);
        EXPECT_EQ(s.Digit(), c.digit) << c.start << " key " << c.key;
        EXPECT_DOUBLE_EQ(s.Value(), c.digit / 10.0);
    }
    TSlider s;
    // Takes out one key's flag and leaves the others. Then the whole keyboard is switched off, and
    // Home, which would go to 0, leaves the digit alone.
    s.SetEnabledKeys(s.EnabledKeys() & ~TAnalogCControl::_VK_UP);
    QTest::keyClick(&s, Qt::Key_Up);
    EXPECT_EQ(s.Digit(), 500);
    s.SetEnableKeyboard(false);
    QTest::keyClick(&s, Qt::Key_Home);
    EXPECT_EQ(s.Digit(), 500);
}

TEST(AnalogActor, ValueIsLimitedAndKeyReleaseEndsTheChange)
{
    TSlider s;
    s.SetValue(150);
    EXPECT_DOUBLE_EQ(s.Value(), 100);
    EXPECT_EQ(s.Digit(), 1000);
    // The spies are made after SetValue, so they count the key alone. keyClick is a press and a
    // release, and one step gives each signal once.
    QSignalSpy moving(&s, &TAnalogCControl::OnValueChange), ended(&s, &TAnalogCControl::OnValueChanged);
    QTest::keyClick(&s, Qt::Key_Down);
    EXPECT_EQ(moving.count(), 1);
    EXPECT_EQ(ended.count(), 1);
}

TEST(AnalogActor, WheelTakesSingleNotchesOnly)
{
    // Qt reports one wheel notch as 120. Two notches in one event (240) and half a notch (60) are
    // ignored altogether, not cut down to a single step.
    for (int delta : {120, -120, 240, -240, 60}) {
        TSlider s;
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&s, &e);
        EXPECT_EQ(s.Digit(), delta == 120 ? 501 : delta == -120 ? 499 : 500) << delta;
    }
}

TEST(AnalogActor, DragWithoutTrackingWritesOnRelease)
{
    for (bool track : {true, false}) {
        TSlider s;
        s.SetTrackValue(track);
        QSignalSpy moving(&s, &TAnalogCControl::OnValueChange), ended(&s, &TAnalogCControl::OnValueChanged);
        QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseMove(&s, QPoint(40, 5));
        if (!track) {
            EXPECT_EQ(s.Digit(), 500);
            EXPECT_EQ(s.TempDigit(), 200);
            EXPECT_EQ(moving.count(), 0);
        }
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(40, 5));
        EXPECT_EQ(s.Digit(), 200) << track;
        // With tracking, more than one event of the drag may signal, so only a lower bound is
        // checked. OnValueChanged ends a tracked drag; without tracking the write on release shows
        // in OnValueChange alone.
        EXPECT_GE(moving.count(), 1) << track;
        EXPECT_EQ(ended.count(), track ? 1 : 0) << track;
    }
}

TEST(AnalogActor, ValueIndicatorFollowsAndGoes)
{
    TSlider s;
    // Has no parent, so the test can delete it. The slider has to notice: its pointer turns null,
    // and the next SetDigit must not reach the deleted object.
    auto *indicator = new TAnalogGControl;
    indicator->BeginLoading();
    indicator->Loaded();
    s.SetValueIndicator(indicator);
    // The indicator takes over the slider's range on being attached, before a new value arrives.
    EXPECT_DOUBLE_EQ(indicator->SignalSettings.ValueTo(), 100);
    s.SetDigit(250);
    EXPECT_DOUBLE_EQ(indicator->Value(), 25);
    delete indicator;
    EXPECT_EQ(s.ValueIndicator(), nullptr);
    s.SetDigit(300); // nothing left to follow
}

TEST(AnalogDisplay, NewInstrumentStartsAtZero)
{
    TAnalogGControl g;
    g.BeginLoading();
    g.Loaded();
    g.InitNewControl();
    // The start value is 0 although the lower limit is -1, and the recorded minimum and maximum
    // start at that value, not at the limit.
    EXPECT_DOUBLE_EQ(g.LimitLower(), -1.0);
    EXPECT_DOUBLE_EQ(g.Value(), 0.0);
    EXPECT_DOUBLE_EQ(g.MinMax.Min(), 0.0);
    EXPECT_DOUBLE_EQ(g.MinMax.Max(), 0.0);
}

TEST(BinaryInstrument, ModesDecideWhatAClickDoes)
{
    // A button is on only while held, a switch turns over with each press, an indicator ignores
    // the mouse, and a radio button goes on and cannot be clicked off again.
    struct Case
    {
        TBinGControl::TMode mode;
        bool afterPress, afterRelease, afterSecondClick;
    } cases[] = {{TBinGControl::mButton, true, false, false},
                 {TBinGControl::mSwitch, true, true, false},
                 {TBinGControl::mIndicator, false, false, false},
                 {TBinGControl::mRadioButton, true, true, true}};
    for (const Case &c : cases) {
        TBinGControl b;
        b.SetMode(c.mode);
        // With bit 2 and an empty word, the radio click has to give 1 << 2 = 4.
        b.SetStatusBit(2);
        b.SetStatusInt(0);
        QTest::mousePress(&b, Qt::LeftButton);
        EXPECT_EQ(b.Checked(), c.afterPress) << c.mode;
        QTest::mouseRelease(&b, Qt::LeftButton);
        EXPECT_EQ(b.Checked(), c.afterRelease) << c.mode;
        QTest::mouseClick(&b, Qt::LeftButton);
        EXPECT_EQ(b.Checked(), c.afterSecondClick) << c.mode;
        if (c.mode == TBinGControl::mRadioButton) {
            EXPECT_EQ(b.StatusInt(), 4);
        }
    }
}

TEST(BinaryInstrument, StatusBitAndFirstCheckedBit)
{
    TBinGControl b;
    // Bits 2 and 3 are set. The control looks at bit 0 at first and is unchecked; moved to bit 3
    // it is checked, with the word unchanged.
    b.SetStatusInt(0b1100);
    EXPECT_FALSE(b.Checked());
    EXPECT_EQ(b.FirstCheckedBit(), 2);
    b.SetStatusBit(3);
    EXPECT_TRUE(b.Checked());
    // A bit outside 0 to 31 is refused and the old one kept; it is not moved to the nearest valid
    // bit.
    for (int bad : {-1, 32, 100}) {
        b.SetStatusBit(bad);
        EXPECT_EQ(b.StatusBit(), 3) << bad;
    }
    b.SetChecked(false);
    EXPECT_EQ(b.StatusInt(), 0b0100);
    b.SetStatusInt(0);
    // An empty word gives 32, one past the last bit, so the result is not always a usable bit
    // number.
    EXPECT_EQ(b.FirstCheckedBit(), 32);
    b.SetGroupIndex(-1);
    EXPECT_EQ(b.GroupIndex(), 0);
}

TEST(BinaryInstrument, GroupsShareTheirStatusWord)
{
    QWidget scene;
    auto *a = new TBinGControl(&scene), *b = new TBinGControl(&scene), *other = new TBinGControl(&scene);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    b->SetStatusBit(1);
    other->SetGroupIndex(2);
    // 5 has bits 0 and 2 set. a still looks at bit 0 and is checked; the word does not reach group
    // 2.
    a->SetStatusInt(5);
    EXPECT_EQ(b->StatusInt(), 5);
    EXPECT_FALSE(b->Checked()); // bit 1 of 5
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(other->StatusInt(), 0);
    // A late member takes the word of the first one of its group.
    auto *late = new TBinGControl(&scene);
    late->SetGroupIndex(1);
    EXPECT_EQ(late->StatusInt(), 5);

    // A radio click spreads its own bit: the others of the group go out.
    a->SetMode(TBinGControl::mRadioButton);
    // Bit 2 is already set in 5, yet the click writes the word anew as 1 << 2 = 4. That clears bit
    // 0, and late goes out.
    a->SetStatusBit(2);
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_EQ(b->StatusInt(), 4);
    EXPECT_EQ(late->StatusInt(), 4);
    EXPECT_FALSE(late->Checked());
    EXPECT_TRUE(a->Checked());
}

TEST(BinaryInstrument, BlinksExactlyWhileCheckedAndFlashing)
{
    platform::ManualClock clock{1'000'000'000};
    TBlinkTimer timer(clock);
    // Records each call of Flash in order. led is declared after the timer and so is destroyed
    // before it.
    struct TLed : TBinGControl
    {
        std::vector<bool> phases;
        void Flash(bool on) override { phases.push_back(on); }
    } led;
    led.SetBlinkTimer(&timer);
    led.show();
    led.SetFlashing(true);
    EXPECT_EQ(timer.Count(), 0);
    led.SetChecked(true);
    EXPECT_EQ(timer.Count(), 1);
    led.SetFrequency(TBinGControl::ff8Hz); // rate 2: the phase turns every 80 ms
    // 20 ticks of 20 ms make 400 ms, time for 5 turns of 80 ms; asking for 4 leaves one to spare.
    // The next loop requires that Flash is never called twice in a row with the same phase.
    for (int i = 0; i < 20; ++i) {
        clock.advanceUs(20'000);
        timer.Tick();
    }
    EXPECT_GE(led.phases.size(), 4u);
    for (size_t i = 1; i < led.phases.size(); ++i)
        EXPECT_NE(led.phases[i], led.phases[i - 1]);
    led.SetChecked(false);
    EXPECT_EQ(timer.Count(), 0);
}

} // namespace

namespace {

TEST(AnalogDisplay, HintLinesFollowTheOptions)
{
    TAnalogGControl g;
    g.SignalSettings.SetValueTo(100);
    g.SignalSettings.SetValueFormat(QStringLiteral("0.0"));
    g.SignalSettings.SetValueUnit(QStringLiteral("km/h"));
    g.SignalSettings.SetName1(QStringLiteral("Speed"));
    g.SignalSettings.SetName2(QStringLiteral("front"));
    g.BeginLoading();
    g.Loaded();
    // Set after loading, in this order: 12.5 becomes both the current value and the minimum, while
    // the maximum keeps 30.
    g.SetValue(30);
    g.SetValue(12.5);
    using O = TAnalogGControl;
    g.SetHintOptions(O::hoAutoHint | O::hoValue | O::hoMin | O::hoMax | O::hoName1 | O::hoName2);
    EXPECT_EQ(g.HintText(), QStringLiteral("Value= 12.5 km/h\rMIN= 12.5 km/h\rMAX= 30.0 km/h\rSpeed\rfront"));
    // hoAutoHint switches the whole text on; the other options only choose its lines.
    g.SetHintOptions(O::hoValue | O::hoName1); // no automatic hint
    EXPECT_EQ(g.HintText(), QString());
    g.SetHintOptions(O::hoAutoHint | O::hoName1);
    // Design mode silences the hint but leaves the options alone: the name is back once the mode
    // ends.
    g.SetDesignMode(true);
    EXPECT_EQ(g.HintText(), QString());
    g.SetDesignMode(false);
    EXPECT_EQ(g.HintText(), QStringLiteral("Speed"));
    // The date depends on when the test runs, so only the text in front of it is compared.
    g.SetHintOptions(O::hoAutoHint | O::hoMin | O::hoMinMaxDate);
    EXPECT_TRUE(g.HintText().startsWith(QStringLiteral("MIN= 12.5 km/h "))) << g.HintText().toStdString();
}

} // namespace
