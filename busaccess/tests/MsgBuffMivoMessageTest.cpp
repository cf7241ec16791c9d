// TMsgBuff to and from the server's own message object, the one automation
// clients read and write frames with, loaded from the module as they load it.

#include "busaccess/MsgBuff.h"
#include "typelibs/Mivo4.h"

#include "platform/com/COMObjectLoader.h"
#include "platform/com/OleException.h"

#include <gtest/gtest.h>

using namespace Driver;

namespace {

QByteArray pattern(int n)
{
    QByteArray b(n, 0);
    for (int i = 0; i < n; ++i)
        b[i] = char(0x11 * (i + 1));
    return b;
}

QByteArray dataOf(const TMsgBuff &m)
{
    return QByteArray(reinterpret_cast<const char *>(m.GetDataPointer()), m.DataLength());
}

TMsgBuff message(uint16_t flags, uint32_t id, uint16_t code)
{
    TMsgBuff m;
    m.m_MsgType = flags;
    m.m_dwID = id;
    m.SetDLC(code);
    m.SetData(reinterpret_cast<const uint8_t *>(pattern(m.DataLength()).constData()), m.DataLength());
    return m;
}

struct MsgBuffMivoMessage : ::testing::Test {
    TCOMObjectLoader loader{QStringLiteral(VELTRIX_MIVO4_MODULE)};
    ComPtr<IMivoClient> client;  // the message object lives as long as its client
    ComPtr<IMivoMessage> object;
    void SetUp() override
    {
        ASSERT_TRUE(loader.GetObjectInterface(CLSID_MivoClient, client)) << loader.lastError().toStdString();
        object = client->Messages()->Add();
        ASSERT_TRUE(object);
    }
};

} // namespace

TEST_F(MsgBuffMivoMessage, RoundTripThroughTheMessageObject)
{
    const struct {
        uint16_t flags;
        uint32_t id;
        uint16_t code;
        int32_t objectType;    // MsgType of the object
        int32_t objectDLC;     // the object takes the length of the data array
        uint16_t flagsBack;    // the buffer read back from the object
    } cases[] = {
        {0, 0x123, 8, 0, 8, 0},
        {0, 0x7FF, 12, 0, 8, 0},  // a classic code above 8 still carries 8 bytes
        {mtExtended | mtSingleShot, 0x1ABCDEF, 3, 0x0A, 3, mtExtended | mtSingleShot},
        {mtRemote, 0x100, 4, 0x01, 4, mtRemote},  // the object keeps the requested length
        {mtFD | mtBRS | mtESI | mtExtended, 0x1FFFFFFF, 15, 0x1C02, 15, mtFD | mtBRS | mtESI | mtExtended},
        {mtFD, 0x10, 9, 0x400, 9, mtFD},
        {mtSelfReceive, 0x55, 1, 0x04, 1, mtSelfReceive},
        {mtSelfReceive4 | mtExtended, 0x1234, 2, 0x06, 2, mtSelfReceive | mtExtended},  // one self-receive flag
        {mtJ1939 | mtExtended, 0x18FECA01, 8, 0x02, 8, mtExtended},  // J1939 is no kind of this object
        {mtErrorFrame, 4, 4, 0x40, 4, mtErrorFrame},
        {mtErrorCounter, 0, 4, 0x100, 4, mtErrorCounter},
        {mtStatus, 0, 4, 0x80, 4, mtStatus},
        {mtBusload, 0, 2, 0x200, 2, mtBusload},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.id << " " << std::dec << c.code);
        const TMsgBuff m = message(c.flags, c.id, c.code);
        m.SetToMivoMessage(*object);
        EXPECT_EQ(object->ID(), int32_t(c.id));
        EXPECT_EQ(object->MsgType(), c.objectType);
        EXPECT_EQ(object->DLC(), c.objectDLC);
        EXPECT_EQ(object->DataArray().toBytes(), dataOf(m));

        TMsgBuff back = message(mtFD | mtBRS, 0x1FFFFFFF, 15);  // another message before
        back.SetFromMivoMessage(*object);
        EXPECT_EQ(back.ID(), c.id);
        EXPECT_EQ(back.MsgType(), c.flagsBack);
        EXPECT_EQ(back.DLC(), c.objectDLC);
        EXPECT_EQ(dataOf(back), dataOf(m).left(back.DataLength()));
    }
}

TEST_F(MsgBuffMivoMessage, LongMessageIsRefusedByTheObject)
{
    // The object carries at most 64 bytes of CAN FD or 8 of any other frame;
    // its refusal reaches the caller.
    TMsgBuff m = message(mtJ1939 | mtExtended, 0x18FECA01, 0);
    m.SetDataLength(20);
    try {
        m.SetToMivoMessage(*object);
        FAIL() << "no error";
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Too many data bytes in array (max=8)"));
    }
}
