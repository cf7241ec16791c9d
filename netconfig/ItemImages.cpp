/*
 * Paints 16 by 16 pixel icons in code and keeps each one once it has been drawn. ItemImage looks
 * up a number in a static map and calls Draw only on a miss; ItemImageList goes through ItemImage
 * for 0 to 17, so both hand out pictures from the same cache.
 */
#include "netconfig/ItemImages.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

namespace NetConfig {

namespace {

QPixmap Draw(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Body shared by kinds 0 to 5. The half-pixel offsets center the one-pixel outline on pixel
    // middles, which keeps its straight edges sharp under antialiasing.
    auto box = [&](const QColor &fill, const QColor &line) {
        p.setPen(line);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
    };
    switch (index) {
    case 0: box(QColor(0xB8, 0xD8, 0xF8), QColor(0x30, 0x60, 0xA0)); p.drawText(QRectF(1, 3, 14, 10), Qt::AlignCenter, "V"); break;
    case 1: box(QColor(0xD0, 0xD0, 0xD0), QColor(0x50, 0x50, 0x50)); break;
    case 2: box(QColor(0x60, 0xA0, 0x60), QColor(0x20, 0x50, 0x20)); p.fillRect(QRectF(3, 12, 10, 2), QColor(0xC0, 0xA0, 0x30)); break;
    case 3: box(QColor(0x90, 0x90, 0xE0), QColor(0x30, 0x30, 0x80)); p.fillRect(QRectF(12, 6, 3, 4), Qt::gray); break;
    case 4: box(QColor(0xE0, 0xC0, 0x80), QColor(0x70, 0x50, 0x20)); break;
    case 5: box(QColor(0xA0, 0xD0, 0xD0), QColor(0x20, 0x60, 0x60)); break;
    case 6: case 7: case 8: case 9: case 10: {
        const QColor c[] = {QColor(0x30, 0x80, 0x30), QColor(0x30, 0x60, 0xC0), QColor(0x80, 0x80, 0x80),
                            QColor(0xE0, 0xA0, 0x20), QColor(0xD0, 0x50, 0x20)};
        // The colors follow the case order, so index 8 takes c[2], the gray one. A further case in
        // this group needs its own color, or index - 6 runs past the array.
        p.setPen(QPen(c[index - 6], 2));
        p.drawLine(2, 8, 14, 8);
        p.setBrush(c[index - 6]);
        p.drawEllipse(QPointF(4, 8), 2.5, 2.5);
        p.drawEllipse(QPointF(12, 8), 2.5, 2.5);
        if (index == 7)
            p.drawLine(8, 3, 8, 13);
        break;
    }
    case 12: case 13:
        p.setPen(Qt::gray);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 3.5, 8, 8));
        p.setPen(Qt::black);
        p.drawLine(QPointF(5.5, 7.5), QPointF(9.5, 7.5));
        // Both glyphs share the horizontal bar; the vertical one makes 12 a plus and leaves 13 a
        // minus.
        if (index == 12)
            p.drawLine(QPointF(7.5, 5.5), QPointF(7.5, 9.5));
        break;
    case 14: p.setPen(Qt::NoPen); p.setBrush(QColor(0xD0, 0x20, 0x20)); p.drawEllipse(QRectF(3, 3, 10, 10)); break;
    // drawArc counts in sixteenths of a degree: 180 * 16 is the upper half circle.
    case 15: p.setPen(Qt::NoPen); p.setBrush(QColor(0xE0, 0xB0, 0x00)); p.drawRect(QRectF(4, 7, 8, 7)); p.setPen(QPen(QColor(0xE0, 0xB0, 0x00), 1.5)); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(5, 2, 6, 9), 0, 180 * 16); break;
    case 16: p.setPen(QColor(0x40, 0x40, 0x40)); p.setBrush(QColor(0xC8, 0xE0, 0xF8)); p.drawRect(QRectF(2.5, 2.5, 11, 8)); p.fillRect(QRectF(5, 12, 6, 2), Qt::darkGray); break;
    case 17: p.setPen(QColor(0x80, 0x20, 0x80)); p.setFont(QFont(QStringLiteral("Sans"), 6, QFont::Bold)); p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, "FD"); break;
    default: break;
    }
    return pm;
}

} // namespace

QPixmap ItemImage(int index)
{
    static std::map<int, QPixmap> cache;
    auto it = cache.find(index);
    if (it == cache.end())
        it = cache.emplace(index, Draw(index)).first;
    return it->second;
}

std::vector<QPixmap> ItemImageList()
{
    std::vector<QPixmap> list;
    // Number 11 has no case in Draw and comes out transparent, yet it stays in the list so that a
    // position equals its image number.
    for (int i = 0; i <= 17; ++i)
        list.push_back(ItemImage(i));
    return list;
}

} // namespace NetConfig
