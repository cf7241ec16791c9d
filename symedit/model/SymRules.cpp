#include "symedit/model/SymRules.h"

namespace symedit {

int EndBit(int start, int length, bool motorola)
{
    if (!motorola)
        return start + length - 1;
    int p = start;
    for (int i = 1; i < length; ++i)
        p = NextBit(p, true);
    return p;
}

int StartBit(int last, int length, bool motorola)
{
    if (!motorola)
        return last - length + 1;
    int p = last;
    for (int i = 1; i < length; ++i)
        p = (p + 1) % 8 == 0 ? p - 15 : p + 1;
    return p;
}

bool BitsDisjoint(int start1, int length1, bool motorola1, int start2, int length2, bool motorola2)
{
    if (length1 <= 0 || length2 <= 0)
        return true;
    // Intel against Intel is an interval test; every other pair walks the bits.
    if (!motorola1 && !motorola2)
        return start1 + length1 <= start2 || start2 + length2 <= start1;
    int p = start1;
    for (int i = 0; i < length1; ++i, p = NextBit(p, motorola1)) {
        int q = start2;
        for (int j = 0; j < length2; ++j, q = NextBit(q, motorola2))
            if (p == q)
                return false;
    }
    return true;
}

std::uint64_t GetBitMask(int start, int length, bool motorola)
{
    if (length <= 0 || start < 0 || start + length > 64)
        return 0;
    const std::uint64_t ones = LowBits(length);
    if (!motorola)
        return ones << start;
    return SwapInt64(ones << (64 - start - length));
}

std::uint64_t ExtractField(std::uint64_t data, int start, int length, bool motorola)
{
    const std::uint64_t mask = GetBitMask(start, length, motorola);
    if (!mask)
        return 0;
    if (!motorola)
        return (data & mask) >> start;
    return SwapInt64(data & mask) >> (64 - start - length);
}

std::uint64_t PlaceField(std::uint64_t data, std::uint64_t raw, int start, int length, bool motorola)
{
    const std::uint64_t mask = GetBitMask(start, length, motorola);
    if (!mask)
        return data;
    raw &= LowBits(length);
    const std::uint64_t placed = motorola ? SwapInt64(raw << (64 - start - length)) : raw << start;
    return (data & ~mask) | (placed & mask);
}

std::uint64_t MakeInt64(std::int32_t lo, std::int32_t hi)
{
    return (std::uint64_t(std::uint32_t(hi)) << 32) | std::uint32_t(lo);
}

void SplitInt64(std::uint64_t v, std::int32_t &lo, std::int32_t &hi)
{
    lo = std::int32_t(std::uint32_t(v));
    hi = std::int32_t(std::uint32_t(v >> 32));
}

QString IntToBinText(std::uint32_t value)
{
    QString s = QString::number(value, 2);
    return s.size() < 8 ? s.rightJustified(8, QLatin1Char('0')) : s;
}

QString DataTypeToKeyword(int dataType)
{
    static const char *const words[] = {"bit", "char", "string", "signed", "unsigned", "float", "enum", "double"};
    return dataType >= 1 && dataType <= 8 ? QString::fromLatin1(words[dataType - 1]) : QString();
}

namespace {
constexpr int kFDLengths[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
}

bool FDLengthOfDLC(int dlc, int &length)
{
    length = dlc >= 0 && dlc < 16 ? kFDLengths[dlc] : 0;
    return dlc >= 0 && dlc < 16;
}

bool DLCOfFDLength(int length, int &dlc)
{
    for (int i = 0; i < 16; ++i)
        if (kFDLengths[i] == length) {
            dlc = i;
            return true;
        }
    dlc = 0;
    return false;
}

bool IsFDLength(int length)
{
    int dlc;
    return DLCOfFDLength(length, dlc);
}

bool NormalizeFDLength(int &length)
{
    if (IsFDLength(length))
        return true;
    length = 0;
    return false;
}

QString FormatVersionToText(int version)
{
    return QStringLiteral("%1.%2").arg((version >> 8) & 0xFF).arg(version & 0xFF);
}

bool TextToFormatVersion(const QString &text, int &version)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    if (text.isEmpty() || dot < 0)
        return false;
    bool ok = false;
    int major = text.left(dot).toInt(&ok);
    if (!ok)
        major = 6;
    int minor = text.mid(dot + 1).toInt(&ok);
    if (!ok)
        minor = 0;
    const int v = (major * 256 + (minor & 0xFF)) & 0xFFFF;
    if (v == version)
        return false;
    version = v;
    return true;
}

QString CleanName(const QString &name)
{
    QString s = name;
    s.remove(QLatin1Char('.'));
    return s.left(32);
}

TCharSet &TCharSet::add(char from, char to)
{
    for (int c = (unsigned char)from; c <= (unsigned char)to; ++c)
        bits[c >> 6] |= std::uint64_t(1) << (c & 63);
    return *this;
}

TCharSet &TCharSet::add(const char *chars)
{
    for (; *chars; ++chars)
        add(*chars, *chars);
    return *this;
}

const TCharSet &NameChars()
{
    static const TCharSet s = TCharSet().add('A', 'Z').add('a', 'z').add('0', '9').add("_");
    return s;
}

const TCharSet &ForbiddenChars()
{
    static const TCharSet s = TCharSet().add("\"';]");
    return s;
}

const TCharSet &LetterChars()
{
    static const TCharSet s = TCharSet().add('A', 'Z').add('a', 'z').add("_");
    return s;
}

const TCharSet &MuxNameChars()
{
    static const TCharSet s = TCharSet(NameChars()).add(" -");
    return s;
}

bool HasInvalidChars(const QString &name, TCharCheck mode, const TCharSet &set, const TCharSet &first)
{
    if (name.isEmpty())
        return true;
    for (QChar c : name) {
        const bool in = set.has(c);
        if (mode == TCharCheck::AllInSet ? !in : in)
            return true;
    }
    return !first.has(name.at(0));
}

int ToDisplayStart(int forward, int length, bool motorola, TMotorolaFormat mf, TIntelFormat ifmt)
{
    if (forward < 0)
        return forward;
    if (!motorola)
        return ifmt == ifSequentiell ? MirrorBit(forward) : forward;
    switch (mf) {
    case mfForwardLSB: return EndBit(forward, length, true);
    case mfSequentiell: return MirrorBit(forward);
    default: return forward;
    }
}

int FromDisplayStart(int display, int length, bool motorola, TMotorolaFormat mf, TIntelFormat ifmt)
{
    if (display < 0)
        return display;
    if (!motorola)
        return ifmt == ifSequentiell ? MirrorBit(display) : display;
    switch (mf) {
    case mfForwardLSB: return StartBit(display, length, true);
    case mfSequentiell: return MirrorBit(display);
    default: return display;
    }
}

int MoveBitForByteOrder(int b, int length, bool toMotorola)
{
    if (toMotorola)
        return b + length <= 8 ? b + length - 1 : (b == 0 ? 7 : b - 1);
    return length <= b + 1 ? b - length + 1 : (b == 7 ? 0 : b + 1);
}

QString CorrectNameChars(const QString &name, const TCharSet &allowed)
{
    QString s;
    for (QChar c : name)
        if (allowed.has(c))
            s += c;
    int i = 0;
    while (i < s.size() && !LetterChars().has(s.at(i)))
        ++i;
    return s.mid(i);
}

void TBitOccupancy::Add(int start, int length, bool motorola)
{
    int p = start;
    for (int i = 0; i < length; ++i, p = NextBit(p, motorola)) {
        if (p < 0)
            continue;
        const size_t w = size_t(p >> 6);
        if (w >= m_once.size()) {
            m_once.resize(w + 1, 0);
            m_twice.resize(w + 1, 0);
        }
        const std::uint64_t b = std::uint64_t(1) << (p & 63);
        if (m_once[w] & b)
            m_twice[w] |= b;
        m_once[w] |= b;
    }
}

bool TBitOccupancy::Overlaps(int start, int length, bool motorola) const
{
    int p = start;
    for (int i = 0; i < length; ++i, p = NextBit(p, motorola))
        if (test(m_once, p))
            return true;
    return false;
}

bool TBitOccupancy::SharedBy(int start, int length, bool motorola) const
{
    int p = start;
    for (int i = 0; i < length; ++i, p = NextBit(p, motorola))
        if (test(m_twice, p))
            return true;
    return false;
}

} // namespace symedit
