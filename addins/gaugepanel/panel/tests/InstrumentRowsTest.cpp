// An instrument's rows in the panel's property set, as the properties
// window edits them: after the name and bounds, an edit changes the
// instrument, marks the panel modified, reaches the saved file and is one
// undo step; the texts follow the panel's language.
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"
#include "addins/gaugepanel/controls/SignalSettings.h"
#include "addins/gaugepanel/panel/ControlData.h"
#include "addins/gaugepanel/panel/ControlsAutomation.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelWindow.h"
#include "addins/gaugepanel/panel/Scene.h"
#include "addins/gaugepanel/panel/ScenesAutomation.h"
#include "common/ZentLanguage.h"
#include "typelibs/Veltrix6/Properties.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>

namespace {

// Each test builds a panel window, puts an instrument on its first scene through the automation
// interfaces and edits it through the property set the instrument hands out. The result is then
// read back on four sides: the widget's published properties, the panel's modified hook, the saved
// text and the editor's undo. Add supplies the instrument with its set, and Edit wraps one write
// in the begin and end calls that make it a change of its own. Undo and Load bring instruments
// back as entries to be fetched anew from the panel, so widget and font pointers taken earlier are
// not used after them. Signals and the interface language are shared by the whole program, so the
// tests that touch them also put them back.
class InstrumentRows : public ::testing::Test
{
protected:
    // The order matters: the panel is asked for only after Initialize, and the scenes come from
    // the window's own interface.
    void SetUp() override
    {
        window = new TPanelWindow;
        window->Initialize();
        face = ComPtr<IInstrumentsPanel>(static_cast<IInstrumentsPanel *>(window));
        panel = window->Panel();
        // The hook may run more than once for one edit, so tests set the counter to 0 first and
        // then ask only whether it rose.
        panel->SetModifiedHook([this] { ++modified; });
        scenes = ComPtr<IScenes>(face->Scenes().as<IScenes>());
    }
    // The scenes were obtained through the window's interface, so they are let go before it. The
    // window itself is not deleted here; the fixture only gives up its references.
    void TearDown() override
    {
        scenes = {};
        face = {};
    }
    // A new instrument of the kind and its property set, as the window gets it.
    ComPtr<IVTProperties> Add(const char *kind, QWidget **instrument)
    {
        // Automation collections count from 1, so this is the panel's first scene. The next line
        // relies on the new instrument standing last in the panel's list.
        ComPtr<IControl> c = scenes->Item(Variant(int32_t(1)))->Controls()->Add(QString::fromLatin1(kind));
        *instrument = panel->AllInstruments().last();
        // The control reference ends with this method, so callers hold the property set alone and
        // fetch a control again when they need one.
        return c.as<IVTPropertiesProvider>()->Properties();
    }
    // What the window does for one edit: begin the change, then write.
    static void Edit(IVTProperties *props, const char *row, int32_t value)
    {
        // The same object is asked for a second interface: the begin and end calls are on
        // IProperties, while the rows are reached through IVTProperties.
        ComPtr<IProperties> list = ComPtr<IVTProperties>(props).as<IProperties>();
        list->BeginChangeProperties();
        props->Item(Variant(QString::fromLatin1(row)))->setAsInteger(value);
        list->EndChangeProperties();
    }

    TPanelWindow *window = nullptr;
    ComPtr<IInstrumentsPanel> face;
    // Borrowed from the window, so it is valid only as long as the window is.
    TInstrumentsPanel *panel = nullptr;
    ComPtr<IScenes> scenes;
    // Counts calls of the modified hook. Creating an instrument may count too, which is why tests
    // reset it just before the edit they look at.
    int modified = 0;
};

// The font at a published path of the instrument ("BarSettings.Font").
TGaugeFont *FontAt(QObject *o, const char *path)
{
    // Walks the path one property at a time: for "BarSettings.Font" the first round yields the
    // settings object and the second its font. A part that doesn't exist gives null, null is
    // carried through the remaining rounds, and the caller gets null back.
    for (const QString &part : QString::fromLatin1(path).split(QLatin1Char('.')))
        o = o ? o->property(part.toLatin1().constData()).value<QObject *>() : nullptr;
    return qobject_cast<TGaugeFont *>(o);
}

TScaleSettings &ScaleOf(QWidget *w)
{
    // Only for instruments that publish ScaleSettings: the pointer is dereferenced without a
    // check.
    return *qobject_cast<TScaleSettings *>(w->property("ScaleSettings").value<QObject *>());
}

} // namespace

