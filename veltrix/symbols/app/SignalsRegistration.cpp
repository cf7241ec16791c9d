#include "veltrix/symbols/app/SignalsRegistration.h"

#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/DDEServer.h"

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

void initialize()
{
    TSignals::Initialize();
    TAppObjects::Register(TAppObjectKind::Signals, []() -> ComPtr<IUnknown> {
        TSignals *s = TSignals::Instance();
        return s ? ComPtr<IUnknown>(AutoObjectOf(s)) : nullptr;
    });
    TDDEServer::SetSignalList(&g_ddeList);
}

void cleanup()
{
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
