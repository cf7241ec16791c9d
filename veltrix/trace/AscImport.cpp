#include "veltrix/trace/AscImport.h"

#include "common/DateTimeFormat.h"
#include "veltrix/trace/TraceFields.h"
#include "veltrix/trace/TraceTexts.h"

#include <QDate>

#include <array>
#include <cctype>
#include <cstring>

namespace {

constexpr std::array<bool, 256> Blanks = [] {
    std::array<bool, 256> t{};
    t[' '] = t['\t'] = true;
    return t;
}();

// A table look-up: the word loops run over every byte of every line.
bool isBlank(char c) { return Blanks[static_cast<unsigned char>(c)]; }

// Words separated by runs of blanks, at most N; the storage lives on the caller's stack.
template <size_t N>
size_t words(std::string_view s, std::array<std::string_view, N> &out)
{
    const char *p = s.data();
    const char *const end = p + s.size();
    size_t n = 0;
    while (n < N) {
        while (p != end && isBlank(*p))
            ++p;
        if (p == end)
            break;
        const char *const start = p;
        while (++p != end && !isBlank(*p)) {
        }
        out[n++] = std::string_view(start, size_t(p - start));
    }
    return n;
}

// Digit values of the bytes, 0xFF for a byte that is no hex digit.
constexpr std::array<uint8_t, 256> DigitValues = [] {
    std::array<uint8_t, 256> t{};
    for (auto &v : t)
        v = 0xFF;
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = uint8_t(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        t[size_t(c)] = t[size_t(c - 'a' + 'A')] = uint8_t(c - 'a' + 10);
    return t;
}();

unsigned digitValue(char c) { return DigitValues[static_cast<unsigned char>(c)]; }

bool number(std::string_view s, bool decimal, uint64_t &v, uint64_t max)
{
    if (s.empty() || s.size() > 20)
        return false;
    const unsigned base = decimal ? 10 : 16;
    uint64_t r = 0;
    for (char c : s) {
        const unsigned d = digitValue(c);
        if (d >= base)
            return false;
        // Every max is at least 15, so r * base + d > max is tested without overflow.
        if (r > (max - d) / base)
            return false;
        r = r * base + d;
    }
    v = r;
    return true;
}

// A data byte as the import reads it: a word that is no number up to 0xFFFF counts as 0, a
// number above 255 refuses the line (false). Most files write two hex digits: read those
// without the general loop.
bool dataByte(std::string_view s, bool decimal, uint8_t &b)
{
    if (!decimal && s.size() == 2) {
        const unsigned hi = digitValue(s[0]), lo = digitValue(s[1]);
        b = (hi | lo) < 16 ? uint8_t(hi << 4 | lo) : 0;
        return true;
    }
    uint64_t v = 0;
    if (!number(s, decimal, v, 0xFFFF))
        v = 0;
    b = uint8_t(v);
    return v <= 255;
}

// Case-insensitive compare of a word with a lower-case ASCII word.
bool isWord(std::string_view w, std::string_view lower)
{
    if (w.size() != lower.size())
        return false;
    for (size_t i = 0; i < w.size(); ++i)
        if ((w[i] >= 'A' && w[i] <= 'Z' ? char(w[i] | 0x20) : w[i]) != lower[i])
            return false;
    return true;
}

int month(std::string_view w)
{
    // UTF-8 "mär" and the Latin-1 byte of the system code page both count.
    static const char *names[12][3] = {{"jan"}, {"feb"}, {"mar", "m\xc3\xa4r", "m\xe4r"}, {"apr"},
                                       {"may", "mai"}, {"jun"}, {"jul"}, {"aug"}, {"sep"},
                                       {"oct", "okt"}, {"nov"}, {"dec", "dez"}};
    std::string lower(w);
    for (char &c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() >= 4 && lower.compare(0, 3, "m\xc3\x84") == 0)
        lower = "m\xc3\xa4" + lower.substr(3);
    for (int m = 0; m < 12; ++m)
        for (const char *n : names[m])
            if (n && lower == n)
                return m + 1;
    return 0;
}

}  // namespace

int TAscImport::ASCKeyword(std::string_view word)
{
    static constexpr std::string_view table[] = {"//", "date", "base", "internal", "no", "begin", "end", "timestamps"};
    for (int i = 0; i < 8; ++i)
        if (isWord(word, table[i]))
            return i + 1;
    return 0;
}

double TAscImport::ParseASCDate(std::string_view text)
{
    // Cut at single blanks: two blanks in a row make an empty word.
    std::array<std::string_view, 7> w{};
    size_t n = 0, start = 0;
    for (size_t i = 0; i <= text.size() && n < w.size(); ++i)
        if (i == text.size() || text[i] == ' ') {
            w[n++] = text.substr(start, i - start);
            start = i + 1;
        }
    if (n < 5)
        return 0;
    const int mon = month(w[1]);
    uint64_t day = 0, year = 0;
    if (!mon || !number(w[2], true, day, 31) || day == 0)
        return 0;
    uint64_t hms[3];
    std::string_view t = w[3];
    for (int i = 0; i < 3; ++i) {
        const size_t c = i < 2 ? t.find(':') : t.size();
        if (c == std::string_view::npos || !number(t.substr(0, c), true, hms[i], 59))
            return 0;
        t = c < t.size() ? t.substr(c + 1) : std::string_view();
    }
    size_t yearWord = 4;
    if (EqualsNoCase(w[4], "am") || EqualsNoCase(w[4], "pm")) {
        if (hms[0] > 12)
            return 0;
        if (EqualsNoCase(w[4], "am") && hms[0] == 12)
            hms[0] = 0;
        else if (EqualsNoCase(w[4], "pm") && hms[0] >= 1 && hms[0] <= 11)
            hms[0] += 12;
        yearWord = 5;
    }
    if (yearWord >= n || !number(w[yearWord], true, year, 9999) || year == 0 || hms[0] > 23)
        return 0;
    if (!QDate::isValid(int(year), mon, int(day)))
        return 0;  // a day the month does not have
    return EncodeDateTime(int(year), mon, int(day), int(hms[0]), int(hms[1]), int(hms[2]));
}

void TAscImport::parseBase(std::string_view line)
{
    std::array<std::string_view, 16> w{};
    const size_t n = words(line, w);
    for (size_t i = 0; i + 1 < n; ++i) {
        if (EqualsNoCase(w[i], "base") && EqualsNoCase(w[i + 1], "dec"))
            m_decimal = true;
        if (EqualsNoCase(w[i], "timestamps") && EqualsNoCase(w[i + 1], "relative"))
            m_relative = true;
    }
}

TAscImport::TLineResult TAscImport::skip(TSkipKind kind, const TResStringRec *why)
{
    ++m_skipped;
    if (++m_skippedOf[kind] == 1 && why)
        m_firstSkip = ZentGetResourceString(*why);
    return lrSkipped;
}

TAscImport::TLineResult TAscImport::ParseLine(std::string_view raw)
{
    const std::string_view line = TrimBlanks(raw);
    if (line.empty())
        return lrNone;
    if (line[0] >= '0' && line[0] <= '9')
        return dataLine(line);  // no keyword starts with a digit, and frames do
    std::array<std::string_view, 1> first{};
    words(line, first);
    switch (ASCKeyword(first[0])) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
        return lrNone;
    case 2:
        if (!m_dateTaken) {
            const std::string_view rest = line.size() > 5 ? line.substr(5) : std::string_view();
            const double d = ParseASCDate(rest);
            if (d != 0) {
                m_date = d;
                m_description = QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
                m_dateTaken = true;
            }
            return lrNone;
        }
        return dataLine(line);
    case 3:
        parseBase(line);
        return lrNone;
    default:
        return dataLine(line);
    }
}

