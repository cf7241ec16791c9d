#pragma once
// Connection points: how automation objects raise events.
//
// A source object implements IConnectionPointContainer and owns one
// TConnectionPoint per event interface. A sink is either typed (it
// implements the event interface, a struct deriving from IDispatch, and gets
// plain virtual calls) or by name (it implements only IDispatch, as script
// engines do, and gets Invoke with the event's dispid; NamedEventSink maps
// dispids back to event names from the interface's EventInterfaceInfo).

#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"

#include <QList>
#include <QMutex>
#include <QPair>

#include <functional>
#include <memory>

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown
{
    virtual HRESULT GetConnectionInterface(IID *iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer **container) = 0;
    virtual HRESULT Advise(IUnknown *sink, uint32_t *cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;
};
VELTRIX_DECLARE_INTERFACE(IConnectionPoint, IUnknown, "{B196B286-BAB4-101A-B69C-00AA00341D07}")

struct IConnectionPointContainer : IUnknown
{
    // E_NOTIMPL here: callers find points by their event IID.
    virtual HRESULT FindConnectionPoint(const IID &iid, IConnectionPoint **point) = 0;
};
VELTRIX_DECLARE_INTERFACE(IConnectionPointContainer, IUnknown, "{B196B284-BAB4-101A-B69C-00AA00341D07}")

// Names and dispids of an event interface, for by-name sinks.
struct EventInterfaceInfo
{
    IID iid;
    QString name;
    QList<QPair<DISPID, QString>> events;

    QString eventName(DISPID dispid) const;
    DISPID eventId(const QString &name) const; // DISPID_UNKNOWN when none
};

// One event interface of a source. Owned by the source object; its
// reference count is the source's, so a client holding the point keeps the
// source alive.
class TConnectionPoint final : public IConnectionPoint
{
public:
    TConnectionPoint(IConnectionPointContainer *container, const IID &eventIID);
    ~TConnectionPoint();

    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override { return m_container->AddRef(); }
    uint32_t Release() override { return m_container->Release(); }

    HRESULT GetConnectionInterface(IID *iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer **container) override;
    // A sink must implement the event interface or IDispatch; else
    // CONNECT_E_CANNOTCONNECT.
    HRESULT Advise(IUnknown *sink, uint32_t *cookie) override;
    HRESULT Unadvise(uint32_t cookie) override;

    const IID &eventIID() const { return m_iid; }
    int sinkCount() const;

    // Raises an event on every sink connected when the call starts (sinks
    // may unadvise while it runs). Typed sinks get typedCall; by-name sinks
    // get Invoke(dispid) with args in natural order (VT_BYREF arguments let
    // a sink answer). A failing sink does not keep the others from the
    // event; the first failure's result is returned.
    //
    // For an event that a sink can cancel, stop is asked after each sink:
    // once it answers true the remaining sinks are not called, so a later
    // sink (a script writing its by-reference answer back) cannot undo an
    // earlier sink's cancel.
    //
    // onFailure, when given, hears of every sink that fails (its result and
    // error text), so that the source can report each one.
    using FailureHandler = std::function<void(HRESULT hr, const QString &text)>;
    template <class Sink>
    HRESULT fire(DISPID dispid, const QList<Variant> &args, const std::function<void(Sink *)> &typedCall,
                 const std::function<bool()> &stop = {}, const FailureHandler &onFailure = {})
    {
        return fireImpl(dispid, args, [&](IUnknown *typed) { typedCall(static_cast<Sink *>(typed)); }, stop,
                        onFailure);
    }

private:
    struct Connection
    {
        uint32_t cookie;
        ComPtr<IUnknown> typed;     // the event interface, when the sink has it
        ComPtr<IDispatch> byName;   // otherwise its IDispatch
    };

    HRESULT fireImpl(DISPID dispid, const QList<Variant> &args,
                     const std::function<void(IUnknown *)> &typedCall, const std::function<bool()> &stop,
                     const FailureHandler &onFailure);

    IConnectionPointContainer *m_container;
    IID m_iid;
    mutable QMutex m_mutex;
    QList<Connection> m_connections;
    uint32_t m_nextCookie = 1;
};

// The points of one source object; the source lists
// IConnectionPointContainer among its interfaces and answers
// FindConnectionPoint with find().
class TConnectionPoints
{
public:
    TConnectionPoint *add(IConnectionPointContainer *container, const IID &eventIID);
    TConnectionPoint *point(const IID &eventIID) const;
    HRESULT find(const IID &eventIID, IConnectionPoint **point) const;

private:
    QList<std::shared_ptr<TConnectionPoint>> m_points;
};

// A sink that binds events by name: handler gets the event's name and its
// arguments (natural order; writing a VT_BYREF argument answers the source).
class NamedEventSink final : public ComObject<IDispatch>
{
public:
    using Handler = std::function<void(const QString &event, QList<Variant> &args)>;
    NamedEventSink(EventInterfaceInfo info, Handler handler);

    HRESULT GetTypeInfoCount(uint32_t *count) override;
    HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo **info) override;
    HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid,
                          DISPID *ids) override;
    HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params,
                   Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr) override;

private:
    EventInterfaceInfo m_info;
    Handler m_handler;
};

// Connects sink to the source's point for eventIID; returns the cookie.
// Throws EOleSysError when the source has no such point or refuses the sink.
uint32_t adviseSink(IUnknown *source, const IID &eventIID, IUnknown *sink);
void unadviseSink(IUnknown *source, const IID &eventIID, uint32_t cookie);
