#include "veltrix/trace/TransmitPass.h"

#include <algorithm>

void TTransmitPass::Register(ITransmitSource *source)
{
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void TTransmitPass::Remove(ITransmitSource *source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

int TTransmitPass::Run(uint64_t now, int firstBus, int lastBus)
{
    int sent = 0;
    for (int bus = firstBus; bus <= lastBus; ++bus) {
        // Every due message of the bus goes out in this pass, earliest first; the cap keeps
        // a source that answers the same message again from holding the pass forever.
        for (int n = 0; n < MaxPerBus; ++n) {
            m_snapshot = m_sources;
            ITransmitSource *best = nullptr;
            const void *message = nullptr;
            uint64_t bestDue = 0;
            for (ITransmitSource *s : m_snapshot) {
                if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end())
                    continue;  // left during this pass
                uint64_t due = 0;
                if (const void *m = s->GetNextDueMessage(bus, due, now); m && (!best || due < bestDue)) {
                    best = s;
                    message = m;
                    bestDue = due;
                }
            }
            if (!best)
                break;
            ++sent;
            if (!best->SendDueMessage(message, now))
                break;
        }
    }
    return sent;
}
