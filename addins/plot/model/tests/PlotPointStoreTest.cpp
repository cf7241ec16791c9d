#include "addins/plot/model/PlotPointStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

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

// A ring drops the chunks before its start (once no reader holds a lease)
// and reuses them: its memory stays that of the points it keeps, however many
// pass through, and what it keeps reads as appended.
TEST(PlotPointStore, RingRunsOnInBoundedMemoryAndKeepsChunksWhileLeased)
{
    constexpr int64_t Ring = 20000;
    TPlotPointStore ring, plain;
    uint64_t bytesAfterFirstPass = 0;
    for (uint64_t i = 0; i < 1000000; ++i) {
        ASSERT_TRUE(ring.Append(double(i), double(i % 1000), i % 4099 == 7, Ring));
        plain.Append(double(i), double(i % 1000), false);
        if (i == 400000)
            bytesAfterFirstPass = ring.AllocatedBytes();
    }
    EXPECT_EQ(ring.Count(), uint64_t(Ring));
    // (Chunks come and go with the phase of the ring's start: bounded, not equal.)
    EXPECT_LT(ring.AllocatedBytes(), bytesAfterFirstPass * 3 / 2);
    EXPECT_LT(ring.AllocatedBytes() * 5, plain.AllocatedBytes());
    for (uint64_t i = 0; i < ring.Count(); ++i) {
        const uint64_t abs = ring.Start() + i;
        ASSERT_EQ(ring.X(i), double(abs));
        ASSERT_EQ(ring.IsNull(i), abs % 4099 == 7) << abs;
    }
    // Summaries of the kept points are still there and right.
    const uint64_t firstBlock = (ring.Start() + TPlotPointStore::BlockPoints - 1) / TPlotPointStore::BlockPoints;
    EXPECT_EQ(ring.Block(0, firstBlock).FirstX, double(firstBlock * TPlotPointStore::BlockPoints));

    // Under a lease nothing is dropped: a reader may still look at the old points.
    ring.AcquireRead();
    const uint64_t oldStart = ring.Start();
    const double oldX = ring.PointAt(oldStart).X;
    for (uint64_t i = 1000000; i < 1100000; ++i)
        ring.Append(double(i), 0.0, false, Ring);
    EXPECT_EQ(ring.PointAt(oldStart).X, oldX);
    const uint64_t leasedBytes = ring.AllocatedBytes();
    ring.ReleaseRead();
    // The first append after the lease goes gives them back, not the next
    // chunk boundary: a reader busy at every boundary must not keep them.
    ASSERT_NE(uint64_t(1100000) % TPlotPointStore::ChunkPoints, 0u);
    ring.Append(1100000.0, 0.0, false, Ring);
    EXPECT_LT(ring.AllocatedBytes(), leasedBytes);
}

// A clear waits for the lease a reader on another thread holds.
TEST(PlotPointStore, ClearWaitsForTheReadersLease)
{
    TPlotPointStore store;
    for (int i = 0; i < 100000; ++i)
        store.Append(i, i, false);
    std::atomic<bool> readerDone{false};
    std::atomic<double> sum{0.0};
    store.AcquireRead();
    const uint64_t end = store.End();
    std::thread reader([&] {
        double s = 0;
        for (uint64_t i = 0; i < end; ++i)
            s += store.PointAt(i).Y;
        sum = s;
        readerDone = true;
        store.ReleaseRead();
    });
    store.Clear();
    EXPECT_TRUE(readerDone.load());
    reader.join();
    EXPECT_EQ(sum.load(), 99999.0 * 100000.0 / 2.0);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(store.Append(1, 2, false));
    EXPECT_EQ(store.Y(0), 2.0);
}

} // namespace
