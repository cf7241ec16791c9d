/*
 * Checks the ini editor in memory and on disk, then the adapter library through its exported
 * functions. The adapter tests load the library with dlopen, put a prepared file at Ini32Path(),
 * call the exports and compare what the file holds afterwards. Test and library meet only in that
 * file, so both must arrive at the same path. Whatever lies there is overwritten and then deleted.
 */
#include "platform/mivorp/MivoRPFiles.h"
#include "platform/mivorp/ProfileIni.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <dlfcn.h>
#include <gtest/gtest.h>

TEST(ProfileIni, ReadsByTheProfileRules)
{
    TProfileIni ini;
    // The second devices key and the second vendor section are decoys: a search that took the last
    // match would return 9 or 1.
    ini.LoadFromData("; comment\r\n[Vendorinformation]\r\n  DEVICES = 5,517 \r\ndevices=9\r\n"
                     "[DeviceInformation5]\r\nDeviceName=\"mivo_usb\"\r\nDeviceID=5x\r\n[vendorINFORMATION]\r\nDevices=1\r\n");
    EXPECT_EQ(ini.ReadString("VendorInformation", "Devices"), "5,517"); // first section, first key
    EXPECT_EQ(ini.ReadString("deviceinformation5", "devicename"), "mivo_usb");
    // The value is "5x"; reading stops at the x and keeps the 5.
    EXPECT_EQ(ini.ReadInteger("DeviceInformation5", "DeviceID", 0), 5);
    EXPECT_EQ(ini.ReadString("DeviceInformation6", "DeviceName", "none"), "none");
    EXPECT_EQ(ini.ReadString("DeviceInformation5", "Missing"), "");
}

TEST(ProfileIni, EditsKeepTheRestOfTheFile)
{
    TProfileIni ini;
    ini.LoadFromData("; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    // The lower-case "a" must find [A] instead of adding a section, and z=3 must land above the
    // blank line that closes it.
    ini.WriteString("a", "z", "3");
    ini.WriteString("C", "w", "4");
    ini.EraseSection("B");
    EXPECT_EQ(ini.Data(), QByteArray("; keep me\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[C]\r\nw=4\r\n"));
}

TEST(ProfileIni, BinaryDataIsRefusedWithAReason)
{
    TProfileIni ini;
    // The explicit length is needed because a plain C string would end at the NUL. The text takes
    // 8 bytes, so 9 include the first NUL.
    ini.LoadFromData(QByteArray("[A]\r\nx=1\0\0\xff", 9));
    EXPECT_FALSE(ini.Error().isEmpty());
    EXPECT_EQ(ini.ReadString("A", "x"), "");
}

// A save that the disk cuts short keeps the old file and names the reason.
TEST(ProfileIni, ACutSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.ini"));
    TProfileIni ini;
    ini.LoadFromData("[A]\r\nx=1\r\n");
    ASSERT_TRUE(ini.Save(path));
    // The saved file has 10 bytes; this line adds 40 more with its line ending, well beyond the
    // limit of 12.
    ini.WriteString("A", "y", "a longer value than the old file had");
    {
        // The inner block ends the limit's lifetime before the file is read back.
        const TFileSizeLimit limit(12);
        EXPECT_FALSE(ini.Save(path));
    }
    EXPECT_TRUE(ini.Error().contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << ini.Error().toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[A]\r\nx=1\r\n"));
}

class MivoRPAdapter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString lib = qEnvironmentVariable("VELTRIX_TEST_BIN") + "/" + MivoRP::LibraryFileName;
        m_lib = dlopen(QFile::encodeName(lib).constData(), RTLD_NOW | RTLD_LOCAL);
        // A fatal failure here skips the test body but not TearDown(), which therefore checks
        // m_lib before closing it.
        ASSERT_NE(m_lib, nullptr) << dlerror();
        reg = reinterpret_cast<MivoRP::TRegisterMivoRPChannel>(dlsym(m_lib, "RegisterMivoRPChannel"));
        unreg = reinterpret_cast<MivoRP::TUnregisterMivoRPChannel>(dlsym(m_lib, "UnregisterMivoRPChannel"));
        ASSERT_TRUE(reg && unreg);
        // Opening a file for writing does not create its folder, so Write() depends on this step.
        QDir().mkpath(MivoRP::ConfigFolder());
    }
    void TearDown() override
    {
        QFile::remove(MivoRP::Ini32Path());
        if (m_lib)
            dlclose(m_lib);
    }
    static void Write(const QByteArray &data)
    {
        // The ASSERT macros return without a value, so they fit in this void helper but not in
        // Read(), which returns empty data instead.
        QFile f(MivoRP::Ini32Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    static QByteArray Read()
    {
        QFile f(MivoRP::Ini32Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void *m_lib = nullptr;
    MivoRP::TRegisterMivoRPChannel reg = nullptr;
    MivoRP::TUnregisterMivoRPChannel unreg = nullptr;
};

TEST_F(MivoRPAdapter, RegistersAndUnregistersChannels)
{
    Write("[VendorInformation]\r\nDevices=5,517\r\n[DeviceInformation5]\r\nDeviceName=mivo_usb\r\nDeviceID=5\r\n"
          "[DeviceInformation517]\r\nDeviceName=mivo_usb\r\nDeviceParams=Old\r\n");
    EXPECT_EQ(unreg(2, 517), 0);
    // The new identifier is 3 * 256 + 5 = 773. Its device name is copied from section 5, which
    // must therefore survive the removal of 517 = 2 * 256 + 5.
    EXPECT_EQ(reg(3, 5, "Plant2"), 0);
    TProfileIni ini;
    ini.LoadFromData(Read());
    EXPECT_EQ(ini.ReadString("VendorInformation", "Devices"), "5,773");
    EXPECT_FALSE(ini.SectionExists("DeviceInformation517"));
    EXPECT_EQ(ini.ReadString("DeviceInformation773", "DeviceParams"), "Plant2");
    EXPECT_EQ(ini.ReadString("DeviceInformation773", "DeviceName"), "mivo_usb");
}

TEST_F(MivoRPAdapter, FailsWithoutChangingAnything)
{
    // The NUL follows 30 bytes of text, so a length of 36 keeps it and some bytes behind it.
    const QByteArray damaged("[VendorInformation]\r\nDevices=5\0garbage", 36);
    Write(damaged);
    EXPECT_EQ(reg(1, 5, "Net"), MivoRP::Failed);
    // 261 is 1 * 256 + 5, a valid pair with channel 1, so only the damaged file can make this call
    // fail.
    EXPECT_EQ(unreg(1, 261), MivoRP::Failed);
    EXPECT_EQ(Read(), damaged);
    Write("[VendorInformation]\r\nDevices=\r\n");
    EXPECT_EQ(reg(1, 5, "Net"), MivoRP::Failed) << "no section names device 5";
    EXPECT_EQ(reg(256, 5, "Net"), MivoRP::Failed);
    // The high byte of 5 is 0, which does not match channel 1.
    EXPECT_EQ(unreg(1, 5), MivoRP::Failed) << "identifier of another channel";
}
