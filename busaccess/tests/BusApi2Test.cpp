// TBusApi2 against a recording fake device: what each operation sends in
// both layouts, the probe, lazy opening, version gates, limits and results
// of its own.

#include "busaccess/BusApi2.h"

#include "platform/driver/DriverConfig.h"
#include "platform/registry/Registry.h"
#include "platform/win/ShellFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace Driver;

namespace {

struct Recorded {
    uint32_t code;
    std::vector<uint8_t> in;
    uint32_t outLen;
};

// A device that records what it is sent and answers as a script says.
struct FakeState {
    bool recordLayout = true;
    std::string version = "Fake Driver V 4.0.4.1";
    uint32_t result = 0;
    bool answer = true;            // false: the call succeeds but writes nothing
    int32_t multiCount = -1;       // the count a multi-read answers (-1: none)
    std::vector<Recorded> calls;
    // Pointer-list calls: per slot the offset into the registered block (-1:
    // elsewhere or empty), and the length word of a get operation.
    std::vector<std::pair<uint32_t, std::vector<long>>> listCalls;
    int opens = 0;
    int failOpens = 0;
    int lostUpTo = 0; // the devices of the first opens lost their driver
};

class FakeDevice : public IDriverDevice {
public:
    explicit FakeDevice(FakeState &s) : m_s(s), m_open(s.opens) {}
    bool lost() const override { return m_open <= m_s.lostUpTo; }
    bool ioControl(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                   uint32_t &bytes) override
    {
        const auto *p = static_cast<const uint8_t *>(in);
        Recorded r{code, std::vector<uint8_t>(p, p + (p ? inLen : 0)), outLen};
        m_s.calls.push_back(r);
        bytes = 0;
        const bool record = code >= RecordCodeBase;
        if (record && !m_s.recordLayout)
            return false;
        if (!record)
            return pointer(code, in);
        auto *o = static_cast<uint8_t *>(out);
        if (!m_s.answer)
            return true;
        std::memset(o, 0, std::min<uint32_t>(outLen, 64));
        store<uint32_t>(o, m_s.result);
        if (code == recordCode(OpGetDriverParam) && load<uint16_t>(p + 4) == ParamVersionStr) {
            store<uint32_t>(o, 0);
            std::memcpy(o + 8, m_s.version.c_str(), m_s.version.size() + 1);
        }
        if (code == recordCode(OpGetNetParam))
            std::memcpy(o + 8, "ABCDEFGH", 9);
        if (code == recordCode(OpReadMulti) && m_s.multiCount >= 0)
            store<int32_t>(o + 4, m_s.multiCount);
        bytes = outLen;
        return true;
    }

private:
    bool pointer(uint32_t code, const void *in)
    {
        void *list[PointerSlots];
        std::memcpy(list, in, sizeof list);
        std::vector<long> offsets;
        for (void *slot : list) {
            const auto *p = static_cast<const uint8_t *>(slot);
            offsets.push_back(p >= m_block && p < m_block + sizeof m_block ? long(p - m_block) : -1);
        }
        m_s.listCalls.push_back({code, offsets});
        uint32_t r = m_s.result;
        const uint32_t op = (code - PointerCodeBase) / 4;
        if (op == OpRegisterMemory) {
            r = m_blockRefused ? uint32_t(Resource) : 0u;
            store<uint8_t>(list[11], 7);
        } else if (op == OpGetMemory) {
            store<void *>(list[11], m_block);
            r = 0;
        } else if (op == OpGetDriverParam) {
            std::memcpy(list[11], m_s.version.c_str(), m_s.version.size() + 1);
            r = 0;
        }
        store<uint32_t>(list[ResultSlot], r);
        return true;
    }
    FakeState &m_s;
    int m_open;
    alignas(8) uint8_t m_block[3000] = {};

public:
    bool m_blockRefused = false;
};

struct BusApi2Fake : ::testing::Test {
    FakeState state;
    void SetUp() override
    {
        setDeviceFactory([this](const std::string &name) -> std::unique_ptr<IDriverDevice> {
            ++state.opens;
            if (state.failOpens > 0) {
                --state.failOpens;
                return nullptr;
            }
            if (name != "mivo_virtual")
                return nullptr;
            return std::make_unique<FakeDevice>(state);
        });
    }
    void TearDown() override { setDeviceFactory({}); }
    // The input the device got for the last call of that operation.
    std::string lastInput(uint32_t code)
    {
        for (auto it = state.calls.rbegin(); it != state.calls.rend(); ++it)
            if (it->code == code) {
                std::string hex;
                char b[4];
                for (uint8_t c : it->in) {
                    std::snprintf(b, sizeof b, "%02X", c);
                    hex += b;
                }
                return hex;
            }
        return "none";
    }
};

std::string hex(std::initializer_list<std::string> parts)
{
    std::string s;
    for (const std::string &p : parts)
        s += p;
    return s;
}
std::string zeros(int bytes) { return std::string(size_t(bytes) * 2, '0'); }

} // namespace