// Three edits are made and one is undone. Steps goes 5, 8, 9 and SubSteps goes 2 to 4; the undo
// returns SubSteps to 2 and leaves Steps at 9.
TEST_F(InstrumentRows, AnEditChangesTheInstrumentTheFileAndIsOneUndoStep)
{
    QWidget *meter = nullptr;
    ComPtr<IVTProperties> props = Add("VerticalMeter", &meter);
    ASSERT_TRUE(props && meter);
    QStringList names;
    for (int i = 1; i <= props->Count(); ++i)
        names << props->Item(Variant(int32_t(i)))->Name();
    EXPECT_EQ(names.mid(0, 8), QStringList({"Name", "Left", "Top", "Width", "Height", "SignalName", "Enabled",
                                            "Visible"}))
        << "the panel's rows, then the instrument's base";
    EXPECT_TRUE(names.contains(QStringLiteral("ScaleSettings.Steps")));

    // Pins the starting value, so that the 8 written next is known to be a real change.
    ASSERT_EQ(ScaleOf(meter).Steps(), 5);
    modified = 0;
    Edit(props.get(), "ScaleSettings.Steps", 8);
    EXPECT_EQ(ScaleOf(meter).Steps(), 8);
    EXPECT_GT(modified, 0) << "the panel is marked modified";
    const QByteArray after = panel->Save();
    EXPECT_TRUE(after.contains("Steps = 8")) << after.toStdString();

    Edit(props.get(), "ScaleSettings.Steps", 9);
    Edit(props.get(), "ScaleSettings.SubSteps", 4);
    ASSERT_TRUE(panel->Editor().CanUndo());
    panel->Editor().Undo();
    ASSERT_EQ(panel->AllInstruments().size(), 1) << "the instrument comes back once";
    // The instrument is taken from the panel again, because undo puts one back in place of the one
    // that meter pointed to.
    QWidget *restored = panel->AllInstruments().first();
    EXPECT_EQ(ScaleOf(restored).Steps(), 9) << "only the last edit is taken back";
    EXPECT_EQ(ScaleOf(restored).SubSteps(), 2);
    // Although three edits were made, nothing is left after a single undo: the editor holds one
    // step, not a history.
    EXPECT_FALSE(panel->Editor().CanUndo());
}

// The published "Visible" is a value kept for run mode and is not Qt's own "visible" property;
// property names are case-sensitive. The test therefore checks the two separately.
TEST_F(InstrumentRows, EnabledAndVisibleAreKeptInTheFileAndVisibleHidesInRunModeOnly)
{
    QWidget *bar = nullptr;
    ComPtr<IVTProperties> props = Add("VerticalBar", &bar);
    // Qt reports a child as visible only when its parents are shown too, so without this call the
    // isVisible() checks below would say nothing about the instrument.
    panel->show();
    props->Item(Variant(QStringLiteral("Visible")))->setAsBoolean(false);
    props->Item(Variant(QStringLiteral("Enabled")))->setAsBoolean(false);
    EXPECT_TRUE(bar->isVisible()) << "still there to be edited";
    EXPECT_FALSE(bar->isEnabled());
    const QByteArray text = panel->Save();
    EXPECT_TRUE(text.contains("Visible = False")) << text.toStdString();
    EXPECT_TRUE(text.contains("Enabled = False"));

    // Loading replaces the panel's instruments, so bar is not used from here on and the instrument
    // is looked up again.
    ASSERT_TRUE(panel->Load(text));
    // value(0) gives null for an empty list, which the next line turns into a test failure, where
    // first() would need an entry to exist.
    QWidget *again = panel->AllInstruments().value(0);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->isEnabled());
    EXPECT_EQ(again->property("Visible").toBool(), false);
    // Locked is the panel's run mode. Unlocking must show the instrument again although its
    // "Visible" is still False.
    panel->SetLocked(true);
    EXPECT_FALSE(again->isVisible()) << "hidden in run mode";
    panel->SetLocked(false);
    EXPECT_TRUE(again->isVisible());
}

