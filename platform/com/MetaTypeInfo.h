#pragma once
// The generic late binding: type information and Invoke for any class from
// its QMetaObject, so that no automation class writes a name table.
//
// Published members are the Q_PROPERTYs and the public Q_INVOKABLE methods
// and slots declared below QObject. Names are matched without regard to
// case. Dispids that callers rely on are declared on the class:
//     Q_CLASSINFO("DispId:Item", "0")        // the default member
//     Q_CLASSINFO("DispId:NewEnum", "-4")    // also answers to "_NewEnum"
//     Q_CLASSINFO("Interface", "IVTProperties") // the type name reported
// Every other member gets a dispid from 1 up in declaration order
// (properties first), skipping the declared ones. A method whose trailing
// parameters have C++ default values takes them as optional arguments; a
// Variant parameter receives a missing argument as VT_ERROR
// DISP_E_PARAMNOTFOUND. Non-const reference parameters are out parameters
// and are written back to VT_BYREF arguments.

#include "platform/com/Dispatch.h"

#include <QObject>

// Implemented by automation bases that turn an exception into their own
// result code and error information (the safe-call convention). Called
// inside the catch block; without it the generic handler is used.
class SafeCallHandler
{
public:
    virtual HRESULT SafeCallException() = 0;

protected:
    ~SafeCallHandler() = default;
};

class MetaTypeInfo
{
public:
    // Type information of the class mo, reported under iid. The member table
    // is built once per class and shared.
    static ComPtr<ITypeInfo> create(const QMetaObject *mo, const IID &iid);

    // Dispids of names (DISP_E_UNKNOWNNAME with DISPID_UNKNOWN for each
    // unknown name) without creating a type-info object.
    static HRESULT idsOfNames(const QMetaObject *mo, const QString *names, uint32_t count,
                              DISPID *ids);
    // Invoke on object (whose meta object describes its members). A
    // failure of the member itself returns DISP_E_EXCEPTION with excepInfo
    // filled (or the code itself when excepInfo is null); errorIID names the
    // interface in the error information.
    static HRESULT invoke(QObject *object, const IID &errorIID, DISPID dispid, uint16_t flags,
                          DISPPARAMS *params, Variant *result, EXCEPINFO *excepInfo,
                          uint32_t *argErr);
    // Name of the member dispid, empty when none.
    static QString memberName(const QMetaObject *mo, DISPID dispid);
};
