// Reading the trace file: its header parameters and columns, the frame lines in the form
// the writer gives them in one pass, and every other line through the general parser.
#include "veltrix/trace/TraceFileFormat.h"

#include "veltrix/trace/TraceTexts.h"
#include "veltrix/trace/TraceFields.h"
#include "veltrix/trace/TracePowersOfTen.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr uint16_t kDefaultColumns = (1u << colNumber) | (1u << colOffset) | (1u << colType) | (1u << colBus) |
                                     (1u << colID) | (1u << colDirection) | (1u << colReserved) |
                                     (1u << colDLC) | (1u << colData);

// ---- reading ----

// Fields split at runs of spaces; the storage is reused from line to line.
const std::vector<std::string_view> &splitFields(std::string_view line)
{
    thread_local std::vector<std::string_view> fields;
    fields.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ')
            ++j;
        fields.push_back(line.substr(i, j - i));
        i = j;
    }
    return fields;
}

// Up to 19 decimal or 15 hex digits cannot overflow 64 bits, so the bound is checked once at
// the end (a prefix never exceeds the whole number); longer fields check every step.
[[gnu::always_inline]] inline bool parseDec(std::string_view s, uint64_t &v, uint64_t max = ~uint64_t(0))
{
    if (s.empty() || s.size() > 20)
        return false;
    uint64_t r = 0;
    if (s.size() <= 19) {
        for (char c : s) {
            const unsigned d = unsigned(c - '0');
            if (d > 9)
                return false;
            r = r * 10 + d;
        }
        if (r > max)
            return false;
        v = r;
        return true;
    }
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        const uint64_t d = uint64_t(c - '0');
        if (r > (max - d) / 10)
            return false;
        r = r * 10 + d;
    }
    v = r;
    return true;
}

bool parseHex(std::string_view s, uint64_t &v, uint64_t max = 0xFFFFFFFFu)
{
    if (s.empty() || s.size() > 16)
        return false;
    uint64_t r = 0;
    for (char c : s) {
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else
            return false;
        if (s.size() == 16 && r > (max - d) / 16)
            return false;
        r = r * 16 + d;
    }
    if (r > max)
        return false;
    v = r;
    return true;
}

QString latin(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }
QString withField(const TResStringRec &rec, std::string_view field)
{
    return ZentGetResourceString(rec) + u' ' + latin(field);
}

// Applies a data length or DLC to a prepared message; false when the frame kind cannot hold it.
bool applyLength(TMsgBuff &m, uint64_t value, bool isDLC)
{
    if (m.IsJ1939() || !isDLC) {
        if (value > MaxJ1939Length)
            return false;
        m.SetDataLength(uint16_t(value));
        return m.DataLength() == value;
    }
    if (value > 15)
        return false;
    m.SetDLC(uint16_t(value));
    return m.DLC() == value;
}

}  // namespace

TTraceFileFormat::TTraceFileFormat() : m_columns(kDefaultColumns) {}

// ---------------------------------------------------------------- header reading

void TTraceFileFormat::ResetHeaderDefaults()
{
    m_version = 0x0100;
    m_startDateTime = 0;
    m_description.clear();
    m_columns = kDefaultColumns;
}

bool TTraceFileFormat::IsHeaderEnd(std::string_view line) { return line.substr(0, 6) == ";---+-"; }

TTraceFileColumn TTraceFileFormat::ColumnLetterToColumn(char letter)
{
    static const char table[] = "BdDIlLNORT";
    const char *p = std::strchr(table, letter);
    return p && letter ? TTraceFileColumn(p - table + 1) : colUnknown;
}

void TTraceFileFormat::ParseColumns(std::string_view text)
{
    m_columns = 0;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = TrimBlanks(text.substr(0, comma));
        if (item.size() == 1)
            if (const TTraceFileColumn c = ColumnLetterToColumn(item[0]))
                m_columns |= uint16_t(1u << c);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
}

bool TTraceFileFormat::ParseHeaderParameter(std::string_view text)
{
    auto valueOf = [&](std::string_view key, std::string_view &value) {
        const size_t p = text.find(key);
        if (p == std::string_view::npos)
            return false;
        value = TrimBlanks(text.substr(p + key.size()));
        return true;
    };
    std::string_view v;
    if (valueOf("$FILEVERSION=", v)) {
        const size_t dot = v.find('.');
        uint64_t major = 0, minor = 0;
        if (!parseDec(v.substr(0, dot), major, 255))
            major = 0;
        if (dot != std::string_view::npos && !parseDec(v.substr(dot + 1), minor, 255))
            minor = 0;
        m_version = uint16_t((major << 8) | minor);
        return true;
    }
    if (valueOf("$DESCRIPTION=", v)) {
        m_description = QString::fromUtf8(v.data(), qsizetype(v.size()));
        return true;
    }
    if (valueOf("$STARTTIME=", v)) {
        bool ok = false;
        const double d = latin(v).toDouble(&ok);
        if (ok && d != 0 && d > -700000 && d < 3000000)
            m_startDateTime = d;
        return true;
    }
    if (m_version >= Version20 && valueOf("$COLUMNS=", v)) {
        ParseColumns(v);
        return true;
    }
    return false;
}

