#include "platform/com/ConnectionPoint.h"

#include "platform/com/OleException.h"

#include <vector>

QString EventInterfaceInfo::eventName(DISPID dispid) const
{
    for (const auto &e : events)
        if (e.first == dispid)
            return e.second;
    return QString();
}

DISPID EventInterfaceInfo::eventId(const QString &name) const
{
    for (const auto &e : events)
        if (e.second.compare(name, Qt::CaseInsensitive) == 0)
            return e.first;
    return DISPID_UNKNOWN;
}

TConnectionPoint::TConnectionPoint(IConnectionPointContainer *container, const IID &eventIID)
    : m_container(container), m_iid(eventIID)
{
}

TConnectionPoint::~TConnectionPoint() = default;

HRESULT TConnectionPoint::QueryInterface(const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint *>(this);
    AddRef();
    return S_OK;
}

HRESULT TConnectionPoint::GetConnectionInterface(IID *iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

HRESULT TConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer **container)
{
    if (!container)
        return E_POINTER;
    *container = m_container;
    m_container->AddRef();
    return S_OK;
}

HRESULT TConnectionPoint::Advise(IUnknown *sink, uint32_t *cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    Connection c;
    IUnknown *typed = nullptr;
    if (SUCCEEDED(sink->QueryInterface(m_iid, reinterpret_cast<void **>(&typed))) && typed)
        c.typed = ComPtr<IUnknown>::attach(typed);
    else if (FAILED(sink->QueryInterface(IID_IDispatch, c.byName.putVoid())) || !c.byName)
        return CONNECT_E_CANNOTCONNECT;
    QMutexLocker lock(&m_mutex);
    c.cookie = m_nextCookie++;
    *cookie = c.cookie;
    m_connections.append(std::move(c));
    return S_OK;
}

HRESULT TConnectionPoint::Unadvise(uint32_t cookie)
{
    ComPtr<IUnknown> typed;
    ComPtr<IDispatch> byName;
    {
        QMutexLocker lock(&m_mutex);
        for (qsizetype i = 0; i < m_connections.size(); ++i) {
            if (m_connections[i].cookie != cookie)
                continue;
            // Released outside the lock: a sink's destructor may call back.
            typed = std::move(m_connections[i].typed);
            byName = std::move(m_connections[i].byName);
            m_connections.removeAt(i);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

int TConnectionPoint::sinkCount() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_connections.size());
}

HRESULT TConnectionPoint::fireImpl(DISPID dispid, const QList<Variant> &args,
                                   const std::function<void(IUnknown *)> &typedCall,
                                   const std::function<bool()> &stop, const FailureHandler &onFailure)
{
    QList<Connection> sinks;
    {
        QMutexLocker lock(&m_mutex);
        sinks = m_connections;
    }
    HRESULT first = S_OK;
    std::vector<Variant> reversed(args.rbegin(), args.rend());
    for (const Connection &c : sinks) {
        HRESULT hr = S_OK;
        QString text;
        if (c.typed) {
            try {
                typedCall(c.typed.get());
            } catch (...) {
                hr = resultOfException(std::current_exception(), &text, nullptr);
            }
        } else {
            DISPPARAMS params;
            params.rgvarg = reversed.empty() ? nullptr : reversed.data();
            params.cArgs = static_cast<uint32_t>(reversed.size());
            EXCEPINFO info;
            hr = c.byName->Invoke(dispid, GUID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &info, nullptr);
            if (hr == DISP_E_EXCEPTION) {
                hr = FAILED(info.scode) ? info.scode : E_FAIL;
                text = info.bstrDescription;
            }
        }
        if (FAILED(hr) && SUCCEEDED(first))
            first = hr;
        if (FAILED(hr) && onFailure)
            onFailure(hr, text.isEmpty() ? hresultText(hr) : text);
        if (stop && stop())
            break;
    }
    return first;
}

NamedEventSink::NamedEventSink(EventInterfaceInfo info, Handler handler)
    : m_info(std::move(info)), m_handler(std::move(handler))
{
}

HRESULT NamedEventSink::GetTypeInfoCount(uint32_t *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT NamedEventSink::GetTypeInfo(uint32_t, LCID, ITypeInfo **info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT NamedEventSink::GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID,
                                      DISPID *ids)
{
    if (!count)
        return S_OK;
    if (!names || !ids)
        return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < count; ++i) {
        ids[i] = i == 0 ? m_info.eventId(names[0]) : DISPID_UNKNOWN;
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT NamedEventSink::Invoke(DISPID dispid, const IID &, LCID, uint16_t, DISPPARAMS *params,
                               Variant *result, EXCEPINFO *excepInfo, uint32_t *)
{
    const QString name = m_info.eventName(dispid);
    if (name.isEmpty())
        return DISP_E_MEMBERNOTFOUND;
    QList<Variant> args;
    const uint32_t n = params ? params->cArgs : 0;
    if (n && !params->rgvarg)
        return E_INVALIDARG;
    for (uint32_t i = 0; i < n; ++i)
        args.append(params->rgvarg[n - 1 - i]);
    if (result)
        *result = Variant();
    try {
        m_handler(name, args);
    } catch (...) {
        const HRESULT hr = handleSafeCallException(m_info.iid);
        if (!excepInfo)
            return hr;
        *excepInfo = EXCEPINFO();
        excepInfo->scode = hr;
        QString text;
        resultOfException(std::current_exception(), &text, nullptr);
        excepInfo->bstrDescription = text;
        return DISP_E_EXCEPTION;
    }
    return S_OK;
}

namespace {
ComPtr<IConnectionPoint> findPoint(IUnknown *source, const IID &eventIID)
{
    ComPtr<IConnectionPointContainer> container = queryInterface<IConnectionPointContainer>(source);
    if (!container)
        throw EOleSysError(E_NOINTERFACE, QStringLiteral("The object raises no events"));
    ComPtr<IConnectionPoint> point;
    const HRESULT hr = container->FindConnectionPoint(eventIID, point.put());
    if (FAILED(hr) || !point)
        throw EOleSysError(FAILED(hr) ? hr : E_NOINTERFACE,
                           QStringLiteral("The object raises no events of interface %1").arg(eventIID.toString()));
    return point;
}
} // namespace

uint32_t adviseSink(IUnknown *source, const IID &eventIID, IUnknown *sink)
{
    uint32_t cookie = 0;
    const HRESULT hr = findPoint(source, eventIID)->Advise(sink, &cookie);
    if (FAILED(hr))
        throw EOleSysError(hr);
    return cookie;
}

void unadviseSink(IUnknown *source, const IID &eventIID, uint32_t cookie)
{
    const HRESULT hr = findPoint(source, eventIID)->Unadvise(cookie);
    if (FAILED(hr))
        throw EOleSysError(hr);
}

TConnectionPoint *TConnectionPoints::add(IConnectionPointContainer *container, const IID &eventIID)
{
    m_points.append(std::make_shared<TConnectionPoint>(container, eventIID));
    return m_points.last().get();
}

TConnectionPoint *TConnectionPoints::point(const IID &eventIID) const
{
    for (const auto &p : m_points)
        if (p->eventIID() == eventIID)
            return p.get();
    return nullptr;
}

HRESULT TConnectionPoints::find(const IID &eventIID, IConnectionPoint **point) const
{
    if (!point)
        return E_POINTER;
    *point = this->point(eventIID);
    if (!*point)
        return CONNECT_E_NOCONNECTION;
    (*point)->AddRef();
    return S_OK;
}