// One begin is followed by two writes, with no new begin before the second. Both belong to the
// same step: height goes 13 to 20, width 13 to 30, and one undo returns both to 13.
TEST_F(InstrumentRows, TwoEditsWithoutABeginKeepTheInstrumentOnceInTheStep)
{
    QWidget *led = nullptr;
    ComPtr<IVTProperties> props = Add("LED", &led);
    props.as<IProperties>()->BeginChangeProperties();
    props->Item(Variant(QStringLiteral("LEDHeight")))->setAsInteger(20);
    props->Item(Variant(QStringLiteral("LEDWidth")))->setAsInteger(30);
    panel->Editor().Undo();
    ASSERT_EQ(panel->AllInstruments().size(), 1);
    // The rows are called LEDHeight and LEDWidth without a prefix, but the values live on the
    // instrument's "LED" sub-object.
    QObject *lamp = panel->AllInstruments().first()->property("LED").value<QObject *>();
    EXPECT_EQ(lamp->property("LEDHeight").toInt(), 13) << "back to before the first edit";
    EXPECT_EQ(lamp->property("LEDWidth").toInt(), 13);
    // The change is closed as the window closes it: an open one is counted
    // program-wide and would make the next test's script puts look like edits.
    props.as<IProperties>()->EndChangeProperties();
}

TEST_F(InstrumentRows, TheRowsSpeakThePanelsLanguage)
{
    // German is in force only while the instrument and its set are made. The texts are read after
    // the switch back to English and are still German, so a set takes its row texts when it is
    // built. Switching back at once also keeps German from reaching later tests.
    ApplyGaugeLanguage(ZENT_LANGUAGE_GERMAN);
    QWidget *w = nullptr;
    ComPtr<IVTProperties> props = Add("HorizontalBar", &w);
    ApplyGaugeLanguage(ZENT_LANGUAGE_ENGLISH);
    // Rows are looked up by their fixed names, which the language does not change; only display
    // name, category and help are translated.
    ComPtr<IVTProperty> caption = props->Item(Variant(QStringLiteral("Caption")));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->DisplayName(), QStringLiteral("Beschriftung"));
    EXPECT_EQ(caption->Category(), QStringLiteral("Darstellung"));
    EXPECT_EQ(props->Item(Variant(QStringLiteral("BarSettings")))->DisplayName(),
              QStringLiteral("Balkeneinstellungen"));
    EXPECT_EQ(props->Item(Variant(QStringLiteral("Width")))->DisplayName(), QStringLiteral("Breite"))
        << "the panel's own rows too";
    EXPECT_EQ(props->Item(Variant(QStringLiteral("Name")))->Category(), QStringLiteral("Sonstiges"));
}

