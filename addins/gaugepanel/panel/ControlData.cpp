#include "addins/gaugepanel/panel/ControlData.h"

#include "addins/gaugepanel/controls/AnalogCControl.h"
#include "addins/gaugepanel/controls/AnalogGControl.h"
#include "addins/gaugepanel/controls/BinGControl.h"
#include "addins/gaugepanel/controls/PanelLabel.h"
#include "addins/gaugepanel/controls/Trend.h"
#include "addins/gaugepanel/panel/InstrumentAccess.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"

#include <QVariant>

#include <cmath>

TControlData::TControlData(TInstrumentsPanel *panel, QWidget *instrument) : m_panel(panel), m_control(instrument)
{
    if (auto *a = qobject_cast<TAnalogGControl *>(instrument))
        m_sink = skAnalog, m_target = a;
    else if (auto *c = qobject_cast<TAnalogCControl *>(instrument))
        m_sink = skActor, m_target = c;
    else if (auto *b = qobject_cast<TBinGControl *>(instrument))
        m_sink = skBinary, m_target = b;
    else if (auto *t = qobject_cast<TTrend *>(instrument))
        m_sink = skTrend, m_target = t;
    else if (auto *l = qobject_cast<TPanelLabel *>(instrument))
        m_sink = skLabel, m_target = l;
    if (m_sink == skActor)
        m_actorConnection = QObject::connect(static_cast<TAnalogCControl *>(m_target), &TAnalogCControl::OnValueChanged,
                                             instrument, [this] { ActorChanged(); });
}

TControlData::~TControlData() { QObject::disconnect(m_actorConnection); }

HRESULT TControlData::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == iidOf<IUnknown>() || iid == iidOf<IVTSignalCallback>()) {
        *object = static_cast<IVTSignalCallback *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

uint32_t TControlData::Release()
{
    const uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

void TControlData::SetSignal(IVTSignal *signal)
{
    if (signal == m_pSignal.get())
        return;
    // The signal may hold the last reference besides the panel's list.
    ComPtr<IVTSignalCallback> self(static_cast<IVTSignalCallback *>(this));
    if (m_pSignal && m_registered)
        m_pSignal->UnregisterCallback(this);
    m_registered = false;
    m_pSignal = ComPtr<IVTSignal>(signal);
    if (!m_pSignal)
        return;
    m_pSignal->RegisterCallback(this);
    m_registered = true;
    if (m_control)
        InstrumentAccess::SetSignalName(m_control, m_pSignal->Name());
    DoChangeValue(m_pSignal.get());
}

void TControlData::OnChangeValue(IVTSignal *pSignal)
{
    if (m_fPreventOnChangeValue || !pSignal || !m_panel->Locked())
        return;
    DoChangeValue(pSignal);
}

void TControlData::DoChangeValue(IVTSignal *signal)
{
    if (!m_control || !m_control->isEnabled())
        return;
    switch (m_sink) {
    case skAnalog:
        static_cast<TAnalogGControl *>(m_target)->SetValue(signal->Value());
        break;
    case skActor: {
        const double v = signal->Value();
        if (std::isnan(v))
            break;
        m_fValueChanging = true;
        static_cast<TAnalogCControl *>(m_target)->SetValue(v);
        m_fValueChanging = false;
        break;
    }
    case skBinary: {
        const double v = signal->Value();
        if (!std::isnan(v))
            static_cast<TBinGControl *>(m_target)->SetStatusInt(int(std::trunc(v)));
        break;
    }
    case skTrend:
        static_cast<TTrend *>(m_target)->SetValueCh1(signal->Value());
        break;
    case skLabel: {
        auto *label = static_cast<TPanelLabel *>(m_target);
        label->SetCaption(label->ValueText({int(signal->DataType()), signal->Value(), signal->StringValue(),
                                            signal->Unit()}));
        break;
    }
    case skNone:
        break;
    }
}

void TControlData::OnRemove(IVTSignal *)
{
    ComPtr<IVTSignalCallback> self(static_cast<IVTSignalCallback *>(this));
    if (m_pSignal && m_registered)
        m_pSignal->UnregisterCallback(this);
    m_registered = false;
    m_pSignal = {};
}

void TControlData::OnChange(IVTSignal *pSignal)
{
    if (pSignal && m_control)
        InstrumentAccess::SetSignalName(m_control, pSignal->Name());
}

int TControlData::Source() const
{
    const QVariant v = m_control ? m_control->property("Source") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

int TControlData::Destination() const
{
    const QVariant v = m_control ? m_control->property("Destination") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void TControlData::ActorChanged()
{
    if (m_fValueChanging || m_sink != skActor)
        return;
    WriteValue(static_cast<TAnalogCControl *>(m_target)->Value());
}

void TControlData::WriteValue(double x)
{
    if (!m_pSignal || m_pSignal->DataType() == vtDataTypeRaw)
        return;
    m_fPreventOnChangeValue = true;
    struct TClear { bool &flag; ~TClear() { flag = false; } } clear {m_fPreventOnChangeValue};
    const int source = Source(), destination = Destination();
    const bool addressed = source >= 0 || destination >= 0;
    if (m_pSignal->DataType() == vtDataTypeString) {
        const QString text = QString::number(x);
        m_pSignal->setStringValue(text);
    } else if (addressed) {
        m_pSignal->SetValue(x, source, destination);
    } else {
        m_pSignal->setValue(x);
    }
}

void TControlData::WriteStringValue(const QString &text)
{
    if (!m_pSignal)
        return;
    m_fPreventOnChangeValue = true;
    m_pSignal->setStringValue(text);
    m_fPreventOnChangeValue = false;
}
