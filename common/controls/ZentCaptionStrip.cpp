/*
 * Draws a gradient strip with a shortened caption and a close cross, and reports a click on the
 * cross through CloseClicked. CloseRect is the common measure: painting places the cross in it and
 * ends the text before it, and mouseReleaseEvent tests the click against it.
 */
#include "common/controls/ZentCaptionStrip.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int DefaultHeight = 20;   // the dock captions' grabber size at 96 dots per inch
constexpr int TextIndent = 4;

} // namespace

// m_bottom copies m_top, so m_top has to be declared first. m_line stays invalid, so no bottom
// line shows until SetColors supplies one.
TzentCaptionStrip::TzentCaptionStrip(QWidget *parent)
    : QLabel(parent), m_top(palette().window().color()), m_bottom(m_top), m_text(palette().windowText().color())
{
    SetStripHeight(DefaultHeight);
}

void TzentCaptionStrip::SetColors(const QColor &top, const QColor &bottom, const QColor &text, const QColor &line)
{
    m_top = top;
    m_bottom = bottom;
    m_text = text;
    m_line = line;
    // Whoever asks the strip's palette gets the colours it draws in.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, top);
    pal.setColor(QPalette::WindowText, text);
    setPalette(pal);
    update();
}

void TzentCaptionStrip::SetStripHeight(int height) { setFixedHeight(height); }

QRect TzentCaptionStrip::CloseRect() const { return QRect(width() - height(), 0, height(), height()); }

void TzentCaptionStrip::DrawCloseCross(QPainter &p, const QRect &rect, const QColor &color)
{
    p.setPen(QPen(color, 1));
    // In a 20 x 20 square this gives x = 5 and y = 6. Each diagonal is two one-pixel lines set
    // side by side, which makes it two pixels thick.
    const int x = rect.left() + (rect.width() - 9) / 2;
    const int y = rect.top() + (rect.height() - 8) / 2;
    p.drawLine(x, y, x + 8, y + 8);
    p.drawLine(x + 1, y, x + 9, y + 8);
    p.drawLine(x + 7, y, x - 1, y + 8);
    p.drawLine(x + 8, y, x, y + 8);
}

void TzentCaptionStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, m_top);
    band.setColorAt(1, m_bottom);
    p.fillRect(rect(), band);
    if (m_line.isValid()) {
        p.setPen(m_line);
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
    const QRect cross = CloseRect();
    DrawCloseCross(p, cross, m_text);
    p.setPen(m_text);
    p.setFont(font());
    // A 200 x 20 strip has its cross at 180, so the text runs from 4 for 172 pixels and stops 4
    // short of it. A bottom line takes one pixel off the height in which the text is centred.
    const QRect room(TextIndent, 0, cross.left() - 2 * TextIndent, height() - (m_line.isValid() ? 1 : 0));
    p.drawText(room, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

void TzentCaptionStrip::mouseReleaseEvent(QMouseEvent *e)
{
    // The release decides, not the press, and a click on the cross is not passed on to QLabel.
    if (e->button() == Qt::LeftButton && CloseRect().contains(e->position().toPoint())) {
        emit CloseClicked();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}
