// The record layout as the driver answers it: byte positions of the answers,
// and every kind of malformed request answered with the driver's error.

#include "platform/driver/LocalDevice.h"
#include "platform/driver/RecordLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Driver;

namespace {

struct Layout : ::testing::Test {
    TDriverCore core{TDriverConfig::virtualDefault()};
    std::vector<uint8_t> out = std::vector<uint8_t>(800000);

    uint32_t call(uint32_t op, const std::vector<uint8_t> &in, uint32_t outCap = 800000, uint32_t *len = nullptr)
    {
        const uint32_t n = dispatchRecord(core, 1, recordCode(op), in.data(), uint32_t(in.size()), out.data(), outCap);
        if (len)
            *len = n;
        return n >= 4 ? load<uint32_t>(out.data()) : 0xFFFFFFFFu;
    }
    static std::vector<uint8_t> name(const char *text, size_t field, size_t at = 0, size_t total = 0)
    {
        std::vector<uint8_t> v(std::max(total, at + field), 0);
        std::memcpy(v.data() + at, text, std::strlen(text));
        return v;
    }
    uint8_t registerClient(const char *n)
    {
        std::vector<uint8_t> in = name(n, 21, 0, 28);
        EXPECT_EQ(call(OpRegisterClient, in), Ok);
        return out[4];
    }
    uint8_t connect(uint8_t client, const char *net)
    {
        std::vector<uint8_t> in = name(net, 21, 1, 22);
        in[0] = client;
        EXPECT_EQ(call(OpConnectToNet, in), Ok);
        return out[4];
    }
};

} // namespace

TEST_F(Layout, ReadAnswerCarriesMessageNetAndTimeAtTheirOffsets)
{
    const uint8_t a = registerClient("writer"), b = registerClient("reader");
    const uint8_t netA = connect(a, "Virtual1"), netB = connect(b, "Virtual1");
    std::vector<uint8_t> w(24, 0);
    w[0] = a;
    w[1] = netA;
    store<uint32_t>(&w[2], 0x5A5);
    w[6] = Type2Remote;
    w[7] = 3;
    ASSERT_EQ(call(OpWrite, w), Ok);
    uint32_t len = 0;
    ASSERT_EQ(call(OpRead, {b}, 28, &len), Ok);
    ASSERT_EQ(len, 28u);
    EXPECT_EQ(load<uint32_t>(&out[4]), 0x5A5u);
    EXPECT_EQ(out[8], Type2Remote);
    EXPECT_EQ(out[9], 3);
    EXPECT_EQ(out[18], netB);
    const TCANTimestamp t = load<TCANTimestamp>(&out[19]);
    EXPECT_LE(timestampToMicros(t), nowMicros());
    EXPECT_EQ(call(OpRead, {b}, 28), QRcvEmpty);
}

TEST_F(Layout, ReadMultiNeverAsksMoreThanTheProtocolOrTheBufferHolds)
{
    const uint8_t a = registerClient("w"), b = registerClient("r");
    const uint8_t netA = connect(a, "Virtual1");
    connect(b, "Virtual1");
    std::vector<uint8_t> size(268, 0);
    size[0] = b;
    store<uint16_t>(&size[2], ParamRcvQueueSize);
    store<uint32_t>(&size[4], 40000);
    ASSERT_EQ(call(OpSetClientParam, size), Ok);
    std::vector<uint8_t> w(24, 0);
    w[0] = a;
    w[1] = netA;
    w[7] = 8;
    for (int i = 0; i < 40000; ++i) {
        store<uint32_t>(&w[2], uint32_t(i & 0x7FF));
        ASSERT_EQ(call(OpWrite, w), Ok);
    }
    std::vector<uint8_t> in(8, 0);
    in[0] = b;
    store<int32_t>(&in[4], 40000);
    uint32_t len = 0;
    EXPECT_EQ(call(OpReadMulti, in, 753672, &len), Ok);
    EXPECT_EQ(load<uint32_t>(&out[4]), 32768u);
    EXPECT_EQ(len, 753672u);
    // An answer buffer for only 10 entries gets 10.
    EXPECT_EQ(call(OpReadMulti, in, 8 + 10 * 23, &len), Ok);
    EXPECT_EQ(load<uint32_t>(&out[4]), 10u);
    EXPECT_EQ(len, 8u + 10 * 23);
    const TMultiReadEntry first = load<TMultiReadEntry>(&out[8]);
    EXPECT_EQ(first.msg.dwID, 32768u & 0x7FF);
}

