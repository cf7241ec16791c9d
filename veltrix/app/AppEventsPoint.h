// The connection point of IVTApplicationEvents. The event hub owns one; the
// application object answers IConnectionPointContainer with it, so that
// automation clients, add-ins and scripts advise their sinks on the
// application. A sink either implements IVTApplicationEvents (typed calls) or
// only IDispatch (calls by dispatch identifier, as script engines bind).
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"

#include <QObject>
#include <QVariantList>

class TAppEventsPoint final : public ComObject<IConnectionPointContainer>
{
public:
    // Counted, with the caller's first reference.
    static ComPtr<TAppEventsPoint> create();

    HRESULT FindConnectionPoint(const IID &iid, IConnectionPoint **point) override;
    int sinkCount() const { return m_point.sinkCount(); }

    // Calls every sink advised when the call starts, in the order of
    // advising. args holds the subjects (QObject *) and texts of the event;
    // each subject goes to the sinks as its automation object's IDispatch.
    // A sink's failure is written to the debugger output ("OleError in
    // OnDocumentOpen: ...") and the next sink is called.
    void Fire(int dispId, const QVariantList &args);

    // The IDispatch that sinks get for a subject: the object's own when it is
    // an automation object, else late binding over its published members.
    static ComPtr<IDispatch> SubjectDispatch(QObject *subject);

private:
    TAppEventsPoint();
    TConnectionPoint m_point;
};