TEST_F(BusApi2Fake, RecordLayoutBytesOfEveryOperation)
{
    TBusApi2 api;
    TCANMsg m{};
    m.dwID = 0x12345678;
    m.bMsgType = 0x02;
    m.bDLC = 8;
    for (int i = 0; i < 8; ++i)
        m.data[i] = uint8_t(0xA0 + i);
    const std::string msg = "7856341202" "08" "A0A1A2A3A4A5A6A7";
    const TCANMsg m0 = m; // Read below overwrites m
    TCANTimestamp t{0x01020304, 0x0506, 0x0708};
    const std::string ts = "04030201" "0605" "0807";
    uint8_t h = 0;
    TCANTimestamp gotTime;
    uint8_t net;
    char text[2100];
    uint8_t buf[260];
    int32_t count = 0;
    std::vector<uint8_t> entries(23 * 10);
    const char name[] = "Net1";
    const std::string name21 = "4E657431" + zeros(17);
    struct Case {
        uint32_t op;
        std::function<void()> run;
        std::string bytes;
    } cases[] = {
        {OpRegisterHardware, [&] { api.RegisterHardware(3, 0x0102, 0x0304, 0x05060708, 0x090A); },
         hex({"03", "00", "0201", "0403", "0000", "08070605", "0A09", "0000"})},
        {OpRegisterNet, [&] { api.RegisterNet(5, "Net1", 2, 0x001C); }, hex({"05", name21, "02", "00", "1C00"})},
        {OpRemoveNet, [&] { api.RemoveNet(9); }, "09"},
        {OpRemoveHardware, [&] { api.RemoveHardware(4); }, "04"},
        {OpCloseAll, [&] { api.CloseAll(); }, zeros(4)},
        {OpStatus, [&] { api.Status(2); }, "02"},
        {OpResetHardware, [&] { api.ResetHardware(2); }, "02"},
        {OpResetClient, [&] { api.ResetClient(6); }, "06"},
        {OpWrite, [&] { api.Write(6, 7, m0, t); }, hex({"06", "07", msg, ts})},
        {OpRead, [&] { api.Read(6, m, net, gotTime); }, "06"},
        {OpRegisterClient, [&] { api.RegisterClient("A client name longer than twenty", 0x11223344, h); },
         hex({"4120636C69656E74206E616D65206C6F6E676572", "00", "000000", "44332211"})},
        {OpConnectToNet, [&] { api.ConnectToNet(6, name, h); }, hex({"06", name21})},
        {OpRegisterMsg, [&] {
             TCANMsg a{}, b{};
             a.dwID = 0x100;
             b.dwID = 0x1FF;
             api.RegisterMsg(6, 7, a, b);
         },
         hex({"06", "07", "00010000" + zeros(10), "FF010000" + zeros(10), "0000", zeros(8)})},
        {OpDisconnectFromNet, [&] { api.DisconnectFromNet(6, 7); }, "0607"},
        {OpRemoveClient, [&] { api.RemoveClient(6); }, "06"},
        {OpGetDriverName, [&] { api.GetDriverName(0x0203, text); }, "0302"},
        {OpMsg2Text, [&] { api.Msg2Text(m0, text); }, msg},
        {OpGetDiagnostic, [&] { api.GetDiagnostic(text); }, zeros(4)},
        {OpGetSystemTime, [&] { api.GetSystemTime(gotTime); }, zeros(4)},
        {OpSetHwParam, [&] { api.SetHwParam(2, 7, 0x001C); }, hex({"02", "00", "0700", "1C000000", zeros(260)})},
        {OpSetNetParam, [&] { api.SetNetParam(3, 3, reinterpret_cast<uintptr_t>("Abc")); },
         hex({"03", "00", "0300", zeros(4), "416263", zeros(257)})},
        {OpSetClientParam, [&] { api.SetClientParam(4, 28, 1); }, hex({"04", "00", "1C00", "01000000", zeros(260)})},
        {OpSetDriverParam, [&] { api.SetDriverParam(0x1234, 5); }, hex({"3412", "0000", "05000000", zeros(260)})},
        {OpGetHwParam, [&] { api.GetHwParam(2, 110, buf, 12); }, "02006E00"},
        {OpGetNetParam, [&] { api.GetNetParam(3, 3, buf, 21); }, "03000300"},
        {OpGetClientParam, [&] { api.GetClientParam(4, 28, buf, 4); }, "04001C00"},
        {OpGetDriverParam, [&] { api.GetDriverParam(37, buf, 4); }, hex({zeros(4), "2500", "0000"})},
        {OpSetClientFilter, [&] { api.SetClientFilter(6, 7, 1, 0x100, 0x7FF); },
         hex({"06", "07", "0000", "01000000", "00010000", "FF070000"})},
        {OpReadMulti, [&] { api.ReadMulti(6, entries.data(), 10, count); }, hex({"06", "000000", "0A000000"})},
        {OpRemoveAllMsgs, [&] { api.RemoveAllMsgs(6, 7); }, "0607"},
        {OpVersionInfo, [&] { api.VersionInfo(text); }, zeros(4)},
    };
    for (Case &k : cases) {
        k.run();
        EXPECT_EQ(lastInput(recordCode(k.op)), k.bytes) << "operation " << k.op;
    }
    // Answer sizes as the layout gives them.
    for (const Recorded &r : state.calls) {
        if (r.code == recordCode(OpRead)) {
            EXPECT_EQ(r.outLen, 28u);
        } else if (r.code == recordCode(OpReadMulti)) {
            EXPECT_EQ(r.outLen, 753672u);
        } else if (r.code == recordCode(OpGetHwParam)) {
            EXPECT_EQ(r.outLen, 268u);
        }
    }
}

