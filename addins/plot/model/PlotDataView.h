/*
 * Holds the settings of the plotting area as plain members exposed through Qt's property table.
 * Plot files and the user defaults are written and read by walking that table, so property names
 * double as file keys and the declaration order sets the key order. No property has a NOTIFY
 * signal, so code that changes one must see to any redraw itself.
 */
#pragma once
// The data view (the plotting area).
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"

// Adding a property makes it a key that files can set. Whether it is also written depends on
// PlotComp::LeftOutKeys, since the user defaults write every data view key not named there.
class TPlotDataView : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Horizontal MEMBER Horizontal)
    Q_PROPERTY(int ZOrder MEMBER ZOrder)
    Q_PROPERTY(double StartPercent MEMBER StartPercent)
    Q_PROPERTY(double StopPercent MEMBER StopPercent)
    Q_PROPERTY(bool BackgroundTransparent MEMBER BackgroundTransparent)
    Q_PROPERTY(int BackgroundColor MEMBER BackgroundColor)
    Q_PROPERTY(QString GridYAxisName MEMBER GridYAxisName)
    Q_PROPERTY(bool GridShow MEMBER GridShow)
    Q_PROPERTY(int GridLineColor MEMBER GridLineColor)
    Q_PROPERTY(bool GridLineShowLeft MEMBER GridLineShowLeft)
    Q_PROPERTY(bool GridLineShowRight MEMBER GridLineShowRight)
    Q_PROPERTY(bool GridLineShowTop MEMBER GridLineShowTop)
    Q_PROPERTY(bool GridLineShowBottom MEMBER GridLineShowBottom)
    Q_PROPERTY(bool GridLineShowXMajors MEMBER GridLineShowXMajors)
    Q_PROPERTY(bool GridLineShowXMinors MEMBER GridLineShowXMinors)
    Q_PROPERTY(bool GridLineShowYMajors MEMBER GridLineShowYMajors)
    Q_PROPERTY(bool GridLineShowYMinors MEMBER GridLineShowYMinors)
    Q_PROPERTY(PlotEnums::TGridLineStyle GridLineMajorStyle MEMBER GridLineMajorStyle)
    Q_PROPERTY(PlotEnums::TGridLineStyle GridLineMinorStyle MEMBER GridLineMinorStyle)
    Q_PROPERTY(bool GridLineXMajorCustom MEMBER GridLineXMajorCustom)
    Q_PROPERTY(int GridLineXMajorColor MEMBER GridLineXMajorColor)
    Q_PROPERTY(int GridLineXMajorWidth MEMBER GridLineXMajorWidth)
    Q_PROPERTY(PlotEnums::TGridLineStyle GridLineXMajorStyle MEMBER GridLineXMajorStyle)
    Q_PROPERTY(bool GridLineXMinorCustom MEMBER GridLineXMinorCustom)
    Q_PROPERTY(int GridLineXMinorColor MEMBER GridLineXMinorColor)
    Q_PROPERTY(int GridLineXMinorWidth MEMBER GridLineXMinorWidth)
    Q_PROPERTY(PlotEnums::TGridLineStyle GridLineXMinorStyle MEMBER GridLineXMinorStyle)
    Q_PROPERTY(bool GridLineYMajorCustom MEMBER GridLineYMajorCustom)
    Q_PROPERTY(int GridLineYMajorColor MEMBER GridLineYMajorColor)
    Q_PROPERTY(int GridLineYMajorWidth MEMBER GridLineYMajorWidth)
    Q_PROPERTY(PlotEnums::TGridLineStyle GridLineYMajorStyle MEMBER GridLineYMajorStyle)
    Q_PROPERTY(bool GridLineYMinorCustom MEMBER GridLineYMinorCustom)
    Q_PROPERTY(int GridLineYMinorColor MEMBER GridLineYMinorColor)
    Q_PROPERTY(int GridLineYMinorWidth MEMBER GridLineYMinorWidth)
    Q_PROPERTY(PlotEnums::TGridLineStyle GridLineYMinorStyle MEMBER GridLineYMinorStyle)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(int Layer MEMBER Layer)
    Q_PROPERTY(bool PopupEnabled MEMBER PopupEnabled)
    Q_PROPERTY(QString GridXAxisName MEMBER GridXAxisName)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(bool AxesControlEnabled MEMBER AxesControlEnabled)
    Q_PROPERTY(int AxesControlMouseStyle MEMBER AxesControlMouseStyle)
    Q_PROPERTY(int AxesControlWheelStyle MEMBER AxesControlWheelStyle)

