/*
 * Converts the bits of a variable in a CAN frame to text, numbers and value names, and typed
 * values back to bits. A description read from the symbols library feeds the constructor, which
 * sets limits, scaling and value table before SetDataType picks the decoder functions. Later reads
 * call these through stored pointers, so the type is not examined again for each frame. Data is
 * either a whole message or the variable's own copy of its bytes, and bit positions differ between
 * the two. Encoding runs from StringToData through DoubleToData to writeRaw, which puts the raw
 * bits in place.
 */
#include "veltrix/symbols/Variable.h"

#include "veltrix/symbols/ShownPropertySet.h"
#include "veltrix/symbols/Enum.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/VariableSignal.h"

#include "common/Format.h"
#include "common/VTCommon.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "veltrix/app/Language.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// ---- small writers into caller buffers (no allocation) ----

int putAscii(char16_t *buffer, int pos, int bufLen, const char *text)
{
    // One place is kept for the zero: with bufLen 4, "12345" is cut to "123" and 3 is returned.
    // The returned position is meant to be passed to the next writer. The step through uint8_t
    // keeps bytes above 127 from being sign-extended into wrong characters.
    while (*text && pos < bufLen - 1)
        buffer[pos++] = char16_t(uint8_t(*text++));
    // The minimum keeps the zero inside the buffer even if pos was already past the end on entry;
    // a buffer of length 0 is not touched.
    if (bufLen > 0)
        buffer[std::min(pos, bufLen - 1)] = 0;
    return pos;
}

// Takes a length, so the text needs no terminating zero; the spaced unit relies on this.
int putText(char16_t *buffer, int pos, int bufLen, const char16_t *text, int len)
{
    for (int i = 0; i < len && pos < bufLen - 1; ++i)
        buffer[pos++] = text[i];
    if (bufLen > 0)
        buffer[std::min(pos, bufLen - 1)] = 0;
    return pos;
}

int putQString(char16_t *buffer, int pos, int bufLen, const QString &s)
{
    return putText(buffer, pos, bufLen, reinterpret_cast<const char16_t *>(s.utf16()), int(s.size()));
}

// The bound makes an unterminated buffer count as full instead of being read past its end.
int textLength(const char16_t *buffer, int bufLen)
{
    int n = 0;
    while (n < bufLen && buffer[n])
        ++n;
    return n;
}

// Writes the leading digit first and a closing 'b': value 5 with 4 digits gives "0101b". The
// caller's buffer needs digits + 2 characters, at most 66, which the 80-character buffers of the
// decoders cover.
int binaryDigits(char *out, uint64_t value, int digits)
{
    digits = std::clamp(digits, 1, 64);
    for (int i = 0; i < digits; ++i) {
        const int bit = digits - 1 - i;
        out[i] = bit < 32 && ((value >> bit) & 1) ? '1' : '0';
    }
    out[digits] = 'b';
    out[digits + 1] = 0;
    return digits + 1;
}

// The separate case for 64 is needed because shifting a 64-bit value by 64 is undefined.
// lowBits(12) is 0xFFF and lowBits(0) is 0.
uint64_t lowBits(int count)
{
    return count >= 64 ? ~0ull : (1ull << count) - 1;
}

// Bits of a field one by one: for spans of more than 8 bytes, which the
// 64-bit readers of the data buffer cannot hold.
uint64_t readBitsWide(const TDataBuff &data, int start, int count, bool motorola)
{
    // Intel counts bits from the low end of each byte and the first is the least significant;
    // Motorola counts from the high end and the first is the most significant. With bytes 12 34
    // hex, start 4 and count 8, Intel gives 0x41 and Motorola 0x23. Count must not exceed 64, or
    // the shifts are undefined.
    uint64_t v = 0;
    for (int i = 0; i < count; ++i) {
        const int p = start + i;
        const bool bit = (data.GetData8(p / 8) >> (motorola ? 7 - p % 8 : p % 8)) & 1;
        if (bit)
            v |= 1ull << (motorola ? count - 1 - i : i);
    }
    return v;
}

// The mirror of readBitsWide, with the same bit numbering; the two must change together.
void writeBitsWide(TDataBuff &data, int start, int count, bool motorola, uint64_t v)
{
    for (int i = 0; i < count; ++i) {
        const int p = start + i;
        const int shift = motorola ? 7 - p % 8 : p % 8;
        const bool bit = (v >> (motorola ? count - 1 - i : i)) & 1;
        // Each byte is read, changed in one bit and written back, so neighbouring variables in the
        // same byte keep their bits.
        uint8_t b = data.GetData8(p / 8);
        b = bit ? uint8_t(b | (1u << shift)) : uint8_t(b & ~(1u << shift));
        data.SetData8(p / 8, b);
    }
}

// Physical value = raw * factor + offset: raw 250 with factor 0.1 and offset -40 gives -15. The
// sum is done in long double, so that where this type is wider than double a large 64-bit raw
// value loses less.
double scaled(const TVariable &v, long double raw)
{
    return double(raw * (long double)v.Factor() + (long double)v.Offset());
}

// The width is widened when a limit needs more bits, but never narrowed. For 8 bits and a maximum
// of 1000, log2 is about 9.97, so the result is 10. Only texts use this count, not the reading of
// data.
int trueBitCount(int bitCount, double min, double max)
{
    int n = bitCount;
    for (double r : {max, min}) {
        // A limit of 0 needs no bits, and its logarithm would be minus infinity.
        if (r == 0)
            continue;
        const double l = std::log2(std::fabs(r));
        int bits = int(std::floor(l));
        if (l - std::floor(l) > 0)
            ++bits;
        n = std::max(n, bits);
    }
    return n;
}

bool isWholeNumber(double v)
{
    return std::floor(v) == v;
}

} // namespace

// ---- the decoders chosen by SetDataType ----

struct TVariable::TDecoders {
    using V = TVariable;

    // The text for data that does not hold the variable, or for a variable without a position.
    static int unknown(char16_t *buffer, int bufLen)
    {
        return putAscii(buffer, 0, bufLen, "?");
    }

    // Texts of an integer by output format for the general procedures.
    static int formatted(const V &v, char16_t *buffer, int bufLen, int64_t value, bool asUnsigned, bool withUnit)
    {
        // Large enough for the longest form, 64 binary digits with their 'b' and the zero.
        char tmp[80];
        switch (v.m_OutputFormat) {
        case vtOutputHex:
            // The format string is built by SetDataType only for hexadecimal output, so it is
            // valid exactly when this case is reached.
            std::snprintf(tmp, sizeof tmp, v.m_szHexFormat.data(), (unsigned long long)value);
            break;
        case vtOutputBin:
            binaryDigits(tmp, uint64_t(value), v.m_nTrueBitCount);
            break;
        default:
            if (asUnsigned)
                std::snprintf(tmp, sizeof tmp, "%llu", (unsigned long long)value);
            else
                std::snprintf(tmp, sizeof tmp, "%lld", (long long)value);
        }
        const int pos = putAscii(buffer, 0, bufLen, tmp);
        return v.appendUnit(buffer, pos, bufLen, withUnit);
    }

    // -1 means that there is no table; callers take any negative result as "no name" and write the
    // number instead.
    static int enumText(const V &v, char16_t *buffer, int bufLen, int32_t ordinal)
    {
        return v.m_enum ? v.m_enum->FindOrdinalString(ordinal, buffer, bufLen) : -1;
    }

