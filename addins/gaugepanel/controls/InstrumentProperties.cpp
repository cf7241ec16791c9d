/*
 * Builds the properties-window rows of an instrument or of a single settings object, with texts
 * from resource strings and values reached through published property names. Two dispatchers, one
 * by instrument class and one by settings class, call small builders that append to the
 * TProperties they are given. A null filter asks for a settings object's full listing; a filter
 * narrows it to chosen TVisibleProp members. The order of the calls is the order in which rows are
 * added. Font rows, the bitmap editor and signal ranges come from TRowHooks, and an empty hook
 * leaves its feature out.
 */
#include "addins/gaugepanel/controls/InstrumentProperties.h"

#include "addins/gaugepanel/controls/BarGraph.h"
#include "addins/gaugepanel/controls/BarSettings.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/ButtonInstrument.h"
#include "addins/gaugepanel/controls/PanelShape.h"
#include "addins/gaugepanel/controls/PictureBox.h"
#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/ClockInstrument.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "addins/gaugepanel/controls/ValueEdit.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/GradientSettings.h"
#include "addins/gaugepanel/controls/HVBar.h"
#include "addins/gaugepanel/controls/LEDInstrument.h"
#include "addins/gaugepanel/controls/LEDSettings.h"
#include "addins/gaugepanel/controls/LinearMeter.h"
#include "addins/gaugepanel/controls/MinMax.h"
#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"
#include "addins/gaugepanel/controls/PointerSettings.h"
#include "addins/gaugepanel/controls/PropertyTexts.h"
#include "addins/gaugepanel/controls/RoundMeter.h"
#include "addins/gaugepanel/controls/ScaleSettings.h"
#include "addins/gaugepanel/controls/SectorSettings.h"
#include "addins/gaugepanel/controls/SignalSettings.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "addins/gaugepanel/controls/Switch.h"
#include "addins/gaugepanel/controls/ValueIndicator.h"
#include "common/automation/Properties.h"
#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QPointer>

#include <climits>

