/*
 * Draws a picture button whose look follows from its state. Mouse and hover events set flags and
 * request a repaint, and paintEvent then takes the picture from ShownPicture, which relies on
 * ShownIndex for the choice. Clicking itself stays with QAbstractButton, to which the handlers
 * pass their events.
 */
#include "common/controls/ZentImageButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

TzentImageButton::TzentImageButton(QWidget *parent) : QAbstractButton(parent)
{
    // A click leaves the keyboard focus where it is, so a field being edited does not lose it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
}

void TzentImageButton::SetImages(const QList<QPixmap> &images)
{
    m_images = images;
    // The size has to settle first, because the test below compares the shown picture with the
    // button's current size.
    ApplyAutoSize();
    // Opaque only when it fills itself and the picture covers it.
    const QPixmap shown = ShownPicture();
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !m_fTransparent && !shown.isNull() && shown.deviceIndependentSize().toSize() == size());
    update();
}

void TzentImageButton::ApplyAutoSize()
{
    if (m_fAutoSize && !m_images.isEmpty() && !m_images.first().isNull())
        setFixedSize(m_images.first().deviceIndependentSize().toSize());
}

void TzentImageButton::SetAutoSize(bool on)
{
    m_fAutoSize = on;
    ApplyAutoSize();
}

void TzentImageButton::SetImageIndex(int index)
{
    if (index == m_nImageIndex)
        return;
    m_nImageIndex = index;
    update();
}

void TzentImageButton::SetImageIndexDisabled(int index)
{
    if (index == m_nImageIndexDisabled)
        return;
    m_nImageIndexDisabled = index;
    if (!isEnabled())
        update();
}

void TzentImageButton::SetImageIndexHot(int index)
{
    if (index == m_nImageIndexHot)
        return;
    m_nImageIndexHot = index;
    if (m_fMouseInControl && !m_fDown)
        update();
}

void TzentImageButton::SetImageIndexPressed(int index)
{
    if (index == m_nImageIndexPressed)
        return;
    m_nImageIndexPressed = index;
    if (m_fDown)
        update();
}

void TzentImageButton::SetHotLocked(bool locked)
{
    m_fHotLocked = locked;
    // The lock works through the hover flag itself: locking sets it, leaveEvent then keeps it, and
    // unlocking clears it at once. MouseInControl therefore also reads true while locked.
    if (m_fMouseInControl != locked) {
        m_fMouseInControl = locked;
        update();
    }
}

void TzentImageButton::SetTransparent(bool transparent)
{
    m_fTransparent = transparent;
    update();
}

// Without a valid normal index nothing is shown, whatever the others hold. Disabled goes before
// pressed and pressed before hot, and an invalid index falls through. With three pictures, normal
// 0, hot 1 and pressed 7, holding the button under the mouse shows 1.
int TzentImageButton::ShownIndex() const
{
    if (!Valid(m_nImageIndex))
        return -1;
    if (!isEnabled())
        return Valid(m_nImageIndexDisabled) ? m_nImageIndexDisabled : m_nImageIndex;
    if (m_fDown && Valid(m_nImageIndexPressed))
        return m_nImageIndexPressed;
    if (m_fMouseInControl && Valid(m_nImageIndexHot))
        return m_nImageIndexHot;
    return m_nImageIndex;
}

QPixmap TzentImageButton::ShownPicture() const
{
    const int index = ShownIndex();
    return index >= 0 ? m_images[index] : QPixmap();
}

QSize TzentImageButton::sizeHint() const
{
    return m_images.isEmpty() ? QSize(16, 16) : m_images.first().deviceIndependentSize().toSize();
}

void TzentImageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_fTransparent)
        p.fillRect(rect(), palette().color(backgroundRole()));
    const QPixmap shown = ShownPicture();
    if (shown.isNull())
        return;
    const QSize s = shown.deviceIndependentSize().toSize();
    // A picture larger than the button gets negative offsets and is cropped about equally on
    // opposite sides.
    p.drawPixmap(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), shown);
}

void TzentImageButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_fMouseInControl = true;
    repaint();
}

void TzentImageButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    if (!m_fHotLocked)
        m_fMouseInControl = false;
    // Leaving ends the pressed look even while the hot state is locked.
    m_fDown = false;
    repaint();
}

void TzentImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_fDown = true;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}

void TzentImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_fDown = false;
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

// Qt sends the second press of a quick pair as a double click. Handling it as a press gives the
// following release its partner, so two quick clicks count as two.
void TzentImageButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second press, not a double click.
    mousePressEvent(event);
}

void TzentImageButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}
