// netconfig_screenshots <output folder> <en|de>: grabs the main window with
// the virtual device, each page of the net properties dialog and the bit-rate
// dialog as PNG files, against a driver service of the caller's folders.

#include "common/BusApi4.h"
#include "netconfig/DeviceItem.h"
#include "netconfig/DlgBitrates.h"
#include "netconfig/DlgNetProperties.h"
#include "netconfig/FrmMain.h"
#include "netconfig/HardwareItem.h"
#include "netconfig/NetItem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTreeView>

#include <cstdio>

using namespace NetConfig;

namespace {

// Shows the widget and lets pending events run before the grab, so that its layout is up to date.
// The widget stays visible afterwards. With fit false the caller's size is kept.
bool Save(QWidget *w, const QString &file, bool fit = true)
{
    if (fit)
        w->adjustSize();
    w->show();
    QApplication::processEvents();
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

} // namespace

// Exit code 2 means missing arguments, 1 no driver service, no device or a failed picture, and 0
// that all were written.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool german = QByteArray(argv[2]) == "de";
    QDir().mkpath(out);
    QString version;
    if (TBusApi4::GetVersionInfo(TBusApi4::mivo_virtual, version) != 0) {
        std::fprintf(stderr, "no driver service\n");
        return 1;
    }
    TMainForm form(german ? 7 : 9);
    form.resize(640, 460);
    form.show();
    QApplication::processEvents();
    TNetConfiguration &cfg = form.Config();
    form.SetShowHandles(true);
    cfg.ListRoot()->Expand(true);
    form.RedisplayGrid();
    TDeviceItem *device = cfg.Devices().empty() ? nullptr : cfg.Devices().front();
    if (device)
        form.SelectItem(device->FindNet(QStringLiteral("Virtual2")));
    const QString suffix = german ? QStringLiteral("_de.png") : QStringLiteral("_en.png");
    bool ok = Save(&form, out + QStringLiteral("/main") + suffix, false);
    form.SetDarkStyle(false);
    // Save comes first in the expression, so an earlier failure does not keep the later pictures
    // from being taken.
    ok = Save(&form, out + QStringLiteral("/main_windows") + suffix, false) && ok;
    // Without a device the two main window pictures are still written, but the dialogs need its
    // nets, so the run counts as failed.
    if (!device)
        return 1;

    TNetItem *fdNet = device->FindNet(QStringLiteral("VirtualFD2"));
    const char *pages[] = {"general", "general_v4", "rp1210", "deviceid"};
    // Starts at 1: the first name just keeps the list in step with the tab numbers, and the
    // net_general picture is taken below from another net.
    for (int page = 1; page < 4; ++page) {
        TNetForm dlg(&form);
        dlg.Prepare(fdNet);
        dlg.PageControl->setTabVisible(page, true);
        dlg.PageControl->setCurrentIndex(page);
        ok = Save(&dlg, out + QStringLiteral("/net_") + QLatin1String(pages[page]) + suffix) && ok;
    }
    {
        // A driver API 2 net shows the BTR0BTR1 page.
        TNetItemV2 net(device, nullptr, 0, QStringLiteral("Classic"), false, 0x001C);
        // The word 001Ch stands for 500 kBit/s, as BitrateTest checks. The net is declared before
        // the dialog that shows it, so it outlives the dialog.
        TNetForm dlg(&form);
        dlg.Prepare(&net);
        ok = Save(&dlg, out + QStringLiteral("/net_general") + suffix) && ok;
    }
    // The light style comes last, so the main window is also light behind the bit-rate dialogs
    // that follow.
    for (const bool dark : {true, false}) {
        // The bit-rate list dropped down over the dialog, in both styles of
        // the main window: the list takes the dialog's colours.
        form.SetDarkStyle(dark);
        TNetForm dlg(&form);
        dlg.Prepare(device->FindNet(QStringLiteral("Virtual2")));
        dlg.adjustSize();
        dlg.show();
        QApplication::processEvents();
        dlg.NominalBitrateComboBox->showPopup();
        QApplication::processEvents();
        // The list opens in a window of its own, so that window is grabbed; a grab of the dialog
        // would not contain it.
        QWidget *popup = dlg.NominalBitrateComboBox->view()->window();
        ok = Save(popup, out + (dark ? QStringLiteral("/net_dropdown_dark") : QStringLiteral("/net_dropdown")) + suffix,
                  false) && ok;
        dlg.NominalBitrateComboBox->hidePopup();
    }
    {
        TBitratesDialog dlg(&form, cfg.BitrateManager());
        // Type and clock, here 40 MHz, are set first so that they are in place when Prepare runs.
        dlg.BitrateType = btNominal;
        dlg.Clock = 40000000;
        dlg.Prepare();
        ok = Save(&dlg, out + QStringLiteral("/bitrates") + suffix) && ok;
    }
    {
        TBitratesDialog dlg(&form, cfg.BitrateManager());
        dlg.BitrateType = btSJA1000;
        dlg.Prepare();
        dlg.AddBitrate();
        ok = Save(&dlg, out + QStringLiteral("/bitrates_sja1000") + suffix) && ok;
    }
    return ok ? 0 : 1;
}