QString TTraceFileFormat::ProcessHeaderParameters(bool &needsBusChoice) const
{
    needsBusChoice = m_version < 0x0102 || m_version == Version20;
    if (m_version >= 0x0202)
        return ZentGetResourceString(CanLog_InvalidFileFormat);
    if (m_version >= Version20) {
        if ((m_columns & ~1u) == 0)
            return ZentGetResourceString(CanLog_NoColumnsError);
        if (!HasColumn(colDataLength) && !HasColumn(colDLC))
            return ZentGetResourceString(CanLog_MissingDataLengthColumn);
        if (m_version == Version20 && (HasColumn(colBus) || HasColumn(colReserved)))
            return ZentGetResourceString(CanLog_InvalidVersion20Columns);
    }
    return QString();
}

bool TTraceFileFormat::ParseTypeCode(std::string_view code, TMsgType &type, bool &isEvent)
{
    static const struct {
        const char *code;
        TMsgType type;
    } table[] = {
        {"DT", 0}, {"RR", mtRemote}, {"FD", mtFD}, {"FB", TMsgType(mtFD | mtBRS)}, {"FE", TMsgType(mtFD | mtESI)},
        {"BI", TMsgType(mtFD | mtBRS | mtESI)}, {"ST", TMsgType(mtStatus | mtExtended)}, {"ER", mtErrorFrame},
        {"EC", mtErrorCounter},
    };
    isEvent = code == "EV";
    if (isEvent) {
        type = 0;
        return true;
    }
    for (const auto &t : table)
        if (code == t.code) {
            type = t.type;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- fast line parsing
//
// The lines of frames in the form our writer gives them are read in one pass with a
// pointer, straight into a frame line (the loader packs it into a slot, ParseLine into an
// entry). Whatever else a line holds (another kind, a J1939 frame, a field the general
// parser would refuse or read otherwise, a field in another spelling) is left to the
// general parser, so that both give the same entry and the same errors.

namespace {

constexpr uint64_t kBlanks8 = 0x2020202020202020ull;

// Past the blanks at p; eight at a time, since the writer pads its columns.
[[gnu::always_inline]] inline const char *skipBlanks(const char *p, const char *end)
{
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        w ^= kBlanks8;
        if (w)
            return p + (__builtin_ctzll(w) >> 3);
        p += 8;
    }
    while (p < end && *p == ' ')
        ++p;
    return p;
}

// A field ends at a blank or at the end of the line.
[[gnu::always_inline]] inline bool fieldEnd(const char *p, const char *end) { return p == end || *p == ' '; }

// Decimal digits at p (1 to 19 of them, so no overflow); p moves behind them.
[[gnu::always_inline]] inline bool takeDec(const char *&p, const char *end, uint64_t &v)
{
    const char *const start = p;
    uint64_t r = 0;
    while (p < end) {
        const unsigned d = unsigned(static_cast<unsigned char>(*p)) - '0';
        if (d > 9)
            break;
        r = r * 10 + d;
        ++p;
    }
    if (p == start || p - start > 19)
        return false;
    v = r;
    return true;
}

// The same for the longer numbers (entry number, milliseconds): eight characters at a time
// where the line has them, in a few multiplications instead of one step per digit.
[[gnu::always_inline]] inline bool takeDecWide(const char *&p, const char *end, uint64_t &v)
{
    const char *const start = p;
    uint64_t r = 0;
    while (end - p >= 8) {
        uint64_t x;
        std::memcpy(&x, p, 8);
        x ^= 0x3030303030303030ull;  // a digit's byte becomes its value
        // The high bit of each byte that is no digit (above 9); carries from such a byte
        // only reach the bytes after it, so the lowest one is right.
        const uint64_t other = ((x + 0x7676767676767676ull) | x) & 0x8080808080808080ull;
        const unsigned n = other ? unsigned(__builtin_ctzll(other)) >> 3 : 8;
        if (n == 0)
            break;
        // The n digits to the top, zeros before them; then pairs, fours and eights of digits.
        x <<= 8 * (8 - n);
        x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFull;
        x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFull;
        x = (x * 10000 + (x >> 32)) & 0xFFFFFFFFull;
        r = r * tracefile::kPow10[n] + x;
        p += n;
        if (n < 8) {
            if (p - start > 19)
                return false;
            v = r;
            return true;
        }
    }
    // Near the end of the line: one at a time.
    for (; p < end; ++p) {
        const unsigned d = unsigned(static_cast<unsigned char>(*p)) - '0';
        if (d > 9)
            break;
        r = r * 10 + d;
    }
    if (p == start || p - start > 19)
        return false;
    v = r;
    return true;
}

// A blank-led decimal field up to `max`, ending at a blank or the end.
[[gnu::always_inline]] inline bool decField(const char *&p, const char *end, uint64_t &v, uint64_t max)
{
    p = skipBlanks(p, end);
    return takeDec(p, end, v) && v <= max && fieldEnd(p, end);
}

struct THexValues {
    int16_t value[256];
    constexpr THexValues() : value()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = c >= '0' && c <= '9' ? int16_t(c - '0')
                     : c >= 'A' && c <= 'F' ? int16_t(c - 'A' + 10)
                     : c >= 'a' && c <= 'f' ? int16_t(c - 'a' + 10)
                                            : int16_t(0x100);  // not a digit: sets a bit above a byte
    }
    unsigned operator[](char c) const { return unsigned(value[static_cast<unsigned char>(c)]); }
};
constexpr THexValues kHexValues;

// Two hex digits at p as a byte, or a value above 255 when either is none.
[[gnu::always_inline]] inline unsigned hexPair(const char *p) { return kHexValues[p[0]] << 4 | kHexValues[p[1]]; }

// A blank-led hex field of 1 to 8 digits (no overflow) up to `max`.
[[gnu::always_inline]] inline bool hexField(const char *&p, const char *end, uint64_t &v, uint64_t max, size_t &digits)
{
    p = skipBlanks(p, end);
    const char *const start = p;
    uint64_t r = 0;
    while (p < end) {
        const unsigned d = kHexValues[*p];
        if (d > 15)
            break;
        r = r << 4 | d;
        ++p;
    }
    digits = size_t(p - start);
    if (digits == 0 || digits > 8 || r > max || !fieldEnd(p, end))
        return false;
    v = r;
    return true;
}

// "ms.frac" as the writers give it: both parts decimal digits.
[[gnu::always_inline]] inline bool timeField(const char *&p, const char *end, uint64_t &ms, uint64_t &frac, uint64_t maxMs)
{
    p = skipBlanks(p, end);
    if (!takeDecWide(p, end, ms) || ms > maxMs || p == end || *p != '.')
        return false;
    ++p;
    return takeDec(p, end, frac) && frac <= 999999 && fieldEnd(p, end);
}

// The reserved byte: "-" (none, 254) or a hex byte.
[[gnu::always_inline]] inline bool reservedField(const char *&p, const char *end, uint64_t &reserved)
{
    p = skipBlanks(p, end);
    if (p < end && *p == '-') {
        ++p;
        reserved = 254;
        return fieldEnd(p, end);
    }
    size_t digits;
    return hexField(p, end, reserved, 255, digits);
}

// "RTR" in any case, as a field of its own.
[[gnu::always_inline]] inline bool rtrField(const char *p, const char *end)
{
    return end - p >= 3 && (p[0] | 0x20) == 'r' && (p[1] | 0x20) == 't' && (p[2] | 0x20) == 'r' &&
           fieldEnd(p + 3, end);
}

#ifdef __SSE2__
// Five data bytes in the written form (" XX" each, and the blank of the next field) from
// sixteen characters at once; false when they are not in that form.
[[gnu::always_inline]] inline bool fiveDataBytes(const char *p, uint8_t *data)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i lower = _mm_or_si128(x, _mm_set1_epi8(0x20));
    // Signed compares: bytes above 127 are neither digits nor letters.
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
    const unsigned blanks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' '))));
    const unsigned hex = unsigned(_mm_movemask_epi8(_mm_or_si128(digit, letter)));
    // Blanks at 0, 3, 6, 9, 12 and 15, digits at the others.
    if (blanks != 0x9249 || hex != 0x6DB6)
        return false;
    // Each digit's value, then a digit's value times 16 plus its right neighbour's: the
    // bytes sit where their first digits are (values below 16 do not spill in the shift).
    const __m128i nibble = _mm_add_epi8(_mm_and_si128(x, _mm_set1_epi8(0x0F)), _mm_and_si128(letter, _mm_set1_epi8(9)));
    const __m128i pairs = _mm_or_si128(_mm_slli_epi16(nibble, 4), _mm_srli_si128(nibble, 1));
    alignas(16) uint8_t t[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(t), pairs);
    data[0] = t[1];
    data[1] = t[4];
    data[2] = t[7];
    data[3] = t[10];
    data[4] = t[13];
    return true;
}
#endif

