#include "common/controls/ColorSwatch.h"

#include <QPainter>

namespace ColorSwatch {

QPixmap Pixmap(TColor color, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(ZentColors::ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size - 1, size - 1);
    return pixmap;
}

} // namespace ColorSwatch
