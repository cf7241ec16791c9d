/*
 * Cuts one source line into tokens and turns them into numbers, texts, data bytes or a whole
 * message. ParseLine has to run first: it overwrites the value slots that the getters then read by
 * index, and the slots are views into the caller's text. The number getters rest on ParseNumber
 * and ParseMaskedNumber; GetDataBytes picks a reader by the form of the token, and GetHexMessage
 * builds on both. A failing getter fills the error and returns false, while a successful number or
 * text getter resets the error number.
 */
#include "veltrix/stdmacros/MacroParameter.h"

#include <cstring>

namespace StdMacro {

namespace {

// A comma is no separator, so a type list such as "FD,BRS" stays one token; a tab or other control
// character counts as blank.
bool isSeparator(char16_t c) { return c <= 32 || c == u'(' || c == u')' || c == u';' || c == u'='; }
bool isQuoteTerminator(char16_t c) { return c < 32 || c == u'"'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}
bool isHexLetterOrDigit(char16_t c) { return hexDigit(c) >= 0; }
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Digits of one base, nothing else, at most 32 bits.
std::optional<uint32_t> convert(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    uint64_t v = 0;
    for (QChar ch : digits) {
        const int d = base == 16 ? hexDigit(ch.unicode()) : (isDigit(ch.unicode()) ? ch.unicode() - u'0' : -1);
        if (d < 0 || d >= base)
            return std::nullopt;
        v = v * uint64_t(base) + uint64_t(d);
        // Checked after each digit, so v fits 32 bits before the next multiplication and the
        // 64-bit sum cannot wrap.
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return uint32_t(v);
}

// A whole integer text: "$" hexadecimal, else decimal digits.
std::optional<uint32_t> convertInteger(QStringView text)
{
    if (!text.isEmpty() && text[0] == u'$')
        return convert(text.mid(1), 16);
    return convert(text, 10);
}

// Digits with "*" don't-care places: each "*" reads as 0 and clears the
// mask bits of its place (bitsPerDigit wide).
std::optional<uint32_t> convertMasked(QStringView digits, int base, int bitsPerDigit, uint32_t &mask)
{
    // For "1*" in base 16 the text becomes "10" and place 0 clears four bits, giving value 0x10
    // and mask 0xFFFFFFF0.
    QString plain = digits.toString();
    const int n = int(plain.size());
    for (int i = 0; i < n; ++i)
        if (plain[i] == u'*') {
            plain[i] = u'0';
            const int place = (n - 1 - i) * bitsPerDigit;
            // Shifting a 32-bit value by 32 or more is undefined, so places above the mask are
            // left out.
            if (place < 32)
                mask &= ~(((1u << bitsPerDigit) - 1u) << place);
        }
    return convert(plain, base);
}

} // namespace

TParameter::TParameter(const QString &text)
    : m_buffer(reinterpret_cast<const char16_t *>(text.utf16())), m_dwBufLen(uint32_t(text.size()))
{
}

void TParameter::GotoNextLine(uint32_t &index) const
{
    while (index < m_dwBufLen && !IsLineBreak(m_buffer[index]))
        ++index;
    // Testing CR and then LF takes CR LF as one break, yet passes just one character for a lone CR
    // or LF.
    if (index < m_dwBufLen && m_buffer[index] == u'\r')
        ++index;
    if (index < m_dwBufLen && m_buffer[index] == u'\n')
        ++index;
}

uint32_t TParameter::LineEnd(uint32_t index) const
{
    for (; index < m_dwBufLen; ++index) {
        const char16_t c = m_buffer[index];
        if (IsLineBreak(c) || c == u';' || (c == u'/' && At(index + 1) == u'/'))
            break;
    }
    return index;
}

bool TParameter::CheckValueCount(int nMust, TMacroErrorInfo &err) const
{
    if (m_nValueCount >= nMust)
        return true;
    uint32_t end = m_nValueCount > 0 ? m_values[m_nValueCount - 1].start + m_values[m_nValueCount - 1].length : 0;
    while (end < m_dwBufLen && !IsLineBreak(m_buffer[end]))
        ++end;
    err.Set(201, end, 0);
    return false;
}

bool TParameter::CheckMaxValueCount(int nMax, TMacroErrorInfo &err) const
{
    if (m_nValueCount <= nMax)
        return true;
    err.Set(208, Value(nMax).start, 0);
    return false;
}

// Refills the slots from the line at dwIndex. The result tells whether the line holds a value, not
// whether it is free of errors: when the second token is too long, it returns true with error 211
// set. An empty line gives false and leaves err as it was.
bool TParameter::ParseLine(uint32_t dwIndex, bool fOptionsPossible, TMacroErrorInfo &err)
{
    m_fMotorola = false;
    m_nValueCount = 0;
    const uint32_t lineEnd = LineEnd(dwIndex);
    uint32_t pos = dwIndex;
    uint32_t after = dwIndex;
    // The bound keeps m_nValueCount within m_values. Options use up rounds as well, and tokens
    // after the last round are not read.
    for (int round = 0; round < MaxValues; ++round) {
        while (pos < lineEnd && isSeparator(m_buffer[pos]))
            ++pos;
        if (pos >= lineEnd)
            break;
        const uint32_t start = pos;
        if (m_buffer[pos] == u'"') {
            ++pos;
            // The scan runs up to the end of the buffer, not to lineEnd, so ";" or "//" between
            // quotes stays part of the text.
            while (pos < m_dwBufLen && !isQuoteTerminator(m_buffer[pos]))
                ++pos;
            if (pos < m_dwBufLen && m_buffer[pos] == u'"')
                ++pos;
        } else {
            // A plain token also stops at the line end, so "0//x" reads "0".
            while (pos < lineEnd && !isSeparator(m_buffer[pos]))
                ++pos;
        }
        const uint32_t length = pos - start;
        after = pos;
        const char16_t second = start + 1 < pos ? m_buffer[start + 1] : u'\0';
        // Options may stand anywhere in the line and take no slot. "-5" and "--x" stay values.
        // Just the letter after the dash counts, and letters other than m are skipped without an
        // error.
        if (fOptionsPossible && m_buffer[start] == u'-' && length > 1 && second != u'-' && !isDigit(second)) {
            if (lower(second) == u'm')
                m_fMotorola = true;
            continue;
        }
        if (length > MaxTokenLength) {
            err.Set(211, start, length);
            break;
        }
        TValueRecord &v = m_values[m_nValueCount++];
        v.start = start;
        v.length = length;
        v.name = QStringView(m_buffer + start, qsizetype(length));
    }
    m_missing = TValueRecord{after, 0, QStringView()};
    return m_nValueCount > 0;
}

// The first and last characters choose the base, and the order of the tests matters: "$" is tried
// before the suffixes, so "$10b" is hexadecimal 267, while "10b" is 2 and "10h" is 16. Suffixes
// are lower case. "A1" starts with a hex letter but fails, since without "$" or "h" it is read as
// decimal.
std::optional<uint32_t> TParameter::ParseNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const char16_t first = text.front().unicode();
    const char16_t last = text.back().unicode();
    if (first == u'#')
        return convert(text.mid(1), 10);
    if (first != u'$' && first != u'\'' && !isHexLetterOrDigit(first))
        return std::nullopt;
    if (isDigit(last) || first == u'$')
        return convertInteger(text);
    if (last == u'b')
        return convert(text.chopped(1), 2);
    if (last == u'h')
        return convert(text.chopped(1), 16);
    if (first == u'\'' && last == u'\'' && text.size() == 3)
        return uint32_t(text[1].unicode());
    return std::nullopt;
}

// Don't-care digits read as 0 in the value, so x matches when (x & mask) == value. "1*h" gives
// 0x10 with mask 0xFFFFFFF0 and matches 0x10 to 0x1F; "1*b" gives 2 with mask 0xFFFFFFFE. A number
// without "*" keeps the full mask.
std::optional<uint32_t> TParameter::ParseMaskedNumber(QStringView text, uint32_t &mask)
{
    mask = 0xFFFFFFFFu;
    if (text.size() == 1 && text[0] == u'*') {
        mask = 0;
        return 0u;
    }
    if (text.isEmpty())
        return std::nullopt;
    const char16_t first = text.front().unicode();
    const char16_t last = text.back().unicode();
    if (first == u'#')
        return convert(text.mid(1), 10);
    if (first != u'$' && first != u'\'' && first != u'*' && !isHexLetterOrDigit(first))
        return std::nullopt;
    if (isDigit(last))
        return convertInteger(text);
    if (last == u'b')
        return convertMasked(text.chopped(1), 2, 1, mask);
    if (first == u'$' || last == u'h') {
        QStringView digits = text;
        if (first == u'$')
            digits = digits.mid(1);
        else
            digits = digits.chopped(1);
        return convertMasked(digits, 16, 4, mask);
    }
    if (first == u'\'' && last == u'\'' && text.size() == 3)
        return uint32_t(text[1].unicode());
    return std::nullopt;
}

// Narrower than ParseNumber, as just the first character is tested: "0A0h" passes, "A0h" and "#10"
// do not.
bool TParameter::IsNumericIdentifier(QStringView text)
{
    return !text.isEmpty() && (text[0] == u'$' || isDigit(text[0].unicode()));
}

// Returns false so that callers can pass the failure straight on. The empty range sits right
// behind value i - 1, or at the slot's own start when i is 0.
bool TParameter::missing(int i, TMacroErrorInfo &err) const
{
    const uint32_t at = i > 0 ? Value(i - 1).start + Value(i - 1).length : Value(i).start;
    err.Set(201, at < m_dwBufLen ? at : m_dwBufLen, 0);
    return false;
}

bool TParameter::invalid(int i, TMacroErrorInfo &err) const
{
    err.Set(210, Value(i).start, Value(i).length);
    return false;
}

// Success resets the error number, so an error left by ParseLine has to be looked at before values
// are read. On failure value keeps its old content.
bool TParameter::GetLongwordValue(int i, uint32_t &value, TMacroErrorInfo &err) const
{
    if (i >= m_nValueCount)
        return missing(i, err);
    const auto v = ParseNumber(Value(i).name);
    if (!v)
        return invalid(i, err);
    value = *v;
    err.nType = 0;
    return true;
}

bool TParameter::GetLongintValue(int i, int32_t &value, TMacroErrorInfo &err) const
{
    uint32_t v = 0;
    if (!GetLongwordValue(i, v, err))
        return false;
    // The cast keeps the 32 bits: "$FFFFFFFF" becomes -1. A minus sign is not part of the number
    // syntax, so "-5" fails with error 210.
    value = int32_t(v);
    return true;
}

bool TParameter::GetLongintValueEx(int i, int32_t &value, int32_t &mask, TMacroErrorInfo &err) const
{
    if (i >= m_nValueCount)
        return missing(i, err);
    uint32_t m = 0;
    const auto v = ParseMaskedNumber(Value(i).name, m);
    if (!v)
        return invalid(i, err);
    value = int32_t(*v);
    mask = int32_t(m);
    err.nType = 0;
    return true;
}

bool TParameter::GetByteValue(int i, uint8_t &value, TMacroErrorInfo &err) const
{
    uint32_t v = 0;
    if (!GetLongwordValue(i, v, err))
        return false;
    if (v > 255) {
        err.Set(220, Value(i).start, Value(i).length);
        return false;
    }
    value = uint8_t(v);
    return true;
}

bool TParameter::GetByteValueEx(int i, uint8_t &value, uint8_t &mask, TMacroErrorInfo &err) const
{
    int32_t v = 0, m = 0;
    if (!GetLongintValueEx(i, v, m, err))
        return false;
    // Compared unsigned, because a value from "$80000000" up is negative as int32_t and would pass
    // a signed test.
    if (uint32_t(v) > 255) {
        err.Set(220, Value(i).start, Value(i).length);
        return false;
    }
    value = uint8_t(v);
    // Just the low byte of the mask matters here: "F*h" gives value 0xF0 and mask 0xF0, "*" gives
    // 0 and 0.
    mask = uint8_t(m);
    return true;
}

bool TParameter::CheckQuotesClosed(TMacroErrorInfo &err) const
{
    for (int i = 0; i < m_nValueCount; ++i) {
        const TValueRecord &v = Value(i);
        // The length test catches a lone quote mark, whose first and last character are the same
        // one.
        if (v.name.front() == u'"' && (v.length < 2 || v.name.back() != u'"')) {
            err.Set(212, v.start + v.length, 0);
            return false;
        }
    }
    return true;
}

bool TParameter::GetStringValue(int i, QString &value, bool &fIsString, int nMaxLen, TMacroErrorInfo &err,
                                bool bParseEscapeSequences) const
{
    if (i >= m_nValueCount)
        return missing(i, err);
    const TValueRecord &v = Value(i);
    QStringView text = v.name;
    fIsString = text.front() == u'"';
    if (fIsString) {
        text = text.mid(1);
        if (text.isEmpty() || text.back() != u'"') {
            err.Set(212, v.start + v.length, 0);
            return false;
        }
        text.chop(1);
    }
    // An empty text counts as missing, so a pair of quotes with nothing between them fails with
    // error 201.
    if (text.isEmpty()) {
        err.Set(201, v.start, 0);
        return false;
    }
    value = text.toString();
    if (bParseEscapeSequences) {
        QString out;
        out.reserve(value.size());
        for (qsizetype k = 0; k < value.size(); ++k) {
            const char16_t c = value[k].unicode();
            const char16_t n = k + 1 < value.size() ? lower(value[k + 1].unicode()) : u'\0';
            if (c == u'\\' && (n == u't' || n == u'n' || n == u'r')) {
                out += QChar(n == u't' ? 9 : n == u'n' ? 10 : 13);
                ++k;
            } else {
                out += QChar(c);
            }
        }
        value = out;
    }
    // Measured after the escapes are replaced, so a tab written as "\t" counts as one character;
    // nMaxLen 0 means no limit.
    if (nMaxLen > 0 && value.size() > nMaxLen) {
        err.Set(211, v.start, uint32_t(value.size()) + (fIsString ? 2 : 0));
        return false;
    }
    err.nType = 0;
    return true;
}

// Two or more values are read as one byte each; a single value is read by its form: quoted text,
// "*", raw, hexadecimal, binary or decimal. Data starts as zero and the mask as all ones, so bytes
// that the values do not reach stay zero and, under a mask, have to match.
bool TParameter::GetDataBytes(int first, uint8_t *data, uint8_t *mask, uint32_t length, bool bMotorola,
                              TMacroErrorInfo &err) const
{
    std::memset(data, 0, length);
    if (mask)
        std::memset(mask, 0xFF, length);
    int count = 0;
    while (first + count < m_nValueCount && first + count < MaxValues && Value(first + count).length > 0)
        ++count;
    if (count == 0) {
        err.Set(201, Value(first).start, 0);
        return false;
    }
    if (count >= 2) {
        for (int k = 0; k < count; ++k) {
            uint8_t b = 0, m = 0;
            if (!GetByteValueEx(first + k, b, m, err))
                return false;
            if (uint32_t(k) < length) {
                data[k] = b;
                if (mask)
                    mask[k] = m;
            }
        }
        return true;
    }
    const TValueRecord &v = Value(first);
    if (v.name.front() == u'"') {
        QString text;
        bool isString = false;
        if (!GetStringValue(first, text, isString, 0, err, false))
            return false;
        // GetStringValue is called for its checks; the bytes come from the token without its
        // quotes, so escape sequences are not replaced.
        return getStringData(v, v.name.mid(1).chopped(1), data, length, err);
    }
    const QStringView text = v.name;
    if (text == u"*" && mask) {
        std::memset(mask, 0, length);
        return true;
    }
    if (text.front() == u'r')
        return getRawData(v, text.mid(1), data, mask, length, err);
    if (text.back() == u'h' || text.front() == u'$') {
        QStringView digits = text.back() == u'h' ? text.chopped(1) : text;
        if (!digits.isEmpty() && digits.front() == u'$')
            digits = digits.mid(1);
        return getHexData(v, digits, data, mask, length, bMotorola, err);
    }
    if (text.back() == u'b')
        return getBinaryData(v, text.chopped(1), data, mask, length, bMotorola, err);
    return getDecimalData(v, text, data, length, err);
}

bool TParameter::getStringData(const TValueRecord &v, QStringView text, uint8_t *data, uint32_t length,
                               TMacroErrorInfo &err) const
{
    if (uint32_t(text.size()) != length) {
        err.Set(221, v.start, v.length);
        return false;
    }
    for (uint32_t k = 0; k < length; ++k)
        data[k] = uint8_t(text[k].unicode());
    return true;
}

// Digits are taken in pairs from the left, with no regard to byte order: "r12*4" gives bytes 0x12
// and 0x04 with masks 0xFF and 0x0F. The first loop checks the whole token, so a bad digit behind
// the last byte is still reported, while valid surplus digits are ignored.
bool TParameter::getRawData(const TValueRecord &v, QStringView text, uint8_t *data, uint8_t *mask,
                            uint32_t length, TMacroErrorInfo &err) const
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c != u'*' && !isHexLetterOrDigit(c)) {
            err.Set(225, v.start + 1 + uint32_t(k), 1);
            return false;
        }
    }
    for (qsizetype k = 0; k < text.size() && uint32_t(k / 2) < length; ++k) {
        const char16_t c = text[k].unicode();
        const int shift = (k % 2) ? 0 : 4;
        const uint8_t digit = c == u'*' ? 0 : uint8_t(hexDigit(c));
        data[k / 2] = uint8_t(data[k / 2] | digit << shift);
        if (mask && c == u'*')
            mask[k / 2] = uint8_t(mask[k / 2] & ~(0x0F << shift));
    }
    return true;
}

