// The NAME rows of a J1939 connection in the properties window: the NAME
// wrapper's fields as published properties, and the set that lists them.
#pragma once

#include <QObject>

class TJ1939NameWrapper;
class TProperties;

class TJ1939NameProperties final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ArbitraryAddressCapable READ ArbitraryAddressCapable WRITE SetArbitraryAddressCapable)
    Q_PROPERTY(int ECUInstance READ ECUInstance WRITE SetECUInstance)
    Q_PROPERTY(int Function READ Function WRITE SetFunction)
    Q_PROPERTY(int FunctionInstance READ FunctionInstance WRITE SetFunctionInstance)
    Q_PROPERTY(int IdentityNumber READ IdentityNumber WRITE SetIdentityNumber)
    Q_PROPERTY(int IndustryGroup READ IndustryGroup WRITE SetIndustryGroup)
    Q_PROPERTY(int ManufacturerCode READ ManufacturerCode WRITE SetManufacturerCode)
    Q_PROPERTY(int VehicleSystem READ VehicleSystem WRITE SetVehicleSystem)
    Q_PROPERTY(int VehicleSystemInstance READ VehicleSystemInstance WRITE SetVehicleSystemInstance)

public:
    TJ1939NameProperties(TJ1939NameWrapper &name, QObject *parent) : QObject(parent), m_name(name) {}

    // The set of the NAME's rows, in the window's order, with their ranges.
    void Enum(TProperties *props);

    bool ArbitraryAddressCapable() const;
    void SetArbitraryAddressCapable(bool v);
    int ECUInstance() const;
    void SetECUInstance(int v);
    int Function() const;
    void SetFunction(int v);
    int FunctionInstance() const;
    void SetFunctionInstance(int v);
    int IdentityNumber() const;
    void SetIdentityNumber(int v);
    int IndustryGroup() const;
    void SetIndustryGroup(int v);
    int ManufacturerCode() const;
    void SetManufacturerCode(int v);
    int VehicleSystem() const;
    void SetVehicleSystem(int v);
    int VehicleSystemInstance() const;
    void SetVehicleSystemInstance(int v);

private:
    TJ1939NameWrapper &m_name;
};
