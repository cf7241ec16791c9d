/*
 * Paints a push button with optional picture, description and flat face, and fades its colours as
 * the pointer enters and leaves. Enter and leave events set m_entered and m_dimStep, the timer
 * moves the step on through DimTick, and updateCurrentColors turns the step into the three blended
 * colours that the flat face is painted with. paintEvent picks one of three ways: the caller's
 * handler, the plain QPushButton, or the built-in drawing. The built-in drawing paints the face
 * first, which yields the content rectangle, and then lets paintContent put picture and text into
 * it.
 */
#include "common/controls/ZentButton.h"

#include "common/controls/ZentControls.h"
#include "common/controls/ZentGradient.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

using namespace ZentColors;

TzentButton::TzentButton(QWidget *parent) : QPushButton(parent) { init(); }
TzentButton::TzentButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) { init(); }
TzentButton::~TzentButton() = default;

void TzentButton::init()
{
    // The description font is a copy taken here, so a later setFont on the button leaves it as it
    // is.
    m_descriptionFont = font();
    // The timer must exist before the first hover or IsDimming call, since both use the pointer
    // unchecked. As a child of the button it is deleted with it.
    m_dimTimer = new QTimer(this);
    connect(m_dimTimer, &QTimer::timeout, this, &TzentButton::DimTick);
    // Gives m_curColor, m_curGradient and m_curBorder their first values; they have no
    // initialisers of their own.
    updateCurrentColors();
}

QSize TzentButton::sizeHint() const
{
    QSize s = QPushButton::sizeHint();
    s.setHeight(qMax(s.height(), 23));
    if (!m_picture.isNull()) {
        // blTopLeft counts as beside because paintContent puts its text to the right of the
        // picture. With blLeft, a 32 x 32 picture, a text 60 wide and margin 4, the hint is at
        // least 32 + 68 + 8 + 12 = 120 wide and 42 high.
        const bool beside = m_layout == blLeft || m_layout == blTopLeft || m_layout == blRight;
        const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 8;
        if (beside)
            s = s.expandedTo(QSize(m_picture.width() + textWidth + 2 * m_margin + 12, m_picture.height() + 10));
        else
            s = s.expandedTo(QSize(qMax(m_picture.width(), textWidth) + 12,
                                   m_picture.height() + (text().isEmpty() ? 0 : fontMetrics().height()) + 2 * m_margin + 10));
    }
    // Leaves room for two lines, as paintContent wraps the description at word boundaries.
    if (!m_description.isEmpty())
        s.setHeight(s.height() + QFontMetrics(m_descriptionFont).height() * 2 + m_margin);
    return s;
}

bool TzentButton::IsDimming() const { return m_dimTimer->isActive(); }

void TzentButton::SetPicture(const QPixmap &picture)
{
    // The source stays unmasked, so transparency can be switched off again without loss, and
    // Picture() returns what was set.
    m_pictureSource = picture;
    ApplyPictureTransparency();
}

void TzentButton::SetBitmapTransparent(bool on)
{
    if (on == m_bitmapTransparent)
        return;
    m_bitmapTransparent = on;
    ApplyPictureTransparency();
}

