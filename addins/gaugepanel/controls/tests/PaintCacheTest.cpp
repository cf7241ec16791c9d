/*
 * Compares pictures painted through TPaintCache with the same pictures painted directly.
 * TBarPicture splits the work as an instrument does: the bevel goes through the cache, the bar is
 * drawn on top each time. The cache key holds the size and the bevel's generation but not the
 * value, so a moving bar reuses the background.
 */
#include "addins/gaugepanel/controls/BarSettings.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/PaintCache.h"

#include <gtest/gtest.h>

namespace {

// A bar instrument's picture: bevel with a gradient face (cached), then the
// bar at the value (painted every time).
struct TBarPicture
{
    TControlBevel bevel;
    TBarSettings bar;
    TPaintCache cache;

    TBarPicture()
    {
        bevel.SurfaceGrad.SetVisible(true);
        bevel.SurfaceGrad.SetStyle(6);
    }

    void Background(QPainter &p)
    {
        TAbCanvas c(p);
        AbMath::TRectEdges r{0, 0, 120, 60};
        bevel.PaintFilledBevel(c, r);
        // Takes the rectangle as the bevel call leaves it. A cached paint skips this method, so
        // the bar then relies on the rectangle from the last run.
        bar.BarRect = r;
    }

    QImage Paint(int ppt, bool cached)
    {
        QImage out(120, 60, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::white);
        QPainter p(&out);
        if (cached)
            p.drawImage(0, 0, cache.Background({QSize(120, 60), bevel.Generation(), true, false, 0},
                                               [this](QPainter &q) { Background(q); }));
        else
            Background(p);
        TAbCanvas c(p);
        bar.PaintBar(c, ppt, true);
        return out;
    }
};

TEST(PaintCache, CachedAndUncachedPaintsAreIdentical)
{
    TBarPicture picture;
    for (int ppt : {0, 333, 1000}) {
        const QImage cached = picture.Paint(ppt, true);
        EXPECT_EQ(cached, picture.Paint(ppt, false)) << ppt;
    }
    // Three values share one background; the direct paints do not count.
    EXPECT_EQ(picture.cache.Rebuilds(), 1);
    picture.bevel.SetColor(0x0000FF); // a settings change bumps the generation
    EXPECT_EQ(picture.Paint(500, true), picture.Paint(500, false));
    EXPECT_EQ(picture.cache.Rebuilds(), 2);
}

// A part the caller covers is left out of the copy, and only that part.
TEST(PaintCache, CoveredPartIsNotCopied)
{
    TBarPicture picture;
    const TPaintCache::TKey key{QSize(120, 60), picture.bevel.Generation(), true, false, 0};
    auto background = [&](QPainter &q) { picture.Background(q); };
    for (bool opaque : {true, false}) {
        QImage full(120, 60, QImage::Format_ARGB32_Premultiplied), holed = full;
        full.fill(Qt::red);
        // Red marks what the cache left untouched: inside the hole, x 30 to 79 and y 10 to 34, it
        // must survive, and elsewhere both images must agree.
        holed.fill(Qt::red);
        {
            QPainter p(&full);
            picture.cache.Draw(p, key, opaque, background);
        }
        const QRect hole(30, 10, 50, 25);
        {
            QPainter p(&holed);
            picture.cache.Draw(p, key, opaque, background, hole);
        }
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(holed.pixel(x, y), hole.contains(x, y) ? qRgb(255, 0, 0) : full.pixel(x, y))
                    << x << "," << y << (opaque ? " opaque" : " transparent");
    }
}

} // namespace
