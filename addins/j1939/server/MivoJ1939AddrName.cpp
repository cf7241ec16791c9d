/*
 * Reads and writes the fields of a 64-bit NAME held in one atomic integer. The setters end in
 * store, which keeps the value and, while the object is attached, passes it on to the node's core.
 * After Detach the property members throw E_POINTER through checkAlive.
 */
#include "addins/j1939/server/MivoJ1939AddrName.h"

#include "addins/j1939/J1939Core.h"
#include "addins/j1939/server/J1939ArrayArgs.h"
#include "platform/com/OleException.h"

namespace {

constexpr uint64_t kReservedBit = uint64_t(1) << 48;

} // namespace

CMivoJ1939AddrName::CMivoJ1939AddrName() : TAutoObjectEx(&J1939AddIn6TypeLib(), IID_IMivoJ1939AddrName) {}

void CMivoJ1939AddrName::checkAlive() const
{
    if (m_detached.load())
        throw EOleSysError(E_POINTER);
}

// Shifts the field down to bit 0 and masks it to width bits: shift 21 and width 11 give (name >>
// 21) & 7FFh.
uint64_t CMivoJ1939AddrName::field(int shift, int width)
{
    checkAlive();
    return (m_name.load() >> shift) & ((uint64_t(1) << width) - 1);
}

// Replaces one field and leaves the other bits alone. Excess high bits of value are cut off by the
// mask, so 9 written to the 3-bit industry group is stored as 1.
void CMivoJ1939AddrName::setField(int shift, int width, uint64_t value)
{
    checkAlive();
    const uint64_t mask = ((uint64_t(1) << width) - 1) << shift;
    store((m_name.load() & ~mask) | ((value << shift) & mask));
}

void CMivoJ1939AddrName::store(uint64_t name)
{
    m_name.store(name);
    // The core reports propAddressName only when its NAME really changed.
    if (m_owner)
        m_owner->SetName(name);
}

uint64_t CMivoJ1939AddrName::AsNumber()
{
    checkAlive();
    return m_name.load();
}

void CMivoJ1939AddrName::setAsNumber(uint64_t v)
{
    checkAlive();
    store(v);
}

QByteArray CMivoJ1939AddrName::AsArray()
{
    checkAlive();
    const uint64_t name = m_name.load();
    QByteArray bytes(8, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        bytes[i] = char(name >> (8 * i));
    return bytes;
}

void CMivoJ1939AddrName::setAsArray(const QByteArray &v)
{
    checkAlive();
    if (v.size() != 8)
        throw EOleSysError(E_INVALIDARG);
    uint64_t name = 0;
    for (int i = 0; i < 8; ++i)
        name |= uint64_t(uint8_t(v.at(i))) << (8 * i);
    // Unlike setAsNumber, the array setters drop bit 48.
    store(name & ~kReservedBit);
}

void CMivoJ1939AddrName::setArbitraryAddressCapableVariant(const Variant &v)
{
    checkAlive();
    Variant value = v.dereferenced();
    const bool on = value.valueType() == VT_BOOL ? value.toBool() : value.toInt() == -1;
    setField(63, 1, on ? 1 : 0);
}

void CMivoJ1939AddrName::setAsArrayVariant(const Variant &v)
{
    checkAlive();
    uint64_t name = 0;
    const HRESULT hr = J1939NameFromArray(v, name);
    if (FAILED(hr))
        throw EOleSysError(hr);
    store(name & ~kReservedBit);
}

// Takes over the core's current NAME without going through store, so attaching sends nothing back
// to the core.
void CMivoJ1939AddrName::Attach(clsJ1939Core *core)
{
    m_owner = core;
    if (core)
        m_name.store(core->Addressing().Name());
}

void CMivoJ1939AddrName::Detach()
{
    m_owner = nullptr;
    m_detached.store(true);
}