// Works without the fixture, on a panel of its own, because the signal list must outlive the
// panel. The inner block ends first and takes the panel, control and rows with it; then the
// automation object goes, and the list it wraps goes last.
TEST(InstrumentRowsSignal, TheRangeButtonsTakeTheBoundSignalsMinimumAndMaximum)
{
    TSignals::Initialize();
    TSignals *signalList = TSignals::Instance();
    auto *signalsAuto = new TAutoSignals(signalList);
    {
        TInstrumentsPanel panel;
        panel.SetSignals(signalsAuto);
        TSignal *oil = signalList->AddSignal(QStringLiteral("Oil.Temp"));
        oil->SetMin(-40);
        oil->SetMax(150);
        QWidget *meter = panel.AddInstrument(GaugeTypes::ctVMeter);
        ComPtr<IControl> control = TPanelControl::Create(panel.ActiveScene(), meter);
        ComPtr<IVTProperties> props = control.as<IVTPropertiesProvider>()->Properties();
        ComPtr<IVTProperty> from = props->Item(Variant(QStringLiteral("SignalSettings.ValueFrom")));
        ComPtr<IVTProperty> to = props->Item(Variant(QStringLiteral("SignalSettings.ValueTo")));
        ASSERT_TRUE(from && to && from->HasEditButton());
        auto *value = qobject_cast<TSignalSettings *>(meter->property("SignalSettings").value<QObject *>());
        const double before = value->ValueTo();
        // With no signal bound the click still returns true, but it leaves the value alone.
        EXPECT_TRUE(to->OnEditButtonClick());
        EXPECT_EQ(value->ValueTo(), before) << "not bound yet";

        panel.SetControlSignal(meter, signalsAuto->Item(Variant(QStringLiteral("Oil.Temp"))).get());
        // 1000 is neither the starting value's concern nor the signal's maximum, so the 150 found
        // below can only come from the button. After both clicks the range is -40 to 150.
        value->SetValueTo(1000);
        to->OnEditButtonClick();
        from->OnEditButtonClick();
        EXPECT_EQ(value->ValueFrom(), -40.0);
        EXPECT_EQ(value->ValueTo(), 150.0);
        EXPECT_TRUE(panel.Editor().CanUndo()) << "a button's change is an edit like any other";
    }
    delete signalsAuto;
    TSignals::Cleanup();
}

namespace {

// One font row of a kind: the row, its children's prefix, the font it
// edits and its text.
struct TFontCase
{
    const char *kind;
    const char *row;
    // Prefix of the child rows: wrapper "FontWrapper" and member "Size" give the row
    // "FontWrapper.Size".
    const char *wrapper;
    // A path for FontAt, so it may lead through a settings object, as "ScaleSettings.Font" does.
    const char *font;
    // The English text; the test using this table has to run with English as the language.
    const char *display;
};

// The number in a row's name does not tell which font it is. FontString3 is the value font of
// HorizontalBar but the scale font of HorizontalMeter, and for Trend the plain "Font" belongs to
// FontString2 while FontString1 edits "CaptionFont". Each pairing is therefore written out, and a
// new kind needs its own lines.
const TFontCase FontCases[] = {
    {"Bar", "FontString1", "FontWrapper", "BarSettings.Font", "Font"},
    {"VerticalBar", "FontString1", "FontWrapper", "Font", "Font"},
    {"VerticalBar", "FontString2", "FontUnitWrapper", "FontUnit", "Unit Font"},
    {"HorizontalBar", "FontString3", "FontValueWrapper", "FontValue", "Value Font"},
    {"ValueIndicator", "FontString2", "FontValueWrapper", "FontValue", "Value Font"},
    {"VerticalMeter", "FontString4", "FontValueWrapper", "FontValue", "Value Font"},
    {"HorizontalMeter", "FontString3", "FontScaleWrapper", "ScaleSettings.Font", "Scale Font"},
    {"Analog180Meter", "FontString2", "FontUnitWrapper", "FontUnit", "Unit Font"},
    {"Analog360Meter", "FontString3", "FontScaleWrapper", "ScaleSettings.Font", "Scale Font"},
    {"Dial", "FontString2", "FontValueWrapper", "FontValue", "Value Font"},
    {"VerticalSlider", "FontString3", "FontScaleWrapper", "ScaleSettings.Font", "Scale Font"},
    {"HorizontalSlider", "FontString1", "FontWrapper", "Font", "Font"},
    {"LED", "FontString1", "FontWrapper", "Font", "Font"},
    {"ToggleSwitch", "FontString1", "FontWrapper", "Font", "Font"},
    {"RockerSwitch", "FontString1", "FontWrapper", "Font", "Font"},
    {"Clock", "FontString1", "FontWrapper", "Font", "Font"},
    {"Trend", "FontString1", "FontWrapper", "CaptionFont", "Font"},
    {"Trend", "FontString2", "FontScaleWrapper", "Font", "Scale Font"},
    {"Label", "FontString1", "FontWrapper", "Font", "Font"},
    {"Button", "FontString1", "FontWrapper", "Font", "Font"},
    {"ValueEdit", "FontString1", "FontWrapper", "FontCaption", "Font"},
    {"ValueEdit", "FontString2", "FontButtonWrapper", "Font", "Button Font"},
    {"ValueEdit", "FontString5", "FontValueRangeWrapper", "FontValueRange", "Value Range Font"},
};

QString Child(const TFontCase &c, const char *member)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(c.wrapper), QLatin1String(member));
}

} // namespace

