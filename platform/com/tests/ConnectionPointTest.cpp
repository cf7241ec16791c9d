// A cancellable event stops at the first sink that cancels, whether it is
// typed or bound by name, so that no later sink can write the answer back.
#include "platform/com/ConnectionPoint.h"
#include "platform/com/OleException.h"

#include <QStringList>

#include <gtest/gtest.h>

// TSource owns one connection point, and adviseSink attaches sinks to it in the order in which the
// tests expect them to be called. Firing reaches a typed sink through a lambda that calls
// QueryClose, and a named sink through an argument list whose first entry refers to the cancel
// flag. A stop function passed to fire can end the round early, and an error callback collects
// what failing sinks report. The sinks write into a log owned by the test, which must exist for as
// long as events are fired.
struct IQueryEvents : IDispatch
{
    virtual bool QueryClose() = 0;   // true cancels
};
VELTRIX_DECLARE_INTERFACE(IQueryEvents, IDispatch, "{5B0E3C1A-8D2F-4E7B-9A61-3C4D5E6F7A81}")

namespace {

// TSource fires this id and namedSink lists it in its EventInterfaceInfo; the two must agree for a
// named sink to recognise the event.
constexpr DISPID kQueryClose = 1;

class TSource final : public ComObject<IConnectionPointContainer>
{
public:
    TSource() : point(this, IID_IQueryEvents) {}
    HRESULT FindConnectionPoint(const IID &iid, IConnectionPoint **found) override
    {
        // A null out pointer is refused before anything is written through it. For an interface
        // other than IQueryEvents the caller's pointer is set to null.
        if (!found)
            return E_POINTER;
        *found = iid == IID_IQueryEvents ? &point : nullptr;
        if (!*found)
            return CONNECT_E_NOCONNECTION;
        // The caller receives a reference of its own, which it has to release.
        point.AddRef();
        return S_OK;
    }
    // Every failure of a plain event, in sink order.
    QStringList failures()
    {
        QStringList seen;
        // The empty stop function lets the round run to its end, and m_ignored only gives the
        // by-reference argument something to point at.
        point.fire<IQueryEvents>(kQueryClose, {Variant::byRefBool(&m_ignored)}, [](IQueryEvents *s) { s->QueryClose(); },
                                 {}, [&](HRESULT hr, const QString &text) {
                                     seen << QStringLiteral("%1 %2").arg(hresultText(hr), text);
                                 });
        return seen;
    }
    VARIANT_BOOL m_ignored = VARIANT_FALSE;
    // The cancel flag that every sink sees; stopEarly picks the rule.
    bool queryClose(bool stopEarly)
    {
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // Captures the flag by reference, so it sees what the latest sink has written and not the
        // value from before the round.
        const std::function<bool()> stop = [&] { return cancel != VARIANT_FALSE; };
        point.fire<IQueryEvents>(kQueryClose, {Variant::byRefBool(&cancel)}, [&](IQueryEvents *s) {
            // A typed sink can set the flag but not clear it. A named sink writes its answer
            // either way, so only a named one can undo an earlier cancel.
            if (s->QueryClose())
                cancel = VARIANT_TRUE;
        }, stopEarly ? stop : std::function<bool()>());
        return cancel != VARIANT_FALSE;
    }
    TConnectionPoint point;
};

class TTypedSink final : public ComObject<IQueryEvents>
{
public:
    TTypedSink(QStringList *log, bool cancel, bool fail = false) : m_log(log), m_cancel(cancel), m_fail(fail) {}
    bool QueryClose() override
    {
        *m_log << (m_cancel ? "typed cancels" : "typed keeps");
        // Thrown after the log entry, so a failing sink still shows up in the order of calls.
        if (m_fail)
            throw EOleSysError(E_ACCESSDENIED, QStringLiteral("typed sink failed"));
        return m_cancel;
    }
    // This and the next three methods offer no names and no members, so the sink can be reached
    // only through QueryClose itself.
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    QStringList *m_log;
    bool m_cancel;
    bool m_fail;
};

// A script's sink: it always writes its answer into the by-reference flag.
ComPtr<IUnknown> namedSink(QStringList *log, bool cancel, bool fail = false)
{
    const EventInterfaceInfo info{IID_IQueryEvents, QStringLiteral("IQueryEvents"), {{kQueryClose, "QueryClose"}}};
    auto sink = makeComObject<NamedEventSink>(info, [log, cancel, fail](const QString &, QList<Variant> &args) {
        *log << (cancel ? "named cancels" : "named keeps");
        // Writes through the reference into the source's VARIANT_BOOL, also when the answer is
        // false. This happens before the throw below, so a failing script has already given its
        // answer.
        args[0].assignRef(Variant(cancel));
        if (fail)
            throw EOleSysError(E_FAIL, QStringLiteral("script sink failed"));
    });
    return ComPtr<IUnknown>(static_cast<IDispatch *>(sink.get()));
}

} // namespace

