// The signal line as nearly every file writes it, read from its bytes
// without the tokenizer, and the numbers of whole tokens.
#include "addins/dbc/core/DbcReaderState.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dbc::reader {

namespace {
constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
} // namespace

std::int32_t intOr(std::string_view text, std::int32_t def)
{
    std::int32_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : def;
}

double floatOr(std::string_view text, double def)
{
    // Up to 15 digits with a point and no exponent are a whole number and a
    // power of ten that doubles hold exactly: one division rounds the same
    // as the full conversion does (most factors, offsets and ranges).
    {
        std::size_t i = 0;
        const bool negative = !text.empty() && text[0] == '-';
        i += negative;
        std::uint64_t mantissa = 0;
        int digits = 0, decimals = 0;
        bool point = false, plain = i < text.size();
        for (; i < text.size() && plain; ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + std::uint64_t(c - '0');
                ++digits;
                decimals += point;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                plain = false;
            }
        }
        if (plain && digits > 0 && digits <= 15) {
            const double v = double(mantissa) / kTens[decimals];
            return negative ? -v : v;
        }
    }
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : def;
}

namespace {

// Byte classes of the line's ASCII shapes, one look per byte.
enum : unsigned char {
    cNameStart = 1, cNameChar = 2, cHex = 4, cDec = 8, cNumberTail = 16, cFloatType = 32,
    cStringStop = 64,  // what ends or escapes a plain text: " \ LF and the text's closing 0
    cKeptAscii = 128   // printable ASCII and CR: a comment keeps them, decoded as they are
};
constexpr std::array<unsigned char, 256> kBytes = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool dec = c >= '0' && c <= '9';
        unsigned char v = 0;
        if (letter)
            v |= cNameStart | cNameChar;
        if (dec)
            v |= cNameChar | cDec | cNumberTail;
        if (dec || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))
            v |= cHex;
        if (c == '+' || c == '-' || c == 'E' || c == 'e' || c == '.')
            v |= cNumberTail;
        if (c == 'C' || c == 'D' || c == 'F' || c == 'S' || c == 'c' || c == 'd' || c == 'f' || c == 's')
            v |= cFloatType;
        if (c == '"' || c == '\\' || c == '\n' || c == 0)
            v |= cStringStop;
        if ((c >= 0x20 && c < 0x7F) || c == '\r')
            v |= cKeptAscii;
        t[std::size_t(c)] = v;
    }
    return t;
}();

// The cursor's steps run for every field of every line: kept inline, so
// that the position stays in a register over the whole line.
#define VT_LINE_STEP [[gnu::always_inline]] inline

VT_LINE_STEP bool is(char c, unsigned char cls) { return (kBytes[static_cast<unsigned char>(c)] & cls) != 0; }
VT_LINE_STEP bool isNameStart(char c) { return is(c, cNameStart); }
VT_LINE_STEP bool isDecDigit(char c) { return is(c, cDec); }