public:
    // LoadUserDefaults reads into the chart's existing view and does not build a new one. A key
    // the file lacks therefore leaves the present value, not the initial value given below.
    explicit TPlotDataView(TPlotChart *chart) : TPlotObject(chart) {}
    TPlotObjectKind Kind() const override { return TPlotObjectKind::DataView; }

    // Written to plot files, in file order.
    bool Visible = true;
    bool Horizontal = true;
    // Stored as DataView.ZOrder. The chart's own DataViewZHorz and DataViewZVert are separate keys
    // of the defaults file.
    int ZOrder = 0;
    // Start and stop begin as the full range, 0 to 100. The members take what is assigned: nothing
    // in this class clamps them or keeps start below stop.
    double StartPercent = 0.0;
    double StopPercent = 100.0;
    bool BackgroundTransparent = true;
    int BackgroundColor = 0;
    QString GridYAxisName {};
    bool GridShow = true;
    int GridLineColor = 12632256;
    bool GridLineShowLeft = true;
    bool GridLineShowRight = true;
    bool GridLineShowTop = true;
    bool GridLineShowBottom = true;
    bool GridLineShowXMajors = true;
    bool GridLineShowXMinors = false;
    bool GridLineShowYMajors = true;
    bool GridLineShowYMinors = false;
    // Shared styles for major and minor lines; the members further down hold a separate set for
    // each axis and line kind.
    PlotEnums::TGridLineStyle GridLineMajorStyle = PlotEnums::glsSolid;
    PlotEnums::TGridLineStyle GridLineMinorStyle = PlotEnums::glsDot;
    // Four parallel groups follow, X major, X minor, Y major and Y minor, each with a switch, a
    // colour, a width and a style. A change to the shape of one group usually has to be made in
    // all four, in the property table as well.
    bool GridLineXMajorCustom = false;
    int GridLineXMajorColor = 12632256;
    int GridLineXMajorWidth = 1;
    PlotEnums::TGridLineStyle GridLineXMajorStyle = PlotEnums::glsSolid;
    bool GridLineXMinorCustom = false;
    int GridLineXMinorColor = 12632256;
    int GridLineXMinorWidth = 1;
    // Starts solid, although the shared GridLineMinorStyle starts dotted, so the two defaults are
    // not interchangeable.
    PlotEnums::TGridLineStyle GridLineXMinorStyle = PlotEnums::glsSolid;
    bool GridLineYMajorCustom = false;
    int GridLineYMajorColor = 12632256;
    int GridLineYMajorWidth = 1;
    PlotEnums::TGridLineStyle GridLineYMajorStyle = PlotEnums::glsSolid;
    bool GridLineYMinorCustom = false;
    int GridLineYMinorColor = 12632256;
    int GridLineYMinorWidth = 1;
    PlotEnums::TGridLineStyle GridLineYMinorStyle = PlotEnums::glsSolid;
    // Never written; applied when a file carries them.
    QString Name = QStringLiteral("Data View 1");
    // As these keys are not written, a change made to them at run time does not survive saving and
    // loading.
    bool Enabled = true;
    int Layer = 50;
    bool PopupEnabled = true;
    QString GridXAxisName {};
    QString Title {};
    bool AxesControlEnabled = true;
    int AxesControlMouseStyle = 0;
    int AxesControlWheelStyle = 0;
};
