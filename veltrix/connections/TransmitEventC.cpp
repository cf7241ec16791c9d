/*
 * Builds one constant table of C functions at compile time and hands it to every C face that Make
 * creates. Each slot takes the face as its first argument and goes through the shared helpers in O
 * to the matching member of the C++ event. Strings cross as 16-bit units with a separate length,
 * and incoming ones become a QString before the event is called.
 */
#include "veltrix/connections/TransmitEventC.h"

#include "veltrix/connections/MessageEventC.h"
#include "veltrix/connections/TransmitEvent.h"

namespace {

using O = MessageEventC::TOps<VTTransmitEventC, TTransmitEvent>;
using TEvent = TTransmitEvent;
using TFace = VTTransmitEventC;

constexpr VTTransmitEventVtbl makeTable()
{
    // The braces set every slot to null first, so the table holds no indeterminate pointer, which
    // a constant expression could not read.
    VTTransmitEventVtbl t{};
    MessageEventC::FillMessageSlots<TEvent, TFace>(t);
    t.get_CycleTime = [](TFace *s, int32_t *v) { return O::Get(s, v, [](TEvent &e) { return e.CycleTime(); }); };
    // Only the inner lambda captures; the outer one must stay without captures, or it would not
    // convert to a plain function pointer.
    t.put_CycleTime = [](TFace *s, int32_t v) { return O::Act(s, [v](TEvent &e) { e.setCycleTime(v); }); };
    t.get_IsPaused = [](TFace *s, int16_t *v) {
        // True goes out as -1, with all bits set, as automation booleans expect; the setter takes
        // any nonzero value, so 1 and -1 both pause.
        return O::Get(s, v, [](TEvent &e) { return e.IsPaused() ? -1 : 0; });
    };
    t.put_IsPaused = [](TFace *s, int16_t v) { return O::Act(s, [v](TEvent &e) { e.setIsPaused(v != 0); }); };
    t.get_Creator = [](TFace *s, uint16_t **c, int32_t *n) {
        return O::GetText(s, c, n, [](TEvent &e) { return e.Creator(); });
    };
    t.get_Comment = [](TFace *s, uint16_t **c, int32_t *n) {
        return O::GetText(s, c, n, [](TEvent &e) { return e.Comment(); });
    };
    t.put_Comment = [](TFace *s, const uint16_t *c, int32_t n) {
        QString text;
        // Text that cannot be converted ends the call here, before the event is touched, so the
        // old comment stays.
        if (!MessageEventC::TextIn(c, n, text))
            return VT_E_INVALIDARG;
        return O::Act(s, [&](TEvent &e) { e.setComment(text); });
    };
    t.get_LastError = [](TFace *s, int32_t *v) { return O::Get(s, v, [](TEvent &e) { return e.LastError(); }); };
    t.get_LastErrorType = [](TFace *s, int32_t *v) {
        return O::Get(s, v, [](TEvent &e) { return e.LastErrorType(); });
    };
    t.get_VariableValue = [](TFace *s, const uint16_t *name, int32_t nameLength, double *v) {
        return O::GetNamed(s, name, nameLength, v, [](TEvent &e, const QString &n) { return e.VariableValue(n); });
    };
    t.put_VariableValue = [](TFace *s, const uint16_t *name, int32_t nameLength, double v) {
        QString n;
        if (!MessageEventC::TextIn(name, nameLength, n))
            return VT_E_INVALIDARG;
        return O::Act(s, [&](TEvent &e) { e.setVariableValue(n, v); });
    };
    t.get_VariableStringValue = [](TFace *s, const uint16_t *name, int32_t nameLength, uint16_t **c, int32_t *len) {
        return O::GetNamedText(s, name, nameLength, c, len,
                               [](TEvent &e, const QString &n) { return e.VariableStringValue(n); });
    };
    t.put_VariableStringValue = [](TFace *s, const uint16_t *name, int32_t nameLength, const uint16_t *c,
                                   int32_t len) {
        QString n, text;
        // Both strings are converted before the event is called, so a good name with a bad value
        // changes nothing.
        if (!MessageEventC::TextIn(name, nameLength, n) || !MessageEventC::TextIn(c, len, text))
            return VT_E_INVALIDARG;
        return O::Act(s, [&](TEvent &e) { e.setVariableStringValue(n, text); });
    };
    return t;
}

// Faces are given the address of this table, so it must outlive them all; at namespace scope it
// lasts as long as the program's static data.
constexpr VTTransmitEventVtbl kTable = makeTable();

} // namespace

VTTransmitEventC *TransmitEventC::Make(TTransmitEvent *event) { return O::Make(event, &kTable); }

void TransmitEventC::Free(VTTransmitEventC *object) { O::Free(object); }
