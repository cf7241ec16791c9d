// What a binding shows of its signal: names and unit in the signal
// settings, the captions that follow the name (and its renames) unless the
// user wrote them, a lamp on a bit signal, and a value edit's unit, range
// and choice of enumeration names.
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "addins/gaugepanel/panel/ControlData.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"

#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

using namespace GaugeTypes;

namespace {

// Every test starts with its own empty signal list, the automation wrapper over that list and a
// new panel. The tests change a signal through its TSignal and bind through the wrapper, so both
// views of the same signal are exercised.
class SignalBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the list exists before the wrapper is constructed on it, and the
        // panel is given the wrapper before any instrument is bound.
        TSignals::Initialize();
        signalList = TSignals::Instance();
        signalsAuto = new TAutoSignals(signalList);
        panel = new TInstrumentsPanel;
        panel->SetSignals(signalsAuto);
    }
    void TearDown() override
    {
        // Torn down in the reverse of the set-up order, so the panel goes before the wrapper it
        // was given, and the wrapper before the list it stands on.
        delete panel;
        delete signalsAuto;
        TSignals::Cleanup();
    }
    TSignal *addSignal(const QString &name, VtDataType type, double min, double max, const QString &unit = {})
    {
        TSignal *s = signalList->AddSignal(name);
        s->SetDataType(type);
        s->SetMin(min);
        s->SetMax(max);
        s->SetUnit(unit);
        return s;
    }
    // Looks the signal up by its current name, so a test that has renamed a signal must ask for it
    // under the new name.
    ComPtr<IVTSignal> host(const QString &name) { return signalsAuto->Item(Variant(name)); }
    void bind(QWidget *w, const QString &name, bool selecting = false)
    {
        // The temporary pointer from host() holds its reference until the call returns. With
        // selecting left false the binding runs as if no one had picked the signal from a choice;
        // the lamp test passes true to get its threshold from the range.
        panel->SetControlSignal(w, host(name).get(), selecting);
    }

    TSignals *signalList = nullptr;
    TAutoSignals *signalsAuto = nullptr;
    TInstrumentsPanel *panel = nullptr;
};

} // namespace

TEST_F(SignalBinding, AMeterTakesNameAndUnitFollowsARenameAndSaysNoSignalWhenCleared)
{
    TSignal *speed = addSignal(QStringLiteral("Engine.Speed"), vtDataTypeDouble, 0, 8000, QStringLiteral("rpm"));
    auto *meter = qobject_cast<TAnalogGControl *>(panel->AddInstrument(ct270Meter));
    bind(meter, QStringLiteral("Engine.Speed"), true);
    // The short name is the part after the dot, "Speed" of "Engine.Speed"; the second name keeps
    // the full path.
    EXPECT_EQ(meter->SignalSettings.Name1(), "Speed");
    EXPECT_EQ(meter->SignalSettings.Name2(), "Engine.Speed");
    EXPECT_EQ(meter->SignalSettings.ValueUnit(), "rpm");

    // The signal itself is changed and nothing is bound again, so the new texts can only arrive
    // through the existing binding.
    speed->SetName(QStringLiteral("Engine.Revs"));
    speed->SetUnit(QStringLiteral("1/min"));
    EXPECT_EQ(meter->SignalSettings.Name1(), "Revs");
    EXPECT_EQ(meter->SignalSettings.Name2(), "Engine.Revs");
    EXPECT_EQ(meter->SignalSettings.ValueUnit(), "1/min");
    EXPECT_EQ(meter->SignalName(), "Engine.Revs");

    panel->SetControlSignal(meter, nullptr);
    EXPECT_EQ(meter->SignalSettings.Name1(), "No signal");
    EXPECT_EQ(meter->SignalSettings.Name2(), "");
    EXPECT_EQ(meter->SignalSettings.ValueUnit(), "");

    // The user's own caption stays through binding, rename and clearing.
    meter->SignalSettings.SetName1(QStringLiteral("Motor"));
    // Bound under "Engine.Revs", the name the signal has since the rename above.
    bind(meter, QStringLiteral("Engine.Revs"));
    speed->SetName(QStringLiteral("Engine.Speed"));
    panel->SetControlSignal(meter, nullptr);
    EXPECT_EQ(meter->SignalSettings.Name1(), "Motor");
}

