// Writing the trace file: the header with its connection table and the lines of the entries
// and frames in the versions 1.3 and 2.1, the fields formatted by hand (see below).
#include "veltrix/trace/TraceFileFormat.h"

#include "common/DateTimeFormat.h"
#include "common/Format.h"
#include "common/MicroTime.h"
#include "veltrix/trace/TraceFields.h"
#include "veltrix/trace/TracePowersOfTen.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr char kCRLF[] = "\r\n";

// ---- writing: the fields of the line formats, by hand, because the writer runs once per
// recorded frame of a file-type trace ----
//
// A line is formatted straight into room made at the end of the output (one resize before,
// one after, no copy); texts are appended behind it. Every helper writes at `p` and answers
// the end.

struct TDigitPairs {
    char dec[200];
    char hex[512];
    constexpr TDigitPairs() : dec(), hex()
    {
        constexpr char digits[] = "0123456789ABCDEF";
        for (int i = 0; i < 100; ++i) {
            dec[2 * i] = char('0' + i / 10);
            dec[2 * i + 1] = char('0' + i % 10);
        }
        for (int i = 0; i < 256; ++i) {
            hex[2 * i] = digits[i >> 4];
            hex[2 * i + 1] = digits[i & 15];
        }
    }
};
constexpr TDigitPairs kPairs;


static_assert(std::endian::native == std::endian::little, "the digit words are stored in memory order");

// "%*u": right-aligned in `width` (wider numbers take what they need; widths stay below 16).
// The general form, for what the word forms below do not take.
char *putDec(char *p, uint64_t v, int width = 0)
{
    if (v < 100) {
        const int n = v < 10 ? 1 : 2;
        if (n < width) {
            std::memcpy(p, "                ", 16);
            p += width - n;
        }
        if (n == 1)
            *p = char('0' + v);
        else
            std::memcpy(p, kPairs.dec + 2 * v, 2);
        return p + n;
    }
    // Digits from the bit length (1233/4096 is just above log10 2), corrected by one compare.
    const int t = ((64 - __builtin_clzll(v | 1)) * 1233) >> 12;
    const int n = std::max(1, t + (v >= tracefile::kPow10[t] ? 1 : 0));
    if (n < width) {
        std::memcpy(p, "                ", 16);
        p += width - n;
    }
    char *q = p + n;
    while (v >= 100) {
        const unsigned r = unsigned(v % 100);
        v /= 100;
        q -= 2;
        std::memcpy(q, kPairs.dec + 2 * r, 2);
    }
    if (v >= 10)
        std::memcpy(q - 2, kPairs.dec + 2 * v, 2);
    else
        q[-1] = char('0' + v);
    return p + n;
}

// The eight decimal digits of v < 10^8 as byte values 0..9 in text order, all at once: two
// lanes of four digits, split into four of two, then eight of one (each division by the
// multiply and shift that is exact in its lane's range).
[[gnu::always_inline]] inline uint64_t decDigits8(uint32_t v)
{
    uint64_t x = (v / 10000) | (uint64_t(v % 10000) << 32);
    uint64_t y = ((x * 10486) >> 20) & 0x0000007F0000007Full;
    x = y | ((x - y * 100) << 16);
    y = ((x * 103) >> 10) & 0x000F000F000F000Full;
    return y | ((x - y * 10) << 8);
}
constexpr uint64_t kZeros8 = 0x3030303030303030ull;

// "%8u" of v < 10^8 as one word: the leading zeros become blanks (the last digit stays).
[[gnu::always_inline]] inline uint64_t decText8(uint32_t v)
{
    const uint64_t d = decDigits8(v);
    const int zeros = d ? __builtin_ctzll(d) >> 3 : 7;
    return d + kZeros8 - (0x1010101010101010ull & ((uint64_t(1) << (8 * zeros)) - 1));
}

[[gnu::always_inline]] inline char *putWord(char *p, uint64_t w)
{
    std::memcpy(p, &w, 8);
    return p + 8;
}