// The data bytes after the length, each two hex digits as a field: `length` of them, those
// the line does not give are 0; what follows them is not read (as in the general parser).
[[gnu::always_inline]] inline bool dataBytes(const char *p, const char *end, uint8_t *data, int length)
{
    int b = 0;
#ifdef __SSE2__
    // From the blank before the first byte (the length's column is padded).
    if (const char *first = skipBlanks(p, end); first != end)
        p = first - 1;
    for (; length - b >= 5 && end - p >= 16 && fiveDataBytes(p, data + b); b += 5)
        p += 15;
#endif
    for (; b < length; ++b) {
        // The written form: one blank, two digits, then a blank or the end.
        if (end - p >= 4 && p[0] == ' ' && p[3] == ' ') {
            const unsigned v = hexPair(p + 1);
            if (v > 255)
                return false;
            data[b] = uint8_t(v);
            p += 3;
            continue;
        }
        p = skipBlanks(p, end);
        if (p == end) {
            std::memset(data + b, 0, size_t(length - b));  // not given: 0
            return true;
        }
        if (end - p < 2 || !fieldEnd(p + 2, end))
            return false;
        const unsigned v = hexPair(p);
        if (v > 255)
            return false;
        data[b] = uint8_t(v);
        p += 2;
    }
    return true;
}

