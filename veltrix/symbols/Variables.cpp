/*
 * Keeps variables and their listeners in two vectors that share one index. Add and Clear change
 * both together, SetListener fills a listener slot, and OnSetData walks both to update each
 * variable and then tell its listener.
 */
#include "veltrix/symbols/Variables.h"

#include <algorithm>

bool TVariables::Add(std::unique_ptr<TVariable> &variable)
{
    // A maximum of 0 or less means no limit.
    if (m_nMaxVariablesCount > 0 && Count() >= m_nMaxVariablesCount)
        return false;
    m_variables.push_back(std::move(variable));
    m_listeners.push_back(nullptr);
    return true;
}

void TVariables::CreateAlignedNames()
{
    // Only names shown in full set the width, yet all names are padded to it. With a longest name
    // of 5, "Rpm" becomes "Rpm  =". Names are first cut to 32 characters.
    int longest = 0;
    for (const auto &v : m_variables)
        if (v->DisplayMode() == vtDisplayAll)
            longest = std::max(longest, int(v->Name().size()));
    m_nMaxVariableNameLength = longest;
    for (const auto &v : m_variables) {
        QString aligned = v->Name().left(32);
        if (aligned.size() < longest)
            aligned += QString(longest - aligned.size(), QLatin1Char(' '));
        v->SetAlignedName(aligned + QLatin1Char('='));
    }
}

bool TVariables::GetVariableByName(const QString &name, TVariable **v) const
{
    const int i = GetVariableIndexByName(name);
    *v = i < 0 ? nullptr : m_variables[size_t(i)].get();
    return i >= 0;
}

int TVariables::GetVariableIndexByName(const QString &name) const
{
    for (size_t i = 0; i < m_variables.size(); ++i)
        if (m_variables[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TVariables::OnSetData(const TDataBuff &muxData)
{
    for (size_t i = 0; i < m_variables.size(); ++i) {
        TVariable &v = *m_variables[i];
        v.OnSetData(muxData);
        // The variable takes its data first, so the listener reads the new value.
        if (IVariableListener *l = m_listeners[i]; l && v.OwnData())
            l->OnVariableData(v, *v.OwnData());
    }
}

int TVariables::UsedDataBytes() const
{
    if (m_variables.empty())
        return 0;
    int last = -1;
    // Finds the highest bit in use: start 12 with 8 bits ends at bit 19, and 19 / 8 + 1 gives 3
    // bytes.
    for (const auto &v : m_variables)
        last = std::max(last, v->BitStart() + v->BitCount() - 1);
    return last < 0 ? 0 : last / 8 + 1;
}

void TVariables::SetListener(int index, IVariableListener *listener)
{
    if (index >= 0 && index < Count())
        m_listeners[size_t(index)] = listener;
}
