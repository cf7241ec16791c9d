// The transmit event through its C function table, as a callback library
// written in C sees it: the members' edge cases, failures that change nothing,
// the one object per row.
#include "XmtFakes.h"

#include "veltrix/connections/TransmitEvent.h"

#include "typelibs/VTCallbackEvents/VTCallbackEventsC.h"

#include <gtest/gtest.h>

extern "C" {
// These three are called with C linkage. The first returns the identifier through id and doubles
// data byte 0 of the row.
int32_t c_event_double_byte0(VTTransmitEventC *e, int32_t *id);
int32_t c_event_comment(VTTransmitEventC *e, const char *text, char *out);
const VTTransmitEventVtbl *c_event_table(VTTransmitEventC *e);
}

namespace {

// Members are built in declaration order, and each step needs the one before: manager,
// connections, protocol, list, row, event, table. The destructor clears the list while the
// connection its row refers to still exists.
struct TransmitEventTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages list;
    TXmtMsg *row = list.UpdateMsg(c1, xmtFrame(0x18FEF120, 8, true, 0x0102030405060708ull));
    VTTransmitEventC *e = row->Event()->CInterface();
    const VTTransmitEventVtbl &t = *e->lpVtbl;
    ~TransmitEventTest() override { list.ClearAll(); }
};

} // namespace

TEST_F(TransmitEventTest, MembersFromCAndTheirEdgeCases)
{
    int32_t id = 0;
    ASSERT_EQ(c_event_double_byte0(e, &id), VT_S_OK);
    EXPECT_EQ(id, 0x18FEF120);
    // The low byte of 0x0102030405060708 is data byte 0, so 0x08 doubled gives 0x10.
    EXPECT_EQ(row->MsgBuff().GetData8(0), 0x10);
    char out[64];
    ASSERT_EQ(c_event_comment(e, "from C", out), VT_S_OK);
    EXPECT_STREQ(out, "from C");
    EXPECT_EQ(row->Comment(), QStringLiteral("from C"));
    EXPECT_EQ(c_event_table(e), &t) << "one table";
    EXPECT_EQ(row->Event()->CInterface(), e) << "the same object for every callback";
    // A counting object would return one more from AddRef than from the Release that follows. Both
    // return 1 here, so a callback cannot use the result as a reference count.
    EXPECT_EQ(t.AddRef(e), 1u);
    EXPECT_EQ(t.Release(e), 1u);

    // Starts at a value no getter below should return, so the 0 expected for index 8 must really
    // have been written.
    int32_t v = -7;
    // Values outside 0..255 and indexes outside 0..7 are accepted with VT_S_OK but change nothing;
    // byte 0 keeps 0x10 until the last entry writes 0x33.
    struct {
        int32_t index, value;
        uint8_t expect0;
    } const puts[] = {{0, 256, 0x10}, {0, -1, 0x10}, {8, 1, 0x10}, {-1, 1, 0x10}, {0, 0x33, 0x33}};
    for (const auto &p : puts) {
        EXPECT_EQ(t.put_Data(e, p.index, p.value), VT_S_OK);
        EXPECT_EQ(row->MsgBuff().GetData8(0), p.expect0) << p.index << " " << p.value;
    }
    EXPECT_EQ(t.get_Data(e, 8, &v), VT_S_OK);
    EXPECT_EQ(v, 0) << "outside the data";
    EXPECT_EQ(t.get_DestinationAddress(e, &v), VT_S_OK);
    // In 0x18FEF120 the PDU format byte is 0xFE, which is 240 or more, so the message has no
    // destination of its own and counts as global, 255.
    EXPECT_EQ(v, 255) << "PDU2";
    int16_t paused = 0;
    EXPECT_EQ(t.put_IsPaused(e, 1), VT_S_OK);
    EXPECT_EQ(t.get_IsPaused(e, &paused), VT_S_OK);
    // A 1 is read back as -1, the COM form of true.
    EXPECT_EQ(paused, -1);
    double value = 1.0;
    // The name is UTF-16 with its length passed separately, so it needs no terminator.
    const uint16_t name[] = {'x'};
    EXPECT_EQ(t.get_VariableValue(e, name, 1, &value), VT_S_OK);
    EXPECT_EQ(value, 0.0) << "no multiplexer";
}

TEST_F(TransmitEventTest, BadArgumentsFailAndLeaveTheRowUnchanged)
{
    const uint8_t nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const uint64_t before = row->MsgBuff().GetData64();
    const int length = row->MsgBuff().DataLength();
    // One bad argument per case: no bytes for a count of 3, a negative count, an element size
    // other than 1, and 9 bytes where a frame holds 8. Data and length are both compared, since a
    // half-done write could change just one of them.
    struct {
        const uint8_t *bytes;
        int32_t count, size;
    } const cases[] = {{nullptr, 3, 1}, {nine, -1, 1}, {nine, 3, 2}, {nine, 9, 1}};
    for (const auto &c : cases) {
        EXPECT_LT(t.put_DataArray(e, c.bytes, c.count, c.size), 0) << c.count << " " << c.size;
        EXPECT_EQ(row->MsgBuff().GetData64(), before);
        EXPECT_EQ(row->MsgBuff().DataLength(), length);
    }
    uint16_t *text = nullptr;
    int32_t n = 0;
    ASSERT_EQ(t.get_LastErrorText(e, &text, &n), VT_S_OK);
    EXPECT_GT(n, 0) << "the failure's text is kept";
    // The text was allocated on the other side of the table, so it goes back through the table's
    // own FreeString; FreeBytes does the same for the variant below.
    t.FreeString(text);
    EXPECT_EQ(t.get_ID(e, nullptr), VT_E_POINTER);
    EXPECT_EQ(t.get_ID(nullptr, &n), VT_E_POINTER);
    EXPECT_LT(t.put_Comment(e, nullptr, 3), 0);
    EXPECT_LT(t.get_DataArray(e, nullptr, 4, &n), 0);
    const uint8_t two[2] = {0xAA, 0xBB};
    EXPECT_EQ(t.put_DataArray(e, two, 2, 1), VT_S_OK);
    EXPECT_EQ(row->MsgBuff().DataLength(), 2);
    uint8_t buffer[4] = {};
    // The buffer has room for 4 but the row now has 2 bytes, so n reports the bytes delivered and
    // not the capacity.
    EXPECT_EQ(t.get_DataArray(e, buffer, 4, &n), VT_S_OK);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(buffer[1], 0xBB);
    VTDataVariant dv{};
    EXPECT_EQ(t.get_DataVariant(e, &dv), VT_S_OK);
    EXPECT_EQ(dv.tag, VT_VARIANT_BYTES);
    EXPECT_EQ(dv.count, 2);
    t.FreeBytes(dv.bytes);
    const VTDataVariant bad{7, 0, nullptr};
    EXPECT_LT(t.put_DataVariant(e, &bad), 0);
}