// Eight bytes as one word, for the scans that take eight at a time where
// the bytes are in the order of their addresses (little-endian machines).
constexpr bool kWordScans = std::endian::native == std::endian::little;
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
VT_LINE_STEP std::uint64_t word8(const char *p)
{
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}
VT_LINE_STEP bool eightDigits(std::uint64_t x)
{
    return ((x & 0xF0F0F0F0F0F0F0F0ULL) | (((x + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4))
           == 0x3333333333333333ULL;
}
// The value of eight decimal digits, the first the most significant.
VT_LINE_STEP std::int64_t eightDigitsValue(std::uint64_t x)
{
    x -= 0x3030303030303030ULL;
    x = x * 10 + (x >> 8);
    return std::int64_t((((x & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)))
                         + (((x >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))))
                        >> 32);
}
// Whether all eight bytes are printable ASCII other than " and \ (what a
// comment keeps as it is and what ends no text).
VT_LINE_STEP bool eightPlainBytes(std::uint64_t x)
{
    auto zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    const std::uint64_t below = (x - kOnes * 0x20) & ~x & kHighs;
    const std::uint64_t above = ((x + kOnes) | x) & kHighs;
    return (below | above | zero(x ^ (kOnes * '"')) | zero(x ^ (kOnes * '\\'))) == 0;
}

// The end of the number token that starts at start (no blanks before it),
// as the tokenizer reads one; null for no number token or one the quick
// lines leave to the tokens. integer tells an integer token from a float one.
const char *numberEnd(const char *start, bool &integer)
{
    const char *p = start + (*start == '-');
    if (!isDecDigit(*p))
        return nullptr;
    while (is(*p, cHex))
        ++p;
    if (*p == 'h')
        return nullptr;
    integer = !is(*p, cNumberTail);
    while (is(*p, cNumberTail))
        ++p;
    if (is(*p, cFloatType))
        return nullptr;
    return p;
}

// A decimal integer without sign or with a minus, as the tokens read it
// (hexadecimal forms and numbers beyond 64 bits are left to them).
bool decimalInt64(std::string_view text, std::int64_t &value)
{
    const bool negative = text.front() == '-';
    std::uint64_t v = 0;
    for (std::size_t k = negative; k < text.size(); ++k) {
        if (!isDecDigit(text[k]))
            return false;
        v = v * 10 + std::uint64_t(text[k] - '0');
    }
    // Up to 18 digits cannot overflow: summed on the way; longer ones are
    // checked by the library.
    if (text.size() - negative <= 18 && text.size() > std::size_t(negative)) {
        value = negative ? -std::int64_t(v) : std::int64_t(v);
        return true;
    }
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// A message number token beyond the decimal digits that blankEndedDecimal
// sums; false for forms the tokens must read.
bool otherMessageNumber(std::string_view id, std::int64_t &value)
{
    if (decimalInt64(id, value))
        return true;
    for (char ch : id)
        if (!isDecDigit(ch))
            return false;
    value = -1;  // beyond 64 bits: no message
    return true;
}

// The value of a decimal digit; 10 or more for any other byte.
VT_LINE_STEP unsigned digitAt(const char *p) { return unsigned(static_cast<unsigned char>(*p)) - '0'; }
VT_LINE_STEP bool isBlank(char c) { return c == ' ' || c == '\t'; }

#ifdef __SSE2__
// Sixteen bytes at once where the line is long enough: the names and
// comments that every file is full of. Each range is moved to start at
// -128, so that one signed compare tells it.
VT_LINE_STEP __m128i load16(const char *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
VT_LINE_STEP __m128i inRange(__m128i x, char first, int count)
{
    return _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(char(0x80 - first))), _mm_set1_epi8(char(-128 + count)));
}
// How many of the 16 bytes that a byte mask tells are set, from the first on.
VT_LINE_STEP int leadingRun(__m128i mask) { return std::countr_zero(~unsigned(_mm_movemask_epi8(mask))); }
// How many of the 16 bytes at p are name characters, from the first on.
VT_LINE_STEP int nameRun16(const char *p)
{
    const __m128i x = load16(p);
    const __m128i letter = inRange(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 26);
    return leadingRun(_mm_or_si128(_mm_or_si128(inRange(x, '0', 10), letter), _mm_cmpeq_epi8(x, _mm_set1_epi8('_'))));
}
// How many of the 16 bytes at p are plain as eightPlainBytes tells them,
// from the first on.
VT_LINE_STEP int plainRun16(const char *p)
{
    const __m128i x = load16(p);
    const __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('"')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\\')));
    return leadingRun(_mm_andnot_si128(stop, inRange(x, ' ', '~' - ' ' + 1)));
}
#endif

// Reads the line shapes the tokenizer would read as one token each; false
// for anything else, so that the caller leaves the line to the tokens.
// The steps move a pointer and call nothing that takes the cursor, so that
// it stays in a register over the whole line.
struct TLineCursor
{
    const char *d;    // the text
    const char *end;  // its closing 0
    const char *p;    // where the next field or the blanks before it start

    TLineCursor(const char *text, std::int64_t size, std::int64_t pos) : d(text), end(text + size), p(text + pos) {}
    std::int64_t pos() const { return p - d; }
    // At the end of the parser's current token: the quick lines start there.
    static TLineCursor afterToken(const TDBCParser &parser)
    {
        return TLineCursor(parser.Data(), parser.Size(), parser.TokenEnd());
    }

    VT_LINE_STEP static const char *skipBlanks(const char *p)
    {
        // Any byte above the blank ends the blanks at one compare.
        while (static_cast<unsigned char>(*p) <= ' ' && isBlank(*p))
            ++p;
        return p;
    }
    VT_LINE_STEP void blanks() { p = skipBlanks(p); }
    VT_LINE_STEP bool blankAt() const { return isBlank(*p); }
    VT_LINE_STEP bool take(char c)
    {
        if (*p != c) {  // most marks follow their field straight
            const char *const q = skipBlanks(p);
            if (*q != c)
                return false;
            p = q;
        }
        ++p;
        return true;
    }
    // An ASCII name that is no keyword and no "FFh" integer.
    VT_LINE_STEP bool name(std::string_view &out)
    {
        const char *const start = skipBlanks(p);
        if (!isNameStart(*start))
            return false;
        const char *const q = nameEnd(start + 1);
        p = q;
        if (static_cast<unsigned char>(*q) >= 0x80)
            return false;
        out = std::string_view(start, std::size_t(q - start));
        if (out.size() >= 2 && out.back() == 'h') {
            bool hex = true;
            for (std::size_t k = 0; k + 1 < out.size() && hex; ++k)
                hex = is(out[k], cHex);
            if (hex)
                return false;
        }
        return true;
    }
#ifdef __SSE2__
    // Moves q over the bytes that run16 counts, sixteen at a time while as
    // many lie before the text's closing 0; true when the run ended there,
    // false when the last bytes are left to the caller's narrower steps.
    template <int (*run16)(const char *)>
    VT_LINE_STEP bool sixteenAtATime(const char *&q) const
    {
        while (q + 16 <= end) {
            const int run = run16(q);
            q += run;
            if (run < 16)
                return true;
        }
        return false;
    }
#endif
    // The end of the name characters from q on.
    VT_LINE_STEP const char *nameEnd(const char *q) const
    {
#ifdef __SSE2__
        if (sixteenAtATime<nameRun16>(q))
            return q;
#endif
        while (is(*q, cNameChar))
            ++q;
        return q;
    }
    // Past the plain bytes from q on (as eightPlainBytes tells them); the
    // rest of the text is left to the byte steps.
    VT_LINE_STEP const char *plainEnd(const char *q) const
    {
#ifdef __SSE2__
        if (sixteenAtATime<plainRun16>(q))
            return q;
#endif
        while (kWordScans && q + 8 <= end && eightPlainBytes(word8(q)))
            q += 8;
        return q;
    }
    // A number token; integer tells it from a float one.
    VT_LINE_STEP bool number(std::string_view &out, bool &integer)
    {
        const char *const start = skipBlanks(p);
        const char *const q = numberEnd(start, integer);
        if (!q)
            return false;
        p = q;
        out = std::string_view(start, std::size_t(q - start));
        return true;
    }
    // Whether the byte after [-]digits[.digits] ends the number token there
    // (no hexadecimal digit, exponent, float type or "h" follows).
    VT_LINE_STEP static bool endsPlainNumber(char c) { return !is(c, cHex | cNumberTail | cFloatType) && c != 'h'; }
    // An integer token's value as intOr gives it. Plain decimals of up to
    // nine digits are summed on the way; every other form takes numberEnd().
    VT_LINE_STEP bool integer(std::int32_t &value)
    {
        const char *const start = skipBlanks(p);
        const bool negative = *start == '-';
        const char *const first = start + negative;
        const char *q = first;
        std::int32_t v = 0;
        for (unsigned digit; q - first < 9 && (digit = digitAt(q)) < 10; ++q)
            v = v * 10 + std::int32_t(digit);
        if (q > first && endsPlainNumber(*q)) {
            p = q;
            value = negative ? -v : v;
            return true;
        }
        bool isInteger = false;
        q = numberEnd(start, isInteger);
        if (!q || !isInteger)
            return false;
        p = q;
        value = intOr(std::string_view(start, std::size_t(q - start)), 0);
        return true;
    }
    // A number token's value as floatOr gives it: [-]digits[.digits] of up
    // to 15 digits is a whole number over a power of ten that doubles hold
    // exactly (one division rounds as the full conversion does).
    VT_LINE_STEP bool real(double &value)
    {
        const char *const start = skipBlanks(p);
        const bool negative = *start == '-';
        const char *const first = start + negative;
        const char *q = first;
        std::uint64_t mantissa = 0;
        for (unsigned digit; (digit = digitAt(q)) < 10; ++q)
            mantissa = mantissa * 10 + digit;
        const std::ptrdiff_t digits = q - first;
        std::ptrdiff_t decimals = 0;
        if (digits > 0 && *q == '.') {
            const char *const point = ++q;
            for (unsigned digit; (digit = digitAt(q)) < 10; ++q)
                mantissa = mantissa * 10 + digit;
            decimals = q - point;
        }
        if (digits > 0 && digits + decimals <= 15 && endsPlainNumber(*q)) {
            p = q;
            // Below 10^15: the signed conversion is exact and the shorter one.
            const double v = double(std::int64_t(mantissa)) / kTens[decimals];
            value = negative ? -v : v;
            return true;
        }
        bool isInteger = false;
        q = numberEnd(start, isInteger);
        if (!q)
            return false;
        p = q;
        value = floatOr(std::string_view(start, std::size_t(q - start)), 0);
        return true;
    }
    // A decimal integer of up to 18 digits (with a minus when signed) and a
    // blank after it, summed on the way; false leaves the cursor where it
    // was, for number() to tell the other forms.
    VT_LINE_STEP bool blankEndedDecimal(std::int64_t &value, bool sign)
    {
        const char *const start = skipBlanks(p);
        const bool negative = sign && *start == '-';
        const char *const first = start + negative;
        const char *q = first;
        std::int64_t v = 0;
        if (kWordScans && q + 8 <= end && eightDigits(word8(q))) {
            v = eightDigitsValue(word8(q));  // message numbers mostly have ten digits
            q += 8;
        }
        for (unsigned digit; q - first < 18 && (digit = digitAt(q)) < 10; ++q)
            v = v * 10 + std::int64_t(digit);
        if (q == first || !isBlank(*q))
            return false;
        p = q;
        value = negative ? -v : v;
        return true;
    }
    // A message's number in decimal digits and a blank after it; -1 for one
    // beyond 64 bits (no message), false for other forms (the tokens know them).
    VT_LINE_STEP bool messageNumber(std::int64_t &value)
    {
        if (blankEndedDecimal(value, false))
            return true;
        std::string_view id;
        bool integer = false;
        if (!number(id, integer) || !integer || id.front() == '-' || !blankAt())
            return false;
        return otherMessageNumber(id, value);
    }
    // A double-quoted text that needs no decoding and stands alone.
    // keptAscii tells whether every byte is one that comments keep as it is.
    VT_LINE_STEP bool plainString(std::string_view &out, bool *keptAscii = nullptr)
    {
        const char *const open = skipBlanks(p);
        if (*open != '"')
            return false;
        const char *q = open + 1;
        if (keptAscii)  // comments: long texts of plain bytes
            q = plainEnd(q);
        unsigned char all = cKeptAscii;
        while (!is(*q, cStringStop))
            all &= kBytes[static_cast<unsigned char>(*q++)];  // the text ends in a 0 byte: the scan stops there at the latest
        if (keptAscii)
            *keptAscii = all != 0;
        if (*q != '"' || q >= end)
            return false;
        out = std::string_view(open + 1, std::size_t(q - open - 1));
        p = q + 1;
        return q[1] != '"' && q[1] != '\'' && q[1] != '#';
    }
    // Past the blanks and CRs that may end a line.
    VT_LINE_STEP void lineEndBlanks()
    {
        while (isBlank(*p) || *p == '\r')
            ++p;
    }
    // Whether the cursor is at a line's end or the text's.
    VT_LINE_STEP bool atLineEnd() const { return *p == '\n' || p >= end; }
};

// The next LF from p on before stop; null when there is none. Signal lines
// are short: a call to memchr costs more than the look itself.
const char *nextLineFeed(const char *p, const char *stop)
{
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    for (; p + 16 <= stop; p += 16)
        if (const unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(p), lf))))
            return p + std::countr_zero(hits);
