#include "platform/com/Guid.h"

#include "platform/com/HResult.h"
#include "platform/com/OleException.h"

#include <QHashFunctions>

#include <cstring>

bool GUID::tryParse(const QString &text, GUID &out)
{
    const QByteArray latin = text.trimmed().toLatin1();
    try {
        out = parse(latin.constData());
        return true;
    } catch (const std::invalid_argument &) {
        return false;
    }
}

GUID GUID::fromString(const QString &text)
{
    GUID g;
    if (!tryParse(text, g))
        throw EOleSysError(CO_E_CLASSSTRING,
                           QStringLiteral("'%1' is not a valid GUID").arg(text));
    return g;
}

QString GUID::toString() const
{
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Data1, Data2,
                             Data3, Data4[0], Data4[1], Data4[2], Data4[3], Data4[4], Data4[5],
                             Data4[6], Data4[7]);
}

bool operator<(const GUID &a, const GUID &b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) < 0;
}

size_t qHash(const GUID &g, size_t seed) noexcept
{
    return qHashBits(&g, sizeof(GUID), seed);
}
