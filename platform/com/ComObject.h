#pragma once
// A reference-counted implementation of one or more interfaces, for the
// layer's own small objects (error information, connection enumerators,
// class factories). Automation classes use the bases in common/automation,
// which add switchable counting and the generic IDispatch.

#include "platform/com/ComPtr.h"

#include <atomic>
#include <utility>

template <class First, class... Rest>
class ComObject : public First, public Rest...
{
public:
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown)
            *object = static_cast<IUnknown *>(static_cast<First *>(this));
        else if (!findInterface<First, Rest...>(iid, object))
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return m_refCount.fetch_add(1, std::memory_order_relaxed) + 1; }
    uint32_t Release() override
    {
        const uint32_t left = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    template <class I, class... More>
    bool findInterface(const IID &iid, void **object)
    {
        if (interfaceMatches<I>(iid)) {
            *object = static_cast<I *>(this);
            return true;
        }
        if constexpr (sizeof...(More) > 0)
            return findInterface<More...>(iid, object);
        else
            return false;
    }

    std::atomic<uint32_t> m_refCount{0};
};

// Creates a counted object and hands out its first reference.
template <class T, class... Args>
ComPtr<T> makeComObject(Args &&...args)
{
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}
