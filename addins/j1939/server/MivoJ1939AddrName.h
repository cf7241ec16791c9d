#pragma once

// A 64-bit J1939 NAME with access to its fields (coclass MivoJ1939AddrName).
// A node's own name object is attached to the node's core: every change
// becomes the NAME the node claims with. Once its node is gone the object
// stays a valid COM object whose members all fail with E_POINTER.
//
// Layout (bit 0 least significant): identity number 0-20, manufacturer code
// 21-31, ECU instance 32-34, function instance 35-39, function 40-47,
// reserved 48, vehicle system 49-55, vehicle system instance 56-59, industry
// group 60-62, arbitrary address capable 63.

#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "typelibs/J1939AddIn6.h"

#include <atomic>

class clsJ1939Core;

class CMivoJ1939AddrName final : public TAutoObjectEx<IMivoJ1939AddrName>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoJ1939AddrName")
    Q_CLASSINFO("DispId:ArbitraryAddressCapable", "1")
    Q_CLASSINFO("DispId:IndustryGroup", "2")
    Q_CLASSINFO("DispId:VehicleSystemInstance", "3")
    Q_CLASSINFO("DispId:VehicleSystem", "4")
    Q_CLASSINFO("DispId:Function", "5")
    Q_CLASSINFO("DispId:FunctionInstance", "6")
    Q_CLASSINFO("DispId:ECUInstance", "7")
    Q_CLASSINFO("DispId:ManufacturerCode", "8")
    Q_CLASSINFO("DispId:IdentityNumber", "9")
    Q_CLASSINFO("DispId:AsNumber", "10")
    Q_CLASSINFO("DispId:AsArray", "11")
    Q_PROPERTY(Variant ArbitraryAddressCapable READ arbitraryVariant WRITE setArbitraryAddressCapableVariant)
    Q_PROPERTY(uint8_t IndustryGroup READ IndustryGroup WRITE setIndustryGroup)
    Q_PROPERTY(uint8_t VehicleSystemInstance READ VehicleSystemInstance WRITE setVehicleSystemInstance)
    Q_PROPERTY(uint8_t VehicleSystem READ VehicleSystem WRITE setVehicleSystem)
    Q_PROPERTY(uint8_t Function READ Function WRITE setFunction)
    Q_PROPERTY(uint8_t FunctionInstance READ FunctionInstance WRITE setFunctionInstance)
    Q_PROPERTY(uint8_t ECUInstance READ ECUInstance WRITE setECUInstance)
    Q_PROPERTY(int32_t ManufacturerCode READ ManufacturerCode WRITE setManufacturerCode)
    Q_PROPERTY(int32_t IdentityNumber READ IdentityNumber WRITE setIdentityNumber)
    Q_PROPERTY(uint64_t AsNumber READ AsNumber WRITE setAsNumber)
    Q_PROPERTY(Variant AsArray READ asArrayVariant WRITE setAsArrayVariant)

public:
    CMivoJ1939AddrName();

    bool ArbitraryAddressCapable() override { return field(63, 1) != 0; }
    void setArbitraryAddressCapable(bool v) override { setField(63, 1, v ? 1 : 0); }
    uint8_t IndustryGroup() override { return uint8_t(field(60, 3)); }
    void setIndustryGroup(uint8_t v) override { setField(60, 3, v); }
    uint8_t VehicleSystemInstance() override { return uint8_t(field(56, 4)); }
    void setVehicleSystemInstance(uint8_t v) override { setField(56, 4, v); }
    uint8_t VehicleSystem() override { return uint8_t(field(49, 7)); }
    void setVehicleSystem(uint8_t v) override { setField(49, 7, v); }
    uint8_t Function() override { return uint8_t(field(40, 8)); }
    void setFunction(uint8_t v) override { setField(40, 8, v); }
    uint8_t FunctionInstance() override { return uint8_t(field(35, 5)); }
    void setFunctionInstance(uint8_t v) override { setField(35, 5, v); }
    uint8_t ECUInstance() override { return uint8_t(field(32, 3)); }
    void setECUInstance(uint8_t v) override { setField(32, 3, v); }
    int32_t ManufacturerCode() override { return int32_t(field(21, 11)); }
    void setManufacturerCode(int32_t v) override { setField(21, 11, uint32_t(v)); }
    int32_t IdentityNumber() override { return int32_t(field(0, 21)); }
    void setIdentityNumber(int32_t v) override { setField(0, 21, uint32_t(v)); }
    uint64_t AsNumber() override;
    void setAsNumber(uint64_t v) override;
    QByteArray AsArray() override;
    // Typed callers: 8 bytes, least significant first; the reserved bit is cleared.
    void setAsArray(const QByteArray &v) override;

    // Late binding: only the automation value true (-1) sets the bit.
    Variant arbitraryVariant() { return Variant(ArbitraryAddressCapable()); }
    void setArbitraryAddressCapableVariant(const Variant &v);
    Variant asArrayVariant() { return Variant::fromBytes(AsArray()); }
    void setAsArrayVariant(const Variant &v);

    // The node's side: attach once at creation, detach when the node goes.
    void Attach(clsJ1939Core *core);
    void Detach();

private:
    uint64_t field(int shift, int width);
    void setField(int shift, int width, uint64_t value);
    void store(uint64_t name);
    void checkAlive() const;

    std::atomic<uint64_t> m_name {0};
    clsJ1939Core *m_owner = nullptr;
    std::atomic<bool> m_detached {false};
};
