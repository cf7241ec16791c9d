#include "common/controls/ColorSwatch.h"

#include <QPainter>

namespace ColorSwatch {

QPixmap Pixmap(TColor color, int size, const QColor &frame)
{
    QPixmap pixmap(size, size);
    pixmap.fill(ZentColors::ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(frame);
    painter.drawRect(0, 0, size - 1, size - 1);
    return pixmap;
}

} // namespace ColorSwatch
