#include "common/BusApi4.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

QString FakeFolder() { return qEnvironmentVariable("VELTRIX_TEST_BIN") + QStringLiteral("/../tests/fakebusapi4"); }

const uint8_t *LastRecord()
{
    void *lib = dlopen(QFile::encodeName(FakeFolder() + "/libBusApi4.so").constData(), RTLD_NOW | RTLD_NOLOAD);
    auto fn = reinterpret_cast<const uint8_t *(*)()>(lib ? dlsym(lib, "Fake_LastRecord") : nullptr);
    if (lib)
        dlclose(lib);
    return fn ? fn() : nullptr;
}

} // namespace

TEST(BusApi4, RecordLayout)
{
    using T = TBusApi4;
    EXPECT_EQ(offsetof(T::can_param_uint32_t, value), 12u);
    EXPECT_EQ(offsetof(T::can_param_bitrate_nom_t, sam), 32u);
    EXPECT_EQ(offsetof(T::can_param_bitrate_fd_t, data_brp), 33u);
    EXPECT_EQ(offsetof(T::can_param_bitrate_fd_t, data_ssp_offset), 49u);
    EXPECT_EQ(offsetof(T::can_param_acceptance_filter_t, code), 14u);
    EXPECT_EQ(offsetof(T::can_param_buserrorgeneration_t, error_counter), 22u);
    EXPECT_EQ(offsetof(T::can_param_traffic_t, bitcnt), 32u);
    EXPECT_EQ(sizeof(T::can_param_version_t), 32u);
    EXPECT_EQ(sizeof(T::can_param_io_t), 20u);
}

TEST(BusApi4, WithoutTheLibraryEveryCallSaysSoAndLeavesOutputs)
{
    TBusApi4::SetLibraryFolder(QDir::tempPath() + "/no-such-folder");
    uint32_t value = 77;
    QString text = "old";
    uint8_t client = 9;
    TBusApi4::can_param_bitrate_nom_t nom{};
    nom.f_core = 5;
    EXPECT_EQ(TBusApi4::GetParam(TBusApi4::mivo_virtual, 144, TBusApi4::objclassDriver, 0, value), TBusApi4::ApiMissing);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(TBusApi4::GetVersionInfo(TBusApi4::mivo_virtual, text), TBusApi4::ApiMissing);
    EXPECT_TRUE(text.isEmpty());
    text = "old";
    EXPECT_EQ(TBusApi4::GetErrText(0, text), TBusApi4::ApiMissing);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(TBusApi4::RegisterClient(TBusApi4::mivo_virtual, "c", 0, client), TBusApi4::ApiMissing);
    EXPECT_EQ(client, 9);
    EXPECT_EQ(TBusApi4::GetParam(TBusApi4::mivo_virtual, 205, TBusApi4::objclassNet, 1, nom), TBusApi4::ApiMissing);
    EXPECT_EQ(nom.f_core, 5u);
    EXPECT_EQ(TBusApi4::RemoveNet(TBusApi4::mivo_virtual, 1), TBusApi4::ApiMissing);
}

TEST(BusApi4, AMissingFunctionOfAPresentLibrary)
{
    TBusApi4::SetLibraryFolder(FakeFolder());
    uint8_t net = 3;
    EXPECT_EQ(TBusApi4::ConnectToNet(TBusApi4::mivo_virtual, 1, "x", net), TBusApi4::ApiMissing);
    EXPECT_EQ(net, 3);
}

TEST(BusApi4, TypedReadsAndWrites)
{
    TBusApi4::SetLibraryFolder(FakeFolder());
    QByteArray name;
    ASSERT_EQ(TBusApi4::GetParam(TBusApi4::mivo_usb, 3, TBusApi4::objclassHardware, 4, name), 0u);
    EXPECT_EQ(name, QByteArray(256, 'A')) << "a full field without NUL is 256 characters";
    const uint8_t *rec = LastRecord();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec[0] | rec[1] << 8, 268) << "the size of the whole overlay";
    EXPECT_EQ(rec[4], 2);
    EXPECT_EQ(rec[8], 4);

    TBusApi4::can_param_bitrate_nom_t nom{};
    ASSERT_EQ(TBusApi4::GetParam(TBusApi4::mivo_usb, 205, TBusApi4::objclassNet, 1, nom), 0u);
    EXPECT_EQ(nom.base.size, 33u) << "the returned size is overwritten";
    EXPECT_EQ(nom.f_core, 80000000u);
    EXPECT_EQ(nom.sam, 1);

    uint64_t wide = 0;
    ASSERT_EQ(TBusApi4::GetParam(TBusApi4::mivo_usb, 50, TBusApi4::objclassNet, 1, wide), 0u);
    EXPECT_EQ(wide, 0x1122334455667788ull);
    uint32_t narrow = 0;
    ASSERT_EQ(TBusApi4::GetParam(TBusApi4::mivo_usb, 50, TBusApi4::objclassNet, 1, narrow), 0u);
    EXPECT_EQ(narrow, 0x55667788u);
    EXPECT_EQ(TBusApi4::GetParam(TBusApi4::mivo_usb, 99, TBusApi4::objclassNet, 1, narrow), 0x4000u);
    EXPECT_EQ(narrow, 0x55667788u) << "a failed read leaves the output";

    ASSERT_EQ(TBusApi4::SetParam(TBusApi4::mivo_usb, 3, TBusApi4::objclassNet, 2, QByteArray(300, 'b')), 0u);
    rec = LastRecord();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(rec + 12)), QByteArray(255, 'b')) << "cut to 255 and ended";
    ASSERT_EQ(TBusApi4::SetParam(TBusApi4::mivo_usb, 35, TBusApi4::objclassNet, 2, uint64_t(0x100000002ull)), 0u);
    rec = LastRecord();
    EXPECT_EQ(rec[12], 2);
    EXPECT_EQ(rec[16], 1);
}
