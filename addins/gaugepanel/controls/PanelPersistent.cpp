/*
 * Tells an owner when a settings object changed: an open update holds back Change, the closing
 * EndUpdate calls it, and FireChange raises the generation first, so the handler already sees the
 * new number.
 */
#include "addins/gaugepanel/controls/PanelPersistent.h"

TPanelPersistent::TPanelPersistent(const QString &propName, const TControlState *state, QObject *parent)
    : QObject(parent), m_propName(propName), m_state(state)
{
}

void TPanelPersistent::EndUpdate()
{
    if (m_updateCount > 0)
        --m_updateCount;
    if (m_updateCount == 0)
        Change();
}

void TPanelPersistent::Change()
{
    if (m_updateCount == 0)
        FireChange(this);
}

void TPanelPersistent::ChangeObject(QObject *sender)
{
    FireChange(sender);
}

void TPanelPersistent::FireChange(QObject *sender)
{
    ++m_generation;
    if (m_onChange)
        m_onChange(sender);
}
