#pragma once
// A text label (the first one is the chart title).
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"

class TPlotLabel : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(int Layer MEMBER Layer)
    Q_PROPERTY(bool Horizontal MEMBER Horizontal)
    Q_PROPERTY(int ZOrder MEMBER ZOrder)
    Q_PROPERTY(double StartPercent MEMBER StartPercent)
    Q_PROPERTY(double StopPercent MEMBER StopPercent)
    Q_PROPERTY(double MarginLeft MEMBER MarginLeft)
    Q_PROPERTY(double MarginTop MEMBER MarginTop)
    Q_PROPERTY(double MarginRight MEMBER MarginRight)
    Q_PROPERTY(double MarginBottom MEMBER MarginBottom)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(PlotEnums::THorzAlignment Alignment MEMBER Alignment)
    Q_PROPERTY(TPlotFont Font MEMBER Font)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(bool PopupEnabled MEMBER PopupEnabled)

public:
    explicit TPlotLabel(TPlotChart *chart) : TPlotObject(chart) {}
    TPlotObjectKind Kind() const override { return TPlotObjectKind::Label; }

    // Written to plot files, in file order.
    QString Name {};
    bool Visible = true;
    int Layer = 50;
    bool Horizontal = true;
    int ZOrder = 0;
    double StartPercent = 0.0;
    double StopPercent = 100.0;
    double MarginLeft = 0.0;
    double MarginTop = 0.25;
    double MarginRight = 0.0;
    double MarginBottom = 0.25;
    QString Caption {};
    PlotEnums::THorzAlignment Alignment = PlotEnums::haCenter;
    TPlotFont Font = TPlotFont::Title();
    // Never written; applied when a file carries them.
    bool Enabled = true;
    bool PopupEnabled = true;
};
