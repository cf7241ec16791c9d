/*
 * Works out snapped rectangles from numbers alone, without touching a window. Snap runs the
 * collected edges through SnapEdge one after another, so each later edge is compared with the
 * position an earlier one left.
 */
#include "veltrix/ui/main/BorderSnap.h"

#include <cstdlib>

BorderSnap::TEdges BorderSnap::CollectSnapEdges(const QSize &client, const QList<QRect> &others)
{
    TEdges edges;
    edges.horizontal = {0, client.width()};
    edges.vertical = {0, client.height()};
    for (const QRect &r : others) {
        edges.horizontal << r.x() << r.x() + r.width();
        edges.vertical << r.y() << r.y() + r.height();
    }
    return edges;
}

int BorderSnap::SnapEdge(int &coordinate, int edge, int offset, int distance)
{
    // With distance 10, edge 100 and offset 0, a coordinate of 93 becomes 100 and the answer is
    // -7; at 90 the gap equals the distance and nothing moves.
    if (std::abs(coordinate + offset - edge) >= distance)
        return 0;
    const int old = coordinate;
    coordinate = edge - offset;
    return old - coordinate;
}

QRect BorderSnap::Snap(const QRect &current, const QRect &proposed, const TEdges &edges, int distance)
{
    int x = proposed.x(), y = proposed.y(), w = proposed.width(), h = proposed.height();
    const qsizetype pairs = std::min(edges.horizontal.size(), edges.vertical.size());
    if (proposed.size() == current.size()) {
        for (qsizetype i = 0; i < pairs; ++i) {
            SnapEdge(x, edges.horizontal[i], 0, distance);
            SnapEdge(y, edges.vertical[i], 0, distance);
            SnapEdge(x, edges.horizontal[i], w, distance);
            SnapEdge(y, edges.vertical[i], h, distance);
        }
        return QRect(x, y, w, h);
    }
    // Adding SnapEdge's answer to the size holds the opposite border: x going from 93 to 100 turns
    // a width of 50 into 43, and the right border stays at 143.
    for (qsizetype i = 0; i < pairs; ++i) {
        // Only a border that moves snaps; the one held in place stays.
        if (x != current.x())
            w += SnapEdge(x, edges.horizontal[i], 0, distance);
        if (y != current.y())
            h += SnapEdge(y, edges.vertical[i], 0, distance);
        if (x + w != current.x() + current.width()) {
            int right = x + w;
            SnapEdge(right, edges.horizontal[i], 0, distance);
            w = right - x;
        }
        if (y + h != current.y() + current.height()) {
            int bottom = y + h;
            SnapEdge(bottom, edges.vertical[i], 0, distance);
            h = bottom - y;
        }
    }
    return QRect(x, y, w, h);
}
