#pragma once
// The plotter window's context menus: one per kind of chart object (channel,
// X axis, Y axis, data cursor, data view, legend, annotation), each opened
// by a title row and filled with the window's commands, enabled by their
// rules at the moment the menu opens.

#include <QObject>

class QMenu;
class QWidget;
struct TPlotChartClick;
class TPlotter;
class TPlotterCommands;

class TPlotterMenus : public QObject
{
    Q_OBJECT

public:
    TPlotterMenus(TPlotter &plotter, TPlotterCommands &commands);

    // The menu for what a right click hit (null: none for that object); the caller owns it.
    QMenu *BuildMenu(const TPlotChartClick &click, QWidget *parent);
    // The chart's right click: selects the object and opens its menu.
    void OnRightClicked(TPlotChartClick *click, QWidget *chart);
    // The context-menu key: the menu of the object the user selected (X axis,
    // a Y axis, the data view, a channel, the legend) at its top-left corner;
    // false (the key left to the host) when none of them is selected.
    bool OpenMenuForSelection(class TPlotChartWidget *chart);
    // The click the key stands for (Kind Chart when nothing fits).
    TPlotChartClick SelectionClick(TPlotChartWidget *chart) const;

private:
    void addTitle(QMenu *menu, const QString &text) const;
    QMenu *withProperties(QMenu *menu, const TPlotChartClick &click, bool separator = true);
    void fillChannel(QMenu *menu);
    void fillAxis(QMenu *menu, bool yAxis);
    void fillPlotter(QMenu *menu);
    void fillCursor(QMenu *menu);

    TPlotter &m_plotter;
    TPlotterCommands &m_commands;
};