// "%8u" and "%6u" (the line numbers) and "%9u" (the milliseconds of an offset).
[[gnu::always_inline]] inline char *putDec8(char *p, uint64_t v)
{
    return v < 100000000 ? putWord(p, decText8(uint32_t(v))) : putDec(p, v, 8);
}
[[gnu::always_inline]] inline char *putDec6(char *p, uint64_t v)
{
    if (v >= 1000000)
        return putDec(p, v, 6);
    putWord(p, decText8(uint32_t(v)) >> 16);  // two blanks fewer; the two bytes behind are written next
    return p + 6;
}
[[gnu::always_inline]] inline char *putDec9(char *p, uint64_t v)
{
    if (v < 100000000) {
        *p = ' ';
        return putWord(p + 1, decText8(uint32_t(v)));
    }
    if (v < 1000000000) {
        *p = char('0' + v / 100000000);
        return putWord(p + 1, decDigits8(uint32_t(v % 100000000)) + kZeros8);
    }
    return putDec(p, v, 9);
}

// "%-*u": left-aligned in `width`.
[[gnu::always_inline]] inline char *putDecLeft(char *p, uint64_t v, int width)
{
    if (v < 100) {  // bus and length codes
        std::memcpy(p, "                ", 16);
        if (v < 10)
            *p = char('0' + v);
        else
            std::memcpy(p, kPairs.dec + 2 * v, 2);
        return p + std::max(width, v < 10 ? 1 : 2);
    }
    char *const end = putDec(p, v);
    if (end - p >= width)
        return end;
    std::memcpy(end, "                ", 16);
    return p + width;
}

// "%0.*X": at least `digits` upper-case digits.
char *putHex(char *p, uint64_t v, int digits)
{
    const int n = std::max(digits, (67 - __builtin_clzll(v | 1)) / 4);
    int i = n;
    for (; i >= 2; i -= 2, v >>= 8)
        std::memcpy(p + i - 2, kPairs.hex + 2 * (v & 255), 2);
    if (i)
        p[0] = "0123456789ABCDEF"[v & 15];
    return p + n;
}

// "%0.8X" and "%0.4X" of an identifier: two digits per byte from the pair table (a load
// and a store a byte, fewer steps than spreading the nibbles in a register).
[[gnu::always_inline]] inline void putHexPair(char *p, uint32_t byte) { std::memcpy(p, kPairs.hex + 2 * byte, 2); }
[[gnu::always_inline]] inline char *putHex8(char *p, uint32_t v)
{
    putHexPair(p, v >> 24);
    putHexPair(p + 2, (v >> 16) & 255);
    putHexPair(p + 4, (v >> 8) & 255);
    putHexPair(p + 6, v & 255);
    return p + 8;
}
[[gnu::always_inline]] inline char *putHex4(char *p, uint32_t v)
{
    if (v > 0xFFFF)
        return putHex(p, v, 4);
    putHexPair(p, v >> 8);
    putHexPair(p + 2, v & 255);
    return p + 4;
}

// "%9u.%.3u" of an offset in µs.
[[gnu::always_inline]] inline char *putOffset(char *p, uint64_t micros)
{
    const uint64_t ms = micros / 1000;
    const unsigned us = unsigned(micros - ms * 1000);
    p = putDec9(p, ms);
    p[0] = '.';
    p[1] = char('0' + us / 100);
    std::memcpy(p + 2, kPairs.dec + 2 * (us % 100), 2);
    return p + 4;
}

char *put(char *p, const char *s, size_t n)
{
    std::memcpy(p, s, n);
    return p + n;
}
template <size_t N>
char *put(char *p, const char (&s)[N])
{
    return put(p, s, N - 1);
}

// " XX" of each byte as one 4-byte word (the fourth byte is overwritten next).
struct TByteWords {
    uint32_t word[256];
    constexpr TByteWords() : word()
    {
        constexpr char digits[] = "0123456789ABCDEF";
        for (int i = 0; i < 256; ++i)
            word[i] = uint32_t(' ') | uint32_t(uint8_t(digits[i >> 4])) << 8 | uint32_t(uint8_t(digits[i & 15])) << 16 |
                      uint32_t(' ') << 24;
    }
};
constexpr TByteWords kByteWords;