// The frame's length from its length code, as TMsgBuff::SetDLC has it for the kind.
uint16_t lengthOfCode(TMsgType type, uint64_t code)
{
    uint16_t length = 0;
    if (type & mtFD)
        FD_DLCToDataLength(uint16_t(code), length);
    else
        length = uint16_t(std::min<uint64_t>(code, 8));
    return length;
}

// The message of a reused entry, set to a frame's kind and length code. The length is set
// over the last frame's (no clearing, the bytes are all written next); where that does not
// come out as from a cleared message, it is cleared and set again.
TMsgBuff &prepareMessage(TLogEntry &entry, TMsgType type, uint32_t id, uint8_t reserved, uint16_t code)
{
    entry.SetType(ltMessage);
    TMsgBuff &m = *entry.MsgBuff();
    for (bool cleared = false;; cleared = true) {
        if (cleared)
            m.Clear();
        m.m_MsgType = type;
        m.m_dwID = id;
        m.m_bReserved = reserved;
        m.SetDLC(code);
        if (cleared || m.DLC() == code)
            return m;
    }
}

// The direction word, "Rx" or "Tx".
[[gnu::always_inline]] inline bool directionField(const char *&p, const char *end, bool &received)
{
    p = skipBlanks(p, end);
    if (end - p < 2 || p[1] != 'x' || (p[0] != 'R' && p[0] != 'T') || !fieldEnd(p + 2, end))
        return false;
    received = p[0] == 'R';
    p += 2;
    return true;
}

[[gnu::always_inline]] inline bool frameData(const char *p, const char *end, bool remote, TTraceFrameLine &frame)
{
    if (remote) {
        std::memset(frame.data, 0, frame.length);  // a remote frame carries none
        return true;
    }
    return dataBytes(p, end, frame.data, frame.length);
}

// The fields both versions read alike, range-checked by their parsers; answers true.
[[gnu::always_inline]] inline bool setFrameFields(TTraceFrameLine &frame, uint64_t time, uint64_t index, uint64_t id,
                                                  uint64_t bus, uint64_t reserved, uint64_t dlc)
{
    frame.time = time;
    frame.index = uint32_t(index);
    frame.id = uint32_t(id);
    frame.bus = uint8_t(bus);
    frame.reserved = uint8_t(reserved);
    frame.dlc = uint8_t(dlc);
    return true;
}

}  // namespace

bool TTraceFileFormat::ParseFrameLine(std::string_view text, TTraceFrameLine &frame) const
{
    if (m_version == Version21 && m_columns == kDefaultColumns)
        return frameLine21(text, frame);
    return m_version == Version13 && frameLine13(text, frame);
}

