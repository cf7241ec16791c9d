/*
 * Checks how a window's size and two further values pass through a registry key.
 * ReadWindowSettings() takes the caller's current values, overwrites those stored as integers, and
 * returns whether one of them changed.
 */
#include "symedit/views/core/WindowSettings.h"

#include "platform/registry/Registry.h"
#include "symedit/views/core/EditorKeys.h"

#include <gtest/gtest.h>

namespace symedit {
namespace {

TEST(WindowSettings, MissingKeyChangesNothing)
{
    int w = 10, h = 20, p1 = 3, p2 = 4;
    EXPECT_FALSE(ReadWindowSettings(kWindowsRegKey + "Nothing", w, h, p1, p2));
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(p1, 3);
    EXPECT_EQ(p2, 4);
}

TEST(WindowSettings, OnlyStoredIntegersAreTaken)
{
    const QString key = kWindowsRegKey + "StartupDialog";
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\" + key, true));
        reg.WriteInteger("Width", 640);
        reg.WriteString("Height", "tall");    // wrong type: keeps what was passed
    }
    int w = 300, h = 200, p1 = 1, p2 = 2;
    EXPECT_TRUE(ReadWindowSettings(key, w, h, p1, p2));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(p1, 1);
    // The stored width is 640 already and the height has the wrong type, so nothing changes and
    // the result is false although the key exists.
    int same = 640, h2 = 5;
    EXPECT_FALSE(ReadWindowSettings(key, same, h2));
}

TEST(WindowSettings, WriteLeavesNegativePropValuesOut)
{
    const QString key = kWindowsRegKey + "SymbolsInsightDialog";
    // -1 is skipped but 0 is stored, so the read below leaves p1 at 7 and sets p2 to 0.
    ASSERT_TRUE(WriteWindowSettings(key, 500, 400, -1, 0));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\" + key, false));
    EXPECT_EQ(reg.ReadInteger("Width"), 500);
    EXPECT_EQ(reg.ReadInteger("Height"), 400);
    EXPECT_FALSE(reg.ValueExists("PropValue1"));
    EXPECT_EQ(reg.ReadInteger("PropValue2"), 0);
    int w = 0, h = 0, p1 = 7, p2 = 7;
    EXPECT_TRUE(ReadWindowSettings(key, w, h, p1, p2));
    EXPECT_EQ(p1, 7);
    EXPECT_EQ(p2, 0);
}

} // namespace
} // namespace symedit
