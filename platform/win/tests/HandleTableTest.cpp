/*
 * Registers events in HandleTable, finds them again by number and closes them, with 0 standing for
 * "no event". The functions are static and the tests share one table, so each test relies only on
 * numbers it was given itself.
 */
#include "platform/win/HandleTable.h"

#include <gtest/gtest.h>

using platform::HandleTable;
using platform::NamedEvent;

TEST(HandleTable, RegisterLookUpAndClose)
{
    auto a = std::make_shared<NamedEvent>(QString(), false);
    auto b = std::make_shared<NamedEvent>(QString(), true);
    const auto ha = HandleTable::registerEvent(a);
    const auto hb = HandleTable::registerEvent(b);
    EXPECT_NE(ha, 0u);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(ha % 4, 0u);
    EXPECT_EQ(HandleTable::event(ha), a);
    EXPECT_EQ(HandleTable::event(hb), b);

    EXPECT_TRUE(HandleTable::close(ha));
    // A closed number is reported as unknown, and the other handle stays usable.
    EXPECT_FALSE(HandleTable::close(ha));
    EXPECT_EQ(HandleTable::event(ha), nullptr);
    EXPECT_EQ(HandleTable::event(hb), b);
    EXPECT_TRUE(HandleTable::close(hb));
}

TEST(HandleTable, UnknownNumbersFindNothing)
{
    EXPECT_EQ(HandleTable::event(0), nullptr);
    EXPECT_EQ(HandleTable::event(0xDEAD0000u), nullptr);
    EXPECT_EQ(HandleTable::registerEvent(nullptr), 0u);
}

TEST(HandleTable, LookedUpEventOutlivesItsHandle)
{
    const auto h = HandleTable::registerEvent(std::make_shared<NamedEvent>(QString(), true));
    const auto held = HandleTable::event(h);
    ASSERT_TRUE(held);
    // Drops the table's reference only; the shared pointer in held keeps the event alive.
    HandleTable::close(h);
    held->set();
    EXPECT_EQ(held->wait(0), platform::WaitResult::Signaled);
}
