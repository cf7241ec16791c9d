#include "typelibs/Veltrix6/Connections.h"
#include "typelibs/tests/SlotOf.h"

#include <gtest/gtest.h>

namespace {

// Clients compiled against the library call a connection by slot: the read
// accessor of Connection stands in the fourth group of members, its write
// accessor after RemoveMessageSink.
TEST(Connections, ConnectionAccessorsKeepTheirSlots)
{
    const int first = 7; // after IUnknown and IDispatch
    const struct
    {
        const char *member;
        int slot;
        int expected;
    } cases[] = {
        {"Name", slotOf(&IVTConnection::Name), first},
        {"setName", slotOf(&IVTConnection::setName), first + 1},
        {"Connection (read)", slotOf(&IVTConnection::Connection), first + 4},
        {"Device", slotOf(&IVTConnection::Device), first + 5},
        {"BeginUpdate", slotOf(&IVTConnection::BeginUpdate), first + 21},
        {"RemoveMessageSink", slotOf(&IVTConnection::RemoveMessageSink), first + 24},
        {"setConnection", slotOf(&IVTConnection::setConnection), first + 25},
        {"Filter", slotOf(&IVTConnection::Filter), first + 26},
        {"setFilter", slotOf(&IVTConnection::setFilter), first + 27},
    };
    for (const auto &s : cases)
        EXPECT_EQ(s.slot, s.expected) << s.member;
}

TEST(Connections, CollectionsPutNewEnumWhereTheLibraryHasIt)
{
    // IVTConnections lists _NewEnum last; message lists and filters between
    // Add/Remove and the members added later.
    EXPECT_EQ(slotOf(&IVTConnections::NewEnum), slotOf(&IVTConnections::TransmitMessages) + 1);
    EXPECT_EQ(slotOf(&IVTMessages::NewEnum), slotOf(&IVTMessages::Add) + 1);
    EXPECT_EQ(slotOf(&IVTMessages::FindID), slotOf(&IVTMessages::NewEnum) + 1);
    EXPECT_EQ(slotOf(&IVTMessageFilters::Duplicate), slotOf(&IVTMessageFilters::NewEnum) + 1);
    // An item's EventsEnabled [51] was added after SelectedSymbols [65].
    EXPECT_EQ(slotOf(&IVTMessageFilterItem::EventsEnabled), slotOf(&IVTMessageFilterItem::setSelectedSymbols) + 1);
    EXPECT_EQ(DISPID_IVTMessageFilterItem_EventsEnabled, 51);
    EXPECT_EQ(DISPID_IVTMessageFilterItem_SelectedSymbols, 65);
}

} // namespace
