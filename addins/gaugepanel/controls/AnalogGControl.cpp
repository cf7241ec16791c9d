#include "addins/gaugepanel/controls/AnalogGControl.h"

TAnalogGControl::TAnalogGControl(QWidget *parent) : TPanelGraphicControl(parent)
{
    // One update stays open until Loaded, so reading a file does not
    // recompute the instrument once per property.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&SignalSettings, &SectorSettings, &MinMax}) {
        s->BeginUpdate();
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
    }
    MinMax.OnInvalidate = [this] { Invalidate(); };
    Font.SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

void TAnalogGControl::SetLogScale(bool b)
{
    if (m_state.Loading) {
        m_logScaleStored = b; // applied when the range is complete
        return;
    }
    m_map.SetLogScale(b);
}

void TAnalogGControl::Loaded()
{
    TPanelGraphicControl::Loaded();
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&SignalSettings, &SectorSettings, &MinMax})
        while (s->UpdateCount() > 0)
            s->EndUpdate();
    if (m_logScaleStored)
        m_map.SetLogScale(true);
    m_map.Loaded();
}

void TAnalogGControl::ParamChange(QObject *)
{
    if (m_state.Loading)
        return;
    m_map.ParamChange();
}

void TAnalogGControl::InitNewControl()
{
    SetLimitLower(-1.0);
    SetValue(0.0);
    ResetMinMax();
}