    static int integerByTransform(const V &v, char16_t *buffer, int bufLen, int64_t raw, bool asUnsigned,
                                  const TFormatSettings &settings, bool withUnit)
    {
        // Whole factors and offsets stay in integer arithmetic and print without decimals. The
        // result is printed as signed, since a negative offset can take an unsigned raw value
        // below zero: raw 10, factor 2, offset -40 gives -20. With a fractional factor or offset
        // the output format is ignored and a decimal number is written.
        switch (v.m_transform) {
        case tfInteger:
            return formatted(v, buffer, bufLen,
                             raw * int64_t(std::trunc(v.m_rFactor)) + int64_t(std::trunc(v.m_rOffset)), false,
                             withUnit);
        case tfFloat: {
            // The raw bits travel as int64_t; an unsigned value is turned back first, or one of
            // 2^63 and more would be scaled as negative.
            const long double r = asUnsigned ? (long double)uint64_t(raw) : (long double)raw;
            const int pos = v.writeFloat(buffer, bufLen, scaled(v, r), settings);
            return v.appendUnit(buffer, pos, bufLen, withUnit);
        }
        case tfNone: break;
        }
        return formatted(v, buffer, bufLen, raw, asUnsigned, withUnit);
    }

    static int signedText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data,
                          const TFormatSettings &settings, bool withUnit)
    {
        int64_t raw = 0;
        if (!v.GetSigned(data, raw))
            return unknown(buffer, bufLen);
        // A table may list negative values as bit patterns or as signed numbers, so both are
        // tried. An 8-bit raw of -1 is looked up as 255 first, then as -1. A name is returned
        // without a unit; without one the number is written.
        if (v.m_enum) {
            int n = enumText(v, buffer, bufLen, int32_t(uint32_t(uint64_t(raw) & lowBits(v.m_nBitCount))));
            if (n < 0)
                n = enumText(v, buffer, bufLen, int32_t(raw));
            if (n >= 0)
                return n;
        }
        return integerByTransform(v, buffer, bufLen, raw, false, settings, withUnit);
    }

    // SignedDecimal matters only for a raw value with bit 63 set, which then prints as negative.
    // Narrower fields are not sign-extended here and read the same either way.
    template <bool SignedDecimal>
    static int unsignedText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data,
                            const TFormatSettings &settings, bool withUnit)
    {
        uint64_t raw = 0;
        if (!v.GetUnsigned(data, raw))
            return unknown(buffer, bufLen);
        if (v.m_enum) {
            const int n = enumText(v, buffer, bufLen, int32_t(uint32_t(raw)));
            if (n >= 0)
                return n;
        }
        return integerByTransform(v, buffer, bufLen, int64_t(raw), !SignedDecimal, settings, withUnit);
    }

    // Data that cannot be read gives the offset, which is the physical value of raw 0.
    static double signedDouble(const V &v, const TDataBuff &data)
    {
        int64_t raw = 0;
        return v.GetSigned(data, raw) ? scaled(v, (long double)raw) : v.m_rOffset;
    }

    static double unsignedDouble(const V &v, const TDataBuff &data)
    {
        uint64_t raw = 0;
        return v.GetUnsigned(data, raw) ? scaled(v, (long double)raw) : v.m_rOffset;
    }

    static QString signedComment(const V &v, const TDataBuff &data)
    {
        int64_t raw = 0;
        return v.m_enum && v.GetSigned(data, raw) ? v.m_enum->FindOrdinalComment(int32_t(raw)) : QString();
    }

    static QString unsignedComment(const V &v, const TDataBuff &data)
    {
        uint64_t raw = 0;
        return v.m_enum && v.GetUnsigned(data, raw) ? v.m_enum->FindOrdinalComment(int32_t(uint32_t(raw))) : QString();
    }

    // ---- byte-aligned whole-byte readers ----
    template <int Bits, bool Signed>
    static bool fastRead(const V &v, const TDataBuff &data, int64_t &out)
    {
        // Only message data can be too short: the own copy is created with the bytes the variable
        // spans. Byte alignment and width are not tested here; SetDataType chooses this reader
        // only when both are right.
        if (data.ParentIsMsg && !v.hasRoom(data))
            return false;
        const uint16_t at = uint16_t(v.byteStart(data));
        const bool m = v.m_fIsMotorola;
        if constexpr (Bits == 16)
            out = Signed ? int64_t(data.GetSmallInt(at, m)) : int64_t(uint16_t(data.GetSmallInt(at, m)));
        else if constexpr (Bits == 24)
            out = Signed ? int64_t(data.Get3ByteSigned(at, m)) : int64_t(data.Get3ByteUnsigned(at, m));
        else if constexpr (Bits == 32)
            out = Signed ? int64_t(data.GetInteger(at, m)) : int64_t(data.GetLongword(at, m));
        else
            out = data.GetInt64(at, m);
        return true;
    }

    // Same fallback as the general readers: the offset when the message is too short. The result
    // is cast back to unsigned before scaling, because fastRead delivers the bits as int64_t.
    template <int Bits, bool Signed>
    static double fastDouble(const V &v, const TDataBuff &data)
    {
        int64_t raw = 0;
        if (!fastRead<Bits, Signed>(v, data, raw))
            return v.m_rOffset;
        return Signed ? scaled(v, (long double)raw) : scaled(v, (long double)uint64_t(raw));
    }

    // With Transform the value is scaled and written as a decimal number, whatever the output
    // format. Without it the raw value is printed directly; SetDataType keeps whole-number scaling
    // away from here, since this function has no branch for it.
    template <int Bits, bool Signed, bool Transform>
    static int fastText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data,
                        const TFormatSettings &settings, bool withUnit)
    {
        int64_t raw = 0;
        if (!fastRead<Bits, Signed>(v, data, raw))
            return unknown(buffer, bufLen);
        if constexpr (Transform) {
            const long double r = Signed ? (long double)raw : (long double)uint64_t(raw);
            const int pos = v.writeFloat(buffer, bufLen, scaled(v, r), settings);
            return v.appendUnit(buffer, pos, bufLen, withUnit);
        }
        char tmp[80];
        // Removes the sign extension for hexadecimal and binary: a 16-bit -1 prints as FFFFh, not
        // as sixteen F digits.
        const uint64_t bits = uint64_t(raw) & lowBits(Bits);
        if (v.m_OutputFormat == vtOutputHex)
            std::snprintf(tmp, sizeof tmp, "%.*llXh", Bits / 4, (unsigned long long)bits);
        else if (v.m_OutputFormat == vtOutputBin && Bits < 64)
            binaryDigits(tmp, bits, Bits);
        else if (Signed)
            std::snprintf(tmp, sizeof tmp, "%lld", (long long)raw);
        else
            std::snprintf(tmp, sizeof tmp, "%llu", (unsigned long long)uint64_t(raw));
        const int pos = putAscii(buffer, 0, bufLen, tmp);
        return v.appendUnit(buffer, pos, bufLen, withUnit);
    }

    // ---- the other types ----
    static bool bitOf(const V &v, const TDataBuff &data, bool &bit)
    {
        // The return value says whether the bit could be read; the bit itself comes back through
        // the reference.
        if (!v.m_fHasPosition || (data.ParentIsMsg && !v.hasRoom(data)))
            return false;
        bit = data.GetBit(uint16_t(v.relStart(data)), v.m_fIsMotorola);
        return true;
    }

    // A value name goes first; otherwise 1 or 0 with the unit. Factor and offset do not apply to a
    // bit.
    static int bitText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data, const TFormatSettings &,
                       bool withUnit)
    {
        bool bit = false;
        if (!bitOf(v, data, bit))
            return unknown(buffer, bufLen);
        const int n = enumText(v, buffer, bufLen, bit ? 1 : 0);
        if (n >= 0)
            return n;
        const int pos = putAscii(buffer, 0, bufLen, bit ? "1" : "0");
        return v.appendUnit(buffer, pos, bufLen, withUnit);
    }

    // An unreadable bit counts as 0.
    static double bitDouble(const V &v, const TDataBuff &data)
    {
        bool bit = false;
        return bitOf(v, data, bit) && bit ? 1.0 : 0.0;
    }

    static QString bitComment(const V &v, const TDataBuff &data)
    {
        bool bit = false;
        return v.m_enum && bitOf(v, data, bit) ? v.m_enum->FindOrdinalComment(bit ? 1 : 0) : QString();
    }

    static int charText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data, const TFormatSettings &,
                        bool withUnit)
    {
        uint64_t raw = 0;
        if (!v.GetUnsigned(data, raw))
            return unknown(buffer, bufLen);
        // Printable ASCII is shown in quotes whatever the output format: 65 gives 'A'. The format
        // decides only for other codes, so 7 gives 07h, 00000111b or #7.
        const unsigned code = unsigned(raw & 0xFFFF);
        char tmp[80];
        if (code >= 32 && code <= 126)
            std::snprintf(tmp, sizeof tmp, "'%c'", char(code));
        else if (v.m_OutputFormat == vtOutputHex)
            std::snprintf(tmp, sizeof tmp, "%.2Xh", code);
        else if (v.m_OutputFormat == vtOutputBin)
            binaryDigits(tmp, code, 8);
        else
            std::snprintf(tmp, sizeof tmp, "#%u", code);
        const int pos = putAscii(buffer, 0, bufLen, tmp);
        return v.appendUnit(buffer, pos, bufLen, withUnit);
    }

    // The character code itself, without factor and offset, and 0 when it cannot be read.
    static double charDouble(const V &v, const TDataBuff &data)
    {
        uint64_t raw = 0;
        return v.GetUnsigned(data, raw) ? double(raw & 0xFFFF) : 0.0;
    }

    // J1939 selects the behaviour for a message that ends inside the text: true shows the
    // characters that arrived, false shows "?" for the whole variable.
    template <bool J1939>
    static int stringText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data, const TFormatSettings &,
                          bool withUnit)
    {
        if (!v.m_fHasPosition || (!J1939 && data.ParentIsMsg && !v.hasRoom(data)))
            return unknown(buffer, bufLen);
        // The characters of the span, cut at the end of the message; the
        // bytes are read from the code page byte by byte into wide text.
        const int start = v.byteStart(data);
        // An 8-character text that starts at byte 2 of a 6-byte message has 4 characters left. The
        // outer maximum gives 0 when the message ends before the text begins.
        const int count = std::max(0, std::min(v.m_nBitCount / 8, int(data.Size()) - start));
        int pos = putAscii(buffer, 0, bufLen, "\"");
        for (int i = 0; i < count && pos < bufLen - 1; ++i) {
            // Motorola text runs forward through the bytes, Intel text backward from the last one.
            // StringToData reverses the bytes for Intel in the same way, so changing one side
            // alone would break the round trip.
            const int at = v.m_fIsMotorola ? start + i : start + count - 1 - i;
            const uint8_t c = data.GetData8(at);
            // Control characters become dots; the other bytes are Latin-1, whose codes equal their
            // UTF-16 values.
            buffer[pos++] = (c < 32 || (c >= 127 && c < 160)) ? u'.' : char16_t(c);
        }
        pos = putAscii(buffer, pos, bufLen, "\"");
        return v.appendUnit(buffer, pos, bufLen, withUnit);
    }

    static bool floatRaw(const V &v, const TDataBuff &data, float &out)
    {
        if (!v.m_fHasPosition || (data.ParentIsMsg && !v.hasRoom(data)))
            return false;
        const uint32_t bits = uint32_t(v.readRaw(data));
        // Copies the bit pattern; a converting cast would change the value and a pointer cast
        // would break the aliasing rules.
        std::memcpy(&out, &bits, 4);
        return true;
    }

    static bool doubleRaw(const V &v, const TDataBuff &data, double &out)
    {
        if (!v.m_fHasPosition || (data.ParentIsMsg && !v.hasRoom(data)))
            return false;
        // A field that starts on a byte boundary is fetched as 8 whole bytes; any other start
        // needs the bit reader.
        const uint64_t bits = v.m_nBitStart % 8 == 0 ? uint64_t(data.GetInt64(uint16_t(v.byteStart(data)), v.m_fIsMotorola))
                                                     : v.readRaw(data);
        std::memcpy(&out, &bits, 8);
        return true;
    }

    static int floatText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data,
                         const TFormatSettings &settings, bool withUnit)
    {
        float f = 0;
        if (!floatRaw(v, data, f))
            return unknown(buffer, bufLen);
        const int pos = v.writeFloat(buffer, bufLen, scaled(v, (long double)f), settings);
        return v.appendUnit(buffer, pos, bufLen, withUnit);
    }

    static double floatDouble(const V &v, const TDataBuff &data)
    {
        float f = 0;
        return floatRaw(v, data, f) ? scaled(v, (long double)f) : v.m_rOffset;
    }

    static int doubleText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data,
                          const TFormatSettings &settings, bool withUnit)
    {
        double d = 0;
        if (!doubleRaw(v, data, d))
            return unknown(buffer, bufLen);
        const int pos = v.writeFloat(buffer, bufLen, scaled(v, (long double)d), settings);
        return v.appendUnit(buffer, pos, bufLen, withUnit);
    }

    static double doubleDouble(const V &v, const TDataBuff &data)
    {
        double d = 0;
        return doubleRaw(v, data, d) ? scaled(v, (long double)d) : v.m_rOffset;
    }

    static int rawText(const V &v, char16_t *buffer, int bufLen, const TDataBuff &data, const TFormatSettings &,
                       bool)
    {
        static const char kHex[] = "0123456789ABCDEF";
        int start = 0, count = int(data.Size());
        // In a message only the variable's bytes are shown, as many as arrived; any other buffer
        // is shown whole from its first byte.
        if (data.ParentIsMsg) {
            start = v.m_nBitStart / 8;
            count = std::max(0, std::min(v.m_nBitCount / 8, int(data.Size()) - start));
        }
        int pos = 0;
        if (bufLen > 0)
            buffer[0] = 0;
        // Both digits of a byte and the zero must fit, so a byte is never shown by half: a buffer
        // of 6 takes two bytes.
        for (int i = 0; i < count && pos + 2 < bufLen; ++i) {
            const uint8_t b = data.GetData8(start + i);
            buffer[pos++] = char16_t(kHex[b >> 4]);
            buffer[pos++] = char16_t(kHex[b & 15]);
        }
        if (bufLen > 0)
            buffer[std::min(pos, bufLen - 1)] = 0;
        return pos;
    }

    // A raw variable has bytes but no numeric value; this keeps the decoder pointer set.
    static double rawDouble(const V &, const TDataBuff &) { return 0.0; }
};

