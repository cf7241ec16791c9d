/*
 * Paints colour gradients, smoothly through Qt or as solid bands, and provides a widget that
 * chains several of them along one axis. The widget's paintEvent lets Stretches cut its extent at
 * the section positions, and FillGradientRect paints one stretch at a time, with GradientBands
 * behind the curved types. Sections report their changes to the collection that owns them, which
 * schedules a repaint of the widget.
 */
#include "common/controls/ZentGradient.h"

#include "common/controls/ZentControls.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace ZentColors;

namespace {

// Half-to-even rounding, as the cosine and sine steps were tabulated.
int roundEven(double v) { return int(std::nearbyint(v)); }

int channelOf(TColor rgb, int shift) { return int((rgb >> shift) & 0xFF); }

// Works on each 8-bit channel separately. The linear type divides by n - 1, so its last band
// reaches the end colour; the curved types divide a quarter circle by n, so their last band can
// stop short of it.
TColor bandColor(int i, int n, TColor from, TColor to, TGradientType type)
{
    // A single band has nothing to run towards, and n - 1 would be a zero divisor in the linear
    // case.
    if (n <= 1)
        return from;
    TColor result = 0;
    for (int shift : {0, 8, 16}) {
        const int a = channelOf(from, shift), b = channelOf(to, shift);
        int v = 0;
        // The curves are scaled to thousandths. For band 1 of 4 and a channel running from 0 to
        // 250, linear gives about 83, cosine 250 - 231 = 19 and sine about 96.
        switch (type) {
        case gtLinear: v = a + MulDiv(i, b - a, n - 1); break;
        case gtRound1: v = b - MulDiv(roundEven(std::cos(i * M_PI / 2 / n) * 1000), b - a, 1000); break;
        case gtRound2: v = a + MulDiv(roundEven(std::sin(i * M_PI / 2 / n) * 1000), b - a, 1000); break;
        }
        result |= TColor(qBound(0, v, 255)) << shift;
    }
    return result;
}

} // namespace

QList<TGradientBand> GradientBands(int extent, TColor rgbFrom, TColor rgbTo, TGradientType type)
{
    QList<TGradientBand> bands;
    if (extent <= 0)
        return bands;
    const int n = qMin(extent, 256);
    int nearEdge = 0;
    for (int i = 0; i < n; ++i) {
        // Each edge is derived from the full extent instead of adding up widths, so rounding
        // errors do not pile up and the last band ends exactly at extent. With 300 pixels and 256
        // bands, a band is 1 or 2 pixels wide.
        const int farEdge = MulDiv(i + 1, extent, n);
        if (farEdge > nearEdge)
            bands.append({nearEdge, farEdge, bandColor(i, n, rgbFrom, rgbTo, type)});
        nearEdge = farEdge;
        if (farEdge >= extent)
            break;
    }
    return bands;
}

void FillSolidRect(QPainter &painter, const QRect &rect, TColor color)
{
    painter.fillRect(rect, ToQColor(color));
}

void FillGradientRect(QPainter &painter, const QRect &rect, TColor colorFrom, TColor colorTo,
                      bool horizontal, TGradientType type)
{
    const TColor from = ColorToRGB(colorFrom), to = ColorToRGB(colorTo);
    if (from == to) {
        FillSolidRect(painter, rect, from);
        return;
    }
    if (type == gtLinear) {
        // QRect::right and bottom name the last pixel inside, so + 1 puts the end stop on the
        // outer edge: at left 0 and width 100 that is 100, not 99.
        QLinearGradient g(rect.topLeft(), horizontal ? QPointF(rect.right() + 1, rect.top())
                                                     : QPointF(rect.left(), rect.bottom() + 1));
        g.setColorAt(0, ToQColor(from));
        g.setColorAt(1, ToQColor(to));
        painter.fillRect(rect, g);
        return;
    }
    const int extent = horizontal ? rect.width() : rect.height();
    for (const TGradientBand &band : GradientBands(extent, from, to, type)) {
        const QRect r = horizontal ? QRect(rect.left() + band.Near, rect.top(), band.Far - band.Near, rect.height())
                                   : QRect(rect.left(), rect.top() + band.Near, rect.width(), band.Far - band.Near);
        painter.fillRect(r, ToQColor(band.Color));
    }
}

// ---- sections ---------------------------------------------------------------

void TzentColorSection::SetStartColor(TColor color)
{
    m_startColor = color;
    changed();
}

