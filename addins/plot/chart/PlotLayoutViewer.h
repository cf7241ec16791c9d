#pragma once
// The layout viewer of the plotter's layout page: the chart's blocks as
// named rectangles, from the same layout function the chart draws with, so
// that moving a block's z-order or percents shows where it will go.

#include <QWidget>

class TPlotChart;
class TPlotObject;

class TPlotLayoutViewer : public QWidget
{
    Q_OBJECT

public:
    explicit TPlotLayoutViewer(TPlotChart &chart, QWidget *parent = nullptr);
    // The block drawn highlighted (the one selected in the page's list).
    void SetSelected(const TPlotObject *object);
    // The name shown for a block (its Name, else its kind).
    static QString BlockName(const TPlotObject &object);
    // The block under a point of the viewer (hidden blocks included), or nullptr.
    TPlotObject *BlockAt(QPoint p) const;
    // The block under the last mouse press (any button), for the page's menu.
    TPlotObject *PressedBlock() const { return m_pressed; }

signals:
    void BlockClicked(TPlotObject *object);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QSize sizeHint() const override { return {360, 240}; }

private:
    TPlotChart &m_chart;
    const TPlotObject *m_selected = nullptr;
    TPlotObject *m_pressed = nullptr;
};
