/*
 * Holds the settings of one Y axis as plain public members, each also exposed as a Qt property
 * bound straight to that member. Code that knows the type uses the fields, while generic code can
 * walk the meta-object and read or set them by name. Qt lists properties in declaration order, so
 * the order of the Q_PROPERTY lines carries meaning. The initializers give the value a setting
 * keeps when nothing sets it.
 */
#pragma once
// A Y axis.
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"

// A new setting needs both a member and a Q_PROPERTY at the place its key has in the file. MEMBER
// without NOTIFY stores a value as given, with no range check and no signal, so code that changes
// a field has to start any redraw or new layout itself.
class TPlotYAxis : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(int Layer MEMBER Layer)
    Q_PROPERTY(bool Horizontal MEMBER Horizontal)
    Q_PROPERTY(int ZOrder MEMBER ZOrder)
    Q_PROPERTY(double StartPercent MEMBER StartPercent)
    Q_PROPERTY(double StopPercent MEMBER StopPercent)
    Q_PROPERTY(double Min MEMBER Min)
    Q_PROPERTY(double Span MEMBER Span)
    Q_PROPERTY(double DesiredStart MEMBER DesiredStart)
    Q_PROPERTY(double DesiredIncrement MEMBER DesiredIncrement)
    Q_PROPERTY(bool ReverseScale MEMBER ReverseScale)
    Q_PROPERTY(int InnerMargin MEMBER InnerMargin)
    Q_PROPERTY(int OuterMargin MEMBER OuterMargin)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(double TitleMargin MEMBER TitleMargin)
    Q_PROPERTY(TPlotFont TitleFont MEMBER TitleFont)
    Q_PROPERTY(bool TitleShow MEMBER TitleShow)
    Q_PROPERTY(int MajorLength MEMBER MajorLength)
    Q_PROPERTY(int MinorLength MEMBER MinorLength)
    Q_PROPERTY(int MinorCount MEMBER MinorCount)
    Q_PROPERTY(bool LabelsVisible MEMBER LabelsVisible)
    Q_PROPERTY(double LabelsMargin MEMBER LabelsMargin)
    Q_PROPERTY(TPlotFont LabelsFont MEMBER LabelsFont)
    Q_PROPERTY(double LabelSeparation MEMBER LabelSeparation)
    Q_PROPERTY(bool LabelShowEnumStrings MEMBER LabelShowEnumStrings)
    Q_PROPERTY(int LabelsPrecision MEMBER LabelsPrecision)
    Q_PROPERTY(PlotEnums::TPrecisionStyle LabelsPrecisionStyle MEMBER LabelsPrecisionStyle)
    Q_PROPERTY(PlotEnums::TTextFormat LabelsFormatStyle MEMBER LabelsFormatStyle)
    Q_PROPERTY(QString DateTimeFormat MEMBER DateTimeFormat)
    Q_PROPERTY(double LabelsMinLength MEMBER LabelsMinLength)
    Q_PROPERTY(bool LabelsMinLengthAutoAdjust MEMBER LabelsMinLengthAutoAdjust)
    Q_PROPERTY(bool ScaleLineShow MEMBER ScaleLineShow)
    Q_PROPERTY(bool ScaleLinesShow MEMBER ScaleLinesShow)
    Q_PROPERTY(int ScaleLinesColor MEMBER ScaleLinesColor)
    Q_PROPERTY(double StackingEndsMargin MEMBER StackingEndsMargin)
    Q_PROPERTY(PlotEnums::TScaleType ScaleType MEMBER ScaleType)
    Q_PROPERTY(bool TrackingEnabled MEMBER TrackingEnabled)
    Q_PROPERTY(PlotEnums::TTrackingStyle TrackingStyle MEMBER TrackingStyle)
    Q_PROPERTY(PlotEnums::TTrackingIncrementStyle TrackingIncrementStyle MEMBER TrackingIncrementStyle)
    Q_PROPERTY(PlotEnums::TTrackingAlignFirstStyle TrackingAlignFirstStyle MEMBER TrackingAlignFirstStyle)
    Q_PROPERTY(double TrackingScrollCompressMax MEMBER TrackingScrollCompressMax)
    Q_PROPERTY(bool CursorUseDefaultFormat MEMBER CursorUseDefaultFormat)
    Q_PROPERTY(PlotEnums::TTextFormat CursorFormatStyle MEMBER CursorFormatStyle)
    Q_PROPERTY(QString CursorDateTimeFormat MEMBER CursorDateTimeFormat)
    Q_PROPERTY(PlotEnums::TPrecisionStyle CursorPrecisionStyle MEMBER CursorPrecisionStyle)
    Q_PROPERTY(int CursorPrecision MEMBER CursorPrecision)
    Q_PROPERTY(double CursorMinLength MEMBER CursorMinLength)
    Q_PROPERTY(bool CursorMinLengthAutoAdjust MEMBER CursorMinLengthAutoAdjust)
    Q_PROPERTY(bool LegendUseDefaultFormat MEMBER LegendUseDefaultFormat)
    Q_PROPERTY(PlotEnums::TTextFormat LegendFormatStyle MEMBER LegendFormatStyle)
    Q_PROPERTY(QString LegendDateTimeFormat MEMBER LegendDateTimeFormat)
    Q_PROPERTY(PlotEnums::TPrecisionStyle LegendPrecisionStyle MEMBER LegendPrecisionStyle)
    Q_PROPERTY(int LegendPrecision MEMBER LegendPrecision)
    Q_PROPERTY(double LegendMinLength MEMBER LegendMinLength)
    Q_PROPERTY(bool LegendMinLengthAutoAdjust MEMBER LegendMinLengthAutoAdjust)
    Q_PROPERTY(double CursorScaler MEMBER CursorScaler)
    Q_PROPERTY(bool ScrollMinMaxEnabled MEMBER ScrollMinMaxEnabled)
    Q_PROPERTY(double ScrollMax MEMBER ScrollMax)
    Q_PROPERTY(double ScrollMin MEMBER ScrollMin)
    Q_PROPERTY(bool RestoreValuesOnResume MEMBER RestoreValuesOnResume)
    Q_PROPERTY(bool MasterUIInput MEMBER MasterUIInput)
    Q_PROPERTY(PlotEnums::TCartesianStyle CartesianStyle MEMBER CartesianStyle)
    Q_PROPERTY(QString CartesianChildRefAxisName MEMBER CartesianChildRefAxisName)
    Q_PROPERTY(double CartesianChildRefValue MEMBER CartesianChildRefValue)
    Q_PROPERTY(bool GridLinesVisible MEMBER GridLinesVisible)
    Q_PROPERTY(bool PopupEnabled MEMBER PopupEnabled)
    Q_PROPERTY(bool ForceStacking MEMBER ForceStacking)
    Q_PROPERTY(QString AlignRefAxisName MEMBER AlignRefAxisName)
    Q_PROPERTY(bool TitleRotated MEMBER TitleRotated)
    Q_PROPERTY(PlotEnums::TRotation LabelsRotation MEMBER LabelsRotation)

