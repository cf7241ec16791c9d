#pragma once
// A type library as the suite keeps it: a C++ header (see typelibs/README.md)
// declares the interfaces, IIDs, CLSIDs and constants, and one TypeLib object
// per library lists what late binding and the property sets need at run time:
// the dispatch interfaces it describes and its enumerations with their
// member names and help texts, and the help strings of the library and of
// its interfaces, where the library has them.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <QList>
#include <QString>

struct TypeLibEnumMember
{
    QString name;        // e.g. "vtPropertyTypeBool"
    int32_t value = 0;
    QString description; // help string; may be empty
};

struct TypeLibEnum
{
    GUID guid; // null for an enumeration that nothing looks up by GUID
    QString name;
    QList<TypeLibEnumMember> members;
    QString description; // the enumeration's help string; may be empty
};

// One member of a dispatch interface as a browser sees it; a read and
// write property is one member (its accessors share the dispid).
struct TypeLibMember
{
    DISPID memid = 0;
    QString name;
    QString description; // help string; may be empty
};

struct TypeLibInterface
{
    IID iid;
    QString name;
    // Help string; may be empty. Initialized here so that the many
    // {iid, name} entries stay complete initializers.
    QString description = {};
    // The members whose help strings the library carries; empty where it
    // describes the interface only.
    QList<TypeLibMember> members = {};
};

class TypeLib
{
public:
    TypeLib(const GUID &libid, QString name, int major, int minor,
            QList<TypeLibInterface> interfaces, QList<TypeLibEnum> enums = {}, QString description = {});

    const GUID &libid() const { return m_libid; }
    const QString &name() const { return m_name; }
    int majorVersion() const { return m_major; }
    int minorVersion() const { return m_minor; }
    const QList<TypeLibInterface> &interfaces() const { return m_interfaces; }
    const QList<TypeLibEnum> &enums() const { return m_enums; }
    const QString &description() const { return m_description; }
    // As a type library answers a browser: index -1 is the library itself,
    // 0 and up its interfaces in their order. False, and nothing written,
    // for an index it does not have.
    bool GetDocumentation(int index, QString *name, QString *docString) const;
    // The member form, as the interface's type information answers for a
    // member id: false, and nothing written, for an index or memid the
    // library does not describe.
    bool GetDocumentation(int index, DISPID memid, QString *name, QString *docString) const;

    const TypeLibInterface *findInterface(const IID &iid) const;
    // A null GUID names no enumeration, also when some have none.
    const TypeLibEnum *findEnum(const GUID &guid) const;
    // By name without regard to case, as script engines bind names.
    const TypeLibInterface *findInterface(const QString &name) const;
    const TypeLibEnum *findEnum(const QString &name) const;

private:
    GUID m_libid;
    QString m_name;
    int m_major;
    int m_minor;
    QList<TypeLibInterface> m_interfaces;
    QList<TypeLibEnum> m_enums;
    QString m_description;
};
