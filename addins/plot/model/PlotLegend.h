/*
 * Holds the legend's settings as public fields with defaults and publishes each of them by name
 * through Qt's meta-object system. Generic code can walk that property table without knowing this
 * class, while other code uses the fields directly; both reach the same storage, so nothing has to
 * be synchronised. The class only stores values: it does no drawing or layout, and no signal
 * announces a change.
 */
#pragma once
// The legend.
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"

// Renaming a property or moving its line changes the keys or their order in the file. MEMBER reads
// and writes the field directly, without a range check, so code that changes a value must itself
// refresh what depends on it. A new setting needs both a field and a Q_PROPERTY line; the field
// alone would compile but stay out of the table.
class TPlotLegend : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Horizontal MEMBER Horizontal)
    Q_PROPERTY(int ZOrder MEMBER ZOrder)
    Q_PROPERTY(double StartPercent MEMBER StartPercent)
    Q_PROPERTY(double StopPercent MEMBER StopPercent)
    Q_PROPERTY(double MarginLeft MEMBER MarginLeft)
    Q_PROPERTY(double MarginTop MEMBER MarginTop)
    Q_PROPERTY(double MarginRight MEMBER MarginRight)
    Q_PROPERTY(double MarginBottom MEMBER MarginBottom)
    Q_PROPERTY(int BackGroundColor MEMBER BackGroundColor)
    Q_PROPERTY(bool BackGroundTransparent MEMBER BackGroundTransparent)
    Q_PROPERTY(int SelectedItemBackGroundColor MEMBER SelectedItemBackGroundColor)
    Q_PROPERTY(TPlotFont SelectedItemFont MEMBER SelectedItemFont)
    Q_PROPERTY(bool ShowColumnLine MEMBER ShowColumnLine)
    Q_PROPERTY(bool ShowColumnMarker MEMBER ShowColumnMarker)
    Q_PROPERTY(bool ShowColumnYAxisTitle MEMBER ShowColumnYAxisTitle)
    Q_PROPERTY(bool ShowColumnXValue MEMBER ShowColumnXValue)
    Q_PROPERTY(bool ShowColumnYValue MEMBER ShowColumnYValue)
    Q_PROPERTY(bool ShowColumnYMax MEMBER ShowColumnYMax)
    Q_PROPERTY(bool ShowColumnYMin MEMBER ShowColumnYMin)
    Q_PROPERTY(bool ShowColumnYMean MEMBER ShowColumnYMean)
    Q_PROPERTY(TPlotFont Font MEMBER Font)
    Q_PROPERTY(double ColumnSpacing MEMBER ColumnSpacing)
    Q_PROPERTY(double RowSpacing MEMBER RowSpacing)
    Q_PROPERTY(int WrapColDesiredCount MEMBER WrapColDesiredCount)
    Q_PROPERTY(bool WrapColAutoCountEnabled MEMBER WrapColAutoCountEnabled)
    Q_PROPERTY(int WrapColAutoCountMax MEMBER WrapColAutoCountMax)
    Q_PROPERTY(double WrapColSpacingMin MEMBER WrapColSpacingMin)
    Q_PROPERTY(bool WrapColSpacingAuto MEMBER WrapColSpacingAuto)
    Q_PROPERTY(int WrapRowDesiredCount MEMBER WrapRowDesiredCount)
    Q_PROPERTY(bool WrapRowAutoCountEnabled MEMBER WrapRowAutoCountEnabled)
    Q_PROPERTY(int WrapRowAutoCountMax MEMBER WrapRowAutoCountMax)
    Q_PROPERTY(double WrapRowSpacingMin MEMBER WrapRowSpacingMin)
    Q_PROPERTY(bool WrapRowSpacingAuto MEMBER WrapRowSpacingAuto)
    Q_PROPERTY(bool ColumnTitlesVisible MEMBER ColumnTitlesVisible)
    Q_PROPERTY(TPlotFont ColumnTitlesFont MEMBER ColumnTitlesFont)
    Q_PROPERTY(double ChannelNameMaxWidth MEMBER ChannelNameMaxWidth)
    Q_PROPERTY(int LineColumnWidth MEMBER LineColumnWidth)
    Q_PROPERTY(int LineColumnHeight MEMBER LineColumnHeight)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(int Layer MEMBER Layer)
    Q_PROPERTY(bool PopupEnabled MEMBER PopupEnabled)
    Q_PROPERTY(QString CaptionColumnTitle MEMBER CaptionColumnTitle)
    Q_PROPERTY(QString CaptionColumnXAxisTitle MEMBER CaptionColumnXAxisTitle)
    Q_PROPERTY(QString CaptionColumnYAxisTitle MEMBER CaptionColumnYAxisTitle)
    Q_PROPERTY(QString CaptionColumnXValue MEMBER CaptionColumnXValue)
    Q_PROPERTY(QString CaptionColumnYValue MEMBER CaptionColumnYValue)
    Q_PROPERTY(QString CaptionColumnYMax MEMBER CaptionColumnYMax)
    Q_PROPERTY(QString CaptionColumnYMin MEMBER CaptionColumnYMin)
    Q_PROPERTY(QString CaptionColumnYMean MEMBER CaptionColumnYMean)
    Q_PROPERTY(bool ShowColumnXAxisTitle MEMBER ShowColumnXAxisTitle)
    Q_PROPERTY(int ChannelNameColorStyle MEMBER ChannelNameColorStyle)

