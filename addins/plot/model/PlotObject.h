#pragma once
// The base of every object of a chart (labels, channels, axes, legend, data
// view, data cursors, limits, annotations, toolbar). Each kind is a QObject
// whose Q_PROPERTYs, in declaration order, are what plot files store of it;
// the key lines of a file are made from and read into these tables alone.

#include "addins/plot/model/PlotEnums.h"
#include "addins/plot/model/PlotGroups.h"

#include <QObject>

class TPlotChart;

enum class TPlotObjectKind { Chart, Label, Channel, XAxis, YAxis, Legend, DataView, DataCursor, Limit, Annotation, ToolBar };

class TPlotObject : public QObject
{
    Q_OBJECT

public:
    explicit TPlotObject(TPlotChart *chart) : m_chart(chart) {}
    virtual TPlotObjectKind Kind() const = 0;
    TPlotChart *Chart() const { return m_chart; }

private:
    TPlotChart *m_chart;
};
