/*
 * Checks the rules shared by the graphic and the custom panel control: when a repaint is put off,
 * what loading changes, how J1939 addresses are typed and shown, and when a cycle time is
 * accepted. TFakePanel counts the calls a control makes to its host, and TActor records the change
 * notifications, so the tests see side effects as well as values.
 */
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"

#include <gtest/gtest.h>

namespace {

struct TFakePanel : QWidget, TPanelHost
{
    bool autoFrameRate = true;
    int frameRateCalls = 0, refreshes = 0, threadCalls = 0;
    bool AutoFrameRate() const override { return autoFrameRate; }
    void DoFrameRate() override { ++frameRateCalls; }
    void ThreadSafeCall(std::function<void()> proc) override
    {
        // Runs the call at once on the same thread, so its result can be checked right after.
        ++threadCalls;
        proc();
    }
    void RefreshPropertyValues() override { ++refreshes; }
};

struct TActor : TPanelCustomControl
{
    using TPanelCustomControl::TPanelCustomControl;
    std::vector<TChanged> changes;
    void SendingChanged(TChanged what) override { changes.push_back(what); }
};

TEST(PanelControl, RepaintFollowsTheFrameRateRule)
{
    TFakePanel panel;
    auto *meter = new TPanelGraphicControl(&panel);
    meter->UpdateView();
    EXPECT_FALSE(meter->NeedsInvalidate());
    EXPECT_EQ(panel.frameRateCalls, 0);
    // Without the automatic rate, UpdateView marks the control and asks the panel for a frame;
    // Invalidate clears the mark again.
    panel.autoFrameRate = false;
    meter->UpdateView();
    EXPECT_TRUE(meter->NeedsInvalidate());
    EXPECT_EQ(panel.frameRateCalls, 1);
    meter->Invalidate();
    EXPECT_FALSE(meter->NeedsInvalidate());

    TPanelGraphicControl alone; // no panel: nothing to ask
    alone.UpdateView();
    EXPECT_FALSE(alone.NeedsInvalidate());
}

TEST(PanelControl, OldTransparencyMarkAndFocus)
{
    TPanelGraphicControl meter;
    EXPECT_EQ(meter.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(meter.testAttribute(Qt::WA_OpaquePaintEvent));
    meter.BeginLoading();
    // A tag of 1 set during loading is the old mark for transparency: Loaded turns it into the
    // real setting and resets the tag to 0.
    meter.SetTag(1);
    meter.Loaded();
    EXPECT_EQ(meter.Tag(), 0);
    EXPECT_TRUE(meter.IsTransparent());
    EXPECT_FALSE(meter.testAttribute(Qt::WA_OpaquePaintEvent));

    TPanelCustomControl actor;
    EXPECT_EQ(actor.focusPolicy(), Qt::StrongFocus);
    actor.SetDesignMode(true);
    EXPECT_TRUE(actor.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A refused text such as 256 keeps the old address. 255 is valid as a destination but not as a
// source, 12h is hexadecimal and gives 18, and an empty source gives -1. The refresh is due when
// the control would show something other than what was typed: 7 stays 7, but 255 becomes Global
// Address.
TEST(PanelControl, J1939AddressTexts)
{
    RegisterGaugeTexts();
    struct Case
    {
        bool destination;
        int before;
        const char *text;
        int after;
        bool refresh; // the properties window shows the value again (also a change of case)
    };
    const Case cases[] = {
        {false, 5, "NULL ADDRESS", 254, true}, {false, 5, "null", 254, true},
        {false, 5, "255", 5, true},             {false, 5, "", -1, false},
        {false, 5, "0x10", 16, true},           {false, 5, "12h", 18, true},
        {false, 5, "x", 5, true},               {true, 5, "ALL", 255, true},
        {true, 5, "global address", 255, true}, {true, 5, "255", 255, true},
        {true, 5, "256", 5, true},              {true, 5, "7", 7, false},
    };
    for (const Case &c : cases) {
        TFakePanel panel;
        auto *actor = new TActor(&panel);
        actor->SetSource(c.before);
        actor->SetDestination(c.before);
        const QString text = QString::fromUtf8(c.text);
        c.destination ? actor->SetDestinationStr(text) : actor->SetSourceStr(text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.destination ? actor->Destination() : actor->Source(), c.after);
        EXPECT_EQ(panel.refreshes, c.refresh ? 1 : 0);
    }
    TActor actor;
    actor.SetDestination(255);
    EXPECT_EQ(actor.DestinationStr(), QStringLiteral("Global Address"));
    actor.SetSource(254);
    EXPECT_EQ(actor.SourceStr(), QStringLiteral("Null Address"));
    actor.SetSource(-1);
    EXPECT_EQ(actor.SourceStr(), QString());
}

TEST(PanelControl, CycleTimeRules)
{
    TFakePanel panel;
    auto *actor = new TActor(&panel);
    actor->SetCycleTime(100); // the signal's cycle time is in use
    EXPECT_EQ(actor->CycleTime(), 0);
    EXPECT_TRUE(actor->changes.empty());
    actor->SetUseSignalCycleTime(false);
    actor->SetCycleTime(100);
    EXPECT_EQ(actor->CycleTime(), 100);
    actor->SetCycleTime(100);
    // One change comes from switching the signal's cycle time off and one from the first 100;
    // repeating the same value reports nothing.
    EXPECT_EQ(actor->changes.size(), 2u);

    TActor old;
    // While this static flag is set, SetCycleTime itself switches the signal's cycle time off. It
    // applies to all controls, so it must be reset before others are used.
    TPanelCustomControl::LoadingOldFormat = true;
    old.SetCycleTime(50);
    TPanelCustomControl::LoadingOldFormat = false;
    EXPECT_FALSE(old.UseSignalCycleTime());
    EXPECT_EQ(old.CycleTime(), 50);

    actor->PutSignalFeedback(true);
    EXPECT_EQ(panel.threadCalls, 1);
    EXPECT_TRUE(actor->SignalFeedback());
}

} // namespace
