// The actor and binary instruments for gaugepanel_screenshots: each kind
// with and without the focus, the switches and LEDs on and off, disabled.

#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "addins/gaugepanel/controls/dialogs/BitmapListDialog.h"
#include "addins/gaugepanel/controls/screenshots/ScreenshotTools.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>

namespace {

// Shown and focused, so the focus colour is the one painted.
template<typename T> void SaveFocused(T &w, const QString &name)
{
    // Focus needs a visible, active window, and the activation arrives as events; they are
    // processed before the picture is taken. Hiding the window afterwards lets the next one take
    // the focus.
    w.show();
    w.activateWindow();
    w.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    Save(w, name);
    w.hide();
}

// Saves a scale actor with range end 250 and value 150 in three states. `setup` goes to Make and
// serves the variants; the name is set afterwards, so a name given in `setup` would be replaced.
template<typename T> void AnalogActor(const QString &kind, const std::function<void(T &)> &setup = {})
{
    auto w = Make<T>(250, 150, setup);
    w->SignalSettings.SetName1(Text("Setpoint", "Sollwert"));
    Save(*w, kind);
    SaveFocused(*w, kind + QStringLiteral("_focused"));
    // Disabled comes last, since the pictures before it need an enabled widget; a disabled one
    // takes no focus.
    w->setEnabled(false);
    Save(*w, kind + QStringLiteral("_disabled"));
}

// Saves the off, on and disabled states from one object and leaves it checked and disabled.
// Callers therefore set it up beforehand and pass a new object for each call.
template<typename T> void Binary(T &w, const QString &kind)
{
    // Ends the loading phase, as after reading a panel, before the first picture is taken.
    w.BeginLoading();
    w.Loaded();
    Save(w, kind + QStringLiteral("_off"));
    w.SetChecked(true);
    Save(w, kind + QStringLiteral("_on"));
    w.setEnabled(false);
    Save(w, kind + QStringLiteral("_on_disabled"));
}

// Widgets with children (button, value edit) are rendered as a whole.
void SaveRendered(QWidget &w, const QString &name)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    // render is called without the flag for the window background, so this grey stands behind the
    // parts that the widget and its children leave open.
    img.fill(QColor(0xF0, 0xF0, 0xF0));
    w.render(&img, {}, {}, QWidget::DrawChildren);
    // The language suffix keeps both runs apart in one folder: "button" with suffix "en" becomes
    // button_en.png.
    const QString file = QStringLiteral("%1/%2_%3.png").arg(g_folder, name, g_suffix);
    std::printf("%s %s\n", img.save(file) ? "wrote" : "FAILED", qPrintable(file));
}

