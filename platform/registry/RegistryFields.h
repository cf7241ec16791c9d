// Reading settings fields from an open key: a value that is missing keeps
// the field's default; an integer outside its enumeration's range is
// ignored, so that a stored value no branch handles never reaches the code.
#pragma once

#include "platform/registry/Registry.h"

namespace RegistryFields {

template <class E>
void ReadEnum(const TRegistry &reg, const char *name, int max, E &field)
{
    const QString n = QLatin1String(name);
    if (!reg.ValueExists(n))
        return;
    const qint32 v = reg.ReadIntegerDef(n, -1);
    if (v >= 0 && v <= max)
        field = E(v);
}

inline void ReadBool(const TRegistry &reg, const char *name, bool &field)
{
    const QString n = QLatin1String(name);
    if (reg.ValueExists(n))
        field = reg.ReadBoolDef(n, field);
}

} // namespace RegistryFields
