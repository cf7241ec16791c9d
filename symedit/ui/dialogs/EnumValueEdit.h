#pragma once
// What the enum value dialog reads and stores, without the dialog: an ordinal typed in decimal
// or in one of the hexadecimal notations ("$", "0x", a trailing "h"), the ordinals shown, and
// storing a value (a range from 6.0 on, ordered).

#include <QList>
#include <QString>

#include <cstdint>

namespace symedit {

class TEnum;

// Decimal (signed 32 bits) or hexadecimal up to FFFFFFFF (wrapping into the signed range as
// stored ordinals do); empty is 0. False for anything else.
bool ReadEnumOrdinal(const QString &text, std::int32_t &value);
// Hexadecimal: at least two upper-case digits and "h"; else decimal.
QString EnumOrdinalText(std::int32_t value, bool hex);

struct TEnumValueTexts
{
    QString min, max, string, comment;
};

// The texts the dialog shows for a value; the upper field stays empty for a single ordinal.
TEnumValueTexts EnumValueTexts(const TEnum &e, int index, bool hex);

enum TEnumValueField { evfNone, evfMin, evfMax };
// Stores the texts into the value. Returns the field that could not be read (nothing stored
// then), else evfNone.
TEnumValueField StoreEnumValue(TEnum &e, int index, const TEnumValueTexts &texts, bool format60);

// Deletes the values at the indexes given (any order, duplicates ignored); the count deleted.
int DeleteEnumValues(TEnum &e, QList<int> indexes);

} // namespace symedit