namespace PropertyRows {
namespace {

// INT_MIN marks a missing bound, so that 0 stays usable as a real limit, as in the 0 to 10 of
// BorderWidth.
constexpr int NoLimit = INT_MIN;

// The type-library enumerations the rows offer. The library object of the
// add-in is asked first; these stand in for the ones it does not list, so a
// row always shows its members' words.
constexpr const char *GuidBorderStyle = "{0F867044-A119-41FF-AF49-BBF9A35FBCDB}";
// Each GUID serves twice: as the key looked up in the add-in's own library and as the identity of
// the enumeration built in RowEnums. A row therefore finds its words under the same key in either
// place.
constexpr const char *GuidBarStyle = "{9A07AD6C-E27D-403A-9D72-28BF8D6F87AD}";
constexpr const char *GuidGradientStyle = "{D158503C-CC67-4A97-92D9-D92812407294}";
constexpr const char *GuidLEDShape = "{D58D89B7-AACA-4BC8-A483-4A38D8BC6FF4}";
constexpr const char *GuidLEDOrientation = "{5E0A8735-F574-466E-8F1F-D1B8205A81B7}";
constexpr const char *GuidSwitchOrientation = "{B5071F6D-427C-4C4D-A0B9-3B137372197E}";
constexpr const char *GuidDialPointer = "{24FE573C-62B1-4AD3-93D9-E8F68D394DCE}";
constexpr const char *GuidClockFormat = "{0E29529D-4484-472D-B055-857CE02F8645}";
constexpr const char *GuidContentAlignment = "{FF4CB4F4-1CE8-44EA-AD35-625E26FFE155}";
constexpr const char *GuidLabelValueFormat = "{FF4CB4F5-1CE8-44EA-AD35-625E26FFE155}";
constexpr const char *GuidSizeMode = "{FF4CB4F3-1CE8-44EA-AD35-625E26FFE155}";
constexpr const char *GuidImageAlignment = "{CF3B803E-855F-467B-9DEA-22C045228F6F}";
constexpr const char *GuidShapeType = "{E8ED2406-8872-4EA1-87C3-3766C907C657}";
constexpr const char *GuidFillStyle = "{CCE28A64-555B-4A06-84E7-775853783C1B}";

// Pairs words and identifiers by position and numbers them from 0, so Lowered, Raised and Flat
// become 0, 1 and 2. The loop counts the words, so the identifier list must be as long. The
// position is the value a property stores, which means that reordering a list changes the meaning
// of its numbers.
TypeLibEnum Enumeration(const char *guid, const char *name, std::initializer_list<const char *> words,
                        std::initializer_list<const char *> identifiers)
{
    TypeLibEnum e;
    e.guid = GUID::fromString(QString::fromLatin1(guid));
    e.name = QString::fromLatin1(name);
    auto id = identifiers.begin();
    int32_t value = 0;
    for (const char *w : words)
        e.members.append({QString::fromLatin1(*id++), value++, QString::fromLatin1(w)});
    return e;
}

const TypeLib &RowEnums()
{
    // Built once on first use and never changed afterwards, so rows may go on referring to it. The
    // order of the words has to follow the enumerations of the instruments; Top Right, for
    // example, is entry 13, the number of gsTopRight.
    static const TypeLib lib(GUID::fromString(QStringLiteral("{C3E0B1A5-63D8-4F0B-9C2A-1D7B2E6F4A90}")),
                             QStringLiteral("GaugePanelRows"), 1, 0, {},
                             {Enumeration(GuidBorderStyle, "VtBorderStyle", {"Lowered", "Raised", "Flat"},
                                          {"vtBorderStyleLowered", "vtBorderStyleRaised", "vtBorderStyleFlat"}),
                              Enumeration(GuidBarStyle, "VtBarStyle", {"Bar", "LED", "Line"},
                                          {"vtBar", "vtLED", "vtLine"}),
                              Enumeration(GuidGradientStyle, "VtGradientStyle",
                                          {"Horizontal 1", "Horizontal 2", "Horizontal 3", "Vertical 1",
                                           "Vertical 2", "Vertical 3", "Elliptic 1", "Elliptic 2", "Elliptic 3",
                                           "Rectangle", "Diamond 1", "Diamond 2", "Top Left", "Top Right"},
                                          {"vtGradientStyleHorizontal1", "vtGradientStyleHorizontal2",
                                           "vtGradientStyleHorizontal3", "vtGradientStyleVertical1",
                                           "vtGradientStyleVertical2", "vtGradientStyleVertical3",
                                           "vtGradientStyleElliptic1", "vtGradientStyleElliptic2",
                                           "vtGradientStyleElliptic3", "vtGradientStyleRectangle",
                                           "vtGradientStyleDiamond1", "vtGradientStyleDiamond2",
                                           "vtGradientStyleTopLeft", "vtGradientStyleTopRight"}),
                              Enumeration(GuidLEDShape, "VtLEDShape",
                                          {"Round", "Arrow Left", "Arrow Right", "Arrow Up", "Arrow Down",
                                           "Rectangle"},
                                          {"vtLEDShapeRound", "vtLEDShapeArrowLeft", "vtLEDShapeArrowRight",
                                           "vtLEDShapeArrowUp", "vtLEDShapeArrowDown", "vtLEDShapeRectangle"}),
                              Enumeration(GuidLEDOrientation, "VtLEDOrientation", {"Left", "Right", "Top", "Bottom"},
                                          {"vtLEDOrientationLeft", "vtLEDOrientationRight", "vtLEDOrientationTop",
                                           "vtLEDOrientationBottom"}),
                              Enumeration(GuidSwitchOrientation, "VtSwitchOrientation", {"Horizontal", "Vertical"},
                                          {"vtSwitchOrientationHorizontal", "vtSwitchOrientationVertical"}),
                              Enumeration(GuidDialPointer, "VtDialPointer", {"Round", "Line", "Triangle"},
                                          {"vtDialPointerRound", "vtDialPointerLine", "vtDialPointerTriangle"}),
                              Enumeration(GuidClockFormat, "VtClockFormat", {"Date", "Time", "Date and Time"},
                                          {"vtClockFormatDate", "vtClockFormatTime", "vtClockFormatDateTime"}),
                              Enumeration(GuidContentAlignment, "VtContentAlignment",
                                          {"Top Left", "Top Center", "Top Right", "Middle Left", "Middle Center",
                                           "Middle Right", "Bottom Left", "Bottom Center", "Bottom Right"},
                                          {"vtAlignTopLeft", "vtAlignTopCenter", "vtAlignTopRight",
                                           "vtAlignMiddleLeft", "vtAlignMiddleCenter", "vtAlignMiddleRight",
                                           "vtAlignBottomLeft", "vtAlignBottomCenter", "vtAlignBottomRight"}),
                              Enumeration(GuidLabelValueFormat, "VtLabelValueFormat",
                                          {"Default", "Shortest", "Fixed", "Scientific", "Hexadecimal", "Binary"},
                                          {"vtValueFormatDefault", "vtValueFormatShortest", "vtValueFormatFixed",
                                           "vtValueFormatScientific", "vtValueFormatHex", "vtValueFormatBin"}),
                              Enumeration(GuidSizeMode, "VtPictureBoxSizeMode",
                                          {"Normal", "Stretch Image", "Auto Size", "Center Image"},
                                          {"vtSizeModeNormal", "vtSizeModeStretchImage", "vtSizeModeAutoSize",
                                           "vtSizeModeCenterImage"}),
                              Enumeration(GuidImageAlignment, "VtImageAlignment",
                                          {"Center", "Left", "Top Left", "Top", "Top Right", "Right", "Bottom Right",
                                           "Bottom", "Bottom Left"},
                                          {"vtImageAlignCenter", "vtImageAlignLeft", "vtImageAlignTopLeft",
                                           "vtImageAlignTop", "vtImageAlignTopRight", "vtImageAlignRight",
                                           "vtImageAlignBottomRight", "vtImageAlignBottom", "vtImageAlignBottomLeft"}),
                              Enumeration(GuidShapeType, "VtShapeType",
                                          {"Circle", "Ellipse", "Rectangle", "Round Rectangle", "Round Square",
                                           "Square"},
                                          {"vtShapeTypeCircle", "vtShapeTypeEllipse", "vtShapeTypeRectangle",
                                           "vtShapeTypeRoundRect", "vtShapeTypeRoundSquare", "vtShapeTypeSquare"}),
                              Enumeration(GuidFillStyle, "VtFillStyle",
                                          {"Solid", "Clear", "Horizontal", "Vertical", "Diagonal 1", "Diagonal 2",
                                           "Cross", "Diagonal Cross"},
                                          {"vtFillStyleSolid", "vtFillStyleClear", "vtFillStyleHorizontal",
                                           "vtFillStyleVertical", "vtFillStyleDiagonal1", "vtFillStyleDiagonal2",
                                           "vtFillStyleCross", "vtFillStyleDiagCross"})});
    return lib;
}

void ApplyEnum(TProperty &row, const char *guid)
{
    const GUID g = GUID::fromString(QString::fromLatin1(guid));
    const TypeLib &own = GaugePanel6TypeLib();
    // The add-in's library wins when it lists the GUID; otherwise the local enumerations supply
    // the members. A GUID used in a row but missing from both would leave the row without words,
    // so a new enumeration needs an entry in RowEnums.
    row.applyEnumGuid(g, own.findEnum(g) ? &own : &RowEnums());
}

// The text is fetched at each call and not stored, so a row carries the wording that is current
// when the listing is built.
QString T(const TResStringRec &text) { return ZentGetResourceString(text); }

// The property name must be the published one, as it is used to reach the value and is not
// translated; the other three texts are for display. The new row is returned so that callers can
// go on to set limits, an enumeration or a help context.
TProperty *Row(TProperties &set, QObject *object, const TResStringRec &category, const char *property,
               const TResStringRec &display, const TResStringRec &help, VtPropertyType type)
{
    return set.Add(object, T(category), QString::fromLatin1(property), T(display), T(help), type);
}

void Limit(TProperty *row, int min, int max)
{
    // Each bound is set by itself, so a row can have a lower limit alone: MinHeight passes 1 and
    // leaves the maximum at NoLimit.
    if (min != NoLimit)
        row->setMin(Variant(int32_t(min)));
    if (max != NoLimit)
        row->setMax(Variant(int32_t(max)));
}

// One row of a settings object's table.
enum TListing { lsBoth, lsFullOnly, lsFilteredOnly };

// Filled by position in the tables below, so the order of the fields matters and new ones belong
// at the end with a default. The texts are held as pointers to resource records and are not looked
// up until AddTable creates the row.
struct TRowDef
{
    const char *property;
    const TResStringRec *display;
    const TResStringRec *help;
    VtPropertyType type;
    // Kept as an int because -1 is no member of TVisibleProp; AddTable tests the sign before it
    // casts.
    int filter = -1; // a TVisibleProp; -1: in no filtered listing
    // Limits a row to one kind of listing: lsFullOnly rows appear without a filter, lsFilteredOnly
    // rows with one that names them.
    TListing listing = lsBoth;
    int min = NoLimit;
    int max = NoLimit;
    // When set, AddTable attaches the enumeration's members to the row; it goes together with
    // vtPropertyTypeEnum.
    const char *enumGuid = nullptr;
    const TResStringRec *category = &Localize_SCategoryAppearance;
};

// Adds the rows of a table that suit the listing, in table order, whatever the order in the
// filter. With a filter of vpScaleColor alone, ScaleRows yields just its Color row; with a null
// filter the filter column is ignored and seven rows appear.
void AddTable(QObject &object, TProperties &set, std::initializer_list<TRowDef> table, const TVisibleProps *filter)
{
    for (const TRowDef &d : table) {
        if (filter) {
            // The sign test has to stand before Contains, as a row with -1 has no member to ask
            // for.
            if (d.listing == lsFullOnly || d.filter < 0 || !filter->Contains(static_cast<TVisibleProp>(d.filter)))
                continue;
        } else if (d.listing == lsFilteredOnly) {
            continue;
        }
        TProperty *row = Row(set, &object, *d.category, d.property, *d.display, *d.help, d.type);
        Limit(row, d.min, d.max);
        if (d.enumGuid)
            ApplyEnum(*row, d.enumGuid);
    }
}

void SignalSettingsRows(TSignalSettings &s, TProperties &set, const TVisibleProps *filter)
{
    // Written out instead of using a table, because the last row depends on the object itself and
    // these rows belong to the data category, not to the table's default of appearance.
    const auto &data = Localize_SCategoryData;
    if (!filter || filter->Contains(vpSignalValueMin))
        Row(set, &s, data, "ValueFrom", Localize_SMinValue_Display, Localize_SMinValue_Help, vtPropertyTypeFloat);
    if (!filter || filter->Contains(vpSignalValueMax))
        Row(set, &s, data, "ValueTo", Localize_SMaxValue_Display, Localize_SMaxValue_Help, vtPropertyTypeFloat);
    // The filtered listing follows the filter alone; the full one asks the
    // instrument whether it shows decimal places at all.
    if (filter ? filter->Contains(vpSignalValueDecimalPlaces) : s.HasDecimalPlaces)
        Limit(Row(set, &s, data, "ValueDecimalPlaces", Localize_SValueDecimalPlaces_Display,
                  Localize_SValueDecimalPlaces_Help, vtPropertyTypeInteger),
              0, 15);
}

void SectorRows(QObject &s, TProperties &set, const TVisibleProps *filter)
{
    // Every row has its own filter member, which lets callers leave out the two offsets and keep
    // the sector bounds and colours. Those without a use for the offsets pass AllSectorBounds.
    AddTable(s, set,
             {{"Offset", &Localize_SSectorsOffset_Display, &Localize_SSectorsOffset_Help, vtPropertyTypeInteger,
               vpSectorsOffset},
              {"WidthOffset", &Localize_SSectorsWidthOffset_Display, &Localize_SSectorsWidthOffset_Help,
               vtPropertyTypeInteger, vpSectorsWidthOffset},
              {"Sector1From", &Localize_SSector1From_Display, &Localize_SSector1From_Help, vtPropertyTypeInteger,
               vpSector1From},
              {"Sector1To", &Localize_SSector1To_Display, &Localize_SSector1To_Help, vtPropertyTypeInteger,
               vpSector1To},
              {"Sector1Color", &Localize_SSector1Color_Display, &Localize_SSector1Color_Help, vtPropertyTypeColor,
               vpSector1Color},
              {"Sector2From", &Localize_SSector2From_Display, &Localize_SSector2From_Help, vtPropertyTypeInteger,
               vpSector2From},
              {"Sector2To", &Localize_SSector2To_Display, &Localize_SSector2To_Help, vtPropertyTypeInteger,
               vpSector2To},
              {"Sector2Color", &Localize_SSector2Color_Display, &Localize_SSector2Color_Help, vtPropertyTypeColor,
               vpSector2Color},
              {"Sector3From", &Localize_SSector3From_Display, &Localize_SSector3From_Help, vtPropertyTypeInteger,
               vpSector3From},
              {"Sector3To", &Localize_SSector3To_Display, &Localize_SSector3To_Help, vtPropertyTypeInteger,
               vpSector3To},
              {"Sector3Color", &Localize_SSector3Color_Display, &Localize_SSector3Color_Help, vtPropertyTypeColor,
               vpSector3Color}},
             filter);
}

void MinMaxRows(QObject &s, TProperties &set, const TVisibleProps *filter)
{
    if (filter)
        return; // the minimum/maximum settings have no filtered listing
    // No filter members are given, so these rows could not pass a filter; the early return above
    // says so openly.
    AddTable(s, set,
             {{"MinVisible", &Localize_SMinMaxShowMinimum_Display, &Localize_SMinMaxShowMinimum_Help,
               vtPropertyTypeBool},
              {"MaxVisible", &Localize_SMinMaxShowMaximum_Display, &Localize_SMinMaxShowMaximum_Help,
               vtPropertyTypeBool}},
             nullptr);
}

void ScaleRows(QObject &s, TProperties &set, const TVisibleProps *filter)
{
    // The numbers after lsBoth are minimum and maximum: decimal places run from 0 to 15, major
    // steps from 1 to 20 and minor steps from 1 to 10. Both step counts start at 1, so the window
    // offers no scale with zero divisions.
    AddTable(s, set,
             {{"Color", &Localize_SScaleColor_Display, &Localize_SScaleColor_Help, vtPropertyTypeColor, vpScaleColor},
              {"DecimalPlaces", &Localize_SScaleDecimalPlaces_Display, &Localize_SScaleDecimalPlaces_Help,
               vtPropertyTypeInteger, vpScalePrecision, lsBoth, 0, 15},
              {"Steps", &Localize_SScaleStepsMajor_Display, &Localize_SScaleStepsMajor_Help, vtPropertyTypeInteger,
               vpScaleStepsMajor, lsBoth, 1, 20},
              {"SubSteps", &Localize_SScaleStepsMinor_Display, &Localize_SScaleStepsMinor_Help,
               vtPropertyTypeInteger, vpScaleStepsMinor, lsBoth, 1, 10},
              {"DrawLine", &Localize_SScaleOptionsDrawBaseLine_Display, &Localize_SScaleOptionsDrawBaseLine_Help,
               vtPropertyTypeBool, vpScaleOptionsDrawBaseline},
              {"PointerColor", &Localize_SScalePointerColor_Display, &Localize_SScalePointerColor_Help,
               vtPropertyTypeColor, vpScalePointerColor},
              {"PointerBorderColor", &Localize_SScalePointerBorderColor_Display,
               &Localize_SScalePointerBorderColor_Help, vtPropertyTypeColor, vpScalePointerBorderColor}},
             filter);
}

void BarRows(QObject &s, TProperties &set, const TVisibleProps *filter)
{
    // OptionsShowOverflow is the one row here that the full listing omits; a caller has to name
    // vpBarOptionsOverflow to get it. The sizes have a lower limit of 1 and no upper one. The
    // border members are the same ones that BevelRows uses, so one filter can serve a bar and a
    // bevel.
    AddTable(s, set,
             {{"BorderBackColor", &Localize_SBarBorderBackColor_Display, &Localize_SBarBorderBackColor_Help,
               vtPropertyTypeColor, vpBorderBackColor},
              {"BorderWidth", &Localize_SBarBorderWidth_Display, &Localize_SBarBorderWidth_Help,
               vtPropertyTypeUnknown, vpBorderWidth, lsBoth, 0, 10},
              {"BorderStyle", &Localize_SBarBorderStyle_Display, &Localize_SBarBorderStyle_Help, vtPropertyTypeEnum,
               vpBorderStyle, lsBoth, NoLimit, NoLimit, GuidBorderStyle},
              {"BorderColor", &Localize_SBarBorderColor_Display, &Localize_SBarBorderColor_Help, vtPropertyTypeColor,
               vpBorderColor},
              {"BorderSpacing", &Localize_SBarBorderSpacing_Display, &Localize_SBarBorderSpacing_Help,
               vtPropertyTypeInteger, vpBorderSpacing, lsBoth, 0, 20},
              {"Style", &Localize_SBarStyle_Display, &Localize_SBarStyle_Help, vtPropertyTypeEnum, vpBarStyle, lsBoth,
               NoLimit, NoLimit, GuidBarStyle},
              {"MinHeight", &Localize_SBarHeight_Display, &Localize_SBarHeight_Help, vtPropertyTypeInteger,
               vpBarHeight, lsBoth, 1},
              {"MinWidth", &Localize_SBarWidth_Display, &Localize_SBarWidth_Help, vtPropertyTypeInteger, vpBarWidth,
               lsBoth, 1},
              {"Color", &Localize_SBarColor_Display, &Localize_SBarColor_Help, vtPropertyTypeColor, vpBarColor},
              {"BkColor", &Localize_SBarBackColor_Display, &Localize_SBarBackColor_Help, vtPropertyTypeColor,
               vpBarBackColor},
              {"OptionsBiDirectional", &Localize_SBarOptionsBiDirectional_Display,
               &Localize_SBarOptionsBiDirectional_Help, vtPropertyTypeBool, vpBarOptionsBiDirect},
              {"OptionsShowOverflow", &Localize_SBarOptionsShowOverflow_Display,
               &Localize_SBarOptionsShowOverflow_Help, vtPropertyTypeBool, vpBarOptionsOverflow, lsFilteredOnly},
              {"OptionsShowSectors", &Localize_SShowSectors_Display, &Localize_SShowSectors_Help, vtPropertyTypeBool,
               vpOptionsShowSectors},
              {"OptionsShowValue", &Localize_SBarOptionsShowValue_Display, &Localize_SBarOptionsShowValue_Help,
               vtPropertyTypeBool, vpBarOptionsShowValue}},
             filter);
}

void BevelRows(QObject &s, TProperties &set, const TVisibleProps *filter)
{
    // Gradient rows come first, then the background and the border. Callers pick the part that
    // makes sense for their bevel: the dial's knob takes the gradient, while the value box leaves
    // it out.
    AddTable(s, set,
             {{"EnableGradient", &Localize_SGradientEnable_Display, &Localize_SGradientEnable_Help,
               vtPropertyTypeBool, vpGradient},
              {"GradientStyle", &Localize_SGradientStyle_Display, &Localize_SGradientStyle_Help,
               vtPropertyTypeEnum, vpGradientStyle, lsBoth, NoLimit, NoLimit, GuidGradientStyle},
              {"StartColor", &Localize_SGradientStartColor_Display, &Localize_SGradientStartColor_Help,
               vtPropertyTypeColor, vpGradientStartColor},
              {"StopColor", &Localize_SGradientStopColor_Display, &Localize_SGradientStopColor_Help,
               vtPropertyTypeColor, vpGradientStopColor},
              {"BkColor", &Localize_SBackColor_Display, &Localize_SBackColor_Help, vtPropertyTypeColor,
               vpBorderBackColor},
              {"BorderWidth", &Localize_SBorderWidth_Display, &Localize_SBorderWidth_Help, vtPropertyTypeUnknown,
               vpBorderWidth, lsBoth, 0, 10},
              {"BorderStyle", &Localize_SBorderStyle_Display, &Localize_SBorderStyle_Help, vtPropertyTypeEnum,
               vpBorderStyle, lsBoth, NoLimit, NoLimit, GuidBorderStyle},
              {"BorderColor", &Localize_SBorderColor_Display, &Localize_SBorderColor_Help, vtPropertyTypeColor,
               vpBorderColor},
              {"BorderSpacing", &Localize_SBorderSpacing_Display, &Localize_SBorderSpacing_Help,
               vtPropertyTypeUnknown, vpBorderSpacing, lsBoth, 0, 20}},
             filter);
}

void GradientRows(QObject &s, TProperties &set, const TVisibleProps *filter)
{
    if (filter)
        return;
    // Offers the same four choices as the gradient part of a bevel, but under the property names
    // of TGradientSettings: Visible here is EnableGradient there, and ColorFrom is StartColor. The
    // -1 before lsBoth is needed just to reach the enumeration's position in the row.
    AddTable(s, set,
             {{"Visible", &Localize_SGradientEnable_Display, &Localize_SGradientEnable_Help, vtPropertyTypeBool},
              {"Style", &Localize_SGradientStyle_Display, &Localize_SGradientStyle_Help, vtPropertyTypeEnum, -1,
               lsBoth, NoLimit, NoLimit, GuidGradientStyle},
              {"ColorFrom", &Localize_SGradientStartColor_Display, &Localize_SGradientStartColor_Help,
               vtPropertyTypeColor},
              {"ColorTo", &Localize_SGradientStopColor_Display, &Localize_SGradientStopColor_Help,
               vtPropertyTypeColor}},
             nullptr);
}

void PointerRows(QObject &s, TProperties &set, const TVisibleProps *filter)
{
    // Length and Width have no filter member and are marked for the full listing, so a filtered
    // pointer shows at most its shape and two colours. Shape is a plain number from 0 to 7 with no
    // enumeration behind it.
    AddTable(s, set,
             {{"Shape", &Localize_SPointerShape_Display, &Localize_SPointerShape_Help, vtPropertyTypeInteger,
               vpPointerShape, lsBoth, 0, 7},
              {"ColorBrush", &Localize_SPointerColor_Display, &Localize_SPointerColor_Help, vtPropertyTypeColor,
               vpPointerColor},
              {"ColorPen", &Localize_SPointerBorderColor_Display, &Localize_SPointerBorderColor_Help,
               vtPropertyTypeColor, vpPointerBorderColor},
              {"Length", &GClass_PointerLength_Display, &GClass_PointerLength_Help, vtPropertyTypeUnknown, -1,
               lsFullOnly},
              {"Width", &GClass_PointerWidth_Display, &GClass_PointerWidth_Help, vtPropertyTypeUnknown, -1,
               lsFullOnly}},
             filter);
}

void LEDRows(QObject &s, TProperties &set, const TVisibleProps *filter)
{
    if (filter)
        return;
    // Height and width both run from 4 to 40. A rocker switch does not use this table for its lamp
    // and sets its own lower limit of 3.
    AddTable(s, set,
             {{"ColorOff", &Localize_SLEDColorOFF_Display, &Localize_SLEDColorOFF_Help, vtPropertyTypeColor},
              {"ColorOn", &Localize_SLEDColorON_Display, &Localize_SLEDColorON_Help, vtPropertyTypeColor},
              {"LEDHeight", &Localize_SLEDHeight_Display, &Localize_SLEDHeight_Help, vtPropertyTypeInteger, -1,
               lsBoth, 4, 40},
              {"LEDWidth", &Localize_SLEDWidth_Display, &Localize_SLEDWidth_Help, vtPropertyTypeInteger, -1, lsBoth,
               4, 40},
              {"LEDShape", &Localize_SLEDShape_Display, &Localize_SLEDShape_Help, vtPropertyTypeEnum, -1, lsBoth,
               NoLimit, NoLimit, GuidLEDShape}},
             nullptr);
}

void SettingsRows(QObject &settings, TProperties &set, const TVisibleProps *filter)
{
    // The first class that matches decides, and an object of any other class adds no rows and
    // raises no error. TGaugeFont has no branch here because fonts are listed through the FontRows
    // hook. A new settings class needs its own branch, or its group would stay empty.
    if (auto *s = qobject_cast<TSignalSettings *>(&settings))
        SignalSettingsRows(*s, set, filter);
    else if (qobject_cast<TSectorSettings *>(&settings))
        SectorRows(settings, set, filter);
    else if (qobject_cast<TMinMax *>(&settings))
        MinMaxRows(settings, set, filter);
    else if (qobject_cast<TScaleSettings *>(&settings))
        ScaleRows(settings, set, filter);
    else if (qobject_cast<TBarSettings *>(&settings))
        BarRows(settings, set, filter);
    else if (qobject_cast<TControlBevel *>(&settings))
        BevelRows(settings, set, filter);
    else if (qobject_cast<TGradientSettings *>(&settings))
        GradientRows(settings, set, filter);
    else if (qobject_cast<TPointerSettings *>(&settings))
        PointerRows(settings, set, filter);
    else if (qobject_cast<TLED *>(&settings))
        LEDRows(settings, set, filter);
}

// --- the instruments ---

QObject *Nested(QWidget &instrument, const char *property)
{
    // An unknown name, or a property that holds no object, gives null, so callers must test the
    // result. Getters such as THVBar's FontUnitObject return QObject pointers for this purpose.
    return instrument.property(property).value<QObject *>();
}

// A group row for a nested settings object, its rows below it (named after
// the group) in the instrument's own list.
void Group(TProperties &set, QWidget &instrument, const TResStringRec &category, const char *property,
           const TResStringRec &display, const TResStringRec &help, const TVisibleProps *filter = nullptr)
{
    // An instrument that does not publish the property gets no group at all, so a shared builder
    // can be used for classes that lack some of the settings.
    QObject *nested = Nested(instrument, property);
    if (!nested)
        return;
    // The inner list is bound to the nested object, so its rows read and write the settings and
    // not the instrument. It takes over the dispatch object and type library of the outer list.
    auto *rows = new TProperties(nested, set.applicationDispatch(), &Veltrix6TypeLib(), set.typeLib());
    // Filled before it is handed to AddObject. The filter is used during this call and not kept,
    // so callers may pass the address of a local one.
    SettingsRows(*nested, *rows, filter);
    // The group's name becomes the first part of its rows' names, and RangeButtons later searches
    // for SignalSettings.ValueFrom on that basis. The group row has no value of its own, hence
    // vtPropertyTypeNone.
    set.AddObject(&instrument, rows, T(category), QString::fromLatin1(property), T(display), T(help),
                  vtPropertyTypeNone);
}

// A settings object's full listing straight into the instrument's list.
void Inline(TProperties &set, QWidget &instrument, const char *property)
{
    // No group row is made, so these rows carry the bare property name, such as BorderWidth, while
    // still acting on the nested object. Two inlined objects with equal property names would
    // therefore give two rows of the same name.
    if (QObject *nested = Nested(instrument, property))
        SettingsRows(*nested, set, nullptr);
}

// A settings object's rows in the filter straight into the instrument's list.
void InlineFiltered(TProperties &set, QWidget &instrument, const char *property, const TVisibleProps &filter)
{
    // Rows appear in the order of the settings object's table; the order inside the filter has no
    // effect.
    if (QObject *nested = Nested(instrument, property))
        SettingsRows(*nested, set, &filter);
}

// The object at a published path of the instrument ("BarSettings.Font").
QObject *NestedPath(QWidget &instrument, const char *path)
{
    QObject *o = &instrument;
    for (const QString &part : QString::fromLatin1(path).split(QLatin1Char('.'))) {
        // For BarSettings.Font the first round moves to the bar settings and the second to their
        // font. Once a part is missing the pointer stays null through the remaining rounds, so a
        // wrong path ends in null and not in a crash.
        o = o ? o->property(part.toLatin1().constData()).value<QObject *>() : nullptr;
    }
    return o;
}

// One font of the instrument as a font row with its children (the panel's
// wrapper lists them).
struct TFontDef
{
    // A published name or a dotted path, resolved by NestedPath from the instrument.
    const char *font;
    // Tells the fonts of one instrument apart. It belongs to the font's role and not to its place
    // in the list: a horizontal slider uses 1 and 3 and leaves 2 out.
    int instance;
    const char *wrapperName;
    const TResStringRec *display;
    const TResStringRec *help;
    // False for a font whose colour is not taken from the font settings, as with the value edit's
    // button.
    bool supportsColor = true;
};

// Instance 1 for the instruments whose main font is published as Font. The trend, the value edit
// and the bar graph keep theirs under another name and write out their own entry.
const TFontDef MainFont{"Font", 1, "FontWrapper", &Localize_SFont_Display, &Localize_SFont_Help};

void Fonts(TProperties &set, QWidget &w, const TRowHooks &hooks, std::initializer_list<TFontDef> fonts)
{
    // Without the hook an instrument still gets all its other rows.
    if (!hooks.FontRows)
        return;
    // A path that leads nowhere, or to something that is not a TGaugeFont, is passed over
    // silently. The texts are looked up here, while the definitions hold just pointers to them.
    for (const TFontDef &d : fonts)
        if (auto *font = qobject_cast<TGaugeFont *>(NestedPath(w, d.font)))
            hooks.FontRows(set, w, *font,
                           {d.instance, QString::fromLatin1(d.wrapperName), T(Localize_SCategoryAppearance),
                            T(*d.display), T(*d.help), d.supportsColor});
}

TFontDef UnitFont(int instance)
{
    return {"FontUnit", instance, "FontUnitWrapper", &Localize_SFontUnit_Display, &Localize_SFontUnit_Help};
}
TFontDef ValueFont(int instance)
{
    return {"FontValue", instance, "FontValueWrapper", &Localize_SFontValue_Display, &Localize_SFontValue_Help};
}
// The font's published name is a parameter because the trend keeps its scale font under Font;
// wrapper name and texts stay the same.
TFontDef ScaleFont(int instance, const char *font = "FontScale")
{
    return {font, instance, "FontScaleWrapper", &Localize_SFontScale_Display, &Localize_SFontScale_Help};
}

void Appearance(TProperties &set, QWidget &w, const char *property, const TResStringRec &display,
                const TResStringRec &help, VtPropertyType type = vtPropertyTypeUnknown)
{
    // The type stays vtPropertyTypeUnknown unless the caller names one. Colours in particular are
    // always named as such by the callers here.
    Row(set, &w, Localize_SCategoryAppearance, property, display, help, type);
}

void Enabled(TProperties &set, QWidget &w)
{
    // Two rows in spite of the name: Enabled and Visible are added together. A shape lists Visible
    // by itself and so does not call this.
    Appearance(set, w, "Enabled", GClass_Enabled_Display, GClass_Enabled_Help);
    Appearance(set, w, "Visible", GClass_Visible_Display, GClass_Visible_Help);
}

void Signal(TProperties &set, QWidget &w)
{
    // Kept apart from the other data rows because a few instruments, such as the label and the
    // button, place it at a different point in their list.
    Row(set, &w, Localize_SCategoryData, "SignalName", Localize_SSignalName_Display, Localize_SSignalName_Help,
        vtPropertyTypeSignal);
}

void GraphicBase(TProperties &set, QWidget &w)
{
    // The common start of the graphic instruments; InstrumentRows calls it before the builder for
    // the class, so these three rows come first.
    Signal(set, w);
    Enabled(set, w);
}

// The actor rows the windowed base and the switches share.
void ActorRows(TProperties &set, QWidget &w)
{
    const auto &actor = Localize_SCategoryActor;
    Row(set, &w, actor, "SignalFeedback", Localize_SSigFeedback_Display, Localize_SSigFeedback_Help,
        vtPropertyTypeBool);
    Row(set, &w, actor, "UseSignalCycleTime", Localize_SSigUseSignalCycleTime_Display,
        Localize_SSigUseSignalCycleTime_Help, vtPropertyTypeBool);
    // Row returns the new row, which allows the lower limit to be chained. A cycle time of 0 is
    // accepted and negative ones are not offered.
    Row(set, &w, actor, "CycleTime", Localize_SSigCycleTime_Display, Localize_SSigCycleTime_Help,
        vtPropertyTypeInteger)
        ->setMin(Variant(int32_t(0)));
    Row(set, &w, actor, "IsPaused", Localize_SSigIsPaused_Display, Localize_SSigIsPaused_Help, vtPropertyTypeBool);
    Row(set, &w, actor, "SourceStr", Localize_SSigSource_Display, Localize_SSigSourceAddress_Help,
        vtPropertyTypeString);
    Row(set, &w, actor, "DestinationStr", Localize_SSigDestination_Display, Localize_SSigDestinationAddress_Help,
        vtPropertyTypeString);
}

void CustomBase(TProperties &set, QWidget &w)
{
    // Signal, actor rows, then Enabled and Visible. As the actor rows are included, builders for
    // sliders, dials and value edits must not add them again.
    Signal(set, w);
    ActorRows(set, w);
    Enabled(set, w);
}

void CaptionAndUnit(TProperties &set, QWidget &w, bool unit = true)
{
    Appearance(set, w, "Caption", Localize_SCaption_Display, Localize_SCaption_Help);
    // Instruments without a unit switch in the window pass false, as the horizontal slider does.
    if (unit)
        Appearance(set, w, "ShowUnit", Localize_SShowUnit_Display, Localize_SShowUnit_Help);
}

void ValueSettings(TProperties &set, QWidget &w, const TVisibleProps *filter = nullptr)
{
    // With the default null filter the settings object decides about the decimal places through
    // HasDecimalPlaces. RangeButtons depends on the name SignalSettings used here.
    Group(set, w, Localize_SCategoryData, "SignalSettings", Localize_SSignalSettings_Display,
          Localize_SSignalSettings_Help, filter);
}

void Transparent(TProperties &set, QWidget &w, const TResStringRec &help)
{
    // The help text is a parameter, because each instrument explains its own transparency.
    Appearance(set, w, "IsTransparent", Localize_STransparent_Display, help, vtPropertyTypeBool);
}

// The border without spacing or gradient. It serves the value box of several instruments and the
// inner bevel of the clock.
constexpr TVisibleProps ValueBevelRows{vpBorderColor, vpBorderBackColor, vpBorderStyle, vpBorderWidth};
// Range rests on the order of the TVisibleProp members, so a member moved out of the run between
// these two would vanish from the windows. This set leaves out the two offsets, which precede the
// first sector.
constexpr TVisibleProps AllSectorBounds = TVisibleProps::Range(vpSector1From, vpSector3Color);
// Starts at the offsets and is used for the round meters.
constexpr TVisibleProps AllSectors = TVisibleProps::Range(vpSectorsOffset, vpSector3Color);

void ValueIndicatorGroup(TProperties &set, QWidget &w)
{
    // Any instrument that publishes BevelValue can call this; where it is missing Group adds
    // nothing.
    Group(set, w, Localize_SCategoryAppearance, "BevelValue", Localize_SValueIndicator_Display,
          Localize_SValueIndicator_Help, &ValueBevelRows);
}

void MinMaxGroup(TProperties &set, QWidget &w)
{
    // Has to go without a filter, as MinMaxRows adds no rows when it gets one.
    Group(set, w, Localize_SCategoryAppearance, "MinMax", Localize_SMinMax_Display, Localize_SMinMax_Help);
}

void SectorGroup(TProperties &set, QWidget &w, const TVisibleProps &filter)
{
    Group(set, w, Localize_SCategoryAppearance, "SectorSettings", Localize_SSectorSettings_Display,
          Localize_SSectorSettings_Help, &filter);
}

void ShowSectors(TProperties &set, QWidget &w)
{
    Appearance(set, w, "ShowSectors", Localize_SShowSectors_Display, Localize_SShowSectors_Help,
               vtPropertyTypeBool);
}

void BarGraphRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    Transparent(set, w, Localize_SBarTransparent_Help);
    // The bar graph's one font is its bar's value font.
    Fonts(set, w, hooks, {{"BarSettings.Font", 1, "FontWrapper", &Localize_SFont_Display, &Localize_SFont_Help}});
    ValueSettings(set, w);
    // The outer bevel's rows stand directly in the list, while the bar's border rows go into the
    // group below. That keeps equal names such as BorderWidth apart, the second being reached
    // through BarSettings.
    Inline(set, w, "BevelOuter");
    Group(set, w, Localize_SCategoryAppearance, "BarSettings", Localize_SBarSettings_Display,
          Localize_SBarSettings_Help);
    SectorGroup(set, w, AllSectorBounds);
}

void HVBarRows(TProperties &set, THVBar &w, bool vertical, const TRowHooks &hooks)
{
    CaptionAndUnit(set, w);
    ValueSettings(set, w);
    Transparent(set, w, vertical ? Localize_SVBarTransparent_Help : Localize_SHBarTransparent_Help);
    Inline(set, w, "BevelOuter");
    // Instances 1, 2 and 3 follow the roles of main, unit and value font; both orientations have
    // all three.
    Fonts(set, w, hooks, {MainFont, UnitFont(2), ValueFont(3)});
    // Overflow is offered here as a switch of the instrument, which maps to its opOverflow bit.
    // The filter below does not name vpBarOptionsOverflow, so the choice is not shown a second
    // time in the bar's group.
    Appearance(set, w, "ShowOverflow", Localize_SShowOverflow_Display, Localize_SShowOverflow_Help,
               vtPropertyTypeBool);
    Appearance(set, w, "ShowValue", Localize_SShowValue_Display, Localize_SShowValue_Help, vtPropertyTypeBool);
    ValueIndicatorGroup(set, w);
    // The sets are joined with the | operator. Just one size is offered: a vertical bar lets the
    // user change MinWidth and a horizontal one MinHeight, so the size along the bar has no row.
    const TVisibleProps bar = TVisibleProps::Range(vpBorderColor, vpBorderSpacing) |
                              TVisibleProps{vpBarStyle, vpBarColor, vpBarBackColor, vpBarOptionsShowValue,
                                            vpBarOptionsBiDirect, vpOptionsShowSectors,
                                            vertical ? vpBarWidth : vpBarHeight};
    Group(set, w, Localize_SCategoryAppearance, "BarSettings", Localize_SBarSettings_Display,
          Localize_SBarSettings_Help, &bar);
    MinMaxGroup(set, w);
    SectorGroup(set, w, AllSectorBounds);
}

void ValueIndicatorRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    CaptionAndUnit(set, w);
    ValueSettings(set, w);
    Inline(set, w, "BevelOuter");
    Transparent(set, w, Localize_SValIndTransparent_Help);
    // No unit font is listed, so the value font takes instance 2 here, whereas it is 3 on the
    // bars. Instance numbers are meaningful within one kind of instrument alone.
    Fonts(set, w, hooks, {MainFont, ValueFont(2)});
    ValueIndicatorGroup(set, w);
}

