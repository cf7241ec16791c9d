/*
 * Keeps a toolbar's ordered buttons, places them along a bar and paints them. Positions are not
 * stored: ButtonRect adds up the extents of the preceding buttons on each call, and painting and
 * hit testing both use it, so what is drawn and what can be clicked agree as long as callers pass
 * the same bar and orientation. State is set by kind, while hit tests and hover use an index,
 * which shifts when a button is inserted before it.
 */
#include "addins/plot/chart/PlotToolBarButtons.h"

#include "addins/plot/chart/PlotChartTexts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

TPlotToolBarButtons::TPlotToolBarButtons()
{
    using K = TPlotToolButtonKind;
    // The order here is the order on the bar, from the left or from the top.
    for (K k : {K::Resume, K::Pause, K::Separator, K::ScrollAxes, K::ZoomAxes, K::Separator, K::ZoomOut, K::ZoomIn,
                K::Separator, K::Select, K::ZoomBox, K::Cursor, K::Separator, K::Edit, K::Copy, K::Save, K::Print}) {
        TPlotToolButton b;
        b.Kind = k;
        m_buttons.push_back(b);
    }
}

int TPlotToolBarButtons::Insert(int position, const TPlotToolButton &button)
{
    // A negative position, or one past the end, appends. The index really used is returned, and
    // buttons from there on move up by one.
    const int at = position < 0 ? Count() : std::min(position, Count());
    m_buttons.insert(m_buttons.begin() + at, button);
    return at;
}

// Gives the first match only: for Separator in the initial set that is index 2, although more
// follow.
int TPlotToolBarButtons::IndexOf(TPlotToolButtonKind kind) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_buttons[size_t(i)].Kind == kind)
            return i;
    return -1;
}

// Applies to every button of the kind, so Separator hides or shows all separators and Custom all
// custom buttons. A hidden button keeps its index but takes no room.
void TPlotToolBarButtons::SetVisible(TPlotToolButtonKind kind, bool visible)
{
    for (TPlotToolButton &b : m_buttons)
        if (b.Kind == kind)
            b.Visible = visible;
}

void TPlotToolBarButtons::SetChecked(TPlotToolButtonKind kind, bool checked)
{
    // Checking one kind does not uncheck another; a caller that wants exclusive buttons has to
    // clear the others itself.
    for (TPlotToolButton &b : m_buttons)
        if (b.Kind == kind)
            b.Checked = checked;
}

// A disabled button keeps its place and is still found by HitTest; it is painted faded and
// ActiveAt rejects it.
void TPlotToolBarButtons::SetEnabled(TPlotToolButtonKind kind, bool enabled)
{
    for (TPlotToolButton &b : m_buttons)
        if (b.Kind == kind)
            b.Enabled = enabled;
}

QString TPlotToolBarButtons::Hint(int i, const TPlotTranslationTable &texts) const
{
    using K = TPlotToolButtonKind;
    // The kinds listed take their text from the translation table and ignore the button's own
    // Hint, which serves only kinds without a case here, such as Custom.
    switch (Button(i).Kind) {
    case K::Resume: return texts.Text(PlotChart_Resume);
    case K::Pause: return texts.Text(PlotChart_Pause);
    case K::ScrollAxes: return texts.Text(PlotChart_ScrollAxes);
    case K::ZoomAxes: return texts.Text(PlotChart_ZoomAxes);
    case K::ZoomOut: return texts.Text(PlotChart_ZoomOutAll);
    case K::ZoomIn: return texts.Text(PlotChart_ZoomInAll);
    case K::Select: return texts.Text(PlotChart_Select);
    case K::ZoomBox: return texts.Text(PlotChart_ZoomBox);
    case K::Cursor: return texts.Text(PlotChart_Cursor);
    case K::Edit: return texts.Text(PlotChart_Edit);
    case K::Copy: return texts.Text(PlotChart_Copy);
    case K::Save: return texts.Text(PlotChart_Save);
    case K::Print: return texts.Text(PlotChart_Print);
    default: return Button(i).Hint;
    }
}

namespace {

// The room a button takes along the bar. Zero for a hidden one lets the following buttons close
// the gap.
int extent(const TPlotToolButton &b)
{
    if (!b.Visible)
        return 0;
    return b.Kind == TPlotToolButtonKind::Separator ? TPlotToolBarButtons::SeparatorSize : TPlotToolBarButtons::ButtonSize;
}

} // namespace

int TPlotToolBarButtons::Length() const
{
    // The sum leaves out the 2 pixels that ButtonRect puts before the first button, so a bar must
    // be at least 2 pixels longer than this to show them all.
    int n = 0;
    for (const TPlotToolButton &b : m_buttons)
        n += extent(b);
    return n;
}