bool TParameter::getHexData(const TValueRecord &v, QStringView digits, uint8_t *data, uint8_t *mask,
                            uint32_t length, bool motorola, TMacroErrorInfo &err) const
{
    const uint32_t n = uint32_t(digits.size());
    if (n == 0) {
        err.Set(210, v.start, v.length);
        return false;
    }
    if (n > 2 * length) {
        err.Set(222, v.start, v.length);
        return false;
    }
    for (QChar ch : digits)
        if (ch != u'*' && hexDigit(ch.unicode()) < 0) {
            err.Set(210, v.start, v.length);
            return false;
        }
    for (uint32_t k = 0; k < n; ++k) {
        // Place of the digit: Intel counts nibbles from the right (byte 0 is
        // the least significant), Motorola takes pairs from the left after
        // padding an odd count with a leading 0.
        uint32_t byte, shift;
        // With length 2, "123h" gives 23 01 in Intel order and 01 23 in Motorola order. A shorter
        // number leaves the later bytes zero in both orders.
        if (motorola) {
            const uint32_t p = k + (n % 2);
            byte = p / 2;
            shift = (p % 2) ? 0 : 4;
        } else {
            const uint32_t r = n - 1 - k;
            byte = r / 2;
            shift = (r % 2) ? 4 : 0;
        }
        const char16_t c = digits[k].unicode();
        if (c == u'*') {
            if (mask)
                mask[byte] = uint8_t(mask[byte] & ~(0x0F << shift));
        } else {
            data[byte] = uint8_t(data[byte] | hexDigit(c) << shift);
        }
    }
    return true;
}

