// The receive event of a client (parameter 26), set by the client side of the
// device whenever frames arrive.

#include "platform/driver/DriverConfig.h"
#include "platform/driver/LocalDevice.h"
#include "platform/driver/RcvEventWaiter.h"
#include "platform/win/HandleTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace Driver;
using platform::WaitResult;

namespace {

// Calls of the pointer-list layout: each argument in a block of its own.
struct ListDevice {
    TLocalDevice dev;
    explicit ListDevice(const TDriverConfig &config) : dev(std::make_shared<TDriverCore>(config), true) {}

    template <typename... Args> uint32_t call(uint32_t op, Args... args)
    {
        std::vector<std::vector<uint8_t>> blocks;
        void *list[PointerSlots] = {};
        int i = 0;
        auto put = [&](const auto &a) {
            blocks.emplace_back(sizeof a);
            std::memcpy(blocks.back().data(), &a, sizeof a);
            list[i++] = blocks.back().data();
        };
        blocks.reserve(sizeof...(args) + 1);
        (put(args), ...);
        uint32_t result = Unknown;
        list[ResultSlot] = &result;
        list[11] = out;
        uint32_t bytes = 0;
        return dev.ioControl(pointerCode(op), list, PointerListBytes, nullptr, 0, bytes) ? result : 0xFFFFFFFFu;
    }
    uint8_t client(const char *name)
    {
        std::array<char, 21> n {}, net {};
        std::strncpy(n.data(), name, 20);
        std::strncpy(net.data(), "Virtual1", 20);
        if (call(OpRegisterClient, n, uint32_t(0)) != Ok)
            return 0;
        const uint8_t h = out[0];
        return call(OpConnectToNet, h, net) == Ok ? h : 0;
    }
    uint32_t setEvent(uint8_t h, uintptr_t handle) { return call(OpSetClientParam, h, uint16_t(ParamOnRcvEventHandle), handle); }
    uint32_t write(uint8_t h, uint32_t id)
    {
        TCANMsg m{};
        m.dwID = id;
        m.bDLC = 1;
        return call(OpWrite, h, out[1], m, TCANTimestamp{});
    }
    uint8_t out[64] = {};
};

} // namespace

TEST(RcvEventWaiter, PointerListDeviceSetsTheEventOfItsClient)
{
    TDriverConfig config = TDriverConfig::virtualDefault("mivo_dng");
    config.pointerListOnly = true;
    auto dev = std::make_unique<ListDevice>(config);
    const uint8_t reader = dev->client("reader");
    ASSERT_NE(reader, 0);
    const uint8_t writer = dev->client("writer");
    ASSERT_NE(writer, 0);
    const uint8_t net = dev->out[0];
    dev->out[1] = net;
    auto event = std::make_shared<platform::NamedEvent>(QString(), true);
    const uint32_t handle = platform::HandleTable::registerEvent(event);

    ASSERT_EQ(dev->setEvent(reader, handle), Ok);
    EXPECT_EQ(event->wait(100), WaitResult::Timeout) << "nothing arrived";
    ASSERT_EQ(dev->write(writer, 0x10), Ok);
    EXPECT_EQ(event->wait(2000), WaitResult::Signaled);

    ASSERT_EQ(dev->setEvent(reader, 0), Ok);
    event->reset();
    ASSERT_EQ(dev->write(writer, 0x11), Ok);
    EXPECT_EQ(event->wait(100), WaitResult::Timeout) << "the event was removed";

    // A client removed under its waiter, and a device closed with one running.
    ASSERT_EQ(dev->setEvent(reader, handle), Ok);
    EXPECT_EQ(dev->call(OpRemoveClient, reader), Ok);
    const uint8_t again = dev->client("again");
    ASSERT_EQ(dev->setEvent(again, handle), Ok);
    dev.reset();
    platform::HandleTable::close(handle);
}

TEST(RcvEventWaiter, RecognisesTheParameterInEveryLayout)
{
    struct Case {
        const char *what;
        uint32_t code;
        std::vector<uint8_t> in;
        bool is;
        uint8_t client;
        uint32_t handle;
    };
    std::vector<uint8_t> rec(268, 0), rec4(268, 0), net4(268, 0), other(268, 0);
    rec[0] = 7;
    store<uint16_t>(&rec[2], ParamOnRcvEventHandle);
    store<uint32_t>(&rec[4], 0x104);
    store<uint16_t>(&rec4[2], ParamOnRcvEventHandle);
    store<uint32_t>(&rec4[4], ObjClient);
    store<uint32_t>(&rec4[8], 9);
    store<uint32_t>(&rec4[12], 0x108);
    net4 = rec4;
    store<uint32_t>(&net4[4], ObjNet);
    other = rec;
    store<uint16_t>(&other[2], ParamOnRcvThreshold);
    const Case cases[] = {
        {"client parameter record", recordCode(OpSetClientParam), rec, true, 7, 0x104},
        {"driver API 4 record of a client", recordCode(OpSetParam4), rec4, true, 9, 0x108},
        {"driver API 4 record of a net", recordCode(OpSetParam4), net4, false, 0, 0},
        {"another parameter", recordCode(OpSetClientParam), other, false, 0, 0},
        {"net parameter", recordCode(OpSetNetParam), rec, false, 0, 0},
        {"short input", recordCode(OpSetClientParam), std::vector<uint8_t>(rec.begin(), rec.begin() + 6), false, 0, 0},
        {"pointer list shorter than its addresses", pointerCode(OpSetClientParam), std::vector<uint8_t>(12, 0), false, 0, 0},
    };
    for (const Case &k : cases) {
        uint8_t client = 0;
        uint32_t handle = 0;
        const bool is = rcvEventParamOf(k.code, k.in.data(), uint32_t(k.in.size()), client, handle);
        EXPECT_EQ(is, k.is) << k.what;
        if (is) {
            EXPECT_EQ(client, k.client) << k.what;
            EXPECT_EQ(handle, k.handle) << k.what;
        }
    }
}