// ---- creation ----

TVariable::TVariable(TSymbols *symbols, TMultiplexer *parent, const TVariableDesc &d)
    : m_symbols(symbols), m_parent(parent)
{
    m_strName = d.name.left(32);
    m_strComment = d.comment;
    m_chMarkerChar = d.markerText.isEmpty() ? QChar() : d.markerText.at(0);
    m_strUnit = d.unit;
    if (!d.unit.isEmpty()) {
        // The blank is stored with the unit so that appendUnit needs one copy only. Blank and unit
        // are cut to 17 characters together, and the length is kept apart because no zero is
        // written.
        const QString spaced = (QStringLiteral(" ") + d.unit).left(17);
        m_nSpacedUnitLen = int(spaced.size());
        std::copy_n(reinterpret_cast<const char16_t *>(spaced.utf16()), m_nSpacedUnitLen, m_szSpacedUnit.begin());
    }
    m_fHasPosition = d.hasPosition;
    m_nBitCount = d.bitCount;
    m_nBitStart = d.hasPosition ? d.bitStart : 0;
    m_nByteIndex = m_nBitStart / 8;
    if (d.hasPosition) {
        // Counts the bytes the field touches, not its bits / 8: start 12 with 8 bits reaches from
        // byte 1 to byte 2, so the copy has 2 bytes.
        const int size = m_nBitCount <= 0 ? 0 : (m_nBitStart + m_nBitCount - 1) / 8 - m_nBitStart / 8 + 1;
        m_data = TDataBuff::Create(uint16_t(size));
        // Both pointers look into m_data, which owns the buffer; they hold only as long as it is
        // not replaced.
        m_ownBytes = m_data->GetDataPointer();
        m_own64 = dynamic_cast<TDataBuff64 *>(m_data.get());
        // The masked 64-bit readers need the field within 8 bytes. 64 bits from bit 4 touch 9
        // bytes, so there is no mask and the bit-by-bit functions take over.
        if (size <= 8 && m_nBitCount <= 64)
            m_mask = std::make_unique<TDataBuff64>();
    }
    m_rFactor = d.factor;
    m_rOffset = d.offset;
    m_DisplayMode = d.displayMode;
    m_fTrace = d.trace;
    m_fIsStandard = d.standard;
    m_rMin = d.min;
    m_rMax = d.max;
    m_vDefaultValue = d.defaultValue;
    m_vTimeoutValue = d.timeoutValue;
    m_nSPN = std::max(0, d.spn);
    m_attributes = d.attributes;
    // The first attribute of the form "slot=12" wins, in upper or lower case; text that is no
    // number gives 0. The number must be known before assignEnum, which tests it.
    for (const QString &line : d.slotFromAttributes ? d.attributes : QStringList()) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(QLatin1String("slot"), Qt::CaseInsensitive) == 0) {
            m_nSLOT = line.mid(eq + 1).trimmed().toInt();
            break;
        }
    }
    // Must come after the limits and before SetDataType, which derives the number of hexadecimal
    // digits from it.
    m_nTrueBitCount = trueBitCount(m_nBitCount, m_rMin, m_rMax);
    m_type = d.type;
    // The table has to be in place before SetDataType, because a variable with a table may not use
    // the fast readers. Enum variables are left out here: SetDataType looks their table up itself.
    if (d.type != vtDataTypeEnum)
        assignEnum(d.enumName);
    SetDataType(d.type, d.outputFormat, d.enumName, d.motorola);
    m_fAutoTransmit = d.autoTransmit;
    m_nDecimalPlaces = d.decimalPlaces;
    // Places given for the variable override the format of the file; a negative count leaves this
    // empty. Three places give "%.3f".
    if (m_nDecimalPlaces >= 0)
        m_strFloatFmt = QStringLiteral("%.%1f").arg(std::min(m_nDecimalPlaces, 99));
    m_strLongName = d.longName;
}