bool TParameter::getBinaryData(const TValueRecord &v, QStringView digits, uint8_t *data, uint8_t *mask,
                               uint32_t length, bool motorola, TMacroErrorInfo &err) const
{
    const uint32_t n = uint32_t(digits.size());
    for (QChar ch : digits)
        if (ch != u'0' && ch != u'1' && ch != u'*') {
            err.Set(224, v.start, v.length);
            return false;
        }
    if (n == 0) {
        err.Set(224, v.start, v.length);
        return false;
    }
    if (n > 8 * length) {
        err.Set(222, v.start, v.length);
        return false;
    }
    // Padding fills the digits up to the whole length, so unlike in getHexData a short Motorola
    // number ends in the last byte. With length 2, "110000000b" has pad 7 and gives hexadecimal 80
    // 01 in Intel order, 01 80 in Motorola order.
    const uint32_t pad = 8 * length - n;
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t p = pad + k;   // place in the padded text, from the left
        uint32_t byte, bit;
        if (motorola) {
            byte = p / 8;
            bit = 7 - p % 8;
        } else {
            const uint32_t r = 8 * length - 1 - p;
            byte = r / 8;
            bit = r % 8;
        }
        const char16_t c = digits[k].unicode();
        if (c == u'*') {
            if (mask)
                mask[byte] = uint8_t(mask[byte] & ~(1u << bit));
        } else if (c == u'1') {
            data[byte] = uint8_t(data[byte] | 1u << bit);
        }
    }
    return true;
}

