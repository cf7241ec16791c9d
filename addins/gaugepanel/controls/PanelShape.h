#pragma once

#include "addins/gaugepanel/controls/AbMath.h"
#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QWidget>

// The decorative figure of a panel: circle, ellipse, (rounded) rectangle or
// square, filled and outlined. Files and scripts know it by the type
// library's numbers, not by pen and brush objects.
class TPanelShape : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Shape")
    Q_PROPERTY(quint32 FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(VtFillStyle FillStyle READ FillStyle WRITE SetFillStyleEnum)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(VtShapeType ShapeType READ ShapeType WRITE SetShapeTypeEnum)
    Q_CLASSINFO("kind:FillColor", "colour")
    Q_CLASSINFO("kind:BorderColor", "colour")
public:
    enum VtShapeType {
        vtShapeTypeCircle, vtShapeTypeEllipse, vtShapeTypeRectangle, vtShapeTypeRoundRect, vtShapeTypeRoundSquare,
        vtShapeTypeSquare
    };
    Q_ENUM(VtShapeType)
    enum VtFillStyle {
        vtFillStyleSolid, vtFillStyleClear, vtFillStyleHorizontal, vtFillStyleVertical, vtFillStyleDiagonal1,
        vtFillStyleDiagonal2, vtFillStyleCross, vtFillStyleDiagCross
    };
    Q_ENUM(VtFillStyle)

    explicit TPanelShape(QWidget *parent = nullptr);

    TColor FillColor() const { return m_fillColor; }
    void SetFillColor(TColor c);
    VtFillStyle FillStyle() const { return m_fillStyle; }
    // Numbers outside the type library's are ignored.
    void SetFillStyle(int style);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor c);
    // 0 while the outline is off; a write of 0 or less turns it off (the
    // width becomes 1), a positive one turns it on with that width.
    int BorderWidth() const { return m_penClear ? 0 : m_penWidth; }
    void SetBorderWidth(int width);
    VtShapeType ShapeType() const { return m_shape; }
    void SetShapeType(int shape);

    // The automation face: the width alone, the outline's state untouched.
    int PenWidth() const { return m_penWidth; }
    void PutPenWidth(int width);

    bool Designing() const { return m_designing; }
    void SetDesignMode(bool designing);

    // The box the figure is drawn in (right and bottom edges outside).
    static AbMath::TRectEdges FigureBox(QSize size, int penWidth, VtShapeType shape);
    void Paint(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetFillStyleEnum(VtFillStyle style) { SetFillStyle(int(style)); }
    void SetShapeTypeEnum(VtShapeType shape) { SetShapeType(int(shape)); }

    TColor m_fillColor = 0xFFFFFF;
    VtFillStyle m_fillStyle = vtFillStyleSolid;
    TColor m_borderColor = 0;
    int m_penWidth = 1;
    bool m_penClear = false;
    VtShapeType m_shape = vtShapeTypeRectangle;
    bool m_designing = false;
};