void ScaleGroup(TProperties &set, QWidget &w, const TVisibleProps *filter)
{
    Group(set, w, Localize_SCategoryAppearance, "ScaleSettings", Localize_SScaleSettings_Display,
          Localize_SScaleSettings_Help, filter);
}

void FlashPointer(TProperties &set, QWidget &w)
{
    // Listed for linear and round meters alike, as a property of the instrument itself and not of
    // its pointer settings.
    Appearance(set, w, "PointerFlashPointer", Localize_SPointerFlashPointer_Display,
               Localize_SPointerFlashPointer_Help);
}

// Scale rows without the two pointer colours. Round meters have a pointer group of their own and
// sliders colour their knob by other properties, so both use this set; linear meters pass no
// filter and do show the pointer colours.
constexpr TVisibleProps ScaleLook{vpScaleColor, vpScalePrecision, vpScaleStepsMajor, vpScaleStepsMinor,
                                  vpScaleOptionsDrawBaseline};

void LinearMeterRows(TProperties &set, QWidget &w, bool vertical, const TRowHooks &hooks)
{
    CaptionAndUnit(set, w);
    ValueSettings(set, w);
    Transparent(set, w, vertical ? Localize_SVMeterTransparent_Help : Localize_SHMeterTransparent_Help);
    Inline(set, w, "BevelOuter");
    Fonts(set, w, hooks, {MainFont, UnitFont(2)});
    // A value box exists in the window for the vertical form alone, so its font, its switch and
    // its bevel group are added together.
    if (vertical) {
        Fonts(set, w, hooks, {ValueFont(4)});
        Appearance(set, w, "ShowValue", Localize_SShowValue_Display, Localize_SShowValue_Help, vtPropertyTypeBool);
        ValueIndicatorGroup(set, w);
    }
    // Keeps instance 3 in both forms, although in the vertical one it is added after the value
    // font with instance 4.
    Fonts(set, w, hooks, {ScaleFont(3)});
    FlashPointer(set, w);
    ScaleGroup(set, w, nullptr);
    MinMaxGroup(set, w);
    ShowSectors(set, w);
    SectorGroup(set, w, AllSectorBounds);
}

