/*
 * Splits, rewrites, sorts, quotes and trims short texts. The word and field functions differ only
 * in the delimiter test they hand to scan, which does the counting and locating for both.
 * ReplaceWord builds on those positions, and ConvertNumberWords runs it over each word in turn.
 * The functions share no state and return new strings, except SortStrings, which reorders the
 * caller's list.
 */
#include "symedit/ui/OpHHMisc.h"

#include <cctype>
#include <functional>

namespace symedit {

namespace {

using TIsDelim = std::function<bool(QChar)>;

// The scan of the word rule: the count, and the 1-based position of word n
// (0 when it is an empty word or missing; past the end when the text ends in
// that empty word).
struct TScan
{
    int count = 0;
    int position = 0;
};

TScan scan(const QString &text, const TIsDelim &isDelim, int n)
{
    TScan r;
    const int len = int(text.size());
    int i = 0;
    while (i < len) {
        while (i < len && isDelim(text[i])) {
            // Only a delimiter after another one counts, so "a,,b" reaches 2 at its second comma
            // and 3 at b.
            if (i > 0 && isDelim(text[i - 1]))
                ++r.count;
            ++i;
        }
        if (i < len) {
            ++r.count;
            // Only a non-empty word stops the scan here. With n = 0 the test never holds and the
            // whole text is counted.
            if (n > 0 && r.count == n) {
                r.position = i + 1;
                return r;
            }
        }
        while (i < len && !isDelim(text[i]))
            ++i;
        if (n > 0 && r.count == n && r.position == 0 && i >= len)
            break;
    }
    // Word n is the empty one at the very end: "a,,", n = 2 gives 4, one past the text. For "a,,b"
    // the count has moved on to 3, so the position stays 0.
    if (n > 0 && r.count == n && r.position == 0 && len > 1 && isDelim(text[len - 1]) && isDelim(text[len - 2]))
        r.position = len + 1;
    return r;
}

QString extract(int n, const QString &text, const TIsDelim &isDelim)
{
    const int pos = scan(text, isDelim, n).position;
    if (pos <= 0 || pos > text.size())
        return QString();
    int end = pos - 1;
    while (end < text.size() && !isDelim(text[end]))
        ++end;
    return text.mid(pos - 1, end - (pos - 1));
}

TIsDelim setOf(const TCharSet8 &delims)
{
    // Holds a reference, so the set must outlive the returned test; the callers below use it up
    // within one expression.
    return [&delims](QChar c) { return delims.Contains(c); };
}

TIsDelim charOf(QChar delim)
{
    return [delim](QChar c) { return c == delim; };
}

bool readsAsHex32(const QString &digits, quint32 &value)
{
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    // toUInt alone would also take a sign, blanks or a "0x" prefix, so each character must be a
    // plain hex digit. Eight digits at most always fit 32 bits.
    for (QChar c : digits)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 127)
            return false;
    bool ok = false;
    value = digits.toUInt(&ok, 16);
    return ok;
}

} // namespace

void SortStrings(QStringList &items)
{
    // An exchange sort that steps back after a swap; equal items keep their order.
    int i = 0;
    while (i < int(items.size()) - 1) {
        // Swapping only on strictly greater keeps equal items in order and lets the loop end. b,
        // c, a becomes b, a, c, steps back, then a, b, c.
        if (items[i].compare(items[i + 1], Qt::CaseSensitive) > 0) {
            items.swapItemsAt(i, i + 1);
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
}

int WordCount(const QString &text, const TCharSet8 &delims) { return scan(text, setOf(delims), 0).count; }
int FieldCount(const QString &text, QChar delim) { return scan(text, charOf(delim), 0).count; }
int WordPosition(int n, const QString &text, const TCharSet8 &delims) { return scan(text, setOf(delims), n).position; }
int FieldPosition(int n, const QString &text, QChar delim) { return scan(text, charOf(delim), n).position; }
QString ExtractWord(int n, const QString &text, const TCharSet8 &delims) { return extract(n, text, setOf(delims)); }
QString ExtractField(int n, const QString &text, QChar delim) { return extract(n, text, charOf(delim)); }

QString ReplaceWord(int n, const QString &text, const QString &newWord, const TCharSet8 &delims)
{
    const int pos = WordPosition(n, text, delims);
    if (pos <= 0)
        return text;
    // Position past the end means a trailing empty word, filled by appending: "a,," with X for
    // word 2 becomes "a,,X". An empty word further in has position 0 and leaves the text unchanged
    // above.
    if (pos > text.size())
        return text + newWord;
    int end = pos - 1;
    while (end < text.size() && !delims.Contains(text[end]))
        ++end;
    QString result = text;
    result.replace(pos - 1, end - (pos - 1), newWord);
    return result;
}

QString ConvertNumberWords(const QString &text, const QString &marker, const QString &affix,
                           const TCharSet8 &delims, int mode)
{
    QString result = text;
    // Counted once, while words are taken from the changing result; the numbering holds as long as
    // the affix contains no delimiter.
    const int words = WordCount(text, delims);
    for (int i = 1; i <= words; ++i) {
        const QString word = ExtractWord(i, result, delims);
        if (marker.isEmpty() || !word.contains(marker))
            continue;
        QString replacement = word;
        if (mode == 0) {
            // Everything from the first marker on is dropped. A word that starts with the marker
            // leaves an empty cut, which does not read as hexadecimal, so it stays as it is.
            const QString cut = word.left(word.indexOf(marker));
            quint32 value = 0;
            if (readsAsHex32(cut, value))
                replacement = affix + cut;
        } else if (mode == 1) {
            bool ok = false;
            qint64 value = -1;
            if (word.startsWith(QLatin1Char('$'))) {
                quint32 v = 0;
                ok = readsAsHex32(word.mid(1), v);
                value = v;
            } else {
                value = word.toLongLong(&ok, 10);
                // Keeps decimals within the same 32-bit range as the "$" form.
                ok = ok && value <= 0xFFFFFFFFLL;
            }
            // Upper-casing comes before the affix is added, so the affix keeps its case: "$1a"
            // with affix "h" gives "1Ah", and "$5" gives "05h".
            if (ok && value >= 0)
                replacement = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper() + affix;
        } else {
            continue;
        }
        result = ReplaceWord(i, result, replacement, delims);
    }
    return result;
}

namespace {
QString quoted(const QString &text, QChar quote)
{
    // One quote at either end is enough to leave the text alone, so quoting twice adds nothing.
    // The empty test must come first because front and back need a character.
    if (text.isEmpty() || text.front() == quote || text.back() == quote)
        return text;
    return quote + text + quote;
}
} // namespace

QString QuoteSingle(const QString &text) { return quoted(text, QLatin1Char('\'')); }
QString QuoteDouble(const QString &text) { return quoted(text, QLatin1Char('"')); }

QString TrimText(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    // Stops at first, so a text of blanks only ends with both equal and yields an empty string.
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

} // namespace symedit
