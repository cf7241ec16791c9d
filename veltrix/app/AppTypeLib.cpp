#include "veltrix/app/AppTypeLib.h"

#include "typelibs/Mivo4.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6Constants.h"

namespace {

// The enumerations that are looked up by GUID (the property list's rows).
const struct {
    const char *name;
    GUID guid;
} kEnumGuids[] = {
    {"VtStartAction", "{173F0FDC-F10F-4C0B-9D2D-DED5C1595221}"_guid},
    {"VtFloatFormat", "{E2B5218F-2F6D-4C49-B5FC-A4FB89460154}"_guid},
    {"VtDecimalSeparator", "{C6D10507-8F60-42CB-8AE2-0C879BB9A83A}"_guid},
};

GUID enumGuid(const QString &name)
{
    for (const auto &e : kEnumGuids)
        if (name == QLatin1String(e.name))
            return e.guid;
    return GUID();
}

QList<TypeLibEnum> veltrix6Enums()
{
    QList<TypeLibEnum> enums;
    for (const TVeltrix6Constant &c : Veltrix6Constants) {
        const QString name = QString::fromLatin1(c.enumName);
        if (enums.isEmpty() || enums.last().name != name)
            enums.append({enumGuid(name), name, {}});
        enums.last().members.append({QString::fromLatin1(c.name), c.value, QString::fromLatin1(c.name)});
    }
    return enums;
}

QStringList constantLines()
{
    QStringList lines;
    AddTypeLibConstants(ApplicationTypeLib(), lines);
    for (const TVeltrix6StringConstant &c : Veltrix6StringConstants)
        lines << QStringLiteral("const %1=\"%2\"").arg(QLatin1String(c.name), QLatin1String(c.value));
    AddTypeLibConstants(Mivo4TypeLib(), lines);
    AddTypeLibConstants(VT6ProjectSystemTypeLib(), lines);
    return lines;
}

} // namespace

const TypeLib &ApplicationTypeLib()
{
    static const TypeLib lib(LIBID_Veltrix6, QStringLiteral("Veltrix6"), Veltrix6::LibraryMajor, Veltrix6::LibraryMinor,
                             {{IID_IVTApplication, QStringLiteral("IVTApplication")},
                              {IID_IVTPropertiesProvider, QStringLiteral("IVTPropertiesProvider")},
                              {IID_IVTProperties, QStringLiteral("IVTProperties")},
                              {IID_IVTProperties2, QStringLiteral("IVTProperties2")},
                              {IID_IVTProperty, QStringLiteral("IVTProperty")}},
                             veltrix6Enums());
    return lib;
}

void AddTypeLibConstants(const TypeLib &library, QStringList &lines)
{
    for (const TypeLibEnum &e : library.enums())
        for (const TypeLibEnumMember &m : e.members)
            lines << QStringLiteral("const %1=%2").arg(m.name).arg(m.value);
}

QString TypeLibConstantsText()
{
    static const QString text = constantLines().join(u'\n');
    return text;
}

QStringList TypeLibConstantsNames()
{
    QStringList names;
    for (const QString &line : constantLines())
        names << line.mid(6).section(u'=', 0, 0);
    return names;
}
