#include "addins/gaugepanel/controls/PaintCache.h"

#include <QPainter>

const QImage &TPaintCache::Background(const TKey &key, const std::function<void(QPainter &)> &paint)
{
    if (m_valid && key == m_key)
        return m_image;
    if (m_image.size() != key.Size)
        m_image = QImage(key.Size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    {
        QPainter p(&m_image);
        paint(p);
    }
    m_key = key;
    m_valid = true;
    ++m_rebuilds;
    return m_image;
}

void TPaintCache::Draw(QPainter &painter, const TKey &key, bool opaque, const std::function<void(QPainter &)> &paint)
{
    const QImage &image = Background(key, paint);
    if (!opaque) {
        painter.drawImage(0, 0, image);
        return;
    }
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    painter.setCompositionMode(mode);
}
