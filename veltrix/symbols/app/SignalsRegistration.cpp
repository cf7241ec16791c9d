#include "veltrix/symbols/app/SignalsRegistration.h"

#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/app/SignalsTraceExport.h"
#include "veltrix/symbols/ui/WatchList.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/DDEServer.h"
#include "veltrix/app/ProjectParticipant.h"

namespace {

class TDdeSignalList final : public IDdeSignalList
{
public:
    bool DDEListen(const QString &name, TDdeServerConv *conv) override
    {
        TSignal *s = TSignals::Find(name);
        if (s)
            s->DDEListen(conv);
        return s != nullptr;
    }
    bool DDEUnlisten(const QString &name) override
    {
        TSignal *s = TSignals::Find(name);
        if (s)
            s->DDEUnlisten();
        return s != nullptr;
    }
    void OnCloseDDEConversation() override
    {
        if (TSignals *all = TSignals::Instance())
            all->OnCloseDDEConversation();
    }
};

TDdeSignalList g_ddeList;

// The symbols' part in a project's life: once a closing project has gone
// (after its symbols, documents and windows), the watches and the signals
// that are left go too.
class TSignalsParticipant final : public IProjectParticipant
{
public:
    void UpdateFromProject(TProject *project) override
    {
        if (project)
            return;
        if (TWatchWindowManager *watches = TWatchWindowManager::Instance())
            watches->Clear();
        if (TSignals *all = TSignals::Instance())
            all->Clear();
    }
};

TSignalsParticipant g_participant;

void initialize()
{
    TSignals::Initialize();
    TAppObjects::Register(TAppObjectKind::Signals, []() -> ComPtr<IUnknown> {
        TSignals *s = TSignals::Instance();
        return s ? ComPtr<IUnknown>(AutoObjectOf(s)) : nullptr;
    });
    TDDEServer::SetSignalList(&g_ddeList);
    SignalsTraceExport::Install();
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prSymbols, &g_participant);
}

void cleanup()
{
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prSymbols, nullptr);
    SignalsTraceExport::Uninstall();
    TDDEServer::SetSignalList(nullptr);
    TAppObjects::Unregister(TAppObjectKind::Signals);
    TSignals::Cleanup();
}

} // namespace

void RegisterSignals()
{
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    TApplication::SetManager(mkSignals, std::move(slot));
}
