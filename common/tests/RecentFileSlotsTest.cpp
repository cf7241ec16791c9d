#include "common/RecentFileSlots.h"

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Software\\Zent\\Test\\MRU");

QString order(const TRecentFileSlots &list) { return list.Files().join(u'|'); }

TEST(RecentFileSlots, AddMovesFrontFillsFreeSlotsAndEvictsTheLeastRecent)
{
    TRecentFileSlots list(3);
    list.Add("/a.sym");
    list.Add("/b.sym");
    list.Add("/c.sym");
    EXPECT_EQ(list.Sequence(), "cba");
    list.Add("/a.sym");                       // listed: moves to the front, no second entry
    EXPECT_EQ(list.Sequence(), "acb");
    list.Add("/d.sym");                       // full: the least recent (b, slot b) is replaced
    EXPECT_EQ(list.Sequence(), "bac");
    EXPECT_EQ(order(list), "/d.sym|/a.sym|/c.sym");
    EXPECT_EQ(list.SlotFile(1), "/d.sym");
    list.Add("");                             // an empty name is no file
    EXPECT_EQ(list.Size(), 3);
}

TEST(RecentFileSlots, PathsCompareExactly)
{
    TRecentFileSlots list(5);
    list.Add("/data/Motor.sym");
    list.Add("/data/motor.sym");
    EXPECT_EQ(list.Size(), 2);
    list.Remove("/DATA/MOTOR.SYM");           // no such file: nothing happens
    EXPECT_EQ(list.Size(), 2);
    list.Remove("/data/Motor.sym");
    EXPECT_EQ(order(list), "/data/motor.sym");
    // The freed letter is the first one taken again.
    list.Add("/x.sym");
    EXPECT_EQ(list.Sequence(), "ab");
}

TEST(RecentFileSlots, ReadKeepsTheFirstLettersSkipsDamageAndDeletesRefusedPaths)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\" + kKey, true));
        reg.WriteString("MRUList", "cazbdbe");  // z is no slot, b repeated, e beyond MaxSize 5
        reg.WriteString("a", "/one.sym");
        reg.WriteString("b", "/two.txt");       // refused by the test below
        reg.WriteString("c", "/three.sym");
        reg.WriteString("e", "/five.sym");
        // d has no value: its slot stays empty
    }
    TRecentFileSlots list(5);
    list.ReadFromRegistry(kKey, [](const QString &p) { return p.endsWith(".sym"); });
    EXPECT_EQ(list.Sequence(), "ca");
    EXPECT_EQ(order(list), "/three.sym|/one.sym");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\" + kKey, false));
    EXPECT_FALSE(reg.ValueExists("b"));
    EXPECT_TRUE(reg.ValueExists("e"));        // not looked at: beyond the order read

    list.Add("/four.sym");
    ASSERT_TRUE(list.WriteToRegistry(kKey));
    TRecentFileSlots again(5);
    again.ReadFromRegistry(kKey, {});
    EXPECT_EQ(order(again), "/four.sym|/three.sym|/one.sym");
}

TEST(RecentFileSlots, ReadWithoutKeyKeepsTheList)
{
    TRecentFileSlots list(4);
    list.Add("/kept.sym");
    list.ReadFromRegistry("Software\\Zent\\Test\\Missing", {});
    EXPECT_EQ(order(list), "/kept.sym");
}

} // namespace
