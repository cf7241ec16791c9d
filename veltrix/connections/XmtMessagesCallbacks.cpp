#include "veltrix/connections/XmtMessagesCallbacks.h"

#include "veltrix/connections/TransmitEvent.h"
#include "veltrix/connections/XmtMsg.h"

#include "typelibs/Veltrix6/Messages.h"

#include <algorithm>

namespace {
TXmtMessagesCallbacks::TLibraryHost g_libraryHost = nullptr;
}

void TXmtMessagesCallbacks::SetLibraryHost(TLibraryHost host) { g_libraryHost = host; }

void TXmtMessagesCallbacks::Register(IVTTransmitCallback *sink, uint32_t mask)
{
    if (!sink)
        return;
    for (int k = 0; k < xcKindCount; ++k)
        if (mask & (1u << k))
            m_sinks[k].emplace_back(sink);
}

void TXmtMessagesCallbacks::Unregister(IVTTransmitCallback *sink)
{
    for (auto &list : m_sinks) {
        auto it = std::find_if(list.begin(), list.end(), [sink](const auto &p) { return p.get() == sink; });
        if (it != list.end())
            list.erase(it);
    }
}

void TXmtMessagesCallbacks::notify(TXmtCallbackKind kind, TXmtMsg *row)
{
    const auto &list = m_sinks[kind];
    if (!g_libraryHost && list.empty())
        return;
    const bool was = m_fProcessingCallbacks;
    m_fProcessingCallbacks = true;
    struct TRestore {
        bool &flag;
        bool value;
        ~TRestore() { flag = value; }
    } restore{m_fProcessingCallbacks, was};
    if (g_libraryHost)
        g_libraryHost(kind, row);
    if (list.empty())
        return;
    IVTTransmitEvent *event = row->Event()->TransmitInterface();
    // A sink may unregister itself while it is called: walk a copy.
    const std::vector<ComPtr<IVTTransmitCallback>> sinks = list;
    for (const auto &sink : sinks) {
        switch (kind) {
        case xcBeforeTransmit: sink->OnBeforeTransmit(event); break;
        case xcAfterTransmit: sink->OnAfterTransmit(event); break;
        case xcResume: sink->OnResume(event); break;
        case xcPause: sink->OnPause(event); break;
        case xcReset: sink->OnReset(event); break;
        default: break;
        }
    }
}
