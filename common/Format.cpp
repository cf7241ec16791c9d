/*
 * Expands a format string against a list of arguments in one left-to-right pass. A formatter
 * object lives for a single call: it copies plain text through and, at a '%', parses the
 * specifier, fetches the argument, converts it by type letter and pads the result. The parsing
 * steps share a read position and an argument index, so the order in which they run decides which
 * argument goes where. Errors leave by exception, so no partial text is returned.
 */
#include "common/Format.h"

#include "common/ConvertError.h"
#include "common/FloatFormat.h"

#include <algorithm>

namespace {

// Widths and precisions beyond this are certainly mistakes; refusing them
// keeps a corrupted format string from asking for gigabytes of blanks.
constexpr int kMaxWidth = 65535;

[[noreturn]] void invalidFormat(const QString &format, qsizetype position)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument (specifier at position %2)")
                            .arg(format).arg(position + 1));
}

[[noreturn]] void missingArgument(const QString &format, qsizetype position)
{
    throw EConvertError(QStringLiteral("No argument for format '%1' (specifier at position %2)")
                            .arg(format).arg(position + 1));
}

// Keeps references to the caller's format, arguments and settings, so these must outlive it. While
// parsing, m_pos rests on the last consumed character and peek() looks one past it.
class TFormatter
{
public:
    TFormatter(const QString &format, const TFormatArgs &args, const TFormatSettings &settings)
        : m_format(format), m_args(args), m_settings(settings) {}

    QString run()
    {
        QString out;
        out.reserve(m_format.size() + 16);
        // The loop's own increment steps past the last consumed character, which is why
        // specifier() leaves m_pos on the type letter.
        for (m_pos = 0; m_pos < m_format.size(); ++m_pos) {
            const QChar c = m_format.at(m_pos);
            if (c != u'%') {
                out += c;
                continue;
            }
            m_start = m_pos;
            if (peek() == u'%') {
                ++m_pos;
                out += u'%';
                continue;
            }
            out += specifier();
        }
        return out;
    }

private:
    // Past the end this gives a null character, which matches no digit or punctuation test, so
    // callers need no bounds check before peeking.
    QChar peek() const { return m_pos + 1 < m_format.size() ? m_format.at(m_pos + 1) : QChar(); }

    // A decimal number or '*' (taken from the arguments); -1 when neither is there.
    int number()
    {
        // A '*' uses up an argument ahead of the value: "%*.*f" takes the width, the precision and
        // then the number.
        if (peek() == u'*') {
            ++m_pos;
            const TFormatArg &arg = next();
            if (!arg.isInteger())
                invalidFormat(m_format, m_start);
            const std::int64_t v = arg.kind() == TFormatArg::Kind::Int ? arg.asInt() : std::int64_t(arg.asUInt());
            if (v < 0 || v > kMaxWidth)
                invalidFormat(m_format, m_start);
            return int(v);
        }
        if (!peek().isDigit())
            return -1;
        long long v = 0;
        while (peek().isDigit()) {
            ++m_pos;
            v = v * 10 + m_format.at(m_pos).digitValue();
            // Checked after each digit, so a long run of digits is refused before v can overflow.
            if (v > kMaxWidth)
                invalidFormat(m_format, m_start);
        }
        return int(v);
    }

    const TFormatArg &next()
    {
        if (m_argIndex >= m_args.size())
            missingArgument(m_format, m_start);
        return m_args[m_argIndex++];
    }

    QString specifier()
    {
        // The first number may be an index or a width, and only a following ':' tells. In "%1:5d"
        // the 1 selects the second argument and the 5 is read later as the width; in "%5d" the 5
        // is already the width.
        int first = number();
        if (peek() == u':') {
            ++m_pos;
            if (first < 0)
                invalidFormat(m_format, m_start);
            // Later specifiers count on from here: after "%0:s" the next one without an index
            // takes argument 1.
            m_argIndex = size_t(first);
            first = -1;
        }
        bool left = false;
        if (first < 0 && peek() == u'-') {
            ++m_pos;
            left = true;
        }
        // Without a width this is -1, which never exceeds the text size, so nothing is padded.
        int width = first >= 0 ? first : number();
        int precision = -1;
        if (peek() == u'.') {
            ++m_pos;
            // A bare '.' counts as precision 0, while -1 means that none was given.
            precision = std::max(number(), 0);
        }
        if (m_pos + 1 >= m_format.size())
            invalidFormat(m_format, m_start);
        const QChar type = m_format.at(++m_pos).toLower();
        QString text = convert(type, precision);
        if (width > text.size()) {
            const QString pad(width - text.size(), u' ');
            text = left ? text + pad : pad + text;
        }
        return text;
    }

