/*
 * Checks the instrument base class together with its value mapping, its signals and its panel
 * host. The first test feeds it properties parsed from panel text, then sets values and watches
 * the signals and the frame requests. The second changes the range after loading and expects the
 * position to follow without a new value.
 */
#include "addins/gaugepanel/controls/AnalogGControl.h"

#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "addins/gaugepanel/controls/PanelHost.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A host without automatic frame rate. It counts the DoFrameRate calls that the instrument makes
// on it.
struct TFramePanel : QWidget, TPanelHost
{
    int frames = 0;
    bool AutoFrameRate() const override { return false; }
    void DoFrameRate() override { ++frames; }
    void ThreadSafeCall(std::function<void()> proc) override { proc(); }
    void RefreshPropertyValues() override {}
};

TEST(AnalogGControl, LoadsFromTextAndMapsValues)
{
    TTextObject o;
    TTextError e;
    // The rest of the test depends on these properties, so a parse failure ends it here.
    ASSERT_TRUE(TComponentTextParser::ParseOne("object Meter1: _Meter\r\n"
                                               "  SignalSettings.ValueTo = 50.000000000000000000\r\n"
                                               "  SignalSettings.ValueFrom = -50.000000000000000000\r\n"
                                               "  SectorSettings.Sector1To = 400\r\n"
                                               "  LimitUpper = 40.000000000000000000\r\n"
                                               "end\r\n",
                                               o, e));
    TFramePanel panel;
    auto *meter = new TAnalogGControl(&panel);
    QSignalSpy minMax(meter, &TAnalogGControl::OnMinMaxChange);
    QSignalSpy limits(meter, &TAnalogGControl::OnLimit);
    EXPECT_EQ(ComponentStreaming::ReadProperties(meter, o), 0);
    EXPECT_EQ(meter->SignalSettings.TotalValue, 100);
    // The upper limit of 40 on a scale of -50..50 lies at (40 + 50) / 100, which is 900 permille.
    EXPECT_EQ(meter->Mapping().UpperLimitPPT(), 900);

    meter->SetValue(10);
    meter->SetValue(-10); // ppt 400: still in sector 1
    EXPECT_EQ(meter->Mapping().PPT(), 400);
    EXPECT_TRUE(meter->Mapping().InSector(0));
    EXPECT_EQ(minMax.count(), 1); // the first value after loading sets both silently
    meter->SetValue(45);
    ASSERT_FALSE(limits.isEmpty());
    EXPECT_EQ(limits.last(), (QList<QVariant>{false, true})); // above LimitUpper 40
    EXPECT_TRUE(meter->NeedsInvalidate()); // the panel repaints at its frame rate
    // Three values were set, so at least three frames were requested. Other changes may add to the
    // count.
    EXPECT_GE(panel.frames, 3);
}

TEST(AnalogGControl, SettingsChangesRecomputeAfterLoading)
{
    TAnalogGControl meter;
    meter.BeginLoading();
    meter.SignalSettings.SetValueTo(200);
    meter.Loaded();
    meter.SetValue(100);
    EXPECT_EQ(meter.Mapping().PPT(), 500);
    QSignalSpy settings(&meter, &TAnalogGControl::OnSettingsChange);
    // The value stays 100, but against a range of 400 it is now at 250 permille instead of 500.
    meter.SignalSettings.SetValueTo(400);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(meter.Mapping().PPT(), 250);
}

} // namespace
