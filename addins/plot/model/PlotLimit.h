#pragma once
// A limit line or band.
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"

class TPlotLimit : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(int Layer MEMBER Layer)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(PlotEnums::TPenStyle LineStyle MEMBER LineStyle)
    Q_PROPERTY(int LineWidth MEMBER LineWidth)
    Q_PROPERTY(PlotEnums::TBrushStyle FillStyle MEMBER FillStyle)
    Q_PROPERTY(QString YAxisName MEMBER YAxisName)
    Q_PROPERTY(PlotEnums::TLimitStyle Style MEMBER Style)
    Q_PROPERTY(double Line1Position MEMBER Line1Position)
    Q_PROPERTY(double Line2Position MEMBER Line2Position)
    Q_PROPERTY(bool UserCanMove MEMBER UserCanMove)
    Q_PROPERTY(bool ClipToAxes MEMBER ClipToAxes)
    Q_PROPERTY(bool PopupEnabled MEMBER PopupEnabled)
    Q_PROPERTY(QString XAxisName MEMBER XAxisName)

public:
    explicit TPlotLimit(TPlotChart *chart) : TPlotObject(chart) {}
    TPlotObjectKind Kind() const override { return TPlotObjectKind::Limit; }

    // Written to plot files, in file order.
    QString Name {};
    bool Visible = true;
    bool Enabled = true;
    int Layer = 50;
    int Color = 65535;
    PlotEnums::TPenStyle LineStyle = PlotEnums::psSolid;
    int LineWidth = 1;
    PlotEnums::TBrushStyle FillStyle = PlotEnums::bsSolid;
    QString YAxisName {};
    PlotEnums::TLimitStyle Style = PlotEnums::lsLineY;
    double Line1Position = 50.0;
    double Line2Position = 60.0;
    bool UserCanMove = false;
    bool ClipToAxes = true;
    // Never written; applied when a file carries them.
    bool PopupEnabled = true;
    QString XAxisName {};
};