void RoundMeterRows(TProperties &set, TRoundMeter &w, const TRowHooks &hooks)
{
    CaptionAndUnit(set, w);
    // Leaves the decimal places out of the signal group, whatever HasDecimalPlaces says. Both
    // range rows must remain, since RangeButtons attaches its buttons to them.
    constexpr TVisibleProps range{vpSignalValueMin, vpSignalValueMax};
    ValueSettings(set, w, &range);
    Transparent(set, w, Localize_SAMeterTransparent_Help);
    Inline(set, w, "BevelOuter");
    Fonts(set, w, hooks, {MainFont, UnitFont(2), ScaleFont(3)});
    ScaleGroup(set, w, &ScaleLook);
    FlashPointer(set, w);
    Group(set, w, Localize_SCategoryAppearance, "PointerSettings", Localize_SPointerSettings_Display,
          Localize_SPointerSettings_Help);
    MinMaxGroup(set, w);
    ShowSectors(set, w);
    // Takes the full set, including Offset and WidthOffset, where the bars and linear meters offer
    // just the bounds and colours.
    SectorGroup(set, w, AllSectors);
    // The start angle is offered for the full-circle meter and for no other round one. Its limits
    // of 0 and 359 cover each whole degree once, as 360 would repeat 0.
    if (qobject_cast<TAnalog360Meter *>(&w))
        Limit(Row(set, &w, Localize_SCategoryAppearance, "StartAngle", RMeter_StartAngle_Display,
                  RMeter_StartAngle_Help, vtPropertyTypeUnknown),
              0, 359);
}

void LEDInstrumentRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    Appearance(set, w, "Caption", Localize_SCaption_Display, Localize_SCaption_Help);
    // ApplyEnum needs the row as a reference, so the returned pointer is dereferenced at once;
    // this relies on Row giving back a valid row.
    ApplyEnum(*Row(set, &w, Localize_SCategoryAppearance, "LEDOrientation", Localize_SLEDOrientation_Display,
                   Localize_SLEDOrientation_Help, vtPropertyTypeEnum),
              GuidLEDOrientation);
    Appearance(set, w, "LEDFlashing", Localize_SLEDFlashing_Display, Localize_SLEDFlashing_Help, vtPropertyTypeBool);
    // Stands in the data category because the threshold is compared with signal values; it takes
    // decimal numbers and has no limits here.
    Row(set, &w, Localize_SCategoryData, "LEDThreshold", Localize_SLEDThreshold_Display,
        Localize_SLEDThreshold_Help, vtPropertyTypeFloat);
    Fonts(set, w, hooks, {MainFont});
    // Puts colours, size and shape of the lamp directly into the list, where the names LEDHeight
    // and LEDWidth already tell what they belong to.
    Inline(set, w, "LED");
}

void SwitchRows(TProperties &set, TSwitch &w, const TRowHooks &hooks)
{
    const auto &data = Localize_SCategoryData;
    // Off and On values are free decimal numbers, so a switch can send any pair, for example 5 and
    // 10 in place of 0 and 1.
    Row(set, &w, data, "OffValue", Localize_SSwitchOffValue_Display, Localize_SSwitchOffValue_Help,
        vtPropertyTypeFloat);
    Row(set, &w, data, "OnValue", Localize_SSwitchOnValue_Display, Localize_SSwitchOnValue_Help,
        vtPropertyTypeFloat);
    // Four border rows without gradient and background colour. They come out in the order of the
    // bevel table, style before colour.
    InlineFiltered(set, w, "BevelOuter", {vpBorderColor, vpBorderStyle, vpBorderWidth, vpBorderSpacing});
    Fonts(set, w, hooks, {MainFont});
    ApplyEnum(*Row(set, &w, Localize_SCategoryAppearance, "Orientation", Localize_SSwitchOrientation_Display,
                   Localize_SSwitchOrientation_Help, vtPropertyTypeEnum),
              GuidSwitchOrientation);
    // A switch reaches this builder through GraphicBase, which has no actor rows, so they are
    // added here.
    ActorRows(set, w);
    Appearance(set, w, "SwapGraphic", Switch_SwapGraphic_Display, Switch_SwapGraphic_Help);
    // The two kinds of switch have different texts and colours. A switch of neither kind keeps the
    // common rows above.
    if (qobject_cast<TRockerSwitch *>(&w)) {
        Appearance(set, w, "Text", Localize_SCaption_Display, Localize_SCaption_Help);
        // The case of these two names differs from the published ones; the
        // rows find them because property names ignore case.
        Appearance(set, w, "LEDColorOFF", Localize_SRockerLEDColorOFF_Display, Localize_SRockerLEDColorOFF_Help,
                   vtPropertyTypeColor);
        Appearance(set, w, "LEDColorON", Localize_SRockerLEDColorON_Display, Localize_SRockerLEDColorON_Help,
                   vtPropertyTypeColor);
        Row(set, &w, Localize_SCategoryAppearance, "LEDHeight", Localize_SRockerLEDHeight_Display,
            Localize_SRockerLEDHeight_Help, vtPropertyTypeInteger)
            ->setMin(Variant(int32_t(3)));
    } else if (qobject_cast<TToggleSwitch *>(&w)) {
        Appearance(set, w, "ColorOff", Localize_SToggleColorOff_Display, Localize_SToggleColorOff_Help,
                   vtPropertyTypeColor);
        Appearance(set, w, "ColorOn", Localize_SToggleColorOn_Display, Localize_SToggleColorOn_Help,
                   vtPropertyTypeColor);
        Appearance(set, w, "TextOff", Localize_SToggleTextOff_Display, Localize_SToggleTextOff_Help);
        Appearance(set, w, "TextOn", Localize_SToggleTextOn_Display, Localize_SToggleTextOn_Help);
    }
}

