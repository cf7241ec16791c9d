/*
 * Checks how bit grid items turn start bits into cells, how the layered cell map follows changes
 * to the items, and how the integer sets behave at their edges. TestGrid stands in for a real
 * grid, and addItem places items through the same refresh steps as a move. Tabled cases fix the
 * numbering formats, while two seeded random tests compare the grid with an independent
 * calculation, once with a data buffer and once with a scan of the cell map. Rows and columns
 * count from 1, so byte 0 is row 1.
 */
#include "symedit/views/core/BitGridItems.h"

#include "common/DataBuff.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <set>

namespace symedit {
namespace {

// A grid core that counts its repaints.
class TestGrid : public TBitGridCore
{
public:
    int Repaints = 0;

protected:
    void RepaintGrid() override { ++Repaints; }
};

// Sets start and length between the rmMoving and rmMoved refreshes, so that the cell map knows the
// item when this returns. The length may come out shorter than asked for: 16 bits from bit 60 end
// up as 4.
TVarItem *addItem(TestGrid &g, bool motorola, int start, int length)
{
    TVarItem *item = g.Items().Add(false);
    item->SetIsMotorola(motorola);
    g.Refresh(rmMoving, item);
    item->SetBitstart(start);
    item->SetBitlength(length);
    g.Refresh(rmMoved, item);
    return item;
}

TEST(BitGridItems, StartBitFormatsAndCells)
{
    // The same cells can have different start numbers. A 16-bit Motorola field over bytes 0 and 1
    // starts at 7 when counted from its most significant bit and at 8 when counted from its least
    // significant one. In the last case sequential Intel start 10 is byte 1, bit 7 - 2 = 5, hence
    // column 8 - 5 = 3; four bits upwards end at byte 2 bit 0, which is number 23 in that
    // numbering.
    struct {
        bool motorola;
        TMotorolaFormat mf;
        TIntelFormat inf;
        TBitAlignment align;
        int start, length;
        int byte, bit;
        TCell first, last;
        int msb, lsb;
    } cases[] = {
        {true, mfForwardMSB, ifStandard, baNormal, 7, 16, 0, 7, {1, 1}, {2, 8}, 7, 8},
        {true, mfForwardLSB, ifStandard, baNormal, 8, 16, 0, 7, {1, 1}, {2, 8}, 7, 8},
        {true, mfSequentiell, ifStandard, baNormal, 0, 8, 0, 7, {1, 1}, {1, 8}, 0, 7},
        {false, mfForwardMSB, ifStandard, baNormal, 4, 8, 0, 4, {1, 4}, {2, 5}, 11, 4},
        {false, mfForwardMSB, ifSequentiell, baNormal, 0, 1, 0, 7, {1, 1}, {1, 1}, 0, 0},
        {false, mfForwardMSB, ifStandard, baInvert, 4, 8, 0, 4, {1, 5}, {2, 4}, 11, 4},
        {true, mfForwardMSB, ifStandard, baInvert, 7, 16, 0, 7, {1, 8}, {2, 1}, 7, 8},
        {false, mfForwardMSB, ifSequentiell, baNormal, 10, 4, 1, 5, {2, 3}, {3, 8}, 23, 10},
    };
    for (const auto &c : cases) {
        TestGrid g;
        g.SetBitAlignment(c.align);
        g.Variables().SetMotorolaFormat(c.mf);
        g.Variables().SetIntelFormat(c.inf);
        // The test calls no Refresh here, so the positions have to be right after the setters.
        TVarItem *item = g.Items().Add(false);
        ASSERT_NE(item, nullptr);
        item->SetIsMotorola(c.motorola);
        item->SetBitstart(c.start);
        item->SetBitlength(c.length);
        const std::string what = std::to_string(c.start) + "/" + std::to_string(c.length);
        EXPECT_EQ(item->BytePos(), c.byte) << what;
        EXPECT_EQ(item->BitPos(), c.bit) << what;
        EXPECT_EQ(item->CellPos().FirstCell, c.first) << what;
        EXPECT_EQ(item->CellPos().LastCell, c.last) << what;
        EXPECT_EQ(item->GetMsbLsb(), std::make_pair(c.msb, c.lsb)) << what;
        // Reading the start back must undo the conversion into byte and bit, whatever format and
        // alignment are set.
        EXPECT_EQ(item->Bitstart(), c.start) << what;
    }
}

TEST(BitGridItems, ForwardLsbLengthKeepsTheLeastSignificantBit)
{
    TestGrid g;
    g.Variables().SetMotorolaFormat(mfForwardLSB);
    TVarItem *item = g.Items().Add(false);
    item->SetIsMotorola(true);
    // The start is set before the length, so the length changes that follow must move the anchor
    // and leave bit 12 as the start.
    item->SetBitstart(12);
    item->SetBitlength(4);       // bits 15..12: anchor byte 1 bit 7
    EXPECT_EQ(item->BytePos(), 1);
    EXPECT_EQ(item->BitPos(), 7);
    item->SetBitlength(8);       // the least significant bit stays 12: anchor byte 0 bit 3
    EXPECT_EQ(item->Bitstart(), 12);
    EXPECT_EQ(item->BytePos(), 0);
    EXPECT_EQ(item->BitPos(), 3);
    // From bit 12 there are four bits left in byte 1 and eight in byte 0, 12 in total, so 30 bits
    // cannot fit.
    item->SetBitlength(30);      // would begin before byte 0: the anchor stays
    EXPECT_EQ(item->BytePos(), 0);
    EXPECT_EQ(item->BitPos(), 3);
}

// The cells an item occupies are the bits an independent reader sets for the same field.
TEST(BitGridItems, CellsEqualTheBitsOfTheDataBuffer)
{
    // The fixed seed gives the same 300 fields on each run, so a failing round can be repeated.
    QRandomGenerator rng(58);
    for (int round = 0; round < 300; ++round) {
        const bool motorola = rng.bounded(2);
        const bool invert = rng.bounded(2);
        const int bytes = 64;
        const int length = 1 + int(rng.bounded(64));
        int start = int(rng.bounded(bytes * 8));
        TestGrid g;
        g.SetByteCount(bytes);
        g.SetDataLength(bytes);
        g.SetBitAlignment(invert ? baInvert : baNormal);
        g.Variables().SetMotorolaFormat(mfSequentiell);   // the reader's Motorola numbering
        g.Variables().SetIntelFormat(ifStandard);
        auto buff = TDataBuff::Create(bytes);
        // Shifting a 64-bit value by 64 is undefined in C++, so the full length has its own
        // branch; length 3 gives binary 111.
        const std::uint64_t mask = length == 64 ? ~0ull : (1ull << length) - 1;
        // Keep the field inside the data for both.
        if (!motorola && start + length > bytes * 8)
            start = bytes * 8 - length;
        // Sequential Motorola numbers ascend along the field just as standard Intel ones do, so
        // one bound serves both: start 510 with length 10 moves to 502. Unmoved, the grid would
        // cut the item and the length check below would fail.
        if (motorola && start + length > bytes * 8)
            start = bytes * 8 - length;
        // A source of ones makes the bits set in the buffer the exact footprint of the field,
        // whatever its byte order.
        buff->CopyBits(~0ull, mask, std::uint16_t(start), std::uint16_t(length), motorola);
        TVarItem *item = addItem(g, motorola, start, length);
        ASSERT_EQ(item->Bitlength(), length);
        std::set<std::pair<int, int>> expected, got;
        // ColOfBit follows the alignment: bit 4 is column 4 normally and column 5 when inverted.
        for (int b = 0; b < bytes; ++b)
            for (int bit = 0; bit < 8; ++bit)
                if (buff->GetData8(b) & (1 << bit))
                    expected.insert({b + 1, g.ColOfBit(bit)});
        for (int row = 1; row <= bytes; ++row)
            for (int col = 1; col <= 8; ++col)
                if (g.Items().ItemAtCell(col, row) == item)
                    got.insert({row, col});
        ASSERT_EQ(got, expected) << "motorola " << motorola << " start " << start << " length " << length;
    }
}

TEST(BitGridItems, RebuildLayersAndFrontBack)
{
    TestGrid g;
    // a covers bits 0 to 7 and b bits 4 to 11. They share columns 1 to 4 of row 1, and b is alone
    // in columns 5 to 8 of row 2, so two layers are enough.
    TVarItem *a = addItem(g, false, 0, 8);
    TVarItem *b = addItem(g, false, 4, 8);
    g.Refresh();
    // ItemAtCell takes the column first, while FrontEntry and HasHiddenItems take the row first;
    // swapped arguments would still compile.
    EXPECT_EQ(g.Items().ItemAtCell(8 - 4, 1), b);              // the later one is in front
    EXPECT_EQ(g.Items().ItemAtCell(8 - 0, 1), a);              // a alone there
    EXPECT_TRUE(g.Items().HasHiddenItems(1, 8 - 5));
    g.Refresh(rmToggleBack, b);
    EXPECT_EQ(g.Items().FrontEntry(1, 8 - 5), a->Index());
    EXPECT_EQ(g.Items().FrontEntry(2, 8 - 3), b->Index());   // no one behind b there
    g.Refresh(rmToggleFront, b);
    EXPECT_EQ(g.Items().FrontEntry(1, 8 - 5), b->Index());
    EXPECT_EQ(g.Items().CellMatrix().LayerCount(), 2);

    // Wholly behind the data length: never in front, not even when brought there.
    g.SetDataLength(2);
    // Bit 40 is byte 5 bit 0, so row 6, column 8, while two data bytes end at row 2. The front
    // entry there stays kNoDataCell, yet ItemAtCell still finds the item.
    TVarItem *behind = g.Items().Add(40, 4, false);
    ASSERT_NE(behind, nullptr);
    g.Refresh();
    EXPECT_NE(g.Items().FrontEntry(6, 8), behind->Index());
    EXPECT_EQ(g.Items().FrontEntry(6, 8), kNoDataCell);
    EXPECT_EQ(g.Items().ItemAtCell(8, 6), behind);
    g.Refresh(rmToggleFront, behind);
    EXPECT_EQ(g.Items().FrontEntry(6, 8), kNoDataCell);
    EXPECT_EQ(g.Items().FrontEntry(0, 1), kNoDataCell);      // the header row
}

TEST(BitGridItems, PlacingCutsAtTheLastRow)
{
    TestGrid g;
    // Eight rows hold bits 0 to 63, so four bits remain from bit 60, and the last of them, byte 7
    // bit 7, is in column 1.
    TVarItem *item = addItem(g, false, 60, 16);
    EXPECT_EQ(item->Bitlength(), 4);
    EXPECT_EQ(item->CellPos().LastCell, (TCell{8, 1}));
}

// Deleting or cutting items renumbers the map at once: no cell names a shifted or removed item.
TEST(BitGridItems, DeleteAndMaxCountLeaveNoStaleEntries)
{
    TestGrid g;
    TVarItem *a = addItem(g, false, 0, 8);
    addItem(g, false, 8, 8);
    TVarItem *c = addItem(g, false, 16, 8);
    // Removing index 1 moves c from index 2 to 1, so the entries in row 3 must change with it
    // although the test calls no Refresh.
    g.Items().Delete(1);
    EXPECT_EQ(g.Items().Count(), 2);
    EXPECT_EQ(c->Index(), 1);
    EXPECT_EQ(g.Items().ItemAtCell(8, 2), nullptr);           // b's cells are free
    EXPECT_EQ(g.Items().ItemAtCell(8, 3), c);
    EXPECT_EQ(g.Items().ItemAtCell(8, 1), a);
    g.Items().Delete(5);                                       // bad index: nothing
    g.Items().Delete(-1);
    EXPECT_EQ(g.Items().Count(), 2);

    // Lowering the limit drops items from the end of the list: a stays, c goes and its cells in
    // row 3 become free.
    g.Variables().SetMaxCount(1);
    EXPECT_EQ(g.Items().Count(), 1);
    EXPECT_EQ(g.Items().FrontEntry(3, 8), kFreeCell);
    EXPECT_EQ(g.Items().Add(false), nullptr);                  // full
    g.Variables().SetMaxCount(99999);
    EXPECT_EQ(g.Variables().MaxCount(), kMaxGridItems);
}

TEST(BitGridItems, AddRulesNamesAndSelection)
{
    TestGrid g;
    g.SetAutoDataLength(true);
    // With the automatic length on, adding an item at the front raises the data length from 0 to
    // the one byte it needs.
    g.SetDataLength(0);
    TVarItem *first = g.Items().Add(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g.DataLength(), 1);                             // automatic data length
    EXPECT_EQ(first->Name(), "Var1");
    EXPECT_TRUE(first->Caption().isEmpty());
    EXPECT_EQ(first->Color(), 65535u);
    EXPECT_EQ(g.Items().GetMultiplexer(), first);
    // Bits run from 0 to 63 here. The refused item uses up no name, as the next one is still Var2.
    EXPECT_EQ(g.Items().Add(64, 1, false), nullptr);          // beyond the last byte
    TVarItem *second = g.Items().Add(20, 4, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Var2");
    second->SetCaption("Speed");
    // Both lookups ignore case; ItemOfEx finds the item by its caption, ItemOf by its name.
    EXPECT_EQ(g.Items().ItemOfEx("SPEED"), second);
    EXPECT_EQ(g.Items().ItemOf("var2"), second);
    second->SetName("");                                      // ignored
    EXPECT_EQ(second->Name(), "Var2");

    // The result tells whether there was a selection to clear. Selecting a second item clears the
    // first, so at most one of the two is selected.
    EXPECT_FALSE(g.Variables().DeSelect());
    first->SetSelected(true);
    second->SetSelected(true);
    EXPECT_FALSE(first->Selected());
    EXPECT_TRUE(g.Variables().DeSelect());
    EXPECT_FALSE(g.Variables().AnySelected());

    TestGrid empty;
    empty.SetByteCount(0);                       // refused: the grid keeps its rows
    EXPECT_EQ(empty.ByteCount(), 8);
    empty.SetByteCount(-3);
    EXPECT_EQ(empty.ByteCount(), 8);
    EXPECT_NE(empty.Items().Add(false), nullptr);
}

TEST(BitGridItems, OverlapAgreesWithBruteForce)
{
    QRandomGenerator rng(7);
    for (TBitOverlapCheck check : {bocNormal, bocExtented})
        for (int round = 0; round < 200; ++round) {
            TestGrid g;
            const int bytes = check == bocNormal ? 8 : 64;
            g.SetByteCount(bytes);
            g.SetDataLength(bytes);
            g.SetBitOverlapCheck(check);
            g.SetBitAlignment(rng.bounded(2) ? baInvert : baNormal);
            auto make = [&] {
                // Drawing these in statements of their own keeps the seeded sequence fixed;
                // several draws in one argument list would have no defined order.
                const bool mot = rng.bounded(2);
                const int len = 1 + int(rng.bounded(24));
                // With 8 bytes the starts are 0 to 31 and the lengths 1 to 24, so an ascending
                // field ends at bit 54 at the latest and is not cut at the last row.
                return addItem(g, mot, int(rng.bounded(bytes * 8 - 32)), len);
            };
            TVarItem *x = make();
            TVarItem *y = make();
            std::set<std::pair<int, int>> cx, cy;
            // Each layer is scanned because a covered item does not show in the front one; looking
            // there alone would miss the very overlaps this test is about.
            for (int row = 1; row <= bytes; ++row)
                for (int col = 1; col <= 8; ++col)
                    for (int layer = 0; layer < g.Items().CellMatrix().LayerCount(); ++layer) {
                        const int e = g.Items().CellMatrix().Entry(layer, row, col);
                        if (e == x->Index())
                            cx.insert({row, col});
                        if (e == y->Index())
                            cy.insert({row, col});
                    }
            bool brute = false;
            for (const auto &cell : cx)
                brute = brute || cy.count(cell);
            EXPECT_EQ(g.Items().ItemsOverlap(x, y), brute) << round;
        }
}

TEST(BitGridItems, IntegerSets)
{
    TSetOfInt s;
    for (int n : {0, 200, 255, 256, 32512})
        s.AddToSet(n);
    for (int n : {0, 200, 255, 256, 32512})
        EXPECT_TRUE(s.InSet(n)) << n;
    // 255 and 256 are neighbours across a byte-sized limit, so removing one must not disturb the
    // other.
    s.DelFromSet(255);
    EXPECT_FALSE(s.InSet(255));
    EXPECT_TRUE(s.InSet(256));
    EXPECT_FALSE(s.InSet(32513));
    s.Clear();
    EXPECT_FALSE(s.InSet(0));

    TSetOfIntEx e({3, 900});
    EXPECT_TRUE(e.Contains(900));
    EXPECT_FALSE(e.Contains(901));
    // Excluding a number that was never in the set, here 100000, does no harm.
    e.Exclude({3, 100000});
    EXPECT_FALSE(e.Contains(3));
}

} // namespace
} // namespace symedit
