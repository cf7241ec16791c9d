#include "packages/dialogs/DialogImages.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace DialogImages {

namespace {

void drawArrow(QPainter &p, qreal s, bool up)
{
    QPainterPath path;
    if (up) {
        path.moveTo(s * 0.5, s * 0.15);
        path.lineTo(s * 0.85, s * 0.55);
        path.lineTo(s * 0.15, s * 0.55);
    } else {
        path.moveTo(s * 0.5, s * 0.85);
        path.lineTo(s * 0.85, s * 0.45);
        path.lineTo(s * 0.15, s * 0.45);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(0x2a, 0x7a, 0xd5));
}

void drawBox(QPainter &p, qreal s, const QColor &fill, const QString &label)
{
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, s * 0.25, s - 3, s * 0.5), 2, 2);
    if (!label.isEmpty()) {
        QFont f = p.font();
        f.setPixelSize(qMax(6, int(s * 0.32)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, s * 0.25, s, s * 0.5), Qt::AlignCenter, label);
    }
}

void draw(QPainter &p, TPicture picture, qreal s)
{
    const QColor blue(0x2a, 0x7a, 0xd5), green(0x2e, 0x9e, 0x45), red(0xc8, 0x32, 0x32);
    switch (picture) {
    case piHelp:
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
        p.setPen(Qt::white);
        {
            QFont f = p.font();
            f.setPixelSize(int(s * 0.7));
            f.setBold(true);
            p.setFont(f);
        }
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case piAdd:
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawRect(QRectF(s * 0.4, s * 0.15, s * 0.2, s * 0.7));
        p.drawRect(QRectF(s * 0.15, s * 0.4, s * 0.7, s * 0.2));
        break;
    case piDelete:
    case piClear:
        p.setPen(QPen(picture == piDelete ? red : QColor(0x80, 0x80, 0x80), s * 0.15, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
        p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
        break;
    case piMoveDown:
        drawArrow(p, s, false);
        break;
    case piMoveUp:
        drawArrow(p, s, true);
        break;
    case piRefresh:
        p.setPen(QPen(green, s * 0.13));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6), 30 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(s * 0.6, s * 0.05), QPointF(s * 0.95, s * 0.3), QPointF(s * 0.6, s * 0.45)}));
        break;
    case piBrowse:
        p.setPen(QPen(QColor(0xb0, 0x8a, 0x2e), 1));
        p.setBrush(QColor(0xf0, 0xc8, 0x50));
        p.drawRect(QRectF(1.5, s * 0.3, s - 3, s * 0.55));
        p.drawRect(QRectF(1.5, s * 0.2, s * 0.4, s * 0.12));
        break;
    case piLargeIcons:
    case piSmallIcons: {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        const int n = picture == piLargeIcons ? 2 : 3;
        const qreal cell = s / n;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                p.drawRect(QRectF(c * cell + 1, r * cell + 1, cell - 2, cell - 2));
        break;
    }
    case piSearch:
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), s * 0.12));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(s * 0.15, s * 0.15, s * 0.5, s * 0.5));
        p.drawLine(QPointF(s * 0.6, s * 0.6), QPointF(s * 0.88, s * 0.88));
        break;
    case piSignal:
    case piVirtualSignal:
        p.setPen(QPen(picture == piSignal ? blue : QColor(0x90, 0x60, 0xc0), s * 0.12));
        p.drawPolyline(QPolygonF({QPointF(1, s * 0.7), QPointF(s * 0.3, s * 0.7), QPointF(s * 0.3, s * 0.3),
                                  QPointF(s * 0.65, s * 0.3), QPointF(s * 0.65, s * 0.7), QPointF(s - 1, s * 0.7)}));
        break;
    case piNetCAN:
        drawBox(p, s, blue, QStringLiteral("CAN"));
        break;
    case piNetFD:
        drawBox(p, s, QColor(0xd0, 0x70, 0x10), QStringLiteral("FD"));
        break;
    case piHardwareVirtual:
        drawBox(p, s, QColor(0x70, 0x70, 0x90), QStringLiteral("V"));
        break;
    case piHardwareCard:
        drawBox(p, s, green, QString());
        break;
    case piHardwareUSB:
        drawBox(p, s, blue, QStringLiteral("USB"));
        break;
    case piHardwareDongle:
        drawBox(p, s, QColor(0x60, 0x60, 0x60), QString());
        break;
    case piHardwarePCCard:
        drawBox(p, s, QColor(0x90, 0x40, 0x90), QString());
        break;
    case piHardwareLAN:
        drawBox(p, s, QColor(0x20, 0x90, 0x90), QStringLiteral("LAN"));
        break;
    case piHardwareOther:
        drawBox(p, s, QColor(0xa0, 0xa0, 0xa0), QString());
        break;
    case piDocument:
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.2, s * 0.08, s * 0.6, s * 0.84));
        p.setPen(QPen(blue, qMax<qreal>(1, s / 16)));
        for (int i = 1; i <= 4; ++i)
            p.drawLine(QPointF(s * 0.3, s * (0.15 + i * 0.15)), QPointF(s * 0.7, s * (0.15 + i * 0.15)));
        break;
    case piProject:
        drawBox(p, s, QColor(0xf0, 0xb0, 0x30), QString());
        break;
    case piQuestion:
        p.drawPixmap(QRectF(0, 0, s, s).toRect(),
                     QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(int(s)));
        break;
    case piWarning:
        p.drawPixmap(QRectF(0, 0, s, s).toRect(),
                     QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(int(s)));
        break;
    case piVariable: {
        // "$()" on a small tag: inserts an argument variable.
        p.setPen(QPen(blue.darker(130), 1));
        p.setBrush(QColor(0xe4, 0xee, 0xfb));
        p.drawRoundedRect(QRectF(0.5, s * 0.2, s - 1, s * 0.6), 2, 2);
        QFont f = p.font();
        f.setPixelSize(qMax(6, int(s * 0.5)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(blue.darker(130));
        p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("$"));
        break;
    }
    case piCopy:
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.1, s * 0.1, s * 0.5, s * 0.6));
        p.drawRect(QRectF(s * 0.4, s * 0.3, s * 0.5, s * 0.6));
        break;
    case piMacroFile:
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.15, s * 0.06, s * 0.7, s * 0.88));
        p.setPen(QPen(green, qMax<qreal>(1, s / 12)));
        p.drawLine(QPointF(s * 0.3, s * 0.35), QPointF(s * 0.45, s * 0.5));
        p.drawLine(QPointF(s * 0.45, s * 0.5), QPointF(s * 0.3, s * 0.65));
        p.drawLine(QPointF(s * 0.5, s * 0.7), QPointF(s * 0.7, s * 0.7));
        break;
    case piKey:
        drawBox(p, s, QColor(0x70, 0x70, 0x70), QStringLiteral("F1"));
        break;
    }
}

} // namespace

QPixmap Picture(TPicture picture, int size, bool disabled)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, picture, size);
    }
    if (!disabled)
        return pm;
    QImage grey = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            const int g = qGray(c) / 2 + 100;
            grey.setPixel(x, y, qRgba(g, g, g, qAlpha(c) / 2));
        }
    return QPixmap::fromImage(grey);
}

} // namespace DialogImages
