#include "addins/plot/model/PlotPointStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The summaries must agree with a plain scan of the points they cover, also
// across null points and on every level.
TEST(PlotPointStore, SummariesAndStatisticsFollowTheAppendedPoints)
{
    TPlotPointStore store;
    const uint64_t n = 64 * 8 * 8 + 100;  // three full levels and a partial block
    for (uint64_t i = 0; i < n; ++i) {
        const bool null = i % 97 == 5;
        const double y = double((i * 7919) % 1000) - 500.0;
        ASSERT_TRUE(store.Append(double(i) * 0.5, y, null));
    }
    ASSERT_EQ(store.Count(), n);
    ASSERT_GE(store.SummaryLevels(), 3);
    for (int level = 0; level < 3; ++level) {
        uint64_t span = TPlotPointStore::BlockPoints;
        for (int l = 0; l < level; ++l)
            span *= TPlotPointStore::BlockFanOut;
        ASSERT_EQ(store.SummaryCount(level), n / span) << level;
        for (uint64_t b = 0; b < store.SummaryCount(level); ++b) {
            const TPlotPointStore::TBlock &block = store.Block(level, b);
            double lo = 1e300, hi = -1e300;
            for (uint64_t i = b * span; i < (b + 1) * span; ++i)
                if (!store.IsNull(i)) {
                    lo = std::min(lo, store.Y(i));
                    hi = std::max(hi, store.Y(i));
                }
            EXPECT_EQ(block.FirstX, store.X(b * span));
            EXPECT_EQ(block.MinY, lo);
            EXPECT_EQ(block.MaxY, hi);
        }
    }
    double sum = 0, lo = 1e300, hi = -1e300;
    uint64_t values = 0;
    for (uint64_t i = 0; i < n; ++i)
        if (!store.IsNull(i)) {
            sum += store.Y(i);
            lo = std::min(lo, store.Y(i));
            hi = std::max(hi, store.Y(i));
            ++values;
        }
    EXPECT_EQ(store.ValueCount(), values);
    EXPECT_EQ(store.MinY(), lo);
    EXPECT_EQ(store.MaxY(), hi);
    EXPECT_DOUBLE_EQ(store.MeanY(), sum / double(values));
    EXPECT_TRUE(store.IsNull(5));
    EXPECT_EQ(store.Y(5), 0.0);
    EXPECT_FALSE(store.IsNull(6));
}

TEST(PlotPointStore, RingSizeMovesTheLogicalStart)
{
    TPlotPointStore store;
    for (int i = 0; i < 10; ++i)
        store.Append(i, i * 10.0, i == 8, 4);
    EXPECT_EQ(store.Count(), 4u);
    EXPECT_EQ(store.Start(), 6u);
    EXPECT_EQ(store.X(0), 6.0);
    EXPECT_TRUE(store.IsNull(2));
    EXPECT_FALSE(store.IsNull(3));
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.Start(), 0u);
}

} // namespace
