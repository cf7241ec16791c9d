/*
 * Declares a panel whose look is held entirely in properties that can be set in any order. Several
 * of them matter only in combination: the background mode decides which colours and pictures are
 * read, and the view style decides where the border's colour comes from. The bevels and the border
 * also set the contents margins, so changing them moves a layout inside the panel.
 */
#pragma once

#include "common/controls/ZentControls.h"
#include "common/controls/ZentGradient.h"

#include <QFrame>
#include <QPixmap>

// bmGradient runs between Color and ColorGradient, bmBitmap lays the picture over Color, and
// bmThemed reads neither colour.
enum TBackgroundMode { bmStandard, bmThemed, bmGradient, bmBitmap };
enum TBitmapAlignment { baTile, baCenter, baStretch };
// bvSpace takes up the bevel width without drawing, while bvNone takes up no room.
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum TPanelBorderStyle { bsNone, bsSingle };

// Panel with a caption and a plain, gradient, bitmap or themed background.
class TzentPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TzentPanel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor BorderColor() const { return m_borderColor; }
    // Used only for a bsSingle border under vsNET; other styles take the palette's Shadow colour.
    void SetBorderColor(TColor color);
    TBackgroundMode BackgroundMode() const { return m_mode; }
    void SetBackgroundMode(TBackgroundMode mode);
    TColor ColorGradient() const { return m_colorGradient; }
    void SetColorGradient(TColor color);
    TGradientOrientation GradientOrientation() const { return m_orientation; }
    void SetGradientOrientation(TGradientOrientation orientation);
    TGradientType GradientType() const { return m_gradientType; }
    void SetGradientType(TGradientType type);
    QPixmap Bitmap() const { return m_bitmap; }
    void SetBitmap(const QPixmap &bitmap);
    TBitmapAlignment BitmapAlignment() const { return m_bitmapAlignment; }
    void SetBitmapAlignment(TBitmapAlignment alignment);
    TzentViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TzentViewStyle style);
    TPanelBevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TPanelBevel bevel);
    TPanelBevel BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TPanelBevel bevel);
    int BevelWidth() const { return m_bevelWidth; }
    // One width serves both bevels: with both on, a width of 3 takes 6 pixels from each side.
    void SetBevelWidth(int width);
    TPanelBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TPanelBorderStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyFrame();
    void paintBackground(QPainter &p, const QRect &r);

    QString m_caption;
    TAlignment m_alignment = taCenter;
    TColor m_color = ZentColors::clBtnFace;
    TColor m_borderColor = ZentColors::clBtnShadow;
    TBackgroundMode m_mode = bmStandard;
    TColor m_colorGradient = ZentColors::clBlack;
    TGradientOrientation m_orientation = goVertical;
    TGradientType m_gradientType = gtLinear;
    QPixmap m_bitmap;
    TBitmapAlignment m_bitmapAlignment = baTile;
    TzentViewStyle m_viewStyle = vsStandard;
    // With these defaults the constructor's call to applyFrame leaves a margin of one pixel on
    // each side.
    TPanelBevel m_bevelOuter = bvRaised, m_bevelInner = bvNone;
    int m_bevelWidth = 1;
    TPanelBorderStyle m_borderStyle = bsNone;
};