TVariable::~TVariable()
{
    // A shown property set leaves the properties window with its variable.
    SymbolsAuto::WithdrawShownProperties(m_auto);
    // The signal goes before the variable it reads.
    m_binding.reset();
}

TSignal *TVariable::Signal() const { return m_binding ? m_binding->Signal() : nullptr; }

void TVariable::SetBinding(std::unique_ptr<TVariableSignal> binding)
{
    // Swap first: the old binding's removal may call back into the variable.
    std::unique_ptr<TVariableSignal> old = std::exchange(m_binding, std::move(binding));
    // By now Signal() answers for the new binding, or with null if none was given.
    old.reset();
}

// A table of the symbol file hides a global one of the same name. The result is borrowed from its
// owner, and an empty or unknown name gives null.
TEnum *TVariable::findEnum(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    if (m_symbols)
        if (TEnum *e = m_symbols->Enums().Find(name))
            return e;
    if (TSymbolsManager *m = TSymbolsManager::Instance())
        return m->Enums().Find(name);
    return nullptr;
}

void TVariable::assignEnum(const QString &enumName)
{
    m_enum = findEnum(enumName);
    // A named table that was found stays, and an enum variable gets no substitute, as the reserved
    // values alone would not describe it.
    if (m_enum || m_type == vtDataTypeEnum)
        return;
    // J1939 parameters of 8, 16 and 32 bits name their reserved values.
    TSymbolsManager *manager = TSymbolsManager::Instance();
    const bool j1939 = m_parent && m_parent->Symbol() && m_parent->Symbol()->IsJ1939();
    // Needs an unsigned parameter with both SPN and SLOT; widths other than 8, 16 and 32 stay
    // without a table. A table assigned here also sends the variable through the general decoders.
    if (manager && j1939 && m_type == vtDataTypeUnsigned && m_nSPN > 0 && m_nSLOT > 0) {
        if (m_nBitCount == 8)
            m_enum = &manager->J1939_8BitEnum();
        else if (m_nBitCount == 16)
            m_enum = &manager->J1939_16BitEnum();
        else if (m_nBitCount == 32)
            m_enum = &manager->J1939_32BitEnum();
    }
}

