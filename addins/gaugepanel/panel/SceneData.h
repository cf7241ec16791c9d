#pragma once

#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Symbols.h"

class TInstrumentsPanel;

// The scene-switching binding: the panel owns it (no counting), the signal
// calls it with every value and the panel activates the matching scene in
// run mode.
class TSceneData final : public IVTSignalCallback
{
public:
    explicit TSceneData(TInstrumentsPanel *panel) : m_panel(panel) {}
    ~TSceneData();

    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    void OnChangeValue(IVTSignal *pSignal) override;
    void OnRemove(IVTSignal *pSignal) override;
    void OnChange(IVTSignal *) override {}

    void SetSignal(IVTSignal *signal);
    IVTSignal *Signal() const { return m_pSignal.get(); }

private:
    TInstrumentsPanel *m_panel;
    ComPtr<IVTSignal> m_pSignal;
};
