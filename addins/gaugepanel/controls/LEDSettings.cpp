/*
 * Passes the LED's stored settings to AbProc for drawing, with the colour chosen by checked.
 */
#include "addins/gaugepanel/controls/LEDSettings.h"

#include "common/controls/ZentColors.h"

void TLED::Draw(TAbCanvas &canvas, bool checked) const
{
    if (IsLoading())
        return;
    AbProc::DrawLEDShape(canvas, Rect, AbProc::TLEDShape(m_shape), ZentColors::clBtnShadow, checked ? m_on : m_off);
}