TEST_F(Layout, GetParameterAnswerHoldsValueAndText)
{
    std::vector<uint8_t> in(8, 0);
    store<uint32_t>(&in[0], ProbeMagic);
    store<uint16_t>(&in[4], ParamVersionStr);
    uint32_t len = 0;
    ASSERT_EQ(call(OpGetDriverParam, in, 268, &len), Ok); // the probe
    EXPECT_EQ(len, 268u);
    EXPECT_NE(std::string(reinterpret_cast<char *>(&out[8])).find(" V "), std::string::npos);
    std::vector<uint8_t> hw = {1, 0, ParamHwDriverNo, 0};
    ASSERT_EQ(call(OpGetHwParam, hw, 268), Ok);
    EXPECT_EQ(load<uint32_t>(&out[4]), 280u);
}

TEST_F(Layout, MalformedRequestsGetTheDriversErrorResult)
{
    const uint8_t a = registerClient("a");
    std::vector<uint8_t> unterminatedName(28, 'x');
    std::vector<uint8_t> longText(268, 'y');
    store<uint16_t>(&longText[2], ParamName);
    longText[0] = 1;
    std::vector<uint8_t> writeEx(12, 0);
    store<uint32_t>(&writeEx[0], 100); // claims 100 bytes, carries 8
    std::vector<uint8_t> ioctl(16, 0);
    store<uint32_t>(&ioctl[0], 6);
    store<uint32_t>(&ioctl[8], 3600); // input size that the request does not hold
    std::vector<uint8_t> negative(8, 0);
    negative[0] = a;
    store<int32_t>(&negative[4], -5);
    struct Case {
        const char *what;
        uint32_t op;
        std::vector<uint8_t> in;
        uint32_t result;
    } cases[] = {
        {"short write", OpWrite, std::vector<uint8_t>(10, 0), IllParamVal},
        {"empty read", OpRead, {}, IllParamVal},
        {"bad client handle", OpRead, {200}, IllClient},
        {"client 0", OpRemoveClient, {0}, IllClient},
        {"bad net handle", OpRemoveNet, {65}, IllNet},
        {"bad hardware handle", OpStatus, {17}, IllHw},
        {"name without terminator", OpRegisterClient, unterminatedName, IllParamVal},
        {"text parameter without terminator", OpSetHwParam, longText, IllParamVal},
        {"stream length beyond the request", OpWriteEx, writeEx, IllParamVal},
        {"ioctl input beyond the request", OpInternIoctl, ioctl, IllParamVal},
        {"negative multi-read count", OpReadMulti, negative, IllParamVal},
        {"pointer-list only operation", OpRegisterMemory, std::vector<uint8_t>(16, 0), IllFunction},
        {"unknown operation", 150, std::vector<uint8_t>(16, 0), IllFunction},
    };
    for (const Case &k : cases)
        EXPECT_EQ(call(k.op, k.in), k.result) << k.what;
    // An answer buffer too small for the answer record.
    EXPECT_EQ(call(OpRead, {a}, 10), IllParamVal);
    EXPECT_EQ(dispatchRecord(core, 1, recordCode(OpRead), nullptr, 0, out.data(), 3), 0u);
    // A code outside the record range.
    EXPECT_EQ(dispatchRecord(core, 1, 0x123456, nullptr, 0, out.data(), 4), 4u);
    EXPECT_EQ(load<uint32_t>(out.data()), IllFunction);
    // The driver still works.
    EXPECT_NE(registerClient("after"), 0);
}

TEST(LocalDevice, PointerListDeviceFailsTheProbeAndServesTheListLayout)
{
    TDriverConfig config = TDriverConfig::virtualDefault("mivo_dng");
    config.pointerListOnly = true;
    TLocalDevice dev(std::make_shared<TDriverCore>(config), true);
    uint8_t probeIn[8] = {};
    store<uint32_t>(probeIn, ProbeMagic);
    uint8_t probeOut[268];
    uint32_t bytes = 0;
    EXPECT_FALSE(dev.ioControl(recordCode(OpGetDriverParam), probeIn, 8, probeOut, 268, bytes));

    uint8_t block[3000] = {};
    void *pointers[PointerSlots] = {};
    const char name[21] = "list client";
    std::memcpy(block + 4, name, sizeof name);
    pointers[0] = block + 4;
    pointers[1] = block + 28;
    pointers[ResultSlot] = block;
    pointers[11] = block + 32;
    store<uint32_t>(block, Unknown);
    ASSERT_TRUE(dev.ioControl(pointerCode(OpRegisterClient), pointers, PointerListBytes, nullptr, 0, bytes));
    EXPECT_EQ(load<uint32_t>(block), Ok);
    EXPECT_NE(block[32], 0);
}
