/*
 * Checks the value edit and the step sizes of analog actors: when an entered text is sent, how
 * long the indicator stays, how the parts share the width, how values reach the field with and
 * without the automatic frame rate, and what gets written to a file. A small host panel records
 * the frames, thread calls and commands that the edit asks of it, so the tests read counters
 * instead of watching a real panel. Each edit goes through BeginLoading and Loaded before it is
 * used.
 */
#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/PanelHost.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "common/controls/ZentButton.h"
#include "platform/win/ManualClock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Host that counts requests instead of serving them. ThreadSafeCall runs the procedure at once on
// the same thread, so its effect can be checked in the next line.
struct TPanel : QWidget, TPanelHost
{
    bool autoFrameRate = true;
    int frames = 0, threadCalls = 0;
    QStringList commands;
    bool AutoFrameRate() const override { return autoFrameRate; }
    void DoFrameRate() override { ++frames; }
    void ThreadSafeCall(std::function<void()> proc) override { ++threadCalls, proc(); }
    void RefreshPropertyValues() override {}
    bool ExecuteCommand(const QString &c) override
    {
        commands << c;
        return true;
    }
};

QByteArray Written(const QObject &o)
{
    TTextObject text;
    text.ClassName = InstrumentClasses::StreamClass(&o);
    ComponentStreaming::WriteProperties(&o, text.Properties);
    return ComponentTextWriter::WritePanel(text);
}

