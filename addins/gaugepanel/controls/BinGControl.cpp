/*
 * Keeps a checked flag and one bit of a status word in step, and lets clicks, group members and a
 * blink timer act on them. SetChecked and SetStatusInt call one another; both store the new value
 * before the call and return at once when nothing changes, which ends the recursion. A changed
 * word then goes to the siblings with the same non-zero group index. UpdateFlash has to follow a
 * change of the checked, flashing, frequency or timer state, since it alone registers with the
 * timer.
 */
#include "addins/gaugepanel/controls/BinGControl.h"

#include <QMouseEvent>

#include <bit>

namespace {
// Set while a status word spreads through a group, so the members' own
// writes do not start another round (all binary instruments live on the
// main thread).
bool g_spreading = false;
} // namespace

TBinGControl::TBinGControl(QWidget *parent) : TPanelGraphicControl(parent)
{
}

TBinGControl::~TBinGControl()
{
    // No blink may reach a destroyed instrument.
    if (m_timer)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
}

void TBinGControl::SetBlinkTimer(TBlinkTimer *timer)
{
    if (m_timer)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    // After a null timer, the process-wide one is fetched as soon as the instrument is checked and
    // flashing.
    m_timer = timer;
    UpdateFlash();
}

void TBinGControl::UpdateFlash()
{
    if (m_checked && m_flashing) {
        if (!m_timer)
            m_timer = &TBlinkTimer::Instance();
        m_timer->RegisterFlash(static_cast<IFlashTarget *>(this), FlashRate(m_frequency));
    } else if (m_timer) {
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    }
}

void TBinGControl::Flash(std::int64_t, std::int64_t value)
{
    Flash(value != 0);
}

void TBinGControl::SetMode(TMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // A word changed here reaches the group as well. The radio start value 1 is bit 0, whatever
    // bit the instrument shows.
    if (mode == mButton)
        SetStatusInt(0);
    else if (mode == mRadioButton)
        SetStatusInt(1);
    if (!m_state.Loading)
        Invalidate();
}

void TBinGControl::SetChecked(bool on)
{
    if (on == m_checked)
        return;
    m_checked = on;
    UpdateFlash();
    // With bit 2 and word 1, checking gives 5, but a radio button gets just 4.
    if (on)
        SetStatusInt(m_mode == mRadioButton ? int(Bit()) : int(unsigned(m_statusInt) | Bit()));
    else if (m_mode != mRadioButton)
        SetStatusInt(int(unsigned(m_statusInt) & ~Bit())); // a radio button keeps its bit
    StatusChanged();
}

void TBinGControl::SetStatusInt(int v)
{
    if (v == m_statusInt)
        return;
    m_statusInt = v;
    SetChecked((unsigned(v) & Bit()) != 0);
    // Word 12 gives 2.
    m_firstCheckedBit = m_statusInt == 0 ? 32 : std::countr_zero(unsigned(m_statusInt));
    StatusIntChanged();
    if (m_groupIndex != 0 && !g_spreading)
        SpreadToGroup();
}

void TBinGControl::SpreadToGroup()
{
    QWidget *owner = parentWidget();
    if (!owner)
        return;
    g_spreading = true;
    const int status = m_statusInt;
    // The loop meets this instrument too, which returns at once because it already has the word.
    for (QObject *child : owner->children())
        if (auto *member = qobject_cast<TBinGControl *>(child); member && member->m_groupIndex == m_groupIndex)
            member->SetStatusInt(status);
    g_spreading = false;
}

void TBinGControl::SetStatusBit(int bit)
{
    if (bit == m_statusBit || bit < 0 || bit > 31)
        return;
    m_statusBit = bit;
    // Word 4 with the bit moved from 0 to 2 turns checked on and stays 4.
    SetChecked((unsigned(m_statusInt) & Bit()) != 0);
}

void TBinGControl::SetGroupIndex(int index)
{
    if (index == m_groupIndex || index < 0)
        return;
    m_groupIndex = index;
    QWidget *owner = parentWidget();
    if (index == 0 || !owner)
        return;
    for (QObject *child : owner->children())
        if (auto *member = qobject_cast<TBinGControl *>(child); member && member->m_groupIndex == index) {
            SetStatusInt(member->m_statusInt);
            return;
        }
}

void TBinGControl::SetFlashing(bool on)
{
    if (on == m_flashing)
        return;
    m_flashing = on;
    UpdateFlash();
    StatusChanged();
}

void TBinGControl::SetFrequency(TFlashFreq f)
{
    m_frequency = f;
    UpdateFlash();
}

void TBinGControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The flag swallows a single left press and then clears itself.
    if (m_skipMouseDown) {
        m_skipMouseDown = false;
        return;
    }
    m_mouseIsDown = true;
    switch (m_mode) {
    case mButton: SetChecked(true); break;
    case mSwitch: SetChecked(!m_checked); break;
    // In a group of radio buttons with bits 0, 1 and 2, clicking the second puts 2 in the members'
    // words, so the other two turn off.
    case mRadioButton: SetStatusInt(int(Bit())); break;
    case mIndicator: break;
    }
}

void TBinGControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_mode == mIndicator)
        return;
    m_mouseIsDown = false;
    if (m_mode == mButton)
        SetChecked(false);
}
