/*
 * Paints the building blocks of the instruments: gradients, lamp shapes, knobs, bevels, rotated
 * polygons, aligned text and a placeholder. A gradient is composed in an off-screen image from one
 * colour ramp and copied to the canvas at the end, while the other painters draw directly. The
 * shape and knob painters set the canvas's pen and brush fields and do not restore them, so
 * callers set their own again before drawing on.
 */
#include "addins/gaugepanel/controls/AbProc.h"

#include "common/controls/ZentColors.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace AbProc {

namespace {

using AbMath::Round;

// The colour k/m of the way from start to stop, per channel.
struct TRamp
{
    // Start values and signed differences, lowest byte (red) first as in TColor; a falling channel
    // has a negative difference.
    int s[3], d[3];

    TRamp(TColor start, TColor stop)
    {
        for (int c = 0; c < 3; ++c) {
            s[c] = int((start >> (8 * c)) & 0xFF);
            d[c] = int((stop >> (8 * c)) & 0xFF) - s[c];
        }
    }
    // The largest channel distance is the number of colour changes worth drawing. It is at least
    // 1, so it can serve as a divisor.
    int Steps() const { return std::max({std::abs(d[0]), std::abs(d[1]), std::abs(d[2]), 1}); }
    // k = 0 gives the start colour and k = m the stop colour; m must not be 0. Truncation cuts
    // towards zero: a third of the way from 0 to 200 is 66 truncated and 67 rounded.
    QRgb At(double k, double m, bool truncate = false) const
    {
        int v[3];
        for (int c = 0; c < 3; ++c) {
            const double x = k * d[c] / m;
            v[c] = std::clamp(s[c] + (truncate ? int(x) : Round(x)), 0, 255);
        }
        return qRgb(v[0], v[1], v[2]);
    }
};

// Both ends are inclusive and clipped to the image, so the patterns may run past its edges. The
// cast to QRgb relies on a 32-bit image format.
void Rows(QImage &img, int y0, int y1, QRgb c)
{
    for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(img.scanLine(y)), img.width(), c);
}

void Cols(QImage &img, int x0, int x1, QRgb c)
{
    x0 = std::max(0, x0), x1 = std::min(img.width() - 1, x1);
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = x0; x <= x1; ++x)
            line[x] = c;
    }
}

void ImgLine(QImage &img, int x1, int y1, int x2, int y2, QRgb c)
{
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    while (x != x2 || y != y2) {
        // Points outside are skipped one by one rather than ending the line, because Corner and
        // Diamonds pass end points beyond the image. As in TAbCanvas::Line, the end point is left
        // out.
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
            reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c;
        const int e2 = 2 * err;
        if (e2 >= dy)
            err += dy, x += sx;
        if (e2 <= dx)
            err += dx, y += sy;
    }
}

void Bands(QImage &img, const TRamp &ramp, int n, bool vertical)
{
    const int size = vertical ? img.width() : img.height();
    int m = std::min(n, size);
    // Size 100 with 30 colours gives bands 3 wide, and m becomes 33. The loop then paints 34
    // bands, the last of which covers the pixel left over by the division and is clipped at the
    // edge.
    const int b = std::max(1, size / m);
    m = std::max(1, size / b);
    for (int i = 0; i <= m; ++i) {
        const QRgb c = ramp.At(i, m, true);
        vertical ? Cols(img, i * b, (i + 1) * b - 1, c) : Rows(img, i * b, (i + 1) * b - 1, c);
    }
}

void Mirror(QImage &img, const TRamp &ramp, int m, int centre, bool vertical, bool clipLow)
{
    // Half the size is 0 for an image one pixel high or wide, and m is a divisor in the ramp.
    m = std::max(1, m);
    auto put = [&](int at, QRgb c) { vertical ? Cols(img, at, at, c) : Rows(img, at, at, c); };
    put(centre, ramp.At(0, m));
    for (int i = 1; i <= m; ++i) {
        const QRgb c = ramp.At(i, m);
        put(centre + i, c);
        if (!clipLow || centre - i >= 0)
            put(centre - i, c);
    }
}

void Ellipses(QImage &img, const TRamp &ramp, int n, double cx, double cy, double rx, double ry)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The largest ellipse comes first and each smaller one covers its middle, leaving a ring of
    // each colour. Counting upwards would leave just the last, largest ellipse visible.
    for (int k = n; k >= 1; --k) {
        const QColor c = QColor::fromRgb(ramp.At(k, n));
        p.setPen(c);
        p.setBrush(c);
        const int l = int(cx) - Round(k * rx), t = int(cy) - Round(k * ry);
        const int r = int(cx) + Round(k * rx), b = int(cy) + Round(k * ry);
        p.drawEllipse(QRect(l, t, std::max(0, r - l - 1), std::max(0, b - t - 1)));
    }
}

