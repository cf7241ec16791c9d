/*
 * Converts automation array arguments into message bytes or a 64-bit NAME. Each converter
 * dereferences the variant through arrayOf, checks element type and shape, and writes its output
 * only on success.
 */
#include "addins/j1939/server/J1939ArrayArgs.h"

#include "addins/j1939/J1939Msg.h"
#include "platform/com/SafeArray.h"

namespace {

// The result points into holder, so the caller must keep holder alive while using it.
const SafeArray *arrayOf(const Variant &v, Variant &holder)
{
    holder = v.dereferenced();
    if (!holder.isArray())
        return nullptr;
    return &holder.array();
}

} // namespace

HRESULT J1939MessageDataFromArray(const Variant &v, QByteArray &data)
{
    Variant holder;
    const SafeArray *a = arrayOf(v, holder);
    if (!a || a->elementType() != VT_UI1 || a->dimensions() != 1)
        return E_UNEXPECTED;
    // Arrays may start at 0 or below here; J1939ReceivedDataFromArray does not look at the lower
    // bound.
    if (a->elementCount() > uint32_t(J1939MaxLength) || a->lowerBound() > 0)
        return E_INVALIDARG;
    data = a->bytes();
    return S_OK;
}

HRESULT J1939ReceivedDataFromArray(const Variant &v, QByteArray &data)
{
    Variant holder;
    const SafeArray *a = arrayOf(v, holder);
    if (!a || a->elementType() != VT_UI1 || a->dimensions() != 1 || a->elementCount() > uint32_t(J1939MaxLength))
        return E_INVALIDARG;
    data = a->bytes();
    return S_OK;
}

HRESULT J1939NameFromArray(const Variant &v, uint64_t &name)
{
    Variant holder;
    const SafeArray *a = arrayOf(v, holder);
    if (!a || a->dimensions() != 1 || (a->elementType() != VT_UI1 && a->elementType() != VT_I1))
        return E_INVALIDARG;
    const int32_t lower = a->lowerBound(), upper = a->upperBound();
    if (lower > 1)
        return E_INVALIDARG;
    // Bounds 0 to 7 and 1 to 8 both count as 8.
    const int64_t counted = lower == 0 ? int64_t(upper) + 1 : upper;
    if (counted != 8 || int64_t(upper) - lower + 1 < 8)
        return E_INVALIDARG;
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        const uint8_t byte = a->elementType() == VT_UI1 ? uint8_t(a->bytes().at(i))
                                                         : uint8_t(a->at(lower + i).toInt());
        // The first element is the lowest byte: 0x01, 0x02 and six zeros give 0x0201.
        value |= uint64_t(byte) << (8 * i);
    }
    name = value;
    return S_OK;
}
