/*
 * Draws aliased shapes and smooth text on a borrowed QPainter, reading colours and pen width from
 * the canvas's public fields at each call, so callers set the fields first. Rectangles, lines and
 * pixels are composed of plain fills, which fixes the pixels they cover; ellipses, polygons, arcs
 * and pies go to Qt with a pen and brush built from the fields. Text is drawn and measured with
 * the painter's current font.
 */
#include "addins/gaugepanel/controls/AbCanvas.h"

#include "addins/gaugepanel/controls/NumberText.h"

#include "common/controls/ZentColors.h"

#include <QFontMetrics>

TAbCanvas::TAbCanvas(QPainter &painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

TAbCanvas &TAbCanvas::Measuring()
{
    // Members are initialised in this order and each needs the one before: the painter opens on
    // the image, the canvas refers to the painter. The probe is shared, so a font set by one
    // caller stays for the next; set the font before measuring.
    struct TProbe
    {
        QImage Image{1, 1, QImage::Format_ARGB32_Premultiplied};
        QPainter Painter{&Image};
        TAbCanvas Canvas{Painter};
    };
    // Never destroyed: a painter must not outlive the application's fonts.
    static TProbe *probe = new TProbe;
    return probe->Canvas;
}

QColor TAbCanvas::ToQColor(TColor color)
{
    const TColor rgb = ZentColors::ColorToRGB(color);
    return QColor(ZentColors::RedOf(rgb), ZentColors::GreenOf(rgb), ZentColors::BlueOf(rgb));
}

QPen TAbCanvas::Pen() const
{
    QPen pen(ToQColor(PenColor));
    pen.setWidth(std::max(1, PenWidth));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush TAbCanvas::Brush() const
{
    return BrushClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(BrushColor));
}

void TAbCanvas::FillRect(const TRect &r)
{
    if (r.Right > r.Left && r.Bottom > r.Top)
        m_painter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(BrushColor));
}

void TAbCanvas::Rectangle(const TRect &r)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    const int w = r.Right - r.Left, h = r.Bottom - r.Top, pw = std::max(1, PenWidth);
    if (!BrushClear)
        m_painter.fillRect(QRect(r.Left, r.Top, w, h), ToQColor(BrushColor));
    const QColor pen = ToQColor(PenColor);
    // The outline lies inside: pw pixels along each edge.
    m_painter.fillRect(QRect(r.Left, r.Top, w, std::min(pw, h)), pen);
    // The min() limits keep a thick pen inside: with a height of 3 and a pen of 5, both horizontal
    // strips are 3 high and start at Top.
    m_painter.fillRect(QRect(r.Left, r.Bottom - std::min(pw, h), w, std::min(pw, h)), pen);
    m_painter.fillRect(QRect(r.Left, r.Top, std::min(pw, w), h), pen);
    m_painter.fillRect(QRect(r.Right - std::min(pw, w), r.Top, std::min(pw, w), h), pen);
}

void TAbCanvas::Ellipse(const TRect &r)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    m_painter.setPen(Pen());
    m_painter.setBrush(Brush());
    // Qt's aliased outline reaches one pixel past its rectangle, so a one-pixel pen round a 10
    // pixel wide box needs a width of 9.
    m_painter.drawEllipse(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
}

void TAbCanvas::Polygon(const QPoint *points, int count)
{
    m_painter.setPen(Pen());
    m_painter.setBrush(Brush());
    m_painter.drawPolygon(points, count);
}

void TAbCanvas::PolyLine(const QPoint *points, int count)
{
    // Each segment leaves out its end, which the next one paints as its start; the last point
    // stays unpainted.
    for (int i = 1; i < count; ++i)
        Line(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
}

void TAbCanvas::Line(int x1, int y1, int x2, int y2)
{
    // Bresenham without the last point, as the painters expect.
    const QColor c = ToQColor(PenColor);
    m_painter.setPen(Qt::NoPen);
    // dy is kept negative so that one sum, err, balances both axes. From (0, 0) to (3, 1) err
    // starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    const int pw = std::max(1, PenWidth);
    while (x != x2 || y != y2) {
        // A pen of 3 reaches one pixel to each side of the point, a pen of 2 extends right and
        // down.
        m_painter.fillRect(QRect(x - (pw - 1) / 2, y - (pw - 1) / 2, pw, pw), c);
        const int e2 = 2 * err;
        if (e2 >= dy)
            err += dy, x += sx;
        if (e2 <= dx)
            err += dx, y += sy;
    }
}

void TAbCanvas::Pixel(int x, int y, TColor color)
{
    m_painter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void TAbCanvas::Arc(const TRect &r, double startDegrees, double spanDegrees)
{
    m_painter.setPen(Pen());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawArc(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1), int(startDegrees * 16),
                      int(spanDegrees * 16));
}

void TAbCanvas::Pie(const TRect &r, double startDegrees, double spanDegrees)
{
    m_painter.setPen(Pen());
    m_painter.setBrush(Brush());
    m_painter.drawPie(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1), int(startDegrees * 16),
                      int(spanDegrees * 16));
}

void TAbCanvas::TextOut(int x, int y, const QString &text)
{
    m_painter.setPen(ToQColor(FontColor));
    // Value texts and scale labels are numbers: drawn from the font's
    // glyph table, unshaped, when it has them.
    const QFont &font = m_painter.font();
    if (const TNumberText *numbers = TNumberText::For(font); numbers && numbers->Draw(m_painter, x, y, text))
        return;
    const QSize s = TextExtent(text);
    m_painter.drawText(QRect(x, y, s.width() + 1, s.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       text);
}

QSize TAbCanvas::TextExtent(QStringView text) const
{
    return TNumberText::Measure(m_painter.font(), text);
}
