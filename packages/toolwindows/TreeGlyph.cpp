/*
 * Paints a 16 by 16 icon: a rounded square with a darker rim and a white bold letter centred on
 * it.
 */
#include "packages/toolwindows/TreeGlyph.h"

#include <QPainter>
#include <QPixmap>

QIcon TreeGlyph(const QColor &color, QChar letter)
{
    QPixmap pm(16, 16);
    // A new pixmap's content is undefined; without this the corners could show garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(150));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(letter));
    return QIcon(pm);
}