bool TParameter::getDecimalData(const TValueRecord &v, QStringView text, uint8_t *data, uint32_t length,
                                TMacroErrorInfo &err) const
{
    if (length < 1 || length > 4) {
        err.Set(223, v.start, v.length);
        return false;
    }
    // A text that is no number is an error here: taking it as 0 would send
    // zero data without a word.
    uint64_t value = 0;
    for (QChar ch : text) {
        if (!isDigit(ch.unicode()) || value > 0xFFFFFFFFFFFFFFFull / 10) {
            err.Set(210, v.start, v.length);
            return false;
        }
        value = value * 10 + uint64_t(ch.unicode() - u'0');
    }
    // Low byte first in either byte order, as the Motorola flag is not passed in: 1000 with length
    // 2 gives hexadecimal E8 03.
    for (uint32_t k = 0; k < length; ++k)
        data[k] = uint8_t(value >> (8 * k));
    return true;
}

// Items are read left to right, and the first of FD or RTR shuts out the other: "RTR,FD" gives a
// remote frame, "FD,RTR" an FD frame. BRS and ESI bring FD with them, and unknown items are
// ignored.
uint16_t TParameter::GetMessageTypeFlags(QStringView text)
{
    uint16_t flags = 0;
    for (QStringView item : text.split(u',')) {
        if (item == u"FD") {
            if (!(flags & mfRemote))
                flags |= mfFD;
        } else if (item == u"BRS") {
            if (!(flags & mfRemote))
                flags |= mfFD | mfBRS;
        } else if (item == u"ESI") {
            if (!(flags & mfRemote))
                flags |= mfFD | mfESI;
        } else if (item == u"RTR") {
            if (!(flags & mfFD))
                flags |= mfRemote;
        } else if (item == u"SS") {
            flags |= mfSingleShot;
        }
    }
    return flags;
}