TEST(ValueEdit, EnterSetsAtOnceOnlyWithoutTheSetButton)
{
    TPanel panel;
    // The panel owns the edit as its Qt parent, so the test doesn't delete it.
    auto *v = new TValueEdit(panel.window());
    v->setParent(&panel);
    v->BeginLoading();
    v->Loaded();
    panel.show();
    QStringList sets;
    QObject::connect(v, &TValueEdit::OnSet, [&](const QString &t) { sets << t; });
    v->ComboBox()->setEditText(QStringLiteral("42"));
    QTest::keyClick(v->ComboBox()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(sets.isEmpty()); // the focus moves to Set first
    v->SetShowSetButton(false);
    QTest::keyClick(v->ComboBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(sets, QStringList{"42"});
}

TEST(ValueEdit, TheIndicatorStaysUntil300msAfterTheLastSet)
{
    platform::ManualClock clock{1'000'000};
    TValueEdit v;
    v.SetClock(&clock);
    v.BeginLoading();
    v.Loaded();
    v.DoSet();
    // isHidden tells whether the indicator itself was hidden. isVisible would be false throughout,
    // because the edit is never shown here.
    EXPECT_FALSE(v.Indicator()->isHidden());
    clock.advanceMs(200);
    v.DoSet();
    clock.advanceMs(200); // 400 ms after the first set, 200 after the second
    v.CheckIndicator();
    EXPECT_FALSE(v.Indicator()->isHidden());
    clock.advanceMs(100);
    // Exactly 300 ms after the second set, and that is already enough. The manual clock doesn't
    // fire anything by itself, so CheckIndicator has to be called.
    v.CheckIndicator();
    EXPECT_TRUE(v.Indicator()->isHidden());
    // Without the Set button there is no indicator; in design mode neither.
    v.SetShowSetButton(false);
    v.DoSet();
    EXPECT_TRUE(v.Indicator()->isHidden());
}

TEST(ValueEdit, HidingSetWidensTheField)
{
    TValueEdit v;
    v.BeginLoading();
    v.Loaded();
    // With the unit out of the way, the button's whole width must go to the field.
    v.SetShowUnit(false);
    const int with = v.ComboBox()->width(), button = v.SetButton()->width();
    EXPECT_GE(button, 30);
    v.SetShowSetButton(false);
    EXPECT_EQ(v.ComboBox()->width(), with + button);
    // The field never reaches under the unit.
    v.SetShowUnit(true);
    v.UnitLabel()->setText(QStringLiteral("km/h"));
    // The text was set on the label directly, behind the edit's back, so the layout has to be
    // asked for.
    v.Rearrange();
    EXPECT_LE(v.ComboBox()->geometry().right(), v.UnitLabel()->geometry().left());
}

TEST(ValueEdit, ValuesCommandsAndTheFrameRate)
{
    TPanel panel;
    auto *v = new TValueEdit(&panel);
    v->BeginLoading();
    v->Loaded();
    panel.autoFrameRate = false;
    // Without the automatic frame rate a new value is only noted and a frame is requested; the
    // field keeps its old text until UpdateComboBoxText.
    v->SetValue(QStringLiteral("12.5"));
    EXPECT_TRUE(v->ValueChanged());
    EXPECT_EQ(panel.frames, 1);
    EXPECT_NE(v->Value(), QStringLiteral("12.5"));
    v->UpdateComboBoxText();
    EXPECT_EQ(v->Value(), QStringLiteral("12.5"));
    panel.autoFrameRate = true;
    v->PutValue(QStringLiteral("12.5")); // the text shown: nothing
    EXPECT_EQ(panel.threadCalls, 0);
    v->PutValue(QStringLiteral("13"));
    EXPECT_EQ(v->Value(), QStringLiteral("13"));
    v->PutCaption(v->Caption().toUpper());
    // The new value and a caption differing at most in case cost one thread call between them.
    EXPECT_EQ(panel.threadCalls, 1);
    v->PutCommand(QStringLiteral("Log"));
    EXPECT_EQ(panel.threadCalls, 2);
    v->SetDesignMode(true);
    v->DoSet();
    EXPECT_TRUE(panel.commands.isEmpty());
    v->SetDesignMode(false);
    v->DoSet();
    EXPECT_EQ(panel.commands, QStringList{"Log"});
}

TEST(ValueEdit, OnlyTheUsersCaptionIsWritten)
{
    TValueEdit v;
    v.BeginLoading();
    v.Loaded();
    // The leading spaces tie the match to a property called just Caption, not to a longer name
    // that ends in it.
    EXPECT_FALSE(Written(v).contains("  Caption = "));
    v.SetCaption(QStringLiteral("Sollwert"));
    v.SetValue(QStringLiteral("3"));
    v.SetShowRange(false);
    v.FontValue.SetSize(12);
    const QByteArray first = Written(v);
    EXPECT_TRUE(first.contains("Caption = 'Sollwert'")) << first.constData();
    TTextObject text;
    ComponentStreaming::WriteProperties(&v, text.Properties);
    ComponentStreaming::TClassTable table;
    InstrumentClasses::Register(table);
    // Created through the class table under its stream name, the way an instrument is made from a
    // file's text.
    std::unique_ptr<QObject> back(table.Create(QStringLiteral("_ValueEdit"), nullptr));
    ASSERT_TRUE(back);
    EXPECT_EQ(ComponentStreaming::ReadProperties(back.get(), text), 0);
    EXPECT_EQ(Written(*back), first);
    EXPECT_EQ(static_cast<TValueEdit *>(back.get())->Value(), QStringLiteral("3"));
    // Once the bound caption equals the set one, the text no longer counts as the user's own and
    // drops out of the file.
    v.SetBoundCaption(QStringLiteral("Sollwert")); // the signal's short name
    EXPECT_FALSE(Written(v).contains("  Caption = "));
}

TEST(ValueEdit, ActorChangeSteps)
{
    TDial d;
    d.SignalSettings.SetValueTo(1000);
    d.BeginLoading();
    d.Loaded();
    d.ScaleSettings.SetSteps(10);
    d.ScaleSettings.SetSubSteps(5);
    SetActorChangeSteps(&d);
    // 10 steps of 5 substeps make 50 parts, and 1000 / 50 = 20: the large change is one substep.
    EXPECT_EQ(d.ChangeLarge(), 20);
    EXPECT_EQ(d.ChangeSmall(), 1);
    // A range wider than the digit span still moves by a digit.
    THorizontalSlider h;
    h.SignalSettings.SetValueTo(200000);
    h.BeginLoading();
    h.Loaded();
    SetActorChangeSteps(&h);
    EXPECT_EQ(h.ChangeSmall(), 1);
    h.SetDigit(500);
    QTest::keyClick(&h, Qt::Key_Right);
    EXPECT_EQ(h.Digit(), 501);
    TValueEdit other;
    SetActorChangeSteps(&other); // not an analog actor: nothing
}

} // namespace