QRect TPlotToolBarButtons::ButtonRect(int i, const QRect &bar, bool horizontal) const
{
    // With the initial set all visible, index 3 starts at 2 + 2 * ButtonSize + SeparatorSize from
    // the bar's start.
    int offset = 2;
    for (int k = 0; k < i; ++k)
        offset += extent(m_buttons[size_t(k)]);
    const int len = extent(Button(i));
    // An empty rectangle contains no point and is skipped by Paint, so a hidden button can be
    // neither hit nor drawn.
    if (len == 0)
        return {};
    // Across the bar there is also a 2-pixel margin, so a bar thinner than ButtonSize + 2 shows no
    // buttons at all.
    const QRect r = horizontal ? QRect(bar.left() + offset, bar.top() + 2, len, ButtonSize)
                               : QRect(bar.left() + 2, bar.top() + offset, ButtonSize, len);
    // A bar shorter than its buttons shows those that fit whole: a button
    // cut at the bar's end would be drawn half and clicked at its stub.
    return bar.contains(r) ? r : QRect();
}

int TPlotToolBarButtons::HitTest(QPoint p, const QRect &bar, bool horizontal) const
{
    // Separators are passed over, but disabled buttons are reported; ActiveAt filters those out.
    for (int i = 0; i < Count(); ++i)
        if (Button(i).Kind != TPlotToolButtonKind::Separator && ButtonRect(i, bar, horizontal).contains(p))
            return i;
    return -1;
}

int TPlotToolBarButtons::ActiveAt(QPoint p, const QRect &bar, bool horizontal) const
{
    const int i = HitTest(p, bar, horizontal);
    return i >= 0 && Button(i).Enabled ? i : -1;
}

namespace {

// Draws a built-in symbol around the centre of r. Pen and brush are set anew on each call, so the
// dashed pen of ZoomBox or the brush of Copy does not carry over to the next button.
void glyph(QPainter &p, TPlotToolButtonKind kind, const QRectF &r, const QColor &ink)
{
    using K = TPlotToolButtonKind;
    const QPointF c = r.center();
    // Half the symbol's size, leaving 5 pixels free on each side: a 24-pixel button gives 7. The
    // shapes are mostly multiples of it and so grow with the button.
    const double s = r.width() / 2 - 5;
    QPen pen(ink, 1.6);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Only the first character counts: a space leaves the lens empty, '-' adds a horizontal stroke
    // and '+' a vertical one as well.
    auto magnifier = [&](const char *sign) {
        p.drawEllipse(QPointF(c.x() - 2, c.y() - 2), s * 0.7, s * 0.7);
        p.drawLine(QPointF(c.x() + s * 0.4, c.y() + s * 0.4), QPointF(c.x() + s, c.y() + s));
        if (sign[0] != ' ') {
            p.drawLine(QPointF(c.x() - 2 - s * 0.4, c.y() - 2), QPointF(c.x() - 2 + s * 0.4, c.y() - 2));
            if (sign[0] == '+')
                p.drawLine(QPointF(c.x() - 2, c.y() - 2 - s * 0.4), QPointF(c.x() - 2, c.y() - 2 + s * 0.4));
        }
    };
    switch (kind) {
    case K::Resume: {
        QPainterPath tri;
        tri.moveTo(c.x() - s * 0.6, c.y() - s);
        tri.lineTo(c.x() + s * 0.8, c.y());
        tri.lineTo(c.x() - s * 0.6, c.y() + s);
        tri.closeSubpath();
        p.fillPath(tri, QColor(30, 130, 40));
        break;
    }
    case K::Pause:
        p.fillRect(QRectF(c.x() - s * 0.7, c.y() - s, s * 0.5, 2 * s), ink);
        p.fillRect(QRectF(c.x() + s * 0.2, c.y() - s, s * 0.5, 2 * s), ink);
        break;
    case K::ScrollAxes:
        p.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
        // d mirrors the arrowheads, so one pass draws those at the left and top ends and the other
        // those at the right and bottom.
        for (int d : {-1, 1}) {
            p.drawLine(QPointF(c.x() + d * s, c.y()), QPointF(c.x() + d * (s - 3), c.y() - 3));
            p.drawLine(QPointF(c.x() + d * s, c.y()), QPointF(c.x() + d * (s - 3), c.y() + 3));
            p.drawLine(QPointF(c.x(), c.y() + d * s), QPointF(c.x() - 3, c.y() + d * (s - 3)));
            p.drawLine(QPointF(c.x(), c.y() + d * s), QPointF(c.x() + 3, c.y() + d * (s - 3)));
        }
        break;
    case K::ZoomAxes: magnifier(" "); break;
    case K::ZoomOut: magnifier("-"); break;
    case K::ZoomIn: magnifier("+"); break;
    case K::Select: {
        QPainterPath arrow;
        arrow.moveTo(c.x() - s * 0.6, c.y() - s);
        arrow.lineTo(c.x() + s * 0.7, c.y() + s * 0.2);
        arrow.lineTo(c.x() + 0.0, c.y() + s * 0.3);
        arrow.lineTo(c.x() - s * 0.6, c.y() + s);
        arrow.closeSubpath();
        p.fillPath(arrow, ink);
        break;
    }
    case K::ZoomBox:
        p.setPen(QPen(ink, 1.2, Qt::DashLine));
        p.drawRect(QRectF(c.x() - s, c.y() - s * 0.7, 2 * s, 1.4 * s));
        break;
    case K::Cursor:
        p.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
        p.drawEllipse(c, s * 0.4, s * 0.4);
        break;
    case K::Edit:
        p.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
        p.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() - s + 3, c.y() + s));
        break;
    case K::Copy:
        p.drawRect(QRectF(c.x() - s, c.y() - s, s * 1.3, s * 1.3));
        // The filled brush makes the front sheet cover the corner of the one behind it.
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(c.x() - s * 0.3, c.y() - s * 0.3, s * 1.3, s * 1.3));
        break;
    case K::Save:
        p.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        p.fillRect(QRectF(c.x() - s * 0.5, c.y() - s, s, s * 0.7), ink);
        break;
    case K::Print:
        p.drawRect(QRectF(c.x() - s, c.y() - s * 0.3, 2 * s, s));
        p.drawRect(QRectF(c.x() - s * 0.6, c.y() - s, s * 1.2, s * 0.7));
        p.drawRect(QRectF(c.x() - s * 0.6, c.y() + s * 0.7, s * 1.2, s * 0.4));
        break;
    default:
        break;
    }
}

} // namespace

