/*
 * Plugs the watch window into the application: a manager slot carries the initialize and cleanup
 * functions, and these attach and detach the hooks through which the rest of the program reaches
 * the window. The callbacks hold no window pointer. They look up live windows or the manager when
 * they run, so they do nothing while no window is open. The event handler and the language
 * listener live at file scope, because what is registered in initialize must still exist when
 * cleanup takes it back.
 */
#include "veltrix/symbols/ui/WatchRegistration.h"

#include "veltrix/symbols/ui/SignalsExportTexts.h"
#include "veltrix/symbols/ui/VariablesEditorSource.h"
#include "veltrix/symbols/ui/VariablesTexts.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/WatchTexts.h"
#include "veltrix/symbols/ui/WatchWindow.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"
#include "common/LiveWidgets.h"
#include "common/ZentResourceStrings.h"

#include <QApplication>

#include <memory>

namespace {

// Every open watch window; there is one at most.
void forEachWindow(const std::function<void(TWatchWindow *)> &f)
{
    ForEachLiveWidget<TWatchWindow>(f);
}

class TWatchEvents final : public IInternalEvents
{
public:
    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        if (kind == evOnSymbolsActivate || kind == evOnSymbolsDeactivate) {
            // While a project or the program closes the rows are going anyway.
            if (AppStateHas(asProjectClosing) || AppStateHas(asMainWindowClosing))
                return;
            // Refills from the watch list, so rows are shown anew against the symbols that are now
            // active or gone.
            forEachWindow([](TWatchWindow *w) { w->Model()->ShowWatches(); });
        }
        else if (kind == evOnTimeFormatChanged)
            forEachWindow([](TWatchWindow *w) { w->TimeFormatChanged(); });
    }
};

TWatchEvents g_events;
std::unique_ptr<TzentLocalizerListener> g_language;

void applyLanguage()
{
    TApplication *app = TApplication::Instance();
    // Without an application object the language falls back to 9, which is not 7 and so selects
    // the English watch texts.
    const int language = app ? app->GetLanguage() : 9;
    WatchTexts::ApplyLanguage(language);
    VariablesTexts::ApplyLanguage(language);
    SignalsExportTexts::ApplyLanguage(language);
    // The string tables must have switched by now, since ApplyTexts reads its captions from them.
    forEachWindow([](TWatchWindow *w) { w->ApplyTexts(); });
}

void initialize()
{
    applyLanguage();
    g_language = std::make_unique<TzentLocalizerListener>([] { applyLanguage(); });
    TWatchWindowManager::Initialize();
    TWindowKinds::Register({WindowKind::WatchWindow, QStringLiteral("TWatchWindow"),
                            [](TWindow *owner) -> QWidget * { return new TWatchWindow(owner); },
                            QStringLiteral("Watches"), false});
    TAppWindows::SetLayoutHooks(
        [](const QString &file) {
            // The manager is fetched on each call rather than captured, so the hook doesn't hold
            // on to an instance that Cleanup has ended.
            if (TWatchWindowManager *m = TWatchWindowManager::Instance())
                m->OnLoadLayout(file);
        },
        [](const QString &file) {
            if (TWatchWindowManager *m = TWatchWindowManager::Instance())
                m->OnSaveLayout(file);
        });
    if (TApplication *app = TApplication::Instance())
        app->Settings().OnSignalNameDisplayModeChanged = [](int) {
            forEachWindow([](TWatchWindow *w) { w->updateDisplay(); });
        };
    // Registered by address; cleanup has to pass the same object to take it out again.
    TAppEvents::RegisterInternalEvents(&g_events);
    // A change in the fonts and colours options reaches the open window.
    if (TUIElement *element = TFontsAndColors::Find(QLatin1String(StandardElements::kWatch)))
        element->SetOnChanged([](TUIElement *) { forEachWindow([](TWatchWindow *w) { w->UIElementChanged(); }); });
    // The variables dialog comes with the watch window: both are the signals' windows.
    VariablesEditorSource::Install();
}

// Detaches everything initialize attached. The hooks and the window kind go before the manager
// they lead to.
void cleanup()
{
    VariablesEditorSource::Uninstall();
    if (TUIElement *element = TFontsAndColors::Find(QLatin1String(StandardElements::kWatch)))
        element->SetOnChanged({});
    TAppEvents::UnregisterInternalEvents(&g_events);
    if (TApplication *app = TApplication::Instance())
        app->Settings().OnSignalNameDisplayModeChanged = nullptr;
    TAppWindows::SetLayoutHooks(nullptr, nullptr);
    TWindowKinds::Unregister(WindowKind::WatchWindow);
    TWatchWindowManager::Cleanup();
    g_language.reset();
}

} // namespace

void RegisterWatchWindow()
{
    // Nothing is set up here yet; the slot only carries the two functions to the application.
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    TApplication::SetManager(mkWatchWindow, std::move(slot));
}