// Decides once how every later read works: the scaling class, the decoder functions, the digits,
// the mask and the shifts. Width, start, limits, SPN and, for types other than enum, the value
// table must already be set.
void TVariable::SetDataType(VtDataType type, VtOutputFormat format, const QString &enumName, bool motorola)
{
    using D = TDecoders;
    m_type = type;
    m_transform = tfNone;
    // tfInteger needs factor and offset both whole. Factor 1 with offset -40 is tfInteger; factor
    // 2 with offset 0.5 begins as tfInteger and is raised to tfFloat by the second test; factor
    // 0.5 is tfFloat whatever the offset.
    if (m_rFactor != 1)
        m_transform = isWholeNumber(m_rFactor) ? tfInteger : tfFloat;
    if (m_transform != tfFloat && m_rOffset != 0)
        m_transform = isWholeNumber(m_rOffset) ? tfInteger : tfFloat;
    // Cleared first because not each type sets all three: a string has no number and a float no
    // comment. Callers of the text and comment functions test for null.
    m_procGetValueText = nullptr;
    m_procGetValue = nullptr;
    m_procGetEnumComment = nullptr;
    m_fFastPath = false;

    auto general = [&](bool isSigned) {
        if (isSigned) {
            m_procGetValueText = D::signedText;
            m_procGetValue = D::signedDouble;
            m_procGetEnumComment = D::signedComment;
        } else {
            // A negative minimum on an unsigned variable selects signed printing of the decimals.
            m_procGetValueText = m_rMin >= 0 ? D::unsignedText<false> : D::unsignedText<true>;
            m_procGetValue = D::unsignedDouble;
            m_procGetEnumComment = D::unsignedComment;
        }
    };
    auto integer = [&](bool isSigned) {
        // The fast readers fetch whole bytes and know neither value names nor whole-number
        // scaling, so each of these conditions is needed. A 16-bit field at bit 8 qualifies; at
        // bit 4, or with 12 bits, it goes to the general decoders.
        const bool fast = !m_enum && m_transform != tfInteger && m_nBitStart % 8 == 0 && m_fHasPosition &&
                          (m_nBitCount == 16 || m_nBitCount == 24 || m_nBitCount == 32 || m_nBitCount == 64);
        if (!fast)
            return general(isSigned);
        m_fFastPath = true;
        const bool t = m_transform == tfFloat;
// The width is a template argument, so each one needs its own instance; the macro writes the four
// cases alike. A new width must be added to the condition above, to fastRead and to the switch.
#define VT_FAST(bits)                                                                                             \
    case bits:                                                                                                    \
        if (isSigned) {                                                                                           \
            m_procGetValueText = t ? D::fastText<bits, true, true> : D::fastText<bits, true, false>;              \
            m_procGetValue = D::fastDouble<bits, true>;                                                           \
        } else {                                                                                                  \
            m_procGetValueText = t ? D::fastText<bits, false, true> : D::fastText<bits, false, false>;            \
            m_procGetValue = D::fastDouble<bits, false>;                                                          \
        }                                                                                                         \
        break;
        switch (m_nBitCount) {
            VT_FAST(16)
            VT_FAST(24)
            VT_FAST(32)
            VT_FAST(64)
        }
#undef VT_FAST
    };

    switch (type) {
    case vtDataTypeBit:
        m_procGetValueText = D::bitText;
        m_procGetValue = D::bitDouble;
        m_procGetEnumComment = D::bitComment;
        break;
    case vtDataTypeChar:
        m_procGetValueText = D::charText;
        m_procGetValue = D::charDouble;
        break;
    case vtDataTypeString: {
        // J1939 parameter groups may carry text shorter than its definition, so they use the
        // variant that shows a partial text.
        const bool pg = m_parent && m_parent->Symbol() && m_parent->Symbol()->Type() == vtSymbolTypeJ1939PG;
        m_procGetValueText = pg ? D::stringText<true> : D::stringText<false>;
        break;
    }
    case vtDataTypeSigned: integer(true); break;
    case vtDataTypeUnsigned: integer(false); break;
    case vtDataTypeFloat:
        m_procGetValueText = D::floatText;
        m_procGetValue = D::floatDouble;
        break;
    case vtDataTypeEnum:
        m_enum = findEnum(enumName);
        // The table decides whether raw values are signed. Without a table the decoders stay null,
        // and the variable then yields an empty text and comment.
        if (m_enum)
            general(m_enum->IsSigned());
        break;
    case vtDataTypeDouble:
        m_procGetValueText = D::doubleText;
        m_procGetValue = D::doubleDouble;
        break;
    case vtDataTypeRaw:
        m_procGetValueText = D::rawText;
        m_procGetValue = D::rawDouble;
        break;
    default: break;
    }

    m_OutputFormat = format;
    m_fIsMotorola = motorola;
    m_szHexFormat.fill(0);
    // One digit for each started group of four bits: 10 bits give 3 digits and the format
    // "%.3llXh". The doubled percent sign leaves a single one in the stored format.
    if (format == vtOutputHex)
        std::snprintf(m_szHexFormat.data(), m_szHexFormat.size(), "%%.%dllXh",
                      std::clamp(m_nTrueBitCount / 4 + (m_nTrueBitCount % 4 ? 1 : 0), 1, 16));
    m_nByteIndex = m_nBitStart / 8;
    if (m_mask)
        m_mask->CreateMask(uint16_t(std::clamp(m_nBitCount, 0, 64)));
    // Has to come last: it reads the byte order and the mask set just above.
    preparePlainRaw();
}

// The same bits as the general path's read of message data: Intel fields
// shifted down from their start, Motorola fields from the byte-swapped
// first 8 bytes.
void TVariable::preparePlainRaw()
{
    // The shortcut holds only when the field lies within the first 64 bits. Motorola fields with
    // an SPN are excluded because their raw value may still need decoding by a special layout.
    m_fPlainRaw = m_fHasPosition && m_mask && m_nBitCount > 0 && m_nBitStart >= 0 &&
                  m_nBitStart + m_nBitCount <= 64 && !(m_fIsMotorola && m_nSPN > 0);
    m_nRawEnd = m_nBitStart + m_nBitCount;
    // The Motorola shift counts from the low end of the swapped word: start 8 with 16 bits gives
    // 64 - 8 - 16 = 40, while an Intel field at start 8 is shifted by 8. The value has a meaning
    // only while m_fPlainRaw is set.
    m_nRawShift = m_fIsMotorola ? 64 - m_nBitStart - m_nBitCount : m_nBitStart;
    m_nRawMask = m_mask ? m_mask->GetData64() : 0;
    // The own copy begins at the byte that holds the first bit, so only the rest within that byte
    // counts: start 12 becomes 4. A field far behind bit 64 of the message can therefore still be
    // plain here.
    const int ownStart = m_nBitStart % 8;
    m_fPlainOwn = m_fHasPosition && m_mask && m_nBitCount > 0 && m_nBitStart >= 0 && ownStart + m_nBitCount <= 64 &&
                  !(m_fIsMotorola && m_nSPN > 0);
    m_nOwnShift = m_fIsMotorola ? 64 - ownStart - m_nBitCount : ownStart;
}

// ---- raw values ----

bool TVariable::hasRoom(const TDataBuff &data) const
{
    // Compares with the position in the message, so it fits message data only; callers test
    // ParentIsMsg first.
    return data.BitSize() >= m_nBitStart + m_nBitCount;
}

uint64_t TVariable::readRaw(const TDataBuff &data) const
{
    const int start = relStart(data);
    // The own copy of up to 8 bytes is read without a virtual call.
    if (m_own64 && &data == m_own64)
        return m_own64->GetUnsigned(uint16_t(start), uint16_t(m_nBitCount), m_fIsMotorola, m_mask.get());
    // No length check is made here; callers have to do it. Without a mask the bits are gathered
    // singly, and a field longer than 64 bits gives its first 64.
    if (m_mask)
        return data.GetUnsigned(uint16_t(start), uint16_t(m_nBitCount), m_fIsMotorola, m_mask.get());
    return readBitsWide(data, start, std::min(m_nBitCount, 64), m_fIsMotorola);
}

J1939Helpers::TSpecialLayout TVariable::specialLayout(const TDataBuff &data) const
{
    if (!m_fIsMotorola || m_nSPN <= 0)
        return J1939Helpers::TSpecialLayout::None;
    // The layout also depends on bit 31 of the field, counted in Intel order; it is taken as clear
    // when the data ends before it.
    const int bit31 = relStart(data) + 31;
    const bool clear = bit31 >= data.BitSize() || !data.GetBit(uint16_t(bit31), false);
    return J1939Helpers::SpecialLayout(m_nSPN, m_nBitCount, true, clear);
}

bool TVariable::getUnsignedGeneral(const TDataBuff &data, uint64_t &value) const
{
    if (!m_fHasPosition || m_nBitCount <= 0 || (data.ParentIsMsg && !hasRoom(data)))
        return false;
    // Not reached when the data is too short, so value keeps what it had on failure. Special
    // layouts are undone after the bits are gathered, the reverse of writeRaw.
    value = readRaw(data);
    if (m_fIsMotorola && m_nSPN > 0)
        value = J1939Helpers::DecodeSpecial(specialLayout(data), value);
    return true;
}