TEST_F(SignalBinding, CaptionsThatFollowTheSignalUnlessTheUserWroteThem)
{
    TSignal *door = addSignal(QStringLiteral("Body.Door"), vtDataTypeUnsigned, 0, 3);
    // The caption accessors differ by class (Text on the rocker switch, Caption on the others), so
    // each row brings its own getter and setter along with the text expected without a signal. For
    // the rocker switch that is a single space.
    struct TCase {
        TControlType kind;
        const char *unbound;
        std::function<QString(QWidget *)> get;
        std::function<void(QWidget *, const QString &)> set;
    };
    const TCase cases[] = {
        {ctLED, "No signal", [](QWidget *w) { return qobject_cast<TLEDInstrument *>(w)->Caption(); },
         [](QWidget *w, const QString &t) { qobject_cast<TLEDInstrument *>(w)->SetCaption(t); }},
        {ctRockerSwitch, " ", [](QWidget *w) { return qobject_cast<TRockerSwitch *>(w)->Text(); },
         [](QWidget *w, const QString &t) { qobject_cast<TRockerSwitch *>(w)->SetText(t); }},
        {ctTrend, "No signal", [](QWidget *w) { return qobject_cast<TTrend *>(w)->Caption(); },
         [](QWidget *w, const QString &t) { qobject_cast<TTrend *>(w)->SetCaption(t); }},
        {ctButton, "No signal", [](QWidget *w) { return qobject_cast<TButtonInstrument *>(w)->Caption(); },
         [](QWidget *w, const QString &t) { qobject_cast<TButtonInstrument *>(w)->SetCaption(t); }},
        {ctValueEdit, "No signal", [](QWidget *w) { return qobject_cast<TValueEdit *>(w)->Caption(); },
         [](QWidget *w, const QString &t) { qobject_cast<TValueEdit *>(w)->SetCaption(t); }},
    };
    // Each pass renames the door to Body.Hatch and later back to Body.Door, so the next row can
    // bind it under its first name again.
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        QWidget *w = panel->AddInstrument(c.kind);
        // Stops here on a null widget, since the getters dereference the result of their cast.
        ASSERT_TRUE(w);
        bind(w, QStringLiteral("Body.Door"));
        EXPECT_EQ(c.get(w), "Door");
        door->SetName(QStringLiteral("Body.Hatch"));
        EXPECT_EQ(c.get(w), "Hatch") << "a rename is followed";
        panel->SetControlSignal(w, nullptr);
        EXPECT_EQ(c.get(w), QString::fromLatin1(c.unbound));

        // From here on the caption is the user's: the same bind, rename and clear as above must
        // all leave it alone.
        c.set(w, QStringLiteral("Boot lid"));
        bind(w, QStringLiteral("Body.Hatch"));
        door->SetName(QStringLiteral("Body.Door"));
        panel->SetControlSignal(w, nullptr);
        EXPECT_EQ(c.get(w), "Boot lid") << "the user's caption stays";
        // Taken out again so that the renames of the next pass act on one instrument at a time.
        panel->RemoveInstrument(w);
    }
}

TEST_F(SignalBinding, ALampOnABitSignalIsOnlyLitAboveZero)
{
    TSignal *door = addSignal(QStringLiteral("Body.DoorOpen"), vtDataTypeBit, 0, 1);
    door->SetValue(0);
    auto *led = qobject_cast<TLEDInstrument *>(panel->AddInstrument(ctLED));
    bind(led, QStringLiteral("Body.DoorOpen"));
    EXPECT_TRUE(led->BinarySignal());
    // A bit with the range 0..1 gets the threshold 1, not the middle of its range, 0.5.
    EXPECT_EQ(led->Threshold(), 1.0);
    EXPECT_FALSE(led->Checked()) << "off at 0 before any frame";
    panel->RunModeAction();
    door->SetValue(1);
    EXPECT_TRUE(led->Checked());
    door->SetValue(0);
    EXPECT_FALSE(led->Checked());

    // A lamp on a wider signal switches at the middle of the chosen range.
    addSignal(QStringLiteral("Body.Temp"), vtDataTypeDouble, 20, 60)->SetValue(30);
    auto *other = qobject_cast<TLEDInstrument *>(panel->AddInstrument(ctLED));
    panel->RunModeAction();
    // Selecting is true here, so the range sets the threshold: (20 + 60) / 2 = 40. The value 30
    // lies below it and the lamp stays dark.
    bind(other, QStringLiteral("Body.Temp"), true);
    EXPECT_FALSE(other->BinarySignal());
    EXPECT_EQ(other->Threshold(), 40.0);
    EXPECT_FALSE(other->Checked());
}