void TzentColorSection::SetStartPosition(int percent)
{
    m_startPosition = percent;
    changed();
}

void TzentColorSection::SetGradientType(TGradientType type)
{
    m_type = type;
    changed();
}

void TzentColorSection::changed() { m_owner->changed(); }

TzentColorSections::~TzentColorSections() { qDeleteAll(m_items); }

// The collection owns the section. The returned pointer holds until Delete, Clear, Assign or the
// destructor removes it.
TzentColorSection *TzentColorSections::Add()
{
    auto *item = new TzentColorSection(this);
    m_items.append(item);
    changed();
    return item;
}

// The index must lie between 0 and Count() - 1, as takeAt requires.
void TzentColorSections::Delete(int index)
{
    delete m_items.takeAt(index);
    changed();
}

void TzentColorSections::Clear()
{
    qDeleteAll(m_items);
    m_items.clear();
    changed();
}

void TzentColorSections::Assign(const TzentColorSections &source)
{
    // Assigning a collection to itself would delete the sections before they could be copied.
    if (&source == this)
        return;
    qDeleteAll(m_items);
    m_items.clear();
    for (const TzentColorSection *s : source.m_items) {
        // The copies get this collection as owner, so later edits repaint this gradient and not
        // the source's. Writing the fields directly leaves one repaint request for the whole copy.
        auto *item = new TzentColorSection(this);
        item->m_startColor = s->m_startColor;
        item->m_startPosition = s->m_startPosition;
        item->m_type = s->m_type;
        m_items.append(item);
    }
    changed();
}

void TzentColorSections::changed()
{
    if (m_gradient)
        m_gradient->update();
}

// ---- control ----------------------------------------------------------------

TzentGradient::TzentGradient(QWidget *parent) : QWidget(parent), m_sections(this)
{
    // Promises Qt that paintEvent covers the whole widget, so the background is not erased first.
    // The stretches must therefore join without gaps.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(65, 65);
}

TzentGradient::~TzentGradient() = default;

void TzentGradient::SetColorFrom(TColor color)
{
    if (color != m_colorFrom) {
        m_colorFrom = color;
        update();
    }
}

void TzentGradient::SetColorTo(TColor color)
{
    if (color != m_colorTo) {
        m_colorTo = color;
        update();
    }
}

void TzentGradient::SetOrientation(TGradientOrientation orientation)
{
    if (orientation != m_orientation) {
        m_orientation = orientation;
        update();
    }
}

void TzentGradient::SetGradientType(TGradientType type)
{
    if (type != m_type) {
        m_type = type;
        update();
    }
}

// Each accepted section closes the open stretch and starts the next with its own colour and type.
// For an extent of 200, white to red with one blue section at 25 percent gives [0, 50) white to
// blue and [50, 200) blue to red.
QList<TGradientStretch> TzentGradient::Stretches(int extent) const
{
    QList<TGradientStretch> result;
    TColor color = m_colorFrom;
    TGradientType type = m_type;
    int position = 0, edge = 0;
    for (int i = 0; i < m_sections.Count(); ++i) {
        const TzentColorSection *s = m_sections.Item(i);
        // position starts at 0, so a section at 0 percent is skipped as well.
        if (s->StartPosition() <= position)
            continue;
        const int farEdge = MulDiv(s->StartPosition(), extent, 100);
        result.append({edge, farEdge, color, s->StartColor(), type});
        edge = farEdge;
        color = s->StartColor();
        position = s->StartPosition();
        type = s->GradientType();
    }
    // Comes out empty when the last section sits at 100 percent and reversed when it lies beyond;
    // paintEvent skips both.
    result.append({edge, extent, color, m_colorTo, type});
    return result;
}

void TzentGradient::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_sections.Count() == 0 && m_colorFrom == m_colorTo) {
        FillSolidRect(p, rect(), m_colorFrom);
        return;
    }
    const bool horizontal = m_orientation == goHorizontal;
    const int extent = horizontal ? width() : height();
    for (const TGradientStretch &s : Stretches(extent)) {
        if (s.Far <= s.Near)
            continue;
        const QRect r = horizontal ? QRect(s.Near, 0, s.Far - s.Near, height())
                                   : QRect(0, s.Near, width(), s.Far - s.Near);
        FillGradientRect(p, r, s.From, s.To, horizontal, s.Type);
    }
}

void TzentGradient::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Letting go outside the control cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick();
}
