// The J1939 add-in's library: identities the main program and scripts rely on.

#include "typelibs/J1939AddIn6.h"

#include <gtest/gtest.h>

TEST(J1939AddIn6, IdentitiesAndEvents)
{
    EXPECT_EQ(LIBID_J1939AddIn6, GUID::parse("{CD84FAEC-B83E-4478-9850-43508A4B1DF0}"));
    EXPECT_EQ(iidOf<IMivoJ1939Node>(), GUID::parse("{A8E0A47B-D339-4C4D-BC02-71D899C1E4A4}"));
    EXPECT_EQ(iidOf<_IMivoJ1939Node>(), GUID::parse("{6392FF8A-AFC4-4926-9127-473059AAFA9F}"));
    EXPECT_NE(IID_IMivoJ1939Msg, IID_IMivoJ1939RcvMsg);
    EXPECT_EQ(DISPID_IMivoJ1939Node_WriteEx, 46);
    EXPECT_EQ(MivoJ1939NodeEventsInfo().eventId("OnSessionAbort"), 7);
    EXPECT_EQ(MivoJ1939NodeEventsInfo().eventName(4), "OnAddressLost");
    EXPECT_EQ(int(propInterpacketTime), 27);
    EXPECT_EQ(int(tcdUSB), 5);
}
