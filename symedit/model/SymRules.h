#pragma once
// The bit and naming rules of the symbol model, shared with the bit-layout grid.
//
// Numberings of bit i (0 = least significant) of byte b:
//   forward     b * 8 + i        stored multiplexer starts, walks and overlap tests
//   MSB-first   b * 8 + 7 - i    Motorola fields in masks and in the symbol file
//   display     chosen by the model's TMotorolaFormat and TIntelFormat
// The 64-bit data word holds byte 0 in its least significant byte.

#include "symedit/model/SymTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace symedit {

// Forward <-> MSB-first: mirrors the bit inside its byte (its own inverse).
constexpr int MirrorBit(int p) { return p < 0 ? p : (p / 8) * 8 + 7 - (p % 8); }

// The last forward position of a field walked from its start, and back.
int EndBit(int start, int length, bool motorola);
int StartBit(int last, int length, bool motorola);
// One step of a walk from the more towards the less significant bit.
constexpr int NextBit(int p, bool motorola) { return motorola ? (p % 8 != 0 ? p - 1 : p + 15) : p + 1; }

// True when the two fields (forward starts) share no bit; a field of length <= 0 has no bits.
bool BitsDisjoint(int start1, int length1, bool motorola1, int start2, int length2, bool motorola2);

// Mask of a field in the 64-bit data word: Intel with the forward start, Motorola with the
// MSB-first start. 0 for a field that does not lie inside the 64 bits.
std::uint64_t GetBitMask(int start, int length, bool motorola);
// The low length bits set; 2^64 - 1 from 64 bits on, 0 for length <= 0.
constexpr std::uint64_t LowBits(int length)
{
    return length <= 0 ? 0 : length >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << length) - 1;
}
// The raw value of a field in the data word, and the word with a raw value placed into it.
std::uint64_t ExtractField(std::uint64_t data, int start, int length, bool motorola);
std::uint64_t PlaceField(std::uint64_t data, std::uint64_t raw, int start, int length, bool motorola);
constexpr std::uint64_t SwapInt64(std::uint64_t v) { return __builtin_bswap64(v); }

std::uint64_t MakeInt64(std::int32_t lo, std::int32_t hi);
void SplitInt64(std::uint64_t v, std::int32_t &lo, std::int32_t &hi);

// Base-2 digits, at least 8 and at most 32.
QString IntToBinText(std::uint32_t value);
QString DataTypeToKeyword(int dataType);

bool FDLengthOfDLC(int dlc, int &length);
bool DLCOfFDLength(int length, int &dlc);
bool NormalizeFDLength(int &length);
bool IsFDLength(int length);

QString FormatVersionToText(int version);
// False (and no change) for an empty text, a text without '.', or the current version.
bool TextToFormatVersion(const QString &text, int &version);

// Dots removed, cut to 32 characters.
QString CleanName(const QString &name);

enum class TCharCheck { AllInSet, NoneInSet };
// A set of Latin-1 characters; characters above 255 are in no set.
struct TCharSet
{
    std::uint64_t bits[4] = {0, 0, 0, 0};
    bool has(QChar c) const { return c.unicode() < 256 && (bits[c.unicode() >> 6] >> (c.unicode() & 63)) & 1; }
    TCharSet &add(char from, char to);
    TCharSet &add(const char *chars);
};
const TCharSet &NameChars();        // A-Z a-z 0-9 _
const TCharSet &ForbiddenChars();   // " ' ; ]
const TCharSet &LetterChars();      // A-Z a-z _
const TCharSet &MuxNameChars();     // the name set plus blank and '-'
bool HasInvalidChars(const QString &name, TCharCheck mode, const TCharSet &set, const TCharSet &first);

// Start of a field in display numbering from its forward start, and back.
int ToDisplayStart(int forward, int length, bool motorola, TMotorolaFormat mf, TIntelFormat ifmt);
int FromDisplayStart(int display, int length, bool motorola, TMotorolaFormat mf, TIntelFormat ifmt);

// The new bit inside the byte when a field of the given length changes its byte order.
int MoveBitForByteOrder(int bit, int length, bool toMotorola);

// "%s_Copy", then "%s_Copy2", "%s_Copy3", ... until taken(name) is false.
template <class Taken>
QString CopyName(const QString &base, Taken taken)
{
    QString name = base + QStringLiteral("_Copy");
    for (int n = 2; taken(name); ++n)
        name = base + QStringLiteral("_Copy") + QString::number(n);
    return name;
}

// Which bits a set of fields occupies, and which of them more than one field holds; answers
// overlap questions the way BitsDisjoint does, in one walk per field.
class TBitOccupancy
{
public:
    void Clear() { m_once.clear(); m_twice.clear(); }
    void Add(int start, int length, bool motorola);
    // True when the field shares a bit with the fields added.
    bool Overlaps(int start, int length, bool motorola) const;
    // True when a bit of the field is held by two added fields.
    bool SharedBy(int start, int length, bool motorola) const;

private:
    static bool test(const std::vector<std::uint64_t> &v, int p) { return p >= 0 && size_t(p >> 6) < v.size() && (v[size_t(p >> 6)] >> (p & 63)) & 1; }
    std::vector<std::uint64_t> m_once, m_twice;
};

// DBC correction: characters outside allowed removed, then leading ones until a letter or '_'.
QString CorrectNameChars(const QString &name, const TCharSet &allowed);

} // namespace symedit