#endif
    return static_cast<const char *>(std::memchr(p, '\n', std::size_t(stop - p)));
}

// Whether a name is the three-letter word (BO_, SG_) of an object.
VT_LINE_STEP bool isWord(std::string_view name, const char (&word)[4])
{
    return name.size() == 3 && std::memcmp(name.data(), word, 3) == 0;
}
#undef VT_LINE_STEP

} // namespace

// The signal line as nearly every file writes it, read straight from the
// bytes (the tokens cost most of a read):
//   SG_ name [M|m<n>] : start|length@<0|1><+|-> (factor,offset) [min|max] "unit" receivers
// Comments, escapes, names beyond ASCII and all other shapes go the token
// way; nothing is stored before the whole line is known to fit.
bool TReader::quickSG()
{
    TLineCursor c = TLineCursor::afterToken(P);
    if (!c.blankAt())
        return false;
    std::string_view name, role, unit;
    if (!c.name(name) || LineKeywordId(name.data(), int(name.size())) != 0)
        return false;
    c.blanks();
    bool isSwitch = false;
    if (*c.p != ':') {
        if (!c.name(role))
            return false;
        isSwitch = role.size() == 1 && role[0] == 'M';
        if (!isSwitch) {
            if (role.size() < 2 || role[0] != 'm')
                return false;
            for (std::size_t k = 1; k < role.size(); ++k)
                if (!isDecDigit(role[k]))
                    return false;
        }
    }
    if (!c.take(':'))
        return false;
    c.blanks();
    if (*c.p == ':' || *c.p == '=')
        return false;
    std::int32_t start = 0, length = 0;
    if (!c.integer(start) || !c.take('|') || !c.integer(length) || !c.take('@'))
        return false;
    // One byte at a time: the text's closing 0 ends the look-ahead, so a
    // line cut after "@0" reads nothing behind the text.
    const char order = c.p[0];
    if (order != '0' && order != '1')
        return false;
    const char sign = c.p[1];
    if (sign != '+' && sign != '-')
        return false;
    const char after = c.p[2];
    if (after != ' ' && after != '\t' && after != '(')
        return false;
    c.p += 2;
    double factor = 0, offset = 0, lo = 0, hi = 0;
    if (!c.take('(') || !c.real(factor) || !c.take(',') || !c.real(offset) || !c.take(')') || !c.take('[')
        || !c.real(lo) || !c.take('|') || !c.real(hi) || !c.take(']') || !c.plainString(unit))
        return false;
    std::int64_t end = c.pos();
    if (!quickReceivers(end))
        return false;

    TSigLoc loc;
    bool newMux = false;
    TVariable *var = placeSignal(isSwitch, isSwitch ? std::string_view() : role, loc, newMux);
    if (!var) {
        passToLine(end, kwSG, "SG_");
        return true;
    }
    var->nStart = start;
    var->nLength = length;
    var->fMotorola = order == '0';
    var->fSigned = sign == '-';
    var->dFactor = factor;
    var->dOffset = offset;
    var->dMin = lo;
    var->dMax = hi;
    var->sUnit = repeatedText(unit);
    var->sName = TDBCParser::AsciiText(name);
    keepSignal(*var, loc, newMux);
    // Kept first: a fault of the next line stops the read with this signal in.
    passToLine(end, kwSG, "SG_");
    return true;
}

