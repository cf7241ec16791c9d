#pragma once
// IDispatch: late binding by dispid with Variant arguments, as macros and
// by-name callers use it. Arguments are passed in reverse order (the last
// argument first), named arguments after the positional ones' ids, exactly as
// automation clients build them.

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

#include <QString>
#include <QStringList>

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;        // the default member
inline constexpr DISPID DISPID_PROPERTYPUT = -3; // the named argument of a put
inline constexpr DISPID DISPID_NEWENUM = -4;     // _NewEnum

enum : uint16_t {
    DISPATCH_METHOD = 0x1,
    DISPATCH_PROPERTYGET = 0x2,
    DISPATCH_PROPERTYPUT = 0x4,
    DISPATCH_PROPERTYPUTREF = 0x8,
};

struct DISPPARAMS
{
    Variant *rgvarg = nullptr;            // arguments, last first
    DISPID *rgdispidNamedArgs = nullptr;  // ids of the first cNamedArgs entries
    uint32_t cArgs = 0;
    uint32_t cNamedArgs = 0;
};

struct EXCEPINFO
{
    uint16_t wCode = 0;
    QString bstrSource;
    QString bstrDescription;
    QString bstrHelpFile;
    uint32_t dwHelpContext = 0;
    HRESULT scode = S_OK;
};

struct ITypeInfo;

struct IDispatch : IUnknown
{
    virtual HRESULT GetTypeInfoCount(uint32_t *count) = 0;
    virtual HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo **info) = 0;
    virtual HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid,
                                  DISPID *ids) = 0;
    virtual HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags,
                           DISPPARAMS *params, Variant *result, EXCEPINFO *excepInfo,
                           uint32_t *argErr) = 0;
};
VELTRIX_DECLARE_INTERFACE(IDispatch, IUnknown, "{00020400-0000-0000-C000-000000000046}")

// Type information of one dispatch interface: its name, IID and members.
// The generic implementation (MetaTypeInfo) reads a class's QMetaObject.
struct ITypeInfo : IUnknown
{
    virtual HRESULT GetTypeName(QString *name) = 0;
    virtual HRESULT GetGuid(IID *iid) = 0;
    // Member names with their dispids, in declaration order.
    virtual HRESULT GetMembers(QStringList *names, QList<DISPID> *dispids) = 0;
    virtual HRESULT GetIDsOfNames(const QString *names, uint32_t count, DISPID *ids) = 0;
    // Calls member dispid on instance, an object described by this info.
    virtual HRESULT Invoke(void *instance, DISPID dispid, uint16_t flags, DISPPARAMS *params,
                           Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr) = 0;
};
VELTRIX_DECLARE_INTERFACE(ITypeInfo, IUnknown, "{00020401-0000-0000-C000-000000000046}")

// Extended dispatch, as script engines ask for it.
struct IDispatchEx : IDispatch
{
    virtual HRESULT GetDispID(const QString &name, uint32_t grfdex, DISPID *id) = 0;
    virtual HRESULT InvokeEx(DISPID id, LCID lcid, uint16_t flags, DISPPARAMS *params,
                             Variant *result, EXCEPINFO *excepInfo, IUnknown *caller) = 0;
    virtual HRESULT DeleteMemberByName(const QString &name, uint32_t grfdex) = 0;
    virtual HRESULT DeleteMemberByDispID(DISPID id) = 0;
    virtual HRESULT GetMemberProperties(DISPID id, uint32_t grfdexFetch, uint32_t *grfdex) = 0;
    virtual HRESULT GetMemberName(DISPID id, QString *name) = 0;
    virtual HRESULT GetNextDispID(uint32_t grfdex, DISPID id, DISPID *next) = 0;
    virtual HRESULT GetNameSpaceParent(IUnknown **parent) = 0;
};
VELTRIX_DECLARE_INTERFACE(IDispatchEx, IDispatch, "{A6EF9860-C720-11D0-9337-00A0C90DCAA9}")

Q_DECLARE_METATYPE(IDispatch *)
Q_DECLARE_METATYPE(IUnknown *)
Q_DECLARE_METATYPE(ComPtr<IDispatch>)
Q_DECLARE_METATYPE(ComPtr<IUnknown>)