void TzentButton::ApplyPictureTransparency()
{
    // Starting from the source each time drops the previous mask. A null picture skips the
    // masking, since it has no lower left pixel to read.
    m_picture = m_pictureSource;
    if (m_bitmapTransparent && !m_picture.isNull()) {
        const QImage img = m_pictureSource.toImage();
        const QColor key = img.pixelColor(0, img.height() - 1);
        // The match is exact and covers the whole picture: a pixel one shade off stays visible,
        // while a matching pixel in the middle vanishes too.
        m_picture.setMask(QBitmap::fromImage(img.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
    }
    // sizeHint depends on m_picture, so the layout has to ask for it again.
    updateGeometry();
    update();
}
// No updateGeometry is needed here, because sizeHint measures m_picture and not the disabled
// picture.
void TzentButton::SetDisabledPicture(const QPixmap &picture) { m_disabledPicture = picture; update(); }
// The colour setters mix anew at the current step instead of resetting it, so a change during a
// fade shows at once and the fade goes on.
void TzentButton::SetColor(TColor color) { m_color = color; updateCurrentColors(); }
void TzentButton::SetColorGradient(TColor color) { m_colorGradient = color; updateCurrentColors(); }
void TzentButton::SetBorderColor(TColor color) { m_borderColor = color; updateCurrentColors(); }
void TzentButton::SetHotColor(TColor color) { m_hotColor = color; updateCurrentColors(); }
void TzentButton::SetHotColorGradient(TColor color) { m_hotColorGradient = color; updateCurrentColors(); }
void TzentButton::SetHotBorderColor(TColor color) { m_hotBorderColor = color; updateCurrentColors(); }
void TzentButton::SetBorderWidth(int width) { m_borderWidth = qMax(0, width); update(); }
void TzentButton::SetDescription(const QString &text) { m_description = text; updateGeometry(); update(); }
void TzentButton::SetDescriptionFont(const QFont &font) { m_descriptionFont = font; update(); }
void TzentButton::SetFlat(bool flat) { m_flat = flat; update(); }
void TzentButton::SetGradient(bool on) { m_gradient = on; update(); }
void TzentButton::SetShape(TButtonShape shape) { m_shape = shape; update(); }
void TzentButton::SetRoundRectRadius(int radius) { m_roundRectRadius = qMax(0, radius); update(); }
void TzentButton::SetLayout(TzentButtonLayout layout) { m_layout = layout; updateGeometry(); update(); }
void TzentButton::SetMargin(int margin) { m_margin = margin; updateGeometry(); update(); }
void TzentButton::SetOnDraw(DrawHandler handler) { m_onDraw = std::move(handler); update(); }

void TzentButton::updateCurrentColors()
{
    // The fade mixes the hot colours into the normal ones in four steps.
    const int percent = m_dimStep * 100 / 4;
    // Steps 0 to 4 give 0, 25, 50, 75 and 100 percent. Face, gradient and border share the
    // percentage and so fade together.
    m_curColor = GetMiddleRGB(m_hotColor, m_color, percent);
    m_curGradient = GetMiddleRGB(m_hotColorGradient, m_colorGradient, percent);
    m_curBorder = GetMiddleRGB(m_hotBorderColor, m_borderColor, percent);
    update();
}

void TzentButton::startDimTimer(int interval)
{
    // A running timer keeps its interval: if the pointer leaves during a fade-in, the fade-out
    // goes on at 25 ms a step instead of 10.
    if (!m_dimTimer->isActive())
        m_dimTimer->start(interval);
}

void TzentButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // This is the one place that sets m_entered to true, so the Hot state given to a draw handler
    // needs both flat and hot tracking.
    if (!m_flat || !m_flatHotTrack)
        return;
    m_entered = true;
    if (m_smoothHotTrack) {
        // Step 1 shows at once and the timer adds the rest: three ticks lead to 2, 3 and 4, where
        // DimTick stops it.
        m_dimStep = 1;
        startDimTimer(25);
    } else {
        m_dimStep = 4;
    }
    updateCurrentColors();
}

void TzentButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (!m_flat || !m_flatHotTrack)
        return;
    m_entered = false;
    if (m_smoothHotTrack) {
        // The first step back is taken here, without waiting for the timer. From fully hot this
        // shows step 3 at once; the ticks then bring 2, 1 and 0, and one more stops the timer.
        m_dimStep = qMax(0, m_dimStep - 1);
        startDimTimer(10);
    } else {
        m_dimStep = 0;
    }
    updateCurrentColors();
}

