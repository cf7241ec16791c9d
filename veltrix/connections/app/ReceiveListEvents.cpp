#include "veltrix/connections/app/ReceiveListEvents.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "veltrix/app/AppEvents.h"

namespace {

// The collection whose automation object is `subject`, among those the buses
// use. Asked while a collection is deactivated its bus still names it, so
// the rows give their records back before the collection is freed.
IConnectionSymbols *symbolsOf(QObject *subject)
{
    const TReceiveSeams &seams = ReceiveSeams();
    if (!subject || !seams.busSymbols || !seams.symbolsAutoObject)
        return nullptr;
    for (int bus = 1; bus <= 16; ++bus) {
        IConnectionSymbols *s = seams.busSymbols(bus);
        if (s && dynamic_cast<QObject *>(seams.symbolsAutoObject(s).get()) == subject)
            return s;
    }
    return nullptr;
}

TConnection *connectionOf(QObject *subject)
{
    auto *a = qobject_cast<TAutoConnection *>(subject);
    return a ? a->connection() : nullptr;
}

class TReceiveListEvents final : public IInternalEvents
{
public:
    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        TConnections *all = TConnections::Instance();
        if (!all)
            return;
        TRcvMessages &list = all->RcvMessages();
        if (kind == evOnMessageFilterChanged) {
            filterChanged(list, subject);
            return;
        }
        if (list.IsEmpty())
            return;
        switch (kind) {
        case evOnSymbolsActivate: list.AssignSymbols(symbolsOf(subject)); break;
        case evOnSymbolsDeactivate: list.ReleaseSymbols(symbolsOf(subject)); break;
        case evOnConnectionAssignSymbols:
            if (TConnection *c = connectionOf(subject); c && c->Symbols())
                list.AssignBusSymbols(c->Bus());
            break;
        // A connection that took another bus takes its rows along.
        case evOnConnectionChanged: list.UpdateBuses(); break;
        case evOnConnectionRemoveSymbols:
            if (TConnection *c = connectionOf(subject))
                list.ReleaseBusSymbols(c->Bus());
            break;
        default: break;
        }
    }

private:
    // The project keeps the list's filter by name: a renamed filter is saved again.
    static void filterChanged(TRcvMessages &list, QObject *subject)
    {
        auto *a = dynamic_cast<TAutoMessageFilter *>(subject);
        if (a && a->filter() && static_cast<IMessageFilter *>(a->filter()) == list.Filter())
            list.SaveToProjectItem();
    }
};

TReceiveListEvents g_events;

} // namespace

namespace ReceiveListEvents {

void Install() { TAppEvents::RegisterInternalEvents(&g_events); }
void Uninstall() { TAppEvents::UnregisterInternalEvents(&g_events); }

} // namespace ReceiveListEvents