TEST(ConnectionPoint, CancelStopsTheRemainingSinks)
{
    enum Kind { TypedCancel, TypedKeep, NamedCancel, NamedKeep };
    struct Case {
        QList<Kind> sinks;
        bool stopEarly;
        bool cancelled;
        QStringList called;
    };
    // In the third case two sinks leave the flag false, TypedCancel sets it, and the last sink is
    // not called: three log entries and a cancelled result. In the last case NamedKeep writes
    // false over the cancel, so both are logged and nothing is cancelled.
    const Case cases[] = {
        {{NamedCancel, NamedKeep}, true, true, {"named cancels"}},
        {{TypedCancel, NamedKeep}, true, true, {"typed cancels"}},
        {{NamedKeep, TypedKeep, TypedCancel, NamedKeep}, true, true, {"named keeps", "typed keeps", "typed cancels"}},
        {{NamedKeep, TypedKeep}, true, false, {"named keeps", "typed keeps"}},
        // Without the rule a later script undoes the cancel.
        {{NamedCancel, NamedKeep}, false, false, {"named cancels", "named keeps"}},
    };
    for (const Case &c : cases) {
        // A new source for each case, so that sinks advised in an earlier case are not called
        // again.
        ComPtr<TSource> source = makeComObject<TSource>();
        QStringList log;
        for (Kind k : c.sinks) {
            ComPtr<IUnknown> sink = k == TypedCancel || k == TypedKeep
                                        ? ComPtr<IUnknown>(static_cast<IQueryEvents *>(new TTypedSink(&log, k == TypedCancel)))
                                        : namedSink(&log, k == NamedCancel);
            adviseSink(source.get(), IID_IQueryEvents, sink.get());
        }
        EXPECT_EQ(source->queryClose(c.stopEarly), c.cancelled) << c.called.join(", ").toStdString();
        EXPECT_EQ(log, c.called);
    }
}

TEST(ConnectionPoint, EveryFailingSinkIsReportedAndTheNextOneCalled)
{
    ComPtr<TSource> source = makeComObject<TSource>();
    QStringList log;
    adviseSink(source.get(), IID_IQueryEvents, namedSink(&log, false, true).get());
    adviseSink(source.get(), IID_IQueryEvents, static_cast<IQueryEvents *>(new TTypedSink(&log, false, true)));
    adviseSink(source.get(), IID_IQueryEvents, namedSink(&log, false).get());
    const QStringList failures = source->failures();
    EXPECT_EQ(log, QStringList({"named keeps", "typed keeps", "named keeps"}));
    // Three sinks are called but the third does not fail, so there are two entries, in sink order.
    ASSERT_EQ(failures.size(), 2);
    // An entry begins with the text of the result code, hence a search for the message and not a
    // comparison.
    EXPECT_TRUE(failures[0].contains("script sink failed")) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].contains("typed sink failed")) << failures[1].toStdString();
}