void TzentButton::DimTick()
{
    // The direction is read anew on each tick, so a pointer that leaves halfway turns the fade
    // round without a restart of the timer.
    m_dimStep += m_entered ? 1 : -1;
    if (m_dimStep < 0) {
        m_dimStep = 0;
        m_dimTimer->stop();
    } else if (m_dimStep >= 4) {
        m_dimStep = 4;
        m_dimTimer->stop();
    }
    updateCurrentColors();
}

// In a 100 x 40 rectangle at the origin, a 16 x 16 picture with margin 4 gets cx 42, cy 12, left
// and top 4, right 80 and bottom 20, so blBottomRight gives (80, 20). Centred axes ignore the
// margin. Nothing is clamped: a picture larger than the rectangle starts outside it when centred.
QPoint TzentButton::PicturePosition(TzentButtonLayout layout, const QRect &r, int w, int h, int margin)
{
    const int cx = r.left() + (r.width() - w) / 2, cy = r.top() + (r.height() - h) / 2;
    const int left = r.left() + margin, top = r.top() + margin;
    // Uses left plus width because QRect::right() lies one pixel short of the true edge; the same
    // holds for bottom.
    const int right = r.left() + r.width() - w - margin, bottom = r.top() + r.height() - h - margin;
    switch (layout) {
    case blCenter: return {cx, cy};
    case blLeft: return {left, cy};
    case blTopLeft: return {left, top};
    case blTop: return {cx, top};
    case blTopRight: return {right, top};
    case blRight: return {right, cy};
    case blBottomRight: return {right, bottom};
    case blBottom: return {cx, bottom};
    case blBottomLeft: return {left, bottom};
    }
    return {cx, cy};
}

