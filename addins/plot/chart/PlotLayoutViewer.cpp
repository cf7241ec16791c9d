/*
 * Shows a chart's layout in miniature and maps mouse presses back to its blocks. Painting and hit
 * testing both call viewerLayout with the widget's current size, so a press finds the rectangle
 * that was painted as long as the chart has not changed in between. No layout is kept: each call
 * lays the chart out anew and scales the boxes. The selected and the pressed block are plain
 * pointers that this class does not own.
 */
#include "addins/plot/chart/PlotLayoutViewer.h"

#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/model/PlotChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <cmath>

TPlotLayoutViewer::TPlotLayoutViewer(TPlotChart &chart, QWidget *parent) : QWidget(parent), m_chart(chart) {}

void TPlotLayoutViewer::SetSelected(const TPlotObject *object)
{
    // Painting only compares this address with the boxes' objects and never reads through it; null
    // highlights nothing.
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

namespace {

// Blocks are measured in pixels of a real chart: the layout is made at a
// chart's size and shrunk into the viewer, so that it looks as the chart will.
constexpr QSize ChartSize(900, 560);

TPlotLayoutResult viewerLayout(TPlotChart &chart, QSize viewer)
{
    TPlotChartPainter painter(chart);
    // expandedTo takes the larger value per dimension, so neither scale factor exceeds 1. A 360 x
    // 240 viewer keeps 900 x 560 and gets sx = 0.4 and sy of about 0.43: the two directions shrink
    // independently.
    const QSize ref = ChartSize.expandedTo(viewer);
    TPlotLayoutResult layout = painter.Layout(ref, true, true);
    const double sx = double(viewer.width()) / ref.width(), sy = double(viewer.height()) / ref.height();
    // QRect's right() and bottom() are inclusive, so the edge one past them is scaled and 1 taken
    // off again. Neighbours then round to a common border: with sx 0.4, a block over 0..99 becomes
    // 0..39 and the next, from 100, starts at 40.
    auto scale = [&](const QRect &r) {
        return QRect(QPoint(int(std::lround(r.left() * sx)), int(std::lround(r.top() * sy))),
                     QPoint(int(std::lround((r.right() + 1) * sx)) - 1, int(std::lround((r.bottom() + 1) * sy)) - 1));
    };
    for (TPlotLayoutBox &b : layout.Boxes)
        b.Rect = scale(b.Rect);
    layout.DataView = scale(layout.DataView);
    layout.Client = scale(layout.Client);
    return layout;
}

} // namespace

void TPlotLayoutViewer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const TPlotLayoutResult layout = viewerLayout(m_chart, size());
    for (const TPlotLayoutBox &b : layout.Boxes) {
        const bool dv = b.Object->Kind() == TPlotObjectKind::DataView;
        const bool hidden = !b.Object->property("Visible").toBool();
        const QColor fill = dv ? QColor(225, 235, 250) : QColor(240, 240, 232);
        p.fillRect(b.Rect, b.Object == m_selected ? palette().highlight().color().lighter(160) : fill);
        // The hatching goes over the fill, so a hidden block that is selected still shows its
        // highlight.
        if (hidden)
            p.fillRect(b.Rect, QBrush(QColor(180, 180, 180), Qt::BDiagPattern));
        p.setPen(QPen(b.Object == m_selected ? palette().highlight().color() : QColor(120, 120, 120), 1));
        // A 1-pixel outline extends one pixel past the rectangle's width and height; the
        // adjustment keeps it inside the block.
        p.drawRect(b.Rect.adjusted(0, 0, -1, -1));
        p.setPen(hidden ? palette().color(QPalette::Disabled, QPalette::Text) : palette().text().color());
        // The name in a font that fits the block's thickness.
        QFont f = font();
        f.setPixelSize(std::clamp((b.Horizontal || dv ? b.Rect.height() : b.Rect.width()) - 4, 6, 12));
        p.setFont(f);
        const QFontMetrics fm(f);
        const QString name = BlockName(*b.Object);
        if (b.Horizontal || dv) {
            p.drawText(b.Rect, Qt::AlignCenter, fm.elidedText(name, Qt::ElideRight, b.Rect.width() - 2));
        } else {
            // With the origin at the block's centre and the axes turned, the text rectangle has
            // width and height swapped. restore() keeps the rotation away from the next block.
            p.save();
            p.translate(b.Rect.center());
            p.rotate(-90);
            const QRect r(-b.Rect.height() / 2, -b.Rect.width() / 2, b.Rect.height(), b.Rect.width());
            p.drawText(r, Qt::AlignCenter, fm.elidedText(name, Qt::ElideRight, r.width() - 2));
            p.restore();
        }
    }
}

TPlotObject *TPlotLayoutViewer::BlockAt(QPoint p) const
{
    const TPlotLayoutResult layout = viewerLayout(m_chart, size());
    const TPlotLayoutBox *b = layout.At(p);
    // The box lies in the local layout, so only its Object pointer may leave this function.
    return b ? b->Object : nullptr;
}

void TPlotLayoutViewer::mousePressEvent(QMouseEvent *event)
{
    // Stored before the signal, so that a slot can already read PressedBlock(). A press beside the
    // blocks clears it but leaves the selection alone.
    m_pressed = BlockAt(event->position().toPoint());
    if (m_pressed) {
        SetSelected(m_pressed);
        emit BlockClicked(m_pressed);
    }
}