TEST_F(BusApi2Fake, ProbeChoosesTheLayoutAndPointerListUsesARegisteredBlock)
{
    {
        TBusApi2 api;
        EXPECT_TRUE(api.DeviceExists());
        ASSERT_GE(state.calls.size(), 1u);
        EXPECT_EQ(state.calls[0].code, 0x2204F8u);
        const std::vector<uint8_t> probe = {0x21, 0x43, 0x65, 0x87, 0x61, 0x00, 0x00, 0x00};
        EXPECT_EQ(state.calls[0].in, probe);
        EXPECT_EQ(state.calls[0].outLen, 268u);
        EXPECT_TRUE(api.UsesRecordInterface());
    }
    state.calls.clear();
    state.recordLayout = false;
    TBusApi2 api;
    ASSERT_TRUE(api.DeviceExists());
    EXPECT_FALSE(api.UsesRecordInterface());
    ASSERT_GE(state.calls.size(), 3u);
    EXPECT_EQ(state.calls[1].code, pointerCode(OpRegisterMemory));
    EXPECT_EQ(state.calls[2].code, pointerCode(OpGetMemory));
    EXPECT_EQ(state.calls[1].in.size(), PointerListBytes);
    // The version is read through the list; the block is used from then on.
    uint32_t major = 0, minor = 0, revision = 0;
    EXPECT_TRUE(api.GetDriverVersion(major, minor, revision));
    EXPECT_EQ(major * 100 + minor * 10 + revision, 404u);
}

