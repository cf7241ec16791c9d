/*
 * Answers the time base through one driver client: Open makes it and must come first, as the other
 * two calls give 0 without a client.
 */
#include "veltrix/connections/app/MivoTimeBaseDevice.h"

#include "busaccess/Mivo4Private.h"
#include "typelibs/Mivo4.h"

TMivoTimeBaseDevice::TMivoTimeBaseDevice(TClientFactory makeClient) : m_makeClient(std::move(makeClient)) {}

TMivoTimeBaseDevice::~TMivoTimeBaseDevice() = default;

bool TMivoTimeBaseDevice::Open(const QString &deviceName)
{
    // A new Open replaces the earlier client; an empty factory counts as a failure.
    m_client = m_makeClient ? m_makeClient() : ComPtr<IMivoClient>();
    if (!m_client)
        return false;
    m_client->setDevice(deviceName);
    return m_client->LastError() == 0;
}

int TMivoTimeBaseDevice::ClientCount()
{
    // The count is the driver's, reached through the client's hidden face.
    const ComPtr<_IMivoClient> hidden = m_client ? m_client.as<_IMivoClient>() : ComPtr<_IMivoClient>();
    return hidden ? hidden->GetClientCount() : 0;
}

quint32 TMivoTimeBaseDevice::SystemTimeMs() { return m_client ? quint32(m_client->GetSystemTime()) : 0; }
