// The library's exports, its teardown and the pointer-list layout of a
// device whose driver runs in this process.

#include "mivoapi/MivoApi.h"
#include "mivoapi/MivoLibrary.h"

#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"
#include "platform/driver/tests/ServiceKill.h"
#include "common/vtcore/EnumDLLExports.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr uint32_t kVirtual = 7, kPci = 4;

struct MivoApiTest : ::testing::Test {
    void SetUp() override
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        TMivoLibrary::instance().resetForTest();
    }
    void TearDown() override
    {
        TMivoLibrary::instance().resetForTest();
        Driver::unregisterLocalDevices();
    }
    static void pointerListDevice()
    {
        Driver::TDriverConfig config = Driver::TDriverConfig::virtualDefault("mivo_pci");
        config.pointerListOnly = true;
        Driver::registerLocalDevice(config);
    }
};

} // namespace

TEST_F(MivoApiTest, ExactlyTheFortyFourFunctionsAreExported)
{
    QStringList names;
    EnumDLLExports(QStringLiteral(MIVOAPI_LIBRARY), names);
    names.sort();
    const QStringList expected = {
        "MIVO_CloseAll", "MIVO_CloseDevice", "MIVO_ConnectToNet", "MIVO_DisconnectFromNet", "MIVO_GetClientParam",
        "MIVO_GetDiagnostic", "MIVO_GetDriverName", "MIVO_GetDriverParam", "MIVO_GetErrText", "MIVO_GetHwParam",
        "MIVO_GetMemory", "MIVO_GetNetParam", "MIVO_GetSystemTime", "MIVO_InternIoctl", "MIVO_InternRead",
        "MIVO_InternWrite", "MIVO_Msg2Text", "MIVO_OpenDevice", "MIVO_Read", "MIVO_ReadEx", "MIVO_Read_Multi",
        "MIVO_RegisterClient", "MIVO_RegisterHardware", "MIVO_RegisterHardwarePCI", "MIVO_RegisterMemory",
        "MIVO_RegisterMsg", "MIVO_RegisterNet", "MIVO_RemoveAllMsgs", "MIVO_RemoveClient", "MIVO_RemoveHardware",
        "MIVO_RemoveMemory", "MIVO_RemoveNet", "MIVO_ResetClient", "MIVO_ResetHardware", "MIVO_SetClientFilter",
        "MIVO_SetClientFilterEx", "MIVO_SetClientParam", "MIVO_SetDriverParam", "MIVO_SetHwParam",
        "MIVO_SetNetParam", "MIVO_Status", "MIVO_VersionInfo", "MIVO_Write", "MIVO_WriteEx"};
    EXPECT_EQ(names.size(), 44);
    EXPECT_EQ(names.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(MivoApiTest, AfterDetachEveryFunctionAnswersNoDriver)
{
    ASSERT_EQ(MIVO_OpenDevice(kVirtual), 0u);
    TMivoLibrary::instance().detach(false);
    EXPECT_EQ(MIVO_OpenDevice(kVirtual), 512u);
    EXPECT_EQ(MIVO_Status(kVirtual, 1), 512u);
    uint32_t count = 5;
    EXPECT_EQ(MIVO_Read_Multi(kVirtual, 1, nullptr, 1, &count), 512u);
    char text[MIVO_ERRTEXT_SIZE];
    EXPECT_EQ(MIVO_GetErrText(0, 0x10, text), 0u) << "needs no initialisation";
    EXPECT_STREQ(text, "BUSOFF ");
}

TEST_F(MivoApiTest, TheErrorTextOfEveryBitTogetherIsWhole)
{
    // The log line keeps 128 bytes; the caller's text must hold every name.
    char text[512];
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(MIVO_GetErrText(0, 0x3FFFF, text), 0u);
    const std::string whole(text);
    EXPECT_GT(whole.size(), 127u);
    EXPECT_LT(whole.size(), size_t(MIVO_ERRTEXT_SIZE));
    EXPECT_TRUE(whole.ends_with("ILLPARAMVAL UNKNOWN ILLFUNCTION")) << whole;
}

TEST_F(MivoApiTest, PointerListDeviceServesFunctionsAndMemory)
{
    pointerListDevice();
    uint8_t hMem = 0;
    EXPECT_EQ(MIVO_RegisterMemory(kPci, 64, 0, &hMem), 512u) << "not opened yet: nothing sent";
    ASSERT_EQ(MIVO_OpenDevice(kPci), 0u);
    EXPECT_EQ(TMivoLibrary::instance().usesRecords(kPci), false);
    EXPECT_EQ(MIVO_WriteEx(kPci, "", 0, nullptr), 0x20000u) << "streams need the record interface";
    EXPECT_EQ(MIVO_InternRead(kPci, 1, 1, nullptr, 0, nullptr), 0x20000u);
    ASSERT_EQ(MIVO_RegisterMemory(kPci, 64, 0, &hMem), 0u);
    EXPECT_NE(hMem, 0);
    void *memory = nullptr;
    ASSERT_EQ(MIVO_GetMemory(kPci, hMem, &memory), 0u);
    EXPECT_NE(memory, nullptr);
    EXPECT_EQ(MIVO_RemoveMemory(kPci, hMem), 0u);

    // Parameters: never more than the caller's length, also here.
    uint8_t guard[8];
    std::memset(guard, 0xAA, sizeof guard);
    EXPECT_EQ(MIVO_GetHwParam(kPci, 1, 2, guard, 0), 0u);
    EXPECT_EQ(guard[0], 0xAA);
    EXPECT_EQ(MIVO_GetHwParam(kPci, 1, 2, guard, 2), 0u);
    EXPECT_EQ(guard[0] | guard[1] << 8, 280);
    EXPECT_EQ(guard[2], 0xAA);

    // A frame through the pointer-list layout, read back in one multi read.
    uint8_t a = 0, b = 0, netA = 0, netB = 0;
    ASSERT_EQ(MIVO_RegisterClient(kPci, "a", 0, &a), 0u);
    ASSERT_EQ(MIVO_RegisterClient(kPci, "b", 0, &b), 0u);
    ASSERT_EQ(MIVO_ConnectToNet(kPci, a, "Virtual1", &netA), 0u);
    ASSERT_EQ(MIVO_ConnectToNet(kPci, b, "Virtual1", &netB), 0u);
    ASSERT_EQ(MIVO_SetClientFilter(kPci, b, netB, 1, 0, 0), 0u);
    MIVO_CANMSG m {0x18FEF100u, 0x02, 2, {7, 8}};
    ASSERT_EQ(MIVO_Write(kPci, a, netA, &m, nullptr), 0u);
    static tagMivoMsg buffer[MIVO_READ_MULTI_MAX];
    uint32_t count = 0, got = 0;
    for (int i = 0; i < 5000 && !got; ++i) { // delivery is the driver's own pace
        MIVO_Read_Multi(kPci, b, buffer, 100000, &got);
        if (!got)
            usleep(1000);
    }
    ASSERT_EQ(got, 1u);
    EXPECT_EQ(buffer[0].msg.id, 0x18FEF100u);
    EXPECT_EQ(MIVO_Read_Multi(kPci, b, buffer, 100000, &count), 0x20u);
    EXPECT_EQ(count, 0u);
}

TEST_F(MivoApiTest, RecordDeviceRefusesMemoryFunctions)
{
    ASSERT_EQ(MIVO_OpenDevice(kVirtual), 0u);
    void *memory = nullptr;
    EXPECT_EQ(MIVO_GetMemory(kVirtual, 1, &memory), 0x20000u);
    uint32_t n = 0;
    uint8_t stream[16];
    EXPECT_EQ(MIVO_ReadEx(kVirtual, 1, nullptr, 4000000, &n) & ~0x20u, MIVO_ReadEx(kVirtual, 1, stream, 16, &n) & ~0x20u)
        << "a null buffer is allowed";
}

// The driver service is killed under a sending client and started again by
// the next open: no write after the loss is answered OK, and an open of the
// device reaches the new service, where the client registers again.
TEST_F(MivoApiTest, AfterTheServiceIsKilledWritesFailAndTheNextOpenReachesTheNewService)
{
    auto clientOnNet = [](uint8_t &client, uint8_t &net) {
        return MIVO_RegisterClient(kVirtual, "writer", 0, &client) == 0
               && MIVO_ConnectToNet(kVirtual, client, "Virtual1", &net) == 0;
    };
    ASSERT_EQ(MIVO_OpenDevice(kVirtual), 0u);
    uint8_t client = 0, net = 0;
    ASSERT_TRUE(clientOnNet(client, net));
    MIVO_CANMSG m{};
    m.id = 0x123;
    m.dlc = 8;
    ASSERT_EQ(MIVO_Write(kVirtual, client, net, &m, nullptr), 0u);
    // Returns once the service's end of the device's socket has closed.
    ASSERT_TRUE(Driver::servicekill::killService());
    usleep(2000); // a writing device looks at its socket at most once a millisecond
    EXPECT_EQ(MIVO_Write(kVirtual, client, net, &m, nullptr), TMivoLibrary::ResultNoDriver)
        << "the first frame after the loss";
    ASSERT_EQ(MIVO_OpenDevice(kVirtual), 0u) << "the open starts and reaches a new service";
    ASSERT_TRUE(clientOnNet(client, net));
    EXPECT_EQ(MIVO_Write(kVirtual, client, net, &m, nullptr), 0u);
    MIVO_CloseDevice(kVirtual);
}

// Other processes' open devices hold every place of the driver service: the
// open fails with "no driver" at once, as the service has said, and succeeds
// once a place is free.
TEST_F(MivoApiTest, OpenOnAFullServiceFailsAtOnce)
{
    std::vector<std::unique_ptr<Driver::IDriverDevice>> held;
    for (int i = 0; i < 256; ++i) {
        held.push_back(Driver::openDriverDevice("MIVO_VIRTUAL"));
        ASSERT_TRUE(held.back()) << i;
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(MIVO_OpenDevice(kVirtual), TMivoLibrary::ResultNoDriver);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("BENCH mivo_open_on_full_service %lld ms\n", static_cast<long long>(took.count()));
    EXPECT_LT(took.count(), 1000);
    held.pop_back();
    EXPECT_EQ(MIVO_OpenDevice(kVirtual), 0u);
    MIVO_CloseDevice(kVirtual);
}
