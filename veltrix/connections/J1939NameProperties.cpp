/*
 * Lists the fields of a J1939 NAME as property rows and passes their reads and writes to the NAME
 * wrapper. Enum works from a table whose names must match the published properties in the header.
 * The limits stand twice, as the row's range in the table and in the setter, since a write may
 * reach a setter without going through the window. A value out of range is dropped without a
 * message, and the next read gives the old one.
 */
#include "veltrix/connections/J1939NameProperties.h"

#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/J1939NameWrapper.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

namespace {
QString text(const TResStringRec &r) { return ZentGetResourceString(r); }
// The window keeps each field to its width; a value outside it changes nothing.
bool within(int v, int max) { return v >= 0 && v <= max; }
} // namespace

void TJ1939NameProperties::Enum(TProperties *props)
{
    const QString j1939 = text(Property_CategoryJ1939);
    // One entry per row, in display order. The texts are held as references to their resource
    // records and looked up while Enum runs. A max of -1 means that the row gets no range, as for
    // the bool and the enum.
    const struct {
        const char *name;
        const TResStringRec &display, &help;
        VtPropertyType type;
        int max;
    } rows[] = {
        {"ArbitraryAddressCapable", Property_J1939ArbitraryAddressCapable_Display,
         Property_J1939ArbitraryAddressCapable_Help, vtPropertyTypeBool, -1},
        {"ECUInstance", Property_J1939ECUInstance_Display, Property_J1939ECUInstance_Help, vtPropertyTypeInteger, 7},
        {"Function", Property_J1939Function_Display, Property_J1939Function_Help, vtPropertyTypeInteger, 255},
        {"FunctionInstance", Property_J1939FunctionInstance_Display, Property_J1939FunctionInstance_Help,
         vtPropertyTypeInteger, 31},
        {"IdentityNumber", Property_J1939IdentityNumber_Display, Property_J1939IdentityNumber_Help,
         vtPropertyTypeInteger, 0x1FFFFF},
        // Picked from the industry groups by name; the list keeps it in range.
        {"IndustryGroup", Property_J1939IndustryGroup_Display, Property_J1939IndustryGroup_Help,
         vtPropertyTypeEnum, -1},
        {"ManufacturerCode", Property_J1939ManufacturerCode_Display, Property_J1939ManufacturerCode_Help,
         vtPropertyTypeInteger, 2047},
        {"VehicleSystem", Property_J1939VehicleSystem_Display, Property_J1939VehicleSystem_Help,
         vtPropertyTypeInteger, 127},
        {"VehicleSystemInstance", Property_J1939VehicleSystemInstance_Display,
         Property_J1939VehicleSystemInstance_Help, vtPropertyTypeInteger, 15},
    };
    for (const auto &r : rows) {
        // Only the enum row needs a type to take its choices from; the others pass an empty
        // string.
        const QString enumGuid = r.type == vtPropertyTypeEnum ? GUID_VtJ1939IndustryGroup.toString() : QString();
        TProperty *p = props->Add(this, j1939, QString::fromLatin1(r.name), text(r.display), text(r.help), r.type,
                                  enumGuid);
        // The maximum is the largest value the field's bits can hold, such as 31 for five bits,
        // and the minimum is 0 throughout.
        if (r.max >= 0) {
            p->setMin(Variant(int32_t(0)));
            p->setMax(Variant(int32_t(r.max)));
        }
    }
}

bool TJ1939NameProperties::ArbitraryAddressCapable() const { return m_name.ArbitraryAddressCapable(); }
void TJ1939NameProperties::SetArbitraryAddressCapable(bool v) { m_name.SetArbitraryAddressCapable(v); }
int TJ1939NameProperties::ECUInstance() const { return m_name.ECUInstance(); }
// A three-bit field. 8 would survive the cast to uint8_t, so the cast alone would not keep it out.
void TJ1939NameProperties::SetECUInstance(int v)
{
    if (within(v, 7))
        m_name.SetECUInstance(uint8_t(v));
}
int TJ1939NameProperties::Function() const { return m_name.Function(); }
// The field fills its byte, but the test still matters: 256 would turn into 0 in the cast, and -1
// into 255.
void TJ1939NameProperties::SetFunction(int v)
{
    if (within(v, 255))
        m_name.SetFunction(uint8_t(v));
}
int TJ1939NameProperties::FunctionInstance() const { return m_name.FunctionInstance(); }
void TJ1939NameProperties::SetFunctionInstance(int v)
{
    if (within(v, 31))
        m_name.SetFunctionInstance(uint8_t(v));
}
int TJ1939NameProperties::IdentityNumber() const { return m_name.IdentityNumber(); }
// 21 bits, up to 2097151, so the value is passed on without narrowing to a byte.
void TJ1939NameProperties::SetIdentityNumber(int v)
{
    if (within(v, 0x1FFFFF))
        m_name.SetIdentityNumber(v);
}
int TJ1939NameProperties::IndustryGroup() const { return m_name.IndustryGroup(); }
// The table gives this row no maximum, so this test is the only numeric limit in the class for the
// group.
void TJ1939NameProperties::SetIndustryGroup(int v)
{
    if (within(v, 7))
        m_name.SetIndustryGroup(uint8_t(v));
}
int TJ1939NameProperties::ManufacturerCode() const { return m_name.ManufacturerCode(); }
// Eleven bits, too wide for a byte, hence no cast here either.
void TJ1939NameProperties::SetManufacturerCode(int v)
{
    if (within(v, 2047))
        m_name.SetManufacturerCode(v);
}
int TJ1939NameProperties::VehicleSystem() const { return m_name.VehicleSystem(); }
// Seven bits: 127 is stored, 128 is dropped although it would fit the byte.
void TJ1939NameProperties::SetVehicleSystem(int v)
{
    if (within(v, 127))
        m_name.SetVehicleSystem(uint8_t(v));
}
int TJ1939NameProperties::VehicleSystemInstance() const { return m_name.VehicleSystemInstance(); }
// Four bits, so 15 is the last value taken.
void TJ1939NameProperties::SetVehicleSystemInstance(int v)
{
    if (within(v, 15))
        m_name.SetVehicleSystemInstance(uint8_t(v));
}
