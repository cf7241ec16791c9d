/*
 * Keeps a painted layer in an image and copies it to the screen, leaving out a covered part on
 * request. Draw gets the image from Background, which runs the paint callback only when the key
 * differs or the cache was invalidated.
 */
#include "addins/gaugepanel/controls/PaintCache.h"

#include <QPainter>

const QImage &TPaintCache::Background(const TKey &key, const std::function<void(QPainter &)> &paint)
{
    if (m_valid && key == m_key)
        return m_image;
    if (m_image.size() != key.Size)
        m_image = QImage(key.Size, QImage::Format_ARGB32_Premultiplied);
    // An image of unchanged size is reused, so the old pixels must be cleared first.
    m_image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is handed out.
        QPainter p(&m_image);
        paint(p);
    }
    m_key = key;
    m_valid = true;
    ++m_rebuilds;
    return m_image;
}

void TPaintCache::Draw(QPainter &painter, const TKey &key, bool opaque, const std::function<void(QPainter &)> &paint,
                       const QRect &covered)
{
    const QImage &image = Background(key, paint);
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (opaque)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    // With a 100 x 50 image and a hole at (20, 10) of 30 x 20, the bands are 100 x 10 above, 100 x
    // 20 below, 20 x 20 left and 50 x 20 right.
    const QRect all = image.rect(), hole = covered & all;
    if (hole.isEmpty()) {
        painter.drawImage(0, 0, image);
    } else {
        // The bands above and below the hole, then left and right of it.
        const QRect parts[] = {QRect(0, 0, all.width(), hole.top()),
                               QRect(0, hole.bottom() + 1, all.width(), all.height() - hole.bottom() - 1),
                               QRect(0, hole.top(), hole.left(), hole.height()),
                               QRect(hole.right() + 1, hole.top(), all.width() - hole.right() - 1, hole.height())};
        for (const QRect &r : parts)
            if (!r.isEmpty())
                painter.drawImage(r.topLeft(), image, r);
    }
    if (opaque)
        painter.setCompositionMode(mode);
}
