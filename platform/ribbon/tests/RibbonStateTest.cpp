/*
 * Checks that a saved state loads back equal, and that damaged or foreign blocks are refused
 * without touching the state already held.
 */
#include "platform/ribbon/RibbonState.h"

#include <gtest/gtest.h>

TEST(RibbonState, RoundTrip)
{
    TRibbonState state;
    // The negative id checks that the sign survives the trip.
    state.QuickAccessShown = {21, 22, -5, 102};
    state.Minimized = true;
    TRibbonState back;
    ASSERT_TRUE(back.Load(state.Save()));
    EXPECT_EQ(back.QuickAccessShown, state.QuickAccessShown);
    EXPECT_TRUE(back.Minimized);
    EXPECT_FALSE(back.QuickAccessBelow);
}

TEST(RibbonState, RefusesForeignAndDamagedBlocks)
{
    TRibbonState good;
    good.QuickAccessShown = {21, 22};
    const QByteArray block = good.Save();
    QByteArray wrongVersion = block;
    // Index 4 lies in the version and index 6 in the flags, so both must follow any change of the
    // layout.
    wrongVersion[4] = 2;
    QByteArray longer = block + QByteArray(1, '\0');
    QByteArray badFlags = block;
    badFlags[6] = char(0x80);
    const QList<QByteArray> bad = {QByteArray(), block.left(block.size() - 1), block.left(5), longer, wrongVersion,
                                   badFlags, QByteArray("<ribbon><qat/></ribbon>"), QByteArray(64, '\xff')};
    for (const QByteArray &b : bad) {
        TRibbonState state;
        state.QuickAccessShown = {1};
        EXPECT_FALSE(state.Load(b)) << b.toHex().constData();
        EXPECT_EQ(state.QuickAccessShown, QList<int>{1});
    }
}