// Draws its own lamp pictures and passes them on to the bitmap list, its dialog, the picture box
// and the button, so no picture files are needed.
void Pictures()
{
    // Four lamp pictures of 32 x 32 on a fuchsia key colour.
    QImage strip(4 * 32, 32, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    {
        // The block ends the painter before the strip is used as a picture.
        QPainter p(&strip);
        const QColor colours[] = {Qt::darkGray, Qt::green, Qt::yellow, Qt::red};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colours[i]);
            p.setPen(Qt::black);
            // Leaves 3 pixels free on each side of a 32 pixel frame: lamp 2 starts at x = 67 and
            // is 26 wide, inside the frame from 64 to 95.
            p.drawEllipse(i * 32 + 3, 3, 26, 26);
        }
    }
    TBitmapListItems items;
    items.SetFrameSize({32, 32});
    // Answers yes to the question about cutting, so the 128 pixel strip gives 128 / 32 = 4 frames.
    items.Add(strip, QStringLiteral("lamps.bmp"), 0, [](const QString &, int) { return true; });
    for (int i = 0; i < items.Count(); ++i)
        items.SetValue(i, i * 10.0);
    TBitmapList list;
    list.resize(50, 50);
    list.SetDesignMode(true);
    Save(list, QStringLiteral("bitmap_list_empty"));
    list.SetItems(items);
    // 25 lies between the values of two frames, 20 and 30, so the picture shows how the list
    // chooses for a value without an exact match.
    list.ShowValue(25);
    Save(list, QStringLiteral("bitmap_list"));

    {
        TBitmapListDialog dialog;
        dialog.Init(list);
        // Row 1 is neither first nor last, so both move buttons are enabled; the second picture,
        // without a selection, shows them disabled.
        dialog.Select(1);
        dialog.show();
        QApplication::processEvents();
        SaveRendered(dialog, QStringLiteral("bitmap_list_dialog"));
        dialog.Select(-1);
        SaveRendered(dialog, QStringLiteral("bitmap_list_dialog_unselected"));
    }

    {
        TPictureBox box;
        box.resize(80, 60);
        box.SetDesignMode(true);
        Save(box, QStringLiteral("picture_box_empty"));
        TPanelPicture picture;
        QImage img = items.Frame(2);
        QByteArray png;
        {
            // The buffer writes into `png` and is gone before the bytes are used.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
        }
        // The property is set by name from a byte array made of the tag "png " and the encoded
        // picture.
        box.setProperty("Picture", QByteArray("png ") + png);
        for (auto [mode, name] : {std::pair{TPictureBox::vtSizeModeNormal, "normal"},
                                  {TPictureBox::vtSizeModeStretchImage, "stretch"},
                                  {TPictureBox::vtSizeModeCenterImage, "center"}}) {
            box.SetSizeMode(mode);
            Save(box, QStringLiteral("picture_box_%1").arg(QLatin1String(name)));
        }
    }

    // One button goes through all the pictures and its changes add up: the flat and the disabled
    // one still carry the lamp and the size of 110 x 40.
    TButtonInstrument button;
    button.resize(89, 33);
    button.SetCaption(Text("Start", "Starten"));
    button.BeginLoading();
    button.Loaded();
    SaveRendered(button, QStringLiteral("button"));
    button.SetPicture(QPixmap::fromImage(items.Frame(1)));
    button.SetBitmapTransparent(true);
    button.SetLayout(blLeft);
    button.resize(110, 40);
    SaveRendered(button, QStringLiteral("button_picture"));
    button.SetFlat(true);
    SaveRendered(button, QStringLiteral("button_flat"));
    button.setEnabled(false);
    SaveRendered(button, QStringLiteral("button_disabled"));

    for (bool set : {true, false}) {
        TValueEdit edit;
        edit.BeginLoading();
        edit.Loaded();
        edit.SetCaption(Text("Setpoint", "Sollwert"));
        edit.UnitLabel()->setText(QStringLiteral("km/h"));
        edit.RangeLabel()->setText(Text("Range: 0 .. 250", "Bereich: 0 .. 250"));
        edit.SetValue(QStringLiteral("120"));
        edit.SetShowSetButton(set);
        // Comes after the texts and the choice of button, so the parts are arranged for what they
        // now hold.
        edit.Rearrange();
        SaveRendered(edit, set ? QStringLiteral("value_edit") : QStringLiteral("value_edit_no_set"));
        if (set) {
            // Only the form with the set button is also shown with the focus; its last picture is
            // taken with the window still open.
            edit.show();
            edit.activateWindow();
            edit.ComboBox()->setFocus();
            QApplication::processEvents();
            SaveRendered(edit, QStringLiteral("value_edit_focused"));
            edit.DoSet(); // the red mark after a set
            SaveRendered(edit, QStringLiteral("value_edit_after_set"));
        }
    }
}

} // namespace

void ActorScreenshots()
{
    Pictures();
    AnalogActor<TDial>(QStringLiteral("dial"));
    AnalogActor<TDial>(QStringLiteral("dial_line"), [](TDial &w) { w.SetPointerType(TDial::dpLine); });
    AnalogActor<TDial>(QStringLiteral("dial_triangle"), [](TDial &w) {
        w.SetPointerType(TDial::dpTriangle);
        w.SetPointerSize(14);
        w.SetKnobGradient(true);
    });
    // Options are replaced as a whole, so what isn't named here is switched off.
    AnalogActor<TDial>(QStringLiteral("dial_no_scale"), [](TDial &w) { w.SetOptions(GaugeTypes::opBevelOuter | GaugeTypes::opValue | GaugeTypes::opName1); });
    AnalogActor<TVerticalSlider>(QStringLiteral("vertical_slider"));
    AnalogActor<THorizontalSlider>(QStringLiteral("horizontal_slider"));
    for (int pos = 0; pos < 4; ++pos) {
        TLEDInstrument led;
        led.SetCaption(Text("Oil", "Öl"));
        led.SetPosition(TLEDInstrument::TLEDPos(pos));
        // Positions 2 and 3 get a size of their own; 0 and 1 keep the one the instrument starts
        // with.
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
        // Empty for the vertical form, so the names run rocker_switch_on and
        // rocker_switch_horizontal_on.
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
        // A second rocker is needed because Binary left the first one checked and disabled.
        TRockerSwitch s;
        s.SetText(Text("Pump", "Pumpe"));
        s.SetSwapGraphic(true);
        if (horizontal)
            s.SetOrientation(TSwitch::boHorizontal), s.resize(100, 33);
        Binary(s, QStringLiteral("rocker_switch_swapped") + o);
    }
}
