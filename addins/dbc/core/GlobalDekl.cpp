/*
 * Recognises DBC keywords, attribute names and frame formats, prepares texts and enum tables, and
 * keeps settings in the registry. The lookups ignore ASCII case and return a position in their
 * table counted from 1, with 0 for no match, so the order of the tables fixes the ids. The keyword
 * lookup on raw characters runs in stages: a direct check of frequent words, two bit tables built
 * at compile time, and a full compare for what is left.
 */
#include "addins/dbc/core/GlobalDekl.h"

#include "common/Crypt_Impl.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace dbc {
namespace {

// A word's place here is its id, so "BU_" is 1 and "SG_" is 4, and the kw constants must agree.
// Lengths run from 3 to 16; a longer word needs larger tables and a new limit in LineKeywordId().
constexpr const char *kLineKeywords[] = {"BU_", "VAL_TABLE_", "BO_", "SG_", "BO_TX_BU_", "VAL_", "CM_", "BA_",
                                     "BA_DEF_", "BA_DEF_DEF_", "GenMsgCycleTime", "GenSigStartValue",
                                     "SIG_VALTYPE_", "STRING", "ENUM", "INT"};
const char *const kAttributes[] = {"BusType", "ProtocolType", "SPN",
                                   "VFrameFormat", "GenMsgCycleTime", "GenSigStartValue", "SigType",
                                   "CANFD_BRS"};
const char *const kFrameFormats[] = {"StandardCAN", "ExtendedCAN", "reserved", "J1939PG", "reserved",
                                     "reserved", "reserved", "reserved", "reserved", "reserved",
                                     "reserved", "reserved", "reserved", "reserved", "StandardCAN_FD",
                                     "ExtendedCAN_FD"};

// Folds case for all of Unicode, as enum value names need; the keyword compare below folds ASCII
// only.
bool sameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool equalsAsciiIgnoringCase(QStringView text, const char *word)
{
    qsizetype i = 0;
    for (; word[i]; ++i) {
        // Characters above 127 are refused before the narrowing to char, otherwise U+0142 would
        // shrink to 0x42 and pass as "B".
        if (i >= text.size() || text[i].unicode() > 127 || lowerAscii(char(text[i].unicode())) != lowerAscii(word[i]))
            return false;
    }
    // The loop ends with the word, so this rejects a text that merely starts with it.
    return i == text.size();
}

template <std::size_t N>
int lookup(const char *const (&table)[N], QStringView text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (equalsAsciiIgnoringCase(text, table[i]))
            return int(i) + 1;
    return 0;
}

const QString kKey = QStringLiteral("Software\\Zent\\VT CANdb-Import Add-in\\6.0");
const QString kAppPathsKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Veltrix.exe");

QString installationFolder()
{
    // Uses its own registry object, so the switch to the local machine root does not affect the
    // caller's.
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(kAppPathsKey))
        return {};
    return reg.ReadStringDef(QStringLiteral("Path"), QString());
}

void readPathAndColumns(TRegistry &reg, bool open, QString &path, TColumnOrders &columns)
{
    // The caller's path is always replaced: first by the installation folder, even when the
    // settings key is missing, then by a stored Path if there is one.
    path = installationFolder();
    if (!open)
        return;
    if (reg.ValueExists(QStringLiteral("Path")))
        path = reg.ReadStringDef(QStringLiteral("Path"), path);
    for (int i = 0; i < kColumnCount; ++i) {
        const QString name = QStringLiteral("Column%1").arg(i + 1);
        // A missing column keeps the caller's order, and a stored one is forced into 0 to 2, so 7
        // becomes 2. Column1 belongs to index 0.
        if (reg.ValueExists(name))
            columns[i] = std::clamp(reg.ReadIntegerDef(name, columns[i]), 0, 2);
    }
}

void writeColumns(TRegistry &reg, const QString &path, const TColumnOrders &columns)
{
    reg.WriteString(QStringLiteral("Path"), path);
    for (int i = 0; i < kColumnCount; ++i)
        reg.WriteInteger(QStringLiteral("Column%1").arg(i + 1), columns[i]);
}

} // namespace

int LineKeywordId(QStringView text) { return lookup(kLineKeywords, text); }

