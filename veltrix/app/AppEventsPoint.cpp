/*
 * Turns one event with its Qt arguments into calls on the advised COM sinks. Fire wraps each
 * QObject subject in an IDispatch and prepares the arguments twice: as variants for sinks called
 * by dispatch identifier, and as a subject list plus text for callTyped, which picks the typed
 * method. A subject without automation support of its own is wrapped in TSubjectDispatch, which
 * answers from the subject's Qt meta-object. Sinks get here through FindConnectionPoint, which
 * hands out the single connection point that Fire later walks.
 */
#include "veltrix/app/AppEventsPoint.h"

#include "common/Debug.h"
#include "common/automation/ComObjEx.h"
#include "platform/com/MetaTypeInfo.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6Events.h"

#include <QPointer>

namespace {

// Late binding over a subject that is not an automation object yet (the
// subsystem that owns it gives it its automation class later). Once the
// subject is gone every call fails instead of reaching freed memory.
class TSubjectDispatch final : public ComObject<IDispatch>
{
public:
    // Holds the subject weakly: a sink may keep this object long after the event, and that doesn't
    // keep the subject alive.
    explicit TSubjectDispatch(QObject *subject) : m_subject(subject) {}
    HRESULT GetTypeInfoCount(uint32_t *count) override
    {
        // Once the subject is gone this still succeeds but reports 0, which matches GetTypeInfo
        // refusing index 0 from then on.
        if (!count)
            return E_POINTER;
        *count = m_subject ? 1 : 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t index, LCID, ITypeInfo **info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        // There is one type description at most, so 0 is the only valid index. The out pointer is
        // already null here, so a failing call leaves nothing stale in it.
        if (index != 0 || !m_subject)
            return DISP_E_BADINDEX;
        *info = MetaTypeInfo::create(m_subject->metaObject(), IID_IDispatch).detach();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids) override
    {
        if (!m_subject)
            return E_UNEXPECTED;
        // Names are resolved against the subject's own meta-object, so identifiers got for one
        // class of subject shouldn't be reused for another.
        return MetaTypeInfo::idsOfNames(m_subject->metaObject(), names, count, ids);
    }
    HRESULT Invoke(DISPID dispid, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override
    {
        if (!m_subject)
            return E_UNEXPECTED;
        return MetaTypeInfo::invoke(m_subject.data(), IID_IDispatch, dispid, flags, params, result, excepInfo,
                                    argErr);
    }

private:
    // QPointer becomes null by itself when the QObject is destroyed; the checks in the methods
    // above depend on that.
    QPointer<QObject> m_subject;
};

// Gives null for a missing subject, so events without one can share the lookup in callTyped. The
// pointer is borrowed from the list and valid only as long as the list holds it.
IDispatch *subjectAt(const QList<ComPtr<IDispatch>> &subjects, int i)
{
    return i < subjects.size() ? subjects.at(i).get() : nullptr;
}

// The typed call of one event.
void callTyped(IVTApplicationEvents *s, int dispId, const QList<ComPtr<IDispatch>> &d, const QString &text)
{
    IDispatch *a = subjectAt(d, 0);
    switch (dispId) {
    case DISPID_OnApplicationShutDown: s->OnApplicationShutDown(); break;
    case DISPID_OnProjectOpen: s->OnProjectOpen(a); break;
    case DISPID_OnProjectClose: s->OnProjectClose(a); break;
    case DISPID_OnDocumentOpen: s->OnDocumentOpen(a); break;
    case DISPID_OnDocumentClose: s->OnDocumentClose(a); break;
    case DISPID_OnDocumentSave: s->OnDocumentSave(a); break;
    case DISPID_OnNewDocument: s->OnNewDocument(a); break;
    case DISPID_OnWindowActivate: s->OnWindowActivate(a); break;
    case DISPID_OnWindowDeactivate: s->OnWindowDeactivate(a); break;
    case DISPID_OnSymbolsActivate: s->OnSymbolsActivate(a); break;
    case DISPID_OnSymbolsDeactivate: s->OnSymbolsDeactivate(a); break;
    case DISPID_OnSymbolsDeactivated: s->OnSymbolsDeactivated(a); break;
    case DISPID_OnTracerActivate: s->OnTracerActivate(a); break;
    case DISPID_OnTracerDeactivate: s->OnTracerDeactivate(a); break;
    case DISPID_OnOptionsChanged: s->OnOptionsChanged(); break;
    case DISPID_OnTracerStart: s->OnTracerStart(a); break;
    case DISPID_OnTracerPause: s->OnTracerPause(a); break;
    case DISPID_OnTracerStop: s->OnTracerStop(a); break;
    case DISPID_OnTracerFull: s->OnTracerFull(a); break;
    case DISPID_OnOutputWindowEnterText: s->OnOutputWindowEnterText(a, text); break;
    case DISPID_OnConnectionAdd: s->OnConnectionAdd(a); break;
    case DISPID_OnConnectionRemove: s->OnConnectionRemove(a); break;
    case DISPID_OnConnectionConnect: s->OnConnectionConnect(a); break;
    case DISPID_OnConnectionDisconnect: s->OnConnectionDisconnect(a); break;
    case DISPID_OnConnectionChanged: s->OnConnectionChanged(a); break;
    case DISPID_OnMessageFilterAdd: s->OnMessageFilterAdd(a); break;
    case DISPID_OnMessageFilterRemove: s->OnMessageFilterRemove(a); break;
    case DISPID_OnMessageFilterChanged: s->OnMessageFilterChanged(a); break;
    case DISPID_OnStyleChanged: s->OnStyleChanged(); break;
    // An identifier without a case raises an error rather than passing as a delivered event.
    default: throw EOleSysError(DISP_E_MEMBERNOTFOUND);
    }
}

void logSinkFailure(int dispId, const QString &message)
{
    DebugOut(QStringLiteral("OleError in %1: %2\n").arg(VTApplicationEventName(dispId), message));
}

} // namespace

TAppEventsPoint::TAppEventsPoint() : m_point(this, IID_IVTApplicationEvents) {}

ComPtr<TAppEventsPoint> TAppEventsPoint::create()
{
    return ComPtr<TAppEventsPoint>(new TAppEventsPoint);
}

// Answers for IVTApplicationEvents alone; for another interface the caller gets
// CONNECT_E_NOCONNECTION and a null pointer.
HRESULT TAppEventsPoint::FindConnectionPoint(const IID &iid, IConnectionPoint **point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != IID_IVTApplicationEvents)
        return CONNECT_E_NOCONNECTION;
    *point = &m_point;
    // By COM rules a returned interface carries a reference that the caller releases, so the count
    // must go up before the pointer leaves.
    m_point.AddRef();
    return S_OK;
}

