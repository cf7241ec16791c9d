/*
 * Connects the signals to the application through a manager slot. RegisterSignals hands over
 * initialize and cleanup; initialize creates the collection and then publishes it to the
 * automation objects, the DDE server, the trace export and the project, and cleanup withdraws
 * these in reverse order. The callbacks look up the current TSignals or manager instance on each
 * call, so they do nothing when it is absent.
 */
#include "veltrix/symbols/app/SignalsRegistration.h"

#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/app/SignalsTraceExport.h"
#include "veltrix/symbols/ui/WatchList.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/DDEServer.h"
#include "veltrix/app/ProjectParticipant.h"

namespace {

// Finds signals by name for the DDE server; false tells it that no signal has that name.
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

// The symbols' part in a project's life: while a project closes, before
// its documents go, every loaded symbol file is unloaded (their documents
// close with the project's other documents); once the project has gone, the watches and
// the signals that are left go too.
class TSignalsParticipant final : public IProjectParticipant
{
public:
    void Clear() override
    {
        if (TSymbolsManager *symbols = TSymbolsManager::Instance())
            symbols->Clear();
    }
    void UpdateFromProject(TProject *project) override
    {
        // Only a null project, meaning that it has gone, clears anything. Watches are cleared
        // before the signals.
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
    // The outside links are cut before TSignals::Cleanup, so that none of them is still registered
    // when the collection goes.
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

// Either output pointer may be null, and both strings stay untouched when the result is false.
bool SignalNamesOfSPN(int spn, QString *shortName, QString *longName)
{
    // Signals without J1939 meaning carry SPN 0: that is no look-up.
    if (spn <= 0)
        return false;
    // The number is passed to Find as a prefixed name, so 190 is looked up as "spn:190".
    const TSignal *signal = TSignals::Find(QStringLiteral("spn:%1").arg(spn));
    if (!signal)
        return false;
    if (shortName)
        *shortName = signal->ShortName();
    if (longName)
        *longName = signal->LongName();
    return true;
}
