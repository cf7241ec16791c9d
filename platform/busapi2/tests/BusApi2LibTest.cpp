// The driver API 2 library of the nets configuration program against the
// driver service.

#include "platform/busapi2/BusApi2.h"

#include "platform/driver/DriverDefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace BusApi2;

namespace {
struct Env : ::testing::Environment {
    void SetUp() override { setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1); }
};
[[maybe_unused]] auto *const g_env = ::testing::AddGlobalTestEnvironment(new Env);
} // namespace

TEST(BusApi2Lib, CurrentDeviceAndNetsOfTheDriver)
{
    ASSERT_EQ(CAN_SetDeviceName("mivo_virtual"), 0u);
    EXPECT_EQ(CAN_SetDeviceName("mivo_usb"), 512u) << "no such device";
    EXPECT_EQ(CAN_SetDeviceName("a name that is far too long for a device"), 512u);
    char name[33];
    CAN_GetDeviceName(name);
    EXPECT_STREQ(name, "mivo_virtual") << "a failed switch keeps the current device";
    char version[256];
    EXPECT_EQ(CAN_VersionInfo(version), 0u);
    EXPECT_NE(std::strstr(version, " V "), nullptr);

    char net[21];
    ASSERT_EQ(CAN_GetNetParam(1, Driver::ParamName, net, sizeof net), 0u);
    EXPECT_STREQ(net, "Virtual1");
    EXPECT_EQ(CAN_GetNetParam(20, Driver::ParamName, net, sizeof net), uint32_t(Driver::IllNet)) << "a free handle";
    uint32_t type = 0;
    ASSERT_EQ(CAN_GetHwParam(1, Driver::ParamHwDriverNo, &type, 0), 0u);
    EXPECT_EQ(type, 280u);
    EXPECT_NE(CAN_GetHwParam(9, Driver::ParamHwDriverNo, &type, 0), 0u) << "no hardware at 9";

    ASSERT_EQ(CAN_RegisterNet(20, "Configured", 2, 0x0014), 0u);
    ASSERT_EQ(CAN_SetNetParam(20, Driver::ParamHwDeviceNo, 0xFFFFFFFFu), 0u);
    uint32_t btr = 0, hw = 0, dev = 0;
    CAN_GetNetParam(20, Driver::ParamBitrate, &btr, 0);
    CAN_GetNetParam(20, Driver::ParamNetHw, &hw, 0);
    CAN_GetNetParam(20, Driver::ParamHwDeviceNo, &dev, 0);
    EXPECT_EQ(btr, 0x0014u);
    EXPECT_EQ(hw, 2u);
    EXPECT_EQ(dev, 0xFFFFFFFFu);
    uint8_t clients[65];
    ASSERT_EQ(CAN_GetNetParam(20, Driver::ParamNetClients, clients, sizeof clients), 0u);
    for (uint8_t c : clients)
        EXPECT_EQ(c, 0);
    EXPECT_EQ(CAN_RemoveNet(20), 0u);
    EXPECT_EQ(CAN_GetNetParam(20, Driver::ParamName, net, sizeof net), uint32_t(Driver::IllNet));
}