// Runs every table entry through one panel: the row itself, its children, an edit by child, the
// way through the saved file, and undo. With a starting size of 10 the size goes to 17, is saved
// and loaded as 17, goes to 19 and is undone to 17.
TEST_F(InstrumentRows, EachFontIsOneRowWithItsChildrenAndAnEditIsOneUndoStep)
{
    for (const TFontCase &c : FontCases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.row);
        // Empties the scene of the previous case's instrument. Item(1) and the check for exactly
        // one instrument below depend on it.
        scenes->Item(Variant(int32_t(1)))->Controls()->ClearAll();
        QWidget *w = nullptr;
        ComPtr<IVTProperties> props = Add(c.kind, &w);
        TGaugeFont *font = FontAt(w, c.font);
        ASSERT_TRUE(props && font);
        {
            // A set's rows are its own: the reference goes before the set does.
            ComPtr<IVTProperty> row = props->Item(Variant(QString::fromLatin1(c.row)));
            ASSERT_TRUE(row);
            EXPECT_EQ(row->Type(), vtPropertyTypeFont);
            EXPECT_EQ(row->DisplayName(), QLatin1String(c.display));
            EXPECT_EQ(row->Category(), QStringLiteral("Appearance"));
            EXPECT_TRUE(row.as<IProperty>()->Font()) << "the window's font dialog reaches the font";
        }

        // The children follow their row, each bound to the wrapper's member.
        const bool colour = std::string(c.wrapper) != "FontButtonWrapper";
        QStringList children;
        for (int i = 1; i <= props->Count(); ++i) {
            ComPtr<IVTProperty> p = props->Item(Variant(int32_t(i)));
            // The dot is part of the prefix, so only names of the form wrapper.member count;
            // section() then cuts "FontWrapper.Bold" down to "Bold".
            if (p->Name().startsWith(QLatin1String(c.wrapper) + QLatin1Char('.'))) {
                children << p->Name().section(QLatin1Char('.'), 1);
                EXPECT_EQ(p->Parent()->Name(), QLatin1String(c.row));
            }
        }
        // Comparing the joined names checks the order of the children as well as that none is
        // missing or extra.
        EXPECT_EQ(children.join(QLatin1Char(' ')),
                  colour ? QStringLiteral("Name Color Size Bold Italic Underline Strikeout")
                         : QStringLiteral("Name Size Bold Italic Underline Strikeout"))
            << "the button font keeps the button's colour";
        EXPECT_EQ(props->Item(Variant(Child(c, "Size")))->AsInteger(), font->Size());

        // An edit through a child: the font, the panel, the file, one undo step.
        const int size = font->Size();
        // Size and name are copied out because font may not be read after the Load further down;
        // the later checks work from the copy.
        const QString name = font->Name();
        modified = 0;
        Edit(props.get(), Child(c, "Size").toLatin1().constData(), size + 7);
        EXPECT_EQ(font->Size(), size + 7);
        EXPECT_EQ(font->Name(), name) << "the other members stay";
        EXPECT_GT(modified, 0);
        props->Item(Variant(Child(c, "Bold")))->setAsBoolean(true);
        EXPECT_TRUE(font->Style().testFlag(TGaugeFont::fsBold));
        // A full round through the file format. It replaces the instrument, so w, font and the old
        // set no longer describe what is on the panel.
        ASSERT_TRUE(panel->Load(panel->Save()));
        QWidget *loaded = panel->AllInstruments().value(0);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(FontAt(loaded, c.font)->Size(), size + 7) << "the file keeps the edit";

        ComPtr<IControl> control = scenes->Item(Variant(int32_t(1)))->Controls()->Item(Variant(int32_t(1)));
        // The set must come from the loaded instrument; an edit through the earlier one would not
        // reach it.
        props = control.as<IVTPropertiesProvider>()->Properties();
        // 9 rather than 7, so that the size before this edit and the size after it can be told
        // apart once it is undone.
        Edit(props.get(), Child(c, "Size").toLatin1().constData(), size + 9);
        ASSERT_TRUE(panel->Editor().CanUndo());
        panel->Editor().Undo();
        ASSERT_EQ(panel->AllInstruments().size(), 1) << "the instrument comes back once";
        EXPECT_EQ(FontAt(panel->AllInstruments().first(), c.font)->Size(), size + 7) << "only the last edit";
    }
}