// " XX" per data byte (the line's room has a byte to spare behind the last). Eight at a
// time at fixed offsets first (a classic frame in one go, no loop step per byte).
[[gnu::always_inline]] inline char *putData(char *p, const uint8_t *data, int count)
{
    for (; count >= 8; count -= 8, data += 8, p += 24) {
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i)
            std::memcpy(p + 3 * i, &kByteWords.word[data[i]], 4);
    }
    for (int i = 0; i < count; ++i) {
        std::memcpy(p, &kByteWords.word[data[i]], 4);
        p += 3;
    }
    return p;
}

// " XX" per byte from `from` on; bytes beyond the frame's length are 0, as GetData8 has
// them.
char *putBytes(char *p, const TTraceFrame &f, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        std::memcpy(p, &kByteWords.word[i < f.length ? f.data[i] : 0], 4);
        p += 3;
    }
    return p;
}

// Room for one line at the end of `out`; Done gives back what the line did not use. The
// recorder's blocks are reserved ahead, so a line usually fits behind the end: it is
// written there and the size set once (a resize per line costs a fifth of the line).
class TLineRoom
{
public:
    TLineRoom(QByteArray &out, qsizetype room) : m_out(out), m_at(out.size())
    {
        QByteArray::DataPointer &d = out.data_ptr();
        m_inPlace = !d.needsDetach() && d.freeSpaceAtEnd() > room;
        if (!m_inPlace)
            out.resize(m_at + room);
        m_begin = d.data() + m_at;
    }
    char *Begin() const { return m_begin; }
    void Done(const char *end)
    {
        const qsizetype size = m_at + (end - m_begin);
        if (m_inPlace) {
            m_out.data_ptr().size = size;
            m_out.data_ptr().data()[size] = '\0';
        } else {
            m_out.resize(size);
        }
    }

private:
    QByteArray &m_out;
    qsizetype m_at;
    char *m_begin;
    bool m_inPlace;
};

// The fixed part of a message line is below this; the data bytes come on top.
constexpr qsizetype kLineHead = 128;
qsizetype lineRoom(const TTraceFrame &f) { return kLineHead + 3 * qsizetype(std::max<int>(f.length, 4)); }

void text(QByteArray &out, const QString &s) { out.append(s.toUtf8()); }
}  // namespace

// ---------------------------------------------------------------- header writing

QString TTraceFileFormat::StartDateTimeText(double value)
{
    return Format(QStringLiteral("%g"), {value}, TFormatSettings::invariant());
}

QString TTraceFileFormat::startLineText() const
{
    TFormatSettings s = m_settings;
    s.DecimalSeparator = u'.';
    return FormatDateTime(QStringLiteral("ddddd"), m_startDateTime, s) + u' ' +
           FormatMicroDateTime(m_timeFormat, m_startDateTime, s);
}

void TTraceFileFormat::appendConnectionTable(QByteArray &out, uint32_t &lines) const
{
    qsizetype n = 10, m = 14;
    for (const auto &c : m_connections) {
        n = std::max(n, c.name.size());
        m = std::max(m, c.netConnection.size());
    }
    const QString fmt = QStringLiteral(";   %-3s  %-") + QString::number(n) + QStringLiteral("s  %-") +
                        QString::number(m) + QStringLiteral("s  %-8s  %s");
    auto row = [&](const QString &a, const QString &b, const QString &c, const QString &d, const QString &e) {
        text(out, Format(fmt, {a, b, c, d, e}));
        out.append(kCRLF);
        ++lines;
    };
    row(QStringLiteral("Bus"), QStringLiteral("Connection"), QStringLiteral("Net Connection"),
        QStringLiteral("Protocol"), QStringLiteral("Bit rate"));
    for (const auto &c : m_connections)
        row(QString::number(c.bus), c.name, c.netConnection, c.protocol, c.bitrate);
}

