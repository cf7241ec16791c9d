/*
 * Answers lookups over lists that are fixed at construction, by index, member id, GUID or name.
 * The searches are linear and the first match wins, so list order decides between duplicates. The
 * find methods return pointers into the object's own lists, which callers must not use after the
 * TypeLib is gone; null means no match.
 */
#include "platform/com/TypeLib.h"

TypeLib::TypeLib(const GUID &libid, QString name, int major, int minor,
                 QList<TypeLibInterface> interfaces, QList<TypeLibEnum> enums, QString description)
    : m_libid(libid), m_name(std::move(name)), m_major(major), m_minor(minor),
      m_interfaces(std::move(interfaces)), m_enums(std::move(enums)), m_description(std::move(description))
{
}

// With two interfaces the valid indices are -1, 0 and 1. Either output pointer may be null when
// the caller does not want that text.
bool TypeLib::GetDocumentation(int index, QString *name, QString *docString) const
{
    if (index < -1 || index >= m_interfaces.size())
        return false;
    const QString &n = index < 0 ? m_name : m_interfaces.at(index).name;
    const QString &doc = index < 0 ? m_description : m_interfaces.at(index).description;
    if (name)
        *name = n;
    if (docString)
        *docString = doc;
    return true;
}

// Index -1 is refused here, since the library itself has no members.
bool TypeLib::GetDocumentation(int index, DISPID memid, QString *name, QString *docString) const
{
    if (index < 0 || index >= m_interfaces.size())
        return false;
    for (const TypeLibMember &m : m_interfaces.at(index).members) {
        if (m.memid != memid)
            continue;
        if (name)
            *name = m.name;
        if (docString)
            *docString = m.description;
        return true;
    }
    return false;
}

const TypeLibInterface *TypeLib::findInterface(const IID &iid) const
{
    for (const TypeLibInterface &i : m_interfaces)
        if (i.iid == iid)
            return &i;
    return nullptr;
}

const TypeLibEnum *TypeLib::findEnum(const GUID &guid) const
{
    // Without this test a null GUID would match the first enumeration that was declared without
    // one.
    if (guid.isNull())
        return nullptr;
    for (const TypeLibEnum &e : m_enums)
        if (e.guid == guid)
            return &e;
    return nullptr;
}

const TypeLibInterface *TypeLib::findInterface(const QString &name) const
{
    for (const TypeLibInterface &i : m_interfaces)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

const TypeLibEnum *TypeLib::findEnum(const QString &name) const
{
    for (const TypeLibEnum &e : m_enums)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}
