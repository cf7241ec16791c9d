/*
 * Drives the dial, sliders, LED and switches as real widgets and reads the outcome from their
 * digits, layouts and painted pixels. Most tests load an instrument first. Where the mouse is
 * aimed by LastLayout, the instrument is painted beforehand, because the layout belongs to the
 * last paint. The helpers at the top load, paint and stream an instrument, so that a test states
 * just the settings and the expected result. The last test writes the six instruments to text and
 * back, then counts how often their cached pictures are rebuilt.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "common/controls/ZentColors.h"
#include "platform/win/ManualClock.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace {

// Runs the loading bracket with nothing read in between. Settings that have to be in place when
// Loaded runs, such as a range of 0..1000, are made before this call.
template<typename T> void Load(T &w)
{
    w.BeginLoading();
    w.Loaded();
}

// Paints at the present size onto opaque white, so two calls give equal images as long as the
// instrument draws the same. Many callers drop the image and paint just to bring LastLayout up to
// date.
template<typename T> QImage Picture(T &w)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    w.Paint(p);
    return img;
}

// Builds the panel text from the streamed class name and the written properties. No object name is
// set, so texts of two instances can be compared byte by byte.
QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

// Write, read into a new instrument of the class table, write again.
void ExpectRoundTrip(QWidget &made, const char *className)
{
    const QByteArray first = Written(made);
    EXPECT_TRUE(first.startsWith(QByteArray("object ") + className)) << first.constData();
    TTextObject text;
    // The properties are written a second time because Written keeps its text object to itself and
    // the reader needs one.
    ComponentStreaming::WriteProperties(&made, text.Properties);
    ComponentStreaming::TClassTable table;
    InstrumentClasses::Register(table);
    // The table creates the instance from the streamed name, which also shows that the class is
    // registered under it. There is no parent, so the unique_ptr is the owner.
    std::unique_ptr<QObject> back(table.Create(QString::fromLatin1(className), nullptr));
    ASSERT_TRUE(back) << className;
    EXPECT_EQ(ComponentStreaming::ReadProperties(back.get(), text), 0) << className;
    // Equal text shows that every written property was read back with its value. A property that
    // is never written would go unnoticed here, as it is absent from both texts.
    EXPECT_EQ(Written(*back), first) << className;
    // The reader ran Loaded, which closes the value settings' update.
    if (auto *actor = qobject_cast<TAnalogCControl *>(back.get()))
        EXPECT_EQ(actor->SignalSettings.UpdateCount(), 0) << className;
}

// Parent widget and host in one. ThreadSafeCall runs its procedure at once in the caller, so a
// test sees the effect in its next statement, and the refreshes are counted for comparison before
// and after a setter.
struct TFakePanel : QWidget, TPanelHost
{
    int refreshes = 0;
    bool AutoFrameRate() const override { return true; }
    void DoFrameRate() override {}
    void ThreadSafeCall(std::function<void()> proc) override { proc(); }
    void RefreshPropertyValues() override { ++refreshes; }
};

// The point at `degrees` along a painted dial's arc, inside its knob.
QPoint OnKnob(const TDial &d, double degrees)
{
    // The centre is kept relative to the knob's corner, so the corner is added to get widget
    // coordinates for the mouse.
    const TRectEdges &k = d.LastLayout().Knob;
    const QPoint c = d.LastLayout().Centre + QPoint(k.Left, k.Top);
    // The arc starts at 225 degrees clockwise from straight up, at the lower left. So 135 degrees
    // along it gives 360, which is the top. A third of the knob's width as radius stays well
    // inside its half width.
    const double a = (225 + degrees) * M_PI / 180.0, r = (k.Right - k.Left) / 3.0;
    return {c.x() + int(std::lround(r * std::sin(a))), c.y() - int(std::lround(r * std::cos(a)))};
}

// Out of range input is brought to the nearest bound (3 to 5, 80 to 50) or masked, not reported.
TEST(Dial, SettersClampAndMask)
{
    TDial d;
    Load(d);
    d.SetPointerSize(3);
    EXPECT_EQ(d.PointerSize(), 5);
    d.SetPointerSize(80);
    EXPECT_EQ(d.PointerSize(), 50);
    // With all sixteen bits offered, 0xFE remains: the lowest bit and those above the eighth are
    // dropped.
    d.SetOptions(TControlOptions(0xFFFF));
    EXPECT_EQ(int(d.Options()), 0xFE);
    d.PutPointerType(3);
    d.PutPointerType(-1);
    EXPECT_EQ(d.PointerType(), TDial::dpRound);
    d.PutPointerType(2);
    EXPECT_EQ(d.PointerType(), TDial::dpTriangle);
    (void)Picture(d);
    // The pointer size is at its maximum of 50 here, and the painted width still has to keep its
    // own upper bound.
    EXPECT_LE(d.LastLayout().PointWidth, TDial::MaxPointWidth);
    EXPECT_GE(d.LastLayout().PointWidth, 2);
}

// The arc covers 270 degrees and leaves a gap at the bottom. A turn straight from one end to the
// other would throw the value from minimum to maximum, so such a move must be ignored.
TEST(Dial, TurningFollowsTheArcAndNeverJumpsTheGap)
{
    TDial d;
    d.SignalSettings.SetValueTo(1000);
    Load(d);
    (void)Picture(d);
    // 135 of 270 degrees is half of 0..1000. One degree is about 3.7 digits, so the tolerance of
    // 10 covers the rounding of the point to whole pixels.
    QTest::mousePress(&d, Qt::LeftButton, {}, OnKnob(d, 135));
    EXPECT_NEAR(d.Digit(), 500, 10);
    // 5 degrees is about digit 19. This brings the dial near its minimum, from where the next move
    // tries to cross.
    QTest::mouseMove(&d, OnKnob(d, 5));
    QTest::mouseMove(&d, OnKnob(d, 265)); // across the gap: ignored
    EXPECT_LT(d.Digit(), 50);
    QTest::mouseRelease(&d, Qt::LeftButton, {}, OnKnob(d, 265));

    // Without tracking the value waits for the release.
    d.SetTrackValue(false);
    QTest::mousePress(&d, Qt::LeftButton, {}, OnKnob(d, 135));
    // The digit is still low, so neither the release at 265 degrees nor the new press has changed
    // it. The pressed position shows in TempDigit until the button is released.
    EXPECT_LT(d.Digit(), 50);
    EXPECT_NEAR(d.TempDigit(), 500, 10);
    QTest::mouseRelease(&d, Qt::LeftButton, {}, OnKnob(d, 135));
    EXPECT_NEAR(d.Digit(), 500, 10);
}

TEST(Dial, SnapsEveryDigitToTheScale)
{
    TDial d;
    d.SignalSettings.SetValueTo(1000);
    Load(d);
    d.SetSnapToScale(true); // 5 steps of 2 sub-steps: marks every 100
    d.SetDigit(349);
    EXPECT_EQ(d.Digit(), 300);
    d.SetDigit(351);
    EXPECT_EQ(d.Digit(), 400);
    // 350 lies exactly between two marks and goes down. Rounding 3.5 to the even neighbour would
    // give 400 instead.
    d.SetDigit(350);
    EXPECT_EQ(d.Digit(), 300);
}

// The knob must be square, as wide as the instrument less the outer bevel on both sides, and start
// no higher than the bottom edge of the value box.
TEST(Dial, WithoutScaleTheKnobFillsTheWidth)
{
    TDial d;
    Load(d);
    d.SetOptions(opBevelOuter | opValue);
    (void)Picture(d);
    const TRectEdges k = d.LastLayout().Knob;
    EXPECT_EQ(k.Right - k.Left, k.Bottom - k.Top);
    EXPECT_EQ(k.Right - k.Left, d.width() - 2 * d.BevelOuter.TotalWidth());
    EXPECT_GT(k.Top, d.LastLayout().ValueBox.Bottom - 1);
}

TEST(Sliders, ButtonSizeBounds)
{
    TVerticalSlider v;
    THorizontalSlider h;
    Load(v);
    Load(h);
    v.SetButtonSize(5);
    h.SetButtonSize(5);
    // The smallest button differs by direction, 18 for the vertical and 20 for the horizontal
    // slider. The largest vertical one is bounded by the width of the instrument.
    EXPECT_EQ(v.ButtonSize(), 18);
    EXPECT_EQ(h.ButtonSize(), 20);
    v.SetButtonSize(500);
    EXPECT_EQ(v.ButtonSize(), v.width());
    EXPECT_EQ(int(v.Options()), 190);
    // All bits are offered, so 142 is what the horizontal slider's mask lets through.
    h.SetOptions(TControlOptions(0xFFFF));
    EXPECT_EQ(int(h.Options()), 142);
}

TEST(Sliders, ThePositionGivesTheDigitAndTheButtonFollows)
{
    TVerticalSlider v;
    v.SignalSettings.SetValueTo(1000);
    Load(v);
    (void)Picture(v);
    const TRectEdges s = v.LastLayout().Slot;
    const int x = (s.Left + s.Right) / 2;
    // The top of a vertical slot is the maximum, so the digit grows against the direction of the y
    // coordinate.
    QTest::mousePress(&v, Qt::LeftButton, {}, {x, s.Top});
    EXPECT_EQ(v.Digit(), 1000);
    QTest::mouseMove(&v, {x, (s.Top + s.Bottom) / 2});
    EXPECT_NEAR(v.Digit(), 500, 10);
    QTest::mouseRelease(&v, Qt::LeftButton, {}, {x, (s.Top + s.Bottom) / 2});
    // The button keeps half its height inside the travel area at both ends.
    const TRectEdges m = v.LastLayout().Move;
    v.SetDigit(0);
    EXPECT_LE(v.ButtonCentre().y() + v.LastLayout().BtnHeight / 2, m.Bottom);
    v.SetDigit(1000);
    // One pixel of allowance at the top, since half the button height is an integer division.
    EXPECT_GE(v.ButtonCentre().y() - v.LastLayout().BtnHeight / 2, m.Top - 1);

    THorizontalSlider h;
    h.SignalSettings.SetValueTo(1000);
    Load(h);
    (void)Picture(h);
    const TRectEdges hs = h.LastLayout().Slot;
    // A quarter of the way from the left edge gives a quarter of 0..1000. Horizontally the minimum
    // is on the left.
    QTest::mouseClick(&h, Qt::LeftButton, {}, {hs.Left + (hs.Right - hs.Left) / 4, (hs.Top + hs.Bottom) / 2});
    EXPECT_NEAR(h.Digit(), 250, 10);
}

TEST(Sliders, WithoutMouseJumpOnlyTheButtonIsGrabbed)
{
    TVerticalSlider v;
    v.SignalSettings.SetValueTo(1000);
    Load(v);
    v.SetEnableMouseJump(false);
    (void)Picture(v);
    const TRectEdges s = v.LastLayout().Slot;
    const int x = (s.Left + s.Right) / 2;
    QTest::mouseClick(&v, Qt::LeftButton, {}, {x, s.Top + 5}); // far from the button at 0
    EXPECT_EQ(v.Digit(), 0);
    // The refused click left the value at 0, so this is the button's place at the minimum. A press
    // there does grab it, and the drag to the middle of the slot then sets about 500.
    const QPoint button = v.ButtonCentre();
    QTest::mousePress(&v, Qt::LeftButton, {}, button);
    QTest::mouseMove(&v, {x, (s.Top + s.Bottom) / 2});
    QTest::mouseRelease(&v, Qt::LeftButton, {}, {x, (s.Top + s.Bottom) / 2});
    EXPECT_NEAR(v.Digit(), 500, 10);
}

TEST(Sliders, SnapToTwentyDigitMarks)
{
    TVerticalSlider v;
    v.SignalSettings.SetValueTo(1000);
    Load(v);
    v.ScaleSettings.SetSteps(10);
    v.ScaleSettings.SetSubSteps(5);
    v.SetSnapToScale(true);
    // 10 steps of 5 sub-steps put a mark every 1000 / 50 = 20 digits. 510 is halfway between 500
    // and 520 and goes down, as on the dial.
    for (auto [in, out] : {std::pair{509, 500}, {511, 520}, {510, 500}}) {
        v.SetDigit(in);
        EXPECT_EQ(v.Digit(), out) << in;
    }
}

// Both instruments get the same Name2, and just the flag differs. With it set, the name becomes
// the signal name; without it, the signal name stays empty.
TEST(Sliders, OldFilesNameTheSignalInName2)
{
    TVerticalSlider old, now;
    TPanelCustomControl::LoadingOldFormat = true;
    old.BeginLoading();
    old.SignalSettings.SetName2(QStringLiteral("Engine.Speed"));
    old.Loaded();
    // The flag is static and so shared by all panel controls. It must be cleared before the second
    // instrument is loaded, and would otherwise reach later tests as well.
    TPanelCustomControl::LoadingOldFormat = false;
    EXPECT_EQ(old.SignalName(), QStringLiteral("Engine.Speed"));
    now.BeginLoading();
    now.SignalSettings.SetName2(QStringLiteral("Engine.Speed"));
    now.Loaded();
    EXPECT_TRUE(now.SignalName().isEmpty());
}

TEST(LED, OnOffRulesAndTheLamp)
{
    TLEDInstrument led;
    Load(led);
    led.SetThreshold(5);
    // The threshold itself counts as on. For a binary signal it plays no part: 0.1 is far below 5
    // and still on, since anything but 0 lights the lamp here.
    EXPECT_EQ(led.StatusFor(5), 1);
    EXPECT_EQ(led.StatusFor(4.99), 0);
    led.SetBinarySignal(true);
    EXPECT_EQ(led.StatusFor(0.1), 1);
    EXPECT_EQ(led.StatusFor(0), 0);
    led.LED.SetWidth(20);
    led.LED.SetHeight(10);
    // A lamp set to 20 by 10 occupies a square of 20 by 20.
    const TRectEdges lamp = led.LampRect();
    EXPECT_EQ(lamp.Right - lamp.Left, 20);
    EXPECT_EQ(lamp.Bottom - lamp.Top, 20);
    led.PutOrientation(7);
    EXPECT_EQ(led.Position(), TLEDInstrument::lpLeft);
    led.PutOrientation(2);
    EXPECT_EQ(led.Position(), TLEDInstrument::lpTop);

    led.SetChecked(true);
    const QPoint centre((lamp.Left + lamp.Right) / 2, (lamp.Top + lamp.Bottom) / 2);
    // The lamp rectangle was measured before the position changed to lpTop. Going back to lpLeft
    // makes its centre valid again for the pixel checks.
    led.SetPosition(TLEDInstrument::lpLeft);
    EXPECT_EQ(Picture(led).pixelColor(centre), TAbCanvas::ToQColor(led.LED.ColorOn()));
    // A disabled LED is dark although it is still checked.
    led.setEnabled(false);
    EXPECT_FALSE(led.Lit());
    EXPECT_EQ(Picture(led).pixelColor(centre), TAbCanvas::ToQColor(led.LED.ColorOff()));
}

TEST(LED, FlashingShowsTheOffColourInTheOffPhase)
{
    // The clock and the timer are declared before the LED, so they are destroyed after it and its
    // pointer to the timer stays valid throughout.
    platform::ManualClock clock{1'000'000'000};
    TBlinkTimer timer(clock);
    TLEDInstrument led;
    Load(led);
    led.SetBlinkTimer(&timer);
    led.show();
    led.SetFrequency(TBinGControl::ff8Hz);
    led.SetFlashing(true);
    led.SetChecked(true);
    std::vector<bool> lit;
    // Twenty ticks of 20 ms advance the clock by 0.4 s without any real waiting. The list takes a
    // new entry just when Lit changes, so its length is the number of changes plus one.
    for (int i = 0; i < 20; ++i) {
        clock.advanceUs(20'000);
        timer.Tick();
        if (lit.empty() || lit.back() != led.Lit())
            lit.push_back(led.Lit());
    }
    // Three entries mean that the lamp changed at least twice, to the other colour and back.
    EXPECT_GE(lit.size(), 3u);
    // Once flashing stops, the checked state alone decides, whatever phase the timer was in.
    led.SetFlashing(false);
    EXPECT_TRUE(led.Lit());
}

TEST(Switches, OnlyThePressAwayFromTheKnobFlips)
{
    for (bool swap : {false, true}) {
        TToggleSwitch t;
        Load(t);
        t.SetSwapGraphic(swap);
        t.SetChecked(true); // drawn up without the swap, down with it
        // The upright switch is 57 high, so 10 and 50 lie clearly in different halves and the
        // middle is 28.
        const QPoint upper(12, 10), lower(12, 50), middle(12, t.height() / 2);
        // Neither a press on the knob's half nor one on the middle line may flip the switch. The
        // following press on the other half must.
        QTest::mouseClick(&t, Qt::LeftButton, {}, swap ? lower : upper);
        QTest::mouseClick(&t, Qt::LeftButton, {}, middle);
        EXPECT_TRUE(t.Checked()) << swap;
        QTest::mouseClick(&t, Qt::LeftButton, {}, swap ? upper : lower);
        EXPECT_FALSE(t.Checked()) << swap;
    }
}

TEST(Switches, OrientationTurnsTheLongSide)
{
    TToggleSwitch t;
    Load(t);
    EXPECT_EQ(t.size(), QSize(25, 57));
    t.SetOrientation(TSwitch::boHorizontal);
    EXPECT_EQ(t.size(), QSize(57, 25));
    // 2 is not an orientation and leaves the switch horizontal, while 1 turns it upright and swaps
    // the sides back.
    t.PutOrientation(2);
    EXPECT_EQ(t.Orientation(), TSwitch::boHorizontal);
    t.PutOrientation(1);
    EXPECT_EQ(t.size(), QSize(25, 57));
}

TEST(Switches, ActorSettings)
{
    TFakePanel panel;
    // The switch is a child of the panel, which deletes it.
    auto *t = new TRockerSwitch(&panel);
    Load(*t);
    t->SetUseSignalCycleTime(false);
    t->SetCycleTime(-5);
    EXPECT_EQ(t->CycleTime(), 0);
    t->SetSourceStr(QStringLiteral("12"));
    const int before = panel.refreshes;
    // 300 is refused and the source stays 12. The host is still asked to refresh once, since its
    // display may hold the refused text.
    t->SetSourceStr(QStringLiteral("300"));
    EXPECT_EQ(t->Source(), 12);
    EXPECT_EQ(panel.refreshes, before + 1);
    // The text read back differs from the one put in: ALL is stored as 255, and 255 is shown as
    // the global address.
    t->SetDestinationStr(QStringLiteral("ALL"));
    EXPECT_EQ(t->Destination(), 255);
    EXPECT_EQ(t->DestinationStr(), QStringLiteral("Global Address"));
}

TEST(Switches, ValuesWrittenAndFedBack)
{
    TToggleSwitch t;
    Load(t);
    t.SetOnValue(10);
    t.SetOffValue(0);
    EXPECT_EQ(t.ValueToWrite(), 0);
    t.SetChecked(true);
    EXPECT_EQ(t.ValueToWrite(), 10);
    // Values between off and on belong to neither state and give -1, even 9, which is close to the
    // on value of 10.
    for (double v : {3.0, 7.0, 9.0})
        EXPECT_EQ(t.StatusFor(v), -1) << v;
    EXPECT_EQ(t.StatusFor(10), 1);
    EXPECT_EQ(t.StatusFor(0), 0);
    t.SetBinarySignal(true);
    // A binary signal writes 1 for on, and the on value of 10 is not used.
    EXPECT_EQ(t.ValueToWrite(), 1);
}

TEST(Switches, DisabledColours)
{
    TToggleSwitch t;
    Load(t);
    t.SetChecked(true);
    t.setEnabled(false);
    EXPECT_EQ(t.TrackColor(), ZentColors::clBtnShadow);
    TRockerSwitch r;
    Load(r);
    r.SetChecked(true);
    (void)Picture(r);
    EXPECT_EQ(r.LampColor(), r.LEDColorOn());
    const TRectEdges lamp = r.LampRect(), s = r.SwitchRect();
    // The lamp rectangle is relative to the switch rectangle, so both offsets are added to reach
    // the widget's pixel.
    const QPoint inLamp(s.Left + (lamp.Left + lamp.Right) / 2, s.Top + (lamp.Top + lamp.Bottom) / 2);
    EXPECT_EQ(Picture(r).pixelColor(inLamp), TAbCanvas::ToQColor(r.LEDColorOn()));
    r.setEnabled(false);
    // The rocker is still checked, but when disabled it paints its lamp in the off colour.
    EXPECT_EQ(Picture(r).pixelColor(inLamp), TAbCanvas::ToQColor(r.LEDColorOff()));
}

TEST(ActorInstruments, WriteReadWriteAndCachedPaints)
{
    TDial d;
    d.SignalSettings.SetValueTo(200);
    Load(d);
    d.SetCaption(QStringLiteral("Drehzahl"));
    d.SetPointerType(TDial::dpTriangle);
    d.SetSnapToScale(true);
    d.BevelDial.SetBorderStyle(2);
    ExpectRoundTrip(d, "_Dial");
    TVerticalSlider v;
    Load(v);
    v.SetButtonSize(40);
    v.SetColorTrench(ZentColors::clRed);
    v.SetShowUnit(false);
    ExpectRoundTrip(v, "_VerticalSlider");
    THorizontalSlider h;
    Load(h);
    h.SetEnableMouseJump(false);
    ExpectRoundTrip(h, "_HorizontalSlider");
    TLEDInstrument led;
    Load(led);
    // The umlaut and the bar have to survive the text format unchanged.
    led.SetCaption(QStringLiteral("Öl|Druck"));
    led.SetThreshold(2.5);
    led.LED.SetShape(5);
    ExpectRoundTrip(led, "_LED");
    TToggleSwitch t;
    Load(t);
    t.SetTextOn(QStringLiteral("EIN"));
    t.SetSource(3);
    ExpectRoundTrip(t, "_ToggleSwitch");
    TRockerSwitch r;
    Load(r);
    r.SetText(QStringLiteral("Pumpe"));
    r.SetOrientation(TSwitch::boHorizontal);
    ExpectRoundTrip(r, "_RockerSwitch");

    // The static layer once, then the same picture at the same value.
    d.SetValue(120);
    const QImage first = Picture(d);
    EXPECT_EQ(Picture(d), first);
    EXPECT_EQ(d.Cache().Rebuilds(), 1);
    // Nothing visible was altered, but the bevel's change notice makes the static layer stale. The
    // picture stays the same and the rebuild count goes up by one.
    d.BevelOuter.Change();
    EXPECT_EQ(Picture(d), first);
    EXPECT_EQ(d.Cache().Rebuilds(), 2);
    v.SetValue(30);
    const QImage vFirst = Picture(v);
    v.ParamChange(&v);
    EXPECT_EQ(Picture(v), vFirst);
    EXPECT_EQ(v.Cache().Rebuilds(), 2);
    // A switch keeps its picture per state: the same state paints the same.
    const QImage off = Picture(t);
    t.SetChecked(true);
    const QImage on = Picture(t);
    EXPECT_NE(on, off);
    t.SetChecked(false);
    EXPECT_EQ(Picture(t), off);
    t.ParamChange(&t);
    EXPECT_EQ(Picture(t), off);
    // Four paints of this switch gave four rebuilds: off, on, off again, and off after
    // ParamChange. Returning to an earlier state therefore draws it anew.
    EXPECT_EQ(t.Cache().Rebuilds(), 4);
}

} // namespace
