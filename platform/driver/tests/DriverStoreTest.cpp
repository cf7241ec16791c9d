// The driver's configuration in the machine registry: stored nets, devices
// present, and registry writes through the driver, which keep to the
// device's own key.

#include "platform/driver/DriverDevice.h"
#include "platform/driver/RecordLayout.h"
#include "platform/driver/service/DriverStore.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace Driver;

// In the braced form the bit rate is f_core / (brp * (1 + tseg1 + tseg2)): 80000000 / (2 * 80) is
// 500000 nominal, and 80000000 / (1 * 40) is 2000000 for the data phase. The short form holds
// name, hardware and a bit rate code. Hardware 0 is accepted, while 99 and a core clock of 0 are
// refused.
TEST(DriverStore, NetTextsOfBothDriverApis)
{
    struct Case {
        const char *text;
        uint8_t handle;
        bool ok;
        const char *name;
        uint8_t hw;
        bool fd;
        uint32_t nominal, data;
    } cases[] = {
        {"{name=\"Motor, Bus\",hHw=2},{f_core=80000000,nom_brp=2,nom_tseg1=63,nom_tseg2=16,nom_sjw=16}", 3, true,
         "Motor, Bus", 2, false, 500000, 0},
        {"{name=\"Fast\",hHw=1,canfd_isomode=1},{f_core=80000000,nom_brp=2,nom_tseg1=63,nom_tseg2=16,nom_sjw=16,"
         "data_brp=1,data_tseg1=31,data_tseg2=8,data_sjw=8}",
         40, true, "Fast", 1, true, 500000, 2000000},
        {"{name=\"Fast\",hHw=1},{f_core=80000000,nom_brp=2,nom_tseg1=63,nom_tseg2=16,nom_sjw=16,data_brp=1,"
         "data_tseg1=31,data_tseg2=8,data_sjw=8}",
         5, false, "", 0, false, 0, 0}, // CAN FD below handle 33
        {"Classic,1,0x001C", 2, true, "Classic", 1, false, 500000, 0},
        {"Bound,0,0x0014,0x1A,2", 2, true, "Bound", 0, false, 1000000, 0},
        {"{name=\"x\",hHw=99},{f_core=1,nom_brp=1,nom_tseg1=1,nom_tseg2=1,nom_sjw=1}", 1, false, "", 0, false, 0, 0},
        {"{name=\"x\",hHw=1},{f_core=0,nom_brp=1,nom_tseg1=1,nom_tseg2=1,nom_sjw=1}", 1, false, "", 0, false, 0, 0},
        {"NoRate,1", 1, false, "", 0, false, 0, 0},
        {"Name,1,0xZZ", 1, false, "", 0, false, 0, 0},
        {"", 1, false, "", 0, false, 0, 0},
    };
    for (const Case &k : cases) {
        TNetConfig net;
        // A mismatch ends the whole test here, so later cases do not run. For refused texts the
        // content of net is not looked at.
        ASSERT_EQ(parseNetText(k.text, k.handle, net), k.ok) << k.text;
        if (!k.ok)
            continue;
        EXPECT_EQ(net.name, k.name) << k.text;
        EXPECT_EQ(net.hw, k.hw) << k.text;
        EXPECT_EQ(net.fd, k.fd) << k.text;
        EXPECT_EQ(net.nominalBitrate, k.nominal) << k.text;
        if (k.fd) {
            EXPECT_EQ(net.dataBitrate, k.data) << k.text;
        }
    }
}

TEST(DriverStore, StoredNetsVersionAndChannelsReplaceTheDefaults)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // The leading backslash makes the path start at the root key. The second OpenKey below needs
    // it, since Parameters is still open then and a relative path would be looked up beneath it.
    ASSERT_TRUE(reg.OpenKey("\\System\\CurrentControlSet\\Services\\mivo_pci\\Parameters", true));
    reg.WriteString("Version", "4.0.3.9");
    reg.WriteInteger("Channels", 2);
    ASSERT_TRUE(reg.OpenKey("\\System\\CurrentControlSet\\Services\\mivo_pci", true));
    reg.WriteString("Net7", "Stored,2,0x0014");
    // Exists but does not parse. It must neither stop the loading of Net7 nor bring the default
    // nets back.
    reg.WriteString("Net8", "not a net");
    reg.CloseKey();
    // The service key and its Parameters exist by now, yet the device does not count as present:
    // the Enum key alone decides.
    EXPECT_FALSE(TDriverStore::devicePresent("mivo_pci")) << "no Enum key yet";
    ASSERT_TRUE(reg.CreateKey("\\System\\CurrentControlSet\\Services\\mivo_pci\\Enum"));
    EXPECT_TRUE(TDriverStore::devicePresent("mivo_pci"));
    const TDriverConfig c = TDriverStore::load("mivo_pci");
    // 4 * 100 + 0 * 10 + 3 is 403. The fourth part of the version, 9, is not checked here.
    EXPECT_EQ(c.major * 100 + c.minor * 10 + c.revision, 403u);
    EXPECT_EQ(c.hardware.size(), 2u);
    ASSERT_EQ(c.nets.size(), 1u) << "stored nets only; the unreadable one is left out";
    // The handle comes from the number in the value name, Net7, and not from the position in the
    // list.
    EXPECT_EQ(c.nets[0].handle, 7);
    EXPECT_EQ(c.nets[0].name, "Stored");
}

