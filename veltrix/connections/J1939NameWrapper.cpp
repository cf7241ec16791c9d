/*
 * Keeps one NAME number in step between the wrapper's own name object, the stored m_pending and
 * the name object of the node. Setters pass through apply, which writes the own object, then the
 * node's, and then reports the change. Update runs the other way, from the node into the wrapper.
 */
#include "veltrix/connections/J1939NameWrapper.h"

TJ1939NameWrapper::TJ1939NameWrapper(std::function<IMivoJ1939Node *()> node, std::function<void()> changed)
    : m_node(std::move(node)), m_changed(std::move(changed))
{
}

void TJ1939NameWrapper::SetNameObject(ComPtr<IMivoJ1939AddrName> name)
{
    m_name = std::move(name);
    // m_pending follows each apply and Update, so a replacement object starts with the number its
    // predecessor had.
    if (m_name)
        m_name->setAsNumber(m_pending);
}

void TJ1939NameWrapper::apply(const std::function<void(IMivoJ1939AddrName *)> &set)
{
    // The setter runs separately on both objects, so a field setter alters just its own field in
    // each. Reading the number back keeps m_pending a whole NAME even then.
    if (m_name) {
        set(m_name.get());
        m_pending = m_name->AsNumber();
    }
    if (IMivoJ1939Node *node = m_node ? m_node() : nullptr)
        if (ComPtr<IMivoJ1939AddrName> own = node->AddressName())
            set(own.get());
    if (m_changed)
        m_changed();
}

uint64_t TJ1939NameWrapper::AsNumber() const { return m_name ? m_name->AsNumber() : m_pending; }

void TJ1939NameWrapper::SetAsNumber(uint64_t value)
{
    // Without an object apply leaves m_pending alone, so it is stored here, before m_changed can
    // run and read AsNumber.
    if (!m_name)
        m_pending = value;
    apply([value](IMivoJ1939AddrName *n) { n->setAsNumber(value); });
}

bool TJ1939NameWrapper::ParseName(const QString &text, uint64_t &name)
{
    const QString t = text.trimmed();
    bool ok = false;
    // Names with the arbitrary-address bit lie above the signed range.
    const quint64 u = t.toULongLong(&ok);
    // "18446744073709551615" sets all 64 bits here; "-1" reaches the same bits through the signed
    // read below. "+5" also goes there and gives 5.
    if (ok && !t.startsWith(QLatin1Char('+'))) {
        name = u;
        return true;
    }
    const qint64 s = t.toLongLong(&ok);
    if (ok)
        name = uint64_t(s);
    return ok;
}

void TJ1939NameWrapper::SetAsString(const QString &text)
{
    uint64_t name = 0;
    SetAsNumber(ParseName(text, name) ? name : 0);
}

void TJ1939NameWrapper::Update(IMivoJ1939Node *node)
{
    if (!node)
        return;
    ComPtr<IMivoJ1939AddrName> theirs = node->AddressName();
    if (!theirs)
        return;
    // Stored even without an own object, so that a later SetNameObject starts from the node's
    // number.
    m_pending = theirs->AsNumber();
    if (m_name)
        m_name->setAsNumber(m_pending);
}

// The setter's name is a separate argument because the preprocessor cannot turn the capital of
// Name into lower case.
#define J1939_NAME_FIELD(Type, Name, setter)                                                                           \
    Type TJ1939NameWrapper::Name() const                                                                               \
    {                                                                                                                  \
        return read([](IMivoJ1939AddrName *n) { return n->Name(); }, Type {});                                        \
    }                                                                                                                  \
    void TJ1939NameWrapper::Set##Name(Type v)                                                                          \
    {                                                                                                                  \
        apply([v](IMivoJ1939AddrName *n) { n->setter(v); });                                                           \
    }

J1939_NAME_FIELD(bool, ArbitraryAddressCapable, setArbitraryAddressCapable)
J1939_NAME_FIELD(uint8_t, IndustryGroup, setIndustryGroup)
J1939_NAME_FIELD(uint8_t, VehicleSystemInstance, setVehicleSystemInstance)
J1939_NAME_FIELD(uint8_t, VehicleSystem, setVehicleSystem)
J1939_NAME_FIELD(uint8_t, Function, setFunction)
J1939_NAME_FIELD(uint8_t, FunctionInstance, setFunctionInstance)
J1939_NAME_FIELD(uint8_t, ECUInstance, setECUInstance)
J1939_NAME_FIELD(int32_t, ManufacturerCode, setManufacturerCode)
J1939_NAME_FIELD(int32_t, IdentityNumber, setIdentityNumber)
#undef J1939_NAME_FIELD
