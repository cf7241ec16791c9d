/*
 * Parses numbers typed in several notations and serves the translated key names. StringToDouble
 * picks a notation from the first and last characters and hands the digits to a small parser for
 * it; each failure ends as NaN. The integer functions have their own rules and fall back to a
 * caller's default instead. The key names live in one table behind a read-write lock, filled on
 * first use or by TranslateStrings.
 */
#include "common/VTCommon.h"

#include "common/CommonTexts.h"
#include "common/ConvertError.h"

#include <QReadWriteLock>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <limits>

namespace {

// NaN compares unequal even to itself, so callers must test for it with std::isnan.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// Up to 16 hexadecimal digits as a signed 64-bit number; false for anything else.
bool hex64(QStringView digits, double &value)
{
    if (digits.isEmpty() || digits.size() > 16)
        return false;
    std::uint64_t v = 0;
    for (QChar c : digits) {
        const int d = c.isDigit() ? c.digitValue()
                      : (c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                      : (c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10
                                                 : -1;
        // QChar::isDigit also accepts digits of other scripts; the second test turns them away.
        if (d < 0 || c.unicode() > 127)
            return false;
        v = (v << 4) | std::uint64_t(d);
    }
    // The top bit is the sign: sixteen F digits give -1. Beyond 2^53 the double rounds the
    // integer.
    value = double(std::int64_t(v));
    return true;
}

bool decimal32(QStringView digits, double &value)
{
    bool ok = false;
    // toInt fails outside the 32-bit range, so "#2147483648" is no number.
    const int v = digits.toInt(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

// A floating-point number written with the given decimal separator and no
// other punctuation.
bool floating(const QString &text, QChar separator, double &value)
{
    // Unescaped, a "." would match any character in the pattern.
    const QString sep = QRegularExpression::escape(QString(separator));
    const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?\\s*$").arg(sep));
    if (!pattern.match(text).hasMatch())
        return false;
    QString plain = text.trimmed();
    plain.replace(separator, u'.');
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok && std::isfinite(value);
}

struct TKeyNames
{
    QReadWriteLock lock;
    std::array<QString, 19> texts;
    bool loaded = false;
};

TKeyNames &keyNames()
{
    static TKeyNames names;
    return names;
}

// The order must match TKeyName, whose values index the loaded texts; a new key needs an entry at
// the same place in both and a larger array size.
const TResStringRec *const kKeyRecords[19] = {
    &VTCommon_SmkcBkSp, &VTCommon_SmkcTab, &VTCommon_SmkcEsc, &VTCommon_SmkcEnter, &VTCommon_SmkcSpace,
    &VTCommon_SmkcPgUp, &VTCommon_SmkcPgDn, &VTCommon_SmkcEnd, &VTCommon_SmkcHome, &VTCommon_SmkcLeft,
    &VTCommon_SmkcUp, &VTCommon_SmkcRight, &VTCommon_SmkcDown, &VTCommon_SmkcIns, &VTCommon_SmkcDel,
    &VTCommon_SmkcShift, &VTCommon_SmkcCtrl, &VTCommon_SmkcAlt, &VTCommon_SmkcPause,
};

} // namespace

double StringToDouble(const QString &text)
{
    return StringToDouble(text, FormatSettings());
}

double StringToDouble(const QString &text, const TFormatSettings &settings)
{
    if (text.isEmpty())
        return kNoNumber;
    // Comes before the prefix tests, so a lone "#" gives its code 35 and not a failed decimal.
    if (text.size() == 1)
        return text.at(0).isDigit() && text.at(0).unicode() < 128 ? text.at(0).digitValue() : double(text.at(0).unicode());
    double value = kNoNumber;
    const QStringView view(text);
    const QChar first = text.at(0);
    const QChar last = text.back();
    if (first == u'#')
        return decimal32(view.mid(1), value) ? value : kNoNumber;
    if (first == u'$')
        return hex64(view.mid(1), value) ? value : kNoNumber;
    if (first == u'\'')
        return text.size() == 3 && last == u'\'' ? double(text.at(1).unicode()) : kNoNumber;
    // Prefixes are tested before suffixes: "0x1b" is hexadecimal 27, though it ends in b.
    if (text.size() > 2 && text.startsWith(QStringLiteral("0x")))
        return hex64(view.mid(2), value) ? value : kNoNumber;
    if (last >= u'0' && last <= u'9')
        return floating(text, settings.DecimalSeparator, value) ? value : kNoNumber;
    if (last == u'b') {
        try {
            // "101b" gives 5; BinToInt's exception for a wrong character or too many digits
            // becomes NaN here.
            return double(BinToInt(text.left(text.size() - 1)));
        } catch (const EConvertError &) {
            return kNoNumber;
        }
    }
    if (last == u'h')
        return hex64(view.left(text.size() - 1), value) ? value : kNoNumber;
    if (text.contains(settings.DecimalSeparator))
        return floating(text, settings.DecimalSeparator, value) ? value : kNoNumber;
    return kNoNumber;
}

std::int64_t BinToInt(const QString &text)
{
    if (text.size() > 64)
        throw EConvertError(QString());
    std::uint64_t value = 0;
    // Bit i comes from the i-th character counted from the right, so "101" sets bits 0 and 2. An
    // empty text gives 0.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar digit = text.at(text.size() - 1 - i);
        if (digit == u'1')
            value |= std::uint64_t(1) << i;
        else if (digit != u'0')
            throw EConvertError(QString());
    }
    return std::int64_t(value);
}

void TranslateStrings()
{
    RegisterCommonTexts();
    TKeyNames &names = keyNames();
    // The write lock is held for the whole refill, so no reader sees names of two languages mixed.
    QWriteLocker locker(&names.lock);
    for (size_t i = 0; i < names.texts.size(); ++i)
        names.texts[i] = ZentGetResourceString(*kKeyRecords[i]);
    names.loaded = true;
}

QString KeyNameText(TKeyName key)
{
    TKeyNames &names = keyNames();
    {
        // The inner block gives up the read lock before TranslateStrings asks for the write lock;
        // holding both in one thread would deadlock. Two threads may both load the names, which
        // merely repeats the work.
        QReadLocker locker(&names.lock);
        if (names.loaded)
            return names.texts[size_t(key)];
    }
    TranslateStrings();
    QReadLocker locker(&names.lock);
    return names.texts[size_t(key)];
}

int StrToIntHexDef(const QString &text, int def)
{
    if (text.isEmpty())
        return def;
    bool ok = false;
    int value = 0;
    // Results must fit a signed int: "0x7FFFFFFF" parses, while "0x80000000" gives the default.
    if (text.contains(QLatin1String("0x")))
        value = text.mid(2).toInt(&ok, 16);
    else if (text.contains(QLatin1Char('h')))
        value = text.left(text.size() - 1).toInt(&ok, 16);
    else if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

int StrToIntRange(const QString &text, int def, int min, int max, unsigned char checks)
{
    // The default itself is not checked against the range: with default -1 and range 0 to 10, "12"
    // gives -1.
    const int value = StrToIntHexDef(text, def);
    if (value == def)
        return def;
    if ((checks & ircMin) && value < min)
        return def;
    if ((checks & ircMax) && value > max)
        return def;
    return value;
}
