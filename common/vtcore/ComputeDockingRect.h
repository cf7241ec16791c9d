#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window dragged over a docked control would dock. The control's
// outer quarter on each side is that side's band; a mouse point (in global
// coordinates) inside a band gives the side and, in `rect`, the half of the
// control the docked window would take (global coordinates). In a corner the
// nearer edge, measured against the control's width or height, wins.
// Returns 1 top, 2 bottom, 3 left, 4 right; 0 (rect unchanged) when the point
// lies in the middle of the control or outside it, or the control is hidden
// or empty.
enum TDockingSide { dsNone = 0, dsTop = 1, dsBottom = 2, dsLeft = 3, dsRight = 4 };

int ComputeDockingRect(const QWidget *control, QRect &rect, const QPoint &mousePos);
