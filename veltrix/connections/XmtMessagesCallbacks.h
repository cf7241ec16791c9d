// TXmtMessagesCallbacks: the transmit callbacks of one transmit list: the
// callback libraries first (through the host set here), then the sinks that
// automation clients and add-ins registered, in registration order, each
// with the row's one event object. While a notification runs the row only
// marks its columns changed when it is changed (see TXmtMsg::ChangedSafe).
#pragma once

#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Messages.h"

#include <cstdint>
#include <vector>

class TXmtMsg;

enum TXmtCallbackKind { xcBeforeTransmit, xcAfterTransmit, xcResume, xcPause, xcReset, xcKindCount };

class TXmtMessagesCallbacks
{
public:
    // The callback libraries' road (one function for the five kinds).
    using TLibraryHost = void (*)(TXmtCallbackKind kind, TXmtMsg *row);
    static void SetLibraryHost(TLibraryHost host);

    // Bits of the mask: before 1, after 2, resume 4, pause 8, reset 16.
    void Register(IVTTransmitCallback *sink, uint32_t mask);
    // One occurrence from each list.
    void Unregister(IVTTransmitCallback *sink);
    int Count(TXmtCallbackKind kind) const { return int(m_sinks[kind].size()); }
    bool Processing() const { return m_fProcessingCallbacks; }

    void OnBeforeTransmit(TXmtMsg *row) { notify(xcBeforeTransmit, row); }
    void OnAfterTransmit(TXmtMsg *row) { notify(xcAfterTransmit, row); }
    void OnResume(TXmtMsg *row) { notify(xcResume, row); }
    void OnPause(TXmtMsg *row) { notify(xcPause, row); }
    void OnReset(TXmtMsg *row) { notify(xcReset, row); }

private:
    void notify(TXmtCallbackKind kind, TXmtMsg *row);

    std::vector<ComPtr<IVTTransmitCallback>> m_sinks[xcKindCount];
    bool m_fProcessingCallbacks = false;
};