TEST_F(InstrumentRows, TheFontRowReadsAndWritesTheFontAsOneLine)
{
    QWidget *w = nullptr;
    ComPtr<IVTProperties> props = Add("Label", &w);
    TGaugeFont *font = FontAt(w, "Font");
    ASSERT_TRUE(font);
    ComPtr<IVTProperty> row = props->Item(Variant(QStringLiteral("FontString1")));
    ASSERT_TRUE(row);
    // The font is changed directly, not through the row, so the text read next shows that the row
    // builds it from the font's present state.
    font->SetName(QStringLiteral("Arial"));
    font->SetSize(10);
    font->SetStyle({});
    EXPECT_EQ(row->AsString(), QStringLiteral("Arial,10pt"));
    // The flags are given with underline first, yet the text begins with Bold: the order of the
    // words is fixed and does not follow the flags.
    font->SetStyle(TGaugeFont::fsUnderline | TGaugeFont::fsBold);
    EXPECT_EQ(row->AsString(), QStringLiteral("Arial,10pt,Bold+Underline")) << "bold first";

    // The cases run in order on the same font, and the size carries over. The first sets 12 and
    // the later ones, which give no usable size, must leave it at 12. The style does not carry
    // over: each text sets it whole, so a text without style words clears it. Blanks around the
    // parts and letter case don't matter, and an unknown word such as "Nothing" is passed over.
    const struct
    {
        const char *text;
        const char *name;
        int size;
        TGaugeFont::TFontStyles style;
    } cases[] = {
        {"Courier New, 12 pt ,italic", "Courier New", 12, TGaugeFont::fsItalic},
        {"Verdana", "Verdana", 12, {}},                // only a name: the style is cleared
        {"Verdana,0pt,Bold+Nothing", "Verdana", 12, TGaugeFont::fsBold}, // 0 keeps the size
        {"Verdana,x9,STRIKEOUT", "Verdana", 12, TGaugeFont::fsStrikeOut},  // no leading digits
        {"Verdana,99999999999pt", "Verdana", 12, {}},  // no size that long
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        modified = 0;
        row->setAsString(QString::fromLatin1(c.text));
        EXPECT_EQ(font->Name(), QLatin1String(c.name));
        EXPECT_EQ(font->Size(), c.size);
        EXPECT_EQ(font->Style(), c.style);
        EXPECT_GT(modified, 0);
    }

    // A font changed behind the wrapper (undo, a file, the host's font
    // dialog) is what the next edit starts from.
    ComPtr<IVTProperty> bold = props->Item(Variant(QStringLiteral("FontWrapper.Bold")));
    font->SetName(QStringLiteral("Tahoma"));
    font->SetSize(20);
    // Before this write the font was given Tahoma and 20 directly, while the last text written
    // through the row said Verdana. Setting one member must not bring those older values back.
    bold->setAsBoolean(true);
    EXPECT_EQ(font->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font->Size(), 20);

    // Unlike the display names, which stay as they were when the set was made, the style words in
    // the value follow the language in force at the moment of reading or writing.
    ApplyGaugeLanguage(ZENT_LANGUAGE_GERMAN);
    EXPECT_EQ(row->AsString(), QStringLiteral("Tahoma,20pt,Fett"));
    // Has to be written while German is still on, since the word is matched in the current
    // language. It replaces the whole style, so the earlier bold goes.
    row->setAsString(QStringLiteral("Tahoma,20pt,kursiv"));
    ApplyGaugeLanguage(ZENT_LANGUAGE_ENGLISH);
    EXPECT_EQ(font->Style(), TGaugeFont::TFontStyles(TGaugeFont::fsItalic)) << "the words of the language";

    // A set kept after its instrument went: the font rows read and write
    // nothing (their wrapper is disconnected), as the other rows do.
    scenes->Item(Variant(int32_t(1)))->Controls()->ClearAll();
    EXPECT_EQ(row->AsString(), QString());
    EXPECT_NO_THROW(row->setAsString(QStringLiteral("Arial,9pt")));
    EXPECT_NO_THROW(bold->setAsBoolean(false));
    EXPECT_FALSE(bold->AsBoolean());
}

