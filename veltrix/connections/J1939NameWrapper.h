// TJ1939NameWrapper: a J1939 connection's NAME, kept in an address-name
// object of the J1939 add-in. Every change also reaches the name object of
// the protocol's node while it has one, and marks the connection changed.
// Without the add-in there is no name object: the NAME then reads 0 and
// changes are kept in the wrapper until an object exists.
#pragma once

#include "platform/com/ComPtr.h"
#include "typelibs/J1939AddIn6.h"

#include <QString>

#include <cstdint>
#include <functional>

class TJ1939NameWrapper
{
public:
    // node: the node whose name object follows (null while stopped);
    // changed: called after every change made through the wrapper.
    TJ1939NameWrapper(std::function<IMivoJ1939Node *()> node, std::function<void()> changed);

    // Creates the own name object (through the add-in's loader); keeps the
    // number set so far.
    void SetNameObject(ComPtr<IMivoJ1939AddrName> name);
    IMivoJ1939AddrName *NameObject() const { return m_name.get(); }

    uint64_t AsNumber() const;
    void SetAsNumber(uint64_t value);
    QString AsString() const { return QString::number(AsNumber()); }
    // A text that does not read as a NAME sets 0.
    void SetAsString(const QString &text);
    // A NAME as decimal text: unsigned 64 bits as AsString writes them, or a
    // negative signed value (the same bits). False for anything else.
    static bool ParseName(const QString &text, uint64_t &name);
    // Takes the node's NAME without reporting a change.
    void Update(IMivoJ1939Node *node);

    // The fields, through the own object (0 without one).
    bool ArbitraryAddressCapable() const;
    void SetArbitraryAddressCapable(bool v);
    uint8_t IndustryGroup() const;
    void SetIndustryGroup(uint8_t v);
    uint8_t VehicleSystemInstance() const;
    void SetVehicleSystemInstance(uint8_t v);
    uint8_t VehicleSystem() const;
    void SetVehicleSystem(uint8_t v);
    uint8_t Function() const;
    void SetFunction(uint8_t v);
    uint8_t FunctionInstance() const;
    void SetFunctionInstance(uint8_t v);
    uint8_t ECUInstance() const;
    void SetECUInstance(uint8_t v);
    int32_t ManufacturerCode() const;
    void SetManufacturerCode(int32_t v);
    int32_t IdentityNumber() const;
    void SetIdentityNumber(int32_t v);

private:
    template <class Get> auto read(Get get, decltype(get(nullptr)) fallback) const
    {
        return m_name ? get(m_name.get()) : fallback;
    }
    void apply(const std::function<void(IMivoJ1939AddrName *)> &set);

    ComPtr<IMivoJ1939AddrName> m_name;
    uint64_t m_pending = 0; // the number while there is no object
    std::function<IMivoJ1939Node *()> m_node;
    std::function<void()> m_changed;
};
