#pragma once

#include "common/controls/ZentColors.h"
#include "common/controls/ZentGradient.h"

#include <QPen>
#include <QWidget>

// A shape that fills itself plainly or with a gradient and outlines itself
// with a pen: rectangle, square, rounded ones, ellipse, circle. Child
// widgets (a caption, buttons) sit on it like on any widget.
class TzentShape : public QWidget
{
    Q_OBJECT
public:
    enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

    explicit TzentShape(QWidget *parent = nullptr);

    TShapeType Shape() const { return m_shape; }
    void SetShape(TShapeType shape);
    // Width 0 (or Qt::NoPen) draws no outline.
    const QPen &Pen() const { return m_pen; }
    void SetPen(const QPen &pen);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool Gradient() const { return m_fGradient; }
    void SetGradient(bool on);
    TColor ColorGradient() const { return m_clGradient; }
    void SetColorGradient(TColor color);
    TGradientOrientation GradientOrientation() const { return m_GradientOrientation; }
    void SetGradientOrientation(TGradientOrientation orientation);
    // The corners of the round shapes; 0 chooses a quarter of the side.
    int RoundRectRadius() const { return m_nRoundRectRadius; }
    void SetRoundRectRadius(int radius);

    // Where the shape lies in a control of the size, for a pen of the width:
    // the outline's rectangle and the corner size of the round shapes.
    struct TGeometry
    {
        QRect Rect;
        int Corner = 0;
    };
    static TGeometry GeometryFor(TShapeType shape, QSize size, int penWidth, int roundRectRadius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Fill(QPainter &p, const QRect &r) const;

    QPen m_pen;
    TShapeType m_shape = stRectangle;
    TColor m_color = ZentColors::clWhite;
    bool m_fGradient = false;
    // Red 160, green 160, blue 164.
    TColor m_clGradient = 10789024;
    TGradientOrientation m_GradientOrientation = goVertical;
    int m_nRoundRectRadius = 0;
};