TEST_F(BusApi2Fake, PointerListSlotsPointIntoTheParameterBlockAtTheirOffsets)
{
    state.recordLayout = false;
    TBusApi2 api;
    ASSERT_TRUE(api.DeviceExists());
    TCANMsg m{};
    TCANTimestamp t{};
    uint8_t h = 0, net = 0, buf[300];
    int32_t count = 0;
    std::vector<uint8_t> entries(23 * 4);
    struct Case {
        uint32_t op;
        std::function<void()> run;
        std::vector<std::pair<int, long>> expect; // slot, offset
    } cases[] = {
        {OpRegisterHardware, [&] { api.RegisterHardware(1, 2, 3, 4, 5); }, {{0, 4}, {1, 6}, {2, 8}, {3, 12}, {4, 16}, {10, 0}}},
        {OpRegisterNet, [&] { api.RegisterNet(1, "N", 2, 3); }, {{0, 4}, {1, 5}, {2, 26}, {3, 28}, {10, 0}}},
        {OpWrite, [&] { api.Write(1, 2, m, t); }, {{0, 4}, {1, 5}, {2, 6}, {3, 20}}},
        {OpRead, [&] { api.Read(1, m, net, t); }, {{0, 4}, {11, 5}, {12, 19}, {13, 20}}},
        {OpRegisterClient, [&] { api.RegisterClient("c", 0, h); }, {{0, 4}, {1, 28}, {11, 32}}},
        {OpConnectToNet, [&] { api.ConnectToNet(1, "N", net); }, {{0, 4}, {1, 5}, {11, 26}}},
        {OpRegisterMsg, [&] { api.RegisterMsg(1, 2, m, m); }, {{0, 4}, {1, 5}, {2, 6}, {3, 20}}},
        {OpGetDriverName, [&] { char n[40]; api.GetDriverName(1, n); }, {{0, 4}, {11, 6}}},
        {OpMsg2Text, [&] { char n[90]; api.Msg2Text(m, n); }, {{0, 4}, {11, 18}}},
        {OpSetHwParam, [&] { api.SetHwParam(1, 7, 5); }, {{0, 4}, {1, 6}, {2, 8}}},
        {OpGetHwParam, [&] { api.GetHwParam(1, 20, buf, 200); }, {{0, 4}, {1, 6}, {11, 8}, {12, 138}}},
        {OpSetDriverParam, [&] { api.SetDriverParam(7, 5); }, {{0, 4}, {1, 8}}},
        {OpGetDriverParam, [&] { api.GetDriverParam(37, buf, 4); }, {{0, 4}, {11, 6}, {12, 136}}},
        {OpSetClientFilter, [&] { api.SetClientFilter(1, 2, 1, 3, 4); }, {{0, 4}, {1, 5}, {2, 8}, {3, 12}, {4, 16}}},
        {OpReadMulti, [&] { api.ReadMulti(1, entries.data(), 4, count); }, {{0, 4}, {2, 12}, {11, 16}}},
        {OpVersionInfo, [&] { char v[300]; api.VersionInfo(v); }, {{11, 4}, {10, 0}}},
    };
    for (Case &k : cases) {
        state.listCalls.clear();
        k.run();
        const auto it = std::find_if(state.listCalls.begin(), state.listCalls.end(),
                                     [&](const auto &c) { return c.first == pointerCode(k.op); });
        ASSERT_NE(it, state.listCalls.end()) << "operation " << k.op;
        for (const auto &[slot, offset] : k.expect)
            EXPECT_EQ(it->second[size_t(slot)], offset) << "operation " << k.op << " slot " << slot;
    }
}

TEST_F(BusApi2Fake, VersionGatesOfDriverApi4AndNewStyleErrors)
{
    struct Case {
        const char *text;
        bool api4, newErrors;
    } cases[] = {
        {"X V 3.9.9", false, false},
        {"X V 4.0.3.1", true, false},
        {"X V 4.0.4", true, true},
        {"X V 4.1.0", true, true},
        {"X V 5.0.0", true, true},
        {"X V 4.0.x", false, false}, // unreadable: the flags keep their values
    };
    for (const Case &k : cases) {
        state.version = k.text;
        TBusApi2 api;
        ASSERT_TRUE(api.DeviceExists());
        EXPECT_EQ(api.CurrentDeviceSupportsBusApi4(), k.api4) << k.text;
        EXPECT_EQ(api.CurrentDeviceSupportsNewStyleErrors(), k.newErrors) << k.text;
    }
}