void SliderRows(TProperties &set, THVSlider &w, bool vertical, const TRowHooks &hooks)
{
    // The unit switch is listed for the vertical slider alone.
    CaptionAndUnit(set, w, vertical);
    ValueSettings(set, w);
    Inline(set, w, "BevelOuter");
    Fonts(set, w, hooks, {MainFont});
    // As with the linear meters, the value box with its font and switch belongs to the vertical
    // form. The horizontal one goes straight to scale font 3.
    if (vertical) {
        Fonts(set, w, hooks, {ValueFont(2)});
        Appearance(set, w, "ShowValue", Localize_SShowValue_Display, Localize_SShowValue_Help, vtPropertyTypeBool);
        ValueIndicatorGroup(set, w);
    }
    Fonts(set, w, hooks, {ScaleFont(3)});
    ScaleGroup(set, w, &ScaleLook);
    // The smallest button is 18 for a vertical slider and 20 for a horizontal one. This bounds
    // what the window offers; values set from code do not pass through here.
    Row(set, &w, Localize_SCategoryAppearance, "ButtonSize", Localize_SSliderButtonSize_Display,
        Localize_SSliderButtonSize_Help, vtPropertyTypeInteger)
        ->setMin(Variant(int32_t(vertical ? 18 : 20)));
    Appearance(set, w, "ColorFocus", Localize_SSliderActiveColor_Display, Localize_SSliderActiveColor_Help,
               vtPropertyTypeColor);
    Appearance(set, w, "ColorNonFocus", Localize_SSliderInactiveColor_Display, Localize_SSliderInactiveColor_Help,
               vtPropertyTypeColor);
    Appearance(set, w, "ColorTrench", Localize_SSliderSlotColor_Display, Localize_SSliderSlotColor_Help,
               vtPropertyTypeColor);
    // How the knob reacts to the user is kept in a category apart from its looks.
    const auto &behaviour = Localize_SCategoryBehaviour;
    Row(set, &w, behaviour, "SnapToScale", Localize_SSliderSnapToScale_Display, Localize_SSliderSnapToScale_Help,
        vtPropertyTypeBool);
    Row(set, &w, behaviour, "TrackValue", Localize_SSliderUpdateSignal_Display, Localize_SSliderUpdateSignal_Help,
        vtPropertyTypeBool);
    Row(set, &w, behaviour, "EnableMouseJump", Localize_SEnableMouseJump_Display, Localize_SEnableMouseJump_Help,
        vtPropertyTypeBool);
}

TProperty *EnumRow(TProperties &set, QWidget &w, const TResStringRec &category, const char *property,
                   const TResStringRec &display, const TResStringRec &help, const char *guid)
{
    // Joins the two steps that an enumeration row needs, the enum type and the member list, so
    // that neither is forgotten. The row is returned for further settings.
    TProperty *row = Row(set, &w, category, property, display, help, vtPropertyTypeEnum);
    ApplyEnum(*row, guid);
    return row;
}

void DialRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    CaptionAndUnit(set, w);
    ValueSettings(set, w);
    Inline(set, w, "BevelOuter");
    Fonts(set, w, hooks, {MainFont, ValueFont(2)});
    Appearance(set, w, "ShowValue", Localize_SShowValue_Display, Localize_SShowValue_Help, vtPropertyTypeBool);
    ValueIndicatorGroup(set, w);
    Fonts(set, w, hooks, {ScaleFont(3)});
    // Like ScaleLook but without the base line, so DrawLine is not offered for a dial.
    constexpr TVisibleProps scale{vpScaleColor, vpScalePrecision, vpScaleStepsMajor, vpScaleStepsMinor};
    ScaleGroup(set, w, &scale);
    EnumRow(set, w, Localize_SCategoryAppearance, "PointerType", Localize_SDialPointerType_Display,
            Localize_SDialPointerType_Help, GuidDialPointer);
    // Limits the pointer size to 5 through 50.
    Limit(Row(set, &w, Localize_SCategoryAppearance, "PointerSize", Localize_SDialPointerSize_Display,
              Localize_SDialPointerSize_Help, vtPropertyTypeInteger),
          5, 50);
    Appearance(set, w, "ColorFocus", Localize_SDialActiveColor_Display, Localize_SDialActiveColor_Help,
               vtPropertyTypeColor);
    Appearance(set, w, "ColorNonFocus", Localize_SDialInactiveColor_Display, Localize_SDialInactiveColor_Help,
               vtPropertyTypeColor);
    // The gradient is wanted here because the knob is drawn from this bevel. Spacing and
    // background colour are left out.
    constexpr TVisibleProps knob{vpBorderColor, vpBorderStyle, vpBorderWidth, vpGradient, vpGradientStyle,
                                 vpGradientStartColor, vpGradientStopColor};
    Group(set, w, Localize_SCategoryAppearance, "BevelDial", Localize_SDialSettings_Display,
          Localize_SDialSettings_Help, &knob);
    // The same category as for the slider, but without a row for mouse jumps.
    const auto &behaviour = Localize_SCategoryBehaviour;
    Row(set, &w, behaviour, "SnapToScale", Localize_SDialSnapToScale_Display, Localize_SDialSnapToScale_Help,
        vtPropertyTypeBool);
    Row(set, &w, behaviour, "TrackValue", Localize_SDialUpdateSignal_Display, Localize_SDialUpdateSignal_Help,
        vtPropertyTypeBool);
}

void TrendRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    Appearance(set, w, "Caption", Localize_SCaption_Display, Localize_SCaption_Help);
    ValueSettings(set, w);
    Transparent(set, w, Localize_STrendTransparent_Help);
    Inline(set, w, "BevelOuter");
    // The trend's own Font is its scale's; the caption has a font of its own.
    Fonts(set, w, hooks,
          {{"CaptionFont", 1, "FontWrapper", &Localize_SFont_Display, &Localize_SFont_Help}, ScaleFont(2, "Font")});
    // At least 1, so the window cannot ask for a trend with no history.
    Row(set, &w, Localize_SCategoryAppearance, "TrendHistory", Localize_STrendHistory_Display,
        Localize_STrendHistory_Help, vtPropertyTypeUnknown)
        ->setMin(Variant(int32_t(1)));
    Appearance(set, w, "TrendBackColor", Localize_STrendBackColor_Display, Localize_STrendBackColor_Help,
               vtPropertyTypeColor);
    Appearance(set, w, "TrendLineColor", Localize_STrendLineColor_Display, Localize_STrendLineColor_Help,
               vtPropertyTypeColor);
    Appearance(set, w, "TrendGridColor", Localize_STrendGridColor_Display, Localize_STrendGridColor_Help,
               vtPropertyTypeColor);
    Appearance(set, w, "TrendTimeIndColor", Localize_STrendTimeIndColor_Display, Localize_STrendTimeIndColor_Help,
               vtPropertyTypeColor);
    // Colour, style and width of the inner border; its background is not offered, as the trend has
    // TrendBackColor of its own.
    constexpr TVisibleProps inner{vpBorderColor, vpBorderStyle, vpBorderWidth};
    Group(set, w, Localize_SCategoryAppearance, "BevelInner", Localize_SInnerBorder_Display,
          Localize_SInnerBorder_Help, &inner);
}

