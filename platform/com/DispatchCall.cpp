#include "platform/com/DispatchCall.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/OleException.h"

#include <vector>

namespace {

[[noreturn]] void raiseCallFailure(HRESULT hr, const EXCEPINFO &info, uint32_t argErr,
                                   uint32_t cArgs, const QString &name)
{
    if (hr == DISP_E_EXCEPTION) {
        SetErrorInfo(0, nullptr);
        if (info.scode == E_SILENT_ABORT)
            throw EAbort(info.bstrDescription);
        const HRESULT code = FAILED(info.scode) ? info.scode : E_FAIL;
        throw EOleException(code, info.bstrDescription.isEmpty() ? hresultText(code) : info.bstrDescription,
                            info.bstrSource, info.bstrHelpFile, static_cast<int>(info.dwHelpContext));
    }
    QString text = hresultText(hr);
    const QString member = name.isEmpty() ? QStringLiteral("the member") : QLatin1Char('\'') + name + QLatin1Char('\'');
    if ((hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW || hr == DISP_E_PARAMNOTOPTIONAL) && argErr < cArgs)
        text = QStringLiteral("%1 (argument %2 of %3)").arg(text.chopped(1)).arg(cArgs - argErr).arg(member);
    else
        text = QStringLiteral("%1 (%2)").arg(text.chopped(1), member);
    throw EOleException(hr, text);
}

} // namespace

HRESULT tryDispatchInvoke(IDispatch *object, DISPID dispid, uint16_t flags,
                          const QList<Variant> &args, Variant *result, EXCEPINFO *excepInfo,
                          uint32_t *argErr)
{
    if (!object)
        return E_POINTER;
    std::vector<Variant> reversed(args.rbegin(), args.rend());
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<uint32_t>(reversed.size());
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    // A stale error of an earlier call must not be taken for this one's.
    SetErrorInfo(0, nullptr);
    return object->Invoke(dispid, GUID_NULL, 0, flags, &params, result, excepInfo, argErr);
}

DISPID dispatchId(IDispatch *object, const QString &name)
{
    if (!object)
        throw EOleException(E_POINTER, QStringLiteral("No object to look up '%1' on").arg(name));
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = object->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id);
    if (FAILED(hr))
        throw EOleException(hr, QStringLiteral("Unknown name '%1'").arg(name));
    return id;
}

Variant dispatchInvoke(IDispatch *object, DISPID dispid, uint16_t flags,
                       const QList<Variant> &args, const QString &nameForMessages)
{
    if (!object)
        throw EOleException(E_POINTER, QStringLiteral("No object to call '%1' on").arg(nameForMessages));
    Variant result;
    EXCEPINFO info;
    uint32_t argErr = UINT32_MAX;
    const HRESULT hr = tryDispatchInvoke(object, dispid, flags, args, &result, &info, &argErr);
    if (FAILED(hr))
        raiseCallFailure(hr, info, argErr, static_cast<uint32_t>(args.size()), nameForMessages);
    return result;
}

Variant dispatchGet(IDispatch *object, const QString &name, const QList<Variant> &args)
{
    return dispatchInvoke(object, dispatchId(object, name), DISPATCH_PROPERTYGET | DISPATCH_METHOD,
                          args, name);
}

Variant dispatchCall(IDispatch *object, const QString &name, const QList<Variant> &args)
{
    return dispatchInvoke(object, dispatchId(object, name), DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                          args, name);
}

void dispatchPut(IDispatch *object, const QString &name, const Variant &value)
{
    dispatchInvoke(object, dispatchId(object, name), DISPATCH_PROPERTYPUT, {value}, name);
}
