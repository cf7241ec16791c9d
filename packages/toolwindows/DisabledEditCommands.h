// TDisabledEditCommands: the edit commands of a tool window that edits
// nothing through the host's Edit menu. The window answers them itself, every
// one disabled, so that the host does not fall back to the document window
// under it (Delete there would edit a document the user does not see).
#pragma once

#include "typelibs/VTCommands.h"

class TDisabledEditCommands : public IEditCommands
{
public:
    HRESULT QueryInterface(const IID &, void **object) override
    {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT QueryEditCommandEnabled(int32_t, bool &enabled) override
    {
        enabled = false;
        return S_OK;
    }
    HRESULT ClearAll() override { return S_OK; }
    HRESULT Cut() override { return S_OK; }
    HRESULT Copy() override { return S_OK; }
    HRESULT Paste() override { return S_OK; }
    HRESULT Delete() override { return S_OK; }
    HRESULT Undo() override { return S_OK; }
    HRESULT Redo() override { return S_OK; }
    HRESULT Find() override { return S_OK; }
    HRESULT FindNext() override { return S_OK; }
    HRESULT FindPrevious() override { return S_OK; }
    HRESULT SelectAll() override { return S_OK; }
    HRESULT Properties() override { return S_OK; }
    HRESULT Home(bool) override { return S_OK; }
};
