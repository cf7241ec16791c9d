#include "common/automation/EventSink.h"

#include "common/AfxMessageBox.h"
#include "platform/com/OleException.h"

TEventSink::TEventSink(const IID &iidDispIntf, TEventSinkEvent handler)
    : m_iidDispIntf(iidDispIntf), m_OnEvent(std::move(handler))
{
}

TEventSink::~TEventSink() { Disconnect(); }

void TEventSink::Connect(IUnknown *source)
{
    if (!m_pSource) {
        if (!source)
            throw EOleSysError(E_POINTER);
        m_nCookie = adviseSink(source, m_iidDispIntf, static_cast<IDispatch *>(this));
        m_pSource = ComPtr<IUnknown>(source);
    }
    m_fEnabled = true;
}

void TEventSink::Disconnect()
{
    if (!m_pSource)
        return;
    ComPtr<IUnknown> source = std::move(m_pSource);
    m_pSource = {};
    try {
        unadviseSink(source.get(), m_iidDispIntf, m_nCookie);
    } catch (const Exception &) {
        // a source that has gone half away still lets the sink go
    }
    m_nCookie = 0;
}

HRESULT TEventSink::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    // Not the event interface itself: a source would take the sink for a
    // typed one and call its event methods through a table the sink lacks.
    // As a plain IDispatch it gets every event through Invoke.
    if (iid == iidOf<IUnknown>() || iid == iidOf<IDispatch>()) {
        *object = static_cast<IDispatch *>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TEventSink::GetTypeInfoCount(uint32_t *count)
{
    if (count)
        *count = 0;
    return S_OK;
}

HRESULT TEventSink::GetTypeInfo(uint32_t, LCID, ITypeInfo **info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TEventSink::GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) { return E_NOTIMPL; }

HRESULT TEventSink::Invoke(DISPID dispId, const IID &, LCID, uint16_t, DISPPARAMS *params, Variant *result,
                           EXCEPINFO *, uint32_t *)
{
    if (!m_fEnabled || !m_OnEvent)
        return S_OK;
    try {
        m_OnEvent(this, dispId, params, result);
    } catch (const Exception &e) {
        AfxMessageBox(e.message(), mtError, MsgButtons({mbOK}), QString());
    }
    return S_OK;
}