// hover is the index of the button under the mouse; an index that matches no button, such as -1,
// highlights none. The painter's state is restored at the end.
void TPlotToolBarButtons::Paint(QPainter &p, const QRect &bar, bool horizontal, int hover) const
{
    p.save();
    // The gradient runs across the bar's thickness: downwards on a horizontal bar, to the right on
    // a vertical one.
    QLinearGradient g(bar.topLeft(), horizontal ? bar.bottomLeft() : bar.topRight());
    g.setColorAt(0, m_theme.GradientStart);
    g.setColorAt(1, m_theme.GradientStop);
    p.fillRect(bar, g);
    // A lighter line along the starting edge and a darker one along the opposite edge give the bar
    // a raised look.
    if (!m_theme.Flat) {
        p.setPen(m_theme.GradientStart.lighter(110));
        p.drawLine(bar.topLeft(), horizontal ? bar.topRight() : bar.bottomLeft());
        p.setPen(m_theme.GradientStop.darker(115));
        p.drawLine(horizontal ? bar.bottomLeft() : bar.topRight(), bar.bottomRight());
    }
    // Smooths the sloping strokes and round corners; it is set after the edge lines, which do not
    // need it.
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < Count(); ++i) {
        const TPlotToolButton &b = Button(i);
        const QRect r = ButtonRect(i, bar, horizontal);
        // Skips hidden buttons and those that do not fit whole, for which ButtonRect returns an
        // empty rectangle.
        if (r.isEmpty() || !bar.intersects(r))
            continue;
        if (b.Kind == TPlotToolButtonKind::Separator) {
            p.setPen(m_theme.Flat ? m_theme.GradientStop.lighter(160) : QColor(140, 145, 160));
            const QPoint c = r.center();
            if (horizontal)
                p.drawLine(c.x(), r.top() + 3, c.x(), r.bottom() - 3);
            else
                p.drawLine(r.left() + 3, c.y(), r.right() - 3, c.y());
            continue;
        }
        // Fades highlight, icon and symbol together. It is set back to 1 after each button,
        // because a separator is drawn without setting the opacity itself.
        p.setOpacity(b.Enabled ? 1.0 : 0.35);
        // Checked colours win over hover colours. A disabled button never reacts to hover but
        // keeps its checked look, faded.
        if (b.Checked || (i == hover && b.Enabled)) {
            p.setPen(b.Checked ? m_theme.CheckedBorder : m_theme.HotBorder);
            p.setBrush(b.Checked ? m_theme.Checked : m_theme.Hot);
            // The half-pixel inset puts the 1-pixel border on pixel centres; on whole coordinates
            // antialiasing would smear it over two pixels.
            p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
        if (b.Kind == TPlotToolButtonKind::Custom)
            b.Icon.paint(&p, r.adjusted(4, 4, -4, -4));
        else
            glyph(p, b.Kind, QRectF(r), m_theme.Ink);
        p.setOpacity(1.0);
    }
    p.restore();
}