// Per length, the first letters (folded) that some line keyword has: most
// names are ruled out by one look.
constexpr std::array<std::uint32_t, 17> kKeywordStarts = [] {
    std::array<std::uint32_t, 17> starts{};
    for (const char *word : kLineKeywords) {
        std::size_t n = 0;
        while (word[n])
            ++n;
        // Bit 0 stands for "a". The words of length 3 set the bits of b, s, c and i.
        starts[n] |= 1u << ((word[0] | 0x20) - 'a');
    }
    return starts;
}();

// Per length, the last characters (folded) of the line keywords: names of
// signals and messages mostly share a keyword's length and first letter
// (Signal_100_1, SIG_VALTYPE_) but end otherwise.
constexpr std::array<std::array<std::uint64_t, 2>, 17> kKeywordEnds = [] {
    std::array<std::array<std::uint64_t, 2>, 17> ends{};
    for (const char *word : kLineKeywords) {
        std::size_t n = 0;
        while (word[n])
            ++n;
        // The same folding as in the lookup, which must stay equal. "_" (0x5F) becomes 0x7F and
        // lands in bit 63 of the second word; digits do not change.
        const unsigned c = static_cast<unsigned char>(word[n - 1]) | 0x20u;
        ends[n][c >> 6] |= 1ULL << (c & 63);
    }
    return ends;
}();

namespace {

// The words of the keyword's length, once the first and last letters fit.
// Kept out of line: the callers' quick rejections stay free of its set-up.
[[gnu::noinline]] int matchLineKeyword(const char *text, int length)
{
    // Built once, on the first call; the language makes that safe between threads. The length
    // indexes the table unchecked, so callers must keep it within 0 to 16.
    static const std::array<std::vector<int>, 17> byLength = [] {
        std::array<std::vector<int>, 17> table;
        for (std::size_t i = 0; i < std::size(kLineKeywords); ++i)
            table[std::strlen(kLineKeywords[i])].push_back(int(i));
        return table;
    }();
    const char first = lowerAscii(text[0]);
    for (int i : byLength[std::size_t(length)]) {
        const char *word = kLineKeywords[i];
        if (first != lowerAscii(word[0]))
            continue;
        // The first letter has already matched. Every word in this list has exactly the given
        // length, so the compare stays inside both texts.
        int k = 1;
        while (k < length && lowerAscii(text[k]) == lowerAscii(word[k]))
            ++k;
        if (k == length)
            return i + 1;
    }
    return 0;
}

} // namespace

int LineKeywordId(const char *text, int length)
{
    // The keywords that start nearly every line, as files write them.
    if (length == 3 && text[2] == '_') {
        // Matches upper case only; "sg_" as well as "BU_" and "INT" take the general route below.
        const char a = text[0], b = text[1];
        if (a == 'S' && b == 'G')
            return kwSG;
        if (a == 'C' && b == 'M')
            return kwCM;
        if (a == 'B' && b == 'A')
            return kwBA;
        if (a == 'B' && b == 'O')
            return kwBO;
    }
    // Also keeps the length a valid index into the 17-entry tables.
    if (length < 3 || length > 16)
        return 0;
    // Most tokens are no keyword: their first or last letter rules them
    // out before any word is compared (and before the compare's set-up).
    const unsigned folded = static_cast<unsigned char>(text[0]) | 0x20u;
    // "Engine" ends here: the only keyword of length 6 is "STRING", so only the bit of "s" is set.
    // The range test keeps the shift between 0 and 25.
    if (folded < 'a' || folded > 'z' || !((kKeywordStarts[std::size_t(length)] >> (folded - 'a')) & 1))
        return 0;
    // "Signal" passes the first-letter test but fails here, since length 6 allows only "g" at the
    // end. Bytes from 128 up, as in UTF-8 sequences, would index past the two words.
    const unsigned last = static_cast<unsigned char>(text[length - 1]) | 0x20u;
    if (last >= 128 || !((kKeywordEnds[std::size_t(length)][last >> 6] >> (last & 63)) & 1))
        return 0;
    return matchLineKeyword(text, length);
}

int AttributeId(QStringView text) { return lookup(kAttributes, text); }

// "reserved" stands in the table eleven times and always gives 3. Other names give their own
// position, such as 15 for StandardCAN_FD.
int FrameFormatId(QStringView text)
{
    const int id = lookup(kFrameFormats, text);
    return id >= 5 && id <= 14 ? 3 : id;
}