TEST_F(SignalBinding, AValueEditShowsUnitRangeAndTheNamesOfAnEnumeration)
{
    TSignal *gear = addSignal(QStringLiteral("Drive.Gear"), vtDataTypeUnsigned, 0, 14);
    TEnum table(nullptr, QStringLiteral("Gears"));
    for (int i = 0; i < 15; ++i)
        table.AddValue(i, i, QStringLiteral("G%1").arg(i));
    // Fifteen names, G0 to G14, cover the signal's whole range of 0..14. The table and the value 3
    // are set before the edit is bound.
    gear->LinkValueTable(&table);
    gear->SetValue(3);
    addSignal(QStringLiteral("Drive.Torque"), vtDataTypeDouble, -250, 1250.5, QStringLiteral("Nm"));

    auto *edit = qobject_cast<TValueEdit *>(panel->AddInstrument(ctValueEdit));
    edit->SetSignalFeedback(true);
    bind(edit, QStringLiteral("Drive.Gear"));
    EXPECT_EQ(edit->Caption(), "Gear");
    EXPECT_EQ(edit->RangeLabel()->text(), "0..14");
    ASSERT_FALSE(edit->ComboBox()->isEditable()) << "a drop-down of the names";
    EXPECT_EQ(edit->ComboBox()->count(), 15);
    EXPECT_EQ(edit->ComboBox()->itemText(14), "G14");
    // Fifteen entries but at most twelve shown at once; the rest are reached by scrolling.
    EXPECT_EQ(edit->ComboBox()->maxVisibleItems(), 12);
    EXPECT_EQ(edit->Value(), "G3") << "the signal's value among them";

    // Bound straight from one signal to the next without clearing: the names of the first must go
    // and the box must accept typed values again.
    bind(edit, QStringLiteral("Drive.Torque"));
    EXPECT_TRUE(edit->ComboBox()->isEditable());
    EXPECT_EQ(edit->ComboBox()->count(), 0);
    EXPECT_EQ(edit->UnitLabel()->text(), "Nm");
    EXPECT_EQ(edit->RangeLabel()->text(), "-250..1250.5");

    panel->SetControlSignal(edit, nullptr);
    EXPECT_EQ(edit->Caption(), "No signal");
    EXPECT_EQ(edit->UnitLabel()->text(), "");
    EXPECT_EQ(edit->RangeLabel()->text(), "");
}

TEST_F(SignalBinding, TheRangeLineByDataType)
{
    // Characters show as # and their code, cut to a whole number (90.7 gives #90), and an
    // enumeration's limits are cut the same way (3.9 gives 3). A float keeps its fraction and
    // turns to an exponent when large, as 1e7 does; a string has no range line.
    const struct {
        VtDataType type;
        double min, max;
        const char *text;
    } cases[] = {
        {vtDataTypeBit, 0, 1, "0..1"},          {vtDataTypeChar, 65, 90.7, "#65..#90"},
        {vtDataTypeSigned, -5, 5, "-5..5"},     {vtDataTypeFloat, 0.25, 1e7, "0.25..1e+07"},
        {vtDataTypeEnum, 0, 3.9, "0..3"},       {vtDataTypeString, 0, 10, ""},
    };
    for (const auto &c : cases) {
        addSignal(QStringLiteral("S"), c.type, c.min, c.max);
        EXPECT_EQ(TControlData::RangeText(host(QStringLiteral("S")).get()), QString::fromLatin1(c.text)) << c.type;
        // Every row adds a signal named "S"; without clearing, the next lookup by that name could
        // find the one from an earlier row.
        signalList->Clear();
    }
}