public:
    explicit TPlotYAxis(TPlotChart *chart) : TPlotObject(chart) {}
    // Lets code that holds only a TPlotObject find out that a cast to TPlotYAxis is valid.
    TPlotObjectKind Kind() const override { return TPlotObjectKind::YAxis; }

    // Written to plot files, in file order.
    QString Name {};
    bool Visible = true;
    bool Enabled = true;
    int Layer = 50;
    // False means a vertical axis, which is the kind whose ZOrder is compared with the chart's
    // DataViewZVert.
    bool Horizontal = false;
    // For a vertical axis, a value below the chart's DataViewZVert puts it left of the data view.
    // Objects may share a value, and PlotLayout::CompactLayoutZOrders may renumber it, so it is a
    // rank and not a lasting identifier.
    int ZOrder = 0;
    double StartPercent = 0.0;
    double StopPercent = 100.0;
    double Min = 0.0;
    // The range is kept as a start and a length, not as two ends: the defaults run from 0 to 100,
    // and setting Min alone to 20 moves the range to 20 to 120.
    double Span = 100.0;
    double DesiredStart = 0.0;
    double DesiredIncrement = 0.0;
    bool ReverseScale = false;
    int InnerMargin = 5;
    int OuterMargin = 5;
    // The same text for each new axis, while Name starts empty. Code that looks up an axis by name
    // must not rely on the title.
    QString Title = QStringLiteral("Y-Axis");
    double TitleMargin = 0.25;
    TPlotFont TitleFont = TPlotFont::AxisTitle();
    bool TitleShow = false;
    int MajorLength = 7;
    int MinorLength = 3;
    int MinorCount = 1;
    bool LabelsVisible = true;
    double LabelsMargin = 0.25;
    TPlotFont LabelsFont {};
    double LabelSeparation = 2.0;
    bool LabelShowEnumStrings = false;
    // Has to be read together with LabelsPrecisionStyle: as significant digits, 3 turns 12.3456
    // into 12.3, not into 12.346.
    int LabelsPrecision = 3;
    PlotEnums::TPrecisionStyle LabelsPrecisionStyle = PlotEnums::psSignificantDigits;
    PlotEnums::TTextFormat LabelsFormatStyle = PlotEnums::tfValue;
    // The minutes are written nn here. Qt's own date formats use mm for them, so this string
    // cannot go to QDateTime::toString unchanged.
    QString DateTimeFormat = QStringLiteral("hh:nn:ss");
    double LabelsMinLength = 5.0;
    bool LabelsMinLengthAutoAdjust = true;
    bool ScaleLineShow = true;
    // A separate setting from ScaleLineShow above; the names differ by one letter, and a mix-up
    // compiles because both are bool.
    bool ScaleLinesShow = true;
    // An int, not a QColor. The chart test takes 255 as red for channel colours, which puts red in
    // the low byte, where a QRgb has blue. 0 is black in both orders.
    int ScaleLinesColor = 0;
    double StackingEndsMargin = 0.5;
    PlotEnums::TScaleType ScaleType = PlotEnums::stLinear;
    bool TrackingEnabled = true;
    PlotEnums::TTrackingStyle TrackingStyle = PlotEnums::tsExpandCollapse;
    PlotEnums::TTrackingIncrementStyle TrackingIncrementStyle = PlotEnums::tisMajor;
    PlotEnums::TTrackingAlignFirstStyle TrackingAlignFirstStyle = PlotEnums::tafsAuto;
    double TrackingScrollCompressMax = 0.0;
    // The six Cursor fields below start with the same values as their label counterparts but are
    // separate copies: nothing in this class carries a later change of the label format over to
    // them.
    bool CursorUseDefaultFormat = true;
    PlotEnums::TTextFormat CursorFormatStyle = PlotEnums::tfValue;
    QString CursorDateTimeFormat = QStringLiteral("hh:nn:ss");
    // Style comes before precision here and in the legend group, while the labels have precision
    // first. The properties follow the same order, so evening this out would change the order of
    // the file's keys.
    PlotEnums::TPrecisionStyle CursorPrecisionStyle = PlotEnums::psSignificantDigits;
    int CursorPrecision = 3;
    double CursorMinLength = 5.0;
    bool CursorMinLengthAutoAdjust = true;
    // Works as the cursor group does, with its own six fields, so the legend can differ from both
    // labels and cursor.
    bool LegendUseDefaultFormat = true;
    PlotEnums::TTextFormat LegendFormatStyle = PlotEnums::tfValue;
    QString LegendDateTimeFormat = QStringLiteral("hh:nn:ss");
    PlotEnums::TPrecisionStyle LegendPrecisionStyle = PlotEnums::psSignificantDigits;
    int LegendPrecision = 3;
    double LegendMinLength = 5.0;
    bool LegendMinLengthAutoAdjust = true;
    double CursorScaler = 1.0;
    bool ScrollMinMaxEnabled = false;
    // The maximum stands before the minimum, in the properties too; take care not to swap the two
    // when copying them in pairs.
    double ScrollMax = 100.0;
    double ScrollMin = 0.0;
    bool RestoreValuesOnResume = true;
    bool MasterUIInput = false;
    PlotEnums::TCartesianStyle CartesianStyle = PlotEnums::csNone;
    // Refers to the other axis by its name, not by a pointer, so it can be stored as text.
    // Renaming that axis does not update this string, and empty names none.
    QString CartesianChildRefAxisName {};
    double CartesianChildRefValue = 0.0;
    bool GridLinesVisible = true;
    // Never written; applied when a file carries them.
    bool PopupEnabled = true;
    bool ForceStacking = false;
    // A reference by name as well, with the same need to follow a rename.
    QString AlignRefAxisName {};
    bool TitleRotated = true;
    PlotEnums::TRotation LabelsRotation = PlotEnums::rNone;
};
