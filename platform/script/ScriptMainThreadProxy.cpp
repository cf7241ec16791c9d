/*
 * Lets script code on another thread use objects that belong to the main thread. A proxy holds one
 * reference to the real object and forwards its calls through onMain(), which runs them on the
 * main thread and hands back the result. Objects that come back from Invoke or Next are wrapped in
 * turn, within the same piece of main-thread work, so a chain of calls keeps going through
 * proxies. The stop token travels with each proxy and lets a stopped run end with E_ABORT.
 */
#include "platform/script/ScriptMainThreadProxy.h"

#include "platform/com/EnumVariant.h"
#include "platform/com/ErrorInfo.h"
#include "platform/threads/MainThread.h"

#include <atomic>

namespace vbs {

namespace {

// The caller does not wait for a posted release. The pointer is captured by value because the
// proxy that held it is deleted right after this call. If post() returns false, the reference is
// dropped on the calling thread.
void releaseOnMainThread(IUnknown *inner)
{
    if (platform::MainThread::isMainThread() || !platform::MainThread::post([inner] { inner->Release(); }))
        inner->Release();
}

// Runs work on the main thread; E_ABORT when the run was stopped first.
HRESULT onMain(const std::stop_token &stop, const std::function<HRESULT()> &work)
{
    HRESULT hr = E_ABORT;
    // On the main thread the work runs directly and the stop token is not consulted; queuing it
    // and waiting would make the thread wait for itself.
    if (platform::MainThread::isMainThread())
        return work();
    // The lambda writes to hr and uses the caller's variables by reference, so it must not run
    // after run() has returned.
    if (!platform::MainThread::run([&] { hr = work(); }, stop))
        return E_ABORT;
    return hr;
}

class EnumProxy final : public IEnumVARIANT
{
public:
    // Takes over the caller's reference to inner without adding one. The proxy's own count starts
    // at 0, so its creator has to call AddRef().
    EnumProxy(IEnumVARIANT *inner, std::stop_token stop) : m_inner(inner), m_stop(std::move(stop)) {}
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        // Interfaces other than these two are refused even if the real object has them, since a
        // pointer to the real object would bypass the main thread.
        if (iid == IID_IUnknown || iid == IID_IEnumVARIANT) {
            *object = static_cast<IEnumVARIANT *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override
    {
        // The new count is kept in a local because the member is gone after delete.
        const uint32_t left = --m_refs;
        if (left == 0) {
            releaseOnMainThread(m_inner);
            delete this;
        }
        return left;
    }
    HRESULT Next(uint32_t celt, Variant *rgVar, uint32_t *fetched) override
    {
        return onMain(m_stop, [&] {
            const HRESULT hr = m_inner->Next(celt, rgVar, fetched);
            // Without a fetched pointer, S_OK means that all celt items were delivered, and any
            // other result counts as none. With one, a short read is handled too: 2 items out of 5
            // wraps just those 2.
            const uint32_t n = fetched ? *fetched : (hr == S_OK ? celt : 0);
            for (uint32_t i = 0; i < n; ++i)
                ScriptMainThreadProxy::wrapResult(rgVar[i], m_stop);
            return hr;
        });
    }
    HRESULT Skip(uint32_t celt) override
    {
        return onMain(m_stop, [&] { return m_inner->Skip(celt); });
    }
    HRESULT Reset() override
    {
        return onMain(m_stop, [&] { return m_inner->Reset(); });
    }
    HRESULT Clone(IEnumVARIANT **clone) override
    {
        if (clone)
            *clone = nullptr;
        return E_NOTIMPL;
    }

private:
    IEnumVARIANT *m_inner;
    std::stop_token m_stop;
    std::atomic<uint32_t> m_refs{0};
};

class DispatchProxy final : public IDispatch
{
public:
    // Adds no reference to inner either; wrap() does that beforehand.
    DispatchProxy(IDispatch *inner, std::stop_token stop) : m_inner(inner), m_stop(std::move(stop)) {}
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override
    {
        const uint32_t left = --m_refs;
        if (left == 0) {
            releaseOnMainThread(m_inner);
            delete this;
        }
        return left;
    }
    HRESULT GetTypeInfoCount(uint32_t *count) override
    {
        return onMain(m_stop, [&] { return m_inner->GetTypeInfoCount(count); });
    }
    HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo **info) override
    {
        // Type information is only read (names), never called through.
        return onMain(m_stop, [&] { return m_inner->GetTypeInfo(index, lcid, info); });
    }
    HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid, DISPID *ids) override
    {
        return onMain(m_stop, [&] { return m_inner->GetIDsOfNames(iid, names, count, lcid, ids); });
    }
    HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override
    {
        const HRESULT hr = onMain(m_stop, [&] {
            const HRESULT r = m_inner->Invoke(dispid, iid, lcid, flags, params, result, excepInfo, argErr);
            // Wrapping happens inside the work because wrapResult() may query the real object,
            // which has to be done on the main thread.
            if (SUCCEEDED(r) && result)
                ScriptMainThreadProxy::wrapResult(*result, m_stop);
            // the error information belongs to the main thread's call; the caller reads excepInfo
            return r;
        });
        // The object itself may return E_ABORT, so the token is checked as well before the result
        // is turned into an exception with a description. Without excepInfo the caller gets the
        // plain E_ABORT.
        if (hr == E_ABORT && excepInfo && m_stop.stop_requested()) {
            *excepInfo = EXCEPINFO();
            excepInfo->scode = E_ABORT;
            excepInfo->bstrDescription = QStringLiteral("script interrupted");
            return DISP_E_EXCEPTION;
        }
        return hr;
    }

private:
    IDispatch *m_inner;
    std::stop_token m_stop;
    std::atomic<uint32_t> m_refs{0};
};

} // namespace

// The caller owns one reference to the returned proxy, and the proxy holds its own on inner, so
// the caller's reference to inner is unaffected. Null gives null.
IDispatch *ScriptMainThreadProxy::wrap(IDispatch *inner, std::stop_token stop)
{
    if (!inner)
        return nullptr;
    inner->AddRef();
    auto *p = new DispatchProxy(inner, std::move(stop));
    p->AddRef();
    return p;
}

void ScriptMainThreadProxy::wrapResult(Variant &v, const std::stop_token &stop)
{
    if (v.vt() == VT_DISPATCH) {
        ComPtr<IDispatch> d = v.toDispatch();
        if (!d)
            return;
        IDispatch *p = wrap(d.get(), stop);
        // The reference from wrap() is given back once the variant holds the proxy. Until then d
        // keeps the real object alive while v is overwritten.
        v = Variant(p);
        p->Release();
    } else if (v.vt() == VT_UNKNOWN) {
        ComPtr<IUnknown> u = v.toUnknown();
        if (!u)
            return;
        IEnumVARIANT *e = nullptr;
        // The enumerator interface is tried first, so an object that offers both it and IDispatch
        // gets an EnumProxy.
        if (SUCCEEDED(u->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void **>(&e))) && e) {
            auto *p = new EnumProxy(e, stop); // takes the reference of QueryInterface
            p->AddRef();
            v = Variant(static_cast<IUnknown *>(p));
            p->Release();
            return;
        }
        IDispatch *d = nullptr;
        if (SUCCEEDED(u->QueryInterface(IID_IDispatch, reinterpret_cast<void **>(&d))) && d) {
            IDispatch *p = wrap(d, stop);
            // wrap() took a reference of its own, so the one from QueryInterface is surplus here,
            // unlike in the enumerator branch.
            d->Release();
            v = Variant(p);
            p->Release();
        }
    }
}

} // namespace vbs
