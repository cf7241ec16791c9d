/*
 * Computes where a printed page lies in a preview and how large it is drawn, from page size,
 * resolutions, viewport and zoom. SetPage, SetViewport and SetZoomIndex store their input and end
 * in layout(), which refreshes the painted size and left offset and, for the two fitted zooms, the
 * factor. Margins are kept in inches and turned into pixels on demand, so a new zoom leaves them
 * unchanged. DragPosition only answers where a line may go; DropMargin stores the result.
 */
#include "symedit/ui/PreviewGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace symedit {

namespace {

// Indexed by TPreviewZoom from pz500 to pz50, so the order must match the enum; the search in
// CurrentPresetIndex also relies on the values falling.
constexpr double kPresets[] = {5, 2, 1.5, 1, 0.75, 0.5};
constexpr int kBorder = 10;       // the page's distance from the scroll box's edges
constexpr int kHitDistance = 2;
constexpr int kDragGap = 3;
constexpr int kDropGap = 10;

int Round(double v) { return int(std::lround(v)); }

} // namespace

void TPreviewGeometry::SetPage(int pageWidth, int pageHeight, int printerDpiY, double screenDpi)
{
    m_pageWidth = std::max(1, pageWidth);
    m_pageHeight = std::max(1, pageHeight);
    m_dpiY = std::max(1, printerDpiY);
    m_screenDpi = screenDpi > 0 ? screenDpi : 96;
    // The preset factor depends on both resolutions, so the current zoom is applied again instead
    // of calling layout() alone.
    SetZoomIndex(m_zoomIndex);
}

void TPreviewGeometry::SetViewport(int width, int height)
{
    m_viewWidth = width;
    m_viewHeight = height;
    layout();
}

double TPreviewGeometry::PresetFactor(int index) const
{
    // Printer pixels to screen pixels: with 96 dpi on screen and 1000 on the printer, 100 % is
    // 0.096, and a page 8500 wide is drawn 816 wide.
    return index >= pz500 && index <= pz50 ? m_screenDpi / m_dpiY * kPresets[index] : 0;
}

void TPreviewGeometry::SetZoomIndex(int index)
{
    m_zoomIndex = std::clamp(index, int(pz500), int(pzWholePage));
    if (m_zoomIndex <= pz50)
        m_factor = PresetFactor(m_zoomIndex);
    layout();
}

int TPreviewGeometry::CurrentPresetIndex() const
{
    if (m_zoomIndex <= pz50)
        return m_zoomIndex;
    // Runs from the smallest factor to the largest: a whole page at 0.0527 is above 50 % (0.048),
    // so 75 % (0.072) is returned.
    for (int k = pz50; k >= pz500; --k)
        if (PresetFactor(k) >= m_factor)
            return k;
    return -1;
}

bool TPreviewGeometry::ZoomIn()
{
    const int k = CurrentPresetIndex();
    if (k > pz500)
        SetZoomIndex(k - 1);
    return CanZoomIn();
}

bool TPreviewGeometry::ZoomOut()
{
    // -1: larger than every preset, so the largest is the next smaller one.
    const int k = CurrentPresetIndex();
    if (k < pz50)
        SetZoomIndex(k + 1);
    return CanZoomOut();
}

void TPreviewGeometry::layout()
{
    const double w = std::max(1, m_viewWidth - 2 * kBorder), h = std::max(1, m_viewHeight - 2 * kBorder);
    m_leftOffset = kBorder;
    if (m_zoomIndex == pzPageWidth) {
        m_factor = w / m_pageWidth;
    } else if (m_zoomIndex == pzWholePage) {
        // The side that runs out first decides: 11000/8500 is 1.29 and a 780 by 580 space gives
        // 0.74, so the height sets the factor to 0.0527, and the left offset becomes 176.
        if (double(m_pageHeight) / m_pageWidth <= h / w) {
            m_factor = w / m_pageWidth;
        } else {
            m_factor = h / m_pageHeight;
            m_leftOffset = Round((m_viewWidth - m_pageWidth * m_factor) / 2);
        }
    }
    m_paintWidth = Round(m_pageWidth * m_factor);
    m_paintHeight = Round(m_pageHeight * m_factor);
    if (m_zoomIndex <= pz50 && m_paintWidth < m_viewWidth - 2 * kBorder)
        m_leftOffset = (m_viewWidth - m_paintWidth) / 2;
}

