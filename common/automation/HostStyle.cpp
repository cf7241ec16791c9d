/*
 * Reads the host's style name or colour on each call and keeps no copy between calls.
 */
#include "common/automation/HostStyle.h"

#include "typelibs/Veltrix6/Application.h"

bool HostStyle::IsDark(IApplication *host)
{
    return host && host->GetStyleName().compare(QLatin1String("Dark"), Qt::CaseInsensitive) == 0;
}

uint32_t HostStyle::Color(IApplication *host, int index, uint32_t fallback)
{
    return host ? host->GetStyleColor(index) : fallback;
}