void Diamonds(QImage &img, const TRamp &ramp, int m, int cx, int cy, double rx, double ry)
{
    for (int k = m; k >= 1; --k) {
        const QRgb c = ramp.At(k, m);
        // The first point is repeated to close the outline; each side omits its end, which the
        // next side paints.
        const QPoint pts[5] = {{cx, cy - Round(k * ry)}, {cx + Round(k * rx), cy}, {cx, cy + Round(k * ry)},
                               {cx - Round(k * rx), cy}, {cx, cy - Round(k * ry)}};
        for (int i = 1; i < 5; ++i)
            ImgLine(img, pts[i - 1].x(), pts[i - 1].y(), pts[i].x(), pts[i].y(), c);
    }
    // The loop stops at k = 1, so the centre pixel gets the start colour here.
    if (cx >= 0 && cy >= 0 && cx < img.width() && cy < img.height())
        reinterpret_cast<QRgb *>(img.scanLine(cy))[cx] = ramp.At(0, 1);
}

void Corner(QImage &img, const TRamp &ramp, bool right)
{
    const int w = img.width(), h = img.height(), d = std::max(w, h);
    const double sx = double(w) / d, sy = double(h) / d;
    // Each pass draws two diagonals, one moving in from the start corner and one from the opposite
    // corner. Their colours begin at the two ends of the ramp and meet halfway at k = d. The end
    // points lie at -1 and h, one past the image, because ImgLine omits them and the border pixel
    // would stay unpainted.
    for (int k = 0; k <= d; ++k) {
        const QRgb a = ramp.At(k / 2.0, d), b = ramp.At(d - k / 2.0, d);
        if (!right) {
            ImgLine(img, 0, Round(k * sy), Round(k * sx), -1, a);
            ImgLine(img, w, h - Round(k * sy), w - Round(k * sx), h, b);
        } else {
            ImgLine(img, w, Round(k * sy), w - Round(k * sx), -1, a);
            ImgLine(img, 0, h - Round(k * sy), Round(k * sx), h, b);
        }
    }
}

} // namespace

void GradientFill(TAbCanvas &canvas, const TRect &r, TColor start, TColor stop, int style)
{
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (w <= 0 || h <= 0)
        return;
    // System colours must be resolved before the ramp splits them into channels, and before the
    // comparison that leaves equal colours as a flat fill.
    const TColor s = ZentColors::ColorToRGB(start), e = ZentColors::ColorToRGB(stop);
    const TRamp ramp(s, e);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ramp.At(0, 1));
    const int n = ramp.Steps(), cx = w / 2, cy = h / 2;
    if (s != e) {
        switch (style) {
        case gsHorizontal1: Bands(img, ramp, n, false); break;
        case gsVertical1: Bands(img, ramp, n, true); break;
        case gsHorizontal2: Mirror(img, ramp, h / 2, h / 2, false, false); break;
        case gsVertical2: Mirror(img, ramp, w / 2, w / 2, true, false); break;
        case gsHorizontal3: Mirror(img, ramp, Round(h * 0.67), h / 3, false, true); break;
        case gsVertical3: Mirror(img, ramp, Round(w * 0.67), w / 3, true, true); break;
        case gsElliptic1:
            // The ellipses just fit the image, so its corners stay uncovered and need the stop
            // colour beforehand.
            img.fill(ramp.At(1, 1));
            Ellipses(img, ramp, n, cx, cy, double(w) / n / 2, double(h) / n / 2);
            break;
        case gsElliptic2:
            img.fill(ramp.At(1, 1));
            Ellipses(img, ramp, n, cx, cy, double(w) / n * 0.695, double(h) / n * 0.695);
            break;
        case gsElliptic3:
            img.fill(ramp.At(1, 1));
            Ellipses(img, ramp, n, cx + 1 - w / 4, cy + 1 - h / 4, double(w) / n * 0.82, double(h) / n * 0.82);
            break;
        case gsRectangle: {
            const double rx = double(w) / n / 2, ry = double(h) / n / 2;
            // Painted from the outside in, down to k = 0, which leaves a single centre pixel in
            // the start colour. std::fill checks no bounds, so the edges are limited to the image
            // first.
            for (int k = n; k >= 0; --k) {
                const QRgb c = ramp.At(k, n);
                const int l = std::max(0, cx - Round(k * rx)), t = std::max(0, cy - Round(k * ry));
                const int rr = std::min(w, cx + Round(k * rx) + 1), b = std::min(h, cy + Round(k * ry) + 1);
                for (int y = t; y < b; ++y)
                    std::fill(reinterpret_cast<QRgb *>(img.scanLine(y)) + l,
                              reinterpret_cast<QRgb *>(img.scanLine(y)) + rr, c);
            }
            break;
        }
        case gsDiamond1: {
            // These are outlines, not filled shapes, so there must be enough of them: with m at
            // least half the longer side, neighbours lie about a pixel or less apart on the axes.
            const int m = std::max(std::max(w, h) / 2, n);
            img.fill(ramp.At(1, 1));
            Diamonds(img, ramp, m, cx, cy, double(w) / m / 2, double(h) / m / 2);
            break;
        }
        case gsDiamond2: {
            // The half axes reach the full width and height here, twice those of gsDiamond1, so
            // the outermost diamond runs through the image corners.
            const int m = std::max(std::max(w, h), n);
            img.fill(ramp.At(1, 1));
            Diamonds(img, ramp, m, cx, cy, double(w) / m, double(h) / m);
            break;
        }
        case gsTopLeft: Corner(img, ramp, false); break;
        case gsTopRight: Corner(img, ramp, true); break;
        default: break; // an unknown style keeps the start colour
        }
    }
    canvas.Painter().drawImage(r.Left, r.Top, img);
}