void TPreviewGeometry::SetMargins(const TPreviewMargins &margins) { m_margins = margins; }

std::array<int, 4> TPreviewGeometry::MarginLines() const
{
    return {Round(m_dpiY * m_margins.Left * m_factor), Round((m_pageWidth - m_dpiY * m_margins.Right) * m_factor),
            Round(m_dpiY * m_margins.Top * m_factor), Round((m_pageHeight - m_dpiY * m_margins.Bottom) * m_factor)};
}

TPreviewMouseState TPreviewGeometry::HitMargin(int x, int y) const
{
    const auto lines = MarginLines();
    if (std::abs(x - lines[0]) <= kHitDistance)
        return pmsLeft;
    if (std::abs(x - lines[1]) <= kHitDistance)
        return pmsRight;
    if (std::abs(y - lines[2]) <= kHitDistance)
        return pmsTop;
    if (std::abs(y - lines[3]) <= kHitDistance)
        return pmsBottom;
    return pmsNormal;
}

namespace {

// The allowed range of a margin line: inside the page and gap pixels from the opposite line.
int ClampMargin(TPreviewMouseState which, int pos, const std::array<int, 4> &lines, int width, int height, int gap)
{
    switch (which) {
    // std::clamp needs a lower bound not above the upper one. With the opposite line at 6 and a
    // gap of 10 the upper bound would be -4; max raises it to 0, and min does the same job at the
    // far edge.
    case pmsLeft: return std::clamp(pos, 0, std::max(0, lines[1] - gap));
    case pmsRight: return std::clamp(pos, std::min(width, lines[0] + gap), width);
    case pmsTop: return std::clamp(pos, 0, std::max(0, lines[3] - gap));
    case pmsBottom: return std::clamp(pos, std::min(height, lines[2] + gap), height);
    case pmsNormal: break;
    }
    return pos;
}

} // namespace

int TPreviewGeometry::DragPosition(TPreviewMouseState which, int pos) const
{
    return ClampMargin(which, pos, MarginLines(), m_paintWidth, m_paintHeight, kDragGap);
}

bool TPreviewGeometry::DropMargin(TPreviewMouseState which, int pos)
{
    const auto lines = MarginLines();
    const int p = ClampMargin(which, pos, lines, m_paintWidth, m_paintHeight, kDropGap);
    // pmsNormal also lands on 3, but the next test rejects it before the index is used.
    const int index = which == pmsLeft ? 0 : which == pmsRight ? 1 : which == pmsTop ? 2 : 3;
    if (which == pmsNormal || p == lines[size_t(index)] || pixelsPerInch() <= 0)
        return false;
    const double ppi = pixelsPerInch();
    switch (which) {
    case pmsLeft: m_margins.Left = p / ppi; break;
    case pmsRight: m_margins.Right = (m_paintWidth - p) / ppi; break;
    case pmsTop: m_margins.Top = p / ppi; break;
    case pmsBottom: m_margins.Bottom = (m_paintHeight - p) / ppi; break;
    case pmsNormal: break;
    }
    layout();
    return true;
}

void TPreviewGeometry::SetPageCount(int count)
{
    m_pageCount = std::max(1, count);
    // Clamps the page again: with page 4 shown (counted from 0) and 3 pages left, it becomes 2.
    SetCurrentPage(m_currentPage);
}

bool TPreviewGeometry::SetCurrentPage(int page)
{
    const int clamped = std::clamp(page, 0, m_pageCount - 1);
    const bool changed = clamped != m_currentPage;
    m_currentPage = clamped;
    return changed;
}

} // namespace symedit
