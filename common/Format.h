#pragma once

#include "common/FormatSettings.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// One argument of Format: an integer (with the width it came in, which %u and
// %x need for negative values), a floating-point value, a character, a text
// or a pointer. Booleans are refused at compile time: the format strings have
// no specifier for them.
class TFormatArg
{
public:
    enum class Kind { Int, UInt, Float, Char, String, Pointer };

    TFormatArg(int v) : m_kind(Kind::Int), m_int(v), m_bits(32) {}
    TFormatArg(short v) : TFormatArg(int(v)) {}
    TFormatArg(signed char v) : TFormatArg(int(v)) {}
    TFormatArg(long v) : m_kind(Kind::Int), m_int(v), m_bits(64) {}
    TFormatArg(long long v) : m_kind(Kind::Int), m_int(v), m_bits(64) {}
    TFormatArg(unsigned v) : m_kind(Kind::UInt), m_uint(v), m_bits(32) {}
    TFormatArg(unsigned short v) : TFormatArg(unsigned(v)) {}
    TFormatArg(unsigned char v) : TFormatArg(unsigned(v)) {}
    TFormatArg(unsigned long v) : m_kind(Kind::UInt), m_uint(v), m_bits(64) {}
    TFormatArg(unsigned long long v) : m_kind(Kind::UInt), m_uint(v), m_bits(64) {}
    TFormatArg(double v) : m_kind(Kind::Float), m_float(v) {}
    TFormatArg(float v) : TFormatArg(double(v)) {}
    TFormatArg(long double v) : TFormatArg(double(v)) {}
    TFormatArg(char v) : m_kind(Kind::Char), m_text(QChar::fromLatin1(v)) {}
    TFormatArg(QChar v) : m_kind(Kind::Char), m_text(v) {}
    TFormatArg(char16_t v) : m_kind(Kind::Char), m_text(QChar(v)) {}
    TFormatArg(const char *utf8) : m_kind(Kind::String), m_text(QString::fromUtf8(utf8)) {}
    TFormatArg(const char16_t *v) : m_kind(Kind::String), m_text(QString::fromUtf16(v)) {}
    TFormatArg(const std::string &utf8) : m_kind(Kind::String), m_text(QString::fromStdString(utf8)) {}
    TFormatArg(const QString &v) : m_kind(Kind::String), m_text(v) {}
    TFormatArg(QStringView v) : m_kind(Kind::String), m_text(v.toString()) {}
    TFormatArg(QLatin1String v) : m_kind(Kind::String), m_text(v) {}
    TFormatArg(const void *p) : m_kind(Kind::Pointer), m_uint(reinterpret_cast<std::uintptr_t>(p)), m_bits(int(8 * sizeof(void *))) {}
    TFormatArg(std::nullptr_t) : TFormatArg(static_cast<const void *>(nullptr)) {}
    TFormatArg(bool) = delete;

    Kind kind() const { return m_kind; }
    bool isInteger() const { return m_kind == Kind::Int || m_kind == Kind::UInt; }
    std::int64_t asInt() const { return m_int; }
    std::uint64_t asUInt() const { return m_uint; }
    double asFloat() const { return m_float; }
    const QString &asText() const { return m_text; }
    int bits() const { return m_bits; }

private:
    Kind m_kind;
    std::int64_t m_int = 0;
    std::uint64_t m_uint = 0;
    double m_float = 0;
    QString m_text;
    int m_bits = 0;
};

using TFormatArgs = std::vector<TFormatArg>;

// Formats like the class library the suite's format strings were written for:
//   %[index:][-][width][.precision]type, index/width/precision may be '*'
//   d  signed decimal, precision = minimum digits ("%.5d" of -12 is -00012)
//   u  unsigned decimal (a negative 32-bit argument counts as its 32-bit pattern)
//   x  hexadecimal, always upper case ("%.8x", "%0.4x": a leading 0 is width 0, not a flag)
//   e  scientific, precision = significant digits (default 15): 1.00000000000000E+000
//   f  fixed, precision = decimals (default 2);  n  the same with thousand separators
//   g  general, precision = significant digits (default and maximum 15): 0.1, 1E-5, 1E020
//   s  text or character, precision = maximum length
//   p  pointer as upper-case hexadecimal of pointer width;  %% a percent sign
// Widths pad with blanks on the left, or on the right with '-'. Integers are
// accepted by the floating-point types. A bad specifier, a missing argument or
// an argument of the wrong kind raises EConvertError naming the format and the
// position of the specifier.
QString Format(const QString &format, const TFormatArgs &args = {});
QString Format(const QString &format, const TFormatArgs &args, const TFormatSettings &settings);
