// The properties-window rows of the instruments: what each kind lists, in
// order, the kinds, limits and enumerations the window needs, the filtered
// listings of the settings objects, edits that reach the instrument, and
// the German texts.
#include "addins/gaugepanel/controls/BarSettings.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/InstrumentClasses.h"
#include "addins/gaugepanel/controls/InstrumentProperties.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"
#include "addins/gaugepanel/controls/SignalSettings.h"
#include "common/ZentLanguage.h"
#include "common/automation/Properties.h"
#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A set as the panel makes one, counted while the test holds it.
struct TSet
{
    // set serves the calls below, while ref holds the COM reference that keeps the object alive,
    // so set must not be used once ref is gone. ref is built from set, which works because set is
    // declared first and members are initialised in that order.
    explicit TSet(QObject *owner)
        : set(new TProperties(owner, nullptr, &Veltrix6TypeLib(), &GaugePanel6TypeLib())),
          ref(static_cast<IVTProperties *>(set))
    {
    }
    // Keeps the order of the rows, so a comparison also catches a row in the wrong place.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < set->Count(); ++i)
            names << set->at(i)->Name();
        return names;
    }
    // A row below a group is found by its dotted name, such as "ScaleSettings.Steps".
    TProperty *Row(const char *name) const { return set->Find(QString::fromLatin1(name)); }
    TProperties *set;
    ComPtr<IVTProperties> ref;
};

// Looks the kind up in the class table, so a test can make an instrument from its name alone. It
// is created without a parent, which leaves the caller as the only owner. A name that is not in
// the table gives null.
std::unique_ptr<QWidget> Make(const QString &typeName)
{
    for (const InstrumentClasses::TEntry &e : InstrumentClasses::Entries())
        if (typeName == QLatin1String(e.TypeName))
            return std::unique_ptr<QWidget>(e.Create(nullptr));
    return nullptr;
}

QStringList Words(const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// These are pieces of the expected listings. Each ends with a blank, because they are strung
// together with nothing in between.
const char *const GraphicBase = "SignalName Enabled Visible ";
// "SignalFeedback " is 15 characters long. Button and PictureBox do not have that row and use
// ActorRows + 15 to skip it, so a change to the first word must change that offset too.
const char *const ActorRows = "SignalFeedback UseSignalCycleTime CycleTime IsPaused SourceStr DestinationStr ";
const char *const OuterBevel = "EnableGradient GradientStyle StartColor StopColor "
                               "BkColor BorderWidth BorderStyle BorderColor BorderSpacing ";
const char *const ValueBevel =
    "BevelValue BevelValue.BkColor BevelValue.BorderWidth BevelValue.BorderStyle BevelValue.BorderColor ";
// Leaves out the decimal places; used for the round meters, the horizontal meter and the
// horizontal slider.
const char *const Range = "SignalSettings SignalSettings.ValueFrom SignalSettings.ValueTo ";
const char *const FullRange =
    "SignalSettings SignalSettings.ValueFrom SignalSettings.ValueTo SignalSettings.ValueDecimalPlaces ";
// Begins with the group's own row, "SectorSettings ", again 15 characters. The round meters have
// two more rows between the group and the bounds, so they write the group row themselves and go on
// with SectorBounds + 15.
const char *const SectorBounds =
    "SectorSettings SectorSettings.Sector1From SectorSettings.Sector1To SectorSettings.Sector1Color "
    "SectorSettings.Sector2From SectorSettings.Sector2To SectorSettings.Sector2Color "
    "SectorSettings.Sector3From SectorSettings.Sector3To SectorSettings.Sector3Color ";
const char *const MinMax = "MinMax MinMax.MinVisible MinMax.MaxVisible ";
// Ends with DrawLine, a row the dial does not have, so the dial spells out its scale rows instead
// of using this.
const char *const ScaleLook = "ScaleSettings ScaleSettings.Color ScaleSettings.DecimalPlaces ScaleSettings.Steps "
                              "ScaleSettings.SubSteps ScaleSettings.DrawLine ";

// Adds no blanks of its own. A surplus one does no harm, since the lists are split with empty
// parts skipped.
QString Join(std::initializer_list<const char *> parts)
{
    QString s;
    for (const char *p : parts)
        s += QString::fromLatin1(p);
    return s;
}

} // namespace