// Takes the raw value: neither scaling nor limits are applied. False means that nothing was
// written.
bool TVariable::SetUnsigned(uint64_t value, TDataBuff &data) const
{
    if (!m_fHasPosition || m_nBitCount <= 0 || (data.ParentIsMsg && !hasRoom(data)))
        return false;
    writeRaw(value, data);
    return true;
}

bool TVariable::GetSigned(const TDataBuff &data, int64_t &value) const
{
    uint64_t raw = 0;
    if (!GetUnsigned(data, raw))
        return false;
    const int n = std::min(m_nBitCount, 64);
    // Extends the sign bit upward: 12 bits of 0xFFE become -2. A field of 64 bits already fills
    // the type.
    if (n < 64 && ((raw >> (n - 1)) & 1))
        raw |= ~lowBits(n);
    value = int64_t(raw);
    return true;
}

void TVariable::writeRaw(uint64_t raw, TDataBuff &data) const
{
    // The layout is chosen from the data as it is before the write, so this must precede the
    // copying.
    if (m_fIsMotorola && m_nSPN > 0)
        raw = J1939Helpers::EncodeSpecial(specialLayout(data), raw);
    const int start = relStart(data);
    const int count = std::min(m_nBitCount, 64);
    // A field that runs past the end of the data is not written at all, not even in part.
    if (m_mask && int(start) + count <= data.BitSize())
        data.CopyBits(raw, m_mask->GetData64(), uint16_t(start), uint16_t(count), m_fIsMotorola);
    else if (start + count <= data.BitSize())
        writeBitsWide(data, start, count, m_fIsMotorola, raw);
}

// ---- texts ----

QString TVariable::FloatFormat() const
{
    // The variable's own places come first, then the format of its file, then two decimals.
    // writeFloat follows the same order, and the two must agree.
    if (!m_strFloatFmt.isEmpty())
        return m_strFloatFmt;
    return m_symbols ? m_symbols->FloatFormatString() : QStringLiteral("%.2f");
}

int TVariable::writeFloat(char16_t *buffer, int bufLen, double value, const TFormatSettings &settings) const
{
    char kind = 'f';
    int precision = 2;
    if (m_nDecimalPlaces >= 0) {
        precision = m_nDecimalPlaces;
    } else if (m_symbols) {
        kind = m_symbols->FloatFormatKind();
        precision = m_symbols->FloatFormatPrecision();
    }
    // The common fixed form is written without building a QString. Infinity and NaN go to the
    // formatter below, like the scientific and shortest forms.
    if (kind == 'f' && std::isfinite(value)) {
        char tmp[400];
        std::snprintf(tmp, sizeof tmp, "%.*f", std::clamp(precision, 0, 99), value);
        const int n = putAscii(buffer, 0, bufLen, tmp);
        // The point is replaced afterwards by the separator of the settings, so 12.50 can become
        // 12,50. This scans from the start of the buffer, so text placed there earlier would be
        // changed too; callers pass the position where the number begins.
        for (int i = 0; i < n; ++i)
            if (buffer[i] == u'.')
                buffer[i] = char16_t(settings.DecimalSeparator.unicode());
        return n;
    }
    // Scientific and shortest forms follow the program's formatter.
    return putQString(buffer, 0, bufLen, Format(FloatFormat(), {value}, settings));
}

// Returns the position unchanged when no unit is wanted or present, so callers can end with it in
// every case.
int TVariable::appendUnit(char16_t *buffer, int pos, int bufLen, bool withUnit) const
{
    if (withUnit && m_nSpacedUnitLen > 0)
        return putText(buffer, pos, bufLen, m_szSpacedUnit.data(), m_nSpacedUnitLen);
    return pos;
}

// Writes from the start of the buffer and returns the length without the zero. A type without a
// text decoder gives an empty text.
int TVariable::GetValueTextOnly(char16_t *buffer, int bufLen, const TDataBuff &data, const TFormatSettings &settings,
                                bool withUnit) const
{
    if (bufLen <= 0)
        return 0;
    if (!m_procGetValueText) {
        buffer[0] = 0;
        return 0;
    }
    return m_procGetValueText(*this, buffer, bufLen, data, settings, withUnit);
}

int TVariable::GetValueText(char16_t *buffer, int bufLen, const TDataBuff &data, const TFormatSettings &settings,
                            bool aligned, bool qualifiedName) const
{
    if (bufLen <= 0)
        return 0;
    // Nothing is added for a hidden variable; the length of the text already there is returned.
    // The buffer must therefore be zero-terminated before the call.
    if (m_DisplayMode == vtDisplayOff)
        return textLength(buffer, bufLen);
    if (m_DisplayMode == vtDisplayValue)
        return GetValueTextOnly(buffer, bufLen, data, settings, true);
    int pos = textLength(buffer, bufLen);
    if (qualifiedName && m_parent) {
        pos = putQString(buffer, pos, bufLen, m_parent->QualifiedNameNoEmpty());
        pos = putAscii(buffer, pos, bufLen, ".");
    }
    if (aligned) {
        // The aligned name is copied as it was set, and no equals sign is added.
        pos = putText(buffer, pos, bufLen, m_szAlignedName.data(), textLength(m_szAlignedName.data(), 34));
    } else {
        pos = putQString(buffer, pos, bufLen, m_strName);
        pos = putAscii(buffer, pos, bufLen, "=");
    }
    // When the name has filled the buffer there is no room for a value, and the decoder is not
    // called.
    if (pos >= bufLen - 1)
        return pos;
    return pos + GetValueTextOnly(buffer + pos, bufLen - pos, data, settings, true);
}

QString TVariable::GetValueText(const TDataBuff &data, const TFormatSettings &settings, bool aligned,
                                bool qualifiedName) const
{
    // Zero-filled because the buffer form appends behind existing text and would otherwise begin
    // at a random place.
    std::vector<char16_t> buffer(kTextBufferLength, 0);
    const int n = GetValueText(buffer.data(), kTextBufferLength, data, settings, aligned, qualifiedName);
    return QString::fromUtf16(buffer.data(), n);
}

int TVariable::TraceGetAlignedValueText(char16_t *buffer, int bufLen, const TDataBuff &data) const
{
    if (bufLen <= 0)
        return 0;
    buffer[0] = 0;
    static const TFormatSettings kDefault;
    int pos = 0;
    if (m_DisplayMode == vtDisplayOff)
        return 0;
    // Only the full display mode puts the name in front; the value-only mode starts directly with
    // the value.
    if (m_DisplayMode == vtDisplayAll)
        pos = putText(buffer, 0, bufLen, m_szAlignedName.data(), textLength(m_szAlignedName.data(), 34));
    if (m_type == vtDataTypeRaw && m_nBitCount > 64)
        return putQString(buffer, pos, bufLen, ZentGetResourceString(Veltrix_NotAvailableAbbrev));
    if (pos >= bufLen - 1)
        return pos;
    return pos + GetValueTextOnly(buffer + pos, bufLen - pos, data, kDefault, true);
}