void DrawLEDShape(TAbCanvas &canvas, const TRect &r, TLEDShape shape, TColor outline, TColor fill)
{
    canvas.PenColor = outline;
    canvas.PenWidth = 1;
    canvas.BrushColor = fill;
    canvas.BrushClear = false;
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    const int middle = r.Top + h / 2, centre = r.Left + w / 2;
    auto triangle = [&](QPoint a, QPoint b, QPoint c) {
        const QPoint pts[3] = {a, b, c};
        canvas.Polygon(pts, 3);
    };
    switch (shape) {
    case sRound: {
        canvas.Ellipse(r);
        TRect inner = r;
        // A lamp 20 wide gets its highlight 4 pixels inside the edge with a pen of 2.
        AbMath::ShrinkRect(inner, w / 5);
        canvas.PenColor = ZentColors::clBtnHighlight;
        canvas.PenWidth = std::max(1, w / 8);
        canvas.Arc(inner, 90, 90); // top centre counter-clockwise to the left middle
        break;
    }
    // Polygon corners are painted pixels while Right and Bottom are exclusive, hence the - 1.
    case sArrowLeft: triangle({r.Left, middle}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}); break;
    case sArrowRight: triangle({r.Left, r.Top}, {r.Right - 1, middle}, {r.Left, r.Bottom - 1}); break;
    case sArrowUp: triangle({centre, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}); break;
    case sArrowDown: triangle({r.Left, r.Top}, {r.Right - 1, r.Top}, {centre, r.Bottom - 1}); break;
    case sRectangle: canvas.Rectangle(r); break;
    }
}

QPoint AlignedOrigin(int x, int y, int w, int h, int anchor)
{
    if (anchor < 0 || anchor > 8)
        return {0, 0};
    // Anchors count row by row from the top left. Anchor 5 is column 2, row 1: a 40 x 10 text at
    // (100, 50) starts at (60, 45), its right edge at x and its middle at y.
    const int col = anchor % 3, row = anchor / 3;
    return {x - (col == 0 ? 0 : col == 1 ? w / 2 : w), y - (row == 0 ? 0 : row == 1 ? h / 2 : h)};
}

void TextOutAligned(TAbCanvas &canvas, int x, int y, const QString &text, int anchor)
{
    const QSize s = canvas.TextExtent(text);
    const QPoint o = AlignedOrigin(x, y, s.width(), s.height(), anchor);
    canvas.TextOut(o.x(), o.y(), text);
}

void TextOutLines(TAbCanvas &canvas, int x, int y, int spacing, const QString &text, int anchor)
{
    const int height = canvas.TextExtent(QStringLiteral("X")).height();
    // The distance from the first line to the last, not the full text height, because
    // TextOutAligned shifts each line by its own height as well. With height 10 and spacing 2, two
    // lines at a bottom anchor and y = 100 end at 88 and 100.
    const int block = int(text.count(QLatin1Char('|'))) * (height + spacing);
    if (anchor >= 3 && anchor <= 5)
        y -= block / 2;
    else if (anchor >= 6 && anchor <= 8)
        y -= block;
    for (const QString &line : text.split(QLatin1Char('|'))) {
        TextOutAligned(canvas, x, y, line, anchor);
        y += height + spacing;
    }
}