// The receivers of a signal line from pos to its end (pos moves there):
// nodes up to the first name that is none; the names after it are passed
// over, as the tokens would be. The signals of a message mostly go to the
// same nodes: a line whose rest repeats the last one's bytes takes its
// nodes without looking them up again.
bool TReader::quickReceivers(std::int64_t &pos)
{
    TLineCursor c(P.Data(), P.Size(), pos);
    const std::string_view &last = m_lastReceiverBytes;
    const char *const from = c.p;
    if (!last.empty() && std::int64_t(last.size()) <= c.end - from
        && (from[last.size()] == '\n' || from + last.size() == c.end) && sameBytes(from, last.data(), last.size())) {
        pos += std::int64_t(last.size());
        return true;  // m_receivers holds the nodes of that line
    }
    m_receivers.clear();
    bool collecting = true;
    for (;;) {
        c.blanks();
        if (*c.p == ',') {
            ++c.p;
            continue;
        }
        if (!isNameStart(*c.p))
            break;
        std::string_view receiver;
        if (!c.name(receiver))
            return false;
        const int node = collecting ? findNode(receiver) : -1;
        if (node >= 0)
            m_receivers.push_back(node);
        else if (LineKeywordId(receiver.data(), int(receiver.size())) != 0)
            return false;  // no node has a keyword's name: this starts a line of its own
        else
            collecting = false;
    }
    c.lineEndBlanks();
    if (!c.atLineEnd() || c.p > c.end)
        return false;
    m_lastReceiverBytes = std::string_view(from, std::size_t(c.p - from));
    pos = c.pos();
    return true;
}

} // namespace dbc::reader

