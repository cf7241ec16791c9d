/*
 * Joins the main window to services that live elsewhere, reaching them through singletons and the
 * application object. The keyboard map is filled once the actions exist and written back on
 * request; both steps do nothing without a map. ShowOptions gathers pointers and callbacks into
 * one owners record, lets the installed filler add to it, and only then builds the dialog from it.
 */
#include "veltrix/ui/main/MainServices.h"

#include "common/AfxMessageBox.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/main/MainForm.h"
#include "veltrix/ui/services/DlgOptions.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/ServicesTexts.h"
#include "veltrix/ui/services/UiServices.h"

#include <QMainWindow>

void MainServices::AttachKeyboardMap(TApplication *app, const QList<QAction *> &mainActions)
{
    // Without a map app is never touched; with one, app must not be null.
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
    // Built on first use, so a filler may be set before anything else here has run.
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
    // The callbacks hold the bare app pointer and run while the dialog is open, so the application
    // must outlive it.
    owners.commands = [app] { return app->AllCommandActions(); };
    owners.resetShortcuts = [app] { app->ResetAllActionShortcuts(); };
    owners.confirmResetShortcuts = [] {
        return AfxMessageBox(ZentGetResourceString(DlgOptions_ResetShortcuts), mtWarning, MsgButtons({mbYes, mbNo}))
               == mrYes;
    };
    owners.defaultLayoutFile = TApplication::GetProgramDir() + QStringLiteral("Data/Veltrix.default.dsk");
    if (auto *form = qobject_cast<TMainForm *>(window)) {
        owners.layoutFile = [form] { return form->LayoutFileName(); };
        owners.loadLayout = [form] { form->LoadLayout(); };
    }
    owners.showHelp = [](int context) { AppHelp::ShowContext(context); };
    // Runs last, so the filler sees the entries above and may replace them.
    if (Filler())
        Filler()(app, owners);
    auto *dialog = new TOptionsDialog(owners, page, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *form = qobject_cast<TMainForm *>(window)) {
        // Copied before the dialog can change the settings, so AfterOptions receives the earlier
        // locale.
        const QString locale = app->Settings().m_strLocale;
        // With form as context, the connection ends if the form is destroyed first.
        QObject::connect(dialog, &QDialog::accepted, form,
                         [form, dialog, locale] { form->AfterOptions(dialog->PageIndex(), locale); });
    }
    dialog->open();
}