TEST(DriverStore, RegistryWritesStayInTheDevicesOwnKey)
{
    const std::u16string own = u"\\Registry\\Machine\\System\\CurrentControlSet\\Services\\mivo_virtual";
    const std::u16string data = u"Virtual1,1,0x001C";
    EXPECT_EQ(TDriverStore::writeValue("mivo_virtual", own, u"Net1", &data), uint32_t(Ok));
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly("System\\CurrentControlSet\\Services\\mivo_virtual"));
    EXPECT_EQ(reg.ReadString("Net1"), "Virtual1,1,0x001C");
    reg.CloseKey();
    // A null data pointer asks for the value to be deleted, which the read below confirms.
    EXPECT_EQ(TDriverStore::writeValue("mivo_virtual", own, u"Net1", nullptr), uint32_t(Ok));
    ASSERT_TRUE(reg.OpenKeyReadOnly("System\\CurrentControlSet\\Services\\mivo_virtual"));
    EXPECT_FALSE(reg.ValueExists("Net1"));
    reg.CloseKey();
    const std::u16string other = u"\\Registry\\Machine\\Software\\Zent\\Veltrix";
    EXPECT_EQ(TDriverStore::writeValue("mivo_virtual", other, u"Net1", &data), uint32_t(IllParamVal));
    // This key begins with the right path, so a check of the prefix alone would let it through;
    // the comparison covers the whole string.
    EXPECT_EQ(TDriverStore::writeValue("mivo_virtual", own + u"\\..\\mivo_usb", u"Net1", &data), uint32_t(IllParamVal));
    // Here the key is right and the value name holds the backslash, which is refused on its own.
    EXPECT_EQ(TDriverStore::writeValue("mivo_virtual", own, u"Sub\\Net1", &data), uint32_t(IllParamVal));
}

TEST(DriverStore, TheServiceWritesThroughTheDriverAndOffersConfiguredDevices)
{
    // Has to come before the first device is opened: the service program reads the variable once,
    // when it starts. It then ends 300 ms after its last connection instead of after 5 seconds.
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.CreateKey("\\System\\CurrentControlSet\\Services\\mivo_lan\\Enum"));
    auto lan = openDriverDevice("mivo_lan");
    ASSERT_TRUE(lan) << "a device with an Enum key is present";
    auto dev = openDriverDevice("mivo_virtual");
    ASSERT_TRUE(dev);
    // The registry request of the nets configuration program (3600 bytes).
    std::vector<uint8_t> req(16 + 3600, 0);
    store<uint32_t>(&req[0], 6);
    store<uint32_t>(&req[8], 3600);
    store<uint32_t>(&req[12], 3600);
    uint8_t *r = &req[16];
    const std::u16string key = u"\\Registry\\Machine\\System\\CurrentControlSet\\Services\\mivo_virtual";
    const std::u16string name = u"RP1210Net", data = u"Virtual2";
    // The lengths of key and value name count UTF-16 units, while the copies need twice that in
    // bytes. The data length further down is stored in bytes: "Virtual2" has 8 units and is given
    // as 16.
    store<uint16_t>(r + 4, uint16_t(key.size()));
    std::memcpy(r + 6, key.data(), key.size() * 2);
    store<uint16_t>(r + 2054, uint16_t(name.size()));
    std::memcpy(r + 2056, name.data(), name.size() * 2);
    store<uint32_t>(r + 2568, 1);
    store<uint32_t>(r + 2572, uint32_t(data.size() * 2));
    std::memcpy(r + 2576, data.data(), data.size() * 2);
    // The reply has a shorter header, 8 bytes, so its block begins at out[8]. Two results are
    // checked: the one in the header and the one the registry write left in the block.
    std::vector<uint8_t> out(8 + 3600);
    uint32_t bytes = 0;
    ASSERT_TRUE(dev->ioControl(recordCode(OpInternIoctl), req.data(), uint32_t(req.size()), out.data(),
                               uint32_t(out.size()), bytes));
    EXPECT_EQ(load<uint32_t>(&out[0]), uint32_t(Ok));
    EXPECT_EQ(load<uint32_t>(&out[8]), uint32_t(Ok)) << "the reply's first word";
    // Reads the registry directly and not through the device, so the test sees what was really
    // stored.
    TRegistry check(KEY_READ);
    check.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(check.OpenKeyReadOnly("System\\CurrentControlSet\\Services\\mivo_virtual"));
    EXPECT_EQ(check.ReadString("RP1210Net"), "Virtual2");
}
