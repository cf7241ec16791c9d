#pragma once

#include "addins/gaugepanel/controls/AbMath.h"

#include <QPoint>

#include <array>

// A needle of the round meters: the pivot and up to seven vertices, with
// how many points are used, whether a flashing needle gets its outline in
// the flash colour too, and the radii of the two caps over the pivot.
struct TArrow
{
    int Count = 0; // points used, pivot included (4..8)
    bool FlashOutline = false;
    int Cap1 = 0, Cap2 = 0;
    std::array<QPoint, 8> Points{};

    QPoint Pivot() const { return Points[0]; }
    // The vertices turned clockwise about the pivot.
    TArrow Turned(double degrees) const;
};

// One of the eight needle shapes (others count as 0), pointing straight up
// in the square area q (relative to its top left): width and length 0 are
// automatic (a tenth of the length as half width, the length to the rim).
TArrow MakeArrow(int shape, int width, int length, const AbMath::TRectEdges &q);
