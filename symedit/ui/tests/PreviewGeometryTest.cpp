#include "symedit/ui/PreviewGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace symedit;

namespace {

// A letter page of a 1000 dpi printer on a 96 dpi screen: 100 % is 0.096 screen px per printer px.
TPreviewGeometry Letter(int viewWidth, int viewHeight, int zoom)
{
    TPreviewGeometry g;
    g.SetViewport(viewWidth, viewHeight);
    g.SetPage(8500, 11000, 1000, 96);
    g.SetZoomIndex(zoom);
    return g;
}

} // namespace

TEST(PreviewGeometry, ZoomStepsFromPresetsPageWidthAndWholePage)
{
    struct Case { int view; int zoom; int preset; bool zoomIn; int afterIn; bool zoomOut; int afterOut; };
    const Case cases[] = {
        // Page width between 100 % and 150 %: it steps from 150 %, in to 200 %, out to 100 %.
        {1040, pzPageWidth, pz150, true, pz200, true, pz100},
        {800, pz100, pz100, true, pz150, true, pz75},
        {800, pz500, pz500, false, pz500, true, pz200},
        // 50 %: zooming out does nothing and stays disabled.
        {800, pz50, pz50, true, pz75, false, pz50},
    };
    for (const Case &c : cases) {
        TPreviewGeometry in = Letter(c.view, 1200, c.zoom);
        EXPECT_EQ(in.CurrentPresetIndex(), c.preset) << c.view << ' ' << c.zoom;
        EXPECT_EQ(in.CanZoomIn(), c.zoomIn);
        in.ZoomIn();
        EXPECT_EQ(in.ZoomIndex(), c.afterIn) << c.zoom;
        TPreviewGeometry out = Letter(c.view, 1200, c.zoom);
        EXPECT_EQ(out.ZoomOut(), out.CanZoomOut());
        EXPECT_EQ(out.ZoomIndex(), c.afterOut) << c.zoom;
    }
    // A whole page larger than 500 %: no preset is as large; out goes to 500 %.
    TPreviewGeometry tiny;
    tiny.SetViewport(4000, 4000);
    tiny.SetPage(100, 100, 1000, 96);
    EXPECT_EQ(tiny.CurrentPresetIndex(), -1);
    EXPECT_FALSE(tiny.CanZoomIn());
    tiny.ZoomOut();
    EXPECT_EQ(tiny.ZoomIndex(), pz500);
}

TEST(PreviewGeometry, WholePageAndPageWidthFactors)
{
    // A tall page in a wide box: the height decides and the page is centred.
    const TPreviewGeometry whole = Letter(800, 600, pzWholePage);
    EXPECT_DOUBLE_EQ(whole.Factor(), 580.0 / 11000);
    EXPECT_EQ(whole.PaintHeight(), 580);
    EXPECT_EQ(whole.LeftOffset(), int(std::lround((800 - 8500 * (580.0 / 11000)) / 2)));
    // A narrow box: the width decides.
    const TPreviewGeometry narrow = Letter(300, 900, pzWholePage);
    EXPECT_DOUBLE_EQ(narrow.Factor(), 280.0 / 8500);
    EXPECT_EQ(narrow.LeftOffset(), 10);
    const TPreviewGeometry width = Letter(1040, 300, pzPageWidth);
    EXPECT_DOUBLE_EQ(width.Factor(), 1020.0 / 8500);
    EXPECT_EQ(width.PaintWidth(), 1020);
    // A preset narrower than the box is centred.
    const TPreviewGeometry small = Letter(2000, 600, pz50);
    EXPECT_EQ(small.LeftOffset(), (2000 - small.PaintWidth()) / 2);
}

TEST(PreviewGeometry, MarginsStopTenPixelsFromTheOppositeOneAndAreStoredInInches)
{
    TPreviewGeometry g = Letter(1040, 1200, pzPageWidth);   // 120 screen px per inch
    const auto lines = g.MarginLines();
    EXPECT_EQ(lines[0], 90);    // 0.75 in
    EXPECT_EQ(lines[1], 1020 - 60);
    EXPECT_EQ(g.HitMargin(lines[0] + 2, 500), pmsLeft);
    EXPECT_EQ(g.HitMargin(lines[0] + 3, 500), pmsNormal);
    EXPECT_EQ(g.HitMargin(500, lines[3] - 1), pmsBottom);
    // While dragging: 3 px from the opposite line, never outside the page.
    EXPECT_EQ(g.DragPosition(pmsLeft, 5000), lines[1] - 3);
    EXPECT_EQ(g.DragPosition(pmsRight, 5000), 1020);
    EXPECT_EQ(g.DragPosition(pmsTop, -40), 0);
    // Dropped: 10 px, in inches.
    ASSERT_TRUE(g.DropMargin(pmsLeft, 5000));
    EXPECT_EQ(g.MarginLines()[0], lines[1] - 10);
    EXPECT_DOUBLE_EQ(g.Margins().Left, (lines[1] - 10) / 120.0);
    // The right margin cannot pass the left one now.
    EXPECT_FALSE(g.DropMargin(pmsRight, 900));
    ASSERT_TRUE(g.DropMargin(pmsLeft, 90));
    ASSERT_TRUE(g.DropMargin(pmsRight, 1020 - 120));
    EXPECT_DOUBLE_EQ(g.Margins().Right, 1.0);
    EXPECT_FALSE(g.DropMargin(pmsRight, g.MarginLines()[1])); // not moved
}

TEST(PreviewGeometry, PagesAreClamped)
{
    TPreviewGeometry g = Letter(800, 600, pzWholePage);
    g.SetPageCount(3);
    EXPECT_FALSE(g.PrevPageEnabled());
    EXPECT_TRUE(g.SetCurrentPage(2));
    // Page Down on the last page stays there.
    EXPECT_FALSE(g.SetCurrentPage(3));
    EXPECT_EQ(g.CurrentPage(), 2);
    EXPECT_FALSE(g.NextPageEnabled());
    EXPECT_TRUE(g.PrevPageEnabled());
    g.SetPageCount(1);
    EXPECT_EQ(g.CurrentPage(), 0);
    EXPECT_FALSE(g.SetCurrentPage(-5));
}