TEST_F(BusApi2Fake, LazyOpenIsRetriedAfterAFailure)
{
    state.failOpens = 2;
    TBusApi2 api;
    EXPECT_EQ(api.CloseAll(), 512u);
    EXPECT_EQ(api.CloseAll(), 512u);
    EXPECT_EQ(api.CloseAll(), 0u);
    EXPECT_EQ(state.opens, 3);
    EXPECT_EQ(api.CloseAll(), 0u);
    EXPECT_EQ(state.opens, 3) << "an open device is kept";
}

// A driver that went away leaves handles that a fresh one would give to
// other objects: nothing is opened for them until the owner lets go.
TEST_F(BusApi2Fake, ALostDriverGives512AndOpensNothingUntilItsOwnerLetsGo)
{
    TBusApi2 api;
    uint8_t h = 0;
    ASSERT_EQ(api.RegisterClient(QStringLiteral("c"), 0, h), 0u);
    ASSERT_EQ(state.opens, 1);
    EXPECT_FALSE(api.DriverLost());
    state.lostUpTo = 1;
    EXPECT_EQ(api.ResetClient(h), 512u);
    EXPECT_TRUE(api.DriverLost());
    EXPECT_EQ(api.ResetClient(h), 512u);
    EXPECT_EQ(api.SetDeviceName(QStringLiteral("mivo_virtual")), 512u);
    EXPECT_EQ(state.opens, 1) << "no device is opened for the old handles";
    api.ReopenAfterLoss();
    EXPECT_EQ(api.ResetClient(h), 0u);
    EXPECT_EQ(state.opens, 2);
    EXPECT_FALSE(api.DriverLost());
    EXPECT_EQ(api.Device(), mivo_virtual);
}

TEST_F(BusApi2Fake, ReadMultiCapsTheCountOnBothSides)
{
    TBusApi2 api;
    std::vector<uint8_t> big(23 * 32768);
    int32_t count = -1;
    api.ReadMulti(1, big.data(), 40000, count);
    EXPECT_EQ(lastInput(recordCode(OpReadMulti)), "01000000" "00800000");
    // A driver that answers more entries than were asked for is not believed.
    state.multiCount = 50;
    std::vector<uint8_t> small(23 * 10, 0xEE);
    small.resize(23 * 10 + 23, 0xCC);
    api.ReadMulti(1, small.data(), 10, count);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(small[23 * 10], 0xCC) << "nothing written past the caller's entries";
    state.multiCount = -5;
    api.ReadMulti(1, small.data(), 10, count);
    EXPECT_EQ(count, 0);
}

TEST_F(BusApi2Fake, GetParameterCopiesNoMoreThanTheCallerAsked)
{
    TBusApi2 api;
    uint8_t buf[8];
    std::memset(buf, 0xEE, sizeof buf);
    state.result = 0;
    api.GetHwParam(1, ParamHwDriverNo, buf, 2);
    EXPECT_EQ(buf[2], 0xEE) << "a 32-bit value with length 2 copies two bytes";
    std::memset(buf, 0xEE, sizeof buf);
    api.GetNetParam(1, ParamName, buf, 4);
    EXPECT_EQ(buf[3], 0) << "a text gets length - 1 characters and a zero";
    EXPECT_EQ(buf[4], 0xEE);

    state.recordLayout = false;
    TBusApi2 list;
    std::vector<uint8_t> big(300, 0xEE);
    ASSERT_TRUE(list.DeviceExists());
    list.GetNetParam(1, ParamNetClients, big.data(), 260);
    EXPECT_EQ(big[128], 0xEE) << "the pointer-list layout copies at most 128 bytes";
}

TEST_F(BusApi2Fake, UnansweredCallsAndFailedMutexWaitsGiveUnknownError)
{
    TBusApi2 api;
    ASSERT_TRUE(api.DeviceExists());
    state.answer = false;
    EXPECT_EQ(api.ResetClient(1), 0x10000u);
    // A mutex that cannot be had (its name is longer than any object name).
    TBusApi2 locked(QString(300, 'm'));
    EXPECT_EQ(locked.CloseAll(), 0x10000u);
    uint8_t h = 0;
    EXPECT_EQ(locked.RegisterClient("x", 0, h), 0x10000u);
}