namespace dbc::reader {

// The message line in its common shape, read straight from the bytes:
//   BO_ id name: dlc sender
// with decimal numbers and ASCII names; a line without its sender (the
// tokens read the next line's first word to know) and every other shape go
// the token way.
bool TReader::quickBO()
{
    TLineCursor c = TLineCursor::afterToken(P);
    std::string_view name, sender;
    std::int64_t id = -1;
    if (!c.blankAt() || !c.blankEndedDecimal(id, false))
        return false;
    if (!c.name(name) || LineKeywordId(name.data(), int(name.size())) != 0 || !c.take(':'))
        return false;
    std::int64_t dlc = 0;
    if (!c.blankEndedDecimal(dlc, false) || !c.name(sender)
        || LineKeywordId(sender.data(), int(sender.size())) != 0)
        return false;
    TLineCursor lineEnd = c;
    lineEnd.lineEndBlanks();
    if (!lineEnd.atLineEnd())
        return false;
    const std::int64_t end = lineEnd.pos();
    const int msg = startMessage(id, TDBCParser::AsciiText(name), dlc);
    if (msg >= 0) {
        linkSender(msg, sender);
        m_plainHint = signalLinesAfter(end);
    }
    passToLine(end, kwSG, "SG_");  // only blanks lie between c and end
    return true;
}

std::size_t TReader::signalLinesAfter(std::int64_t pos) const
{
    // The lines are read next anyway: a look for their "SG_" costs less
    // than the regrowths of a list made as large as the last message's,
    // which the messages of a file mostly do not share. The count is room
    // only (a multiplexer's signals leave theirs unused, which touches no
    // memory), so a line is taken to be at least as long as the shortest
    // signal line the writer makes. Beyond the largest frame's one-bit
    // signals the list grows as lists do: lines that only start like
    // signal lines must not claim room that nothing fills.
    constexpr std::int64_t kShortestLine = 24;
    constexpr std::size_t kMostRoom = 512;
    const char *const d = P.Data();
    const char *const stop = d + P.Size();
    const char *p = d + pos;
    std::size_t count = 0;
    while (count < kMostRoom && p < stop
           && (p = nextLineFeed(p, stop))) {
        p = TLineCursor::skipBlanks(p + 1);
        if (p[0] != 'S' || p[1] != 'G' || p[2] != '_' || (p[3] != ' ' && p[3] != '\t'))
            break;
        ++count;
        p += std::min<std::ptrdiff_t>(kShortestLine, stop - p);
    }
    return std::max<std::size_t>(1, count);
}

// The comment line of a message or a signal in its common shape, read
// straight from the bytes like the signal line:
//   CM_ BO_ id "text";    CM_ SG_ id name "text";
// A text over more than one line, escapes and every other shape go the
// token way.
bool TReader::quickCM()
{
    TLineCursor c = TLineCursor::afterToken(P);
    std::string_view kind, name, bytes;
    if (!c.name(kind) || (!isWord(kind, "BO_") && !isWord(kind, "SG_")))
        return false;
    const bool bo = isWord(kind, "BO_");
    std::int64_t value = -1;
    if (!c.messageNumber(value) || *c.p != ' ')
        return false;
    if (!bo && (!c.name(name) || LineKeywordId(name.data(), int(name.size())) != 0))
        return false;
    bool keptAscii = false;
    if (!c.plainString(bytes, &keptAscii))
        return false;
    const int msg = messageById(value, false);
    if (msg >= 0) {
        // Printable ASCII is what nearly every comment holds: its text is
        // its bytes, with nothing for the filter to drop.
        auto comment = [&] {
            return keptAscii ? TDBCParser::AsciiText(bytes)
                             : FilterCommentText(TDBCParser::DecodeBytes(bytes));
        };
        TSymbol &s = m_model.GlSyms[std::size_t(msg)];
        if (bo) {
            s.sComment = comment();
        } else {
            const TSigLoc loc = findAsciiSignal(msg, name);
            if (TVariable *v = variable(msg, loc))
                v->sComment = comment();
            else if (loc.kind == TSigLoc::Switch)
                s.Mux.sComment = TDBCParser::DecodeBytes(bytes);
        }
    }
    // Comment lines mostly come in a run, each ending in its semicolon: the
    // tokens would only pass over it to the next line's keyword.
    TLineCursor tail = c;
    if (tail.take(';')) {
        tail.lineEndBlanks();
        if (passedToLine(tail.pos(), kwCM, "CM_"))
            return true;
    }
    passReadLine(c.pos());
    return true;
}

// The value table line in its common shape, read straight from the bytes:
//   VAL_ id name value "text" value "text" ... ;
// all on one line, without escapes; every other shape goes the token way.
bool TReader::quickVAL()
{
    TLineCursor c = TLineCursor::afterToken(P);
    std::string_view name, value, text;
    bool integer = false;
    std::int64_t msgValue = -1;
    if (!c.blankAt() || !c.messageNumber(msgValue))
        return false;
    if (!c.name(name) || !c.blankAt() || LineKeywordId(name.data(), int(name.size())) != 0)
        return false;
    m_pairs.clear();
    for (;;) {
        if (c.take(';'))
            break;
        std::int64_t v = 0;
        if (!c.blankEndedDecimal(v, true)
            && (!c.number(value, integer) || !integer || !c.blankAt() || !decimalInt64(value, v)))
            return false;
        if (!c.plainString(text))
            return false;
        m_pairs.emplace_back(v, text);
    }
    if (m_pairs.empty())
        return false;
    // As the tokens do: the table's name (and the shared counter) is settled
    // before it is known whether the line names a signal. Nearly every name
    // is "VtSig_" and the signal's: its text waits until a table is kept.
    const int msg = messageById(msgValue, false);
    const bool plainName = plainTableNameFree(name);
    const QString tableName = plainName ? QString() : makeValueTableName(TDBCParser::AsciiText(name));
    passReadLine(c.pos());
    if (msg < 0)
        return true;
    const TSigLoc loc = findAsciiSignal(msg, name);
    if (loc.kind != TSigLoc::Plain && loc.kind != TSigLoc::MuxVar && loc.kind != TSigLoc::Switch)
        return true;
    // A table equal to one kept shares its name: found from the bytes, no
    // texts are made for it.
    const bool isSwitch = loc.kind == TSigLoc::Switch;
    if (m_opt.OptimizeEnums && !(isSwitch && m_opt.AssignMuxVtNames)) {
        const int shared = sharedTableOf(m_pairs);
        if (shared >= 0) {
            if (TVariable *v = variable(msg, loc))
                v->sEnumName = m_model.Enums[std::size_t(shared)].sEnumName;
            return true;
        }
    }
    TEnumLink table;
    table.sEnumName = plainName ? TDBCParser::AsciiText(name, "VtSig_") : tableName;
    table.Values.reserve(m_pairs.size());
    for (const auto &[v, bytes] : m_pairs)
        table.Values.push_back({v, repeatedText(bytes)});
    keepValueTable(msg, loc, std::move(table));
    return true;
}


namespace {

// A number the tokens surely read as a float: [-]digits.[digits][e[+|-]digits].
bool plainFloat(std::string_view text)
{
    std::size_t k = text.front() == '-';
    auto digits = [&] {
        const std::size_t from = k;
        while (k < text.size() && isDecDigit(text[k]))
            ++k;
        return k > from;
    };
    if (!digits() || k >= text.size() || text[k] != '.')
        return false;
    ++k;
    digits();
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            ++k;
        if (!digits())
            return false;
    }
    return k == text.size();
}

} // namespace