uint32_t TTraceFileFormat::WriteHeader(QByteArray &out, uint16_t version)
{
    const bool v2 = version >= Version20;
    uint32_t lines = 0;
    auto line = [&](const QString &s) {
        text(out, s);
        out.append(kCRLF);
        ++lines;
    };
    const QString separator = u';' + QString(79, u'-');
    line(v2 ? QStringLiteral(";$FILEVERSION=2.1") : QStringLiteral(";$FILEVERSION=1.3"));
    if (!m_description.isEmpty())
        line(QStringLiteral(";$DESCRIPTION=") + m_description);
    line(QStringLiteral(";$STARTTIME=") + StartDateTimeText(m_startDateTime));
    if (v2)
        line(QStringLiteral(";$COLUMNS=N,O,T,B,I,d,R,L,D"));
    line(QStringLiteral(";"));
    if (m_includeFileName)
        line(QStringLiteral(";   ") + m_fileName);
    line(QStringLiteral(";   Start time: ") + startLineText());
    line(QStringLiteral(";   Generated by Veltrix v") + m_programVersion);
    if (!m_connections.isEmpty()) {
        line(separator);
        appendConnectionTable(out, lines);
    }
    if (!v2 || !m_connections.isEmpty())
        line(separator);
    if (!v2) {
        line(QStringLiteral(";   Message   Time    Bus  Type   ID    Reserved"));
        line(QStringLiteral(";   Number    Offset  |    |      [hex] |   Data Length Code"));
        line(QStringLiteral(";   |         [ms]    |    |      |     |   |    Data [hex] ..."));
        line(QStringLiteral(";   |         |       |    |      |     |   |    |"));
        line(QStringLiteral(";---+-- ------+------ +- --+-- ---+---- +- -+-- -+ -- -- -- -- -- -- --"));
    } else {
        line(QStringLiteral(";   Message    Time    Type    ID     Rx/Tx"));
        line(QStringLiteral(";   Number     Offset  |  Bus  [hex]  |  Reserved"));
        line(QStringLiteral(";   |          [ms]    |  |    |      |  |  Data Length Code"));
        line(QStringLiteral(";   |          |       |  |    |      |  |  |    Data [hex] ..."));
        line(QStringLiteral(";   |          |       |  |    |      |  |  |    |"));
        line(QStringLiteral(";---+--- ------+------ +- +- --+----- +- +- +--- +- -- -- -- -- -- -- --"));
    }
    m_firstDataLine = lines + 1;
    return lines;
}

// ---------------------------------------------------------------- entry writing

void TTraceFileFormat::WriteEntry13(QByteArray &out, const TLogEntry &e, uint32_t number) const
{
    if (e.IsComment()) {
        out.append(';');
        text(out, e.Text());
        out.append(kCRLF);
    } else if (e.IsMessage()) {
        WriteFrame13(out, TTraceFrame(*e.MsgBuff()), e.Time(), e.Bus(), e.IsReceived(), number);
    }
    // events, commands and parse errors have no 1.3 form
}

void TTraceFileFormat::WriteFrame13(QByteArray &out, const TTraceFrame &f, uint64_t time, uint8_t bus, bool received,
                                    uint32_t number) const
{
    TLineRoom room(out, lineRoom(f));
    char *p = room.Begin();
    p = putDec6(p, number);
    p = put(p, ") ");
    p = putOffset(p, time >= m_startTime ? time - m_startTime : 0);
    *p++ = ' ';
    p = putDecLeft(p, bus, 2);
    *p++ = ' ';
    if (f.Is(mtStatus)) {
        p = put(p, "Warng ");
        p = putHex8(p, f.id);
        p = put(p, " -  ");
        p = putDecLeft(p, f.dlc, 4);
        p = putData(p, f.data, f.length);
        *p++ = ' ';
        room.Done(p);
        // The status names are the message's own.
        TMsgBuff status;
        status.m_MsgType = f.type;
        status.SetDataLength(f.length);
        status.SetData(f.data, f.length);
        text(out, status.StatusText());
        out.append(kCRLF);
        return;
    }
    if (f.Is(TMsgType(mtErrorFrame | mtErrorCounter))) {
        p = put(p, "Error     ");
        p = putHex4(p, f.id);
        p = put(p, " -  ");
        p = putDecLeft(p, f.dlc, 4);
        p = putBytes(p, f, 0, 4);
    } else {
        p = received ? put(p, "Rx") : put(p, "Tx");
        const bool ext = f.Is(mtExtended);
        p = ext ? putHex8(put(p, "    "), f.id) : putHex4(put(p, "        "), f.id);
        // A long J1939 frame keeps its destination in the reserved column, as in 2.1.
        if (ext && !f.Is(mtRemote) && isJ1939Bus(bus) && f.length > 8) {
            *p++ = ' ';
            p = putHex(p, f.reserved, 2);
            *p++ = ' ';
        } else {
            p = put(p, " -  ");
        }
        p = putDecLeft(p, f.Is(mtJ1939) ? f.length : f.dlc, 4);
        p = f.Is(mtRemote) ? put(p, " RTR") : putData(p, f.data, f.length);
    }
    p = put(p, kCRLF);
    room.Done(p);
}

