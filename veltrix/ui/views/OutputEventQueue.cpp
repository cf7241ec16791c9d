/*
 * Keeps waiting lines in order, dropping the oldest beyond the limit; Take and Front need a
 * non-empty queue.
 */
#include "veltrix/ui/views/OutputEventQueue.h"

bool TOutputEventQueue::Push(TEventQueueObject line)
{
    m_lines.push_back(std::move(line));
    if (int(m_lines.size()) > kMaxLines)
        m_lines.pop_front();
    return int(m_lines.size()) > kDrainAtOnce;
}

TEventQueueObject TOutputEventQueue::Take()
{
    TEventQueueObject line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}