QSize SplitTextSize(const TAbCanvas &canvas, const QString &text, QChar separator)
{
    int width = 0;
    for (QStringView part : QStringView(text).tokenize(separator))
        width = std::max(width, canvas.TextExtent(part).width());
    // The height is measured once on an empty text, so it does not grow with the number of parts.
    return {width, canvas.TextExtent(QStringView()).height()};
}

void DrawRoundKnob(TAbCanvas &canvas, QPoint c, int r, TColor face)
{
    // The + 1 makes up for the exclusive edges: radius 5 gives an 11 pixel box with c in its
    // middle.
    const TRect box{c.x() - r, c.y() - r, c.x() + r + 1, c.y() + r + 1};
    canvas.BrushColor = face;
    canvas.BrushClear = false;
    canvas.PenColor = ZentColors::clBtnHighlight;
    canvas.PenWidth = 1;
    canvas.Ellipse(box);
    canvas.PenColor = ZentColors::clBtnShadow;
    canvas.Arc(box, 45, 180); // from the upper right round to the lower left
}

void Frame3D(TAbCanvas &canvas, TRect &r, TColor top, TColor bottom)
{
    canvas.BrushColor = top;
    canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
    canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
    // Drawn after the top and left edges, so the top right and bottom left corner pixels take the
    // bottom colour. Shrinking r afterwards lets successive calls nest their frames.
    canvas.BrushColor = bottom;
    canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
    canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
    AbMath::ShrinkRect(r, 1);
}

void DrawRectKnob(TAbCanvas &canvas, QPoint c, int a, bool horizontal, TColor face)
{
    // With a = 25 a horizontal knob is 24 x 10. The two frames take 2 pixels from each side and a
    // / 25 one more, leaving a face of 18 x 4.
    const int half = a / 2, thin = Round(0.2 * a);
    const int hw = horizontal ? half : thin, hh = horizontal ? thin : half;
    TRect r{c.x() - hw, c.y() - hh, c.x() + hw, c.y() + hh};
    canvas.BrushColor = ZentColors::clBtnFace;
    canvas.FillRect(r);
    const TColor frame = face == ZentColors::clBtnShadow ? ZentColors::clBtnShadow : ZentColors::clBlack;
    Frame3D(canvas, r, ZentColors::clBtnShadow, frame);
    Frame3D(canvas, r, ZentColors::clBtnHighlight, ZentColors::clBtnShadow);
    AbMath::ShrinkRect(r, a / 25);
    canvas.BrushColor = face;
    canvas.PenColor = frame;
    canvas.PenWidth = 1;
    canvas.BrushClear = false;
    canvas.Rectangle(r);
}

QPoint PackBytes(int count, bool outline, int radius1, int radius2)
{
    // Four points with an outline give x = 4 + 256 = 260; radii 3 and 5 give y = 3 + 5 * 256 =
    // 1283. Each number keeps its low byte, so values above 255 do not survive.
    return {(count & 0xFF) | (outline ? 1 << 8 : 0), (radius1 & 0xFF) | ((radius2 & 0xFF) << 8)};
}

void PolygonRotated(TAbCanvas &canvas, const QList<QPoint> &p, double degrees, QList<QPoint> &q, bool clockwise)
{
    q.clear();
    if (p.size() < 2)
        return;
    // The list holds the packed header, the centre of rotation and then the corners. The header's
    // count includes the centre, hence the - 1, and the clamp stops a count larger than the list
    // from reading past its end.
    const int wanted = (p[0].x() & 0xFF) - 1;
    const int count = std::clamp(wanted, 0, int(p.size()) - 2);
    // Header and centre are copied unturned, so q has the same layout as p. q was cleared first
    // and must therefore be a different list.
    q << p[0] << p[1];
    for (int i = 0; i < count; ++i)
        q << AbMath::RotatePoint(p[2 + i], p[1], clockwise, degrees);
    if (count > 0)
        canvas.Polygon(q.constData() + 2, count);
}

void DrawPie(TAbCanvas &canvas, const TRect &r, double startDegrees, double sweepDegrees)
{
    // Qt runs a positive span counter-clockwise, so the pie begins at the converted end angle and
    // sweeps back to the start.
    canvas.Pie(r, ToQtDegrees(startDegrees + sweepDegrees), sweepDegrees);
}

void PaintPlaceholder(QPainter &painter, QSize size, const QString &caption)
{
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.setPen(Qt::black);
    // A word wider than the control is broken inside, not cut at its edge.
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The lower limit of 1 keeps the text box from becoming empty or inverted in a control under 5
    // pixels.
    painter.drawText(QRectF(2, 2, std::max(1, size.width() - 4), std::max(1, size.height() - 4)), caption, option);
}

} // namespace AbProc
