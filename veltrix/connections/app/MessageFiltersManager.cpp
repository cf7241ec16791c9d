/*
 * Joins the message filters to the application. RegisterMessageFiltersManager only fills a manager
 * slot; the work is done when the application runs the slot's initialize and cleanup. The first
 * makes the filters, fills the host hooks through which they reach the program, and makes them
 * known to the receive path, the events, the project and the application objects; the second takes
 * this back. The participant and the event listener are static and look up
 * TMessageFilters::Instance() at each call, so without filters they do nothing.
 */
#include "veltrix/connections/app/MessageFiltersManager.h"
#include "veltrix/connections/app/ConnectionsWindowsRegistration.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilterProperties.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/ZentResourceStrings.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/ProjectParticipant.h"

namespace {

class TFiltersParticipant final : public IProjectParticipant
{
public:
    void UpdateFromProject(TProject *project) override
    {
        if (TMessageFilters *f = TMessageFilters::Instance())
            f->Update(project);
    }
    void Add(const QString &name) override
    {
        if (TMessageFilters *f = TMessageFilters::Instance())
            f->AddFilter(name);
    }
    void Remove(const QString &name) override
    {
        if (TMessageFilters *f = TMessageFilters::Instance())
            f->RemoveFilter(name);
    }
    void Rename(const QString &oldName, const QString &newName) override
    {
        if (TMessageFilters *f = TMessageFilters::Instance())
            f->RenameFilter(oldName, newName);
    }
    void AddItem(TProjectItem *item) override
    {
        if (TMessageFilters *f = TMessageFilters::Instance())
            f->OnAddFilterItem(item);
    }
};

TFiltersParticipant g_participant;

// Symbol files coming and going change what the names of Selected Symbols
// rules stand for; a project being loaded resolves them as it loads.
class TFilterSymbolEvents final : public IInternalEvents
{
public:
    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        if (kind != evOnSymbolsActivate && kind != evOnSymbolsDeactivate)
            return;
        if (TMessageFilters *f = TMessageFilters::Instance(); f && !AppStateHas(asProjectLoading))
            f->UpdateFiltersSymbolsObjects();
    }
};
TFilterSymbolEvents g_symbolEvents;
std::unique_ptr<TzentLocalizerListener> g_languageListener;

void fire(TMessageFilterEvent event, TMessageFilter *filter)
{
    // Indexed by the event's value, so the entries must stay in the order of TMessageFilterEvent.
    // Listeners get the filter's automation object, not the filter: the receive list, for one,
    // casts it back to find out whether its own filter changed.
    static const TEventKind kinds[] = {evOnMessageFilterAdd, evOnMessageFilterRemove, evOnMessageFilterChanged};
    TAppEvents::FireOn(kinds[event], dynamic_cast<QObject *>(AutoObjectOf(filter)));
}

// The connections and the receive list let go of a filter that is freed.
void releasing(TMessageFilter *filter)
{
    // With the connections already gone there is nobody left to tell. The receive list is reached
    // through TConnections, so it sits inside the same check.
    if (TConnections *c = TConnections::Instance()) {
        for (int i = 0; i < c->Count(); ++i)
            c->GetItem(i)->ForgetFilter(filter);
        c->RcvMessages().ForgetFilter(filter);
    }
}

void applyLanguage()
{
    TApplication *app = TApplication::Instance();
    MessageFilterTexts::ApplyLanguage(app ? app->GetLanguage() : 9);
    MessageFilterPropertyTexts::ApplyLanguage(app ? app->GetLanguage() : 9);
}

void initialize()
{
    TMessageFilters::Initialize();
    TMessageFiltersHost &host = TMessageFilters::Host();
    // The hooks ask the application at each call and keep no answer, so a change of the J1939
    // permission or of the closing state is seen at once.
    host.j1939Allowed = [] {
        TApplication *app = TApplication::Instance();
        return app && app->J1939Allowed();
    };
    host.closing = [] { return AppStateHas(asProjectClosing) || AppStateHas(asMainWindowClosing); };
    host.fire = fire;
    host.releasing = releasing;
    host.showDialog = ShowMessageFilterDialog;
    // A bare pointer: cleanup must clear it before the filters are freed.
    ReceiveSeams().filters = TMessageFilters::Instance();
    applyLanguage();
    g_languageListener = std::make_unique<TzentLocalizerListener>([] { applyLanguage(); });
    TAppEvents::RegisterInternalEvents(&g_symbolEvents);
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prMessageFilters, &g_participant);
    TAppObjects::Register(TAppObjectKind::MessageFilters, []() -> ComPtr<IUnknown> {
        TMessageFilters *f = TMessageFilters::Instance();
        return f ? ComPtr<IUnknown>(static_cast<IVTMessageFilters *>(AutoObjectOf(f))) : nullptr;
    });
}

void cleanup()
{
    // The ways in are closed first: events, application object, project and receive path no longer
    // lead to the filters when they are freed below. The host hooks are still set at that time, so
    // a filter that goes can still reach releasing.
    TAppEvents::UnregisterInternalEvents(&g_symbolEvents);
    TAppObjects::Unregister(TAppObjectKind::MessageFilters);
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prMessageFilters, nullptr);
    ReceiveSeams().filters = nullptr;
    TMessageFilters::Cleanup();
    // The symbols' part belongs to the symbols manager, which may outlive us.
    IFilterSymbols *symbols = TMessageFilters::Host().symbols;
    // Emptying the whole host drops symbols along with the hooks; that is why the pointer is read
    // before this line and put back after it.
    TMessageFilters::Host() = TMessageFiltersHost();
    TMessageFilters::Host().symbols = symbols;
    g_languageListener.reset();
}

} // namespace

void RegisterMessageFiltersManager()
{
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    TApplication::SetManager(mkMessageFilters, std::move(slot));
}