// The order counts as much as the content: a row that is added, dropped or moved in an
// instrument's listing needs the same change in the table here.
TEST(InstrumentProperties, EachKindListsItsRowsInTheWindowsOrder)
{
    // Shared by the three bar kinds, which differ in what follows: Bar lists both MinHeight and
    // MinWidth, the vertical bar only MinWidth and the horizontal bar only MinHeight.
    const QString bar = Join({"BarSettings BarSettings.BorderBackColor BarSettings.BorderWidth BarSettings.BorderStyle "
                              "BarSettings.BorderColor BarSettings.BorderSpacing BarSettings.Style "});
    const QString barLook = QStringLiteral(
        "BarSettings.Color BarSettings.BkColor BarSettings.OptionsBiDirectional BarSettings.OptionsShowSectors "
        "BarSettings.OptionsShowValue ");
    // Used as it stands for the 120 and 270 meters; the 360 meter adds StartAngle at the end.
    const QString roundMeter =
        Join({GraphicBase, "Caption ShowUnit ", Range, "IsTransparent ", OuterBevel, ScaleLook,
              "PointerFlashPointer PointerSettings PointerSettings.Shape PointerSettings.ColorBrush "
              "PointerSettings.ColorPen PointerSettings.Length PointerSettings.Width ",
              MinMax, "ShowSectors SectorSettings SectorSettings.Offset SectorSettings.WidthOffset ",
              SectorBounds + 15});
    // Closes the list of both sliders, so it needs no blank at its end.
    const QString slider = QStringLiteral(
        "ButtonSize ColorFocus ColorNonFocus ColorTrench SnapToScale TrackValue EnableMouseJump");
    // The two switches part after SwapGraphic: the toggle switch has a colour and a text for each
    // state, the rocker switch one text and the rows of its LED.
    const QString switchRows = Join({GraphicBase, "OffValue OnValue BorderWidth BorderStyle BorderColor BorderSpacing "
                                                  "Orientation ", ActorRows,
                                     "SwapGraphic "});
    // The sliders, the dial and the value edit put ActorRows straight after SignalName, ahead of
    // Enabled and Visible, so they cannot begin with GraphicBase. The switches do begin with it
    // and have ActorRows further down.
    const struct
    {
        const char *kind;
        QString rows;
    } cases[] = {
        {"Bar", Join({GraphicBase, "IsTransparent ", FullRange, OuterBevel}) + bar +
                    "BarSettings.MinHeight BarSettings.MinWidth " + barLook + SectorBounds},
        {"VerticalBar", Join({GraphicBase, "Caption ShowUnit ", FullRange, "IsTransparent ", OuterBevel,
                              "ShowOverflow ShowValue ", ValueBevel}) +
                            bar + "BarSettings.MinWidth " + barLook + MinMax + SectorBounds},
        {"HorizontalBar", Join({GraphicBase, "Caption ShowUnit ", FullRange, "IsTransparent ", OuterBevel,
                                "ShowOverflow ShowValue ", ValueBevel}) +
                              bar + "BarSettings.MinHeight " + barLook + MinMax + SectorBounds},
        {"ValueIndicator", Join({GraphicBase, "Caption ShowUnit ", FullRange, OuterBevel, "IsTransparent ", ValueBevel})},
        {"VerticalMeter", Join({GraphicBase, "Caption ShowUnit ", FullRange, "IsTransparent ", OuterBevel,
                                "ShowValue ", ValueBevel, "PointerFlashPointer ", ScaleLook,
                                "ScaleSettings.PointerColor ScaleSettings.PointerBorderColor ", MinMax,
                                "ShowSectors ", SectorBounds})},
        // no decimal places: the horizontal meter shows no value
        {"HorizontalMeter", Join({GraphicBase, "Caption ShowUnit ", Range, "IsTransparent ", OuterBevel,
                                  "PointerFlashPointer ", ScaleLook,
                                  "ScaleSettings.PointerColor ScaleSettings.PointerBorderColor ", MinMax,
                                  "ShowSectors ", SectorBounds})},
        {"Analog120Meter", roundMeter},
        {"Analog270Meter", roundMeter},
        {"Analog360Meter", roundMeter + " StartAngle"},
        {"LED", Join({GraphicBase, "Caption LEDOrientation LEDFlashing LEDThreshold ColorOff ColorOn LEDHeight "
                                   "LEDWidth LEDShape"})},
        {"ToggleSwitch", switchRows + "ColorOff ColorOn TextOff TextOn"},
        {"RockerSwitch", switchRows + "Text LEDColorOFF LEDColorON LEDHeight"},
        {"VerticalSlider", Join({"SignalName ", ActorRows, "Enabled Visible ", "Caption ShowUnit ", FullRange, OuterBevel, "ShowValue ", ValueBevel, ScaleLook}) +
                               slider},
        {"HorizontalSlider", Join({"SignalName ", ActorRows, "Enabled Visible ", "Caption ", Range, OuterBevel, ScaleLook}) + slider},
        {"Dial", Join({"SignalName ", ActorRows, "Enabled Visible ", "Caption ShowUnit ", FullRange, OuterBevel,
                       "ShowValue ", ValueBevel,
                       "ScaleSettings ScaleSettings.Color ScaleSettings.DecimalPlaces ScaleSettings.Steps "
                       "ScaleSettings.SubSteps ",
                       "PointerType PointerSize ColorFocus ColorNonFocus BevelDial BevelDial.EnableGradient "
                       "BevelDial.GradientStyle BevelDial.StartColor BevelDial.StopColor BevelDial.BorderWidth "
                       "BevelDial.BorderStyle BevelDial.BorderColor SnapToScale TrackValue"})},
        {"Trend", Join({GraphicBase, "Caption ", FullRange, "IsTransparent ", OuterBevel,
                        "TrendHistory TrendBackColor TrendLineColor TrendGridColor TrendTimeIndColor BevelInner "
                        "BevelInner.BorderWidth BevelInner.BorderStyle BevelInner.BorderColor"})},
        // no signal row: the clock shows the time
        {"Clock", Join({OuterBevel, "IsTransparent ClockOption BevelInner BevelInner.BkColor BevelInner.BorderWidth "
                                    "BevelInner.BorderStyle BevelInner.BorderColor Enabled Visible"})},
        {"ValueEdit", Join({"SignalName ", ActorRows, "Enabled Visible ", "Caption ShowUnit ShowSetButton ", OuterBevel,
                            "ShowRange ValueEditColor Command Value"})},
        {"Label", QStringLiteral("Caption ShowUnit Transparent Color TextAlign WordWrap Enabled Visible ValueFormat "
                                 "DecimalPlaces SignalName")},
        {"Button", Join({"SignalName PushValue ReleaseValue ", ActorRows + 15,
                         "Caption Flat Color BorderColor BorderWidth ImageFile BitmapTransparent Layout Margin "
                         "Enabled Visible Command"})},
        {"PictureBox", Join({ActorRows + 15, "ImageFile SizeMode Transparent Enabled Visible SignalName PushValue "
                                             "ReleaseValue"})},
        {"Shape", QStringLiteral("ShapeType FillColor FillStyle BorderColor BorderWidth Visible")},
        {"BitmapList", Join({GraphicBase, "ItemsCount"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<QWidget> w = Make(QString::fromLatin1(c.kind));
        ASSERT_TRUE(w);
        // Declared after w and therefore destroyed before it, so the rows do not outlive the
        // instrument they were made for.
        TSet s(w.get());
        EXPECT_TRUE(PropertyRows::AddProperties(*w, *s.set));
        // Compared as one string, so a failure prints both lists in full. Splitting and joining
        // first evens out the blanks.
        EXPECT_EQ(s.Names().join(QLatin1Char(' ')).toStdString(),
                  c.rows.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')).toStdString());
        // Every row reads its property and, but for the groups, writes it.
        for (int i = 0; i < s.set->Count(); ++i) {
            TProperty *p = s.set->at(i);
            EXPECT_FALSE(p->DisplayName().isEmpty()) << p->Name().toStdString();
            EXPECT_FALSE(p->Help().isEmpty()) << p->Name().toStdString();
            // A group row has no value of its own to write, and ItemsCount is changed through its
            // edit button, so neither has to be writable.
            if (p->Type() != vtPropertyTypeNone && p->Name() != QLatin1String("ItemsCount"))
                EXPECT_FALSE(p->IsReadOnly()) << p->Name().toStdString();
        }
    }
    // A widget that is no instrument gets false and an empty set, so a caller can tell it from an
    // instrument by the result.
    QWidget plain;
    TSet none(&plain);
    EXPECT_FALSE(PropertyRows::AddProperties(plain, *none.set)) << "no instrument, no rows";
    EXPECT_EQ(none.set->Count(), 0);
}

TEST(InstrumentProperties, EditButtonsAskThePanelAndTakeTheSignalsRange)
{
    std::unique_ptr<QWidget> meter = Make(QStringLiteral("VerticalMeter"));
    std::unique_ptr<QWidget> list = Make(QStringLiteral("BitmapList"));
    int edits = 0;
    // Captured by reference and read on each call of the hook, so setting it to true later acts
    // like binding a signal.
    bool bound = false;
    PropertyRows::TRowHooks hooks;
    hooks.SignalRange = [&](QWidget &w, double &min, double &max) {
        EXPECT_EQ(&w, meter.get());
        // The range is filled in even when the answer is false. The check for an unchanged
        // ValueFrom thus shows that the answer decides, not the numbers.
        min = -40, max = 215;
        return bound;
    };
    // True on the first call and false on the second, so that both answers can be seen coming back
    // through the row.
    hooks.EditBitmaps = [&](QWidget &w) {
        EXPECT_EQ(&w, list.get());
        return ++edits == 1;
    };
    // plain lists the same meter without hooks, which shows that the edit buttons come from the
    // hooks and not from the kind of instrument.
    TSet m(meter.get()), l(list.get()), plain(meter.get());
    PropertyRows::AddProperties(*meter, *m.set, hooks);
    PropertyRows::AddProperties(*list, *l.set, hooks);
    PropertyRows::AddProperties(*meter, *plain.set);
    TProperty *from = m.Row("SignalSettings.ValueFrom"), *to = m.Row("SignalSettings.ValueTo");
    ASSERT_TRUE(from && to);
    EXPECT_TRUE(from->HasEditButton());
    EXPECT_EQ(from->EditButtonHint(), QStringLiteral("Set to minimium signal value"));
    EXPECT_EQ(to->EditButtonHint(), QStringLiteral("Set to maximum signal value"));
    EXPECT_FALSE(plain.Row("SignalSettings.ValueFrom")->HasEditButton()) << "no panel, no button";
    // The settings object behind the rows. Reading the numbers here shows that a click reached the
    // instrument and not just the row.
    auto *value = qobject_cast<TSignalSettings *>(meter->property("SignalSettings").value<QObject *>());
    const double before = value->ValueFrom();
    // The result says that the click was dealt with, not that a value changed, so it must not be
    // taken as a sign of an edit.
    EXPECT_TRUE(from->OnEditButtonClick()) << "handled without a signal too";
    EXPECT_EQ(value->ValueFrom(), before) << "no bound signal: nothing changes";
    bound = true;
    // Each button takes only its own end of the range: 215 goes to ValueTo, -40 to ValueFrom.
    to->OnEditButtonClick();
    from->OnEditButtonClick();
    EXPECT_EQ(value->ValueTo(), 215.0);
    EXPECT_EQ(value->ValueFrom(), -40.0);

    TProperty *bitmaps = l.Row("ItemsCount");
    ASSERT_TRUE(bitmaps && bitmaps->HasEditButton());
    EXPECT_TRUE(bitmaps->OnEditButtonClick());
    EXPECT_FALSE(bitmaps->OnEditButtonClick()) << "the dialog's answer is the row's";
}

TEST(InstrumentProperties, RowsCarryTheirKindsLimitsCategoriesAndEnumerations)
{
    // Between them the four instruments cover signal, group, float, integer, bool, colour and
    // enumeration rows. The 360 meter serves as the round one because it also has StartAngle.
    std::unique_ptr<QWidget> meter = Make(QStringLiteral("Analog360Meter"));
    std::unique_ptr<QWidget> slider = Make(QStringLiteral("HorizontalSlider"));
    std::unique_ptr<QWidget> led = Make(QStringLiteral("LED"));
    std::unique_ptr<QWidget> bar = Make(QStringLiteral("VerticalBar"));
    TSet m(meter.get()), s(slider.get()), l(led.get()), b(bar.get());
    PropertyRows::AddProperties(*meter, *m.set);
    PropertyRows::AddProperties(*slider, *s.set);
    PropertyRows::AddProperties(*led, *l.set);
    PropertyRows::AddProperties(*bar, *b.set);
    const struct
    {
        const TSet *set;
        const char *row;
        VtPropertyType type;
        const char *category;
        // An empty Variant means no limit on that side. CycleTime, for one, has the lower limit 0
        // and no upper one, while StartAngle runs from 0 to 359.
        Variant min, max;
        const char *text; // as the window shows the value; nullptr: not checked
    } cases[] = {
        {&m, "SignalName", vtPropertyTypeSignal, "Data", {}, {}, ""},
        {&m, "SignalSettings", vtPropertyTypeNone, "Data", {}, {}, ""},
        {&m, "SignalSettings.ValueTo", vtPropertyTypeFloat, "Data", {}, {}, nullptr},
        {&m, "ScaleSettings.Steps", vtPropertyTypeInteger, "Appearance", Variant(int32_t(1)), Variant(int32_t(20)),
         "10"},
        {&m, "ScaleSettings.SubSteps", vtPropertyTypeInteger, "Appearance", Variant(int32_t(1)),
         Variant(int32_t(10)), nullptr},
        {&m, "PointerSettings.Shape", vtPropertyTypeInteger, "Appearance", Variant(int32_t(0)), Variant(int32_t(7)),
         "0"},
        {&m, "StartAngle", vtPropertyTypeInteger, "Appearance", Variant(int32_t(0)), Variant(int32_t(359)), "180"},
        {&m, "ShowUnit", vtPropertyTypeBool, "Appearance", {}, {}, "True"},
        {&s, "CycleTime", vtPropertyTypeInteger, "Actor", Variant(int32_t(0)), {}, "0"},
        {&s, "ButtonSize", vtPropertyTypeInteger, "Appearance", Variant(int32_t(20)), {}, nullptr},
        {&s, "TrackValue", vtPropertyTypeBool, "Behaviour", {}, {}, "True"},
        {&s, "ColorTrench", vtPropertyTypeColor, "Appearance", {}, {}, nullptr},
        {&l, "LEDHeight", vtPropertyTypeInteger, "Appearance", Variant(int32_t(4)), Variant(int32_t(40)), "13"},
        {&l, "LEDShape", vtPropertyTypeEnum, "Appearance", {}, {}, "0=Round"},
        {&l, "LEDOrientation", vtPropertyTypeEnum, "Appearance", {}, {}, "0=Left"},
        {&l, "LEDThreshold", vtPropertyTypeFloat, "Data", {}, {}, nullptr},
        {&b, "BorderStyle", vtPropertyTypeEnum, "Appearance", {}, {}, "1=Raised"},
        {&b, "BorderWidth", vtPropertyTypeInteger, "Appearance", Variant(int32_t(0)), Variant(int32_t(10)), "2"},
        {&b, "GradientStyle", vtPropertyTypeEnum, "Appearance", {}, {}, "0=Horizontal 1"},
        {&b, "SignalSettings.ValueDecimalPlaces", vtPropertyTypeInteger, "Data", Variant(int32_t(0)),
         Variant(int32_t(15)), nullptr},
        {&b, "BarSettings.BorderSpacing", vtPropertyTypeInteger, "Appearance", Variant(int32_t(0)),
         Variant(int32_t(20)), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        TProperty *p = c.set->Row(c.row);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Type(), c.type);
        EXPECT_EQ(p->Category(), QLatin1String(c.category));
        // Compared as text, which handles a number and the empty Variant in the same way.
        EXPECT_EQ(p->Min().toString(), c.min.toString());
        EXPECT_EQ(p->Max().toString(), c.max.toString());
        // An enumeration shows its number and its name, as in "0=Round"; a group and a signal row
        // with nothing assigned show an empty text, which is checked too, as "" is not nullptr.
        if (c.text)
            EXPECT_EQ(p->AsString(), QLatin1String(c.text));
    }
    EXPECT_EQ(l.Row("LEDShape")->EnumCount(), 6);
    // Enum counts its entries from 1 while the values begin at 0, so entry 6 of 6 is the value 5.
    // Passing the value itself as the index would give the entry before it.
    EXPECT_EQ(l.Row("LEDShape")->Enum(6), QStringLiteral("5=Rectangle"));
    EXPECT_EQ(b.Row("SignalSettings.ValueFrom")->parentProperty(), b.Row("SignalSettings"))
        << "a group's rows hang below it";
}

TEST(InstrumentProperties, FilteredListingsFollowTheFilterAlone)
{
    // A settings object can be listed with no instrument around it. Its rows then have bare names:
    // MinWidth, not BarSettings.MinWidth.
    TBarSettings bar(QStringLiteral("BarSettings"));
    TSet full(&bar), overflow(&bar), none(&bar);
    PropertyRows::AddProperties(bar, *full.set);
    // The filter names the overflow option first and the width second, but the listing has them
    // the other way round: a filter picks rows and does not order them.
    PropertyRows::AddPropertiesEx(bar, *overflow.set, {vpBarOptionsOverflow, vpBarWidth});
    // An empty filter gives an empty listing; it does not mean "no filter".
    PropertyRows::AddPropertiesEx(bar, *none.set, {});
    EXPECT_FALSE(full.Names().contains(QStringLiteral("OptionsShowOverflow"))) << "only in a filtered listing";
    EXPECT_EQ(overflow.Names(), QStringList({"MinWidth", "OptionsShowOverflow"})) << "the table's order";
    EXPECT_EQ(none.set->Count(), 0);

    TSignalSettings value(QStringLiteral("SignalSettings"));
    // With the flag off, the plain listing drops ValueDecimalPlaces, but a filter that names the
    // row still gets it. Whoever passes a filter has to know which rows suit the instrument.
    value.HasDecimalPlaces = false;
    TSet shown(&value), filtered(&value);
    PropertyRows::AddProperties(value, *shown.set);
    PropertyRows::AddPropertiesEx(value, *filtered.set, {vpSignalValueDecimalPlaces});
    EXPECT_EQ(shown.Names(), QStringList({"ValueFrom", "ValueTo"}));
    EXPECT_EQ(filtered.Names(), QStringList({"ValueDecimalPlaces"})) << "the filter does not ask the owner";

    // The range is given by its first and last identifier and takes in the sector rows between
    // them. The width offset concerns the sectors too but lies outside it, so a listing that wants
    // it must name it separately.
    constexpr TVisibleProps sectors = TVisibleProps::Range(vpSector1From, vpSector3Color);
    EXPECT_TRUE(sectors.Contains(vpSector2Color));
    EXPECT_FALSE(sectors.Contains(vpSectorsWidthOffset));
    EXPECT_FALSE(sectors.Contains(vpScaleColor));
}

TEST(InstrumentProperties, AnEditThroughARowRunsTheInstrumentsSetter)
{
    std::unique_ptr<QWidget> w = Make(QStringLiteral("VerticalMeter"));
    // qobject_cast gives null for another class, so the assertion also checks that the class table
    // makes a TVerticalMeter under this name.
    auto *meter = qobject_cast<TVerticalMeter *>(w.get());
    ASSERT_TRUE(meter);
    TSet s(meter);
    PropertyRows::AddProperties(*meter, *s.set);
    int changes = 0;
    // Counts the edits the set reports. The count is checked before the edits further down can add
    // to it.
    s.set->OnPropertyChanged = [&](TProperty *) { ++changes; };
    auto *scale = qobject_cast<TScaleSettings *>(meter->property("ScaleSettings").value<QObject *>());
    ASSERT_TRUE(scale);
    // Kept to be compared for a difference only, so the test does not depend on how far one edit
    // moves the number.
    const std::uint32_t generation = scale->Generation();
    // Written through the row and read back from the scale settings. The generation has to move as
    // well, so storing the number without telling the painter would not pass.
    s.Row("ScaleSettings.Steps")->setAsInteger(8);
    EXPECT_EQ(scale->Steps(), 8);
    EXPECT_NE(scale->Generation(), generation) << "the painter sees the change";
    s.Row("ScaleSettings.Steps")->setAsInteger(8);
    EXPECT_EQ(changes, 1) << "the value already there runs nothing";
    // The number of places ends up in the format text: 3 gives three zeros after the point.
    s.Row("SignalSettings.ValueDecimalPlaces")->setAsInteger(3);
    EXPECT_EQ(meter->property("SignalSettings").value<QObject *>()->property("ValueFormat").toString(),
              QStringLiteral("##0.000"));
    s.Row("Caption")->setAsString(QStringLiteral("Speed"));
    EXPECT_EQ(meter->property("Caption").toString(), QStringLiteral("Speed"));
    // An enumeration is written as its bare number and read back with its name.
    s.Row("BorderStyle")->setAsInteger(2);
    EXPECT_EQ(s.Row("BorderStyle")->AsString(), QStringLiteral("2=Flat"));
}

TEST(InstrumentProperties, TheTextsFollowTheLanguage)
{
    std::unique_ptr<QWidget> w = Make(QStringLiteral("Analog180Meter"));
    // The call names no instrument or set: the language holds for whatever is listed next. English
    // comes back before the first assertion, so a failure further down cannot leave German behind
    // for other tests.
    ApplyGaugeLanguage(ZENT_LANGUAGE_GERMAN);
    TSet german(w.get());
    PropertyRows::AddProperties(*w, *german.set);
    ApplyGaugeLanguage(ZENT_LANGUAGE_ENGLISH);
    // The German rows are read only after the switch back to English, so the checks below also
    // show that a row keeps the texts it was listed with.
    TSet english(w.get());
    PropertyRows::AddProperties(*w, *english.set);
    // Has rows of both categories, group rows and a row inside a group. The sector row also checks
    // that the sector's number gets into its name and its help.
    const struct
    {
        const char *row;
        const char *category, *display, *help;
    } cases[] = {
        {"SignalName", "Daten", "Signal", "Das dem Steuerelement zugeordnete Signal."},
        {"Enabled", "Darstellung", "Aktiviert", "Legt fest, ob das Steuerelement aktiviert ist"},
        {"ScaleSettings", "Darstellung", "Skaleneinstellungen", "Die Skaleneinstellungen des Steuerelements."},
        {"SectorSettings.Sector2Color", "Darstellung", "Sektor 2 Farbe",
         "Legt die Farbe fest, mit der Sektor 2 gefüllt wird."},
        {"IsTransparent", "Darstellung", "Transparent",
         "Legt fest, ob der Hintergrund des Zeigerinstruments Objekte unter dem Instrument verdeckt."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        TProperty *p = german.Row(c.row);
        ASSERT_TRUE(p);
        // The German texts have letters outside ASCII, as in the sector's help, so they are read
        // as UTF-8. The Latin-1 conversion that does for the row names would turn each such letter
        // into two wrong ones.
        EXPECT_EQ(p->Category(), QString::fromUtf8(c.category));
        EXPECT_EQ(p->DisplayName(), QString::fromUtf8(c.display));
        EXPECT_EQ(p->Help(), QString::fromUtf8(c.help));
    }
    // The same two rows give Skaleneinstellungen and Daten in the German set, so the difference
    // comes from the language alone.
    EXPECT_EQ(english.Row("ScaleSettings")->DisplayName(), QStringLiteral("Scale Settings"));
    EXPECT_EQ(english.Row("SignalName")->Category(), QStringLiteral("Data"));
}
