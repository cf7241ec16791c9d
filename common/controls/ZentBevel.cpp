/*
 * Paints lines or a frame in one colour along the widget's edges; the setters store a property and
 * request a repaint, which paintEvent draws from.
 */
#include "common/controls/ZentBevel.h"

#include <QPainter>

TzentBevel::TzentBevel(QWidget *parent) : QWidget(parent)
{
    // Lets clicks reach whatever lies beneath the bevel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TzentBevel::SetShape(TzentBevelShape shape) { m_shape = shape; update(); }
void TzentBevel::SetColor(TColor color) { m_color = color; update(); }

void TzentBevel::SetBevelWidth(int width)
{
    // Widths below 1 are ignored and the former one stays.
    if (width < 1)
        return;
    m_width = width;
    update();
}

void TzentBevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(ZentColors::ToQColor(m_color));
    const int l = 0, t = 0, r = width() - 1, b = height() - 1;
    // Repeats a drawing step m_width times, each one pixel further inward: a bottom line of width
    // 3 in a height of 20 covers rows 19, 18 and 17.
    auto lines = [&](auto line) {
        for (int i = 0; i < m_width; ++i)
            line(i);
    };
    switch (m_shape) {
    case bsBox: lines([&](int i) { p.drawRect(QRect(QPoint(l + i, t + i), QPoint(r - i, b - i))); }); break;
    case bsFrame: p.drawRect(QRect(QPoint(l, t), QPoint(r, b))); break;
    case bsTopLine: lines([&](int i) { p.drawLine(l, t + i, r, t + i); }); break;
    case bsBottomLine: lines([&](int i) { p.drawLine(l, b - i, r, b - i); }); break;
    case bsLeftLine: lines([&](int i) { p.drawLine(l + i, t, l + i, b); }); break;
    case bsRightLine: lines([&](int i) { p.drawLine(r - i, t, r - i, b); }); break;
    case bsLeftRight: lines([&](int i) { p.drawLine(l + i, t, l + i, b); p.drawLine(r - i, t, r - i, b); }); break;
    case bsTopBottom: lines([&](int i) { p.drawLine(l, t + i, r, t + i); p.drawLine(l, b - i, r, b - i); }); break;
    case bsSpacer: break;
    }
}