// CAN FD lines ("<time> CANFD <bus> ...") and error frames ("<time> [CAN] <bus> ErrorFrame
// ...") are frames the trace does not take from these files: counted, so the user hears of them.
template <size_t N>
TAscImport::TLineResult TAscImport::otherFrameKind(const std::array<std::string_view, N> &w, size_t n)
{
    if (n < 3 || w[0].empty() || digitValue(w[0][0]) > 9)
        return lrNone;
    if (isWord(w[1], "canfd"))
        return skip(skFD);
    const size_t bus = w[1] == "CAN" ? 2 : 1;
    uint64_t b;
    if (bus + 1 < n && number(w[bus], true, b, 99) && isWord(w[bus + 1], "errorframe"))
        return skip(skErrorFrame);
    return lrNone;
}

TAscImport::TLineResult TAscImport::dataLine(std::string_view line)
{
    // A classic frame reads at most 15 words (time, "CAN", bus, identifier, direction, kind,
    // length, 8 bytes); the words after them change nothing.
    std::array<std::string_view, 16> w;
    const size_t n = words(line, w);
    if (const TLineResult r = otherFrameKind(w, n); r != lrNone)
        return r;
    if (n < 5)
        return lrNone;
    // Time: whole seconds and up to 6 digits of fraction.
    const std::string_view t = w[0];
    const size_t dot = t.find('.');
    uint64_t secs, frac = 0;
    if (digitValue(t[0]) > 9)
        return lrNone;  // no frame: a header line of a kind not in the keyword table
    if (!number(t.substr(0, dot), true, secs, 18000000000000ull))
        return skip(skUnreadable, &CanLog_AscUnreadableTime);
    if (dot != std::string_view::npos) {
        std::string_view f = t.substr(dot + 1, 6);
        if (number(f, true, frac, 999999))
            for (size_t i = f.size(); i < 6; ++i)
                frac *= 10;
        else
            frac = 0;
    }
    uint64_t offset = secs * 1000000 + frac;
    if (m_relative)
        offset += m_previous;
    m_previous = offset;
    size_t i = 1;
    if (w[i] == "CAN")
        ++i;
    uint64_t bus;
    if (i >= n || !number(w[i], true, bus, 99) || bus < 1 || bus > 16)
        return lrNone;  // another kind of line (CAN FD, error frames, statistics of other nets)
    ++i;
    // Reset the scratch message but keep its length: SetDLC below resizes only when the length
    // changes, every byte up to the length is written, those beyond it stay 0.
    m_msg.m_dwID = 0;
    m_msg.m_MsgType = 0;
    m_msg.m_bReserved = 0;
    if (i >= n)
        return skip(skUnreadable, &CanLog_AscUnreadableIdentifier);
    std::string_view idw = w[i++];
    if (isWord(idw, "statistic:") || isWord(idw, "status:chip"))
        return lrNone;
    bool ext = false;
    if (!idw.empty() && (idw.back() == 'x' || idw.back() == 'X')) {
        ext = true;
        idw.remove_suffix(1);
    }
    uint64_t id;
    if (!number(idw, m_decimal, id, 0x1FFFFFFF)) {
        uint32_t symId = 0;
        bool symExt = false;
        if (!m_lookup || !m_lookup(uint8_t(bus), QString::fromLocal8Bit(idw.data(), qsizetype(idw.size())), symId, symExt))
            return skip(skUnreadable, &CanLog_AscUnreadableIdentifier);
        id = symId;
        ext = symExt;
    }
    if (i + 1 >= n)
        return skip(skUnreadable, &CanLog_AscMissingFields);
    const bool received = !isWord(w[i++], "tx");
    const std::string_view kind = w[i++];
    if (kind == "r" || kind == "R")
        return skip(skRemote);
    if (kind != "d" && kind != "D")
        return lrNone;
    uint64_t len = 0;
    if (i < n && !number(w[i], m_decimal, len, 0xFFFF))
        len = 0;
    ++i;
    if (len > 15)
        return skip(skUnreadable, &CanLog_AscUnreadableLength);
    if (ext || id > 0x7FF)
        m_msg.m_MsgType |= mtExtended;
    m_msg.m_dwID = uint32_t(id);
    // A classic DLC of 9 to 15 carries 8 bytes, as on the bus.
    m_msg.SetDLC(uint16_t(len));
    const int length = m_msg.DataLength();
    uint8_t data[8] = {};
    for (int b = 0; b < length; ++b, ++i)
        if (i < n && !dataByte(w[i], m_decimal, data[b]))
            return skip(skUnreadable, &CanLog_AscUnreadableDataByte);
    m_msg.SetData(data, uint16_t(length));
    if (m_sink && !m_sink(uint8_t(bus), m_msg, received, offset))
        return lrStop;
    return lrFrame;
}
