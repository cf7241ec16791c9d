/*
 * Stores the sectors and looks up the colour for a permille position.
 */
#include "addins/gaugepanel/controls/SectorSettings.h"

TSectorSettings::TSectorSettings(const QString &propName, const TControlState *state, QObject *parent)
    : TPanelPersistent(propName, state, parent)
{
}

void TSectorSettings::SetSector(int index, const TSector &s)
{
    // The index must be 0 to 2. Comparing all three fields first makes a whole sector report one
    // change at most.
    TSector &d = m_sectors[index];
    if (d.Color == s.Color && d.From == s.From && d.To == s.To)
        return;
    d = s;
    Change();
}

bool TSectorSettings::CheckSectorColor(int ppt, TColor &color) const
{
    // A miss leaves color as the caller set it.
    for (const TSector &s : m_sectors) {
        if (s.From <= ppt && ppt <= s.To) {
            color = s.Color;
            return true;
        }
    }
    return false;
}

void TSectorSettings::Assign(const TSectorSettings &o)
{
    BeginUpdate();
    for (int i = 0; i < Count; ++i)
        SetSector(i, o.m_sectors[i]);
    EndUpdate();
}
