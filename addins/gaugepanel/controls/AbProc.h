#pragma once

#include "addins/gaugepanel/controls/AbCanvas.h"

#include <QList>
#include <QString>

// The drawing procedures the instruments paint with.
namespace AbProc {

using TRect = AbMath::TRectEdges;

enum TGradientStyle {
    gsHorizontal1, gsHorizontal2, gsHorizontal3, gsVertical1, gsVertical2, gsVertical3,
    gsElliptic1, gsElliptic2, gsElliptic3, gsRectangle, gsDiamond1, gsDiamond2, gsTopLeft, gsTopRight
};
enum TLEDShape { sRound, sArrowLeft, sArrowRight, sArrowUp, sArrowDown, sRectangle };

// Fills r from `start` to `stop` in one of the 14 styles; equal colours, and
// a style outside 0..13, fill with the start colour.
void GradientFill(TAbCanvas &canvas, const TRect &r, TColor start, TColor stop, int style);

void DrawLEDShape(TAbCanvas &canvas, const TRect &r, TLEDShape shape, TColor outline, TColor fill);

// Where the top left corner of a w x h text goes so that its anchor point
// (0 top left .. 8 bottom right, row by row) lies at (x, y); any other
// anchor puts it at (0, 0).
QPoint AlignedOrigin(int x, int y, int w, int h, int anchor);
void TextOutAligned(TAbCanvas &canvas, int x, int y, const QString &text, int anchor);
// Lines separated by "|", each aligned; the block moves up for anchors 3..8.
void TextOutLines(TAbCanvas &canvas, int x, int y, int spacing, const QString &text, int anchor);

// Height of the whole text, width of its widest section.
QSize SplitTextSize(const TAbCanvas &canvas, const QString &text, QChar separator);
inline QSize MultiTextSize(const TAbCanvas &canvas, const QString &text)
{
    return SplitTextSize(canvas, text, QLatin1Char(';'));
}

// Degrees clockwise from 12 o'clock as Qt's angles (counter-clockwise
// from 3 o'clock): the one place the two conventions meet.
inline double ToQtDegrees(double clockwiseFromTop) { return 90.0 - clockwiseFromTop; }

// Pie between two directions in degrees clockwise from straight up.
void DrawPie(TAbCanvas &canvas, const TRect &r, double startDegrees, double sweepDegrees);

// A one-pixel 3-D frame: top and left in `top`, bottom and right in
// `bottom`; the rectangle shrinks by 1.
void Frame3D(TAbCanvas &canvas, TRect &r, TColor top, TColor bottom);

// A disc of the face colour with a 3-D rim (shadow on its upper left half).
void DrawRoundKnob(TAbCanvas &canvas, QPoint centre, int radius, TColor face);
// A rectangular knob of half width a / 2 and half height round(0.2 a)
// (the other way round when not horizontal), framed twice in 3-D.
void DrawRectKnob(TAbCanvas &canvas, QPoint centre, int size, bool horizontal, TColor face);

// Header element of a needle polygon: the point count and outline flag in
// x (low byte, next byte), the two cap radii in y.
QPoint PackBytes(int count, bool outline, int radius1, int radius2);

// p[0].x (low byte) = number of polygon points + 1, p[1] the centre, p[2..]
// the points; q gets the header, the centre and the points rotated about
// it, and the rotated polygon is filled with the canvas's pen and brush. A
// count beyond the points given is cut to them.
void PolygonRotated(TAbCanvas &canvas, const QList<QPoint> &p, double degrees, QList<QPoint> &q, bool clockwise);

// What an instrument without content shows while it is designed: a dashed
// frame over the control and its caption from (2, 2), broken into lines (and
// inside a word wider than the control) where the control is narrower.
void PaintPlaceholder(QPainter &painter, QSize size, const QString &caption);

} // namespace AbProc
