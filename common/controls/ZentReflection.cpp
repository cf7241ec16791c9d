/*
 * Keeps a widget placed under a label and paints the label's picture upside down in it, fading
 * out. An event filter on the label calls follow() when it moves or resizes, and follow() sets the
 * geometry from which Reflection() takes the image size. The image is built anew at each paint, so
 * nothing is cached between changes.
 */
#include "common/controls/ZentReflection.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

TzentReflection::TzentReflection(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TzentReflection::SetAssociate(QLabel *picture)
{
    // The old label must lose the filter first, or its moves would still be sent here.
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = picture;
    if (picture)
        picture->installEventFilter(this);
    follow();
}

void TzentReflection::SetPercent(int percent)
{
    m_percent = qBound(0, percent, 100);
    follow();
}

void TzentReflection::SetStartTransparency(int percent)
{
    m_startTransparency = qBound(0, percent, 100);
    update();
}

void TzentReflection::SetMargin(int margin)
{
    m_margin = margin;
    follow();
}

void TzentReflection::follow()
{
    if (!m_associate)
        return;
    const QRect picture = m_associate->geometry();
    // geometry() is relative to the label's parent, so the two line up only when they share a
    // parent. QRect::bottom() is the last row inside, hence the + 1: a label at y 10 with height
    // 80, Percent 50 and Margin 0 puts this widget at y 90 with height 40.
    setGeometry(picture.x(), picture.bottom() + 1 + m_margin, picture.width(), picture.height() * m_percent / 100);
    update();
}

bool TzentReflection::eventFilter(QObject *watched, QEvent *event)
{
    // The event's kind first: the label being destroyed still sends its
    // hide and child events here, and then it is no longer a label to be
    // compared as one.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == m_associate)
        follow();
    return QWidget::eventFilter(watched, event);
}

QImage TzentReflection::Reflection() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!m_associate || m_associate->pixmap().isNull() || height() == 0)
        return image;
    const QImage source = m_associate->pixmap().toImage().scaled(m_associate->size(), Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation);
    QPainter p(&image);
    // Copies the top of the flipped picture, which is the lower part of the original, so the
    // mirror image starts at the edge where the two meet.
    p.drawImage(0, 0, source.mirrored(false, true), 0, 0, width(), height());
    // DestinationIn keeps the picture's colours and scales them by the alpha of the fill, so only
    // the alpha of the gradient below counts. A StartTransparency of 40 starts it at 255 * 60 /
    // 100 = 153.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, QColor(0, 0, 0, 255 * (100 - m_startTransparency) / 100));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(image.rect(), fade);
    return image;
}

void TzentReflection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, Reflection());
}
