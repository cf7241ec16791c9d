#include "veltrix/connections/app/CallbackLibrariesSeam.h"

#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/connections/ReceiveSeams.h"

namespace {

CallbackLibrariesSeam::TRowEvent g_rowEvent = nullptr;

class TSeam final : public ICallbackLibraries
{
public:
    void OnReceive(TRcvMsg *row) override { call(row, ceOnReceive); }
    void OnTimingError(TRcvMsg *row) override { call(row, ceOnTimingError); }

private:
    static void call(TRcvMsg *row, int event)
    {
        TCallbackLibraryManager *manager = TCallbackLibraryManager::Instance();
        if (!manager || !manager->Wants(event) || !g_rowEvent)
            return;
        if (IVTReceiveEvent *e = g_rowEvent(row))
            event == ceOnReceive ? manager->OnReceive(e) : manager->OnTimingError(e);
    }
};
TSeam g_seam;

} // namespace

void CallbackLibrariesSeam::SetRowEvent(TRowEvent rowEvent) { g_rowEvent = rowEvent; }
void CallbackLibrariesSeam::Install() { ReceiveSeams().callbackLibraries = &g_seam; }

void CallbackLibrariesSeam::Uninstall()
{
    if (ReceiveSeams().callbackLibraries == &g_seam)
        ReceiveSeams().callbackLibraries = nullptr;
}
