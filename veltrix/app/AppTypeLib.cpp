/*
 * Collects the constants of three type libraries and a table of string constants as VBS
 * declaration lines, which constantLines puts in a fixed order. TypeLibConstantsText joins the
 * lines and keeps the text from its first call for the rest of the run. TypeLibConstantsNames
 * builds the lines anew and cuts them back to names, so it depends on their exact layout.
 */
#include "veltrix/app/AppTypeLib.h"

#include "typelibs/Mivo4.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "typelibs/Veltrix6Constants.h"

namespace {

QStringList constantLines()
{
    QStringList lines;
    AddTypeLibConstants(ApplicationTypeLib(), lines);
    for (const TVeltrix6StringConstant &c : Veltrix6StringConstants)
        lines << StringConstantLine(QLatin1String(c.name), QLatin1String(c.value));
    AddTypeLibConstants(Mivo4TypeLib(), lines);
    AddTypeLibConstants(VT6ProjectSystemTypeLib(), lines);
    return lines;
}

} // namespace

const TypeLib &ApplicationTypeLib()
{
    return Veltrix6TypeLib();
}

QString StringConstantLine(const QString &name, const QString &value)
{
    // A quote inside the text is written twice, or it would end the string
    // and break every macro that gets these declarations.
    return QStringLiteral("const %1=\"%2\"").arg(name, QString(value).replace(u'"', QLatin1String("\"\"")));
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
    // "const " is six characters, so "const vtCascade=0" becomes "vtCascade=0" and then
    // "vtCascade".
    for (const QString &line : constantLines())
        names << line.mid(6).section(u'=', 0, 0);
    return names;
}
