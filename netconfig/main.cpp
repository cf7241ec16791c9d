// NetConfig: the nets configuration program. It sets up the driver's
// devices, hardware and nets and writes them to the driver's store.

#include "netconfig/FrmMain.h"
#include "common/controls/FileDialogSizing.h"
#include "platform/busapi2/BusApi2.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FileDialogSizing::Install(app);
    QApplication::setApplicationName(QStringLiteral("Mivo Nets Configuration"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mivo Nets Configuration"));
    // Driver API 2 is the program's base: opening the virtual device starts
    // the driver service, which makes the device known to the registry.
    char version[256] = {};
    BusApi2::CAN_SetDeviceName("mivo_virtual");
    BusApi2::CAN_VersionInfo(version);
    NetConfig::TMainForm form(NetConfig::TMainForm::LanguageFromCommandLine(QApplication::arguments()));
    form.show();
    return app.exec();
}