QString TVariable::GetStringValueFromData(const TDataBuff &data, const TFormatSettings &settings, bool withUnit) const
{
    std::vector<char16_t> buffer(kTextBufferLength, 0);
    const int n = GetValueTextOnly(buffer.data(), kTextBufferLength, data, settings, withUnit);
    return QString::fromUtf16(buffer.data(), n);
}

QString TVariable::GetEnumComment(const TDataBuff &data) const
{
    return m_procGetEnumComment ? m_procGetEnumComment(*this, data) : QString();
}

// Data is optional and matters only for strings and raw variables, where a short message reduces
// the size shown.
QString TVariable::GetRangeText(const TDataBuff *data) const
{
    auto hexOf = [](int64_t v, int digits) {
        // Keeps the last digits only, which cuts the sign extension of a negative limit: an 8-bit
        // range of -128 to 127 reads 80h..7Fh.
        QString s = QString::number(qulonglong(v), 16).toUpper();
        return s.right(digits).rightJustified(digits, QLatin1Char('0'));
    };
    switch (m_type) {
    case vtDataTypeBit: return QStringLiteral("0..1");
    case vtDataTypeChar:
        if (m_OutputFormat == vtOutputHex)
            return Format(QStringLiteral("%xh..%xh"), {int(std::trunc(m_rMin)), int(std::trunc(m_rMax))});
        return Format(QStringLiteral("#%d..#%d"), {int(std::trunc(m_rMin)), int(std::trunc(m_rMax))});
    case vtDataTypeString:
    case vtDataTypeRaw: {
        int n = m_nBitCount / 8;
        // Counts what is left from the variable's first byte: 8 bytes from byte 2 in a 6-byte
        // message give 4.
        if (data && data->BitSize() < m_nBitStart + m_nBitCount)
            n = int(data->Size()) - m_nBitStart / 8;
        return ZentFormat(m_type == vtDataTypeString ? Symbols_NumberOfCharactersFmt : Symbols_NumberOfBytesFmt, {n});
    }
    case vtDataTypeSigned:
    case vtDataTypeUnsigned:
        // Only unscaled integers of up to 32 bits show whole limits; others fall through to the
        // general number form. Hexadecimal starts at 4 bits, so a 3-bit variable reads 0..7 in
        // decimal.
        if (m_rFactor == 1 && m_rOffset == 0 && m_nBitCount <= 32) {
            const int64_t lo = int64_t(std::trunc(m_rMin)), hi = int64_t(std::trunc(m_rMax));
            if (m_OutputFormat == vtOutputHex && m_nBitCount > 3) {
                const int d = (m_nBitCount + 3) / 4;
                return hexOf(lo, d) + QStringLiteral("h..") + hexOf(hi, d) + QLatin1Char('h');
            }
            return Format(QStringLiteral("%d..%d"), {(long long)lo, (long long)hi});
        }
        [[fallthrough]];
    case vtDataTypeFloat:
    case vtDataTypeDouble: return Format(QStringLiteral("%g..%g"), {m_rMin, m_rMax});
    case vtDataTypeEnum:
        return Format(QStringLiteral("%d..%d"), {int(std::trunc(m_rMin)), int(std::trunc(m_rMax))});
    default: return QString();
    }
}

// ---- encoding ----

bool TVariable::DoubleToData(double d, TDataBuff &data) const
{
    // Without a position there is nothing to write, and that counts as success.
    if (!m_fHasPosition)
        return true;
    // Limits of 0..0 are limits nobody gave: the value is not clamped to 0.
    const bool limited = !(m_rMin == 0 && m_rMax == 0);
    if (limited) {
        // The negated comparison in the second branch also catches NaN, which becomes the minimum.
        if (d > m_rMax)
            d = m_rMax;
        else if (!(d >= m_rMin))
            d = m_rMin;
    } else if (std::isnan(d)) {
        d = 0;
    }
    double raw = d;
    // The inverse of scaled: -15 with factor 0.1 and offset -40 gives 250. Factor 0 cannot be
    // inverted and yields raw 0.
    if (!(m_rFactor == 1 && m_rOffset == 0))
        raw = m_rFactor == 0 ? 0 : (d - m_rOffset) / m_rFactor;
    uint64_t bits = 0;
    if (m_type == vtDataTypeFloat) {
        // Float and double variables store the bit pattern of the number, so no rounding to an
        // integer takes place.
        const float f = float(raw);
        uint32_t b = 0;
        std::memcpy(&b, &f, 4);
        bits = b;
    } else if (m_type == vtDataTypeDouble) {
        std::memcpy(&bits, &raw, 8);
    } else {
        const double r = std::nearbyint(raw); // the default rounding: halves to the even neighbour
        // Converting a double outside the range of the target type is undefined, so the ends are
        // caught first. Values from 2^63 go through uint64_t; all others go through int64_t, which
        // gives negative numbers their two's complement. A 12-bit -2 then leaves FFE in the field.
        if (r >= 18446744073709551615.0)
            bits = ~0ull;
        else if (r >= 9223372036854775807.0)
            bits = uint64_t(r);
        else if (r <= -9223372036854775808.0)
            bits = uint64_t(INT64_MIN);
        else
            bits = uint64_t(int64_t(r));
    }
    writeRaw(bits, data);
    return true;
}

namespace {

// Returns false always, so a caller can report and leave in one statement.
bool fail(TParseErrorInfo &err, const QString &text)
{
    err.type = kSymbolsValueError;
    err.text = text;
    return false;
}

} // namespace