// The clock lists no signal: its rows replace the base's.
void ClockRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    Inline(set, w, "BevelOuter");
    Transparent(set, w, Localize_SClockTransparent_Help);
    Fonts(set, w, hooks, {MainFont});
    // The members shown are Date, Time, and Date and Time, numbered 0 to 2. The last one is tied
    // to coDateTime by a compile-time check in the class table's source.
    EnumRow(set, w, Localize_SCategoryAppearance, "ClockOption", Localize_SClockFormat_Display,
            Localize_SClockFormat_Help, GuidClockFormat);
    Group(set, w, Localize_SCategoryAppearance, "BevelInner", Localize_SClockBevel_Display,
          Localize_SClockBevel_Help, &ValueBevelRows);
    // Added here because the clock does not pass through GraphicBase, which would bring a signal
    // row along.
    Enabled(set, w);
}

void ValueEditRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    // CustomBase has already added signal, actor, Enabled and Visible rows, so this builder starts
    // with the caption.
    CaptionAndUnit(set, w);
    Appearance(set, w, "ShowSetButton", Localize_SShowSetButton_Display, Localize_SShowSetButton_Help);
    Inline(set, w, "BevelOuter");
    // The value edit's Font is the Set button's; its colour is the button's own.
    Fonts(set, w, hooks,
          {{"FontCaption", 1, "FontWrapper", &Localize_SFont_Display, &Localize_SFont_Help},
           {"Font", 2, "FontButtonWrapper", &Localize_SFontButton_Display, &Localize_SFontButton_Help, false},
           UnitFont(3)});
    Appearance(set, w, "ShowRange", Localize_SValueEditShow_Display, Localize_SValueEditShow_Help,
               vtPropertyTypeBool);
    Appearance(set, w, "ValueEditColor", Localize_SValueEditColor_Display, Localize_SValueEditColor_Help,
               vtPropertyTypeColor);
    // The second call for fonts keeps the instances counting on with 4 and 5, while the rows in
    // between separate the button and caption texts from the value's own look.
    Fonts(set, w, hooks,
          {{"FontValue", 4, "FontValueWrapper", &Localize_SValueEditFont_Display, &Localize_SValueEditFont_Help},
           {"FontValueRange", 5, "FontValueRangeWrapper", &Localize_SValueEditRangeFont_Display,
            &Localize_SValueEditRangeFont_Help}});
    // The Command row of the button has the same help context; keep the two equal so that both
    // open the same page.
    Row(set, &w, Localize_SCategoryBehaviour, "Command", Localize_SValueEditCommand_Display,
        Localize_SValueEditCommand_Help, vtPropertyTypeString)
        ->setHelpContext(19999);
    // Typed as a string although it belongs to the signal data, so the user can enter the value as
    // text.
    Row(set, &w, Localize_SCategoryData, "Value", Localize_SValueEditValue_Display, Localize_SValueEditValue_Help,
        vtPropertyTypeString);
}

void LabelRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    Appearance(set, w, "Caption", Localize_SCaption_Display, Localize_SCaption_Help);
    Appearance(set, w, "ShowUnit", Localize_SShowUnit_Display, Localize_SShowUnit_Help);
    Appearance(set, w, "Transparent", Localize_STransparent_Display, Localize_SLabelTransparent_Help);
    Appearance(set, w, "Color", Localize_SBackColor_Display, Localize_SBackColor_Help, vtPropertyTypeColor);
    EnumRow(set, w, Localize_SCategoryAppearance, "TextAlign", Localize_STextAlign_Display, Localize_STextAlign_Help,
            GuidContentAlignment);
    Appearance(set, w, "WordWrap", Localize_SWordWrap_Display, Localize_SWordWrap_Help);
    // The label adds its own Enabled, Visible and signal rows, since InstrumentRows returns after
    // this builder without calling a base one.
    Enabled(set, w);
    Fonts(set, w, hooks, {MainFont});
    const auto &data = Localize_SCategoryData;
    EnumRow(set, w, data, "ValueFormat", Localize_SValueFormat_Display, Localize_SValueFormat_Help,
            GuidLabelValueFormat);
    // Up to 18 places, more than the 15 that the signal and scale settings allow.
    Limit(Row(set, &w, data, "DecimalPlaces", Localize_SDecimalPlaces_Display, Localize_SDecimalPlaces_Help,
              vtPropertyTypeUnknown),
          0, 18);
    Signal(set, w);
}

// The actor rows of the instruments that carry their own sending settings
// (button, picture box): no feedback row, as they take none.
void SendingRows(TProperties &set, QWidget &w)
{
    const auto &actor = Localize_SCategoryActor;
    Row(set, &w, actor, "UseSignalCycleTime", Localize_SSigUseSignalCycleTime_Display,
        Localize_SSigUseSignalCycleTime_Help, vtPropertyTypeBool);
    // The same lower limit of 0 as in ActorRows; a change to either list of sending rows normally
    // belongs in both.
    Row(set, &w, actor, "CycleTime", Localize_SSigCycleTime_Display, Localize_SSigCycleTime_Help,
        vtPropertyTypeInteger)
        ->setMin(Variant(int32_t(0)));
    Row(set, &w, actor, "IsPaused", Localize_SSigIsPaused_Display, Localize_SSigIsPaused_Help, vtPropertyTypeBool);
    Row(set, &w, actor, "SourceStr", Localize_SSigSource_Display, Localize_SSigSourceAddress_Help,
        vtPropertyTypeString);
    Row(set, &w, actor, "DestinationStr", Localize_SSigDestination_Display, Localize_SSigDestinationAddress_Help,
        vtPropertyTypeString);
}

TProperty *PictureRow(TProperties &set, QWidget &w, const TResStringRec &display, const TResStringRec &help)
{
    // Calls Add directly, because Row has no way to pass the two extra arguments at the end.
    // Button and picture box share it, so both use the property ImageFile and the file name type.
    return set.Add(&w, T(Localize_SCategoryAppearance), QStringLiteral("ImageFile"), T(display), T(help),
                   vtPropertyTypeFileName, QString(), QStringLiteral("picture"));
}

void ButtonRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    const auto &data = Localize_SCategoryData;
    // Nothing has been added for a button before this call, so the complete list, including the
    // signal, is built here.
    Signal(set, w);
    // Push and release values are strings, unlike the decimal On and Off values of a switch.
    Row(set, &w, data, "PushValue", Localize_SPushValue_Display, ButtonCtrl_PushValue_Help, vtPropertyTypeString);
    Row(set, &w, data, "ReleaseValue", Localize_SReleaseValue_Display, ButtonCtrl_ReleaseValue_Help,
        vtPropertyTypeString);
    SendingRows(set, w);
    Appearance(set, w, "Caption", Localize_SCaption_Display, Localize_SCaption_Help);
    Appearance(set, w, "Flat", ButtonCtrl_FlatStyle_Display, ButtonCtrl_FlatStyle_Help, vtPropertyTypeBool);
    Appearance(set, w, "Color", Localize_SBackColor_Display, ButtonCtrl_Color_Help, vtPropertyTypeColor);
    Appearance(set, w, "BorderColor", Localize_SBorderColor_Display, ButtonCtrl_BorderColor_Help,
               vtPropertyTypeColor);
    Appearance(set, w, "BorderWidth", Localize_SBorderWidth_Display, ButtonCtrl_BorderWidth_Help,
               vtPropertyTypeInteger);
    PictureRow(set, w, ButtonCtrl_ImageFile_Display, ButtonCtrl_ImageFile_Help);
    Appearance(set, w, "BitmapTransparent", ButtonCtrl_ImageTransparent_Display, ButtonCtrl_ImageTransparent_Help,
               vtPropertyTypeBool);
    // The image position is published as Layout, while the texts shown speak of alignment. Center
    // is member 0, followed by Left and then clockwise to Bottom Left.
    EnumRow(set, w, Localize_SCategoryAppearance, "Layout", ButtonCtrl_ImageAlign_Display, ButtonCtrl_ImageAlign_Help,
            GuidImageAlignment);
    Row(set, &w, Localize_SCategoryAppearance, "Margin", ButtonCtrl_ImageMargin_Display, ButtonCtrl_ImageMargin_Help,
        vtPropertyTypeInteger)
        ->setMin(Variant(int32_t(0)));
    // Written out instead of calling Enabled, because the button states the Boolean type for both
    // rows.
    Appearance(set, w, "Enabled", GClass_Enabled_Display, GClass_Enabled_Help, vtPropertyTypeBool);
    Appearance(set, w, "Visible", GClass_Visible_Display, GClass_Visible_Help, vtPropertyTypeBool);
    Row(set, &w, Localize_SCategoryBehaviour, "Command", ButtonCtrl_Command_Display, ButtonCtrl_Command_Help,
        vtPropertyTypeString)
        ->setHelpContext(19999);
    Fonts(set, w, hooks, {MainFont});
}