// Draws the face and border and returns in content the area left for picture and text, which
// paintContent needs next.
void TzentButton::paintFlat(QPainter &p, QRect &content, const TzentButtonDrawState &state)
{
    // A disabled button ignores the fade: it takes the normal border colour here and a plain
    // button face in fill.
    const QColor border = ToQColor(state.Enabled ? m_curBorder : m_borderColor);
    QRect r = rect();
    auto fill = [&](const QRect &area) {
        if (!state.Enabled)
            FillSolidRect(p, area, clBtnFace);
        else if (m_gradient)
            FillGradientRect(p, area, m_curColor, m_curGradient, false, gtLinear);
        else
            FillSolidRect(p, area, m_curColor);
    };
    if (m_shape == bsRoundRect) {
        const qreal radius = RoundRectEllipseSize() / 2.0;
        QPainterPath path;
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The clip must be set before the fill, which paints a full rectangle and would otherwise
        // cover the corners outside the curve.
        p.setClipPath(path);
        fill(r);
        p.setPen(QPen(border, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // Ends the clip and the antialiasing before the pressed frame and the focus rectangle are
        // drawn.
        p.restore();
        // With border width 1 and radius 2 the content is inset by 1 + 1 = 2 pixels on each side,
        // which keeps it away from the curve.
        content = r.adjusted(m_borderWidth + m_roundRectRadius / 2, m_borderWidth + m_roundRectRadius / 2,
                             -(m_borderWidth + m_roundRectRadius / 2), -(m_borderWidth + m_roundRectRadius / 2));
    } else {
        p.setPen(border);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < m_borderWidth; ++i) {
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence
            // the -1. Each pass shrinks r: an 80 x 24 button with border width 2 leaves 76 x 20 to
            // fill and 74 x 18 for the content.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        fill(r);
        content = r.adjusted(1, 1, -1, -1);
    }
    if (state.Enabled && state.Pressed) {
        p.setPen(Qt::black);
        // Covers the outermost ring of pixels, over whatever border was drawn there.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (state.Enabled && state.Focused) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = content.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
    }
}

void TzentButton::paintContent(QPainter &p, const QRect &content, const TzentButtonDrawState &state)
{
    p.setPen(state.Enabled ? palette().color(QPalette::ButtonText) : ToQColor(clBtnShadow));
    const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (m_picture.isNull()) {
        // Indexed by m_layout, so the entries must keep the order of TzentButtonLayout; a value
        // added to the enum needs an entry here.
        static const Qt::Alignment align[] = {
            Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
            Qt::AlignHCenter | Qt::AlignTop, Qt::AlignRight | Qt::AlignTop, Qt::AlignRight | Qt::AlignVCenter,
            Qt::AlignRight | Qt::AlignBottom, Qt::AlignHCenter | Qt::AlignBottom, Qt::AlignLeft | Qt::AlignBottom};
        p.drawText(content, int(align[m_layout]) | flags, text());
        return;
    }
    // Without a picture of its own, a disabled button greys its picture.
    QStyleOption styleOption;
    styleOption.initFrom(this);
    const QPixmap pic = state.Enabled                   ? m_picture
                        : !m_disabledPicture.isNull() ? m_disabledPicture
                                                      : style()->generatedIconPixmap(QIcon::Disabled, m_picture, &styleOption);
    // Uses the logical size, so a 64-pixel picture with device pixel ratio 2 is placed as 32 wide.
    const QSize ps = pic.deviceIndependentSize().toSize();
    const QPoint at = PicturePosition(m_layout, content, ps.width(), ps.height(), m_margin);
    p.drawPixmap(at, pic);
    QRect textRect;
    // The text gets what the picture leaves free on its far side. These corners are inclusive, so
    // text before the picture ends at at.x() - 1 or at.y() - 1.
    switch (m_layout) {
    case blLeft:
    case blTopLeft: textRect = QRect(QPoint(at.x() + ps.width(), content.top()), QPoint(content.right() - m_margin, content.bottom())); break;
    case blTop: textRect = QRect(QPoint(content.left(), at.y() + ps.height()), QPoint(content.right(), content.bottom() - m_margin)); break;
    case blRight: textRect = QRect(QPoint(content.left() + m_margin, content.top()), QPoint(at.x() - 1, content.bottom())); break;
    case blBottom: textRect = QRect(QPoint(content.left(), content.top() + m_margin), QPoint(content.right(), at.y() - 1)); break;
    default: return; // the other layouts show the picture alone
    }
    if (m_layout != blTopLeft) {
        p.drawText(textRect, Qt::AlignCenter | flags, text());
        return;
    }
    const QRect inset = textRect.adjusted(m_margin, m_margin, 0, 0);
    // The caption is measured to learn where the description starts: a caption 16 high with margin
    // 4 puts it 20 below the top of inset.
    const QRect caption = p.boundingRect(inset, Qt::AlignLeft | Qt::AlignTop | flags, text());
    p.drawText(inset, Qt::AlignLeft | Qt::AlignTop | flags, text());
    if (m_description.isEmpty())
        return;
    p.save();
    p.setFont(m_descriptionFont);
    p.drawText(inset.adjusted(0, caption.height() + m_margin, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               m_description);
    p.restore();
}

void TzentButton::paintEvent(QPaintEvent *event)
{
    const TzentButtonDrawState state{isDown(), hasFocus(), m_entered, isEnabled()};
    // A handler replaces all of the drawing, face and focus mark included.
    if (m_onDraw) {
        QPainter p(this);
        m_onDraw(this, p, state);
        return;
    }
    if (!m_flat && m_picture.isNull() && m_layout == blCenter) {
        QPushButton::paintEvent(event); // the desktop's own button
        return;
    }
    QStylePainter p(this);
    QRect content;
    if (m_flat) {
        paintFlat(p, content, state);
    } else {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // The style draws just the face here; caption and picture are cleared because paintContent
        // adds them in the chosen layout and would otherwise draw them a second time.
        opt.text.clear();
        opt.icon = QIcon();
        p.drawControl(QStyle::CE_PushButton, opt);
        content = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        // Moves the content with the sunken face; paintFlat marks a press with a black frame
        // instead.
        if (isDown())
            content.translate(1, 1);
    }
    paintContent(p, content, state);
}
