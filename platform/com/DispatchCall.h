#pragma once
// Late-bound calls from C++: by name, with Variant arguments in natural
// order. A failure of the callee is raised as EOleException (EAbort for the
// silent abort) carrying the callee's text; a call the object cannot take
// (unknown name, wrong argument count or type) is raised with a text that
// names the member and, for a bad argument, its position.

#include "platform/com/Dispatch.h"

#include <QList>

// The dispid of name; throws EOleException(DISP_E_UNKNOWNNAME) naming it.
DISPID dispatchId(IDispatch *object, const QString &name);

Variant dispatchInvoke(IDispatch *object, DISPID dispid, uint16_t flags,
                       const QList<Variant> &args, const QString &nameForMessages = QString());

Variant dispatchGet(IDispatch *object, const QString &name, const QList<Variant> &args = {});
Variant dispatchCall(IDispatch *object, const QString &name, const QList<Variant> &args = {});
void dispatchPut(IDispatch *object, const QString &name, const Variant &value);

// The same, reporting the raw result instead of throwing (for callers such as
// the script engine that keep their own error state).
HRESULT tryDispatchInvoke(IDispatch *object, DISPID dispid, uint16_t flags,
                          const QList<Variant> &args, Variant *result, EXCEPINFO *excepInfo,
                          uint32_t *argErr);
