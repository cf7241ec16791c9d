/*
 * Switches the panel's scene by a signal's value, which reaches this callback while it is
 * registered and counts only when the panel is locked.
 */
#include "addins/gaugepanel/panel/SceneData.h"

#include "addins/gaugepanel/panel/InstrumentsPanel.h"

// Unregisters, so that the signal keeps no pointer to a destroyed object.
TSceneData::~TSceneData() { SetSignal(nullptr); }

HRESULT TSceneData::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == iidOf<IUnknown>() || iid == iidOf<IVTSignalCallback>()) {
        *object = static_cast<IVTSignalCallback *>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

void TSceneData::SetSignal(IVTSignal *signal)
{
    // Setting the same signal again must not register twice.
    if (signal == m_pSignal.get())
        return;
    if (m_pSignal)
        m_pSignal->UnregisterCallback(this);
    m_pSignal = ComPtr<IVTSignal>(signal);
    if (m_pSignal)
        m_pSignal->RegisterCallback(this);
}

void TSceneData::OnChangeValue(IVTSignal *pSignal)
{
    if (pSignal && m_panel->Locked())
        m_panel->SwitchScene(pSignal->Value());
}

void TSceneData::OnRemove(IVTSignal *) { SetSignal(nullptr); }