bool TTraceFileFormat::frameLine21(std::string_view text, TTraceFrameLine &frame) const
{
    const char *p = text.data(), *const end = p + text.size();
    uint64_t index, ms, us, bus, id, dlc, reserved;
    p = skipBlanks(p, end);
    if (!takeDecWide(p, end, index) || index > 0xFFFFFFFFu || !fieldEnd(p, end) || !timeField(p, end, ms, us, ~uint64_t(0) / 1000 - 1000000))
        return false;
    // The kind: two letters of the frames' codes (other kinds take the general parser).
    p = skipBlanks(p, end);
    if (end - p < 3 || p[2] != ' ')
        return false;
    TMsgType type;
    switch (uint16_t(uint8_t(p[0]) << 8 | uint8_t(p[1]))) {
    case 'D' << 8 | 'T': type = 0; break;
    case 'R' << 8 | 'R': type = mtRemote; break;
    case 'F' << 8 | 'D': type = mtFD; break;
    case 'F' << 8 | 'B': type = TMsgType(mtFD | mtBRS); break;
    case 'F' << 8 | 'E': type = TMsgType(mtFD | mtESI); break;
    case 'B' << 8 | 'I': type = TMsgType(mtFD | mtBRS | mtESI); break;
    default: return false;
    }
    p += 2;
    size_t digits;
    if (!decField(p, end, bus, 16) || bus == 0 || !hexField(p, end, id, 0x1FFFFFFF, digits))
        return false;
    const bool ext = digits >= 8 || id > 0x7FF;
    if (type == 0 && ext && isJ1939Bus(uint8_t(bus)))
        return false;
    if (!directionField(p, end, frame.received))
        return false;
    if (!reservedField(p, end, reserved) || !decField(p, end, dlc, 15))
        return false;
    frame.type = TMsgType(type | (ext ? mtExtended : 0));
    frame.length = lengthOfCode(frame.type, dlc);
    return frameData(p, end, type == mtRemote, frame) &&
           setFrameFields(frame, m_startTime + ms * 1000 + us, index, id, bus, reserved, dlc);
}

bool TTraceFileFormat::frameLine13(std::string_view text, TTraceFrameLine &frame) const
{
    const char *p = text.data(), *const end = p + text.size();
    uint64_t index, ms, frac, bus, id, dlc, reserved;
    // The number, with or without its ')'.
    p = skipBlanks(p, end);
    if (!takeDecWide(p, end, index) || index > 0xFFFFFFFFu)
        return false;
    if (p < end && *p == ')')
        ++p;
    if (!fieldEnd(p, end) || !timeField(p, end, ms, frac, ~uint64_t(0) / 1000 - 1000) || !decField(p, end, bus, 16) ||
        bus == 0)
        return false;
    if (!directionField(p, end, frame.received))
        return false;
    size_t digits;
    if (!hexField(p, end, id, 0x1FFFFFFF, digits) || !reservedField(p, end, reserved) || !decField(p, end, dlc, 8))
        return false;
    // A remote frame has no data bytes: the word after its length says so.
    p = skipBlanks(p, end);
    const bool rtr = rtrField(p, end);
    // Data frames beyond the 11-bit range are extended whatever their digits.
    const bool ext = digits > 7 || (!rtr && id > 0x7FF);
    if (ext && isJ1939Bus(uint8_t(bus)))
        return false;
    frame.type = TMsgType((rtr ? mtRemote : 0) | (ext ? mtExtended : 0));
    frame.length = uint16_t(dlc);
    return frameData(p, end, rtr, frame) &&
           setFrameFields(frame, m_startTime + ms * 1000 + frac, index, id, bus, reserved, dlc);
}

bool TTraceFileFormat::fastLine(std::string_view text, TLogEntry &entry) const
{
    TTraceFrameLine f;
    if (!ParseFrameLine(text, f))
        return false;
    FrameLineToEntry(f, entry);
    return true;
}

void TTraceFileFormat::FrameLineToEntry(const TTraceFrameLine &f, TLogEntry &entry)
{
    TMsgBuff &m = prepareMessage(entry, f.type, f.id, f.reserved, f.dlc);
    std::memcpy(m.GetDataPointer(), f.data, f.length);
    entry.SetIndex(f.index);
    entry.SetTime(f.time);
    entry.SetBus(f.bus);
    entry.SetIsReceived(f.received);
    entry.SetIsTimeout(false);
    entry.SetIsMinIntervalError(false);
}

// ---------------------------------------------------------------- line parsing

bool TTraceFileFormat::parseError(uint32_t line, TLogEntry &entry, const QString &message, QString *error) const
{
    if (error)
        *error = message;
    if (!m_keepParseErrors)
        return false;
    entry.SetType(ltParseError);
    entry.SetText(ZentFormat(CanLog_ParseErrorFmt, {uint64_t(line) + m_firstDataLine, message}));
    return true;
}

