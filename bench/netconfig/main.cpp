// The nets configuration program's periodic work against the driver service:
// 9 driver devices, 8 of driver API 4 with 64 nets each and the API 2 device
// with its 32 (stored in the driver's registry keys).
//   netconfig.readconfig_ms  building the whole tree (ReadConfig)
//   netconfig.tick_ms        one refresh tick (clients of every net, state of every device)
// Targets: a tick under 20 ms (1 % of its 2000 ms period), ReadConfig under 500 ms.
// The benchmark uses private registry and runtime folders and its own service.

#include "common/BusApi4.h"
#include "netconfig/DeviceItem.h"
#include "netconfig/NetConfiguration.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

using namespace NetConfig;

namespace {

const char *const kDevices[] = {"mivo_virtual", "zentcan", "mivo_isa", "mivo_dng", "mivo_pci",
                                "mivo_usb", "mivo_pccard", "mivo_lan", "orbi_can"};

void StoreNets()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    for (int d = 0; d < 9; ++d) {
        const QString key = QStringLiteral("System\\CurrentControlSet\\Services\\") + QLatin1String(kDevices[d]);
        reg.CreateKey(key + QStringLiteral("\\Enum"));
        if (reg.OpenKey(key + QStringLiteral("\\Parameters"), true)) {
            // The non-plug-and-play device has no driver API 4 kind: it runs an
            // API 2 driver, whose nets take the handles 1 to 32 only.
            reg.WriteString("Version", d == 1 ? "3.10.1.0" : "4.2.0.1");
            reg.CloseKey();
        }
        if (!reg.OpenKey(key, true))
            continue;
        for (int h = 1; h <= (d == 1 ? 32 : 64); ++h) {
            const QString name = QStringLiteral("D%1N%2").arg(d).arg(h);
            const int hw = 1 + h % 4;
            const QString text = d == 1 ? QStringLiteral("%1,%2,0x001C").arg(name).arg(hw)
                : h < 33
                ? QStringLiteral("{name=\"%1\",hHw=%2},{f_core=80000000,nom_brp=10,nom_tseg1=12,nom_tseg2=3,nom_sjw=1}").arg(name).arg(hw)
                : QStringLiteral("{name=\"%1\",hHw=%2},{f_core=80000000,nom_brp=10,nom_tseg1=12,nom_tseg2=3,nom_sjw=1,"
                                 "data_brp=4,data_tseg1=7,data_tseg2=2,data_sjw=1}").arg(name).arg(hw);
            reg.WriteString(QStringLiteral("Net%1").arg(h), text);
        }
        reg.CloseKey();
    }
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    char dir[] = "/tmp/veltrix-bench-netconfig-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    const std::string root = dir;
    setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    setenv("VELTRIX_REGISTRY_DIR", (root + "/registry").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
    mkdir((root + "/run").c_str(), 0700);
    QCoreApplication app(argc, argv);
    const QString bin = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).canonicalFilePath();
    setenv("VELTRIX_DRIVER_SERVICE", (bin + QStringLiteral("/veltrix-driver-service")).toLocal8Bit().constData(), 1);
    TBusApi4::SetLibraryFolder(bin);
    StoreNets();

    TNetConfiguration cfg{QString()};
    QString version;
    if (TBusApi4::GetVersionInfo(TBusApi4::mivo_virtual, version) != 0) {
        std::fprintf(stderr, "no driver service\n");
        return 1;
    }
    cfg.ReadConfig(); // the first one starts the devices' cores
    size_t nets = 0;
    for (TDeviceItem *d : cfg.Devices())
        nets += d->Nets().size();
    std::printf("# %zu devices, %zu nets\n", cfg.Devices().size(), nets);
    if (cfg.Devices().size() != 9 || nets != 8 * 64 + 32) {
        std::fprintf(stderr, "the driver does not hold the nets\n");
        return 1;
    }
    std::vector<double> reads, ticks;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        cfg.ReadConfig();
        reads.push_back(t.nsecsElapsed() / 1e6);
    }
    for (int i = 0; i < 25; ++i) {
        QElapsedTimer t;
        t.start();
        cfg.Tick();
        ticks.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("BENCH netconfig.readconfig_ms %.2f ms\n", Median(reads));
    std::printf("BENCH netconfig.tick_ms %.2f ms\n", Median(ticks));
    return 0;
}
