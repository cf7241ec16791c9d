/*
 * Paints the small node pictures in code instead of loading them. NodeImage looks the number up in
 * a cache kept for the whole process; on a miss, draw takes a colour and letter from defOf and
 * paints a 16 by 16 pixmap. The cache has no lock and pixmaps belong to the GUI thread, so calls
 * must come from there.
 */
#include "symedit/ui/NodeImages.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace symedit {

namespace {

struct TImageDef
{
    QColor Fill;
    // 0 makes draw paint the folder shape instead of a lettered tile.
    char Letter;
};

TImageDef defOf(int number)
{
    switch (number) {
    case 0:
    case 1: return {QColor(0xE8, 0xC0, 0x4A), 0};
    case 2:
    case 10: return {QColor(0x8E, 0x6B, 0xC8), 'E'};
    case 3:
    case 11: return {QColor(0x3A, 0x7B, 0xD5), 'S'};
    case 4:
    case 12: return {QColor(0x2E, 0xA0, 0x8C), 'M'};
    case 5:
    case 13: return {QColor(0x5B, 0x9B, 0x3A), 'V'};
    case 6: return {QColor(0x9B, 0xB0, 0x3A), 'v'};
    case 7:
    case 14: return {QColor(0xD0, 0x7A, 0x2A), 'G'};
    case 8: return {QColor(0xC0, 0x98, 0x50), 'A'};
    case 9: return {QColor(0x70, 0x70, 0x70), 'K'};
    // The invalid colour tells draw that there is no picture: 15 gives a null icon, which
    // NodeImage caches like the others.
    default: return {QColor(), 0};
    }
}

QIcon draw(int number)
{
    const TImageDef def = defOf(number);
    if (!def.Fill.isValid())
        return QIcon();
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(def.Fill.darker(140));
    p.setBrush(def.Fill);
    if (def.Letter == 0) {
        // A folder for the roots.
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
    } else {
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QLatin1Char(def.Letter)));
    }
    // Error numbers share colour and letter with their plain form, so 12 starts as the M tile of
    // 4. The dot is painted last to lie over the tile's corner; a new number from 10 up would get
    // it too.
    if (number >= 10) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD0, 0x20, 0x20));
        p.drawEllipse(QRectF(9, 9, 7, 7));
    }
    return QIcon(pm);
}

} // namespace

QIcon NodeImage(int number)
{
    static QHash<int, QIcon> cache;
    auto it = cache.find(number);
    if (it == cache.end())
        it = cache.insert(number, draw(number));
    return *it;
}

} // namespace symedit
