#pragma once

#include "typelibs/VTCommands.h"

class TPanelWindow;

// The host's edit commands on the panel window: Clear all, Cut, Copy,
// Paste, Delete and Undo of the design mode, Select all and Properties
// (the panel's, with nothing selected); the rest stay disabled. Lives beside the window, whose count it shares; once the panel
// is gone everything is disabled.
class TPanelEditCommands final : public IEditCommands
{
public:
    explicit TPanelEditCommands(TPanelWindow *window) : m_window(window) {}
    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT QueryEditCommandEnabled(int32_t nCommand, bool &bEnabled) override;
    HRESULT ClearAll() override;
    HRESULT Cut() override;
    HRESULT Copy() override;
    HRESULT Paste() override;
    HRESULT Delete() override;
    HRESULT Undo() override;
    HRESULT Redo() override { return E_NOTIMPL; }
    HRESULT Find() override { return E_NOTIMPL; }
    HRESULT FindNext() override { return E_NOTIMPL; }
    HRESULT FindPrevious() override { return E_NOTIMPL; }
    HRESULT SelectAll() override;
    HRESULT Properties() override;
    HRESULT Home(bool) override { return E_NOTIMPL; }

private:
    TPanelWindow *m_window;
};
