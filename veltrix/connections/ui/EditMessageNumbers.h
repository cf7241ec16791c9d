// How the edit-message dialog reads and shows its numbers: decimal or
// "h"-suffixed hexadecimal entries, hexadecimal identifiers and bytes, the
// bytes' binary hints. Shared by the dialog's source files.
#pragma once

#include "common/ZentResourceStrings.h"

#include <QString>

#include <cstdint>

namespace EditMessageNumbers {

inline QString rs(const TResStringRec &r) { return ZentGetResourceString(r); }

// Decimal, or hexadecimal with a trailing "h"; -1 when unreadable.
inline int64_t numberOf(QString text)
{
    text = text.trimmed();
    bool ok = false;
    int64_t v = 0;
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive)) {
        text.chop(1);
        v = text.toLongLong(&ok, 16);
    } else {
        v = text.toLongLong(&ok, 10);
    }
    return ok && v >= 0 ? v : -1;
}

// Hexadecimal; 0 when unreadable.
inline uint32_t hexOf(const QString &text)
{
    bool ok = false;
    const uint32_t v = text.trimmed().toUInt(&ok, 16);
    return ok ? v : 0;
}

inline QString hex2(uint8_t b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

// Eight binary digits and "b", then the short/long hint separator.
inline QString binaryHint(uint8_t b) { return QStringLiteral("%1b|").arg(b, 8, 2, QLatin1Char('0')); }

inline bool validPGN(int64_t pgn) { return pgn >= 0 && pgn <= 0x3FFFF; }

} // namespace EditMessageNumbers
