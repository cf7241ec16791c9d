// The actor and binary instruments for gaugepanel_screenshots: each kind
// with and without the focus, the switches and LEDs on and off, disabled.

#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/screenshots/ScreenshotTools.h"

#include <QApplication>

namespace {

// Shown and focused, so the focus colour is the one painted.
template<typename T> void SaveFocused(T &w, const QString &name)
{
    w.show();
    w.activateWindow();
    w.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    Save(w, name);
    w.hide();
}

template<typename T> void AnalogActor(const QString &kind, const std::function<void(T &)> &setup = {})
{
    auto w = Make<T>(250, 150, setup);
    w->SignalSettings.SetName1(Text("Setpoint", "Sollwert"));
    Save(*w, kind);
    SaveFocused(*w, kind + QStringLiteral("_focused"));
    w->setEnabled(false);
    Save(*w, kind + QStringLiteral("_disabled"));
}

template<typename T> void Binary(T &w, const QString &kind)
{
    w.BeginLoading();
    w.Loaded();
    Save(w, kind + QStringLiteral("_off"));
    w.SetChecked(true);
    Save(w, kind + QStringLiteral("_on"));
    w.setEnabled(false);
    Save(w, kind + QStringLiteral("_on_disabled"));
}

} // namespace

void ActorScreenshots()
{
    AnalogActor<TDial>(QStringLiteral("dial"));
    AnalogActor<TDial>(QStringLiteral("dial_line"), [](TDial &w) { w.SetPointerType(TDial::dpLine); });
    AnalogActor<TDial>(QStringLiteral("dial_triangle"), [](TDial &w) {
        w.SetPointerType(TDial::dpTriangle);
        w.SetPointerSize(14);
        w.SetKnobGradient(true);
    });
    AnalogActor<TDial>(QStringLiteral("dial_no_scale"), [](TDial &w) { w.SetOptions(GaugeTypes::opBevelOuter | GaugeTypes::opValue | GaugeTypes::opName1); });
    AnalogActor<TVerticalSlider>(QStringLiteral("vertical_slider"));
    AnalogActor<THorizontalSlider>(QStringLiteral("horizontal_slider"));
    for (int pos = 0; pos < 4; ++pos) {
        TLEDInstrument led;
        led.SetCaption(Text("Oil", "Öl"));
        led.SetPosition(TLEDInstrument::TLEDPos(pos));
        if (pos >= 2)
            led.resize(73, 45);
        Binary(led, QStringLiteral("led%1").arg(pos));
    }
    {
        TLEDInstrument led;
        led.SetCaption(Text("Oil|pressure", "Öl|Druck"));
        led.LED.SetShape(5);
        Binary(led, QStringLiteral("led_two_lines"));
    }
    for (bool horizontal : {false, true}) {
        const QString o = horizontal ? QStringLiteral("_horizontal") : QString();
        TToggleSwitch t;
        t.SetTextOn(Text("ON", "EIN"));
        t.SetTextOff(Text("OFF", "AUS"));
        if (horizontal)
            t.SetOrientation(TSwitch::boHorizontal);
        Binary(t, QStringLiteral("toggle_switch") + o);
        TRockerSwitch r;
        r.SetText(Text("Pump", "Pumpe"));
        if (horizontal) // room for the caption beside the lamp
            r.SetOrientation(TSwitch::boHorizontal), r.resize(100, 33);
        Binary(r, QStringLiteral("rocker_switch") + o);
        TRockerSwitch s;
        s.SetText(Text("Pump", "Pumpe"));
        s.SetSwapGraphic(true);
        if (horizontal)
            s.SetOrientation(TSwitch::boHorizontal), s.resize(100, 33);
        Binary(s, QStringLiteral("rocker_switch_swapped") + o);
    }
}
