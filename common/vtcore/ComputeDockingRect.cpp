#include "common/vtcore/ComputeDockingRect.h"

#include <QWidget>

namespace {
// Share of the control's width or height that forms a side's band.
constexpr double BandShare = 0.25;
} // namespace

int ComputeDockingRect(const QWidget *control, QRect &rect, const QPoint &mousePos)
{
    if (!control || !control->isVisible() || control->width() <= 0 || control->height() <= 0)
        return dsNone;
    const QPoint local = control->mapFromGlobal(mousePos);
    const QRect area(QPoint(0, 0), control->size());
    if (!area.contains(local))
        return dsNone;

    const double w = area.width();
    const double h = area.height();
    // Distances to the edges as shares of the size across them; the order
    // decides ties.
    const struct
    {
        TDockingSide side;
        double share;
    } edges[] = {
        {dsTop, local.y() / h},
        {dsBottom, (h - 1 - local.y()) / h},
        {dsLeft, local.x() / w},
        {dsRight, (w - 1 - local.x()) / w},
    };
    TDockingSide side = dsNone;
    double nearest = BandShare;
    for (const auto &edge : edges)
        if (edge.share < nearest) {
            nearest = edge.share;
            side = edge.side;
        }

    const int halfW = area.width() / 2;
    const int halfH = area.height() / 2;
    QRect place;
    switch (side) {
    case dsTop: place = QRect(0, 0, area.width(), halfH); break;
    case dsBottom: place = QRect(0, area.height() - halfH, area.width(), halfH); break;
    case dsLeft: place = QRect(0, 0, halfW, area.height()); break;
    case dsRight: place = QRect(area.width() - halfW, 0, halfW, area.height()); break;
    case dsNone: return dsNone;
    }
    rect = place.translated(control->mapToGlobal(QPoint(0, 0)));
    return side;
}