void PictureBoxRows(TProperties &set, QWidget &w)
{
    // Like the button, the picture box sends values itself and gets its whole list here, signal
    // row included.
    SendingRows(set, w);
    PictureRow(set, w, Localize_SPictBoxImageFile_Display, Localize_SPictBoxImageFile_Help);
    // Stands under behaviour and not appearance, as Auto Size and Stretch Image change how the box
    // and its picture fit each other.
    EnumRow(set, w, Localize_SCategoryBehaviour, "SizeMode", Localize_SSizeMode_Display, Localize_SSizeMode_Help,
            GuidSizeMode);
    Appearance(set, w, "Transparent", Localize_STransparent_Display, Localize_SImageTransparent_Help);
    Enabled(set, w);
    Signal(set, w);
    const auto &data = Localize_SCategoryData;
    Row(set, &w, data, "PushValue", Localize_SPushValue_Display, Localize_SPictBoxPushValue_Help,
        vtPropertyTypeString);
    Row(set, &w, data, "ReleaseValue", Localize_SReleaseValue_Display, Localize_SPictBoxReleaseValue_Help,
        vtPropertyTypeString);
}

void ShapeRows(TProperties &set, QWidget &w)
{
    const auto &look = Localize_SCategoryAppearance;
    // Six shapes from Circle at 0 to Square at 5; the number of Square is checked against the type
    // library at compile time.
    EnumRow(set, w, look, "ShapeType", Shape_Shape_Display, Shape_Shape_Help, GuidShapeType);
    Appearance(set, w, "FillColor", Shape_FillColor_Display, Shape_FillColor_Help, vtPropertyTypeColor);
    EnumRow(set, w, look, "FillStyle", Shape_FillStyle_Display, Shape_FillStyle_Help, GuidFillStyle);
    Appearance(set, w, "BorderColor", Localize_SBorderColor_Display, Shape_BorderColor_Help, vtPropertyTypeColor);
    Row(set, &w, look, "BorderWidth", Localize_SBorderWidth_Display, Shape_BorderWidth_Help, vtPropertyTypeInteger)
        ->setMin(Variant(int32_t(0)));
    // Visible alone: a shape has no signal and no Enabled row in its list.
    Appearance(set, w, "Visible", GClass_Visible_Display, GClass_Visible_Help);
}

void BitmapListRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    // Shows the number of bitmaps. Its use as an entry to the editor comes from the button added
    // below.
    TProperty *row = Row(set, &w, Localize_SCategoryAppearance, "ItemsCount", BmpList_Bitmaps_Display,
                         BmpList_Bitmaps_Help, vtPropertyTypeUnknown);
    // The row stays in the list without the hook, but has no edit button.
    if (!hooks.EditBitmaps)
        return;
    row->setHasEditButton(true);
    // The handler runs later, when the list may already be gone. The guarded pointer turns null in
    // that case, and the copied hook does not depend on the caller's TRowHooks.
    QPointer<QWidget> list = &w;
    auto edit = hooks.EditBitmaps;
    // Reports a change when the list still exists and the editor returns true; with the list gone
    // the editor is not called.
    row->OnButtonClick = [list, edit](TProperty *, bool &changed) { changed = list && edit(*list); };
}

// The value settings' Minimum and Maximum take the bound signal's range.
void RangeButtons(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    if (!hooks.SignalRange)
        return;
    // Both are copied into the handlers, which outlive this function and possibly the instrument.
    QPointer<QWidget> guard = &w;
    auto range = hooks.SignalRange;
    auto attach = [&](const char *name, const TResStringRec &hint, bool minimum) {
        // Looks the row up by its full dotted name, so this has to run after the instrument's rows
        // were added. Where the signal group is absent, as on the LED, nothing is attached.
        TProperty *row = set.Find(QString::fromLatin1(name));
        if (!row)
            return;
        row->setHasEditButton(true);
        row->setEditButtonHint(T(hint));
        row->OnButtonClick = [guard, range, minimum](TProperty *p, bool &changed) {
            // Both ends are asked for at each click, so the button follows the signal bound at
            // that moment. For a signal running from 0 to 250 the Minimum button writes 0 and the
            // Maximum button 250. If the hook returns false or the instrument is gone, the row
            // keeps its value.
            double min = 0, max = 0;
            if (guard && range(*guard, min, max))
                p->setValue(Variant(minimum ? min : max));
            changed = true; // the click is handled whether or not a signal is bound
        };
    };
    attach("SignalSettings.ValueFrom", GClass_SetToSignalMinValue, true);
    attach("SignalSettings.ValueTo", GClass_SetToSignalMaxValue, false);
}

// Declared ahead because the public AddProperties below calls it before its definition. The later
// unnamed namespace is the same one, so both refer to one function.
bool InstrumentRows(TProperties &set, QWidget &w, const TRowHooks &hooks);

} // namespace

// Lists a settings object by itself, with no group and no filter; a class that SettingsRows does
// not know leaves the set as it was.
void AddProperties(QObject &settings, TProperties &set) { SettingsRows(settings, set, nullptr); }

void AddPropertiesEx(QObject &settings, TProperties &set, TVisibleProps filter)
{
    // The filter is a parameter by value, so its address is good for the whole call. An empty
    // filter is not the same as none: it lets no row through.
    SettingsRows(settings, set, &filter);
}

bool AddProperties(QWidget &instrument, TProperties &set, const TRowHooks &hooks)
{
    QWidget &w = instrument;
    // Range buttons are tried on the analog instruments of both base classes; the result still
    // tells whether any rows were listed. The order is fixed, since the buttons attach to rows
    // that InstrumentRows creates.
    if (qobject_cast<TAnalogGControl *>(&w) || qobject_cast<TAnalogCControl *>(&w)) {
        const bool listed = InstrumentRows(set, w, hooks);
        RangeButtons(set, w, hooks);
        return listed;
    }
    return InstrumentRows(set, w, hooks);
}

namespace {

bool InstrumentRows(TProperties &set, QWidget &w, const TRowHooks &hooks)
{
    // Tests run from special to general, because qobject_cast also accepts derived classes. The
    // first four kinds build their whole list themselves and return, so the signal, Enabled and
    // Visible rows of a base are not added on top.
    if (qobject_cast<TPanelLabel *>(&w)) {
        LabelRows(set, w, hooks);
        return true;
    }
    if (qobject_cast<TButtonInstrument *>(&w)) {
        ButtonRows(set, w, hooks);
        return true;
    }
    if (qobject_cast<TPictureBox *>(&w)) {
        PictureBoxRows(set, w);
        return true;
    }
    if (qobject_cast<TPanelShape *>(&w)) {
        ShapeRows(set, w);
        return true;
    }
    // Windowed instruments get the common rows first and then those of their kind. A class with no
    // branch below keeps the common rows and still counts as listed.
    if (qobject_cast<TPanelCustomControl *>(&w)) {
        CustomBase(set, w);
        if (auto *v = qobject_cast<TVerticalSlider *>(&w))
            SliderRows(set, *v, true, hooks);
        else if (auto *h = qobject_cast<THorizontalSlider *>(&w))
            SliderRows(set, *h, false, hooks);
        else if (qobject_cast<TDial *>(&w))
            DialRows(set, w, hooks);
        else if (qobject_cast<TValueEdit *>(&w))
            ValueEditRows(set, w, hooks);
        return true;
    }
    // Has to stand before the graphic base, whose rows would include a signal.
    if (qobject_cast<TClockInstrument *>(&w)) {
        ClockRows(set, w, hooks);
        return true;
    }
    // The one place that reports failure: a widget outside all known families adds no rows and the
    // caller learns of it.
    if (!qobject_cast<TPanelGraphicControl *>(&w))
        return false;
    GraphicBase(set, w);
    // The trend and the bitmap list are handled here, after GraphicBase, so their lists begin with
    // signal, Enabled and Visible too.
    if (qobject_cast<TTrend *>(&w)) {
        TrendRows(set, w, hooks);
        return true;
    }
    if (qobject_cast<TBitmapList *>(&w)) {
        BitmapListRows(set, w, hooks);
        return true;
    }
    // Orientation is passed as a bool to builders shared by both forms: true for vertical and
    // false for horizontal. All round meters share one branch, and RoundMeterRows itself picks out
    // the 360 degree form.
    if (auto *b = qobject_cast<TVerticalBar *>(&w))
        HVBarRows(set, *b, true, hooks);
    else if (auto *hb = qobject_cast<THorizontalBar *>(&w))
        HVBarRows(set, *hb, false, hooks);
    else if (qobject_cast<TBarGraph *>(&w))
        BarGraphRows(set, w, hooks);
    else if (qobject_cast<TValueIndicator *>(&w))
        ValueIndicatorRows(set, w, hooks);
    else if (qobject_cast<TVerticalMeter *>(&w))
        LinearMeterRows(set, w, true, hooks);
    else if (qobject_cast<THorizontalMeter *>(&w))
        LinearMeterRows(set, w, false, hooks);
    else if (auto *r = qobject_cast<TRoundMeter *>(&w))
        RoundMeterRows(set, *r, hooks);
    else if (qobject_cast<TLEDInstrument *>(&w))
        LEDInstrumentRows(set, w, hooks);
    else if (auto *s = qobject_cast<TSwitch *>(&w))
        SwitchRows(set, *s, hooks);
    // Also reached by a graphic instrument that no branch matched, which then shows the common
    // rows alone.
    return true;
}

} // namespace

} // namespace PropertyRows
