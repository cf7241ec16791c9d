/*
 * Connects the user interface services to the application. Register only stores callbacks: a
 * manager slot with initialize and cleanup, a factory for the tools window and factories for four
 * application objects. The keyboard map is made in initialize, kept in g_keyboardMap and released
 * in cleanup; the factories look up the map and the application when they are called.
 */
#include "veltrix/ui/services/UiServices.h"

#include "typelibs/Veltrix6/HostPrivate.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/ui/services/Commands.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/ServicesTexts.h"
#include "veltrix/ui/services/StandardElements.h"
#include "veltrix/ui/services/ToolsWnd.h"
#include "veltrix/ui/services/UserToolsObjects.h"

#include <QPointer>

namespace {

// Holds the map between initialize and cleanup. KeyboardMap returns the bare pointer, so a caller
// that keeps it beyond cleanup needs its own reference.
ComPtr<TKeyboardMap> g_keyboardMap;

void initialize()
{
    TApplication *app = TApplication::Instance();
    // The language comes first because StandardElements::Register resolves its names at once. The
    // registry must likewise be initialized before elements are added to it.
    ServicesTexts::ApplyLanguage(app ? app->Settings().m_strLocale : QString());
    TFontsAndColors::Initialize();
    StandardElements::Register();
    // Both lookups ask for the application at each call instead of capturing it, and give null
    // when there is none.
    g_keyboardMap = TKeyboardMap::Create(
        [](const QString &name) { return TApplication::Instance() ? TApplication::Instance()->FindCommandAction(name) : nullptr; },
        [](int id) { return TApplication::Instance() ? TApplication::Instance()->FindCommandAction(id) : nullptr; });
    // Add-in commands get lasting ids by name, so that a key the user gave
    // one finds it again after the add-in reconnects or the program restarts.
    TAddInCommands::SetCommandIdLookup([](const QString &name) {
        const int id = TKeyboardMap::GetCommandID(name);
        // 0 means that the name has no id yet; only then is a new one allocated.
        return id != 0 ? id : TKeyboardMap::AllocateCommandID(name);
    });
    TAddInCommands::SetCommandAdded([](QAction *action) {
        if (g_keyboardMap)
            g_keyboardMap->AddActions({action});
    });
}

void cleanup()
{
    // The hooks go before the map, so that an add-in command arriving during shutdown no longer
    // reaches for these services.
    TAddInCommands::SetCommandIdLookup({});
    TAddInCommands::SetCommandAdded({});
    g_keyboardMap = nullptr;
    TFontsAndColors::Cleanup();
}

} // namespace

TKeyboardMap *UiServices::KeyboardMap() { return g_keyboardMap.get(); }

void UiServices::Register()
{
    TManagerSlot slot;
    slot.initialize = &initialize;
    slot.cleanup = &cleanup;
    TApplication::SetManager(mkFontsAndColors, std::move(slot));
    TWindowKinds::Register({WindowKind::ToolsWindow, QStringLiteral("TToolsWindow"),
                            [](TWindow *owner) -> QWidget * {
                                TApplication *app = TApplication::Instance();
                                auto *tools = new TToolsWindow(app ? app->UserTools() : nullptr,
                                                               app ? app->FindCommandAction(QStringLiteral("ExternalTools")) : nullptr,
                                                               owner);
                                // Called after the constructor has finished, when the virtual call
                                // reaches TToolsWindow's own override that reads the settings.
                                tools->notifyWindowCreated();
                                return tools;
                            },
                            QStringLiteral("Tools"), false});
    TAppObjects::Register(TAppObjectKind::FontsAndColors, [] {
        return ComPtr<IUnknown>(static_cast<IFontsAndColors *>(TFontsAndColors::Instance()));
    });
    TAppObjects::Register(TAppObjectKind::KeyboardMap,
                          [] { return ComPtr<IUnknown>(static_cast<IKeyboardMap *>(g_keyboardMap.get())); });
    // Each request builds a new object from the actions present at that moment; an earlier one
    // does not gain commands added later.
    TAppObjects::Register(TAppObjectKind::Commands, []() -> ComPtr<IUnknown> {
        TApplication *app = TApplication::Instance();
        if (!app)
            return nullptr;
        ComPtr<TCommands> commands = makeComObject<TCommands>();
        commands->AddActions(app->AllCommandActions());
        return ComPtr<IUnknown>(static_cast<ICommands *>(commands.get()));
    });
    // The result is null while there is no application or it has no tool list.
    TAppObjects::Register(TAppObjectKind::UserTools, []() -> ComPtr<IUnknown> {
        TApplication *app = TApplication::Instance();
        if (!app || !app->UserTools())
            return nullptr;
        return ComPtr<IUnknown>(static_cast<IUserTools *>(makeComObject<TUserToolsObject>(app->UserTools()).get()));
    });
}
