// The time base's view of a bus device: a client of the driver library,
// made for the one synchronisation, that names the device, tells how many
// clients the driver holds and reads the driver's time.
#pragma once

#include "platform/com/ComPtr.h"
#include "veltrix/app/TimeBase.h"

#include <functional>

struct IMivoClient;

class TMivoTimeBaseDevice final : public ITimeBaseDevice
{
public:
    using TClientFactory = std::function<ComPtr<IMivoClient>()>;
    explicit TMivoTimeBaseDevice(TClientFactory makeClient);
    ~TMivoTimeBaseDevice() override;

    bool Open(const QString &deviceName) override;
    int ClientCount() override;
    quint32 SystemTimeMs() override;

private:
    TClientFactory m_makeClient;
    ComPtr<IMivoClient> m_client;
};
