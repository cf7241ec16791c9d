#include "veltrix/connections/app/CallbackLibrariesSeam.h"

#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/connections/RcvMsg.h"
#include "veltrix/connections/ReceiveEvent.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/TransmitEvent.h"
#include "veltrix/connections/XmtMessagesCallbacks.h"
#include "veltrix/connections/XmtMsg.h"

namespace {

class TSeam final : public ICallbackLibraries
{
public:
    void OnReceive(TRcvMsg *row) override { call(row, ceOnReceive); }
    void OnTimingError(TRcvMsg *row) override { call(row, ceOnTimingError); }

private:
    static void call(TRcvMsg *row, int event)
    {
        TCallbackLibraryManager *manager = TCallbackLibraryManager::Instance();
        if (!manager || !manager->Wants(event))
            return;
        manager->OnMessageEvent(event, reinterpret_cast<IUnknown *>(row->Event()->CInterface()));
    }
};
TSeam g_seam;

// Transmit events, like the receive events above, reach the libraries as the
// event's C function table (the exports see an opaque pointer;
// VTCallbackEventsC.h describes it).
void transmitHost(TXmtCallbackKind kind, TXmtMsg *row)
{
    static const int kEvent[] = {ceOnBeforeTransmit, ceOnAfterTransmit, ceOnResume, ceOnPause, ceOnReset};
    TCallbackLibraryManager *manager = TCallbackLibraryManager::Instance();
    const int event = kEvent[kind];
    if (!manager || !manager->Wants(event))
        return;
    manager->OnMessageEvent(event, reinterpret_cast<IUnknown *>(row->Event()->CInterface()));
}

} // namespace

void CallbackLibrariesSeam::Install()
{
    ReceiveSeams().callbackLibraries = &g_seam;
    TXmtMessagesCallbacks::SetLibraryHost(transmitHost);
}

void CallbackLibrariesSeam::Uninstall()
{
    if (ReceiveSeams().callbackLibraries == &g_seam)
        ReceiveSeams().callbackLibraries = nullptr;
    TXmtMessagesCallbacks::SetLibraryHost(nullptr);
}