// The same font object is written twice, first with no change open on the set and then inside one.
// Only the second write counts as an edit of the document.
TEST_F(InstrumentRows, TheWindowsFontDialogIsOneUndoStepAndAScriptsPutIsNone)
{
    QWidget *w = nullptr;
    ComPtr<IVTProperties> props = Add("ValueIndicator", &w);
    TGaugeFont *font = FontAt(w, "FontValue");
    ASSERT_TRUE(font);
    const int size = font->Size();
    ComPtr<IVTFont> face;
    {
        ComPtr<IVTProperty> row = props->Item(Variant(QStringLiteral("FontString2")));
        ASSERT_TRUE(row);
        // The font's automation object is kept beyond the block, while the row it came from is
        // released at the block's end.
        face = row.as<IProperty>()->Font().as<IVTFont>();
    }
    ASSERT_TRUE(face);

    // A script's put changes the font and nothing of the document.
    modified = 0;
    face->setSize(size + 1);
    EXPECT_EQ(font->Size(), size + 1);
    EXPECT_EQ(modified, 0);
    EXPECT_FALSE(panel->Editor().CanUndo());

    // The window's font dialog: one change of the set, the font written
    // through its automation object inside one update.
    ComPtr<IProperties> list = props.as<IProperties>();
    // The two pairs are nested: the set's change is opened first and closed last, so that all
    // three font writes fall inside it and make one step.
    list->BeginChangeProperties();
    face->BeginUpdate();
    face->setName(QStringLiteral("Courier New"));
    face->setSize(size + 5);
    face->setItalic(true);
    face->EndUpdate();
    list->EndChangeProperties();
    EXPECT_EQ(font->Name(), QStringLiteral("Courier New"));
    EXPECT_GT(modified, 0) << "the panel is marked modified";
    ASSERT_TRUE(panel->Editor().CanUndo());
    face = {};
    props = {};
    panel->Editor().Undo();
    ASSERT_EQ(panel->AllInstruments().size(), 1);
    TGaugeFont *restored = FontAt(panel->AllInstruments().first(), "FontValue");
    // The undo returns to the state just before the dialog, and that includes the script's put
    // although it was no step itself. From a size of 10 the script makes 11, the dialog 15, and
    // the undo gives 11.
    EXPECT_EQ(restored->Size(), size + 1) << "back to before the dialog";
    EXPECT_FALSE(restored->Style().testFlag(TGaugeFont::fsItalic));
}