// The attribute value line of a message or signal in its common shape, read
// straight from the bytes:
//   BA_ "name" BO_ id value;    BA_ "name" SG_ id signal value;
// with a decimal integer or plain float value. Texts as values, the other
// objects, the database's own attributes and every other shape go the
// token way.
bool TReader::quickBA()
{
    TLineCursor c = TLineCursor::afterToken(P);
    std::string_view attrBytes, kind, name, value;
    bool integer = false;
    if (!c.blankAt() || !c.plainString(attrBytes))
        return false;
    for (char ch : attrBytes)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;  // a wide text: the tokens pass the line over
    if (!c.name(kind) || (!isWord(kind, "BO_") && !isWord(kind, "SG_")) || !c.blankAt())
        return false;
    const bool objSG = isWord(kind, "SG_");
    std::int64_t msgValue = -1;
    if (!c.messageNumber(msgValue))
        return false;
    if (objSG && (!c.name(name) || !c.blankAt() || LineKeywordId(name.data(), int(name.size())) != 0))
        return false;
    std::int64_t wide = 0;
    if (!c.number(value, integer) || (integer ? !decimalInt64(value, wide) : !plainFloat(value)) || !c.take(';'))
        return false;
    // The same few names on every line: their ids are kept with the shared texts.
    TUnitSlot *slot = repeatedSlot(attrBytes);
    const QString attrName = slot ? slot->text : repeatedText(attrBytes);
    int attr = slot ? slot->attr : -1;
    if (attr < 0) {
        attr = AttributeId(attrName);
        if (slot)
            slot->attr = attr;
    }
    if (attr == atBusType || attr == atProtocolType || (attr == atSPN && objSG))
        return false;  // read from the tokens: texts as values, the SPN's own shape
    passReadLine(c.pos());
    const bool wantsBO = attr == atGenMsgCycleTime || attr == atCANFD_BRS || attr == atVFrameFormat;
    const bool wantsSG = attr == atGenSigStartValue || attr == atSigType;
    if (objSG ? !wantsSG : !wantsBO)
        return true;
    const int msg = messageById(msgValue, false);
    const TSigLoc loc = objSG && msg >= 0 ? findAsciiSignal(msg, name) : TSigLoc();
    const bool isInt = integer && wide >= INT32_MIN && wide <= INT32_MAX;
    // A decimal within 32 bits is the start value ParseDefaultValue makes of it.
    const QVariant start = attr != atGenSigStartValue ? QVariant()
                           : isInt                    ? QVariant(std::int32_t(wide))
                                                      : ParseDefaultValue(value);
    applyAttribute(attr, attrName, msg, loc, isInt, isInt ? std::int32_t(wide) : 0, start);
    return true;
}

} // namespace dbc::reader
