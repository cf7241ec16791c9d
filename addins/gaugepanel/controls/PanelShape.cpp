/*
 * Draws a single figure whose fill, outline and form are plain numbers checked by the setters. A
 * setter stores its value and asks for a repaint; paintEvent then runs Paint, which gets the
 * figure's box from FigureBox and builds pen and brush afresh. The outline's width and its on/off
 * state are kept apart, so a hidden outline still has a width.
 */
#include "addins/gaugepanel/controls/PanelShape.h"

#include "addins/gaugepanel/controls/AbCanvas.h"

#include <QPainter>

TPanelShape::TPanelShape(QWidget *parent) : QWidget(parent)
{
    resize(65, 65);
    setFocusPolicy(Qt::NoFocus);
}

void TPanelShape::SetFillColor(TColor c)
{
    if (c != m_fillColor)
        m_fillColor = c, update();
}

void TPanelShape::SetFillStyle(int style)
{
    if (style < vtFillStyleSolid || style > vtFillStyleDiagCross || style == m_fillStyle)
        return;
    m_fillStyle = VtFillStyle(style);
    update();
}

void TPanelShape::SetBorderColor(TColor c)
{
    if (c != m_borderColor)
        m_borderColor = c, update();
}

void TPanelShape::SetBorderWidth(int width)
{
    m_penClear = width <= 0;
    m_penWidth = width <= 0 ? 1 : width;
    update();
}

void TPanelShape::PutPenWidth(int width)
{
    if (width != m_penWidth)
        m_penWidth = width, update();
}

void TPanelShape::SetShapeType(int shape)
{
    if (shape < vtShapeTypeCircle || shape > vtShapeTypeSquare || shape == m_shape)
        return;
    m_shape = VtShapeType(shape);
    update();
}

void TPanelShape::SetDesignMode(bool designing)
{
    m_designing = designing;
    // In design state mouse events pass through to the parent widget.
    setAttribute(Qt::WA_TransparentForMouseEvents, designing);
}

AbMath::TRectEdges TPanelShape::FigureBox(QSize size, int p, VtShapeType shape)
{
    // Moving in by half the pen keeps a wide outline inside the widget: a 65 x 65 widget with pen
    // 5 gives x = 2 and w = 61, so the box runs from 2 to 63.
    int x = p / 2, y = p / 2, w = size.width(), h = size.height();
    if (p > 0)
        w = w - p + 1, h = h - p + 1;
    if (shape == vtShapeTypeSquare || shape == vtShapeTypeRoundSquare || shape == vtShapeTypeCircle) {
        const int side = std::min(w, h);
        // Centres the square in the longer direction: 100 x 60 with pen 1 gives side 60 and x =
        // 20.
        x += (w - side) / 2, y += (h - side) / 2;
        w = h = side;
    }
    return {x, y, x + w, y + h};
}

void TPanelShape::Paint(QPainter &painter) const
{
    // Indexed by m_fillStyle, so the order must follow VtFillStyle; the range check in
    // SetFillStyle keeps the index inside.
    static const Qt::BrushStyle brushes[] = {Qt::SolidPattern,   Qt::NoBrush,      Qt::HorPattern,
                                             Qt::VerPattern,     Qt::FDiagPattern, Qt::BDiagPattern,
                                             Qt::CrossPattern,   Qt::DiagCrossPattern};
    const int p = m_penClear ? 0 : m_penWidth;
    const AbMath::TRectEdges b = FigureBox(size(), p, m_shape);
    // The outline runs along the box's last pixels, as wide as the pen.
    const QRectF box(b.Left, b.Top, b.Right - b.Left - 1, b.Bottom - b.Top - 1);
    QPen pen = m_penClear ? QPen(Qt::NoPen) : QPen(TAbCanvas::ToQColor(m_borderColor), p);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(QBrush(TAbCanvas::ToQColor(m_fillColor), brushes[m_fillStyle]));
    painter.setRenderHint(QPainter::Antialiasing, false);
    switch (m_shape) {
    case vtShapeTypeCircle:
    case vtShapeTypeEllipse: painter.drawEllipse(box); break;
    case vtShapeTypeRoundRect:
    case vtShapeTypeRoundSquare: {
        // The radius is an eighth of the shorter side: a 60 wide box gives corner 15 and radius
        // 7.5.
        const double corner = std::min(box.width(), box.height()) / 4.0;
        painter.drawRoundedRect(box, corner / 2, corner / 2);
        break;
    }
    default: painter.drawRect(box); break;
    }
}

void TPanelShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
