#pragma once
// The print preview's arithmetic without a widget: zoom presets, page width and whole page,
// where the page and its margin lines lie in the paint box, dragging and dropping a margin
// (stored in inches), and the current page.

#include <array>

namespace symedit {

enum TPreviewZoom { pz500, pz200, pz150, pz100, pz75, pz50, pzPageWidth, pzWholePage };
enum TPreviewMouseState { pmsNormal, pmsLeft, pmsRight, pmsTop, pmsBottom };

struct TPreviewMargins
{
    double Left = 0.75, Right = 0.5, Top = 0.75, Bottom = 0.75;   // inches
};

class TPreviewGeometry
{
public:
    // The printer's page in its pixels and vertical resolution, and the screen's resolution.
    void SetPage(int pageWidth, int pageHeight, int printerDpiY, double screenDpi);
    // The scroll box's client size.
    void SetViewport(int width, int height);

    double PresetFactor(int index) const;
    int ZoomIndex() const { return m_zoomIndex; }
    double Factor() const { return m_factor; }
    void SetZoomIndex(int index);
    // The preset the zoom commands step from: the index itself for presets; for page width
    // and whole page the first preset from 50 % upwards at least as large (-1: none is).
    int CurrentPresetIndex() const;
    bool CanZoomIn() const { return CurrentPresetIndex() > pz500; }
    bool CanZoomOut() const { return CurrentPresetIndex() < pz50; }
    // Each returns whether the same step is possible afterwards.
    bool ZoomIn();
    bool ZoomOut();

    // The page in the paint box (scroll positions not applied).
    int LeftOffset() const { return m_leftOffset; }
    int PaintWidth() const { return m_paintWidth; }
    int PaintHeight() const { return m_paintHeight; }

    const TPreviewMargins &Margins() const { return m_margins; }
    void SetMargins(const TPreviewMargins &margins);
    // The margin lines in paint-box pixels: left, right, top, bottom.
    std::array<int, 4> MarginLines() const;
    // Which margin line a press at (x, y) lies within 2 px of (left, right, top, bottom first).
    TPreviewMouseState HitMargin(int x, int y) const;
    // The position a dragged margin line is drawn at: inside the page, 3 px from the opposite one.
    int DragPosition(TPreviewMouseState which, int pos) const;
    // Drops the margin: at least 10 px from the opposite line; true when it moved (stored in inches).
    bool DropMargin(TPreviewMouseState which, int pos);

    int PageCount() const { return m_pageCount; }
    void SetPageCount(int count);
    int CurrentPage() const { return m_currentPage; }
    // Clamped to the pages; true when the page changed.
    bool SetCurrentPage(int page);
    bool NextPageEnabled() const { return m_currentPage < m_pageCount - 1; }
    bool PrevPageEnabled() const { return m_currentPage > 0; }

private:
    void layout();
    double pixelsPerInch() const { return m_dpiY * m_factor; }

    int m_pageWidth = 8500, m_pageHeight = 11000, m_dpiY = 1000;
    double m_screenDpi = 96;
    int m_viewWidth = 800, m_viewHeight = 600;
    int m_zoomIndex = pzWholePage;
    double m_factor = 0;
    int m_leftOffset = 10, m_paintWidth = 0, m_paintHeight = 0;
    TPreviewMargins m_margins;
    int m_pageCount = 1, m_currentPage = 0;
};

} // namespace symedit
