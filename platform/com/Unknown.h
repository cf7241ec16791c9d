#pragma once
// IUnknown and the way interfaces name their IIDs.
//
// An interface is an abstract struct deriving from IUnknown (or another
// interface). Its IID is attached outside the struct with
// VELTRIX_DECLARE_INTERFACE so that forward declarations are enough for
// iidOf<T>() and so that QueryInterface implementations can walk up the
// interface's base chain (asking for IDispatch on a dual interface works).

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <cstdint>
#include <type_traits>

struct IUnknown
{
    virtual HRESULT QueryInterface(const IID &iid, void **object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    // Interfaces are never deleted through an interface pointer: Release does it.
    ~IUnknown() = default;
};

template <class T>
struct InterfaceTraits; // specialised by VELTRIX_DECLARE_INTERFACE

template <class T>
constexpr const IID &iidOf()
{
    return InterfaceTraits<T>::iid;
}

// Defined in ComPtr.h: makes ComPtr<I> and I* usable as parameter and
// result types of published members (late binding converts them).
template <class I>
int registerInterfaceType();

// VELTRIX_DECLARE_INTERFACE(IVTProperty, IDispatch, "{9CAF141F-...}") defines
// IID_IVTProperty and the traits, and registers the interface's pointer
// types with the late binding. Use it at global scope after the struct.
#define VELTRIX_DECLARE_INTERFACE(Intf, BaseIntf, text)                         \
    inline constexpr IID IID_##Intf = GUID::parse(text);                        \
    template <>                                                                 \
    struct InterfaceTraits<Intf>                                                \
    {                                                                           \
        using Base = BaseIntf;                                                  \
        static constexpr IID iid = IID_##Intf;                                  \
    };                                                                          \
    inline const int veltrixInterfaceRegistration_##Intf = registerInterfaceType<Intf>();

inline constexpr IID IID_IUnknown = "{00000000-0000-0000-C000-000000000046}"_guid;
template <>
struct InterfaceTraits<IUnknown>
{
    using Base = void;
    static constexpr IID iid = IID_IUnknown;
};

// True when iid names Intf or one of the interfaces it derives from.
template <class Intf>
constexpr bool interfaceMatches(const IID &iid)
{
    if (iid == iidOf<Intf>())
        return true;
    using Base = typename InterfaceTraits<Intf>::Base;
    if constexpr (std::is_void_v<Base>)
        return false;
    else
        return interfaceMatches<Base>(iid);
}
