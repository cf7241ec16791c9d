/*
 * Setters for the recorded extremes and their display, which call Change() only when a value
 * differs. The visibility setters also ask for a repaint through OnInvalidate, which may be unset.
 */
#include "addins/gaugepanel/controls/MinMax.h"

TMinMax::TMinMax(const QString &propName, const TControlState *state, QObject *parent)
    : TPanelPersistent(propName, state, parent)
{
    // Both times start equal, at the moment of creation.
    m_maxTime = m_minTime = QDateTime::currentMSecsSinceEpoch();
}

void TMinMax::SetMax(double v)
{
    // Repeating the same maximum keeps the time at which it was first stored.
    if (v == m_max)
        return;
    StoreMax(v, QDateTime::currentMSecsSinceEpoch());
    Change();
}

void TMinMax::SetMin(double v)
{
    if (v == m_min)
        return;
    StoreMin(v, QDateTime::currentMSecsSinceEpoch());
    Change();
}

void TMinMax::SetMaxColor(TColor v)
{
    if (v != m_maxColor)
        m_maxColor = v, Change();
}

void TMinMax::SetMinColor(TColor v)
{
    if (v != m_minColor)
        m_minColor = v, Change();
}

void TMinMax::SetUseSectorCol(bool v)
{
    if (v != m_useSectorCol)
        m_useSectorCol = v, Change();
}

void TMinMax::SetMinVisible(bool v)
{
    if (v == m_minVisible)
        return;
    m_minVisible = v;
    Change();
    if (OnInvalidate)
        OnInvalidate();
}

void TMinMax::SetMaxVisible(bool v)
{
    if (v == m_maxVisible)
        return;
    m_maxVisible = v;
    Change();
    if (OnInvalidate)
        OnInvalidate();
}
