/*
 * Converts enum ordinals between text and signed 32-bit numbers and moves the texts of one value
 * out of and into a TEnum. StoreEnumValue reads the ordinals it needs before its first write, so a
 * failed read leaves the enum as it was.
 */
#include "symedit/ui/dialogs/EnumValueEdit.h"

#include "common/controls/ZentControls.h"
#include "symedit/model/Enums.h"

#include <algorithm>
#include <functional>

namespace symedit {

bool ReadEnumOrdinal(const QString &text, std::int32_t &value)
{
    const QString t = text.trimmed();
    value = 0;
    if (t.isEmpty())
        return true;
    bool ok = false;
    if (IsHexValueText(t)) {
        QString digits = t;
        StripHexMarks(digits);
        // Parsed in 64 bits so that too large a number is seen and not cut: "100000000h" is
        // refused, while "FFFFFFFFh" passes and becomes -1.
        const qulonglong v = digits.toULongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFull)
            return false;
        value = std::int32_t(std::uint32_t(v));
        return true;
    }
    value = t.toInt(&ok, 10);
    return ok;
}

QString EnumOrdinalText(std::int32_t value, bool hex)
{
    if (!hex)
        return QString::number(value);
    // The unsigned cast keeps negatives readable: -1 gives "FFFFFFFFh", and 5 is padded to "05h".
    return QStringLiteral("%1h").arg(QString::number(std::uint32_t(value), 16).toUpper().rightJustified(2, u'0'));
}

TEnumValueTexts EnumValueTexts(const TEnum &e, int index, bool hex)
{
    TEnumValueTexts t;
    const std::int32_t lo = e.GetOrdinalMin(index), hi = e.GetOrdinalMax(index);
    t.min = EnumOrdinalText(lo, hex);
    if (hi != lo)
        t.max = EnumOrdinalText(hi, hex);
    t.string = e.GetValue(index);
    t.comment = e.GetComment(index);
    return t;
}

TEnumValueField StoreEnumValue(TEnum &e, int index, const TEnumValueTexts &texts, bool format60)
{
    std::int32_t lo = 0, hi = 0;
    if (!ReadEnumOrdinal(texts.min, lo))
        return evfMin;
    if (format60) {
        hi = lo;
        if (!texts.max.trimmed().isEmpty() && !ReadEnumOrdinal(texts.max, hi))
            return evfMax;
        // Ends typed the wrong way round are swapped: 9 and 3 are stored as 3 to 9.
        e.SetOrdinalMin(index, std::min(lo, hi));
        e.SetOrdinalMax(index, std::max(lo, hi));
    } else {
        e.SetOrdinalMin(index, lo);
        // The upper text is ignored here, but the stored maximum must not fall below the minimum.
        if (e.GetOrdinalMax(index) < lo)
            e.SetOrdinalMax(index, lo);
    }
    e.SetValue(index, texts.string);
    e.SetComment(index, texts.comment);
    return evfNone;
}

int DeleteEnumValues(TEnum &e, QList<int> indexes)
{
    // From the highest index down, so that the lower indexes still name the same values.
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    // Needs the sorted order. A repeated index would delete the value that moved into the gap.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    int deleted = 0;
    for (int i : indexes)
        if (i >= 0 && i < e.Count()) {
            e.Delete(i);
            ++deleted;
        }
    return deleted;
}

} // namespace symedit
