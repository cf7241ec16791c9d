/*
 * Builds the function table through which C callers reach a TReceiveEvent. Each receive slot
 * passes its arguments and a small lambda to a TOps helper, which runs the lambda on the event
 * behind the face. Make ties a new face to an event and this table; Free releases it.
 */
#include "veltrix/connections/ReceiveEventC.h"

#include "veltrix/connections/MessageEventC.h"
#include "veltrix/connections/ReceiveEvent.h"

namespace {

using O = MessageEventC::TOps<VTReceiveEventC, TReceiveEvent>;
using TEvent = TReceiveEvent;
using TFace = VTReceiveEventC;

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// built at compile time.
constexpr VTReceiveEventVtbl makeTable()
{
    VTReceiveEventVtbl t{};
    // Fills the slots shared with other message events; the receive slots follow.
    MessageEventC::FillMessageSlots<TEvent, TFace>(t);
    t.get_RcvNet = [](TFace *s, int32_t *v) { return O::Get(s, v, [](TEvent &e) { return e.RcvNet(); }); };
    t.get_Timeout = [](TFace *s, int32_t *v) { return O::Get(s, v, [](TEvent &e) { return e.Timeout(); }); };
    t.get_TimingErrorCount = [](TFace *s, int32_t *v) {
        return O::Get(s, v, [](TEvent &e) { return e.TimingErrorCount(); });
    };
    // The name comes as UTF-16 units with a length and reaches the lambda as a QString.
    t.get_VariableValue = [](TFace *s, const uint16_t *name, int32_t nameLength, double *v) {
        return O::GetNamed(s, name, nameLength, v, [](TEvent &e, const QString &n) { return e.VariableValue(n); });
    };
    t.get_VariableStringValue = [](TFace *s, const uint16_t *name, int32_t nameLength, uint16_t **c, int32_t *len) {
        return O::GetNamedText(s, name, nameLength, c, len,
                               [](TEvent &e, const QString &n) { return e.VariableStringValue(n); });
    };
    t.get_MaxCycleTime = [](TFace *s, int32_t *v) { return O::Get(s, v, [](TEvent &e) { return e.MaxCycleTime(); }); };
    t.get_MinCycleTime = [](TFace *s, int32_t *v) { return O::Get(s, v, [](TEvent &e) { return e.MinCycleTime(); }); };
    t.get_MinInterval = [](TFace *s, int32_t *v) { return O::Get(s, v, [](TEvent &e) { return e.MinInterval(); }); };
    return t;
}

// One constant table serves every face and outlives them all.
constexpr VTReceiveEventVtbl kTable = makeTable();

} // namespace

VTReceiveEventC *ReceiveEventC::Make(TReceiveEvent *event) { return O::Make(event, &kTable); }

void ReceiveEventC::Free(VTReceiveEventC *object) { O::Free(object); }
