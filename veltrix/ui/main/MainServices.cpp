#include "veltrix/ui/main/MainServices.h"

#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/services/DlgOptions.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/ServicesTexts.h"
#include "veltrix/ui/services/UiServices.h"

#include <QMainWindow>
#include <QMessageBox>

void MainServices::AttachKeyboardMap(TApplication *app, const QList<QAction *> &mainActions)
{
    TKeyboardMap *map = UiServices::KeyboardMap();
    if (!map)
        return;
    // The user's keys win over the built-in ones, in this order.
    if (app->UserTools())
        map->AddActions(app->UserTools()->CommandActions());
    map->AddActions(mainActions);
}

void MainServices::SaveKeyboardMap()
{
    if (TKeyboardMap *map = UiServices::KeyboardMap())
        map->WriteSettingsToRegistry();
}

namespace {
MainServices::TOptionsOwnersFiller &Filler()
{
    static MainServices::TOptionsOwnersFiller filler;
    return filler;
}
} // namespace

void MainServices::SetOptionsOwnersFiller(TOptionsOwnersFiller filler) { Filler() = std::move(filler); }

void MainServices::ShowOptions(QMainWindow *window, TApplication *app, int page)
{
    if (!app)
        return;
    TOptionsOwners owners;
    owners.settings = &app->Settings();
    owners.documents = TDocuments::Instance();
    owners.mainWindow = window;
    owners.traceManager = TTraceManager::Instance();
    owners.fonts = TFontsAndColors::Instance();
    owners.keyboard = UiServices::KeyboardMap();
    owners.commands = [app] { return app->AllCommandActions(); };
    owners.resetShortcuts = [app] { app->ResetAllActionShortcuts(); };
    owners.confirmResetShortcuts = [window] {
        return QMessageBox::warning(window, QString(), ZentGetResourceString(DlgOptions_ResetShortcuts),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    if (Filler())
        Filler()(app, owners);
    auto *dialog = new TOptionsDialog(owners, page, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