public:
    // The base keeps the chart pointer but passes no QObject parent, so constructing a legend does
    // not make the chart its owner in Qt's object tree.
    explicit TPlotLegend(TPlotChart *chart) : TPlotObject(chart) {}
    TPlotObjectKind Kind() const override { return TPlotObjectKind::Legend; }

    // Written to plot files, in file order.
    bool Visible = true;
    bool Horizontal = false;
    // Negative values matter to PlotLayout::CompactLayoutZOrders, which keeps them and renumbers
    // the rest: -1, 0, 3, 3, 7 become -1, 0, 1, 1, 2.
    int ZOrder = 3;
    double StartPercent = 0.0;
    double StopPercent = 100.0;
    double MarginLeft = 1.0;
    double MarginTop = 1.0;
    double MarginRight = 1.0;
    double MarginBottom = 1.0;
    // Signed on purpose of the stored number: an unsigned 32-bit field would hold 4278190085 for
    // this default.
    int BackGroundColor = -16777211;
    bool BackGroundTransparent = true;
    int SelectedItemBackGroundColor = -16777203;
    TPlotFont SelectedItemFont {};
    bool ShowColumnLine = true;
    bool ShowColumnMarker = true;
    bool ShowColumnYAxisTitle = false;
    bool ShowColumnXValue = false;
    bool ShowColumnYValue = true;
    bool ShowColumnYMax = false;
    bool ShowColumnYMin = false;
    bool ShowColumnYMean = false;
    // Separate from SelectedItemFont and ColumnTitlesFont; setting one leaves the other two as
    // they are.
    TPlotFont Font {};
    double ColumnSpacing = 1.0;
    double RowSpacing = 0.25;
    int WrapColDesiredCount = 1;
    bool WrapColAutoCountEnabled = false;
    int WrapColAutoCountMax = 10;
    double WrapColSpacingMin = 1.0;
    bool WrapColSpacingAuto = false;
    int WrapRowDesiredCount = 1;
    // Starts on, unlike WrapColAutoCountEnabled, so the two wrap directions do not share defaults.
    bool WrapRowAutoCountEnabled = true;
    int WrapRowAutoCountMax = 10;
    // Starts equal to RowSpacing, as WrapColSpacingMin does to ColumnSpacing, but nothing links
    // them: changing one leaves the other alone.
    double WrapRowSpacingMin = 0.25;
    bool WrapRowSpacingAuto = false;
    bool ColumnTitlesVisible = false;
    TPlotFont ColumnTitlesFont {};
    double ChannelNameMaxWidth = 0.0;
    // An int, unlike the margins and spacings, so it cannot keep a fractional part.
    int LineColumnWidth = 20;
    int LineColumnHeight = 1;
    // Never written; applied when a file carries them.
    QString Name = QStringLiteral("Legend 1");
    // A change made here is lost on saving; a newly built legend starts from true again.
    bool Enabled = true;
    int Layer = 50;
    bool PopupEnabled = true;
    // The captions are plain literals without tr(), so these defaults do not follow the interface
    // language.
    QString CaptionColumnTitle = QStringLiteral("Title");
    QString CaptionColumnXAxisTitle = QStringLiteral("X-Axis");
    QString CaptionColumnYAxisTitle = QStringLiteral("Y-Axis");
    QString CaptionColumnXValue = QStringLiteral("X");
    QString CaptionColumnYValue = QStringLiteral("Y");
    QString CaptionColumnYMax = QStringLiteral("Y-Max");
    QString CaptionColumnYMin = QStringLiteral("Y-Min");
    QString CaptionColumnYMean = QStringLiteral("Y-Mean");
    // Stands apart from the other ShowColumn switches because those are written to files.
    bool ShowColumnXAxisTitle = false;
    int ChannelNameColorStyle = 0;
};