bool TParameter::GetHexMessage(int iStartParam, TMacroMessage &msg, bool bTypeAllowed, bool bMotorola,
                               uint8_t *mask, TMacroErrorInfo &err) const
{
    uint32_t id = 0;
    if (!GetLongwordValue(iStartParam, id, err))
        return false;
    // A value above the standard range is extended however it is written;
    // one above the extended range is no identifier at all.
    if (id > MaxExtendedId)
        return invalid(iStartParam, err);
    msg = TMacroMessage();
    msg.id = id;
    // Leading zeros count: "$123" is a standard identifier, "$0123" has five characters and is
    // extended.
    const bool extended = Value(iStartParam).length > 4 || id > MaxStandardId;
    if (extended)
        msg.flags = mfExtended;
    int next = iStartParam + 1;
    uint32_t length = 0;
    if (next >= m_nValueCount)
        return missing(next, err);
    if (!ParseNumber(Value(next).name)) {
        if (!bTypeAllowed)
            return invalid(next, err);
        msg.flags = uint16_t(GetMessageTypeFlags(Value(next).name) | (extended ? mfExtended : 0));
        ++next;
    }
    if (!GetLongwordValue(next, length, err))
        return false;
    if (int32_t(length) < 0)
        return invalid(next, err);
    // The types have to be in msg.flags by now, because SetDataLength takes 12 on an FD frame but
    // not on a classic one.
    if (!msg.SetDataLength(length)) {
        err.Set(msg.IsFD() ? 232 : 231, Value(next).start, Value(next).length);
        return false;
    }
    ++next;
    // The 64 mask bytes start as don't care. GetDataBytes sets just the first length bytes to
    // ones, so bytes behind the data, and the data of a remote or empty frame, stay don't care.
    if (mask)
        std::memset(mask, 0, 64);
    if (msg.IsRemote())
        return true;
    if (next < m_nValueCount && Value(next).name.compare(u"rtr", Qt::CaseInsensitive) == 0) {
        msg.ClearData();
        msg.flags |= mfRemote;
        return true;
    }
    if (length == 0)
        return true;
    return GetDataBytes(next, msg.data, mask, length, bMotorola, err);
}

} // namespace StdMacro
