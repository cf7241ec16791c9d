#pragma once

// A nets configuration against the driver service of the test process: the
// driver API 4 and RP1210 libraries from the built programs' folder, message
// boxes answered by the test, and the virtual device known to the registry.

#include "common/AfxMessageBox.h"
#include "common/BusApi4.h"
#include "netconfig/DeviceItem.h"
#include "netconfig/HardwareItem.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetConfiguration.h"
#include "netconfig/NetItem.h"
#include "netconfig/RP1210Config.h"
#include "platform/driver/ServiceProtocol.h"
#include "platform/registry/Registry.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

class NetConfigFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        NetConfig::RegisterNetConfigStrings();
        const QString bin = qEnvironmentVariable("VELTRIX_TEST_BIN");
        TBusApi4::SetLibraryFolder(bin);
        NetConfig::SetRP1210LibraryFolder(bin);
        m_previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << (r.Instruction.isEmpty() ? r.Content : r.Instruction + QStringLiteral("|") + r.Content);
            return answer;
        });
        QString version;
        // The first call starts the service, which makes the virtual device's keys.
        ASSERT_EQ(TBusApi4::GetVersionInfo(TBusApi4::mivo_virtual, version), 0u) << "no driver service";
    }

    void TearDown() override
    {
        cfg.reset();
        SetMessageBoxPresenter(m_previous);
        ForgetStoredNets();
    }

    // A test that saved nets leaves them in the machine registry and in the
    // running service: the stored ones go, and the next test waits for a
    // service that starts from the virtual device's own nets again (tests
    // run one after another in one process would otherwise see them).
    static void ForgetStoredNets()
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKey("System\\CurrentControlSet\\Services\\mivo_virtual", false))
            return;
        bool any = false;
        for (int h = 1; h <= 64; ++h) {
            const QString name = QStringLiteral("Net%1").arg(h);
            if (reg.ValueExists(name)) {
                reg.DeleteValue(name);
                any = true;
            }
        }
        reg.CloseKey();
        if (!any)
            return;
        // Setting the folder again lets the library go, and its connection.
        // A test that still holds another (the driver API 2 library's) has
        // put back what it changed itself.
        TBusApi4::SetLibraryFolder(qEnvironmentVariable("VELTRIX_TEST_BIN"));
        WaitForServiceEnd(3000);
    }

    NetConfig::TNetConfiguration &Make()
    {
        cfg = std::make_unique<NetConfig::TNetConfiguration>(QString());
        cfg->ReadConfig();
        return *cfg;
    }

    NetConfig::TDeviceItem *Device() const { return cfg->Devices().at(0); }

    NetConfig::THardwareItem *Hw(int handle) const
    {
        for (NetConfig::THardwareItem *h : Device()->Hardware())
            if (h->Handle() == handle)
                return h;
        return nullptr;
    }

    static QString StoredNet(int handle)
    {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly("System\\CurrentControlSet\\Services\\mivo_virtual"))
            return QString();
        return reg.ReadString(QStringLiteral("Net%1").arg(handle));
    }

    static void SetDeviceStarted(bool started)
    {
        uint32_t n = 0;
        ASSERT_EQ(TBusApi4::InternIoctl(TBusApi4::mivo_virtual, 16, started ? 1 : 0, nullptr, 0, nullptr, 0, n), 0u);
    }

    // Adds a net through the edit command, the editor replaced by edit.
    NetConfig::TNetItem *AddNet(int hw, const std::function<void(NetConfig::TNetItem *)> &edit)
    {
        cfg->OnEditNet = [edit](NetConfig::TNetItem *net) {
            edit(net);
            net->SetModified(true);
            return true;
        };
        const int before = Hw(hw)->ChildCount();
        EXPECT_TRUE(cfg->EditNew(Hw(hw)));
        EXPECT_EQ(Hw(hw)->ChildCount(), before + 1);
        cfg->OnEditNet = nullptr;
        return Device()->FindNet(lastName);
    }

    // Waits for the driver service to end (it lingers a while after its last connection).
    static bool WaitForServiceEnd(int limitMs)
    {
        const std::string lock = Driver::serviceFolder() + "/driver.lock";
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < limitMs) {
            const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
            if (fd < 0)
                return true;
            const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
            ::close(fd);
            if (free)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    std::unique_ptr<NetConfig::TNetConfiguration> cfg;
    QStringList boxes;
    int answer = mrYes;
    QString lastName;

private:
    TMessageBoxPresenter m_previous;
};