    QString convert(QChar type, int precision)
    {
        // For f and n the 18 is the limit on significant digits and the parsed precision becomes
        // the number of decimals; for e and g it is the significant digits.
        switch (type.unicode()) {
        case u'd': return decimal(next(), precision, false);
        case u'u': return decimal(next(), precision, true);
        case u'x': return hexadecimal(next(), precision);
        case u'e': return floating(next(), ffExponent, precision < 0 ? 15 : std::min(precision, 15), 3);
        case u'f': return floating(next(), ffFixed, 18, precision < 0 ? 2 : std::min(precision, 18));
        case u'n': return floating(next(), ffNumber, 18, precision < 0 ? 2 : std::min(precision, 18));
        case u'g': return floating(next(), ffGeneral, precision < 0 ? 15 : std::clamp(precision, 1, 15), 3);
        case u's': return string(next(), precision);
        case u'p': return pointer(next());
        default: invalidFormat(m_format, m_start);
        }
    }

    static QString padDigits(QString digits, int precision)
    {
        if (precision > digits.size())
            digits.prepend(QString(precision - digits.size(), u'0'));
        return digits;
    }

    // The unsigned pattern of an integer in the width it was passed with.
    static std::uint64_t pattern(const TFormatArg &arg)
    {
        if (arg.kind() == TFormatArg::Kind::UInt)
            return arg.asUInt();
        // A 32-bit -1 is held sign-extended to 64 bits; the mask brings it back to FFFFFFFF
        // instead of sixteen F digits.
        const auto v = std::uint64_t(arg.asInt());
        return arg.bits() == 32 ? (v & 0xFFFFFFFFu) : v;
    }

    QString decimal(const TFormatArg &arg, int precision, bool asUnsigned)
    {
        if (!arg.isInteger())
            invalidFormat(m_format, m_start);
        if (asUnsigned || arg.kind() == TFormatArg::Kind::UInt)
            return padDigits(QString::number(pattern(arg)), precision);
        const std::int64_t v = arg.asInt();
        // Negating as unsigned also covers the smallest 64-bit value, whose magnitude has no
        // signed counterpart. The sign is added after the zeros, so -7 with precision 3 gives
        // -007.
        const QString digits = v < 0 ? QString::number(std::uint64_t(0) - std::uint64_t(v)) : QString::number(v);
        return v < 0 ? u'-' + padDigits(digits, precision) : padDigits(digits, precision);
    }

    QString hexadecimal(const TFormatArg &arg, int precision)
    {
        if (!arg.isInteger())
            invalidFormat(m_format, m_start);
        return padDigits(QString::number(pattern(arg), 16).toUpper(), precision);
    }

    QString floating(const TFormatArg &arg, TFloatFormat format, int precision, int digits)
    {
        double v = 0;
        if (arg.kind() == TFormatArg::Kind::Float)
            v = arg.asFloat();
        else if (arg.kind() == TFormatArg::Kind::Int)
            v = double(arg.asInt());
        else if (arg.kind() == TFormatArg::Kind::UInt)
            v = double(arg.asUInt());
        else
            invalidFormat(m_format, m_start);
        return FloatToStrF(v, format, precision, digits, m_settings);
    }

    QString string(const TFormatArg &arg, int precision)
    {
        if (arg.kind() != TFormatArg::Kind::String && arg.kind() != TFormatArg::Kind::Char)
            invalidFormat(m_format, m_start);
        return precision >= 0 ? arg.asText().left(precision) : arg.asText();
    }

    QString pointer(const TFormatArg &arg)
    {
        if (arg.kind() != TFormatArg::Kind::Pointer)
            invalidFormat(m_format, m_start);
        // One hexadecimal digit holds four bits, so a 64-bit pointer is zero-filled to 16 digits.
        return padDigits(QString::number(arg.asUInt(), 16).toUpper(), arg.bits() / 4);
    }

    const QString &m_format;
    const TFormatArgs &m_args;
    const TFormatSettings &m_settings;
    qsizetype m_pos = 0;
    // Index of the current '%', kept for error reports while m_pos moves on.
    qsizetype m_start = 0;
    size_t m_argIndex = 0;
};

} // namespace

QString Format(const QString &format, const TFormatArgs &args)
{
    return Format(format, args, FormatSettings());
}

QString Format(const QString &format, const TFormatArgs &args, const TFormatSettings &settings)
{
    return TFormatter(format, args, settings).run();
}
