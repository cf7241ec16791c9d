// The message object of automation clients: what its data array put takes
// and how it refuses the rest.

#include "busaccess/Msg_Impl.h"

#include "platform/com/OleException.h"
#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

namespace {

// Bytes 1, 2, 3 and so on, in an array whose first index is lower. The fill goes through the raw
// storage, which starts at 0 whatever the lower bound is.
SafeArray bytesFrom(int count, int32_t lower)
{
    SafeArray a(VT_UI1, uint32_t(count), lower);
    for (int i = 0; i < count; ++i)
        a.bytes()[i] = char(i + 1);
    return a;
}

} // namespace

TEST(Msg_Impl, DataArrayPutChecksTheArray)
{
    // Kept in a variable of its own because the by-reference case points to it, so it must live as
    // long as the table.
    Variant byteArray = Variant(bytesFrom(3, 0));
    const struct {
        const char *what;
        bool fd;
        Variant array;
        const char *error;  // nullptr: taken
        int length;         // afterwards
    } cases[] = {
        {"no array", false, Variant(int32_t(5)), "Array element size must be 1 (VT_UI1).", 8},
        {"4-byte elements", false, Variant(SafeArray(VT_I4, 3)), "Array element size must be 1 (VT_UI1).", 8},
        {"lower bound 2", false, Variant(bytesFrom(3, 2)), "Invalid lower array bound.", 8},
        {"lower bound -1", false, Variant(bytesFrom(3, -1)), "Invalid lower array bound.", 8},
        {"9 bytes", false, Variant(bytesFrom(9, 0)), "Too many data bytes in array (max=8)", 8},
        {"65 bytes FD", true, Variant(bytesFrom(65, 0)), "Too many data bytes in array for CAN FD message (max=64)", 8},
        {"lower bound 1", false, Variant(bytesFrom(3, 1)), nullptr, 3},
        {"by reference", false, Variant::byRef(&byteArray), nullptr, 3},
        {"empty", false, Variant(bytesFrom(0, 0)), nullptr, 0},
        {"64 bytes FD", true, Variant(bytesFrom(64, 0)), nullptr, 64},
        {"13 bytes FD", true, Variant(bytesFrom(13, 0)), nullptr, 8},  // no FD length: the length stays
    };
    // Owns the messages that Add returns, so it has to outlive the pointers used in the loop.
    TMivoClient client;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TMivoMessage *m = client.Messages().Add();
        // The FD type must be set before the array is put, as it raises the limit from 8 to 64
        // bytes.
        if (c.fd)
            m->SetMsgType(0x400);
        // A known state of 8 bytes of 0xEE, so that both a refusal and a partial change can be
        // seen.
        m->SetDLC(8);
        for (int i = 0; i < 8; ++i)
            m->SetData(i, 0xEE);
        if (c.error) {
            try {
                m->SetDataArray(c.array);
                ADD_FAILURE() << "taken";
            } catch (const EOleSysError &e) {
                EXPECT_EQ(e.message(), QString::fromLatin1(c.error));
                EXPECT_EQ(e.errorCode(), E_INVALIDARG);
            }
            EXPECT_EQ(m->Data(0), 0xEE) << "a refused array changes nothing";
        } else {
            m->SetDataArray(c.array);
            // In the 13 byte case the length stays 8, yet those 8 bytes already hold the new
            // values, so the data is copied even when the length is not taken.
            for (int i = 0; i < c.length; ++i)
                EXPECT_EQ(m->Data(i), i + 1) << i;
        }
        EXPECT_EQ(m->DataLength(), c.length);
    }
}