TEST_F(BusApi2Fake, UnknownDeviceGives512Everywhere)
{
    TBusApi2 api;
    EXPECT_EQ(api.SetDeviceName("no_such_device"), 512u);
    EXPECT_EQ(api.Device(), mivo_unknown);
    EXPECT_EQ(api.DeviceName(), "mivo_virtual") << "the stored name is kept";
    uint8_t h = 0;
    TCANMsg m{};
    TCANTimestamp t{};
    uint8_t buf[8];
    int32_t count;
    char text[2100];
    const uint32_t results[] = {
        api.RegisterClient("x", 0, h), api.Write(1, 1, m, t), api.Read(1, m, h, t), api.ReadMulti(1, buf, 1, count),
        api.GetHwParam(1, 2, buf, 4), api.SetDriverParam(1, 1), api.VersionInfo(text), api.CloseAll(),
    };
    for (uint32_t r : results)
        EXPECT_EQ(r, 512u);
    EXPECT_FALSE(api.DeviceExists());
    // A known device that does not open: unknown again.
    EXPECT_EQ(api.SetDeviceName("MIVO_USB"), 512u);
    EXPECT_EQ(api.Device(), mivo_unknown);
    EXPECT_EQ(api.SetDeviceName("Mivo_Virtual"), 0u);
    EXPECT_EQ(api.Device(), mivo_virtual);
}

TEST(BusApi2, DeviceSelectionFromTheRegistryAndTheIniFile)
{
    setDeviceFactory([](const std::string &) { return nullptr; });
    {
        TBusApi2 api;
        EXPECT_EQ(api.Device(), mivo_virtual) << "the default kind";
    }
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\BusApi2", true));
    reg.CloseKey();
    const QString ini = platform::ShellFolders::path(platform::ShellFolders::CommonAppData) + "/Mivo.ini";
    QDir().mkpath(QFileInfo(ini).path());
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[BusApi2]\nDevice=mivo_usb\n");
    f.close();
    {
        TBusApi2 api;
        EXPECT_EQ(api.Device(), mivo_virtual) << "a key without the value does not read the ini file";
    }
    ASSERT_TRUE(reg.OpenKey("Software\\Zent\\BusApi2", false));
    reg.WriteString("Device", "MIVO_PCI");
    reg.CloseKey();
    {
        TBusApi2 api;
        EXPECT_EQ(api.Device(), mivo_pci);
    }
    reg.OpenKey("Software\\Zent\\BusApi2", false);
    reg.WriteString("Device", "nothing");
    reg.CloseKey();
    {
        TBusApi2 api;
        EXPECT_EQ(api.Device(), mivo_unknown);
        EXPECT_TRUE(api.DeviceName().isEmpty());
    }
    ASSERT_TRUE(reg.DeleteKey("\\Software\\Zent\\BusApi2"));
    {
        TBusApi2 api;
        EXPECT_EQ(api.Device(), mivo_usb) << "without the key the ini file decides";
    }
    QFile::remove(ini);
    setDeviceFactory({});
}

TEST(BusApi2, TextsAndConnectionStrings)
{
    EXPECT_EQ(TBusApi2::GetErrText(0), "OK");
    EXPECT_EQ(TBusApi2::GetErrText(0x1C20), "QRCVEMPTY ILLCLIENT ");
    EXPECT_EQ(TBusApi2::GetErrText(0x10000), "");
    EXPECT_EQ(TBusApi2::GetErrText(0xC00), "") << "0C00h is no handle code";
    EXPECT_EQ(TBusApi2::GetConnectionString("Net1", mivo_usb), "Net1@USB");
    EXPECT_EQ(TBusApi2::GetConnectionString("Net1", mivo_unknown), "");
    TMivoDevice kind;
    QString net;
    EXPECT_TRUE(TBusApi2::ParseConnectionString("Net1@usb", kind, net));
    EXPECT_EQ(kind, mivo_usb);
    EXPECT_EQ(net, "Net1");
    EXPECT_TRUE(TBusApi2::ParseConnectionString("Net1@PC Card@x", kind, net));
    EXPECT_EQ(kind, mivo_pccard);
    EXPECT_FALSE(TBusApi2::ParseConnectionString("Net1", kind, net));
    EXPECT_FALSE(TBusApi2::ParseConnectionString("Net1@Nope", kind, net));
    EXPECT_EQ(kind, mivo_unknown);
    EXPECT_EQ(TBusApi2::FindMivoDevice("ORBI_CAN"), orbi_can);
}

