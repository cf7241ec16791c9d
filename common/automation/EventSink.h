#pragma once
// TEventSink: receives the dispatch events of one connection point of a
// source object and hands each one to a single handler. The owner frees the
// sink (its reference count is not kept), so a source that still holds it
// after the owner left would call freed memory: the destructor unadvises.

#include "platform/com/ConnectionPoint.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <functional>

class TEventSink final : public IDispatch
{
public:
    using TEventSinkEvent = std::function<void(TEventSink *sender, DISPID dispId, DISPPARAMS *params, Variant *result)>;

    TEventSink(const IID &iidDispIntf, TEventSinkEvent handler);
    ~TEventSink();
    TEventSink(const TEventSink &) = delete;
    TEventSink &operator=(const TEventSink &) = delete;

    // Advises at the source's point for the interface (once; a second call
    // keeps the first source) and enables the sink. Failing calls raise
    // EOleSysError.
    void Connect(IUnknown *source);
    void Disconnect();
    void Enable() { m_fEnabled = true; }
    void Disable() { m_fEnabled = false; }
    bool Connected() const { return bool(m_pSource); }
    bool Enabled() const { return m_fEnabled; }

    // IUnknown and IDispatch only (events arrive through Invoke).
    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    HRESULT GetTypeInfoCount(uint32_t *count) override;
    HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo **info) override;
    HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid, DISPID *ids) override;
    // Hands the event on while enabled; S_OK in every case. A handler's
    // message-carrying exception is shown as an error box.
    HRESULT Invoke(DISPID dispId, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override;

private:
    ComPtr<IUnknown> m_pSource;
    IID m_iidDispIntf;
    uint32_t m_nCookie = 0;
    bool m_fEnabled = false;
    TEventSinkEvent m_OnEvent;
};
