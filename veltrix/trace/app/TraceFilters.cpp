/*
 * Lets tracers decide with the project's message filters through adapters that forward each
 * question. Find creates an adapter on first request and keeps it in g_adapters, and releasing
 * drops it when its filter is freed. Install puts releasing into the filter host's hook and Remove
 * takes it out again, so adapters should be requested between the two. The map is used without a
 * lock, on the main thread.
 */
#include "veltrix/trace/app/TraceFilters.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerPorts.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilters.h"

#include <map>
#include <memory>

namespace {

// A message filter's decisions for a tracer (main thread, as the receive dispatch).
class TTraceFilterAdapter final : public ITraceFilter
{
public:
    explicit TTraceFilterAdapter(TMessageFilter *filter) : m_filter(filter) {}
    QString Name() const override { return m_filter->Name(); }
    // Whether the filter can pass J1939 messages: it refers to a bus whose connection runs J1939.
    bool ReturnsJ1939() const override
    {
        // Without a connections object the answer is no, as it is when the bus has no valid
        // connection.
        TConnections *all = TConnections::Instance();
        return all && m_filter->RefersToBus([all](int bus) {
            const TConnection *c = all->FindBus(bus);
            return c && c->IsValid() && c->Protocol() == vtProtocolJ1939;
        });
    }
    bool UsesBus(int bus) const override { return m_filter->UsesBus(bus); }
    bool FilterRxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol) override
    {
        return m_filter->FilterRxMessage(bus, msg, mux, symbol);
    }
    bool FilterTxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol) override
    {
        return m_filter->FilterTxMessage(bus, msg, mux, symbol);
    }
    bool FilterErrorWarning(int bus, uint32_t) override { return m_filter->FilterErrorWarning(bus); }
    bool FilterEvent(int bus) override { return m_filter->FilterEvent(bus); }

private:
    // Not owned; it stays usable because releasing removes the adapter when the filter goes.
    TMessageFilter *m_filter;
};

// One adapter for each filter, so a tracer's filter can be compared by address, as FilterChanged
// does. The map holds pointers, so an adapter keeps its address when others are added or erased.
std::map<TMessageFilter *, std::unique_ptr<TTraceFilterAdapter>> g_adapters;
std::function<void(TMessageFilter *)> g_previousReleasing;
bool g_installed = false;

void releasing(TMessageFilter *filter)
{
    // Tracers hold the adapter as a plain pointer, so all of them must forget it before the erase
    // destroys it.
    if (auto it = g_adapters.find(filter); it != g_adapters.end()) {
        if (TTraceManager *m = TTraceManager::Instance())
            for (int i = 0; i < m->Count(); ++i)
                m->Tracer(i)->ForgetFilter(it->second.get());
        g_adapters.erase(it);
    }
    // The earlier listener is called for filters without an adapter too.
    if (g_previousReleasing)
        g_previousReleasing(filter);
}

} // namespace

namespace TraceFilters {

QStringList Names()
{
    QStringList names;
    TMessageFilters *filters = TMessageFilters::Instance();
    for (int i = 0; filters && i < filters->Count(); ++i)
        names << filters->Item(i)->Name();
    return names;
}

ITraceFilter *Find(const QString &name)
{
    TMessageFilters *filters = TMessageFilters::Instance();
    TMessageFilter *filter = filters && !name.isEmpty() ? filters->FindFilter(name) : nullptr;
    if (!filter)
        return nullptr;
    // The index operator adds an empty slot for a filter seen for the first time, which is filled
    // just below.
    std::unique_ptr<TTraceFilterAdapter> &adapter = g_adapters[filter];
    if (!adapter)
        adapter = std::make_unique<TTraceFilterAdapter>(filter);
    return adapter.get();
}

void SetFilterName(TTracer &tracer, const QString &name) { tracer.SetFilter(Find(name)); }

void FilterChanged(QObject *subject)
{
    TTraceManager *m = TTraceManager::Instance();
    if (!m)
        return;
    // A subject that is no message filter object, or a filter no tracer has asked for, leaves
    // changed null; the J1939 flags are still updated for all tracers.
    auto *face = dynamic_cast<TAutoMessageFilter *>(subject);
    const auto it = face && face->filter() ? g_adapters.find(face->filter()) : g_adapters.end();
    const ITraceFilter *changed = it != g_adapters.end() ? it->second.get() : nullptr;
    for (int i = 0; i < m->Count(); ++i) {
        TTracer *t = m->Tracer(i);
        if (changed && t->Filter() == changed)
            t->OnFilterChanged();
        m->UpdateJ1939Flag(t);
    }
}

void Install()
{
    // A second call would save releasing as its own predecessor, and it would then call itself
    // without end.
    if (g_installed)
        return;
    g_installed = true;
    g_previousReleasing = TMessageFilters::Host().releasing;
    TMessageFilters::Host().releasing = releasing;
}

void Remove()
{
    if (!g_installed)
        return;
    g_installed = false;
    // Same order as in releasing: the tracers let go first, then the adapters are destroyed.
    if (TTraceManager *m = TTraceManager::Instance())
        for (auto &[filter, adapter] : g_adapters)
            for (int i = 0; i < m->Count(); ++i)
                m->Tracer(i)->ForgetFilter(adapter.get());
    g_adapters.clear();
    TMessageFilters::Host().releasing = g_previousReleasing;
    g_previousReleasing = nullptr;
}

} // namespace TraceFilters