ComPtr<IDispatch> TAppEventsPoint::SubjectDispatch(QObject *subject)
{
    if (!subject)
        return nullptr;
    // The cast goes sideways from QObject to the automation base, which works only because it is
    // checked at run time. A subject without that base falls through to the wrapper.
    if (auto *automation = dynamic_cast<TAutoIntfObjectExBase *>(subject))
        return ComPtr<IDispatch>(automation->dispatch());
    // Each call makes a new wrapper, so two events about the same subject give sinks different
    // IDispatch pointers; comparing these doesn't tell whether the subject is the same.
    return ComPtr<IDispatch>(new TSubjectDispatch(subject));
}

void TAppEventsPoint::Fire(int dispId, const QVariantList &args)
{
    // Without sinks no wrappers or variants are built, which keeps frequent events cheap.
    if (m_point.sinkCount() == 0)
        return;
    // This list keeps the subjects' dispatch objects referenced until fire returns, since
    // callTyped passes raw pointers taken from it.
    QList<ComPtr<IDispatch>> subjects;
    QList<Variant> variants;
    QString text;
    for (const QVariant &a : args) {
        // Arguments are sorted by type, not position. For (pane, "abc") subjects becomes [pane],
        // text "abc" and variants [pane, "abc"]; a second string would replace the first in text
        // but still be added to variants.
        if (a.metaType().id() == QMetaType::QString) {
            text = a.toString();
            variants.append(Variant(text));
        } else {
            subjects.append(SubjectDispatch(a.value<QObject *>()));
            variants.append(Variant(subjects.last().get()));
        }
    }
    // Every failing sink is reported; the next sink is called all the same.
    m_point.fire<IVTApplicationEvents>(
        dispId, variants, [&](IVTApplicationEvents *sink) { callTyped(sink, dispId, subjects, text); }, {},
        [dispId](HRESULT, const QString &message) { logSinkFailure(dispId, message); });
}
