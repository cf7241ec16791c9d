#pragma once
// The toolbar.
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"

class TPlotToolBar : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Horizontal MEMBER Horizontal)
    Q_PROPERTY(int ZOrder MEMBER ZOrder)
    Q_PROPERTY(double StartPercent MEMBER StartPercent)
    Q_PROPERTY(double StopPercent MEMBER StopPercent)

public:
    explicit TPlotToolBar(TPlotChart *chart) : TPlotObject(chart) {}
    TPlotObjectKind Kind() const override { return TPlotObjectKind::ToolBar; }

    // Written to plot files, in file order.
    bool Visible = true;
    bool Horizontal = true;
    int ZOrder = 0;
    double StartPercent = 0.0;
    double StopPercent = 100.0;
};