TEST_F(InstrumentRows, TheScenesRowsSpeakThePanelsLanguageToo)
{
    ApplyGaugeLanguage(ZENT_LANGUAGE_GERMAN);
    // As with an instrument's set, the texts are taken here, so German is needed only around this
    // call. Scenes hand out their rows through a static function instead of a control.
    ComPtr<IVTProperties> rows = TPublishedScene::Properties(panel->ActiveScene());
    ApplyGaugeLanguage(ZENT_LANGUAGE_ENGLISH);
    ASSERT_TRUE(rows);
    QStringList names, categories;
    for (int i = 1; i <= rows->Count(); ++i) {
        ComPtr<IVTProperty> row = rows->Item(Variant(int32_t(i)));
        names << row->DisplayName();
        categories << row->Category();
        EXPECT_FALSE(row->Help().isEmpty());
    }
    // The full list in order, so a row added to the scene or moved has to be entered here too.
    // "Name" reads the same in both languages.
    EXPECT_EQ(names, (QStringList{"Name", "Steuerelemente", "Schaltwert", "Hintergrundfarbe", "Hintergrundbild",
                                  "Bildausrichtung", "Bild transparent"}));
    EXPECT_EQ(categories.first(), QStringLiteral("Sonstiges"));
    EXPECT_EQ(categories.last(), QStringLiteral("Darstellung"));
    EXPECT_EQ(rows->Item(Variant(QStringLiteral("SceneTrigValue")))->Help(),
              QStringLiteral("Legt den Signalwert fest, bei dem die Szene aktiviert wird."));
}

// What the properties window writes into the selected instrument: its name
// and place show in the status bar, a signal named in the Signal row binds it.
TEST_F(InstrumentRows, AnEditOfTheSelectedInstrumentBindsItsSignalAndShowsInTheStatusBar)
{
    TSignals::Initialize();
    TSignals::Instance()->AddSignal(QStringLiteral("Rpm"));
    auto *signalsAuto = new TAutoSignals(TSignals::Instance());
    // The panel needs the signal list before the edit, because the Signal row is given only a name
    // and the binding is found by it.
    panel->SetSignals(signalsAuto);
    QWidget *led = nullptr;
    ComPtr<IVTProperties> props = Add("LED", &led);
    panel->Editor().Select(led, false);
    // Called by hand just this once, for the state before the edit. After the edit nothing here
    // calls it, so the new texts show that the edit itself refreshes the status bar.
    panel->UpdateStatusBar();
    // A missing label gives a marker text instead of an empty string, so it can't be mistaken for
    // a label with nothing in it.
    const auto item = [this](const char *name) {
        auto *label = panel->StatusBar()->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(item("CtrlSignalStatusItem"), QStringLiteral("No signal"));
    ComPtr<IProperties> list = props.as<IProperties>();
    list->BeginChangeProperties();
    props->Item(Variant(QStringLiteral("Name")))->setAsString(QStringLiteral("Lamp"));
    props->Item(Variant(QStringLiteral("Left")))->setAsInteger(40);
    props->Item(Variant(QStringLiteral("SignalName")))->setAsString(QStringLiteral("Rpm"));
    list->EndChangeProperties();
    const TControlData *cd = panel->FindControlData(led);
    EXPECT_TRUE(cd && cd->Signal() && cd->Signal()->Name() == QStringLiteral("Rpm")) << "bound";
    EXPECT_EQ(item("CtrlNameStatusItem"), QStringLiteral("Lamp"));
    // The item holds several values separated by commas; the first is the left position.
    EXPECT_EQ(item("CtrlCoordStatusItem").section(QLatin1Char(','), 0, 0), QStringLiteral("40"));
    EXPECT_EQ(item("CtrlSignalStatusItem"), QStringLiteral("Rpm"));
    props = {};
    // The fixture's panel lives on until TearDown, so everything tied to the signals is undone
    // here and in this order: the bound instrument goes, the panel lets go of the automation
    // object, that object is deleted, and the list is cleaned up last. Otherwise the panel would
    // keep a pointer to a deleted object.
    panel->RemoveInstrument(led);
    panel->SetSignals(nullptr);
    delete signalsAuto;
    TSignals::Cleanup();
}
