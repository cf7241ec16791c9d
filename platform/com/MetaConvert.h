#pragma once
// Conversion between Variants and the C++ types of published members
// (Q_PROPERTY and Q_INVOKABLE), the one place where late-bound values meet
// natural C++ signatures.

#include "platform/com/Variant.h"

#include <QMetaType>

// Writes v converted to type into storage, which holds a constructed value of
// type. DISP_E_TYPEMISMATCH / DISP_E_OVERFLOW when v does not fit; a type the
// layer does not know gives DISP_E_BADVARTYPE. A raw IDispatch* parameter is
// borrowed: keepAlive receives the reference that keeps it valid for the call.
HRESULT variantToMeta(const Variant &v, QMetaType type, void *storage,
                      ComPtr<IUnknown> *keepAlive = nullptr);

// The value at storage (of type) as a Variant; false for an unknown type.
bool metaToVariant(QMetaType type, const void *storage, Variant &out);

// Whether a published member of this type can be reached by late binding.
bool isAutomationType(QMetaType type);
