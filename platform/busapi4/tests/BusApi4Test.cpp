// The driver API 4 library against the driver service: records in and out,
// parameter records, and the answers for missing devices and bad input.

#include "platform/busapi4/BusApi4.h"

#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace BusApi4;
using namespace Driver;

namespace {
struct Env : ::testing::Environment {
    void SetUp() override { setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1); }
};
[[maybe_unused]] auto *const g_env = ::testing::AddGlobalTestEnvironment(new Env);

uint32_t getParam(uint32_t cls, uint32_t handle, uint16_t type, can_any_param_t &p)
{
    p = can_any_param_t{};
    p.base.size = sizeof p;
    p.base.type = type;
    p.base.objclass = cls;
    p.base.objhandle = handle;
    return CAN_GetParam(mivo_virtual, &p);
}
} // namespace

TEST(BusApi4, RecordsTravelBetweenClientsOfOneBus)
{
    uint8_t a = 0, b = 0, na = 0, nb = 0;
    ASSERT_EQ(CAN_RegisterClient(mivo_virtual, "api4 writer", 0, &a), 0u);
    ASSERT_EQ(CAN_RegisterClient(mivo_virtual, "api4 reader", 0, &b), 0u);
    ASSERT_EQ(CAN_ConnectToNet(mivo_virtual, a, "VirtualFD2", &na), 0u);
    ASSERT_EQ(CAN_ConnectToNet(mivo_virtual, b, "VirtualFD2", &nb), 0u);
    EXPECT_GE(na, MinNetFD);
    // Two records in one stream: a CAN FD frame and a remote frame.
    uint8_t stream[sizeof(can_msg_fd_t) + sizeof(can_msg_rtr_t)] = {};
    can_msg_fd_t fd{};
    fd.h.size = sizeof fd;
    fd.h.type = RecMsgFD;
    fd.h.client = a;
    fd.h.net = na;
    fd.h.tag[0] = 0x5A;
    fd.msgtype = Type4BRS;
    fd.id = 0x7E0;
    fd.dlc = 15;
    for (int i = 0; i < 64; ++i)
        fd.data[i] = uint8_t(i);
    can_msg_rtr_t rtr{};
    rtr.h.size = sizeof rtr;
    rtr.h.type = RecMsgRtr;
    rtr.h.client = a;
    rtr.h.net = na;
    rtr.id = 0x10;
    rtr.dlc = 2;
    std::memcpy(stream, &fd, sizeof fd);
    std::memcpy(stream + sizeof fd, &rtr, sizeof rtr);
    uint32_t written = 0;
    ASSERT_EQ(CAN_Write(mivo_virtual, stream, sizeof stream, &written), 0u);
    EXPECT_EQ(written, sizeof stream);

    uint8_t buf[512];
    uint32_t got = 0, total = 0, r = QRcvEmpty;
    for (int i = 0; i < 200 && total < sizeof stream; ++i) {
        r = CAN_Read(mivo_virtual, b, buf + total, sizeof buf - total, &got);
        total += got;
        if (total < sizeof stream)
            usleep(1000);
    }
    ASSERT_EQ(total, sizeof stream);
    const can_msg_fd_t back = load<can_msg_fd_t>(buf);
    EXPECT_EQ(back.h.type, RecMsgFD);
    EXPECT_EQ(back.h.net, nb);
    EXPECT_EQ(back.h.tag[0], 0x5A);
    EXPECT_EQ(back.msgtype, Type4BRS);
    EXPECT_EQ(back.data[63], 63);
    const can_msg_rtr_t back2 = load<can_msg_rtr_t>(buf + sizeof fd);
    EXPECT_EQ(back2.h.type, RecMsgRtr);
    EXPECT_EQ(back2.dlc, 2);
    EXPECT_GE(back2.h.timestamp, back.h.timestamp);

    // A reader's buffer too small for the next record gets nothing of it.
    ASSERT_EQ(CAN_Write(mivo_virtual, &fd, sizeof fd, &written), 0u);
    usleep(20000);
    EXPECT_EQ(CAN_Read(mivo_virtual, b, buf, 50, &got) & QRcvEmpty, uint32_t(QRcvEmpty));
    EXPECT_EQ(got, 0u);
    (void)r;
}

