/*
 * Paints a panel from the outside in: border, outer bevel, inner bevel, background, then caption.
 * The setters store a value and ask for a repaint; those that can alter the frame's thickness go
 * through applyFrame, which also moves the contents margins. applyFrame and paintEvent each work
 * out the frame on their own, so a change to one must be matched in the other.
 */
#include "common/controls/ZentPanel.h"

#include <QPainter>
#include <qdrawutil.h>

using namespace ZentColors;

TzentPanel::TzentPanel(QWidget *parent) : QFrame(parent)
{
    applyFrame();
}

void TzentPanel::SetCaption(const QString &caption) { m_caption = caption; update(); }
void TzentPanel::SetAlignment(TAlignment alignment) { m_alignment = alignment; update(); }
void TzentPanel::SetColor(TColor color) { m_color = color; update(); }
void TzentPanel::SetBorderColor(TColor color) { m_borderColor = color; update(); }
// Goes through applyFrame because bmThemed under vsXP drops the single border, which changes the
// margins.
void TzentPanel::SetBackgroundMode(TBackgroundMode mode) { m_mode = mode; applyFrame(); }
void TzentPanel::SetColorGradient(TColor color) { m_colorGradient = color; update(); }
void TzentPanel::SetGradientOrientation(TGradientOrientation o) { m_orientation = o; update(); }
void TzentPanel::SetGradientType(TGradientType type) { m_gradientType = type; update(); }
void TzentPanel::SetBitmap(const QPixmap &bitmap) { m_bitmap = bitmap; update(); }
void TzentPanel::SetBitmapAlignment(TBitmapAlignment a) { m_bitmapAlignment = a; update(); }
void TzentPanel::SetViewStyle(TzentViewStyle style) { m_viewStyle = style; applyFrame(); }
void TzentPanel::SetBevelOuter(TPanelBevel bevel) { m_bevelOuter = bevel; applyFrame(); }
void TzentPanel::SetBevelInner(TPanelBevel bevel) { m_bevelInner = bevel; applyFrame(); }
// A width below 1 is stored as 1, so a bevel that is switched on takes at least one pixel.
void TzentPanel::SetBevelWidth(int width) { m_bevelWidth = qMax(1, width); applyFrame(); }
void TzentPanel::SetBorderStyle(TPanelBorderStyle style) { m_borderStyle = style; applyFrame(); }

void TzentPanel::applyFrame()
{
    // Children keep clear of the frame: the margins are what the bevels and
    // border take.
    int frame = 0;
    if (m_borderStyle == bsSingle && !(m_viewStyle == vsXP && m_mode == bmThemed))
        frame += 1;
    // Each bevel other than bvNone counts, bvSpace included. A single border with two bevels of
    // width 2 gives 1 + 2 + 2 = 5 pixels on each side.
    if (m_bevelOuter != bvNone)
        frame += m_bevelWidth;
    if (m_bevelInner != bvNone)
        frame += m_bevelWidth;
    setContentsMargins(frame, frame, frame, frame);
    update();
}

void TzentPanel::paintBackground(QPainter &p, const QRect &r)
{
    switch (m_mode) {
    case bmGradient:
        FillGradientRect(p, r, m_color, m_colorGradient, m_orientation == goHorizontal, m_gradientType);
        return;
    case bmBitmap:
        // The colour goes down first, so it shows through transparent parts of the bitmap, around
        // a small centred one, and alone when no bitmap is set.
        FillSolidRect(p, r, m_color);
        if (m_bitmap.isNull())
            return;
        if (m_bitmapAlignment == baTile)
            p.drawTiledPixmap(r, m_bitmap);
        else if (m_bitmapAlignment == baStretch)
            p.drawPixmap(r, m_bitmap);
        else // centred over the panel colour
            p.drawPixmap(r.left() + (r.width() - m_bitmap.width()) / 2, r.top() + (r.height() - m_bitmap.height()) / 2,
                         m_bitmap);
        return;
    case bmThemed:
        // Takes the palette's Window brush, so Color has no effect in this mode.
        p.fillRect(r, palette().brush(QPalette::Window));
        return;
    case bmStandard:
        FillSolidRect(p, r, m_color);
        return;
    }
}

void TzentPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    const QPalette pal = palette();
    if (m_borderStyle == bsSingle && !(m_viewStyle == vsXP && m_mode == bmThemed)) {
        const QColor border = m_viewStyle == vsNET ? ToQColor(m_borderColor) : pal.color(QPalette::Shadow);
        p.setPen(border);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // Shrinks r past the border just drawn; the bevels and the background work on what is
        // left.
        r.adjust(1, 1, -1, -1);
    }
    // Draws one bevel and shrinks r by its width, so the order of the two calls decides which lies
    // outside. bvSpace draws nothing but still shrinks r, leaving a strip that the background does
    // not cover either.
    auto bevel = [&](TPanelBevel b) {
        if (b == bvNone)
            return;
        if (b != bvSpace)
            qDrawShadeRect(&p, r, pal, b == bvLowered, m_bevelWidth);
        r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    };
    bevel(m_bevelOuter);
    bevel(m_bevelInner);
    paintBackground(p, r);
    if (m_caption.isEmpty())
        return;
    const Qt::Alignment horz = m_alignment == taLeftJustify    ? Qt::AlignLeft
                               : m_alignment == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignHCenter;
    // The Active group is used for an enabled panel even when its window is not the active one, so
    // the caption keeps its colour when focus moves to another window.
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(r.adjusted(2, 0, -2, 0), int(horz | Qt::AlignVCenter) | Qt::TextSingleLine, m_caption);
}
