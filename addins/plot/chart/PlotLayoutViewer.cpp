#include "addins/plot/chart/PlotLayoutViewer.h"

#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/model/PlotChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

TPlotLayoutViewer::TPlotLayoutViewer(TPlotChart &chart, QWidget *parent) : QWidget(parent), m_chart(chart) {}

void TPlotLayoutViewer::SetSelected(const TPlotObject *object)
{
    m_selected = object;
    update();
}

QString TPlotLayoutViewer::BlockName(const TPlotObject &o)
{
    const QString name = o.property("Name").toString();
    if (!name.isEmpty())
        return name;
    switch (o.Kind()) {
    case TPlotObjectKind::ToolBar: return QStringLiteral("ToolBar");
    case TPlotObjectKind::DataView: return QStringLiteral("Data View");
    case TPlotObjectKind::Legend: return QStringLiteral("Legend");
    default: return QStringLiteral("Label");
    }
}

void TPlotLayoutViewer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    TPlotChartPainter painter(m_chart);
    const TPlotLayoutResult layout = painter.Layout(size(), true);
    for (const TPlotLayoutBox &b : layout.Boxes) {
        const bool dv = b.Object->Kind() == TPlotObjectKind::DataView;
        const QColor fill = dv ? QColor(225, 235, 250) : QColor(240, 240, 232);
        p.fillRect(b.Rect, b.Object == m_selected ? palette().highlight().color().lighter(160) : fill);
        p.setPen(QPen(b.Object == m_selected ? palette().highlight().color() : QColor(120, 120, 120), 1));
        p.drawRect(b.Rect.adjusted(0, 0, -1, -1));
        p.setPen(palette().text().color());
        const QString name = BlockName(*b.Object);
        if (b.Horizontal || dv) {
            p.drawText(b.Rect, Qt::AlignCenter, fontMetrics().elidedText(name, Qt::ElideRight, b.Rect.width() - 2));
        } else {
            p.save();
            p.translate(b.Rect.center());
            p.rotate(-90);
            const QRect r(-b.Rect.height() / 2, -b.Rect.width() / 2, b.Rect.height(), b.Rect.width());
            p.drawText(r, Qt::AlignCenter, fontMetrics().elidedText(name, Qt::ElideRight, r.width() - 2));
            p.restore();
        }
    }
}

void TPlotLayoutViewer::mousePressEvent(QMouseEvent *event)
{
    TPlotChartPainter painter(m_chart);
    const TPlotLayoutResult layout = painter.Layout(size(), true);
    if (const TPlotLayoutBox *b = layout.At(event->position().toPoint())) {
        SetSelected(b->Object);
        emit BlockClicked(b->Object);
    }
}
