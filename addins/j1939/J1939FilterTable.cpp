#include "addins/j1939/J1939FilterTable.h"

#include "addins/j1939/J1939Core.h"

bool TJ1939FilterItem::equals(const TJ1939FilterItem &o, int mask) const
{
    if ((mask & tfmPGN) && pgn != o.pgn)
        return false;
    if ((mask & tfmPriority) && priority != o.priority)
        return false;
    if ((mask & tfmSource) && source != o.source)
        return false;
    if ((mask & tfmDestination) && destination != o.destination)
        return false;
    return true;
}

bool clsJ1939FilterTable::openDriverAcceptance()
{
    clsCANEngine &engine = m_core.Engine();
    if (m_core.IsConnected() && !engine.IsFilterOpen() && !engine.OpenFilter()) {
        m_core.SetLastError(errCANObject);
        return false;
    }
    return true;
}

void clsJ1939FilterTable::removeAll()
{
    for (auto &list : m_lists)
        list.clear();
}

bool clsJ1939FilterTable::AddFilter(int32_t mask, const TJ1939FilterItem &item)
{
    {
        clsCritical guard(m_core.Lock());
        if (!validMask(mask)) {
            m_core.SetLastError(errWrongParamValue);
            return false;
        }
        m_passAll = false;
        auto &list = m_lists[size_t(mask)];
        for (const TJ1939FilterItem &i : list)
            if (i.equals(item, mask)) {
                m_core.SetLastError(errOK);
                return true;
            }
        list.push_back(item);
        m_active = true;
        if (!openDriverAcceptance())
            return false;
        m_core.SetLastError(errOK);
    }
    m_core.NotifyPropertyChanged(propFilter);
    return true;
}

bool clsJ1939FilterTable::RemoveFilter(int32_t mask, const TJ1939FilterItem &item)
{
    {
        clsCritical guard(m_core.Lock());
        if (!validMask(mask))
            return false;
        auto &list = m_lists[size_t(mask)];
        auto it = list.begin();
        while (it != list.end() && !it->equals(item, mask))
            ++it;
        if (it == list.end()) {
            m_core.SetLastError(errWrongParamValue);
            return false;
        }
        // The flags stay: a table whose last item went passes nothing.
        list.erase(it);
        m_core.SetLastError(errOK);
    }
    m_core.NotifyPropertyChanged(propFilter);
    return true;
}

bool clsJ1939FilterTable::ClearFilters()
{
    {
        clsCritical guard(m_core.Lock());
        removeAll();
        m_active = false;
        m_passAll = false;
        if (m_core.IsConnected()) {
            clsCANEngine &engine = m_core.Engine();
            engine.CloseFilter();
            if (!engine.OpenFilter()) {
                m_core.SetLastError(errCANObject);
                return false;
            }
        }
        m_core.SetLastError(errOK);
    }
    m_core.NotifyPropertyChanged(propFilter);
    return true;
}

bool clsJ1939FilterTable::OpenThroughout()
{
    {
        clsCritical guard(m_core.Lock());
        removeAll();
        m_active = true;
        m_passAll = true;
        if (!openDriverAcceptance())
            return false;
        m_core.SetLastError(errOK);
    }
    m_core.NotifyPropertyChanged(propFilter);
    return true;
}

bool clsJ1939FilterTable::IsOpenThroughout() const
{
    clsCritical guard(m_core.Lock());
    return m_passAll;
}

int clsJ1939FilterTable::FilterCount() const
{
    clsCritical guard(m_core.Lock());
    size_t n = 0;
    for (const auto &list : m_lists)
        n += list.size();
    return int(n);
}

bool clsJ1939FilterTable::Passes(const clsJ1939RcvMsg &msg) const
{
    // Called under the core's lock by the receive path.
    if (!m_active)
        return false;
    if (m_passAll)
        return true;
    TJ1939FilterItem probe;
    probe.pgn = msg.GetPGN();
    probe.priority = msg.Priority();
    probe.source = msg.m_originator;
    probe.destination = msg.PDUFormat() == 1 ? msg.m_responder : 255;
    for (int mask = 1; mask <= 15; ++mask)
        for (const TJ1939FilterItem &item : m_lists[size_t(mask)])
            if (item.equals(probe, mask))
                return true;
    return false;
}