TEST(BusApi2, PointerListLayoutAgainstAnInProcessDriver)
{
    TDriverConfig config = TDriverConfig::virtualDefault("mivo_dng");
    config.pointerListOnly = true;
    config.setVersion(3, 5, 1);
    registerLocalDevice(config);
    TBusApi2 a, b;
    ASSERT_EQ(a.SetDeviceName("mivo_dng"), 0u);
    ASSERT_EQ(b.SetDeviceName("mivo_dng"), 0u);
    EXPECT_FALSE(a.UsesRecordInterface());
    EXPECT_FALSE(a.CurrentDeviceSupportsBusApi4());
    uint8_t ca = 0, cb = 0, na = 0, nb = 0;
    ASSERT_EQ(a.RegisterClient("list writer", 0, ca), 0u);
    ASSERT_EQ(b.RegisterClient("list reader", 0, cb), 0u);
    ASSERT_EQ(a.ConnectToNet(ca, "Virtual1", na), 0u);
    ASSERT_EQ(b.ConnectToNet(cb, "Virtual1", nb), 0u);
    ASSERT_EQ(b.SetClientParam(cb, ParamSelfReceive, 0), 0u);
    TCANMsg m{};
    m.dwID = 0x321;
    m.bDLC = 3;
    m.data[2] = 0x77;
    ASSERT_EQ(a.Write(ca, na, m, TCANTimestamp{}), 0u);
    ASSERT_EQ(a.Write(ca, na, m, TCANTimestamp{}), 0u);
    TCANMsg got{};
    uint8_t net = 0;
    TCANTimestamp t{};
    ASSERT_EQ(b.Read(cb, got, net, t), 0u);
    EXPECT_EQ(got.dwID, 0x321u);
    EXPECT_EQ(got.data[2], 0x77);
    EXPECT_EQ(net, nb);
    std::vector<uint8_t> entries(23 * 4);
    int32_t count = 0;
    EXPECT_EQ(b.ReadMulti(cb, entries.data(), 4, count), 0u);
    EXPECT_EQ(count, 1);
    EXPECT_NE(b.MultiReadBuffer(), nullptr) << "a block registered for multi-read";
    char name[32];
    ASSERT_EQ(b.GetNetParam(nb, ParamName, name, sizeof name), 0u);
    EXPECT_STREQ(name, "Virtual1");
    uint32_t major = 0, minor = 0, rev = 0;
    EXPECT_TRUE(a.GetDriverVersion(major, minor, rev));
    EXPECT_EQ(major, 3u);
    unregisterLocalDevices();
}

TEST(BusApi2, ServiceRoadEndToEnd)
{
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    TBusApi2 a, b;
    uint8_t ca = 0, cb = 0, na = 0, nb = 0;
    ASSERT_EQ(a.RegisterClient("service writer", 0, ca), 0u) << "the service did not start";
    EXPECT_TRUE(a.UsesRecordInterface());
    EXPECT_TRUE(a.CurrentDeviceSupportsBusApi4());
    ASSERT_EQ(b.RegisterClient("service reader", 0, cb), 0u);
    ASSERT_EQ(a.ConnectToNet(ca, "Virtual4", na), 0u);
    ASSERT_EQ(b.ConnectToNet(cb, "VirtualFD4", nb), 0u);
    TCANMsg m{};
    m.dwID = 0x10;
    m.bDLC = 1;
    ASSERT_EQ(a.Write(ca, na, m, TCANTimestamp{}), 0u);
    TCANMsg got{};
    uint8_t net = 0;
    TCANTimestamp t{};
    uint32_t r = 0x20;
    for (int i = 0; i < 200 && (r & 0x20); ++i) {
        r = b.Read(cb, got, net, t);
        if (r & 0x20)
            usleep(1000);
    }
    EXPECT_EQ(r, 0u);
    EXPECT_EQ(got.dwID, 0x10u);
    EXPECT_EQ(net, nb);
    EXPECT_EQ(a.Write(ca, 99, m, TCANTimestamp{}), 0x1800u) << "a bad net gets the driver's answer";
    EXPECT_FALSE(a.VersionInfo().isEmpty());
}
