#pragma once

// Word and field functions over the editor's comma-separated settings, the
// "|"-separated command hints and typed identifiers. Positions are 1-based.
//
// Word rule: every maximal run of non-delimiters is a word, and every
// delimiter that directly follows another delimiter stands for one empty word
// at its place; a single delimiter at either end adds none ("a,,b" has three
// words, ",,a" two, "a,," two). Delimiter sets hold 8-bit codes: a character
// above 255 is never a delimiter. Field functions take one delimiter
// character, compared by its full code.

#include <QString>
#include <QStringList>

#include <bitset>
#include <initializer_list>

namespace symedit {

class TCharSet8
{
public:
    TCharSet8() = default;
    TCharSet8(std::initializer_list<char16_t> chars)
    {
        for (char16_t c : chars)
            if (c < 256)
                m_bits.set(c);
    }
    bool Contains(QChar c) const { return c.unicode() < 256 && m_bits.test(c.unicode()); }

private:
    std::bitset<256> m_bits;
};

void SortStrings(QStringList &items);

int WordCount(const QString &text, const TCharSet8 &delims);
int FieldCount(const QString &text, QChar delim);
int WordPosition(int n, const QString &text, const TCharSet8 &delims);
int FieldPosition(int n, const QString &text, QChar delim);
QString ExtractWord(int n, const QString &text, const TCharSet8 &delims);
QString ExtractField(int n, const QString &text, QChar delim);
QString ReplaceWord(int n, const QString &text, const QString &newWord, const TCharSet8 &delims);

// Rewrites every word that holds the marker. Mode 0: a word cut before the
// marker that reads as 32-bit hexadecimal becomes affix + cut text ("1Ah" ->
// "$1A"); mode 1: a word that reads as a non-negative integer (decimal, or
// hexadecimal after "$") becomes its upper-case hexadecimal of at least two
// digits + affix. Other words and modes stay as they are.
QString ConvertNumberWords(const QString &text, const QString &marker, const QString &affix,
                           const TCharSet8 &delims, int mode);

QString QuoteSingle(const QString &text);
QString QuoteDouble(const QString &text);
// Without the leading and trailing characters of code 32 or below.
QString TrimText(const QString &text);

} // namespace symedit
