/*
 * Paints small pictures in code, on a transparent 16 by 16 pixmap that Picture prepares and a
 * lambda for the picture at hand fills. The public functions pick a drawing and hand its pixmap
 * on, either as it is or wrapped in an icon. Ink and Accent turn the dark flag into the two
 * colours that the frames and marks share. Nothing is cached, so a call paints its picture anew.
 */
#include "addins/gaugepanel/panel/ui/PanelPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The drawings' coordinates are written for 16 pixels and are not derived from this value: a
// larger one would add an empty margin, not bigger pictures.
constexpr int kSize = 16;

// Ink that stands out on the light and on the dark style's bars.
QColor Ink(bool dark) { return dark ? QColor(225, 225, 230) : QColor(64, 64, 70); }
QColor Accent(bool dark) { return dark ? QColor(90, 170, 255) : QColor(0, 102, 204); }

template <typename Draw>
QPixmap Picture(Draw draw)
{
    QPixmap pm(kSize, kSize);
    // A new pixmap's content is undefined, so it is cleared before anything is painted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pm;
}

// A frame's top-left corner with its point.
QPixmap Position(bool dark)
{
    return Picture([dark](QPainter &p) {
        p.setPen(QPen(Ink(dark), 1.2));
        p.drawLine(QPointF(1.5, 3.5), QPointF(14.5, 3.5));
        p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 14.5));
        p.setPen(QPen(Accent(dark), 1));
        p.setBrush(Accent(dark));
        p.drawRect(QRectF(6.5, 6.5, 7, 7));
    });
}

// A frame with the double arrow across it.
QPixmap Size(bool dark)
{
    return Picture([dark](QPainter &p) {
        p.setPen(QPen(Ink(dark), 1));
        // Half coordinates centre a one-pixel pen on whole pixels: the left side at x 1.5 covers 1
        // to 2 and stays sharp, where x 1 would smear it over two columns. No brush is set, so the
        // frame stays hollow.
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Accent(dark), 1.4));
        p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
        p.drawLine(QPointF(4.5, 11.5), QPointF(4.5, 8));
        p.drawLine(QPointF(4.5, 11.5), QPointF(8, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(8, 4.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(11.5, 8));
    });
}

// A window whose left strip (the pane) is filled when it is shown.
QPixmap Structure(bool shown, bool dark)
{
    return Picture([shown, dark](QPainter &p) {
        // Filled before the lines are drawn: the strip spans x 2 to 7, between the frame's side (1
        // to 2) and the divider (7 to 8).
        if (shown)
            p.fillRect(QRectF(2, 3, 5, 11), Accent(dark));
        p.setPen(QPen(Ink(dark), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.drawLine(QPointF(7.5, 2.5), QPointF(7.5, 14.5));
        for (double y : {6.0, 9.0, 12.0})
            p.drawLine(QPointF(9.5, y), QPointF(12.5, y));
    });
}

// A wave: the signal an instrument follows.
QPixmap Signal()
{
    return Picture([](QPainter &p) {
        QPainterPath wave(QPointF(1, 8));
        // The control points lie at y 0 and 16, but the curve itself turns at 2 and 14, so the pen
        // is not cut off at the edges.
        wave.cubicTo(QPointF(4, 0), QPointF(6, 0), QPointF(8, 8));
        wave.cubicTo(QPointF(10, 16), QPointF(12, 16), QPointF(15, 8));
        p.setPen(QPen(QColor(0, 150, 80), 1.8));
        p.drawPath(wave);
    });
}

} // namespace

QPixmap PanelPictures::StatusPicture(int number)
{
    switch (number) {
    case spPosition:
    case spPositionDark:
        return Position(number == spPositionDark);
    case spSize:
    case spSizeDark:
        return Size(number == spSizeDark);
    case spStructureHidden:
    case spStructureHiddenDark:
    case spStructureShown:
    case spStructureShownDark:
        // Both flags come from the number: 5 is hidden and dark (below 6, odd), 6 is shown and
        // light. New values in the enum must keep this order and parity.
        return Structure(number >= spStructureShown, number % 2 == 1);
    case spSignal:
        return Signal();
    default:
        return {};
    }
}

QIcon PanelPictures::CloseButton(bool dark)
{
    return QIcon(Picture([dark](QPainter &p) {
        p.setPen(QPen(Ink(dark), 1.6));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }));
}

QIcon PanelPictures::DockButton(bool docked, bool dark)
{
    return QIcon(Picture([docked, dark](QPainter &p) {
        p.setPen(QPen(Ink(dark), 1.6));
        if (!docked) { // a pin lying down: a click docks
            p.drawRect(QRectF(2.5, 5.5, 7, 5));
            p.drawLine(QPointF(9.5, 8), QPointF(14, 8));
            p.drawLine(QPointF(2.5, 3.5), QPointF(2.5, 12.5));
        } else { // a pin standing: a click floats
            p.drawRect(QRectF(5.5, 2.5, 5, 7));
            p.drawLine(QPointF(8, 9.5), QPointF(8, 14));
            p.drawLine(QPointF(3.5, 9.5), QPointF(12.5, 9.5));
        }
    }));
}

QIcon PanelPictures::TabPicture(int page)
{
    return QIcon(Picture([page](QPainter &p) {
        // No dark flag is taken here, so the light style's colours are used in either style.
        const QColor ink = Ink(false), accent = Accent(false);
        switch (page) {
        case 0:
            for (int i = 0; i < 3; ++i) {
                // The lines lie at y 3.5, 8 and 12.5; the remainder below staggers the knobs at x
                // 3, 8 and 4. The pen is set again in each round because the knob is drawn without
                // one.
                const qreal y = 3.5 + i * 4.5;
                p.setPen(QPen(ink, 1.2));
                p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
                p.setPen(Qt::NoPen);
                p.setBrush(accent);
                p.drawRect(QRectF(3 + ((i * 5) % 9), y - 2, 3, 4));
            }
            break;
        case 1:
            p.setPen(QPen(ink, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5.5, 1.5, 9, 9));
            p.setBrush(accent);
            // Painted second, so that it covers the corner of the white page behind it.
            p.drawRect(QRectF(1.5, 5.5, 9, 9));
            break;
        default:
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawEllipse(QRectF(1, 1, 14, 14));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(7, 3.5, 2, 2));
            p.drawRect(QRectF(7, 7, 2, 5.5));
            break;
        }
    }));
}