void TTraceFileFormat::makeTimeless(TLogEntryType type, uint8_t flags, std::string_view text, TLogEntry &entry) const
{
    // All fields set: the entry is reused from line to line, and nothing of the line before
    // may stay in it.
    entry.SetType(type);
    entry.SetIndex(0);
    entry.SetBus(0);
    entry.SetTime(m_startTime);
    entry.SetFlags(flags);
    entry.SetText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TTraceFileFormat::makeComment(std::string_view text, TLogEntry &entry) const
{
    makeTimeless(ltComment, 0, text.substr(1), entry);
}

bool TTraceFileFormat::ParseLine(uint32_t line, std::string_view text, TLogEntry &entry, QString *error) const
{
    if (fastLine(text, entry))
        return true;
    return m_version >= Version20 ? ParseLine2x(line, text, entry, error) : ParseLine1x(line, text, entry, error);
}

bool TTraceFileFormat::ParseLine1x(uint32_t line, std::string_view text, TLogEntry &entry, QString *error) const
{
    if (text.empty())
        return false;
    if (text[0] == ';') {
        makeComment(text, entry);
        return true;
    }
    const auto &f = splitFields(text);
    auto fail = [&](const char *msg, std::string_view field = {}) {
        return parseError(line, entry, QString::fromLatin1(msg) + latin(field), error);
    };
    if (f.size() < 4)
        return fail("Too few line parameters");
    size_t i = 0;
    std::string_view num = f[i++];
    if (!num.empty() && num.back() == ')')
        num.remove_suffix(1);
    uint64_t index = 0;
    if (!parseDec(num, index, 0xFFFFFFFFu))
        return fail("Invalid number ", f[0]);
    uint64_t micros = 0;
    {
        const std::string_view t = f[i++];
        if (m_version <= 0x0100) {
            uint64_t ms;
            if (!parseDec(t, ms, ~uint64_t(0) / 1000))
                return fail("Invalid timestamp value ", t);
            micros = ms * 1000;
        } else {
            const size_t dot = t.find('.');
            if (dot == 0 || dot == std::string_view::npos)
                return fail("Invalid timestamp format ", t);
            uint64_t ms, frac;
            if (!parseDec(t.substr(0, dot), ms, ~uint64_t(0) / 1000 - 1000))
                return fail("Invalid timestamp value ", t.substr(0, dot));
            if (dot + 1 >= t.size())
                return fail("Invalid timestamp format ", t);
            if (!parseDec(t.substr(dot + 1), frac, 999999))
                return fail("Invalid timestamp value ", t.substr(dot + 1));
            micros = ms * 1000 + (m_version == 0x0101 ? frac * 100 : frac);
        }
    }
    uint8_t bus = m_defaultBus;
    if (m_version >= 0x0102) {
        if (i >= f.size())
            return fail("Too few line parameters");
        uint64_t b;
        if (!parseDec(f[i], b, 1000))
            return fail("Invalid bus value ", f[i]);
        if (b < 1 || b > 16)
            return fail(("Bus value " + std::to_string(b) + " not within range").c_str());
        bus = uint8_t(b);
        ++i;
    }
    bool received = true;
    TMsgType type = 0;
    bool isError = false;
    if (m_version >= 0x0101) {
        if (i >= f.size())
            return fail("Too few line parameters");
        const std::string_view t = f[i++];
        if (EqualsNoCase(t, "Rx"))
            received = true;
        else if (EqualsNoCase(t, "Tx"))
            received = false;
        else if (EqualsNoCase(t, "Warng"))
            type = TMsgType(mtStatus | mtExtended);
        else if (EqualsNoCase(t, "Error"))
            isError = true;
        else
            return fail("Unknown type ", t);
    }
    if (i >= f.size())
        return fail("Too few line parameters");
    uint64_t id;
    const std::string_view idField = f[i++];
    if (!parseHex(idField, id))
        return fail("Invalid ID hex value ", idField);
    const bool ext = idField.size() > 7;
    if (m_version <= 0x0100 && id == 0xFFFFFFFFu)
        type = TMsgType(mtStatus | mtExtended);
    uint8_t reserved = 254;
    if (m_version >= Version13 && i < f.size()) {
        const std::string_view r = f[i++];
        uint64_t rv;
        if (!r.empty() && r[0] != '-')
            reserved = parseHex(r, rv, 255) ? uint8_t(rv) : 254;
    }
    if (i >= f.size())
        return fail("Too few line parameters");
    uint64_t dlc;
    if (!parseDec(f[i], dlc, 0xFFFF))
        return fail("Invalid data DLC value ", f[i]);
    ++i;
    if (i < f.size()) {
        if (EqualsNoCase(f[i], "RTR")) {
            type |= mtRemote;
            ++i;
        } else if (m_version <= 0x0100 && EqualsNoCase(f[i], "ERROR")) {
            isError = true;
            ++i;
        }
    }
    TMsgBuff scratch;
    TMsgBuff &m = scratch;
    m.Clear();
    m.m_MsgType = type;
    if (isError)
        m.m_MsgType = id == 0 ? mtErrorCounter : mtErrorFrame;
    if (ext && !(m.m_MsgType & (mtErrorFrame | mtErrorCounter)))
        m.m_MsgType |= mtExtended;
    if (!m.IsStatus() && id > 0x1FFFFFFF)
        return fail("Invalid ID hex value ", idField);
    if (m.IsDataFrame() && id > 0x7FF)
        m.m_MsgType |= mtExtended;
    m.m_dwID = uint32_t(id);
    if (m.IsDataFrame() && m.IsExtended() && isJ1939Bus(bus))
        m.SetIsJ1939(true);
    m.m_bReserved = reserved;
    if (!applyLength(m, dlc, false))
        return parseError(line, entry, ZentGetResourceString(CanLog_ParseErrorLengthNotPossible) + u' ' +
                                           QString::number(dlc), error);
    if (!m.IsRTR()) {
        for (int b = 0; b < m.DataLength() && i < f.size(); ++b, ++i) {
            uint64_t v;
            if (!parseHex(f[i], v, ~uint64_t(0) >> 8))
                return fail("Invalid data byte hex value ", f[i]);
            if (v > 255)
                return fail(("Data byte value " + std::string(f[i]) + "h not within range").c_str());
            m.SetData8(b, uint8_t(v));
        }
    }
    if (m.IsStatus() && m.DataLength() == 2) {
        const uint8_t b0 = m.GetData8(0), b1 = m.GetData8(1);
        m.SetDataLength(4);
        m.SetData8(0, b1);
        m.SetData8(1, 0);
        m.SetData8(2, 0);
        m.SetData8(3, b0);
    }
    entry.InitializeMessage(uint32_t(index), m_startTime + micros, bus, m, received);
    return true;
}

bool TTraceFileFormat::ParseLine2x(uint32_t line, std::string_view text, TLogEntry &entry, QString *error) const
{
    if (text.empty())
        return false;
    auto failRes = [&](const TResStringRec &rec, std::string_view field) {
        return parseError(line, entry, withField(rec, field), error);
    };
    if (text[0] == ';') {
        const std::string_view c = TrimBlanks(text.substr(1));
        if (c.empty() || c[0] != '$') {
            makeComment(text, entry);
            return true;
        }
        const size_t eq = c.find('=');
        const std::string_view name = c.substr(1, eq == std::string_view::npos ? std::string_view::npos : eq - 1);
        // The whole rest is the value: a text to print may hold '=' itself.
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : c.substr(eq + 1);
        const bool print = EqualsNoCase(name, "PRINT");
        if (print || (EqualsNoCase(name, "EXECUTE") && !value.empty())) {
            makeTimeless(ltCommand, print ? lfCommandPrint : lfCommandExecute, value, entry);
            return true;
        }
        if (EqualsNoCase(name, "EXECUTE"))
            return parseError(line, entry, QStringLiteral("Missing command parameter"), error);
        return failRes(CanLog_ParseErrorInvalidCommand, name);
    }
    const auto &f = splitFields(text);
    size_t i = 0;
    auto need = [&](size_t n) { return i + n <= f.size(); };
    auto tooFew = [&] { return parseError(line, entry, ZentGetResourceString(CanLog_ParseErrorTooFewLineParameters), error); };
    uint64_t index = 0;
    if (HasColumn(colNumber)) {
        if (!need(1))
            return tooFew();
        if (!parseDec(f[i], index, 0xFFFFFFFFu))
            return failRes(CanLog_ParseErrorInvalidNumber, f[i]);
        ++i;
    }
    if (!need(2))
        return tooFew();
    uint64_t micros = 0;
    {
        const std::string_view t = f[i++];
        const size_t dot = t.find('.');
        if (dot == 0 || dot == std::string_view::npos || dot + 1 >= t.size())
            return failRes(CanLog_ParseErrorInvalidTimestampFormat, t);
        uint64_t ms, us = 0;
        if (!parseDec(t.substr(0, dot), ms, ~uint64_t(0) / 1000 - 1000000))
            return failRes(CanLog_ParseErrorInvalidTimestampValue, t);
        if (!parseDec(t.substr(dot + 1), us, 999999))
            us = 0;
        micros = ms * 1000 + us;
    }
    TMsgType type = 0;
    bool isEvent = false;
    const std::string_view code = f[i++];
    if (!ParseTypeCode(code, type, isEvent) || (isEvent && m_version < Version21))
        return failRes(CanLog_ParseErrorUnknownType, code);
    uint8_t bus = m_defaultBus;
    if (HasColumn(colBus)) {
        if (!need(1))
            return tooFew();
        const std::string_view b = f[i++];
        uint64_t v = 0;
        if (b != "-") {
            if (!parseDec(b, v, 100000))
                return failRes(CanLog_ParseErrorInvalidBusValue, b);
            if (v > 16)
                return parseError(line, entry, ZentFormat(CanLog_ParseErrorBusValueRangeFmt, {v}), error);
        }
        if (v == 0 && !isEvent)
            return failRes(CanLog_ParseErrorInvalidBusValue, b);
        bus = uint8_t(v);
    }
    if (isEvent) {
        // The text keeps its own spacing: everything from its first word to the end.
        std::string_view rest;
        if (i < f.size())
            rest = text.substr(size_t(f[i].data() - text.data()));
        entry.SetType(ltEvent);
        entry.SetIndex(uint32_t(index));
        entry.SetBus(bus);
        entry.SetTime(m_startTime + micros);
        entry.SetFlags(lfReceived);
        entry.SetText(QString::fromUtf8(rest.data(), qsizetype(rest.size())));
        return true;
    }
    if (f.size() < 6)
        return tooFew();
    const bool special = type & (mtStatus | mtErrorFrame | mtErrorCounter);
    uint64_t id = 0;
    bool ext = false;
    if (!special) {
        if (!need(1))
            return tooFew();
        if (!parseHex(f[i], id, 0x1FFFFFFF))
            return failRes(CanLog_ParseErrorInvalidIDHexValue, f[i]);
        ext = f[i].size() >= 8 || id > 0x7FF;
        ++i;
    } else if (m_version >= Version21) {
        ++i;
    }
    if (!need(1))
        return tooFew();
    const bool received = EqualsNoCase(f[i++], "RX");
    uint8_t reserved = 254;
    if (HasColumn(colReserved)) {
        if (!need(1))
            return tooFew();
        const std::string_view r = f[i++];
        uint64_t rv;
        if (!r.empty() && r[0] != '-')
            reserved = parseHex(r, rv, 255) ? uint8_t(rv) : 254;
    }
    TMsgBuff m;
    m.m_MsgType = type;
    if (type & mtStatus)
        id = 0xFFFFFFFFu;
    if (ext && !special)
        m.m_MsgType |= mtExtended;
    m.m_dwID = uint32_t(id);
    if (type == 0 && ext && isJ1939Bus(bus))
        m.SetIsJ1939(true);
    m.m_bReserved = reserved;
    uint64_t length = 0;
    bool isDLC = false;
    if (m_version == Version20 && special) {
        length = (type & mtErrorCounter) ? 2 : 4;
    } else {
        if (!need(1))
            return tooFew();
        if (!parseDec(f[i], length, 0xFFFF))
            return failRes(CanLog_ParseErrorInvalidDataLengthValue, f[i]);
        ++i;
        if (type & mtErrorFrame) {
            if (length == 0)
                return failRes(CanLog_ParseErrorInvalidDataLengthValue, f[i - 1]);
            --length;
        }
        if (!HasColumn(colDataLength)) {
            isDLC = HasColumn(colDLC);
            if (!isDLC)
                length = 0;
        }
    }
    if (special) {
        isDLC = false;
        if (length > 8)
            return failRes(CanLog_ParseErrorLengthNotPossible, std::to_string(length));
    }
    if (!applyLength(m, length, isDLC))
        return failRes(CanLog_ParseErrorLengthNotPossible, std::to_string(length));
    if (!m.IsRTR() && m.DataLength() > 0) {
        if (type & mtErrorFrame) {
            if (!need(1))
                return tooFew();
            uint64_t kind;
            if (!parseHex(f[i], kind, 0xFFFF))
                return failRes(CanLog_ParseErrorInvalidDataByteValue, f[i]);
            if (kind != 1 && kind != 2 && kind != 4 && kind != 8)
                return parseError(line, entry, ZentFormat(CanLog_ParseErrorDataByteRangeFmt, {latin(f[i])}), error);
            m.m_dwID = uint32_t(kind);
            ++i;
        }
        for (int b = 0; b < m.DataLength() && i < f.size(); ++b, ++i) {
            uint64_t v;
            if (!parseHex(f[i], v, ~uint64_t(0) >> 8))
                return failRes(CanLog_ParseErrorInvalidDataByteHexValue, f[i]);
            if (v > 255)
                return parseError(line, entry, ZentFormat(CanLog_ParseErrorDataByteRangeFmt, {latin(f[i])}), error);
            m.SetData8(b, uint8_t(v));
        }
    }
    if (type & mtErrorCounter) {
        const uint8_t b0 = m.GetData8(0), b1 = m.GetData8(1);
        m.SetDataLength(4);
        m.SetData8(0, 0);
        m.SetData8(1, 0);
        m.SetData8(2, b0);
        m.SetData8(3, b1);
    }
    entry.InitializeMessage(uint32_t(index), m_startTime + micros, bus, m, received);
    return true;
}