void TTraceFileFormat::WriteEntry21(QByteArray &out, const TLogEntry &e, uint32_t number) const
{
    if (e.IsComment() || e.IsCommand()) {
        out.append(';');
        if (e.IsCommand())
            out.append((e.Flags() & lfCommandExecute) ? "$EXECUTE=" : "$PRINT=");
        text(out, e.Text());
        out.append(kCRLF);
        return;
    }
    if (e.IsMessage()) {
        WriteFrame21(out, TTraceFrame(*e.MsgBuff()), e.Time(), e.Bus(), e.IsReceived(), number);
        return;
    }
    if (!e.IsEvent())
        return;
    TLineRoom room(out, kLineHead);
    char *p = room.Begin();
    p = putDec(p, number, 8);
    *p++ = ' ';
    p = putOffset(p, e.Time() >= m_startTime ? e.Time() - m_startTime : 0);
    p = put(p, " EV ");
    p = e.Bus() ? putDecLeft(p, e.Bus(), 2) : put(p, "- ");
    *p++ = ' ';
    room.Done(p);
    text(out, e.Text());
    out.append(kCRLF);
}

void TTraceFileFormat::WriteFrame21(QByteArray &out, const TTraceFrame &f, uint64_t time, uint8_t bus, bool received,
                                    uint32_t number) const
{
    TLineRoom room(out, lineRoom(f));
    char *p = room.Begin();
    p = putDec8(p, number);
    *p++ = ' ';
    p = putOffset(p, time >= m_startTime ? time - m_startTime : 0);
    auto head = [&](const char *code) {
        p[0] = ' ';
        p[1] = code[0];
        p[2] = code[1];
        p[3] = ' ';
        p = putDecLeft(p + 4, bus, 2);
    };
    if (f.Is(mtStatus)) {
        head("ST");
        p = put(p, "        - Rx -  4   ");
        p = putBytes(p, f, 0, 4);
    } else if (f.Is(mtErrorFrame)) {
        head("ER");
        p = put(p, "        - Rx -  5   ");
        *p++ = ' ';
        p = putHex(p, f.id, 2);
        p = putBytes(p, f, 0, 4);
    } else if (f.Is(mtErrorCounter)) {
        head("EC");
        p = put(p, "        - Rx -  2   ");
        p = putBytes(p, f, 2, 2);
    } else {
        const char *code = "DT";
        if (f.Is(mtRemote))
            code = "RR";
        else if (f.Is(mtFD))
            code = f.Is(mtBRS) ? (f.Is(mtESI) ? "BI" : "FB") : (f.Is(mtESI) ? "FE" : "FD");
        head(code);
        const bool ext = f.Is(mtExtended);
        p = ext ? putHex8(put(p, " "), f.id) : putHex4(put(p, "     "), f.id);
        *p++ = ' ';
        p = received ? put(p, "Rx") : put(p, "Tx");
        if (ext && !f.Is(mtRemote) && isJ1939Bus(bus) && f.length > 8) {
            *p++ = ' ';
            p = putHex(p, f.reserved, 2);
            *p++ = ' ';
        } else {
            p = put(p, " -  ");
        }
        if (f.Is(mtRemote)) {
            p = putDecLeft(p, f.dlc, 2);
        } else {
            p = putDecLeft(p, f.Is(mtJ1939) ? f.length : f.dlc, 4);
            p = putData(p, f.data, f.length);
        }
    }
    p = put(p, kCRLF);
    room.Done(p);
}

