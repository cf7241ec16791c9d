// Snapping of tabbed windows to the client's edges and to each other's
// borders while they are moved or sized: an edge that comes closer than the
// snap distance pulls the window's border onto it.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace BorderSnap {

// The edges in pairs: horizontally 0 and the client width, then the left and
// right of every other window; vertically 0 and the height, then their top
// and bottom. Both lists have the same length.
struct TEdges {
    QList<int> horizontal;
    QList<int> vertical;
};
TEdges CollectSnapEdges(const QSize &client, const QList<QRect> &others);

// Moves coordinate to edge - offset when coordinate + offset lies closer to
// the edge than distance; answers how far it moved (old minus new, 0 when
// it did not snap).
int SnapEdge(int &coordinate, int edge, int offset, int distance);

// The rectangle a window takes that goes from current to proposed: a move
// (same size) snaps its four borders keeping the size; a resize snaps the
// borders keeping the opposite ones where they are.
QRect Snap(const QRect &current, const QRect &proposed, const TEdges &edges, int distance);

} // namespace BorderSnap