TEST(BusApi4, ParameterRecordsAndBitRates)
{
    can_any_param_t p;
    ASSERT_EQ(getParam(ObjDriver, 0, ParamVersionText4, p), 0u);
    EXPECT_NE(std::string(reinterpret_cast<char *>(p.value)).find(" V 4."), std::string::npos);
    ASSERT_EQ(getParam(ObjNet, 1, ParamBitrateNom, p), 0u);
    can_any_bitrate_t rate{};
    std::memcpy(rate.bytes, &p, sizeof rate.bytes);
    store<uint16_t>(rate.bytes + 2, ParamBitrateNom);
    uint32_t nom = 0, data = 0;
    ASSERT_EQ(CAN_BitrateToBitsPerSecond(&rate, &nom, &data), 0u);
    EXPECT_EQ(nom, 500000u);
    ASSERT_EQ(getParam(ObjNet, MinNetFD, ParamIsFD, p), 0u);
    EXPECT_EQ(load<uint32_t>(p.value), 1u);
    EXPECT_EQ(getParam(ObjNet, 1, ParamBitrateFD, p), uint32_t(IllParamType)) << "a classic net has no FD record";
    ASSERT_EQ(getParam(ObjNet, 2, ParamNetHw, p), 0u);
    EXPECT_EQ(load<uint32_t>(p.value), 2u);

    // A CAN FD net registered with its bit-rate record.
    const can_param_bitrate_fd_t fd = fdRecord(1000000, 4000000);
    std::memcpy(rate.bytes, &fd, sizeof fd);
    ASSERT_EQ(CAN_RegisterNet(mivo_virtual, 50, "Fast", 3, &rate), 0u);
    ASSERT_EQ(getParam(ObjNet, 50, ParamBitrateFD, p), 0u);
    can_param_bitrate_fd_t back;
    std::memcpy(&back, &p, sizeof back);
    EXPECT_EQ(dataBitrateOfFD(back), 4000000u);
    EXPECT_EQ(CAN_RegisterNet(mivo_virtual, 10, "Slow FD", 3, &rate), uint32_t(IllNet)) << "FD nets start at 33";
    EXPECT_EQ(CAN_RemoveNet(mivo_virtual, 50), 0u);

    // Write a 32-bit client parameter and read it back.
    uint8_t c = 0;
    ASSERT_EQ(CAN_RegisterClient(mivo_virtual, "param client", 0, &c), 0u);
    p = can_any_param_t{};
    p.base.size = sizeof p;
    p.base.type = ParamBusloadRecords;
    p.base.objclass = ObjClient;
    p.base.objhandle = c;
    store<uint32_t>(p.value, 1);
    ASSERT_EQ(CAN_SetParam(mivo_virtual, &p), 0u);
    ASSERT_EQ(getParam(ObjClient, c, ParamBusloadRecords, p), 0u);
    EXPECT_EQ(load<uint32_t>(p.value), 1u);
}

TEST(BusApi4, MissingDevicesAndBadInput)
{
    uint8_t c = 0;
    EXPECT_EQ(CAN_RegisterClient(mivo_usb, "x", 0, &c), uint32_t(NoDriver));
    EXPECT_EQ(CAN_RegisterClient(mivo_unknown, "x", 0, &c), uint32_t(NoDriver));
    EXPECT_EQ(CAN_RegisterClient(9, "x", 0, &c), uint32_t(NoDriver));
    EXPECT_EQ(CAN_GetParam(mivo_virtual, nullptr), uint32_t(IllParamVal));
    uint32_t n = 0;
    EXPECT_EQ(CAN_Read(mivo_virtual, 1, nullptr, 10, &n), uint32_t(IllParamVal));
    EXPECT_EQ(CAN_Read(mivo_virtual, 77, nullptr, 0, &n), uint32_t(IllClient));
    uint8_t junk[40] = {};
    store<uint16_t>(junk, 40);
    store<uint16_t>(junk + 2, RecBusload);
    EXPECT_EQ(CAN_Write(mivo_virtual, junk, sizeof junk, &n), uint32_t(IllParamVal)) << "only frames are written";
    EXPECT_EQ(n, 0u);
    char text[64];
    EXPECT_EQ(CAN_GetErrText(0, text, sizeof text), 0u);
    EXPECT_STREQ(text, "OK");
    CAN_GetErrText(0x1C20, text, 12);
    EXPECT_EQ(std::strlen(text), 11u) << "cut to the buffer";
    uint32_t count = 0;
    EXPECT_EQ(CAN_GetAvailableHardware(mivo_virtual, nullptr, 0, &count), 0u);
    EXPECT_EQ(count, 4u);
}

// A device the library opened before the device road changed must not be
// used afterwards: it would still reach the driver that was taken away.
TEST(BusApi4, ReopensTheDeviceWhenTheRoadChanges)
{
    registerLocalDevice(TDriverConfig::virtualDefault("mivo_virtual"));
    uint8_t c = 0;
    ASSERT_EQ(CAN_RegisterClient(mivo_virtual, "first driver", 0, &c), 0u);
    can_any_param_t p{};
    ASSERT_EQ(getParam(ObjClient, c, ParamName, p), 0u);
    registerLocalDevice(TDriverConfig::virtualDefault("mivo_virtual"));
    EXPECT_EQ(getParam(ObjClient, c, ParamName, p) & 0x1C00, uint32_t(IllClient))
        << "the new driver knows no client yet";
    unregisterLocalDevices();
}