bool TVariable::StringToData(const QString &str, TDataBuff &data, TParseErrorInfo &err,
                             const TFormatSettings &settings, bool cutString) const
{
    // The error information is left as it is for an empty input, unlike the other refusals. After
    // this the forms are tried in order: quoted text, raw bytes, value name, number.
    if (str.isEmpty())
        return false;
    if (!m_fHasPosition)
        return fail(err, ZentGetResourceString(Symbols_InvalidValue));
    if (str.startsWith(QLatin1Char('"'))) {
        // The length test is needed because a single quote character both starts and ends with a
        // quote.
        if (str.size() < 2 || !str.endsWith(QLatin1Char('"')))
            return fail(err, ZentGetResourceString(Symbols_InvalidStringValue));
        QByteArray text = str.mid(1, str.size() - 2).toLatin1();
        // A variable of fewer than 8 bits holds no character: the empty text
        // fits it and writes nothing, any other is no value for it.
        const int n = m_nBitCount / 8;
        if (n == 0 && !text.isEmpty())
            return fail(err, ZentGetResourceString(Symbols_InvalidValue));
        if (text.size() > n) {
            // cutString turns a text that is too long into a shortened one instead of an error.
            if (!cutString)
                return fail(err, ZentFormat(Symbols_StringValueTooLongFmt, {m_strName, n}));
            text.truncate(n);
        }
        if (text.isEmpty())
            return true;
        // Zeros up to the full length overwrite what a longer earlier text left behind.
        text.append(QByteArray(n - text.size(), '\0'));
        if (m_nBitStart % 8 == 0) {
            // Whole bytes of the variable's own span; bits past the last
            // whole byte belong to the variable too and stay as they are.
            const int at = byteStart(data);
            if (at + n > int(data.Size()))
                return fail(err, ZentGetResourceString(Symbols_InvalidValue));
            // The last argument reverses the bytes for Intel, the order in which stringText reads
            // them back.
            data.CopyBytes(reinterpret_cast<const uint8_t *>(text.constData()), uint16_t(at), uint16_t(n),
                           !m_fIsMotorola);
            return true;
        }
        if (m_nBitCount > 64 || relStart(data) + m_nBitCount > data.BitSize())
            return fail(err, ZentGetResourceString(Symbols_InvalidValue));
        // The first character is the most significant byte in both orders.
        uint64_t raw = 0;
        // "AB" becomes 0x4142; writeRaw then applies the byte order.
        for (int i = 0; i < n; ++i)
            raw = (raw << 8) | uint8_t(text[i]);
        writeRaw(raw, data);
        return true;
    }
    if (m_type == vtDataTypeRaw) {
        // Only the variable's own bytes: two hexadecimal digits per byte.
        QString hex = str;
        hex.remove(QLatin1Char(' '));
        const int n = m_nBitCount / 8;
        const int at = byteStart(data);
        // Fewer bytes than the variable has are accepted, half a byte or too many are not. With 4
        // bytes, "12 AB" is stored as 12 AB 00 00.
        bool ok = hex.size() % 2 == 0 && hex.size() / 2 <= n;
        for (QChar c : hex)
            ok = ok && isxdigit(c.toLatin1());
        if (!ok || at + n > int(data.Size()))
            return fail(err, ZentGetResourceString(Symbols_InvalidValue));
        for (int i = 0; i < n; ++i)
            data.SetData8(at + i, i < hex.size() / 2 ? uint8_t(hex.mid(2 * i, 2).toUInt(nullptr, 16)) : 0);
        return true;
    }
    int64_t ordinal = 0;
    // A value name stands for a raw value, so factor, offset and limits are passed over.
    if (m_enum && m_enum->TranslateString(str, m_type == vtDataTypeUnsigned, &ordinal)) {
        writeRaw(uint64_t(ordinal), data);
        return true;
    }
    const double number = StringToDouble(str, settings);
    if (std::isnan(number))
        return fail(err, ZentGetResourceString(Symbols_InvalidValue));
    const bool limited = !(m_rMin == 0 && m_rMax == 0);
    // A typed number outside the limits is refused here; DoubleToData on its own would clamp it
    // without a message.
    if (m_nBitCount <= 64 && limited && (number < m_rMin || number > m_rMax))
        return fail(err, ZentGetResourceString(Symbols_ValueNotWithinRange));
    return DoubleToData(number, data);
}

// ---- own copy and names ----

void TVariable::OnSetData(const TDataBuff &muxData)
{
    if (!m_data || m_data->Size() == 0)
        return;
    // The bytes the multiplexer's data holds; the others keep what they had.
    const int n = std::min<int>(m_data->Size(), int(muxData.Size()) - m_nByteIndex);
    // Not positive when the multiplexer's data ends before the variable; the cast to size_t would
    // then ask for a huge copy. A 2-byte variable at byte 6 of 7 bytes gets 1 byte.
    if (n > 0)
        std::memcpy(m_ownBytes, muxData.GetDataPointer() + m_nByteIndex, size_t(n));
}

// 33 characters and a zero fill the 34 places that the readers scan. Clearing first removes the
// tail of a longer earlier name.
void TVariable::SetAlignedName(const QString &aligned)
{
    m_szAlignedName.fill(0);
    const QString s = aligned.left(33);
    std::copy_n(reinterpret_cast<const char16_t *>(s.utf16()), s.size(), m_szAlignedName.begin());
}

// Builds file.symbol.multiplexer.variable. The multiplexer's name is left out when its length is
// 0, and without a parent only file and variable remain.
QString TVariable::GetQualifiedName() const
{
    const QString base = m_symbols ? m_symbols->BaseName() : QString();
    if (!m_parent)
        return base + QLatin1Char('.') + m_strName;
    const QString symbol = m_parent->Symbol() ? m_parent->Symbol()->Name() : QString();
    if (m_parent->Length() <= 0)
        return base + QLatin1Char('.') + symbol + QLatin1Char('.') + m_strName;
    return base + QLatin1Char('.') + symbol + QLatin1Char('.') + m_parent->Name() + QLatin1Char('.') + m_strName;
}

// ---- from the symbols library ----

namespace {

// An invalid QVariant means "not given", which the placement's description relies on. Numbers of
// any kind become double; text stays text.
QVariant variantOf(const Variant &v)
{
    if (v.isEmpty() || v.valueType() == VT_NULL)
        return QVariant();
    if (v.valueType() == VT_BSTR)
        return v.toString();
    return v.toDouble();
}

// A template because variables and signals offer these getters under the same names without a
// common type here. Type and output format are cast by number, so the program's enumerations must
// keep the library's values.
template <class T>
void readSignalPart(T *s, TVariableDesc &d)
{
    d.unit = s->GetUnit();
    d.bitCount = s->GetLength();
    d.factor = s->GetFactor();
    d.offset = s->GetOffset();
    d.trace = s->GetTraced();
    d.min = s->GetMin();
    d.max = s->GetMax();
    d.type = VtDataType(s->GetType());
    d.enumName = s->GetEnumName();
    d.motorola = s->GetMotorola();
    d.outputFormat = VtOutputFormat(s->GetOutputFormat());
    d.decimalPlaces = s->GetFloatDecimalPlaces();
    d.longName = s->GetLongName();
    d.defaultValue = variantOf(s->GetDefaultValue());
    // The library counts attributes from 1.
    const int n = s->GetAttributeCount();
    for (int i = 1; i <= n; ++i)
        d.attributes.append(s->GetAttribute(i));
}

} // namespace

TVariableDesc TVariable::DescOf(IVariable *var)
{
    TVariableDesc d;
    d.name = var->GetName();
    d.comment = var->GetComment();
    d.markerText = var->GetMarkChar();
    readSignalPart(var, d);
    d.bitStart = var->GetStartBit();
    d.displayMode = VtDisplayMode(var->GetDisplayMode());
    d.standard = var->GetStandard();
    // Only objects that support the J1939 interface have an SPN; otherwise the description keeps
    // its default.
    if (auto j = queryInterface<IJ1939Variable>(var))
        d.spn = j->GetSPN();
    return d;
}

TVariableDesc TVariable::DescOf(ISignal *sig)
{
    TVariableDesc d;
    d.name = sig->GetName();
    d.comment = sig->GetComment();
    readSignalPart(sig, d);
    // A signal by itself lies nowhere in a frame, so the variable built from this gets no own
    // bytes and its value reads as "?".
    d.hasPosition = false;
    d.autoTransmit = false;
    d.slotFromAttributes = false;
    d.timeoutValue = variantOf(sig->GetTimeoutValue());
    if (auto j = queryInterface<IJ1939Signal>(sig))
        d.spn = j->GetSPN();
    return d;
}

TVariableDesc TVariable::DescOf(IMessageSignal *placement)
{
    // Begins with the signal's description and then makes it a placed one, so position and
    // automatic transmission are switched back on.
    ComPtr<ISignal> sig = placement->GetSignal();
    TVariableDesc d = DescOf(sig.get());
    d.hasPosition = true;
    d.autoTransmit = true;
    d.bitStart = placement->GetStartBit();
    // The placement's values win; where it has none the signal's stay.
    const QVariant def = variantOf(placement->GetDefaultValue());
    if (def.isValid())
        d.defaultValue = def;
    const QVariant timeout = variantOf(placement->GetTimeoutValue());
    if (timeout.isValid())
        d.timeoutValue = timeout;
    // Taken from the placement in every case, unlike the two values above.
    d.outputFormat = VtOutputFormat(placement->GetOutputFormat());
    return d;
}
