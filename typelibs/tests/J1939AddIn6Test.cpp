// The J1939 add-in's library: identities the main program and scripts rely on.

#include "typelibs/J1939AddIn6.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

// Covers both directions of the event table: a name gives its id, and an id gives its name.
TEST(J1939AddIn6, IdentitiesAndEvents)
{
    EXPECT_EQ(LIBID_J1939AddIn6, GUID::parse("{CD84FAEC-B83E-4478-9850-43508A4B1DF0}"));
    EXPECT_EQ(iidOf<IMivoJ1939Node>(), GUID::parse("{A8E0A47B-D339-4C4D-BC02-71D899C1E4A4}"));
    EXPECT_EQ(iidOf<_IMivoJ1939Node>(), GUID::parse("{6392FF8A-AFC4-4926-9127-473059AAFA9F}"));
    EXPECT_NE(IID_IMivoJ1939Msg, IID_IMivoJ1939RcvMsg);
    EXPECT_EQ(DISPID_IMivoJ1939Node_WriteEx, 46);
    EXPECT_EQ(MivoJ1939NodeEventsInfo().eventId("OnSessionAbort"), 7);
    EXPECT_EQ(MivoJ1939NodeEventsInfo().eventName(4), "OnAddressLost");
    // The cast compares the plain number, which is what a caller passing an integer depends on.
    EXPECT_EQ(int(propInterpacketTime), 27);
    EXPECT_EQ(int(tcdUSB), 5);
}

// Looks up enumerations by name at run time. The member's value is checked apart from its
// position: TJ1939Error has 15 members, yet errUnknownError is 65536.
TEST(J1939AddIn6, EnumerationsAndCoClassesByName)
{
    const TypeLib &lib = J1939AddIn6TypeLib();
    struct Case {
        const char *enumeration;
        int members;
        const char *member;
        int value;
    } cases[] = {
        {"TClaimedStatus", 6, "tcsCannotClaim", 4}, {"TJ1939Error", 15, "errUnknownError", 65536},
        {"TCANDevices", 10, "tcdOrbi", 9},         {"TCANHardware", 5, "tchPCCard", 4},
        {"TJ1939Property", 27, "propFilter", 15},  {"tfilterMASK", 5, "tfmDestination", 8},
    };
    for (const Case &c : cases) {
        const TypeLibEnum *e = lib.findEnum(QString::fromLatin1(c.enumeration));
        // ASSERT ends the test here, because the lines below dereference e.
        ASSERT_TRUE(e) << c.enumeration;
        EXPECT_EQ(e->members.size(), c.members) << c.enumeration;
        EXPECT_FALSE(e->description.isEmpty());
        const auto it = std::find_if(e->members.begin(), e->members.end(),
                                     [&](const TypeLibEnumMember &m) { return m.name == QLatin1String(c.member); });
        // Again ASSERT, since the end iterator must not be dereferenced.
        ASSERT_NE(it, e->members.end()) << c.member;
        EXPECT_EQ(it->value, c.value);
        EXPECT_FALSE(it->description.isEmpty());
    }
    EXPECT_EQ(std::size(J1939AddIn6CoClasses), 8u);
    // The lookup must also succeed for a name written entirely in lower case.
    EXPECT_TRUE(lib.findInterface(QStringLiteral("imivoj1939filters")));
}