QString FrameFormatName(int id)
{
    // Ids are positions counted from 1, so 0, the result of a failed lookup, gives a null string.
    if (id < 1 || id > int(std::size(kFrameFormats)))
        return {};
    return QString::fromLatin1(kFrameFormats[id - 1]);
}

QString FilterCommentText(const QString &text)
{
    // Keeps line breaks and U+0020 to U+00FF except the backslash. Tabs and characters such as the
    // euro sign (U+20AC) are dropped without a substitute.
    auto kept = [](char16_t u) { return u == '\r' || u == '\n' || (u >= 0x20 && u <= 0xFF && u != '\\'); };
    // Most comments keep every character: they are shared, not copied.
    if (std::all_of(text.cbegin(), text.cend(), [&](QChar c) { return kept(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (kept(c.unicode()))
            out.append(c);
    return out;
}

// Unlike QuoteText(), puts a backslash before every quote without looking at what precedes it, and
// leaves trailing backslashes in place.
QString EscapeQuotes(const QString &text)
{
    QString out = text;
    out.replace(u'"', QStringLiteral("\\\""));
    return out;
}

QString QuoteText(const QString &input)
{
    QString text = input;
    text.remove(QChar(0));  // no reader takes a 0 byte inside a string
    qsizetype end = text.size();
    // Trailing backslashes are cut, because the last one would escape the quote that closes the
    // string in the file.
    while (end > 0 && text[end - 1] == u'\\')
        --end;
    if (!text.contains(u'"') && end == text.size())
        return text;
    QString out;
    out.reserve(end + 8);
    for (qsizetype i = 0; i < end; ++i) {
        // A quote that already follows a backslash is left alone, so text escaped earlier does not
        // gain a second one.
        if (text[i] == u'"' && (i == 0 || text[i - 1] != u'\\'))
            out.append(u'\\');
        out.append(text[i]);
    }
    return out;
}

// The earlier entry keeps its name and the later one gets a number. Entries with the same ordinal
// may share a name, and names differing only in case count as equal.
void MakeEnumValueNamesUnique(std::vector<TEnumValue> &values)
{
    const std::size_t n = values.size();
    for (std::size_t j = 1; j < n; ++j) {
        bool clash = false;
        for (std::size_t i = 0; i < j && !clash; ++i)
            clash = values[i].nOrdinal != values[j].nOrdinal && sameText(values[i].sValue, values[j].sValue);
        if (!clash)
            continue;
        const QString base = values[j].sValue;
        // Candidates are checked against later entries too. With 0 "Off", 1 "off" and 2 "off2",
        // entry 1 tries "off2", finds it taken and becomes "off3".
        for (int k = 2;; ++k) {
            const QString candidate = base + QString::number(k);
            bool taken = false;
            for (std::size_t o = 0; o < n && !taken; ++o)
                taken = o != j && values[o].nOrdinal != values[j].nOrdinal && sameText(values[o].sValue, candidate);
            if (!taken) {
                values[j].sValue = candidate;
                break;
            }
        }
    }
}

// The result is cached in the table, so code that changes Values afterwards must empty sHash or it
// gets the old fingerprint. An empty table gives "-", which is cached as well.
QString EnumFingerprint(TEnumLink &table)
{
    if (!table.sHash.isEmpty())
        return table.sHash;
    // Each entry as value, text length and text: no two different tables
    // give the same input ({1:"2a"} and {12:"a"} did with plain concatenation).
    QString text;
    for (const TEnumValue &v : table.Values)
        text += QString::number(v.nOrdinal) + u',' + QString::number(v.sValue.size()) + u':' + v.sValue + u';';
    table.sHash = text.isEmpty() ? QStringLiteral("-") : HashTextToHex(text);
    return table.sHash;
}

// 255 is invalid as a source, while DestinationAddressText() shows it as "Global".
QString SourceAddressText(int address, bool hex)
{
    if (address == 254)
        return QStringLiteral("Null");
    if (address > 253 || address < 0)
        return QStringLiteral("Invalid");
    // Address 10 becomes "0ah", then "0AH", then "0Ah". No hex digit is an H, so the replacement
    // touches only the suffix.
    return hex ? QStringLiteral("%1h").arg(address, 2, 16, QLatin1Char('0')).toUpper().replace(u'H', u'h')
               : QString::number(address);
}

QString DestinationAddressText(int address, bool hex)
{
    if (address == 254)
        return QStringLiteral("Null");
    if (address == 255)
        return QStringLiteral("Global");
    if (address > 255 || address < 0)
        return QStringLiteral("Invalid");
    return hex ? QStringLiteral("%1h").arg(address, 2, 16, QLatin1Char('0')).toUpper().replace(u'H', u'h')
               : QString::number(address);
}

QString SettingsKey() { return kKey; }

void ReadDialogSettings(TDialogSettings &s, int desktopLeft, int desktopTop, int desktopRight, int desktopBottom,
                        int monitorTop)
{
    TRegistry reg(KEY_READ);
    const bool open = reg.OpenKeyReadOnly(kKey);
    // Called even when the key did not open, so that the path still gets the installation folder.
    // Size and position then keep the caller's values.
    readPathAndColumns(reg, open, s.Path, s.Columns);
    if (!open)
        return;
    s.Left = reg.ReadIntegerDef(QStringLiteral("Left"), s.Left);
    s.Top = reg.ReadIntegerDef(QStringLiteral("Top"), s.Top);
    s.Width = std::clamp(reg.ReadIntegerDef(QStringLiteral("Width"), s.Width), 1, 32767);
    s.Height = std::clamp(reg.ReadIntegerDef(QStringLiteral("Height"), s.Height), 1, 32767);
    // Moved, not shrunk: a rectangle wider than the desktop keeps its width.
    s.Left = std::max(s.Left, desktopLeft);
    // With a right edge of 1920, Left 1800 and Width 400, the window moves to 1520.
    if (s.Left + s.Width > desktopRight)
        s.Left = desktopRight - s.Width;
    s.Top = std::max(s.Top, desktopTop);
    if (s.Top + s.Height > desktopBottom)
        s.Top = desktopBottom - s.Height;
    // Applied last, so the monitor's top edge wins over fitting the bottom of the desktop.
    s.Top = std::max(s.Top, monitorTop);
}

void ReadListSettings(QString &path, TColumnOrders &columns)
{
    TRegistry reg(KEY_READ);
    const bool open = reg.OpenKeyReadOnly(kKey);
    readPathAndColumns(reg, open, path, columns);
}

// The two switches default to true here, but maxBufferSize is changed only by a stored value, so
// the caller must set it beforehand.
void ReadParserOptions(bool &optimizeEnums, bool &assignMuxVtNames, int &maxBufferSize)
{
    optimizeEnums = true;
    assignMuxVtNames = true;
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(kKey))
        return;
    optimizeEnums = reg.ReadIntegerDef(QStringLiteral("OptimizeEnums"), 1) != 0;
    assignMuxVtNames = reg.ReadIntegerDef(QStringLiteral("AssignMuxVtNames"), 1) != 0;
    if (reg.ValueExists(QStringLiteral("MaxBufferSize")))
        maxBufferSize = std::clamp(reg.ReadIntegerDef(QStringLiteral("MaxBufferSize"), maxBufferSize),
                                   kMinBufferSize, kMaxBufferSize);
}

// Creates the key when needed. If it cannot be opened, nothing is written and the caller is not
// told.
void WriteDialogSettings(const TDialogSettings &s)
{
    TRegistry reg(KEY_ALL_ACCESS);
    if (!reg.OpenKey(kKey, true))
        return;
    writeColumns(reg, s.Path, s.Columns);
    reg.WriteInteger(QStringLiteral("Left"), s.Left);
    reg.WriteInteger(QStringLiteral("Top"), s.Top);
    reg.WriteInteger(QStringLiteral("Width"), s.Width);
    reg.WriteInteger(QStringLiteral("Height"), s.Height);
}

// Shares the key and value names with the dialog settings, so Path and columns saved here also
// appear there; the window position is not touched.
void WriteListSettings(const QString &path, const TColumnOrders &columns)
{
    TRegistry reg(KEY_ALL_ACCESS);
    if (reg.OpenKey(kKey, true))
        writeColumns(reg, path, columns);
}

} // namespace dbc
